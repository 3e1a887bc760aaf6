// Runs the text-table fuzz body over every seed file, so the corpus is
// exercised on every build even where no fuzzer is available. Seeds named
// "ok_*" must read as a table of their language and "bad_*" must be refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/text_table_target.hpp"

namespace {

TEST(TextTableCorpus, EverySeedRunsAndReadsAsItsNameSays) {
    const std::filesystem::path corpus = std::filesystem::path(TUSSLE_SOURCE_DIR) / "fuzz" / "corpus" / "text_table";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    }
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(seeds.size(), 8u);

    for (const auto& seed : seeds) {
        const std::string name = seed.filename().string();
        std::ifstream in(seed, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool readable = fuzz::runTextTableReader(bytes);
        if (name.rfind("ok_", 0) == 0) {
            EXPECT_TRUE(readable) << name;
        } else if (name.rfind("bad_", 0) == 0) {
            EXPECT_FALSE(readable) << name;
        }
    }
}

}  // namespace
