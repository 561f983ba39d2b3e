// lullopy-sim: runs the program in the current directory on the simulation
// host, with scripted keys and virtual time, and saves what it did.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/memory.h"
#include "platform/sim/sim_host.h"
#include "platform/trace.h"
#include "shell/program.h"

namespace {

using namespace lullopy;

// The program never ends with 2, so it is free for lullopy-sim's own troubles.
constexpr int kToolError = 2;

constexpr const char* kUsage =
    "usage: lullopy-sim [--keys \"a 5 a q\"] [--keys-at \"T:KEY ...\"] [--trace FILE]\n"
    "                   [--wav FILE] [--screenshot FILE] [--frames DIR]\n"
    "                   [--fail-alloc N] [--run-commands] [--no-display] [--help]\n"
    "\n"
    "Runs the program in the current directory with virtual time and scripted keys.\n"
    "\n"
    "  --keys SCRIPT      keys in order, separated by spaces: a single character is\n"
    "                     that character; named keys (any case) are Esc, Enter,\n"
    "                     Space, Tab, Backspace, F1..F12, Up, Down, Left, Right,\n"
    "                     Home, End, PgUp, PgDn, Ins, Del; each is typed when the\n"
    "                     program asks for a key\n"
    "  --keys-at SCRIPT   keys typed at moments of virtual time, whatever the program\n"
    "                     is doing: T:KEY at T ms, FROM..TO/STEP:KEY every STEP ms\n"
    "                     from FROM to TO; they wait in the 15-key type-ahead (a key\n"
    "                     typed when it is full is lost) and come before --keys\n"
    "  --trace FILE       write the platform trace\n"
    "  --wav FILE         render the speaker to a 48 kHz 16-bit mono WAV file\n"
    "  --screenshot FILE  save the screen as it is at the end as PNG\n"
    "  --frames DIR       save DIR/MILLISECONDS[-N].png each time the screen changed\n"
    "                     before a wait or a key read\n"
    "  --fail-alloc N     make the Nth picture block allocation fail\n"
    "  --run-commands     really run command lines (default: only trace them)\n"
    "  --no-display       graphics can't be started\n"
    "\n"
    "The exit status and standard output are the program's; 3 when the program\n"
    "waits for a key and the script has run out; 2 for a bad option or a file\n"
    "that can't be written.\n";

// What the command line asked for. sim goes to the SimHost constructor as it is; main applies the
// other fields itself, before or after the run. An empty path means that output wasn't asked for,
// which is why parse_arguments refuses empty file names.
struct Arguments {
    SimOptions sim;
    std::vector<TimedKey> timed_keys;
    std::string trace_path;
    std::string wav_path;
    std::string screenshot_path;
    // 0 means that no allocation is made to fail; parse_positive never returns 0, so the two can't
    // be confused.
    int fail_alloc = 0;
    bool help = false;
};

// Only prints. The caller still has to return false, which main turns into kToolError.
void bad_usage(const std::string& message) {
    std::fprintf(stderr, "lullopy-sim: %s\n%s", message.c_str(), kUsage);
}

// Accepts digits only, so "+5", "-1" and "5x" give nothing, and neither does "0"; "007" gives 7.
std::optional<int> parse_positive(const std::string& text) {
    // Nine digits make at most 999999999, which fits an int, so atoi below can't overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const int n = std::atoi(text.c_str());
    if (n <= 0) return std::nullopt;
    return n;
}

// Reads the command line; false (after saying why) when it is wrong.
bool parse_arguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::optional<std::string> value;
        // Splits "--wav=out.wav" at the first '=', so a later '=' stays in the value. Arguments
        // without the two dashes are left whole: "-h=x" ends up as an unknown option.
        if (const auto eq = option.find('='); option.starts_with("--") && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.resize(eq);
        }
        const bool takes_value = option == "--keys" || option == "--keys-at" ||
                                 option == "--trace" || option == "--wav" ||
                                 option == "--screenshot" || option == "--frames" ||
                                 option == "--fail-alloc";
        // "--wav=" already has a value, though an empty one, so it doesn't swallow the next
        // argument; it is refused further down.
        if (takes_value && !value) {
            if (i + 1 >= argc) {
                bad_usage(option + " needs a value");
                return false;
            }
            // The next argument is taken whatever it looks like: "--trace --help" traces to a file
            // named "--help". Moving i on keeps it from being read again as an option.
            value = argv[++i];
        } else if (!takes_value && value) {
            // Unknown options written with '=' end here too: "--foo=1" is told that it takes no
            // value, while "--foo" reaches the last branch.
            bad_usage(option + " takes no value");
            return false;
        }
        // An empty script is a real case (no key at all); an empty file name is not.
        if (takes_value && value->empty() && option != "--keys" && option != "--keys-at") {
            bad_usage(option + " needs a value");
            return false;
        }

        if (option == "--keys") {
            try {
                // Assigned, not appended: when an option is repeated, the last value wins.
                args.sim.keys = parse_key_script(*value);
            } catch (const KeyScriptError& e) {
                bad_usage(std::string("--keys: ") + e.what());
                return false;
            }
        } else if (option == "--keys-at") {
            try {
                args.timed_keys = parse_timed_keys(*value);
            } catch (const KeyScriptError& e) {
                bad_usage(std::string("--keys-at: ") + e.what());
                return false;
            }
        } else if (option == "--trace") {
            args.trace_path = *value;
        } else if (option == "--wav") {
            args.wav_path = *value;
        } else if (option == "--screenshot") {
            args.screenshot_path = *value;
        } else if (option == "--frames") {
            args.sim.frames_dir = *value;
        } else if (option == "--fail-alloc") {
            const auto n = parse_positive(*value);
            if (!n) {
                bad_usage("--fail-alloc needs a whole number from 1 on, not '" + *value + "'");
                return false;
            }
            args.fail_alloc = *n;
        } else if (option == "--run-commands") {
            args.sim.run_commands = true;
        } else if (option == "--no-display") {
            args.sim.display = false;
        } else if (option == "--help" || option == "-h") {
            // Only noted here, so the remaining arguments are still checked: "--help --foo" is an
            // error and not a request for help.
            args.help = true;
        } else if (!option.starts_with("-")) {
            bad_usage("unexpected argument '" + option + "'");
            return false;
        } else {
            bad_usage("unknown option '" + option + "'");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse_arguments(argc, argv, args)) return kToolError;
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    // The directory and the trace file are prepared before the host exists, so a bad path ends the
    // run before the program has done anything.
    if (!args.sim.frames_dir.empty()) {
        std::error_code error;
        // With the error_code overload a failure comes back as a value instead of an exception; a
        // directory that already exists is no error.
        std::filesystem::create_directories(args.sim.frames_dir, error);
        if (error) {
            std::fprintf(stderr, "lullopy-sim: can't make %s: %s\n", args.sim.frames_dir.c_str(),
                         error.message().c_str());
            return kToolError;
        }
    }
    if (!args.trace_path.empty() && !trace_open(args.trace_path)) {
        // The reason is read from errno, so no call that could change it belongs between
        // trace_open and this message.
        std::fprintf(stderr, "lullopy-sim: can't write %s: %s\n", args.trace_path.c_str(),
                     std::strerror(errno));
        return kToolError;
    }

    SimHost host(args.sim);
    // The keys are moved out, so args.timed_keys must not be relied on after this.
    host.set_timed_keys(std::move(args.timed_keys));
    // Has to be set before run_program, since save_wav is called only once the run is over.
    host.set_record_speaker(!args.wav_path.empty());
    if (args.fail_alloc > 0) fail_picture_allocation(args.fail_alloc);
    // The status is held back until the outputs are saved, because a failed save replaces it.
    const int status = run_program(host);
    trace_close();

    // Starts from the frames saved during the run. Each later failure only clears the flag, so one
    // file that can't be written doesn't keep the next from being tried.
    bool written = !host.frame_failed();
    if (!args.wav_path.empty() && !host.save_wav(args.wav_path)) {
        std::fprintf(stderr, "lullopy-sim: can't write %s\n", args.wav_path.c_str());
        written = false;
    }
    if (!args.screenshot_path.empty() && !host.save_screenshot(args.screenshot_path)) {
        std::fprintf(stderr, "lullopy-sim: can't write %s\n", args.screenshot_path.c_str());
        written = false;
    }
    std::fflush(stdout);
    // A failed output outranks the program's own result: a run that ended with 3 but couldn't save
    // its WAV file returns 2.
    return written ? status : kToolError;
}
