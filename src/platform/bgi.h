// The graphics operations as the program calls them, with the graphics
// library's names. Each one is written to the trace, checks that graphics
// were started and then works on the one screen Surface.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/surface.h"

namespace lullopy {

// The screen the program draws on; hosts read it to show or save frames.
Surface& screen();
// True between a successful initgraph and closegraph.
bool graphics_ready();
// Back to the state before any initgraph, for a fresh run of the program.
void reset_graphics();

void initgraph(int16_t& driver, int16_t& mode, const char* path);
void closegraph();
void clearviewport();
void setcolor(int color);
void setfillstyle(int pattern, int color);
void setlinestyle(int style, unsigned pattern, int thickness);
void line(int x1, int y1, int x2, int y2);
void moveto(int x, int y);
void lineto(int x, int y);
void circle(int x, int y, int radius);
void fillellipse(int x, int y, int rx, int ry);
void rectangle(int left, int top, int right, int bottom);
void floodfill(int x, int y, int border);
void bar(int left, int top, int right, int bottom);
void putpixel(int x, int y, int color);
void settextstyle(int font, int direction, int size);
void outtextxy(int x, int y, std::string_view text);
int textheight(std::string_view text);
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, std::span<uint8_t> block);
void putimage(int x, int y, std::span<const uint8_t> block, int op);
void setallpalette(const PaletteRecord& record);

// The graphics mode initgraph reports (VGAHI).
inline constexpr int16_t kVgaHi = 2;
inline constexpr int16_t kVgaDriver = 9;

}  // namespace lullopy
