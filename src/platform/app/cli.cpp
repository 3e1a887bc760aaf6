/*
 * Turns the argument list into AppOptions plus a verdict. parseArgs() walks the arguments once,
 * checks each value as it reads it and stops at the first bad one with exit code 2; the one rule
 * that joins two flags is checked after the loop. An exitCode still at -1 means the run should
 * start; otherwise message holds the text to print before leaving.
 */
#include "platform/app/cli.hpp"

#include <cctype>
#include <charconv>

namespace platform {

const char* versionText() { return "tussle 0.1.0"; }

std::string usageText() {
    return "usage: tussle [options]\n"
           "  --data-dir DIR        where saves, preferences and the log live (default $XDG_DATA_HOME/tussle)\n"
           "  --lang XX             language as two letters (EN, TR, DE, ...); default: the system language\n"
           "  --seed N              seed of the random streams (a run with the same seed and script plays the same)\n"
           "  --headless            no window, no sound device, fixed frame time\n"
           "  --frames N            quit after N frames\n"
           "  --screenshot FILE     with --frames: write the last frame to FILE as a PNG\n"
           "  --script FILE         play a script of taps, clicks and waits (see README)\n"
           "  --remote-config SRC   file or http(s) URL of the remote configuration values\n"
           "  --level N             start straight in the play scene on level N\n"
           "  --window WxH          window (and screenshot) size in pixels (default 540x960)\n"
           "  --help                this text\n"
           "  --version             the version\n";
}

namespace {
// The whole string must be the number: "12x" stops at the x and fails, as do an empty string, a
// leading space or plus sign, and a value too large for T. With an unsigned T a minus sign fails
// too.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

ParseResult parseArgs(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    auto fail = [&](const std::string& msg) {
        r.exitCode = 2;
        r.message = "tussle: " + msg + "\n(try --help)\n";
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop does not read it again as an
        // option. False when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--lang") {
            if (!value(v) || v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                !std::isalpha(static_cast<unsigned char>(v[1])))
                return fail("--lang needs two letters, such as EN");
            // "en" becomes "EN". The cast matters because toupper does not accept negative char
            // values.
            for (auto& c : v) c = char(std::toupper(static_cast<unsigned char>(c)));
            o.lang = v;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !parseNumber(v, s)) return fail("--seed needs a whole number");
            o.seed = s;
        } else if (a == "--frames") {
            int n = 0;
            // Zero and below are refused, so a negative frames value can only be the default, no
            // limit.
            if (!value(v) || !parseNumber(v, n) || n <= 0) return fail("--frames needs a positive whole number");
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file name");
            o.script = v;
        } else if (a == "--remote-config") {
            if (!value(v) || v.empty()) return fail("--remote-config needs a file or URL");
            o.remoteConfig = v;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n <= 0) return fail("--level needs a positive level number");
            o.level = n;
        } else if (a == "--window") {
            int w = 0, h = 0;
            if (!value(v)) return fail("--window needs a size such as 1280x720");
            // "1280x720" is cut at index 4 into "1280" and "720". A second x stays in the height
            // part and fails there; a missing side fails as an empty number.
            const auto cut = v.find('x');
            if (cut == std::string::npos || !parseNumber(v.substr(0, cut), w) || !parseNumber(v.substr(cut + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("--window needs a size such as 1280x720 (64 to 8192 pixels a side)");
            o.width = w;
            o.height = h;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Checked once all arguments are read, so the two flags may come in either order.
    if (!o.screenshot.empty() && o.frames < 0) return fail("--screenshot needs --frames N");
    // Reached only when every argument was good: --help together with an unknown option still
    // exits with 2. With both flags given, help wins over version.
    if (o.help) {
        r.exitCode = 0;
        r.message = usageText();
    } else if (o.version) {
        r.exitCode = 0;
        r.message = std::string(versionText()) + "\n";
    }
    return r;
}

}  // namespace platform
