/*
 * Formats one line, draws it and advances the caller's y, so successive calls print down the
 * screen.
 */
#include "shell/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/bgi.h"

namespace lullopy {

int draw_text_line(int16_t& x, int16_t& y, const char* format, ...) {
    char buffer[kTextLineBuffer];
    va_list args;
    va_start(args, format);
    int formatted = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // After a formatting error an empty line is drawn, and y still moves down.
    if (formatted < 0) buffer[0] = '\0';
    outtextxy(x, y, buffer);
    y = static_cast<int16_t>(y + textheight("H") + 2);
    return static_cast<int>(std::strlen(buffer));
}

}  // namespace lullopy
