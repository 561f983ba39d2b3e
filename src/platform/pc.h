// The PC operations the program uses besides drawing: speaker, clock,
// keyboard and command processor. Each is written to the trace and handed to
// the current host.
#pragma once

#include <string>
#include <string_view>

namespace lullopy {

inline constexpr unsigned kTimerHz = 1193181;
// Longest command line the command processor accepts.
inline constexpr std::size_t kMaxCommandLine = 123;

// Sounds f Hz (timer divisor 1193181 / f) until tone_off or the next tone_on;
// f of 18 or less does nothing.
void tone_on(int f);
void tone_off();
void wait_ms(int ms);
int read_key();
// Runs the line through the command processor and waits; nothing is run when
// the line is longer than kMaxCommandLine. The result is never looked at.
void run_command(const std::string& line);
// Standard output of the program.
void print_stdout(std::string_view bytes);

}  // namespace lullopy
