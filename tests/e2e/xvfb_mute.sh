# Alt+M mutes and unmutes the speaker while the tune goes on, fading rather
# than clicking, and the program never sees the key. The sound goes to a file
# through SDL's disk driver.
source "$(dirname "$0")/xvfb_lib.bash"
start_xvfb
build_closer

rm -rf "$WORK/run"
mkdir -p "$WORK/run"
(
    cd "$WORK/run"
    exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/run/sound.raw" \
        LULLOPY_TRACE="$WORK/run/trace" "$LULLOPY" >"$WORK/run/stdout" 2>"$WORK/run/stderr" </dev/null
) &
PROGRAM_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --name '^Lullopy$' 2>/dev/null | head -1) || true
[ -n "$WINDOW" ] || fail "no Lullopy window appeared"

# Jack and Jill has no rest longer than 0.4 s: muted for 2.5 s in the middle
# of it, the recording has a silence between sounds that the song does not.
wait_trace '"PRESS ANY KEY\."'
type_key a
wait_trace 'Q  QUIT'
type_key 5
wait_trace 'tone_on'
sleep 1
type_key alt+m
sleep 2.5
type_key alt+m
end_song_and_quit

keys=$(awk '$2 == "read_key" { printf "%s ", $3 }' "$WORK/run/trace")
[ "$keys" = "97 53 97 113 " ] || fail "the program read keys $keys, not 97 53 97 113 (Alt+M reached it?)"

# The longest silence between two sounds, and the loudest sample in the
# millisecond before it and after it, against the loudest of all.
read -r longest before after loudest < <(od -An -v -td2 -w2 "$WORK/run/sound.raw" | awk '
    { a = $1 < 0 ? -$1 : $1; if (a > loudest) loudest = a }
    a == 0 {
        if (!run) { lead = 0; for (i = 0; i < 48; i++) if (s[i] > lead) lead = s[i] }
        s[NR % 48] = a; run++; next
    }
    {
        s[NR % 48] = a
        if (run && seen && run > longest) { longest = run; before = lead; watch = 48; after = 0 }
        if (watch) { if (a > after) after = a; watch-- }
        run = 0; seen = 1
    }
    END { print longest + 0, before + 0, after + 0, loudest + 0 }')
echo "longest silence $longest samples; loudest $loudest, $before before it, $after after it"
[ "$longest" -ge 72000 ] || fail "no silence of 1.5 s in the recording (longest $longest samples): not muted"
[ "$loudest" -gt 0 ] || fail "the recording is silent"
[ $((before * 2)) -lt "$loudest" ] || fail "muting cut the sound ($before of $loudest just before)"
[ $((after * 2)) -lt "$loudest" ] || fail "unmuting cut the sound in ($after of $loudest just after)"

echo "xvfb_mute: 1 passed, 0 failed"
