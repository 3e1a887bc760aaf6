// The text tables of the languages: the English key list and a translated
// table over its keys, through the reader the localisation uses (see
// text_table_target.hpp for the rules).

#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "fuzz/text_table_target.hpp"

TUSSLE_FUZZ_JSON_MUTATOR(0)

TUSSLE_FUZZ_TARGET(text_table) {
    fuzz::setUp();
    fuzz::runTextTableReader(fuzz::text(data, size));
    return 0;
}
