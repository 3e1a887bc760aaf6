// The save-file reader: the binary container, the bounded JSON parser, the
// integer reads and the escaper the next save applies (see
// save_reader_target.hpp).

#include "fuzz/save_reader_target.hpp"
#include "fuzz/target.hpp"

TUSSLE_FUZZ_TARGET(save_reader) {
    fuzz::runSaveReader(fuzz::text(data, size));
    return 0;
}
