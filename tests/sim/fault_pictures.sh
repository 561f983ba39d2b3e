#!/usr/bin/env bash
# Pictures that can't be read: every song is played with each of its
# pictures replaced by something that is not a picture file (a directory, a
# FIFO, a device, a dangling link, an empty file, a file of garbage), and
# then with a picture directory and files the user may not read. The program
# must never wait on them: each song plays to its end, one line on stderr
# per picture, and q at the menu ends it with status 1.
set -u
source "$(dirname "$0")/../check_lib.bash"
chmod 755 "$work"
all_songs="a 1 k 2 k 3 k 4 k 5 k 6 k 7 k 8 k 9 k ! k @ k # k \$ k q"

# check NAME DIR [runner...]: plays every song with lullopy-sim copied into
# DIR (so that no other picture directory is searched).
check() {
    local name=$1 dir=$2
    shift 2
    local trace="$work/$name.trace"
    (cd "$dir" && timeout 120 "$@" ./lullopy-sim --keys "$all_songs" --trace "$trace" \
        >"$work/$name.out" 2>"$work/$name.err")
    local status=$?
    [ "$status" -eq 1 ] || fail "$name: status $status (124: it hung): $(tail -3 "$work/$name.err")"
    [ ! -s "$work/$name.out" ] || fail "$name: stdout: $(cat "$work/$name.out")"
    local keys
    keys=$(grep -c ' read_key ' "$trace")
    [ "$keys" -eq 28 ] || fail "$name: $keys keys read, want 28 (every song to its end)"
    local pictures
    pictures=$(grep -c ' show_picture ' "$trace")
    [ "$pictures" -gt 0 ] && [ "$(grep -c '' "$work/$name.err")" -eq "$pictures" ] ||
        fail "$name: $pictures pictures, stderr: $(head -5 "$work/$name.err")"
    grep -v '^lullopy: picture [a-z0-9]*\.bgi: ' "$work/$name.err" | head -3 | while read -r line; do
        fail "$name: stderr line [$line]"
    done
}

names=()
for f in "$STAGE"/*.bgi; do names+=("$(basename "$f")"); done
[ ${#names[@]} -gt 0 ] || { echo "FAIL: no pictures in $STAGE" >&2; exit 1; }

mkdir "$work/odd"
cp "$STAGE/lullopy-sim" "$work/odd/"
i=0
for n in "${names[@]}"; do
    case $((i % 6)) in
    0) mkdir "$work/odd/$n" ;;
    1) mkfifo "$work/odd/$n" ;;
    2) ln -s /dev/zero "$work/odd/$n" ;;
    3) ln -s "$work/nowhere/$n" "$work/odd/$n" ;;
    4) : >"$work/odd/$n" ;;
    5) printf 'GIF89a%.0s' $(seq 40) >"$work/odd/$n" ;;
    esac
    i=$((i + 1))
done
check not_files "$work/odd"

# Unreadable: pictures in the installed layout (bin/../share/lullopy) under
# a directory no one may enter, and files no one may read in the current
# directory. Root reads everything, so then the run drops to nobody.
mkdir -p "$work/locked/bin" "$work/locked/share/lullopy" "$work/locked/run"
cp "$STAGE/lullopy-sim" "$work/locked/bin/"
cp "$STAGE"/*.bgi "$work/locked/share/lullopy/"
for n in "${names[@]:0:10}"; do cp "$STAGE/$n" "$work/locked/run/"; done
chmod 000 "$work/locked/share/lullopy" "$work/locked/run"/*.bgi
chmod 777 "$work"
runner=()
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null; then
        runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    else
        echo "fault_pictures: no setpriv; the unreadable case is skipped" >&2
    fi
fi
if [ "$(id -u)" -ne 0 ] || [ ${#runner[@]} -gt 0 ]; then
    (cd "$work/locked/run" && ln -s ../bin/lullopy-sim lullopy-sim)
    check unreadable "$work/locked/run" "${runner[@]}"
    grep -q 'Permission denied' "$work/unreadable.err" || fail "unreadable: no file was refused"
fi
chmod -R u+rwx "$work"

finish "pictures that can't be read"
