/*
 * Passes the drawing calls on to one shared Surface, behind a flag that initgraph raises when the
 * host can open a screen, and that closegraph and reset_graphics lower. A drawing call is traced
 * before the flag is checked, so the call that ends the program is still the last one in the
 * trace. The host is told only of opening and closing; what was drawn is read from the Surface
 * through screen().
 */
#include "platform/bgi.h"

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/trace.h"

namespace lullopy {

namespace {
Surface the_screen;
bool ready = false;

// Without graphics every drawing call ends the program, as the graphics
// library did.
void require_graphics() {
    // end_program throws ProgramExit, so a caller's next line, the one that touches the Surface,
    // is not reached. The message goes out first because nothing after the throw runs here.
    if (ready) return;
    print_stdout("BGI Error: Graphics not initialized (use 'initgraph')\n");
    end_program(255);
}
}  // namespace

Surface& screen() { return the_screen; }
bool graphics_ready() { return ready; }

// Unlike closegraph, this neither traces nor calls the host, and it wipes the Surface as well as
// the flag.
void reset_graphics() {
    ready = false;
    the_screen.reset();
}

void initgraph(int16_t& driver, int16_t& mode, const char* /*path*/) {
    trace("initgraph");
    // The wipe comes before the host is asked, so the old picture is gone even when opening fails.
    the_screen.reset();
    ready = host().open_graphics();
    if (ready) {
        // Both arguments are outputs only: the values passed in are not read. On failure mode
        // keeps what the caller had, so driver is the one to test.
        driver = kVgaDriver;
        mode = kVgaHi;
    } else {
        driver = -2;  // the library's "graphics hardware not detected"
    }
}

void closegraph() {
    trace("closegraph");
    // A second closegraph is traced but goes no further, so the host gets one close for each
    // successful open. The Surface keeps its last picture until the next initgraph or
    // reset_graphics.
    if (!ready) return;
    ready = false;
    host().close_graphics();
}

void clearviewport() {
    trace("clearviewport");
    require_graphics();
    the_screen.clearviewport();
}

void setcolor(int color) {
    trace("setcolor", {color});
    require_graphics();
    the_screen.setcolor(color);
}

void setfillstyle(int pattern, int color) {
    trace("setfillstyle", {pattern, color});
    require_graphics();
    the_screen.setfillstyle(pattern, color);
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    trace("setlinestyle", {style, static_cast<long>(pattern), thickness});
    require_graphics();
    the_screen.setlinestyle(style, pattern, thickness);
}

void line(int x1, int y1, int x2, int y2) {
    trace("line", {x1, y1, x2, y2});
    require_graphics();
    the_screen.line(x1, y1, x2, y2);
}

void moveto(int x, int y) {
    trace("moveto", {x, y});
    require_graphics();
    the_screen.moveto(x, y);
}

void lineto(int x, int y) {
    trace("lineto", {x, y});
    require_graphics();
    the_screen.lineto(x, y);
}

void circle(int x, int y, int radius) {
    trace("circle", {x, y, radius});
    require_graphics();
    the_screen.circle(x, y, radius);
}

void fillellipse(int x, int y, int rx, int ry) {
    trace("fillellipse", {x, y, rx, ry});
    require_graphics();
    the_screen.fillellipse(x, y, rx, ry);
}

void rectangle(int left, int top, int right, int bottom) {
    trace("rectangle", {left, top, right, bottom});
    require_graphics();
    the_screen.rectangle(left, top, right, bottom);
}

void floodfill(int x, int y, int border) {
    trace("floodfill", {x, y, border});
    require_graphics();
    the_screen.floodfill(x, y, border);
}

void bar(int left, int top, int right, int bottom) {
    trace("bar", {left, top, right, bottom});
    require_graphics();
    the_screen.bar(left, top, right, bottom);
}

void putpixel(int x, int y, int color) {
    trace("putpixel", {x, y, color});
    require_graphics();
    the_screen.putpixel(x, y, color);
}

void settextstyle(int font, int direction, int size) {
    trace("settextstyle", {font, direction, size});
    require_graphics();
    the_screen.settextstyle(font, direction, size);
}

void outtextxy(int x, int y, std::string_view text) {
    trace_numbers_text("outtextxy", {x, y}, text);
    require_graphics();
    the_screen.outtextxy(x, y, text);
}

// Measuring draws nothing, so it is neither traced nor checked and can be called before initgraph.
int textheight(std::string_view text) { return the_screen.textheight(text); }

unsigned imagesize(int left, int top, int right, int bottom) {
    return Surface::imagesize(left, top, right, bottom);
}

void getimage(int left, int top, int right, int bottom, std::span<uint8_t> block) {
    trace("getimage", {left, top, right, bottom});
    require_graphics();
    the_screen.getimage(left, top, right, bottom, block);
}

void putimage(int x, int y, std::span<const uint8_t> block, int op) {
    // The block's own size for the trace; a block too short to have a header
    // shows as 0 by 0.
    long w = 0, h = 0;
    if (block.size() >= 4) {
        // The header holds width less one, then height less one, each as two bytes, low byte
        // first. Bytes 63 and 1 give 63 + 256 = 319, so the width is 320.
        w = (block[0] | block[1] << 8) + 1;
        h = (block[2] | block[3] << 8) + 1;
    }
    trace("putimage", {x, y, op, w, h});
    require_graphics();
    the_screen.putimage(x, y, block, op);
}

void setallpalette(const PaletteRecord& record) {
    // The test spares building the list of 17 numbers when no trace is kept.
    if (trace_enabled()) {
        const int8_t* c = record.colors;
        trace("setallpalette", {record.size, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8],
                                c[9], c[10], c[11], c[12], c[13], c[14], c[15]});
    }
    require_graphics();
    the_screen.setallpalette(record);
}

}  // namespace lullopy
