# A PulseAudio server of our own with one null sink, and a recording of what
# is played to it. Sourced by scripts/measure-timing.sh and the sound tests.
# Needs pulseaudio and pulseaudio-utils (pactl, parec).

# start_private_pulse DIR SINK: starts the server in DIR, found through its
# socket only (PULSE_SERVER and PULSE_RUNTIME_PATH are exported), with the
# null sink SINK (48 kHz mono 16-bit) as the default. Sets PULSE_PID; returns
# 1 when the server did not come up (its log is DIR/pulse.log).
start_private_pulse() {
    local dir=$1 sink=$2
    mkdir -p "$dir"
    export PULSE_RUNTIME_PATH="$dir" PULSE_SERVER="unix:$dir/native"
    HOME="$dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --log-target=stderr -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
        -L "module-null-sink sink_name=$sink rate=48000 channels=1 format=s16le" \
        2>"$dir/pulse.log" &
    PULSE_PID=$!
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl set-default-sink "$sink" >/dev/null 2>&1
}

# start_recorder SINK FILE: records what SINK plays into FILE (raw 48 kHz
# mono 16-bit, native order) and returns once the recording runs. Sets
# RECORDER_PID. The fragment is short, so that little is lost when the
# recorder is stopped; the monitor delivers nothing for a moment after it
# opens.
start_recorder() {
    parec -d "$1.monitor" --raw --format=s16le --rate=48000 --channels=1 --latency-msec=10 \
        >"$2" &
    RECORDER_PID=$!
    for _ in $(seq 100); do [ -s "$2" ] && break; sleep 0.05; done
    sleep 0.5
}
