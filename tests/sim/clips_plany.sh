#!/usr/bin/env bash
# The sound clips reach the player: HICKORY runs "plany.exe bell.wav" and
# HUMPTY "plany boing.wav" through the command processor, which finds the
# player beside the program (ahead of anything else on PATH) and waits for it.
# A stand-in player beside a copy of lullopy-sim records how it was called.
set -u
source "$(dirname "$0")/../check_lib.bash"

mkdir -p "$work/bin" "$work/decoy" "$work/run"
cp "$STAGE/lullopy-sim" "$work/bin/"
# Each call is one line "NAME|ARGS|COUNT|DIR", then "end ARGS" after a pause
# long enough that a program that did not wait would be gone by then.
cat >"$work/bin/plany" <<'PLAYER'
#!/bin/sh
echo "$(basename "$0")|$*|$#|$PWD" >>"$(dirname "$0")/calls"
sleep 0.5
echo "end $*" >>"$(dirname "$0")/calls"
PLAYER
chmod +x "$work/bin/plany"
ln -s plany "$work/bin/plany.exe"
for name in plany plany.exe; do
    printf '#!/bin/sh\necho decoy >>"%s/calls"\n' "$work/bin" >"$work/decoy/$name"
    chmod +x "$work/decoy/$name"
done

# clip SONG KEY COMMAND: the song's command line is "COMMAND", one program
# name and one argument.
clip() {
    local song=$1 key=$2 command=$3
    local name=${command%% *} args=${command#* }
    local calls="$work/bin/calls"
    rm -f "$calls"
    (cd "$work/run" && PATH="$work/decoy:$PATH" "$work/bin/lullopy-sim" --run-commands \
        --keys "a $key a q" --trace "$work/$song.trace" >"$work/$song.out" 2>"$work/$song.err")
    local status=$?
    [ "$status" -eq 1 ] || fail "$song: status $status: $(cat "$work/$song.err")"
    [ "$(grep -c " run_command " "$work/$song.trace")" = 1 ] &&
        grep -Eq "^[0-9]+ run_command \"$command\"\$" "$work/$song.trace" ||
        fail "$song: trace has '$(grep " run_command " "$work/$song.trace")'"
    # Called once, by the name in the command line, with its one argument, in
    # the program's current directory; finished before the program ended.
    local want="$name|$args|1|$work/run
end $args"
    [ "$(cat "$calls" 2>/dev/null)" = "$want" ] ||
        fail "$song: player calls [$(cat "$calls" 2>/dev/null)], want [$want]"
}

clip hickory 3 'plany.exe bell.wav'
clip humpty 4 'plany boing.wav'

finish "clips reach the player"
