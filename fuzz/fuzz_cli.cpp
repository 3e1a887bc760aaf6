// The command line: the input is the argument list, one argument per line.
// Every list gives a run to start or an exit code with its message, and a
// run's options hold only values the start can use.

#include <string>
#include <vector>

#include "fuzz/target.hpp"
#include "platform/app/cli.hpp"

TUSSLE_FUZZ_TARGET(cli) {
    std::vector<std::string> args;
    std::string current;
    for (const char c : fuzz::text(data, size)) {
        if (c == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) args.push_back(current);

    const platform::ParseResult r = platform::parseArgs(args);
    using fuzz::check;
    check(r.exitCode == -1 || r.exitCode == 0 || r.exitCode == 2, "exit codes are -1, 0 or 2");
    check((r.exitCode == -1) == r.message.empty(), "an exit comes with its message, a run without one");
    if (r.exitCode == 2) check(r.message.rfind("tussle: ", 0) == 0, "an error names the program");
    if (r.exitCode == -1) {
        const platform::AppOptions& o = r.options;
        check(o.frames == -1 || o.frames > 0, "frames is unset or positive");
        check(o.level >= 0, "level is not negative");
        check(o.lang.empty() ||
                  (o.lang.size() == 2 && o.lang[0] >= 'A' && o.lang[0] <= 'Z' && o.lang[1] >= 'A' && o.lang[1] <= 'Z'),
              "a language is two capital letters");
        check(o.screenshot.empty() || o.frames > 0, "a screenshot comes with a frame count");
        check(o.width >= 64 && o.width <= 8192 && o.height >= 64 && o.height <= 8192, "a window size in bounds");
    }
    return 0;
}
