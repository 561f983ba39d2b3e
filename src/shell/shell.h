// Start-up, the title screen, the menu and the ways out of the program.
#pragma once

namespace lullopy {

// The title; returns on any key but Esc, which ends the program.
void show_title();
// Draws and captures the highlight bar that every song moves along its lines.
void capture_highlight_bar();
// The menu loop; returns when a key outside the key table was read, ends the
// program on a quit key.
void run_menu();
// After run_menu: one more key, then the key's code and character on the
// text screen.
void end_sequence();

// The whole program: start-up, title, menu, end sequence.
void lullopy_main();

}  // namespace lullopy
