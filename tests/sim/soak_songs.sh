#!/usr/bin/env bash
# The soak: every song a hundred times in one run with the real pictures,
# then the menu's q. All 1300 songs play to their end with every picture,
# the run says nothing on stderr, and its peak memory is that of a single
# round (within 1 MB). Under the asan preset LeakSanitizer checks the run at
# exit. scripts/soak.sh prints the table of peak memory.
set -u
sim="$STAGE/lullopy-sim"
source "$(dirname "$0")/../check_lib.bash"

# soak ROUNDS: runs them and leaves the peak RSS in KB in $rss.
soak() {
    local keys="a" i status
    for ((i = 0; i < $1; i++)); do keys+=' 1 k 2 k 3 k 4 k 5 k 6 k 7 k 8 k 9 k ! k @ k # k $ k'; done
    (cd "$STAGE" && /usr/bin/time -o "$work/time" -f '%M' "$sim" --keys "$keys q" \
        --trace "$work/trace$1" >/dev/null 2>"$work/err$1")
    status=$?
    rss=$(tail -n 1 "$work/time")
    [ "$status" -eq 1 ] || fail "$1 rounds: status $status: $(head -5 "$work/err$1")"
    [ ! -s "$work/err$1" ] || fail "$1 rounds: stderr: $(head -5 "$work/err$1")"
    local songs
    songs=$(awk '$2 == "read_key" && $3 == 107 { n++ } END { print n + 0 }' "$work/trace$1")
    [ "$songs" -eq $((13 * $1)) ] || fail "$1 rounds: $songs songs ended"
}

soak 1
one=$rss
pictures=$(grep -c ' show_picture ' "$work/trace1")
soak 100
[ "$(grep -c ' show_picture ' "$work/trace100")" -eq $((100 * pictures)) ] ||
    fail "100 rounds: $(grep -c ' show_picture ' "$work/trace100") pictures, want $((100 * pictures))"
# The sanitizer's own bookkeeping grows on purpose; only a plain build is
# measured.
if ! grep -q __asan_init "$sim"; then
    [ "$rss" -le $((one + 1024)) ] || fail "peak memory grew from $one KB (1 round) to $rss KB (100 rounds)"
fi
echo "soak: peak memory 1 round $one KB, 100 rounds $rss KB"

finish "soak"
