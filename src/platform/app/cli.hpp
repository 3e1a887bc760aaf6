#pragma once
// Command-line flags of the `tussle` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AppOptions {
    std::string dataDir;  // empty = $XDG_DATA_HOME/tussle
    std::string lang;     // two capital letters; empty = the system language
    std::optional<uint64_t> seed;
    bool headless = false;
    int frames = -1;                // quit after N frames; -1 = run until closed
    std::string screenshot;         // with frames: write the last frame as a PNG
    std::string script;             // play script
    std::string remoteConfig;       // file path or http(s) URL of the remote values
    int level = 0;                  // > 0: the game starts straight in its play scene on this level
    int width = 540, height = 960;  // window size in pixels
    bool help = false;
    bool version = false;
};

struct ParseResult {
    AppOptions options;
    int exitCode = -1;    // >= 0: exit now with this code (help, version, bad flags)
    std::string message;  // what to print (stdout for 0, stderr otherwise)
};

ParseResult parseArgs(const std::vector<std::string>& args);
std::string usageText();
const char* versionText();

}  // namespace platform
