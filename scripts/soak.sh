#!/usr/bin/env bash
# Soak: every song played ROUNDS times in one run of lullopy-sim with the
# real pictures (keys "a", then ROUNDS x "1 k 2 k ... $ k", then q). Prints
# the peak resident memory (/usr/bin/time %M) at each number of rounds, then
# checks the longest run for leaks under LeakSanitizer (the asan preset's
# build, when there is one) and, with --valgrind, under valgrind.
#
#   scripts/soak.sh [--valgrind] [ROUNDS...]     (default rounds: 1 10 100)
#
# LULLOPY_STAGE names the stage to measure (default build/default/stage),
# LULLOPY_ASAN_STAGE the sanitized one (default build/asan/stage).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stage=${LULLOPY_STAGE:-$root/build/default/stage}
asan_stage=${LULLOPY_ASAN_STAGE:-$root/build/asan/stage}

valgrind=0 rounds=()
for a in "$@"; do
    case $a in
    --valgrind) valgrind=1 ;;
    -*) echo "soak.sh: unknown option $a" >&2; exit 2 ;;
    *) rounds+=("$a") ;;
    esac
done
[ ${#rounds[@]} -gt 0 ] || rounds=(1 10 100)
[ -x "$stage/lullopy-sim" ] || { echo "soak.sh: no $stage/lullopy-sim; run make build" >&2; exit 1; }
compgen -G "$stage/*.bgi" >/dev/null || { echo "soak.sh: no pictures in $stage" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keys_for() {
    local keys="a" i
    for ((i = 0; i < $1; i++)); do keys+=' 1 k 2 k 3 k 4 k 5 k 6 k 7 k 8 k 9 k ! k @ k # k $ k'; done
    echo "$keys q"
}

failed=0
printf '%-7s %-6s %-9s %-13s %-14s %s\n' rounds songs pictures "virtual time" "peak RSS (KB)" "wall (s)"
for n in "${rounds[@]}"; do
    status=0
    (cd "$stage" && /usr/bin/time -o "$work/time" -f '%M %e' ./lullopy-sim --keys "$(keys_for "$n")" \
        --trace "$work/trace" >/dev/null 2>"$work/err") || status=$?
    read -r rss wall < <(tail -n 1 "$work/time")
    songs=$(awk '$2 == "read_key" { n++ } END { print int((n - 2) / 2) }' "$work/trace")
    pictures=$(grep -c ' show_picture ' "$work/trace" || true)
    end=$(tail -n 1 "$work/trace" | cut -d' ' -f1)
    printf '%-7s %-6s %-9s %-13s %-14s %s\n' "$n" "$songs" "$pictures" \
        "$(printf '%d:%02d:%02d' $((end / 3600000)) $((end / 60000 % 60)) $((end / 1000 % 60)))" \
        "$rss" "$wall"
    if [ "$status" -ne 1 ] || [ "$songs" -ne $((13 * n)) ] || [ -s "$work/err" ]; then
        echo "soak.sh: $n rounds: status $status, $songs songs: $(head -3 "$work/err")" >&2
        failed=1
    fi
done

longest=${rounds[-1]}
if [ -x "$asan_stage/lullopy-sim" ]; then
    status=0
    start=$(date +%s.%N)
    (cd "$stage" && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=86 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86 \
        "$asan_stage/lullopy-sim" --keys "$(keys_for "$longest")" >/dev/null 2>"$work/asan") || status=$?
    took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    if [ "$status" -eq 1 ] && [ ! -s "$work/asan" ]; then
        echo "address sanitizer and LeakSanitizer, $longest rounds: clean ($took s)"
    else
        echo "address sanitizer and LeakSanitizer, $longest rounds: status $status" >&2
        head -40 "$work/asan" >&2
        failed=1
    fi
else
    echo "(no sanitized build at $asan_stage: make build PRESET=asan)"
fi

if [ "$valgrind" = 1 ]; then
    status=0
    (cd "$stage" && valgrind -q --leak-check=full --errors-for-leak-kinds=definite,indirect \
        --error-exitcode=86 ./lullopy-sim --keys "$(keys_for "$longest")" >/dev/null 2>"$work/vg") ||
        status=$?
    if [ "$status" -eq 1 ]; then
        echo "valgrind memcheck, $longest rounds: clean"
    else
        echo "valgrind memcheck, $longest rounds: status $status" >&2
        head -40 "$work/vg" >&2
        failed=1
    fi
fi
exit "$failed"
