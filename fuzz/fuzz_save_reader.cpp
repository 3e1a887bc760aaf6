// libFuzzer entry for the save-file reader (see README.md in this folder).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/save_reader_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::runSaveReader(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
