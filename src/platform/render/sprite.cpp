/*
 * Keeps the ordered list of sorting layer names and turns a name into its place in that list, the
 * number sprites sort by.
 */
#include "platform/render/sprite.hpp"

#include <algorithm>
#include <set>

#include "platform/services/log.hpp"

namespace platform {

namespace {
std::vector<std::string>& layers() {
    static std::vector<std::string> names{"Default"};
    return names;
}
std::set<std::string>& reportedUnknown() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void SortingLayers::set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    layers() = std::move(names);
    // The new list may lack other names than the old one did, so each unknown name may be logged
    // once more.
    reportedUnknown().clear();
}

const std::vector<std::string>& SortingLayers::names() { return layers(); }

int SortingLayers::indexOf(const std::string& name) {
    const auto& l = layers();
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return int(it - l.begin());
    if (reportedUnknown().insert(name).second) logInfo("unknown sorting layer \"" + name + "\"; drawn as Default");
    // set() keeps "Default" in the list but not always first: with {"Back", "Default"} this gives
    // 1.
    return int(std::find(l.begin(), l.end(), "Default") - l.begin());
}

}  // namespace platform
