#!/usr/bin/env bash
# The Debian package, made by cpack from this build, installed with dpkg into
# a scratch root: it holds what an installed program needs, its dependencies
# are what this machine has, the installed program finds its pictures, its
# clip player and its clips from an empty directory, the menu entry and the
# manual page are well formed, and removing it leaves nothing behind.
set -u
: "${BUILD:?BUILD must name the build directory}" "${STAGE:?STAGE must name the stage directory}"
source "$(dirname "$0")/../check_lib.bash"

# dpkg wants to be root to set owners; elsewhere fakeroot pretends.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
root=$work/root
admin=$root/var/lib/dpkg
dpkg_root() { "${as_root[@]}" dpkg --root="$root" --log=/dev/null "$@"; }

cpack --config "$BUILD/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; stop "cpack failed"; }
debs=("$work"/out/lullopy_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || stop "cpack made no lullopy_*.deb: $(ls "$work/out")"
deb=${debs[0]}

# What is in the package: path and type (f file, l link to, d directory).
dpkg-deb -c "$deb" | awk '{ t = substr($1, 1, 1); p = $6; sub(/^\.\//, "", p); sub(/\/$/, "", p)
                           print (t == "-" ? "f" : t), p ($7 == "->" ? " -> " $8 : "") }' \
    >"$work/contents"
has() { grep -qxF "$1" "$work/contents" || fail "package: no $1"; }
for want in "f usr/bin/lullopy" "f usr/bin/lullopy-sim" "f usr/libexec/lullopy/plany" \
    "l usr/libexec/lullopy/plany.exe -> plany" "f usr/share/lullopy/bell.wav" \
    "f usr/share/lullopy/boing.wav" "f usr/share/applications/lullopy.desktop" \
    "f usr/share/icons/hicolor/48x48/apps/lullopy.png" \
    "f usr/share/icons/hicolor/128x128/apps/lullopy.png" \
    "f usr/share/icons/hicolor/256x256/apps/lullopy.png" \
    "f usr/share/icons/hicolor/scalable/apps/lullopy.svg" \
    "f usr/share/man/man6/lullopy.6.gz" "f usr/share/doc/lullopy/copyright"; do
    has "$want"
done
for bgi in "$STAGE"/*.bgi; do has "f usr/share/lullopy/$(basename "$bgi")"; done
# Only those: the data directory holds the pictures and clips and nothing else.
[ "$(grep -c '^f usr/share/lullopy/' "$work/contents")" -eq $(($(ls "$STAGE"/*.bgi | wc -l) + 2)) ] ||
    fail "package: unexpected files in usr/share/lullopy: $(grep '^f usr/share/lullopy/' "$work/contents")"
grep -v '^d ' "$work/contents" | grep -vE ' usr/(bin|libexec/lullopy|share/(lullopy|applications|icons/hicolor|man/man6|doc/lullopy))/' &&
    fail "package: files outside the program's places"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)/$(field Section)/$(field Architecture)" = "lullopy/games/$(dpkg --print-architecture)" ] ||
    fail "control: package/section/architecture $(field Package)/$(field Section)/$(field Architecture)"
field Depends | grep -q 'libsdl2-2.0-0' || fail "control: Depends lacks SDL2: $(field Depends)"

# The scratch root's dpkg database knows the dependencies as this machine has
# them installed, so dpkg checks them (versions too) without forcing anything.
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
for dep in $(field Depends | tr ',|' '\n\n' | awk 'NF { print $1 }' | sort -u); do
    dpkg-query -s "$dep" >>"$admin/status" 2>/dev/null || { fail "dependency $dep is not installed here"; continue; }
    echo >>"$admin/status"
    : >"$admin/info/$(dpkg-query -W -f='${binary:Package}' "$dep").list"
done
dpkg_root -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; stop "dpkg -i failed"; }
grep -i warning "$work/install.log" && fail "dpkg -i warned"
dpkg_root -L lullopy >/dev/null || fail "dpkg -L lullopy after installing"

# The installed icon sizes are what their places say. (A PNG's width and
# height are the big-endian numbers at bytes 16 and 20.)
for size in 48 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/lullopy.png
    got=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*2^24 + $2*2^16 + $3*2^8 + $4 "x" $5*2^24 + $6*2^16 + $7*2^8 + $8 }')
    [ "$got" = "${size}x${size}" ] || fail "icon ${size}x${size} is $got"
done
desktop-file-validate "$root/usr/share/applications/lullopy.desktop" >"$work/desktop.log" 2>&1 &&
    ! grep -qE 'error|warning' "$work/desktop.log" || fail "desktop entry: $(cat "$work/desktop.log")"
grep -qx 'Exec=lullopy' "$root/usr/share/applications/lullopy.desktop" &&
    grep -qx 'Categories=Game;Education;KidsGame;' "$root/usr/share/applications/lullopy.desktop" &&
    grep -qx 'Icon=lullopy' "$root/usr/share/applications/lullopy.desktop" ||
    fail "desktop entry: Exec, Categories or Icon"
# The manual page: gzipped roff that groff reads without a warning, with the
# sections a reader looks for.
zcat "$root/usr/share/man/man6/lullopy.6.gz" >"$work/lullopy.6" || fail "manual page is not gzipped"
groff -man -Tutf8 -ww -z "$work/lullopy.6" 2>"$work/groff.log"
[ ! -s "$work/groff.log" ] || fail "manual page: $(cat "$work/groff.log")"
grep -q '^\.TH LULLOPY 6 .*"Lullopy [0-9][0-9.]*"' "$work/lullopy.6" || fail "manual page: title line $(grep '^\.TH' "$work/lullopy.6")"
for section in NAME SYNOPSIS DESCRIPTION KEYS "EXIT STATUS" ENVIRONMENT FILES; do
    grep -qx ".SH \"*$section\"*" "$work/lullopy.6" || fail "manual page: no $section section"
done
for name in LULLOPY_TRACE LULLOPY_SCALE LULLOPY_FULLSCREEN LULLOPY_VOLUME LULLOPY_FILTER COMSPEC; do
    grep -qx ".B $name" "$work/lullopy.6" || fail "manual page: $name is not described"
done

# The installed program from an empty directory, nothing of the build on
# PATH: every song, the two clips really played through /bin/sh (plany.exe
# and plany are found in libexec/lullopy, bell.wav and boing.wav in
# share/lullopy). It does what the staged program does, picture for picture,
# and complains about nothing.
keys="a 1 a 2 a 3 a 4 a 5 a 6 a 7 a 8 a 9 a ! a @ a # a \$ a q"
mkdir "$work/empty" "$work/stage-run"
(cd "$work/empty" && env PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy "$root/usr/bin/lullopy-sim" \
    --run-commands --keys "$keys" --trace "$work/installed.trace" >"$work/installed.out" 2>"$work/installed.err")
status=$?
[ "$status" -eq 1 ] || fail "installed lullopy-sim: status $status"
[ ! -s "$work/installed.err" ] || fail "installed lullopy-sim complained: $(head -5 "$work/installed.err")"
[ -z "$(ls -A "$work/empty")" ] || fail "installed lullopy-sim left files in its directory: $(ls -A "$work/empty")"
(cd "$work/stage-run" && "$STAGE/lullopy-sim" --keys "$keys" --trace "$work/stage.trace" >/dev/null 2>&1)
cmp -s "$work/installed.trace" "$work/stage.trace" ||
    fail "installed and staged programs differ: $(diff "$work/stage.trace" "$work/installed.trace" | head -5)"
[ "$(grep -c ' show_picture ' "$work/installed.trace")" -gt 20 ] &&
    awk '$2 == "show_picture" { want = 1; next } want && $2 != "setallpalette" { if ($2 != "putimage") bad = 1; want = 0 }
         END { exit bad }' \
        "$work/installed.trace" || fail "installed program: a picture shown was not drawn"
[ "$(grep -c ' run_command ' "$work/installed.trace")" -eq 2 ] || fail "installed program: not both clips run"

# The real program runs from its installed place too: without a display it
# ends with the graphics error.
status=0
(cd "$work/empty" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11,offscreen SDL_AUDIODRIVER=dummy \
    timeout 30 "$root/usr/bin/lullopy" >"$work/real.out" 2>"$work/real.err" </dev/null) || status=$?
[ "$status" -eq 255 ] && grep -q 'Graphics not initialized' "$work/real.out" ||
    fail "installed lullopy without a display: status $status, $(cat "$work/real.out" "$work/real.err")"

# Removed, it is gone from dpkg's database and from the disk: what is left is
# dpkg's own directory.
dpkg_root -r lullopy >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "dpkg -r failed"; }
dpkg_root -L lullopy >/dev/null 2>&1 && fail "dpkg -L still lists lullopy after removing it"
dpkg-query --admindir="$admin" -W -f='${Status}' lullopy 2>/dev/null | grep -q installed &&
    fail "lullopy still installed: $(dpkg-query --admindir="$admin" -W -f='${Status}' lullopy)"
left=$(cd "$root" && find . -mindepth 1 ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*' ! -path ./var ! -path ./var/lib)
[ -z "$left" ] || fail "left behind after removing: $left"

finish "package"
