#!/usr/bin/env bash
# Measures the real program playing whole songs: it runs lullopy under a
# private X server with its sound going to a recording, types the keys with
# xdotool, and has tools/measure-timing/analyse_timing.py compare the
# recording, the frames and the CPU used with the program's trace.
#
#   scripts/measure-timing.sh [--stage DIR] [--keep DIR] [--idle SECONDS]
#                             [--device disk|pulse] [--cpu-only] [SONG ...]
#
# SONG is a menu label (BAA FARMER HICKORY HUMPTY JACKJILL LASSIE LONDON MARY
# MULBERRY POP ROCKABYE TWINKLE YANKEE) or "all"; the default is JACKJILL BAA.
# --stage: the directory holding lullopy (default build/default/stage);
# --keep: keep every run's files (sound, trace, stderr, CPU log) there;
# --idle: how long to wait at "PRESS ANY KEY." after the song, measuring the
#   CPU used while waiting (default 10);
# --device: disk (the default) is SDL's disk driver writing the sound to a
#   file; it paces itself by sleeping whole milliseconds, so the sound's pace
#   is fitted to the tone starts. pulse is a private PulseAudio server with a
#   null sink, whose clock is the system's, which the program plays to
#   through the server's own client as people's desktops have it, recorded
#   with parec: the recording is then taken at exactly 48 kHz (needs
#   pulseaudio and pulseaudio-utils);
# --cpu-only: measure only the CPU used, with the program as people run it:
#   no trace, no timing lines (the song's length comes from lullopy-sim).
#
# Needs Xvfb, xdotool and python3. Exit status: 0 when every target was met,
# 1 when one was missed, 2 when something could not be run or analysed.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
stage="$here/build/default/stage"
keep=""
idle=10
device=disk
cpu_only=0
songs=()
while [ $# -gt 0 ]; do
    case "$1" in
        --stage) stage=$2; shift 2 ;;
        --keep) keep=$2; shift 2 ;;
        --idle) idle=$2; shift 2 ;;
        --device) device=$2; shift 2 ;;
        --cpu-only) cpu_only=1; shift ;;
        -h|--help) sed -n '2,27p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "measure-timing: unknown option $1" >&2; exit 2 ;;
        *) songs+=("$1"); shift ;;
    esac
done
[ ${#songs[@]} -gt 0 ] || songs=(JACKJILL BAA)
[ "${songs[*]}" = all ] && songs=(BAA FARMER HICKORY HUMPTY JACKJILL LASSIE LONDON MARY
                                 MULBERRY POP ROCKABYE TWINKLE YANKEE)
lullopy="$stage/lullopy"
analyse="$here/tools/measure-timing/analyse_timing.py"
case "$device" in
    disk) ;;
    pulse) for tool in pulseaudio pactl parec; do
               command -v "$tool" >/dev/null || { echo "measure-timing: $tool is needed for --device pulse" >&2; exit 2; }
           done ;;
    *) echo "measure-timing: --device is disk or pulse" >&2; exit 2 ;;
esac
[ -x "$lullopy" ] || { echo "measure-timing: no program at $lullopy" >&2; exit 2; }
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "measure-timing: $tool is needed" >&2; exit 2; }
done

# The menu key of each song (xdotool's name) and the code the trace shows.
menu_key() {
    case "$1" in
        BAA) echo "1 49" ;; FARMER) echo "2 50" ;; HICKORY) echo "3 51" ;;
        HUMPTY) echo "4 52" ;; JACKJILL) echo "5 53" ;; LASSIE) echo "6 54" ;;
        LONDON) echo "7 55" ;; MARY) echo "8 56" ;; MULBERRY) echo "9 57" ;;
        POP) echo "exclam 33" ;; ROCKABYE) echo "at 64" ;; TWINKLE) echo "numbersign 35" ;;
        YANKEE) echo "dollar 36" ;;
        *) return 1 ;;
    esac
}

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
recorder_pid=""
pulse_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
    [ -n "$recorder_pid" ] && kill "$recorder_pid" 2>/dev/null || true
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

die() { echo "measure-timing: $*" >&2; exit 2; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

if [ "$device" = pulse ]; then
    source "$here/scripts/private-pulse.bash"
    start_private_pulse "$work/pulse" measure || die "no PulseAudio server (see $work/pulse/pulse.log)"
    pulse_pid=$PULSE_PID
fi

# Waits (at most $2 seconds) until the trace has at least $3 lines matching $1.
wait_trace() {
    local pattern=$1 limit=$2 count=${3:-1} i
    for i in $(seq $((limit * 20))); do
        [ "$(grep -cE "$pattern" "$run/trace" 2>/dev/null || true)" -ge "$count" ] && return 0
        kill -0 "$program_pid" 2>/dev/null || die "$song: the program ended early"
        sleep 0.05
    done
    die "$song: the trace never showed $pattern"
}

type_key() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers "$1" || die "xdotool could not type $1"
}

# LABEL WALL_SECONDS UTIME+STIME_TICKS TICKS_PER_SECOND RUN_NANOSECONDS
cpu_mark() {
    local stat ticks ns
    stat=$(cat "/proc/$program_pid/stat")
    ticks=$(echo "${stat##*)}" | awk '{print $12 + $13}')
    ns=$(cat /proc/"$program_pid"/task/*/schedstat | awk '{s += $1} END {print s}')
    echo "$1 $(date +%s.%N) $ticks $(getconf CLK_TCK) $ns" >>"$run/cpu"
}

status=0
for song in "${songs[@]}"; do
    read -r key code < <(menu_key "$song") || die "no song called $song"
    run="$work/$song"
    mkdir -p "$run"
    # The sound clips' player would write over the same file or mix into the
    # same recording: the command processor gives it a file of its own.
    printf '#!/bin/sh\nSDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="%s" exec /bin/sh "$@"\n' \
        "$run/clips.raw" >"$run/shell"
    chmod +x "$run/shell"
    driver=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$run/sound.raw")
    fit=()
    if [ "$device" = pulse ]; then
        driver=(SDL_AUDIODRIVER=pulseaudio)
        # The program starts once the recording runs.
        start_recorder measure "$run/sound.raw"
        recorder_pid=$RECORDER_PID
        fit=(--steady-device)
    fi
    watch=(LULLOPY_TRACE="$run/trace" LULLOPY_DEBUG_TIMING=1)
    [ "$cpu_only" = 1 ] && watch=()
    # The launcher notes the time of the exec, for the start-up figure.
    (
        cd "$run"
        exec env "${driver[@]}" "${watch[@]}" COMSPEC="$run/shell" \
            python3 -c 'import os, sys, time
sys.stderr.write("measure-timing: launched at monotonic %.6f s\n" % time.monotonic())
sys.stderr.flush()
os.execv(sys.argv[1], sys.argv[1:])' "$lullopy" >"$run/stdout" 2>"$run/stderr" </dev/null
    ) &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^Lullopy$' 2>/dev/null | head -1) || true
    [ -n "$window" ] || die "$song: no Lullopy window appeared"
    if [ "$cpu_only" = 1 ]; then
        # Without a trace to watch, the song's length comes from lullopy-sim
        # (real waits run a little longer than virtual ones; half a second
        # more covers a song).
        char=$(printf "\\$(printf '%03o' "$code")")
        "$stage/lullopy-sim" --keys "a $char a q" --trace "$run/sim.trace" >/dev/null 2>&1 || true
        length=$(awk -v code="$code" '$2 == "read_key" && $3 == code && !start { start = $1 }
                 /"PRESS ANY KEY\."/ { n++; if (n == 2) end = $1 }
                 END { if (end) printf "%.3f", (end - start) / 1000 + 0.5 }' "$run/sim.trace")
        [ -n "$length" ] || die "$song: lullopy-sim gave no length"
        sleep 1
        type_key a
        sleep 1
        cpu_mark song_start
        type_key "$key"
        sleep "$length"
        cpu_mark song_end
        sleep "$idle"
        cpu_mark idle_end
        type_key a
        sleep 1
    else
        wait_trace '"PRESS ANY KEY\."' 20
        sleep 0.5
        type_key a
        wait_trace 'Q  QUIT' 20
        sleep 0.5
        cpu_mark song_start
        type_key "$key"
        wait_trace "read_key $code\$" 20
        wait_trace '"PRESS ANY KEY\."' 300 2
        cpu_mark song_end
        sleep "$idle"
        cpu_mark idle_end
        type_key a
        wait_trace 'Q  QUIT' 20 2
        sleep 0.3
    fi
    type_key q
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    got=0
    wait "$program_pid" || got=$?
    program_pid=""
    [ "$got" = 1 ] || die "$song: the program ended with $got, not 1 (q at the menu)"
    if [ -n "$recorder_pid" ]; then
        sleep 0.5
        kill "$recorder_pid" 2>/dev/null || true
        wait "$recorder_pid" 2>/dev/null || true
        recorder_pid=""
    fi
    rc=0
    if [ "$cpu_only" = 1 ]; then
        python3 "$analyse" --name "$song" --cpu "$run/cpu" || rc=$?
    else
        python3 "$analyse" --name "$song" --sound "$run/sound.raw" --trace "$run/trace" \
            --stderr "$run/stderr" --cpu "$run/cpu" "${fit[@]}" || rc=$?
    fi
    [ "$rc" -eq 2 ] && status=2
    [ "$rc" -eq 1 ] && [ "$status" -eq 0 ] && status=1
    if [ -n "$keep" ]; then
        mkdir -p "$keep"
        rm -rf "${keep:?}/$song"
        cp -r "$run" "$keep/$song"
    fi
    rm -rf "$run"
done
exit "$status"
