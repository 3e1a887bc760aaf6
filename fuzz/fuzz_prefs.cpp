// prefs.json as a player may leave it: the store loads what it can (with
// the game's bounds on its keys), and whatever it then saves must load back
// to the very same store, without being put aside as damaged.

#include <string>

#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "platform/services/files.hpp"
#include "platform/services/prefs.hpp"
#include "shell/preference_limits.hpp"

namespace {

// The file as the store saves it after one more write.
std::string savedText(platform::Prefs& store, platform::DataFolder& folder) {
    store.setInt("fuzz marker", 1);
    store.shutdown();
    return folder.readAll("prefs.json").value_or("");
}

}  // namespace

TUSSLE_FUZZ_JSON_MUTATOR(0)

TUSSLE_FUZZ_TARGET(prefs) {
    static const bool limits = [] {
        fuzz::setUp();
        tussle::registerPreferenceLimits();
        return true;
    }();
    (void)limits;
    fuzz::putDataFile("prefs.json", fuzz::text(data, size));
    platform::DataFolder folder(fuzz::setUp());

    platform::Prefs first(folder);
    (void)first.getInt("Lives", 5);
    (void)first.getFloat("Volume", 0.5f);
    (void)first.getString("LifeUpdateTime");
    const std::string saved = savedText(first, folder);
    fuzz::check(!saved.empty(), "the store saves its file");
    fuzz::putDataFile("prefs.json", saved);  // also clears what the first load put aside

    platform::Prefs second(folder);
    fuzz::check(!folder.exists("prefs.json.corrupt"), "a saved file is never put aside");
    fuzz::check(savedText(second, folder) == saved, "a saved file loads back to the same store");
    return 0;
}
