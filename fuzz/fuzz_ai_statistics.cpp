// libFuzzer entry for the balancer's statistics file (see README.md in this folder).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ai_statistics_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::runAIStatistics(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
