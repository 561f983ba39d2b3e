// The tune through the PulseAudio client library. SDL's own PulseAudio
// driver makes the server ask for a quarter of its buffer at a time, so
// that with 20 ms buffers its audio thread wakes some 370 times a second;
// here the server is asked for 20 ms at a time with 60 ms buffered in all,
// and the main loop's one thread renders the stream in its write callback.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/sdl/sound_output.h"

namespace lullopy {

namespace {

// How long the server has to answer before the program goes on without it.
constexpr pa_usec_t kConnectTimeout = 2 * PA_USEC_PER_SEC;
// What the server still holds (some 60 ms) plays out when the program ends,
// so that the speaker's last stop ramp is heard rather than cut off.
constexpr pa_usec_t kDrainTimeout = 250 * PA_USEC_PER_MSEC;

class PulseSound final : public SoundOutput {
public:
    PulseSound() = default;
    ~PulseSound() override { close(); }
    PulseSound(const PulseSound&) = delete;
    PulseSound& operator=(const PulseSound&) = delete;

    bool open(int sample_rate, int request_samples, int total_samples, std::string& error) {
        request_samples_ = request_samples;
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) {
            error = "PulseAudio: no main loop";
            return false;
        }
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Lullopy");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "lullopy");
        context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Lullopy",
                                                props);
        pa_proplist_free(props);
        if (!context_) {
            error = "PulseAudio: no context";
            return false;
        }
        pa_context_set_state_callback(context_, on_state_change, this);
        // Where no server runs, this is the end of it: none is started.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            error = std::string("PulseAudio: ") + pa_strerror(pa_context_errno(context_));
            return false;
        }
        pa_threaded_mainloop_lock(loop_);
        if (pa_threaded_mainloop_start(loop_) < 0) {
            pa_threaded_mainloop_unlock(loop_);
            error = "PulseAudio: the main loop did not start";
            return false;
        }
        running_ = true;
        bool ok = connect_stream(sample_rate, total_samples, error);
        pa_threaded_mainloop_unlock(loop_);
        return ok;
    }

    int buffer_samples() const override { return request_samples_; }
    void start(SpeakerStream& stream) override {
        pa_threaded_mainloop_lock(loop_);
        speaker_ = &stream;
        pa_threaded_mainloop_unlock(loop_);
    }
    double output_delay_seconds() const override { return delay_seconds_.load(); }
    std::string name() const override { return "PulseAudio"; }

private:
    // With the loop's lock held. The server should answer at once; a
    // deadline keeps one that never does from holding the program up.
    bool connect_stream(int sample_rate, int total_samples, std::string& error) {
        timeout_ = pa_context_rttime_new(context_, pa_rtclock_now() + kConnectTimeout,
                                         on_timeout, this);
        if (!wait_until([this] {
                pa_context_state_t state = pa_context_get_state(context_);
                return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
            }) ||
            pa_context_get_state(context_) != PA_CONTEXT_READY) {
            error = failure("PulseAudio: no server");
            return false;
        }
        const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<uint32_t>(sample_rate), 1};
        stream_ = pa_stream_new(context_, "Tune", &format, nullptr);
        if (!stream_) {
            error = failure("PulseAudio: no stream");
            return false;
        }
        pa_stream_set_state_callback(stream_, on_stream_state_change, this);
        pa_stream_set_write_callback(stream_, on_write, this);
        const auto bytes = [](int samples) { return static_cast<uint32_t>(samples) * 2; };
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = bytes(total_samples);
        attr.prebuf = static_cast<uint32_t>(-1);
        attr.minreq = bytes(request_samples_);
        attr.fragsize = static_cast<uint32_t>(-1);
        // The timing updates (which start frequent and soon come about once
        // a second and a half) keep the device's delay known.
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
            error = failure("PulseAudio: the stream did not connect");
            return false;
        }
        if (!wait_until([this] {
                pa_stream_state_t state = pa_stream_get_state(stream_);
                return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
            }) ||
            pa_stream_get_state(stream_) != PA_STREAM_READY) {
            error = failure("PulseAudio: the stream did not connect");
            return false;
        }
        pa_threaded_mainloop_get_api(loop_)->time_free(timeout_);
        timeout_ = nullptr;
        return true;
    }

    // With the loop's lock held: waits for `done`, false on the deadline.
    template <typename Done>
    bool wait_until(Done done) {
        while (!done()) {
            if (timed_out_) return false;
            pa_threaded_mainloop_wait(loop_);
        }
        return true;
    }

    std::string failure(const char* what) const {
        if (timed_out_) return std::string(what) + " (no answer)";
        int code = pa_context_errno(context_);
        return code ? std::string(what) + " (" + pa_strerror(code) + ")" : std::string(what);
    }

    // With the loop's lock held.
    void drain() {
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        if (timeout_) pa_threaded_mainloop_get_api(loop_)->time_free(timeout_);
        timed_out_ = false;
        timeout_ = pa_context_rttime_new(context_, pa_rtclock_now() + kDrainTimeout, on_timeout,
                                         this);
        pa_operation* drained = pa_stream_drain(stream_, on_drained, this);
        if (!drained) return;
        wait_until([drained] { return pa_operation_get_state(drained) != PA_OPERATION_RUNNING; });
        pa_operation_unref(drained);
    }

    void close() {
        if (!loop_) return;
        if (running_) pa_threaded_mainloop_lock(loop_);
        if (running_ && stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY) drain();
        if (timeout_) pa_threaded_mainloop_get_api(loop_)->time_free(timeout_);
        if (stream_) {
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (running_) {
            pa_threaded_mainloop_unlock(loop_);
            pa_threaded_mainloop_stop(loop_);
        }
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }

    // The loop's thread, from here on.
    static void on_state_change(pa_context*, void* self) {
        pa_threaded_mainloop_signal(static_cast<PulseSound*>(self)->loop_, 0);
    }
    static void on_stream_state_change(pa_stream*, void* self) {
        pa_threaded_mainloop_signal(static_cast<PulseSound*>(self)->loop_, 0);
    }
    static void on_drained(pa_stream*, int, void* self) {
        pa_threaded_mainloop_signal(static_cast<PulseSound*>(self)->loop_, 0);
    }
    static void on_timeout(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
        auto* sound = static_cast<PulseSound*>(self);
        sound->timed_out_ = true;
        pa_threaded_mainloop_signal(sound->loop_, 0);
    }
    static void on_write(pa_stream* stream, size_t nbytes, void* self) {
        static_cast<PulseSound*>(self)->write(stream, nbytes);
    }

    void write(pa_stream* stream, size_t nbytes) {
        const SpeakerStream::Clock::time_point now = SpeakerStream::Clock::now();
        // What the server holds now plays before what is written here.
        pa_usec_t latency = 0;
        int negative = 0;
        if (pa_stream_get_latency(stream, &latency, &negative) == 0)
            delay_seconds_ = negative ? 0.0 : static_cast<double>(latency) / PA_USEC_PER_SEC;
        while (nbytes >= 2) {
            void* data = nullptr;
            size_t size = nbytes;
            if (pa_stream_begin_write(stream, &data, &size) < 0 || !data) return;
            size = std::min(size, nbytes) & ~size_t{1};
            std::span<int16_t> out(static_cast<int16_t*>(data), size / 2);
            if (speaker_) {
                speaker_->render(now, out);
            } else {
                std::fill(out.begin(), out.end(), int16_t{0});
            }
            if (pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            nbytes -= size;
        }
    }

    int request_samples_ = 0;
    pa_threaded_mainloop* loop_ = nullptr;
    bool running_ = false;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* timeout_ = nullptr;
    bool timed_out_ = false;           // guarded by the loop's lock
    SpeakerStream* speaker_ = nullptr;  // guarded by the loop's lock
    std::atomic<double> delay_seconds_{0.0};
};

}  // namespace

std::unique_ptr<SoundOutput> open_pulse_sound(int sample_rate, int request_samples,
                                              int total_samples, std::string& error) {
    auto sound = std::make_unique<PulseSound>();
    if (!sound->open(sample_rate, request_samples, total_samples, error)) return nullptr;
    return sound;
}

}  // namespace lullopy
