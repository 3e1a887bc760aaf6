#pragma once

// One fuzz target per file, written once and built two ways:
//
//   TUSSLE_FUZZ_TARGET(level) { ... data, size ... return 0; }
//
// With TUSSLE_LIBFUZZER defined (the clang build of scripts/fuzz.sh) the
// body is the file's LLVMFuzzerTestOneInput. Without it (the normal build)
// the body registers under its name, and tussle_fuzz_replay feeds it every
// file of fuzz/corpus/<name>/, so each seed and each finding kept there runs
// on every CI build. A body signals a broken rule with check(), which aborts
// in both builds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/services/files.hpp"
#include "platform/services/log.hpp"

namespace fuzz {

using Body = int (*)(const uint8_t* data, size_t size);

inline std::map<std::string, Body, std::less<>>& targets() {
    static std::map<std::string, Body, std::less<>> all;
    return all;
}

inline bool addTarget(const char* name, Body body) {
    targets()[name] = body;
    return true;
}

inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A broken rule of the code under test: abort with the reason, so libFuzzer
// keeps the input and the replay test fails.
inline void check(bool ok, const char* rule) {
    if (!ok) {
        std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
        std::abort();
    }
}

// Once per process: no log on stderr (millions of inputs each log a line or
// two; TUSSLE_FUZZ_LOG=1 keeps it, to see what one input does), and a data
// folder of the process's own, in memory where /dev/shm exists, since the
// savers sync every file they write. Returns that folder.
inline const std::filesystem::path& setUp() {
    static const std::filesystem::path folder = [] {
        const char* log = std::getenv("TUSSLE_FUZZ_LOG");
        platform::setLogToStderr(log != nullptr && std::string_view(log) == "1");
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path(ec);
        std::filesystem::path dir = base / ("tussle-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        platform::setDataFolder(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(platform::dataFolder().root(), ignored);
        });
        return dir;
    }();
    return folder;
}

// Writes `bytes` as the file `name` of the data folder as it stands, with
// no sync (the code under test reads it straight back), and removes the
// copies that an earlier input's damaged file left aside.
inline void putDataFile(std::string_view name, std::string_view bytes) {
    const std::filesystem::path& dir = setUp();
    std::error_code ec;
    for (const char* suffix : {"", ".tmp", ".corrupt", ".corrupt.1", ".corrupt.2"})
        std::filesystem::remove(dir / (std::string(name) + suffix), ec);
    if (FILE* f = std::fopen((dir / std::string(name)).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

}  // namespace fuzz

#define TUSSLE_FUZZ_BODY_NAME(name) tussleFuzzBody_##name

#ifdef TUSSLE_LIBFUZZER
#define TUSSLE_FUZZ_TARGET(name)                                              \
    static int TUSSLE_FUZZ_BODY_NAME(name)(const uint8_t* data, size_t size); \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        return TUSSLE_FUZZ_BODY_NAME(name)(data, size);                       \
    }                                                                         \
    static int TUSSLE_FUZZ_BODY_NAME(name)(const uint8_t* data, size_t size)
#else
#define TUSSLE_FUZZ_TARGET(name)                                              \
    static int TUSSLE_FUZZ_BODY_NAME(name)(const uint8_t* data, size_t size); \
    [[maybe_unused]] static const bool tussleFuzzAdded_##name =               \
        ::fuzz::addTarget(#name, &TUSSLE_FUZZ_BODY_NAME(name));               \
    static int TUSSLE_FUZZ_BODY_NAME(name)(const uint8_t* data, size_t size)
#endif
