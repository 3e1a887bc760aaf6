// libFuzzer entry for the text-table reader (see README.md in this folder).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/text_table_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::runTextTableReader(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
