// The platform trace: one line per platform call, "T NAME ARG ...", in the
// format that tests and tools read (see the trace format document).
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lullopy {

// Starts writing the trace to path (replacing the file). False when the file
// can't be opened.
bool trace_open(const std::string& path);
void trace_close();
bool trace_enabled();

// T NAME N N ...
void trace(const char* name, std::initializer_list<long> numbers = {});
// T NAME N N ... "TEXT" (text after the numbers, as outtextxy)
void trace_numbers_text(const char* name, std::initializer_list<long> numbers, std::string_view text);
// T NAME "TEXT" N N ... (text first, as show_picture and run_command)
void trace_text_numbers(const char* name, std::string_view text, std::initializer_list<long> numbers = {});

// "TEXT" quoted and escaped as the trace writes it.
std::string trace_quote(std::string_view text);

}  // namespace lullopy
