#!/usr/bin/env bash
# Fuzzes the picture reader (picture_fuzz) and the surface's image blocks
# (surface_fuzz): builds the "fuzz" preset (clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs each target for half of SECONDS
# (default 60) from its committed corpus and its seeds (hand-made ones, and
# for the reader the staged pictures). New inputs go to scratch corpora in
# the build directory; a finding is saved under its findings/ and the script
# fails.
#
#   scripts/fuzz.sh [--no-build] [--jobs N] [--merge] [--target NAME] [SECONDS]
#
#   --jobs N       N fuzzing processes per target (libFuzzer's fork mode)
#   --merge        afterwards, replace fuzz/corpus/NAME by the smallest set of
#                  inputs that covers what the corpus, the seeds and the run reached
#   --target NAME  only this target (picture or surface), for all of SECONDS
#   --no-build     use an existing build ($LULLOPY_FUZZ_BUILD, else build/fuzz)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=60 jobs=1 merge=0 build=1 targets=(picture surface)
while [ $# -gt 0 ]; do
    case $1 in
    --no-build) build=0 ;;
    --jobs) jobs=$2; shift ;;
    --merge) merge=1 ;;
    --target) targets=("$2"); shift ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) seconds=$1 ;;
    esac
    shift
done

dir=${LULLOPY_FUZZ_BUILD:-$root/build/fuzz}
if [ "$build" = 1 ]; then
    scripts/install-deps.sh
    [ -f "$dir/CMakeCache.txt" ] || cmake --preset fuzz
    cmake --build --preset fuzz
fi
for target in "${targets[@]}"; do
    [ -x "$dir/fuzz/${target}_fuzz" ] || { echo "fuzz.sh: no $dir/fuzz/${target}_fuzz; build the fuzz preset" >&2; exit 1; }
done

out=$dir/fuzz/run
rm -rf "$out/picture/seeds" "$out/surface/seeds"
mkdir -p "$out/picture/seeds" "$out/surface/seeds"
"$dir/fuzz/make_seeds" "$out/picture/seeds" "$out/surface/seeds"
# The real pictures, from whichever build staged them.
for stage in "$dir/stage" "$root/build/default/stage"; do
    if compgen -G "$stage/*.bgi" >/dev/null; then
        cp "$stage"/*.bgi "$out/picture/seeds/"
        break
    fi
done

each=$((seconds / ${#targets[@]}))
[ "$each" -ge 1 ] || each=1
for target in "${targets[@]}"; do
    fuzzer=$dir/fuzz/${target}_fuzz corpus=$root/fuzz/corpus/$target run=$out/$target
    mkdir -p "$corpus" "$run/work" "$run/findings"
    # -close_fd_mask=3: the reader's one-line complaints would drown the
    # fuzzer's own output; sanitizer reports still get through.
    flags=(-max_total_time="$each" -timeout=5 -rss_limit_mb=2048 -close_fd_mask=3
           -print_final_stats=1 -artifact_prefix="$run/findings/")
    [ "$jobs" -gt 1 ] && flags+=(-fork="$jobs")
    echo "fuzz.sh: $target for $each s, $jobs job(s); findings go to $run/findings/"
    "$fuzzer" "${flags[@]}" "$run/work" "$corpus" "$run/seeds"

    if [ "$merge" = 1 ]; then
        rm -rf "$run/merged"
        mkdir -p "$run/merged"
        "$fuzzer" -merge=1 -close_fd_mask=3 "$run/merged" "$corpus" "$run/seeds" "$run/work"
        rm -rf "$corpus"
        mv "$run/merged" "$corpus"
        echo "fuzz.sh: fuzz/corpus/$target now holds $(ls "$corpus" | wc -l) inputs," \
            "$(du -sh "$corpus" | cut -f1)"
    fi
done
