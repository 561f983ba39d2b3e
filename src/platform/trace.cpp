/*
 * Writes each recorded call as one text line to a single shared file: time, name, then numbers and
 * quoted text in the order the chosen function sets. The file pointer doubles as the on/off
 * switch, so the trace functions return at once while it is null. The line helpers don't test it
 * and rely on their callers for that.
 */
#include "platform/trace.h"

#include "platform/host.h"

namespace lullopy {

namespace {
FILE* trace_file = nullptr;

void begin_line(const char* name) {
    std::fprintf(trace_file, "%lld %s", static_cast<long long>(host().now_ms()), name);
}

void put_numbers(std::initializer_list<long> numbers) {
    for (long n : numbers) std::fprintf(trace_file, " %ld", n);
}

void put_text(std::string_view text) {
    // Quoting escapes newlines, so a text can't split its trace line in two.
    std::string quoted = trace_quote(text);
    std::fputc(' ', trace_file);
    std::fwrite(quoted.data(), 1, quoted.size(), trace_file);
}

void end_line() {
    std::fputc('\n', trace_file);
}
}  // namespace

bool trace_open(const std::string& path) {
    // Closing first means a failed open leaves tracing off, even if an earlier trace was running.
    trace_close();
    trace_file = std::fopen(path.c_str(), "w");
    if (!trace_file) return false;
    // Line by line, so a live run can be followed and a killed one keeps
    // everything up to its end.
    std::setvbuf(trace_file, nullptr, _IOLBF, 0);
    std::fputs("# lullopy trace 1\n", trace_file);
    return true;
}

void trace_close() {
    if (trace_file) std::fclose(trace_file);
    // Null makes a repeated close harmless.
    trace_file = nullptr;
}

bool trace_enabled() { return trace_file != nullptr; }

void trace(const char* name, std::initializer_list<long> numbers) {
    if (!trace_file) return;
    begin_line(name);
    put_numbers(numbers);
    end_line();
}

void trace_numbers_text(const char* name, std::initializer_list<long> numbers,
                        std::string_view text) {
    if (!trace_file) return;
    begin_line(name);
    put_numbers(numbers);
    put_text(text);
    end_line();
}

void trace_text_numbers(const char* name, std::string_view text,
                        std::initializer_list<long> numbers) {
    if (!trace_file) return;
    begin_line(name);
    put_text(text);
    put_numbers(numbers);
    end_line();
}

std::string trace_quote(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    // Unsigned, so bytes above 0x7f stay positive and both table indexes fall in 0 to 15: 0xe9
    // gives \xe9, a newline \x0a.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

}  // namespace lullopy
