#!/usr/bin/env python3
"""Compares what the real program played and showed with what it said it did.

Reads one run of the program, made by scripts/measure-timing.sh:
  - the sound as SDL's disk driver wrote it (48 kHz mono 16-bit, native order),
  - the program's trace (LULLOPY_TRACE),
  - its standard error with the LULLOPY_DEBUG_TIMING lines, and
  - optionally the CPU log the script keeps.

and prints, against their targets:
  - every tone onset found in the sound against where the trace puts it,
    relative to the first, and every pitch against the timer chip's,
  - clicks and gaps inside tones (same-pitch joins above all),
  - how far ahead of its tone each frame that moved the bar was presented,
  - when the title was on the screen, and the CPU the program used.

Standard library only. Exit status 0 when every target was met, 1 when one
was missed, 2 when the run can't be analysed.
"""

import argparse
import array
import bisect
import re
import sys

TIMER_HZ = 1193181
RATE = 48000
RAMP_SAMPLES = 144          # the synth's 3 ms start and stop ramps
SILENCE_RUN = 48            # 1 ms of exact zeros is silence, not a crossing
EDGE_MARGIN_MS = 4.0        # ramps and pitch changes are left out of steady checks
ONSET_TARGET_MS = 1.0
DISPLAY_FRAME_MS = 1000.0 / 60.0
STARTUP_TARGET_MS = 200.0
CPU_TARGET = 1.0            # per cent of one core


class Failure(Exception):
    pass


# ---------------------------------------------------------------- inputs

def read_trace(path):
    """The trace's speaker calls as (ms, divisor or 0), and its key reads."""
    calls, keys = [], []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) < 2:
                continue
            t = int(parts[0])
            if parts[1] == "tone_on":
                freq = int(parts[2])
                if freq > 18:               # 18 Hz and below leave the speaker alone
                    calls.append((t, TIMER_HZ // freq))
            elif parts[1] == "tone_off":
                calls.append((t, 0))
            elif parts[1] == "read_key":
                keys.append((t, int(parts[2])))
    return calls, keys


DEBUG_PATTERNS = {
    "start": re.compile(r"clock starts at monotonic ([\d.]+) s"),
    "window": re.compile(r"window open at ([\d.]+) ms"),
    "speaker": re.compile(r"speaker (\d+) at ([\d.]+) ms heard at ([\d.]+) ms"),
    "frame": re.compile(r"frame (\d+) \(generation (\d+)\) drawn at ([\d.]+) ms presented at ([\d.]+) ms"),
    "pace": re.compile(r"sound device pace ([\d.]+) samples/s, latency ([\d.]+) ms"),
    "launch": re.compile(r"launched at monotonic ([\d.]+) s"),
    "callback": re.compile(r"sound callback at ([\d.]+) ms from sample (\d+)"),
}


def read_debug(path):
    found = {name: [] for name in DEBUG_PATTERNS}
    with open(path, encoding="latin-1") as f:
        for line in f:
            for name, pattern in DEBUG_PATTERNS.items():
                m = pattern.search(line)
                if m:
                    found[name].append(tuple(float(g) for g in m.groups()))
                    break
    return found


def match_posts(posts, calls):
    """The host's stamped speaker changes that belong to the trace's calls, in
    order: each a little after the trace's whole millisecond (the trace line
    is written first) with the same divisor. The host may silence the speaker
    once more on its way out."""
    matched, i = [], 0
    for t, divisor in calls:
        while i < len(posts) and not (posts[i][1] == divisor and t <= posts[i][0] < t + 50):
            i += 1
        if i == len(posts):
            raise Failure("no stamped speaker change for the trace's call at %d ms" % t)
        matched.append(posts[i])
        i += 1
    return matched


def read_sound(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    return samples


# ---------------------------------------------------------------- the sound

def sound_segments(raw_bytes):
    """(first, end) sample ranges of sound between silences of 1 ms or more."""
    silences = []
    for m in re.finditer(rb"\x00{%d,}" % (2 * SILENCE_RUN), raw_bytes):
        start = (m.start() + 1) // 2     # a zero byte at an odd place is half a sample
        end = m.end() // 2
        if end - start >= SILENCE_RUN:
            silences.append((start, end))
    total = len(raw_bytes) // 2
    segments, position = [], 0
    for start, end in silences:
        if start > position:
            segments.append((position, start))
        position = end
    if position < total:
        segments.append((position, total))
    return segments


def crossings(s, first, end):
    """Zero crossings of s in [first, end), interpolated to a fraction of a sample."""
    out = []
    prev = s[first]
    for i in range(first + 1, end):
        cur = s[i]
        if (prev < 0) != (cur < 0):
            out.append(i - 1 + prev / (prev - cur))
        prev = cur
    return out


def line_fit(xs, ys):
    n = len(xs)
    mx = sum(xs) / n
    my = sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    slope = sxy / sxx
    return my - slope * mx, slope


def playable(divisor):
    """The synth renders nothing for a pitch at or above half the sample rate."""
    return divisor != 0 and TIMER_HZ / divisor / RATE < 0.5


# ---------------------------------------------------------------- analysis

def speaker_changes(posts):
    """What a listener hears change: (ms, old divisor, new divisor), and the
    times a tone was posted again at the pitch already sounding."""
    changes, joins = [], []
    sounding = 0
    ramp_ms = 1000.0 * RAMP_SAMPLES / RATE
    for i, (t, divisor) in enumerate(posts):
        # A stop followed at once by a tone (another stop between changes
        # nothing) is no gap: the stop ramp has hardly begun when the tone
        # takes over.
        if divisor == 0:
            later = next((p for p in posts[i + 1:] if p[1] != 0), None)
            if later and later[0] - t < ramp_ms:
                continue
        divisor = divisor if playable(divisor) else 0
        if divisor != sounding:
            changes.append((t, sounding, divisor))
            sounding = divisor
        elif divisor != 0:
            joins.append(t)
    return changes, joins


def analyse_sound(samples, raw_bytes, changes, joins, trace_changes, pace):
    """pace: samples per second of the system clock the recording is taken
    at, or None when the device kept no steady pace (the disk driver pacing
    itself): the pace is then fitted to the onsets."""
    report = {}
    segments = sound_segments(raw_bytes)
    starts = [c for c in changes if c[1] == 0]
    if not starts:
        raise Failure("the trace has no tone")
    if len(segments) != len(starts):
        raise Failure("%d sounds in the recording but %d tone starts from silence in the trace"
                      % (len(segments), len(starts)))

    all_crossings = []
    for first, end in segments:
        all_crossings.extend(crossings(samples, first, end))

    def found_in(first_sample, end_sample):
        lo = bisect.bisect_left(all_crossings, first_sample)
        hi = bisect.bisect_left(all_crossings, end_sample)
        return lo, hi

    def steady_runs(lo, hi):
        """Runs of crossings lo..hi-1 a steady half period apart: (first,
        last, half period) with first..last on one line."""
        runs = []
        i = lo
        while i < hi - 1:
            mean = all_crossings[i + 1] - all_crossings[i]
            n = 1
            j = i + 1
            while j < hi - 1:
                h = all_crossings[j + 1] - all_crossings[j]
                if abs(h - mean) > 0.3:
                    break
                n += 1
                mean += (h - mean) / n
                j += 1
            runs.append((i, j, mean))
            i = j
        return [r for r in runs if r[1] - r[0] >= 6]

    # Where each change happened in the recording. A start from silence is
    # its first sound (exact to the sample). A stop: the stop ramp ends the
    # sound RAMP_SAMPLES after it (the filter's tail adds a few samples,
    # under 0.2 ms). A pitch change keeps the phase, so the crossings before
    # and after lie on two lines of crossing number against position; it is
    # where they meet. The crossings next to a change are left out of both.
    pitch_changes = []
    for first, end in segments:
        lo, hi = found_in(first, end)
        runs = steady_runs(lo, hi)
        for (f1, l1, h1), (f2, l2, h2) in zip(runs, runs[1:]):
            if abs(h1 - h2) < 0.3:
                continue
            a1, s1 = line_fit(list(range(f1 + 1, l1)), all_crossings[f1 + 1:l1])
            a2, s2 = line_fit(list(range(f2 + 1, l2)), all_crossings[f2 + 1:l2])
            index = (a2 - a1) / (s1 - s2)
            pitch_changes.append(a1 + s1 * index)
    expected_pitch_changes = sum(1 for c in changes if c[1] != 0 and c[2] != 0)
    if len(pitch_changes) != expected_pitch_changes:
        raise Failure("%d pitch changes in the recording but %d in the trace"
                      % (len(pitch_changes), expected_pitch_changes))
    measured = []
    seg_index = 0
    next_pitch_change = iter(pitch_changes)
    for t, old, new in changes:
        if old == 0:
            measured.append(float(segments[seg_index][0]))
            seg_index += 1
        elif new == 0:
            measured.append(float(segments[seg_index - 1][1] - RAMP_SAMPLES))
        else:
            measured.append(next(next_pitch_change))

    # The recording's pace: as given, or fitted to the onsets.
    onset_points = [(c[0], m) for c, m in zip(changes, measured) if c[2] != 0]
    if pace is None and len(onset_points) >= 2:
        intercept, per_ms = line_fit([p[0] for p in onset_points], [p[1] for p in onset_points])
    else:
        per_ms = (pace or RATE) / 1000.0
        intercept = sum(m - per_ms * t for t, m in onset_points) / len(onset_points)
    report["pace"] = per_ms * 1000.0
    margin = EDGE_MARGIN_MS * per_ms

    # Onsets (a tone from silence or a new pitch) relative to the first, in
    # the device's milliseconds, against the program's own microsecond stamps
    # and against the trace's whole milliseconds.
    onsets = [k for k, c in enumerate(changes) if c[2] != 0 and measured[k] is not None]
    first = onsets[0]
    err_stamp, err_trace = [], []
    for k in onsets:
        heard = (measured[k] - measured[first]) / per_ms
        err_stamp.append(heard - (changes[k][0] - changes[first][0]))
        err_trace.append(heard - (trace_changes[k][0] - trace_changes[first][0]))
    # The same at the nominal 48 kHz, which the disk driver does not keep.
    nominal = [(measured[k] - measured[first]) / (RATE / 1000.0)
               - (changes[k][0] - changes[first][0]) for k in onsets]
    offsets = [k for k, c in enumerate(changes) if c[2] == 0]
    err_offset = [(measured[k] - measured[first]) / per_ms - (changes[k][0] - changes[first][0])
                  for k in offsets]
    report["onset_samples"] = [(k, measured[k]) for k in onsets]
    report.update(onsets=len(onsets), starts=len(starts), err_stamp=err_stamp,
                  err_trace=err_trace, err_nominal=nominal, err_offset=err_offset)

    # Pitch, gaps and clicks inside every tone.
    peaks = []
    pitch_errors = []
    interval_worst = 0.0
    low_peaks = 0
    checked_tones = 0
    short_tones = 0
    steady_ranges = []
    for k, (t, old, new) in enumerate(changes):
        if new == 0 or measured[k] is None:
            continue
        end = measured[k + 1] if k + 1 < len(changes) and measured[k + 1] is not None else None
        if end is None:
            continue
        lo, hi = found_in(measured[k] + margin, end - margin)
        if hi - lo < 8:
            short_tones += 1
            continue
        checked_tones += 1
        xs = list(range(lo, hi))
        a, half = line_fit(xs, all_crossings[lo:hi])
        expected = TIMER_HZ / new
        got = RATE / (2.0 * half)
        pitch_errors.append((got - expected, expected, got))
        for i in range(lo + 1, hi):
            interval_worst = max(interval_worst, abs(all_crossings[i] - all_crossings[i - 1] - half))
        steady_ranges.append((lo, hi))
    for lo, hi in steady_ranges:
        for i in range(lo + 1, hi):
            a = int(all_crossings[i - 1]) + 1
            b = int(all_crossings[i]) + 1
            peaks.append(max(abs(v) for v in samples[a:b]))
    level = sorted(peaks)[len(peaks) // 2] if peaks else 0
    low_peaks = sum(1 for p in peaks if p < 0.9 * level)

    # The same-pitch joins in particular: nothing may change where they are.
    join_worst = 0.0
    join_low = 0
    joins_checked = 0
    for t in joins:
        p = intercept + per_ms * t
        lo, hi = found_in(p - 10 * per_ms, p + 10 * per_ms)
        if hi - lo < 8:
            continue
        joins_checked += 1
        xs = list(range(lo, hi))
        a, half = line_fit(xs, all_crossings[lo:hi])
        for i in range(lo + 1, hi):
            join_worst = max(join_worst, abs(all_crossings[i] - all_crossings[i - 1] - half))
            a_ = int(all_crossings[i - 1]) + 1
            b_ = int(all_crossings[i]) + 1
            if max(abs(v) for v in samples[a_:b_]) < 0.9 * level:
                join_low += 1

    # Starts and stops ramp instead of jumping: the first and last half waves
    # of every sound are well below the steady level.
    hard_edges = 0
    for first_sample, end_sample in segments:
        lo, hi = found_in(first_sample, end_sample)
        if hi - lo < 2:
            continue
        head = max(abs(v) for v in samples[first_sample:int(all_crossings[lo]) + 1])
        tail = max(abs(v) for v in samples[int(all_crossings[hi - 1]) + 1:end_sample])
        if head > 0.7 * level or tail > 0.7 * level:
            hard_edges += 1

    report.update(pitch_errors=pitch_errors, checked_tones=checked_tones, short_tones=short_tones,
                  interval_worst=interval_worst, low_peaks=low_peaks, half_waves=len(peaks),
                  level=level, joins=len(joins), joins_checked=joins_checked,
                  join_worst=join_worst, join_low=join_low, hard_edges=hard_edges)
    return report


def driver_clock(debug, s, changes):
    """A driver that paces itself has its own clock: the times of its
    callbacks. How steady it is, and where the onsets fall on it."""
    callbacks = debug["callback"]
    if len(callbacks) < 3:
        return
    intervals = [b[0] - a[0] for a, b in zip(callbacks, callbacks[1:])]
    buffer_ms = (callbacks[1][1] - callbacks[0][1]) * 1000.0 / RATE
    mean = sum(intervals) / len(intervals)
    sd = (sum((i - mean) ** 2 for i in intervals) / len(intervals)) ** 0.5
    print("  the driver's callbacks: every %.3f ms (sd %.3f, at most %.2f) for %.2f ms of sound;"
          " each lateness delays every later sample" % (mean, sd, max(intervals), buffer_ms))
    times = [c[0] for c in callbacks]
    positions = [c[1] for c in callbacks]

    def taken_at(sample):
        i = max(0, min(bisect.bisect_right(positions, sample) - 1, len(callbacks) - 2))
        return times[i] + (sample - positions[i]) * (times[i + 1] - times[i]) / (positions[i + 1] - positions[i])

    errors = []
    for k, sample in s["onset_samples"]:
        errors.append(taken_at(sample) - changes[k][0])
    rel = [e - errors[0] for e in errors]
    print("    onsets on the driver's own clock (its callback times), relative to the first:"
          " %.3f to %+.3f ms" % (min(rel), max(rel)))


def analyse_frames(debug):
    """For each frame drawn right after a tone was posted (the bar moved with
    a note): how long before the tone is heard (its stamp plus the host's
    latency) the frame went up."""
    posts = [(at, heard, int(d)) for d, at, heard in debug["speaker"]]
    post_times = [p[0] for p in posts]
    leads = []
    for _, _, drawn, presented in debug["frame"]:
        i = bisect.bisect_right(post_times, drawn) - 1
        if i < 0:
            continue
        at, heard, divisor = posts[i]
        if divisor == 0 or drawn - at > 2.0:
            continue
        leads.append(heard - presented)
    return leads


def analyse_startup(debug, keys):
    if not debug["start"] or not debug["launch"] or not keys:
        return None
    start = debug["start"][0][0]
    launch = debug["launch"][0][0]
    first_key = keys[0][0]
    shown = [presented for _, _, _, presented in debug["frame"] if presented < first_key]
    if not shown:
        return None
    window = debug["window"][0][0] if debug["window"] else float("nan")
    before_clock = (start - launch) * 1000.0
    return {"window": before_clock + window, "title": before_clock + shown[-1],
            "before_clock": before_clock}


def read_cpu(path):
    """The script's samples: LABEL WALL_SECONDS UTIME+STIME_TICKS TICKS_PER_SECOND
    RUN_NANOSECONDS (the last: the threads' time on a CPU from schedstat)."""
    marks = {}
    with open(path) as f:
        for line in f:
            label, wall, ticks, hz, ns = line.split()
            marks[label] = (float(wall), int(ticks), int(hz), int(ns))
    return marks


def cpu_share(marks, a, b):
    """Per cent of one core from utime+stime, its seconds, the wall seconds, and
    the same per cent from the finer schedstat clock."""
    if a not in marks or b not in marks:
        return None
    wall = marks[b][0] - marks[a][0]
    cpu = (marks[b][1] - marks[a][1]) / marks[a][2]
    fine = (marks[b][3] - marks[a][3]) / 1e9
    return 100.0 * cpu / wall, cpu, wall, 100.0 * fine / wall


# ---------------------------------------------------------------- report

def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--name", default="song")
    parser.add_argument("--sound", help="the disk driver's raw output")
    parser.add_argument("--trace", help="the program's trace (LULLOPY_TRACE)")
    parser.add_argument("--stderr", help="the program's stderr (LULLOPY_DEBUG_TIMING)")
    parser.add_argument("--cpu", help="the CPU log of scripts/measure-timing.sh")
    parser.add_argument("--steady-device", action="store_true",
                        help="the recording runs at exactly 48 kHz of the system clock; without"
                        " it the pace is fitted (the disk driver pacing itself)")
    args = parser.parse_args()

    if args.sound and not (args.trace and args.stderr):
        raise Failure("--sound needs --trace and --stderr")
    calls, keys = read_trace(args.trace) if args.trace else ([], [])
    debug = read_debug(args.stderr) if args.stderr else {name: [] for name in DEBUG_PATTERNS}
    posts = [(at, int(d)) for d, at, _ in debug["speaker"]]
    missed = False
    print("== %s" % args.name)

    if args.sound:
        posts = match_posts(posts, calls)
        changes, joins = speaker_changes(posts)
        trace_changes, _ = speaker_changes(calls)
        with open(args.sound, "rb") as f:
            raw = f.read()
        samples = array.array("h")
        samples.frombytes(raw[: len(raw) // 2 * 2])
        # The disk driver's pace as the host measured it is a good first guess.
        pace = RATE if args.steady_device else None
        s = analyse_sound(samples, raw, changes, joins, trace_changes, pace)
        worst_stamp = max(abs(e) for e in s["err_stamp"])
        worst_trace = max(abs(e) for e in s["err_trace"])
        worst_nominal = max(abs(e) for e in s["err_nominal"])
        if args.steady_device:
            print("  sound device: steady, the recording taken at %d samples a second" % RATE)
        else:
            print("  sound device: the disk driver pacing itself; fitted pace %.1f samples per"
                  " second of the system clock (nominal %d)" % (s["pace"], RATE))
        print("  onsets: %d (%d from silence); worst error relative to the first:"
              % (s["onsets"], s["starts"]))
        print("    against the trace's whole milliseconds: %.3f ms (target %.1f ms: %s)"
              % (worst_trace, ONSET_TARGET_MS, verdict(worst_trace <= ONSET_TARGET_MS)))
        print("    against the program's microsecond stamps: %.3f ms (mean %+.3f ms)"
              % (worst_stamp, sum(s["err_stamp"]) / len(s["err_stamp"])))
        if not args.steady_device:
            print("    at the nominal 48 kHz instead of the fitted pace: %.1f ms" % worst_nominal)
            driver_clock(debug, s, changes)
        if s["err_offset"]:
            print("  stops: %d; worst error %.3f ms (ramp end, within the filter's tail)"
                  % (len(s["err_offset"]), max(abs(e) for e in s["err_offset"])))
        worst_pitch = max(s["pitch_errors"], key=lambda e: abs(e[0]))
        print("  pitch: %d tones measured (%d too short); worst %+.4f Hz (%.1f ppm) at %.2f Hz"
              % (s["checked_tones"], s["short_tones"], worst_pitch[0],
                 1e6 * worst_pitch[0] / worst_pitch[1], worst_pitch[1]))
        pitch_ok = all(abs(e[0]) / e[1] < 1e-4 for e in s["pitch_errors"])
        print("    every pitch is 1193181/(1193181/f) within 100 ppm: %s" % verdict(pitch_ok))
        steady_ok = s["interval_worst"] < 0.25 and s["low_peaks"] == 0 and s["hard_edges"] == 0
        print("  inside tones: worst half-wave off its length by %.3f samples; %d of %d half waves"
              " below 90%% of the level %d; %d hard starts or stops"
              % (s["interval_worst"], s["low_peaks"], s["half_waves"], s["level"], s["hard_edges"]))
        join_ok = s["join_worst"] < 0.25 and s["join_low"] == 0
        print("  same-pitch joins: %d (%d measured); worst half-wave off by %.3f samples, %d low:"
              " no click or gap: %s" % (s["joins"], s["joins_checked"], s["join_worst"],
                                        s["join_low"], verdict(join_ok and steady_ok)))
        missed |= worst_trace > ONSET_TARGET_MS or not pitch_ok or not (join_ok and steady_ok)

    leads = analyse_frames(debug)
    if leads:
        ok = all(0.0 <= lead <= DISPLAY_FRAME_MS for lead in leads)
        print("  bar frames: %d; presented %.2f to %.2f ms (mean %.2f) before the tone is heard"
              " (target 0 to %.1f: %s)" % (len(leads), min(leads), max(leads),
                                           sum(leads) / len(leads), DISPLAY_FRAME_MS,
                                           verdict(ok)))
        missed |= not ok

    start = analyse_startup(debug, keys)
    if start:
        ok = start["title"] <= STARTUP_TARGET_MS
        print("  start-up: window open %.1f ms, title on the screen %.1f ms after exec"
              " (%.1f ms before the host's clock started; target %.0f ms: %s)"
              % (start["window"], start["title"], start["before_clock"], STARTUP_TARGET_MS,
                 verdict(ok)))
        missed |= not ok

    if args.cpu:
        marks = read_cpu(args.cpu)
        for label, a, b in (("song", "song_start", "song_end"), ("key wait", "song_end", "idle_end")):
            share = cpu_share(marks, a, b)
            if share:
                print("  CPU %s: %.2f%% of one core (utime+stime %.2f s over %.1f s; schedstat"
                      " %.3f%%; target %.0f%%: %s)"
                      % (label, share[0], share[1], share[2], share[3], CPU_TARGET,
                         verdict(share[0] < CPU_TARGET)))
                missed |= share[0] >= CPU_TARGET
    return 1 if missed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("analyse_timing: %s" % e, file=sys.stderr)
        sys.exit(2)
