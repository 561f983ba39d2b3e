// libFuzzer target: any bytes as a picture file, read and drawn by
// show_picture at a few origins. It must never crash, hang, leak or touch
// memory it does not own; what it draws is the unit tests' business.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/picture.h"
#include "platform/bgi.h"
#include "platform/host.h"
#include "shell/state.h"

namespace {

using namespace lullopy;

// The least host show_picture needs. No key ever comes, so the out-of-memory
// path ends the run as lullopy-sim does when its script runs out.
class QuietHost final : public Host {
public:
    bool open_graphics() override { return true; }
    void close_graphics() override {}
    void speaker_on(unsigned) override {}
    void speaker_off() override {}
    void wait_ms(int) override {}
    int read_key() override { end_program(3); }
    void run_command(const std::string&) override {}
    int64_t now_ms() override { return 0; }
    void write_stdout(std::string_view) override {}
};

QuietHost quiet_host;
// The input lives in a memory file; its /proc name has a slash, so the
// reader opens it as given instead of searching the picture directories.
int picture_fd = -1;
std::string picture_path;

// The top-left corner, the middle, and the last pixel: a picture there hangs
// off the screen's bottom or right edge.
constexpr Point16 kOrigins[] = {{0, 0}, {200, 300}, {kMaxX, kMaxY}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_host(&quiet_host);
    reset_program_state();
    reset_graphics();
    initgraph(graph_driver, graph_mode, "");
    picture_fd = memfd_create("picture.bgi", MFD_CLOEXEC);
    if (picture_fd < 0) std::abort();
    picture_path = "/proc/self/fd/" + std::to_string(picture_fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ftruncate(picture_fd, 0) != 0) std::abort();
    if (size > 0 && pwrite(picture_fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    for (const Point16& origin : kOrigins) {
        screen().reset();
        picture_name = picture_path;
        PictureOrigin = origin;
        try {
            show_picture();
        } catch (const ProgramExit&) {
        }
    }
    return 0;
}
