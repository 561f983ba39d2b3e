#!/usr/bin/env bash
# Every way out of the program, run through lullopy-sim in the stage
# directory: the exit status, standard output byte for byte, the keys the
# program read (from the trace) and the trace's first and last lines.
set -u
sim="$STAGE/lullopy-sim"
source "$(dirname "$0")/../check_lib.bash"

# check NAME STATUS STDOUT KEYS_READ [lullopy-sim options...]
# STDOUT takes printf %b escapes (\n, \0); KEYS_READ is the read_key codes in
# order, or "-" when they don't matter.
check() {
    local name=$1 want_status=$2 want_out=$3 want_keys=$4
    shift 4
    local trace="$work/$name.trace" out="$work/$name.out" err="$work/$name.err"
    (cd "$STAGE" && "$sim" --trace "$trace" "$@" >"$out" 2>"$err")
    local status=$?
    printf '%b' "$want_out" >"$work/$name.want"

    [ "$status" -eq "$want_status" ] || fail "$name: status $status, want $want_status"
    cmp -s "$out" "$work/$name.want" ||
        fail "$name: stdout [$(od -An -c "$out")], want [$(od -An -c "$work/$name.want")]"
    if [ "$want_status" -eq 3 ]; then
        [ "$(wc -l <"$err")" -eq 1 ] || fail "$name: stderr should be one line: $(cat "$err")"
    else
        [ ! -s "$err" ] || fail "$name: stderr: $(cat "$err")"
    fi
    [ "$(head -n 1 "$trace")" = "# lullopy trace 1" ] || fail "$name: trace starts '$(head -n 1 "$trace")'"
    tail -n 1 "$trace" | grep -Eqx "[0-9]+ exit $want_status" ||
        fail "$name: trace ends '$(tail -n 1 "$trace")'"
    if [ "$want_keys" != "-" ]; then
        local keys
        keys=$(awk '$2 == "read_key" { printf "%s%s", sep, $3; sep = " " }' "$trace")
        [ "$keys" = "$want_keys" ] || fail "$name: keys read '$keys', want '$want_keys'"
    fi
}

check esc_at_title       1   ''              '27'        --keys 'Esc'
check q_at_title_then_q  1   ''              '113 113'   --keys 'q q'
check q_at_menu          1   ''              '97 113'    --keys 'a q'
check Q_at_menu          1   ''              '97 81'     --keys 'a Q'
check esc_at_menu        1   ''              '97 27'     --keys 'a esc'
check other_key          0   '120 x\n'       '97 120 97' --keys 'a x a'
check percent_key        0   '37 %\n'        '97 37 97'  --keys 'a % a'
check arrow_at_menu      0   '0 \0\n'        '97 0 72'   --keys 'a Up'
check f1_at_menu         0   '0 \0\n'        '97 0 59'   --keys 'a F1'
check no_keys_at_title   3   ''              ''          --keys ''
check no_keys_at_menu    3   ''              '97'        --keys 'a'
check no_key_to_end      3   ''              '97 120'    --keys 'a x'
check no_display         255 "BGI Error: Graphics not initialized (use 'initgraph')\n" '' --no-display --keys 'a x a'
# BAA's first picture block can't be had: two messages, one key, status 12.
check no_memory          12  'Glimpso> Out of heap space.\nGlimpso> Press any key to abort' '97 49 107' --fail-alloc 1 --keys 'a 1 k'
# F6 answers the title with its 0; the menu then reads the scan code 64, '@'.
# Whether or not ROCKABYE is built yet, 'q q' ends the run.
check f6_at_title        1   ''              -           --keys 'F6 q q'

# The menu was on the screen when 64 was read, and a screen was begun after it
# (the song's or the menu's again), not the way out.
awk '
    $2 == "read_key" { keys++; if (keys == 2) { code = $3; getline; after = $2; exit } next }
    keys == 1 && /outtextxy 0 100 ".*1\. BAA/ { menu = 1 }
    END { exit !(code == 64 && menu && after == "clearviewport") }
' "$work/f6_at_title.trace" || fail "f6_at_title: the menu did not take 64 as a song key"

finish "exit paths"
