// The text printer and the highlight bar that every screen relies on.
#include <gtest/gtest.h>

#include <string>

#include "fake_host.h"
#include "platform/bgi.h"
#include "shell/state.h"
#include "shell/text.h"

namespace lullopy {
namespace {

class ShellTest : public ::testing::Test, public testing::ProgramFixture {};

TEST_F(ShellTest, TheBarIsCapturedAndWipedOff) {
    // The bar is 51 by 21 pixels: 7 bytes for each of 4 planes make 28 a row, and 21 * 28 + 6 =
    // 594. The block's first two words hold width and height less one.
    EXPECT_EQ(highlight_size, 594u);
    ASSERT_TRUE(HighlightBar);
    EXPECT_EQ(HighlightBar[0] | HighlightBar[1] << 8, 50);
    EXPECT_EQ(HighlightBar[2] | HighlightBar[3] << 8, 20);
    for (int y = 100; y <= 120; ++y)
        for (int x = 0; x <= 50; ++x) ASSERT_EQ(screen().getpixel(x, y), 0) << x << "," << y;
    // XOR onto colour 0 leaves the bar's own colour. Its far corner is 65 + 50, 200 + 20.
    putimage(65, 200, highlight_block(), XOR_PUT);
    EXPECT_EQ(screen().getpixel(65, 200), 1);
    EXPECT_EQ(screen().getpixel(115, 220), 1);
    EXPECT_EQ(screen().getpixel(116, 220), 0);
}

TEST_F(ShellTest, TextLinesStandTwentyApartAndALongOneIsCut) {
    settextstyle(2, 0, 7);
    TextCursor = {30, 200};
    // The result counts characters, double spaces included: 4 + 2 + 3 + 2 + 4 = 15.
    EXPECT_EQ(draw_text_line(TextCursor.x, TextCursor.y, "Jack  and  Jill"), 15);
    EXPECT_EQ(TextCursor.x, 30);
    EXPECT_EQ(TextCursor.y, 220);

    const std::string long_text(300, 'a');
    // One byte of the buffer is kept for the terminator.
    EXPECT_EQ(draw_text_line(TextCursor.x, TextCursor.y, "%s", long_text.c_str()),
              kTextLineBuffer - 1);
    EXPECT_EQ(TextCursor.y, 240);
}

}  // namespace
}  // namespace lullopy
