// Replays fuzz inputs through the targets of the normal build:
//
//   tussle_fuzz_replay TARGET FILE_OR_FOLDER...
//   tussle_fuzz_replay --list
//
// Every file named (and every file in a folder named, in name order) goes
// through the target once. A broken rule or a crash ends the run; otherwise
// it prints how many inputs ran and exits 0.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/target.hpp"

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            if (entry.is_regular_file()) out.push_back(entry.path());
        std::sort(out.begin(), out.end());
    } else if (std::filesystem::is_regular_file(path, ec)) {
        out.push_back(path);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const auto& [name, body] : fuzz::targets()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tussle_fuzz_replay TARGET FILE_OR_FOLDER...\n       tussle_fuzz_replay --list\n");
        return 2;
    }
    const auto target = fuzz::targets().find(args[0]);
    if (target == fuzz::targets().end()) {
        std::fprintf(stderr, "tussle_fuzz_replay: no target named %s (see --list)\n", args[0].c_str());
        return 2;
    }
    size_t ran = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        const auto inputs = inputsOf(args[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "tussle_fuzz_replay: %s holds no input\n", args[i].c_str());
            return 2;
        }
        for (const auto& file : inputs) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "%s: %s\n", args[0].c_str(), file.filename().c_str());
            target->second(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++ran;
        }
    }
    std::printf("%s: %zu inputs ran\n", args[0].c_str(), ran);
    return 0;
}
