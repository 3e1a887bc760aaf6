// Runs the statistics-file fuzz body over every seed file, so the corpus is
// exercised on every build even where no fuzzer is available. Seeds named
// "ok_*" must read as a statistics file and "bad_*" must be refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/ai_statistics_target.hpp"

#ifndef TUSSLE_SOURCE_DIR
#define TUSSLE_SOURCE_DIR "."
#endif

namespace {

TEST(AIStatisticsCorpus, EverySeedRunsAndReadsAsItsNameSays) {
    const std::filesystem::path corpus = std::filesystem::path(TUSSLE_SOURCE_DIR) / "fuzz" / "ai_statistics_corpus";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(seeds.size(), 8u);
    for (const auto& seed : seeds) {
        const std::string name = seed.filename().string();
        std::ifstream in(seed, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool read = fuzz::runAIStatistics(bytes);
        if (name.rfind("ok_", 0) == 0) {
            EXPECT_TRUE(read) << name;
        } else if (name.rfind("bad_", 0) == 0) {
            EXPECT_FALSE(read) << name;
        }
    }
}

TEST(AIStatisticsCorpus, ElementsAfterAFaultAreDroppedAndTheTotalsStillRead) {
    std::ifstream in(std::filesystem::path(TUSSLE_SOURCE_DIR) / "fuzz" / "ai_statistics_corpus" /
                         "ok_element_not_object",
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const tussle::AIStatisticsFile file = tussle::ReadAIStatistics(bytes);
    EXPECT_TRUE(file.listError);
    EXPECT_EQ(file.records.size(), 1u);
    EXPECT_FALSE(file.totalPlayed) << "a total beyond int is not read";
}

}  // namespace
