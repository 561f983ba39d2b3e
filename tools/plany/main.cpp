// plany: plays one WAV file through the sound device and returns when it has
// been heard to the end. The program runs it for its sound clips.
#include <SDL.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr const char* kUsage =
    "usage: plany FILE.wav\n"
    "\n"
    "Plays FILE.wav (a bare name not in the current directory is looked for\n"
    "beside plany, then in the installed data directory share/lullopy) and\n"
    "exits with status 0 when it has been played; 1 with a one-line reason\n"
    "when the file can't be read or there is no sound device, 2 for a wrong\n"
    "command line. SDL_AUDIODRIVER=dummy plays it silently, in the same time.\n";

// Sound libraries under SDL print their own complaints on stderr while a
// device is looked for; plany says in one line what went wrong instead.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

// The program hands over bare names ("bell.wav") and the clips are shipped
// beside plany, so a name not found in the current directory is looked up
// there, as the program looks up its pictures; an installed plany lives in
// libexec/lullopy and finds them in share/lullopy.
std::string find_clip(const std::string& name) {
    if (name.find('/') != std::string::npos || access(name.c_str(), F_OK) == 0) return name;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return name;
    std::string dir(exe, static_cast<size_t>(n));
    dir.resize(dir.rfind('/') + 1);
    for (const std::string& candidate :
         {dir + name, dir + "../share/lullopy/" + name, dir + "../../share/lullopy/" + name}) {
        if (access(candidate.c_str(), F_OK) == 0) return candidate;
    }
    return name;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "plany: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs("plany: give one FILE.wav (plany --help tells more)\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    // Ctrl+C and kill end plany as they end any program, and so does the end
    // of whoever started it (the program being closed while a clip plays).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    prctl(PR_SET_PDEATHSIG, SIGTERM);

    // The file first, so that a missing one is told before any device is
    // opened.
    SDL_AudioSpec wanted;
    Uint8* sound = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(find_clip(path).c_str(), &wanted, &sound, &length)) {
        return fail(path + ": " + SDL_GetError());
    }
    // Small device buffers: the caller waits for plany, so what is still in
    // the device when the queue runs dry should be short.
    wanted.samples = 1024;
    SDL_AudioSpec got;
    SDL_AudioDeviceID device = 0;
    std::string reason;
    {
        QuietStderr quiet;
        if (SDL_Init(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
        } else {
            // The device takes the file's own format, so the samples are
            // queued as they are.
            device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
            if (device == 0) reason = SDL_GetError();
        }
    }
    if (device == 0) {
        SDL_FreeWAV(sound);
        SDL_Quit();
        return fail("no sound device: " + reason);
    }
    const int frame_bytes = SDL_AUDIO_BITSIZE(got.format) / 8 * got.channels;
    const double seconds = static_cast<double>(length) / frame_bytes / got.freq;
    // What the device still holds after the queue has run dry.
    const double device_seconds = static_cast<double>(got.samples) / got.freq;

    const bool queued = SDL_QueueAudio(device, sound, length) == 0;
    SDL_FreeWAV(sound);
    if (!queued) {
        reason = SDL_GetError();
        SDL_CloseAudioDevice(device);
        SDL_Quit();
        return fail("can't play: " + reason);
    }
    const auto start = std::chrono::steady_clock::now();
    SDL_PauseAudioDevice(device, 0);

    // Done when the queue is empty and, whatever the driver, at least the
    // clip's own length has passed: a driver that takes samples faster than
    // it plays them (the dummy one) still lets the caller wait the length.
    const auto least = start + std::chrono::duration<double>(seconds);
    bool lost = false;
    while (SDL_GetQueuedAudioSize(device) > 0 || std::chrono::steady_clock::now() < least) {
        if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
            lost = true;  // unplugged or failed while playing
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (lost) {
        SDL_CloseAudioDevice(device);
        SDL_Quit();
        return fail("the sound device stopped before " + path + " was played");
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(device_seconds, 0.5)));
    SDL_CloseAudioDevice(device);
    SDL_Quit();
    return 0;
}
