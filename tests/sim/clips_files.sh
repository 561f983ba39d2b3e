#!/usr/bin/env bash
# The staged sound clips and the staged player: each clip is 16-bit mono PCM
# of about its length, loud but not clipped, starting and ending in silence;
# plany plays it (silently, on SDL's dummy driver) by the song's command line
# through /bin/sh, and fails in one line when it can't.
set -u
source "$(dirname "$0")/../check_lib.bash"

# stat FILE [sox effects...]: the "Maximum amplitude" etc. of sox's stat.
stat() {
    local file=$1
    shift
    sox "$file" -n "$@" stat 2>&1
}
value() { awk -F: -v key="$1" '$1 ~ "^" key { gsub(/ /, "", $2); print $2 }'; }
# u16 FILE OFFSET: the little-endian 16-bit number there.
u16() { od -An -tu2 -j"$2" -N2 "$1" | tr -d ' '; }
# within X LOW HIGH: LOW <= X <= HIGH for decimal numbers.
within() { awk -v x="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(x >= lo && x <= hi) }'; }

# clip NAME SECONDS_LOW SECONDS_HIGH PLAYER: PLAYER is the name the song
# calls the player by.
clip() {
    local name=$1 low=$2 high=$3 player=$4 file="$STAGE/$1.wav"
    [ -f "$file" ] || { fail "$name: $file missing"; return; }
    [ "$(head -c 4 "$file")$(tail -c +9 "$file" | head -c 8)" = "RIFFWAVEfmt " ] || fail "$name: not a WAV file"
    [ "$(u16 "$file" 20)/$(u16 "$file" 22)/$(u16 "$file" 34)" = "1/1/16" ] || fail "$name: format/channels/bits $(u16 "$file" 20)/$(u16 "$file" 22)/$(u16 "$file" 34)"

    local all length peak
    all=$(stat "$file")
    length=$(echo "$all" | value "Length")
    within "$length" "$low" "$high" || fail "$name: $length s, want $low..$high"
    peak=$(echo "$all" | value "Maximum amplitude")
    within "$peak" 0.5 0.99 || fail "$name: peak $peak, want loud and not clipped"
    peak=$(echo "$all" | value "Minimum amplitude")
    within "$peak" -0.99 -0.3 || fail "$name: lowest $peak"
    # No click at either end.
    peak=$(stat "$file" trim 0 2s | value "Maximum amplitude")
    within "$peak" 0 0.05 || fail "$name: starts at $peak"
    peak=$(stat "$file" trim -0.01 | value "Maximum amplitude")
    within "$peak" 0 0.01 || fail "$name: ends at $peak"

    # Played by the song's command line through the command processor, from
    # another directory (a bare name is looked for beside plany), taking at
    # least the clip's length.
    local start end status
    start=$(date +%s.%N)
    (cd "$work" && PATH="$STAGE:$PATH" SDL_AUDIODRIVER=dummy /bin/sh -c "$player $name.wav" \
        >"$work/out" 2>"$work/err")
    status=$?
    end=$(date +%s.%N)
    [ "$status" -eq 0 ] || fail "$player $name.wav: status $status: $(cat "$work/err")"
    [ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "$player $name.wav: printed $(cat "$work/out" "$work/err")"
    within "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$low" 1000 ||
        fail "$player $name.wav: over too soon"
}

clip bell 1.8 2.6 plany.exe
clip boing 0.7 1.4 plany

# What can't be played is said in one line, with a status that is not 0.
refused() {
    local what=$1
    shift
    (cd "$work" && env "$@" >"$work/out" 2>"$work/err")
    local status=$?
    [ "$status" -ne 0 ] || fail "$what: status 0"
    [ "$(grep -c '' "$work/err")" -eq 1 ] || fail "$what: stderr [$(cat "$work/err")]"
}
echo "not a sound" >"$work/text.wav"
refused "missing file" SDL_AUDIODRIVER=dummy "$STAGE/plany" "$work/none.wav"
refused "not a WAV file" SDL_AUDIODRIVER=dummy "$STAGE/plany" "$work/text.wav"
refused "no sound device" SDL_AUDIODRIVER=no-such-driver "$STAGE/plany" "$STAGE/boing.wav"
refused "no file named" SDL_AUDIODRIVER=dummy "$STAGE/plany"

finish "clip files and player"
