// Runs the save-reader fuzz body over every seed file, so the corpus is
// exercised on every build even where no fuzzer is available. Seeds named
// "ok_*" must decode as a container and "bad_*" must be refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/save_reader_target.hpp"

#ifndef TUSSLE_SOURCE_DIR
#define TUSSLE_SOURCE_DIR "."
#endif

namespace {

TEST(SaveReaderCorpus, EverySeedRunsAndDecodesAsItsNameSays) {
    const std::filesystem::path corpus = std::filesystem::path(TUSSLE_SOURCE_DIR) / "fuzz" / "corpus" / "save_reader";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.is_regular_file()) {
            seeds.push_back(entry.path());
        }
    }
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(seeds.size(), 8u);

    for (const auto& seed : seeds) {
        const std::string name = seed.filename().string();
        std::ifstream in(seed, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool decoded = fuzz::runSaveReader(bytes);
        if (name.rfind("ok_", 0) == 0) {
            EXPECT_TRUE(decoded) << name;
        } else if (name.rfind("bad_", 0) == 0) {
            EXPECT_FALSE(decoded) << name;
        }
    }
}

}  // namespace
