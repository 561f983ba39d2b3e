// The drawing operations a song leans on, each on a full 640 x 480 screen of
// the simulation host. Target: every one under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "picture_file.h"
#include "platform/bgi.h"
#include "platform/host.h"
#include "platform/sim/sim_host.h"
#include "shell/state.h"

namespace lullopy {
namespace {

// Graphics started on a simulation host for the benchmark's duration.
class Graphics {
public:
    Graphics() : host_(options()) {
        set_host(&host_);
        reset_program_state();
        initgraph(graph_driver, graph_mode, "");
    }
    ~Graphics() {
        closegraph();
        set_host(nullptr);
    }

private:
    static SimOptions options() {
        SimOptions o;
        o.echo_stdout = false;
        return o;
    }
    SimHost host_;
};

// A picture file of width x height in all 16 colours, in diagonal bands so
// that no row is like the next, written once into the temporary directory.
std::string picture_file(int width, int height) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/lullopy_bench_" +
                       std::to_string(width) + "x" + std::to_string(height) + ".bgi";
    bgipic::IndexedImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>((x / 7 + y / 5) % 16);
    const std::vector<uint8_t> bytes = bgipic::encode_picture(image, kDefaultPalette);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

void show(benchmark::State& state, int width, int height) {
    Graphics graphics;
    const std::string path = picture_file(width, height);
    for (auto _ : state) {
        picture_name = path;
        PictureOrigin = {0, 0};
        show_picture();
    }
    std::remove(path.c_str());
}

// The largest picture held in one block: 640 x 204 (65,286 bytes).
void BM_show_picture_single_block(benchmark::State& state) { show(state, 640, 204); }
BENCHMARK(BM_show_picture_single_block)->Unit(benchmark::kMicrosecond);

// A full-screen picture: five strips of 96 rows.
void BM_show_picture_five_strips(benchmark::State& state) { show(state, 640, 480); }
BENCHMARK(BM_show_picture_five_strips)->Unit(benchmark::kMicrosecond);

// Floodfill of the whole screen, with no border in the way; the fill colour
// changes every time so that each fill has the whole screen to do.
void BM_floodfill_whole_screen(benchmark::State& state) {
    Graphics graphics;
    clearviewport();
    int color = 1;
    for (auto _ : state) {
        setfillstyle(1, color);
        floodfill(320, 240, 15);
        color = color % 14 + 1;
    }
}
BENCHMARK(BM_floodfill_whole_screen)->Unit(benchmark::kMicrosecond);

// One lyric line in the stroked font at size 7, as a song prints it.
void BM_outtextxy_lyric_line(benchmark::State& state) {
    Graphics graphics;
    settextstyle(2, 0, 7);
    setcolor(15);
    for (auto _ : state) outtextxy(0, 200, "Jack  and  Jill   went  up   the  hill");
}
BENCHMARK(BM_outtextxy_lyric_line)->Unit(benchmark::kMicrosecond);

// The highlight bar (51 x 21) drawn with exclusive-or over a lyric line, as
// the bar hops from syllable to syllable.
void BM_putimage_bar(benchmark::State& state) {
    Graphics graphics;
    setfillstyle(1, 1);
    bar(0, 100, 50, 120);
    std::vector<uint8_t> block(imagesize(0, 100, 50, 120));
    getimage(0, 100, 50, 120, block);
    clearviewport();
    settextstyle(2, 0, 7);
    outtextxy(0, 200, "Jack  and  Jill   went  up   the  hill");
    int x = 0;
    for (auto _ : state) {
        putimage(x, 200, block, XOR_PUT);
        x = (x + 65) % 520;
    }
}
BENCHMARK(BM_putimage_bar)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lullopy
