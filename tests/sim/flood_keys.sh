#!/usr/bin/env bash
# Keys typed while a song plays, for every song: a flood of ten thousand
# leaves exactly 15 waiting, and they answer the end prompt at once; a key
# held down for the whole song (auto-repeat) changes nothing in the song
# itself, only what the prompt and the menu read afterwards.
set -u
sim="$STAGE/lullopy-sim"
source "$(dirname "$0")/../check_lib.bash"

run() { # NAME lullopy-sim options...
    local name=$1
    shift
    (cd "$STAGE" && "$sim" --trace "$work/$name.trace" "$@" >"$work/$name.out" 2>"$work/$name.err")
}
keys_read() { awk '$2 == "read_key" { printf "%s%s", sep, $3; sep = " " }' "$1"; }
# The song: from the menu's read_key to the next read_key, without them.
song_lines() { awk '$2 == "read_key" { n++; next } n == 2' "$1"; }
# The time of the Nth read_key.
read_time() { awk -v n="$2" '$2 == "read_key" && ++k == n { print $1; exit }' "$1"; }

for key in 1 2 3 4 5 6 7 8 9 '!' '@' '#' '$'; do
    code=$(printf '%d' "'$key")
    name=song$code
    run "$name.plain" --keys "a $key a q"
    [ "$(keys_read "$work/$name.plain.trace")" = "97 $code 97 113" ] ||
        { fail "$key: the plain run read $(keys_read "$work/$name.plain.trace")"; continue; }
    end=$(read_time "$work/$name.plain.trace" 3)
    song_lines "$work/$name.plain.trace" >"$work/$name.plain.song"

    # Ten thousand copies of the song's own key, 1 ms apart (in several
    # passes when the song is shorter than ten seconds), all before it ends.
    flood="" typed=0
    while [ "$typed" -lt 10000 ]; do
        flood+=" 1..$((end - 1))/1:$key"
        typed=$((typed + end - 1))
    done
    run "$name.flood" --keys "a $key q" --keys-at "$flood"
    status=$?
    # The 15 that waited: the prompt, then seven more plays of the song
    # (menu key and prompt), the last prompt; then the script's q.
    want="97 $code $(printf "$code %.0s" $(seq 15))113"
    [ "$status" -eq 1 ] || fail "$key flood: status $status: $(cat "$work/$name.flood.err")"
    [ "$(keys_read "$work/$name.flood.trace")" = "$want" ] ||
        fail "$key flood: keys read [$(keys_read "$work/$name.flood.trace")], want [$want]"
    [ "$(read_time "$work/$name.flood.trace" 3)" = "$end" ] ||
        fail "$key flood: the prompt was answered at $(read_time "$work/$name.flood.trace" 3) ms, the song ended at $end"
    song_lines "$work/$name.flood.trace" | cmp -s - "$work/$name.plain.song" ||
        fail "$key flood: the song played differently"

    # x held down from the song's first millisecond (the title and the menu
    # read their keys at 0): typed, then repeated every 33 ms after half a
    # second, until after the song has ended.
    run "$name.hold" --keys "a $key" --keys-at "1:x 501..$((end + 1000))/33:x"
    status=$?
    [ "$status" -eq 0 ] && [ "$(cat "$work/$name.hold.out")" = "120 x" ] ||
        fail "$key held x: status $status, output [$(cat "$work/$name.hold.out")]"
    [ "$(keys_read "$work/$name.hold.trace")" = "97 $code 120 120 120" ] ||
        fail "$key held x: keys read [$(keys_read "$work/$name.hold.trace")]"
    [ "$(read_time "$work/$name.hold.trace" 3)" = "$end" ] || fail "$key held x: the prompt waited"
    song_lines "$work/$name.hold.trace" | cmp -s - "$work/$name.plain.song" ||
        fail "$key held x: the song played differently"
done

finish "key floods"
