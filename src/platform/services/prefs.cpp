/*
 * Keeps typed preferences in memory and saves them as one JSON file in the data folder. load()
 * fills values_, the getters read from it, and changes through the setters and delete methods mark
 * it dirty. flush() only records a request; endFrame() does the writing, and shutdown() writes
 * unsaved changes without needing a request. Integer limits are shared by all stores in the
 * process and are applied by load() and, for the shared store, when a limit is added; setInt()
 * does not consult them.
 */
#include "platform/services/prefs.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

constexpr std::string_view kFileName = "prefs.json";

// File layout: one object per type, so a float that happens to be whole is
// still read back as a float.
constexpr const char* kInts = "int";
constexpr const char* kFloats = "float";
constexpr const char* kStrings = "string";

// Both bounds are inclusive.
struct IntLimit {
    std::string key;  // a prefix when `prefix`
    bool prefix = false;
    int32_t lo = 0;
    int32_t hi = 0;
};

// Nothing here locks the list, so limits must not be changed while another thread uses them.
std::vector<IntLimit>& intLimits() {
    static std::vector<IntLimit> limits;
    return limits;
}

// The bounds that apply to `key`: an exact entry first, else the longest prefix.
const IntLimit* limitOf(std::string_view key) {
    const IntLimit* best = nullptr;
    for (const IntLimit& l : intLimits()) {
        // With limits for "*", "vol_*" and "vol_x", the key "vol_x" gets its exact entry, "vol_y"
        // gets "vol_*" and anything else gets "*", whose empty prefix matches every key. The order
        // in which they were added does not matter.
        if (!l.prefix) {
            if (l.key == key) return &l;
        } else if (key.substr(0, l.key.size()) == l.key && (best == nullptr || l.key.size() > best->key.size())) {
            best = &l;
        }
    }
    return best;
}

Prefs* g_shared = nullptr;  // the process-wide store, once prefs() made it

}  // namespace

void Prefs::limitInt(std::string key, int32_t lo, int32_t hi) {
    IntLimit limit;
    // A trailing * marks a prefix and is not stored. "a" and "a*" therefore both have the key "a",
    // and the prefix flag keeps them apart in the search below.
    limit.prefix = !key.empty() && key.back() == '*';
    if (limit.prefix) key.pop_back();
    limit.key = std::move(key);
    limit.lo = lo;
    limit.hi = hi;
    auto& limits = intLimits();
    const auto same = std::find_if(limits.begin(), limits.end(),
                                   [&](const IntLimit& l) { return l.key == limit.key && l.prefix == limit.prefix; });
    if (same != limits.end()) {
        *same = std::move(limit);
    } else {
        limits.push_back(std::move(limit));
    }
    // Rechecks values already loaded, so a limit may be added after the shared store was made.
    // Other Prefs objects are not rechecked until they load again.
    if (g_shared != nullptr) g_shared->applyLimits();
}

// Values already dropped by a limit do not come back.
void Prefs::clearLimits() { intLimits().clear(); }

void Prefs::applyLimits() {
    for (auto it = values_.begin(); it != values_.end();) {
        // Null for floats and strings, which are kept whatever their key.
        const auto* v = std::get_if<int32_t>(&it->second);
        const IntLimit* limit = v != nullptr ? limitOf(it->first) : nullptr;
        if (limit == nullptr || (*v >= limit->lo && *v <= limit->hi)) {
            ++it;
            continue;
        }
        logError("preference \"" + it->first + "\" is " + std::to_string(*v) + ", outside " +
                 std::to_string(limit->lo) + ".." + std::to_string(limit->hi) + ", and was ignored");
        // erase() returns the next entry, so this path must not advance the iterator itself. The
        // message above has to come first, as it reads the key and value being erased.
        it = values_.erase(it);
        dirty_ = true;
    }
}

// Only the address is kept, so the folder must outlive its use here. Loading replaces everything
// in memory, including changes not yet saved.
void Prefs::open(DataFolder& folder) {
    folder_ = &folder;
    load();
}

void Prefs::load() {
    values_.clear();
    dirty_ = false;
    flushRequested_ = false;
    // A missing file is an ordinary first start: the store is left empty and nothing is logged
    // here.
    if (folder_ == nullptr || !folder_->exists(kFileName)) {
        return;
    }
    const auto text = folder_->readAll(kFileName);
    if (!text) {
        // Unreadable (logged): move it out of the way rather than overwrite it.
        folder_->keepAside(kFileName);
        return;
    }
    // A huge number is read as null, so only its own entry is skipped below; otherwise it would
    // cost the whole file.
    const auto doc = parseJsonBounded(*text, size_t{1} << 20, 64, JsonHugeNumbers::AsNull);
    // Dereferences doc, so the condition below must test !doc and is_object() before calling it. A
    // missing section is accepted, but one of the wrong type sets the whole file aside.
    const auto isSection = [&](const char* name) { return !doc->contains(name) || (*doc)[name].is_object(); };
    if (!doc || !doc->is_object() || !isSection(kInts) || !isSection(kFloats) || !isSection(kStrings)) {
        folder_->keepAside(kFileName);
        return;
    }
    const auto skip = [](const std::string& key, const char* kind) {
        logError("preference \"" + key + "\" is not a valid " + kind + " and was ignored");
    };
    if (doc->contains(kInts)) {
        for (const auto& [key, value] : (*doc)[kInts].items()) {
            // jsonReadInt alone would also accept a string such as "5"; the type test limits this
            // section to real JSON integers. Skipped entries do not set dirty_, so they stay in
            // the file until something else causes a save.
            const auto v = value.is_number_integer() ? jsonReadInt((*doc)[kInts], key) : std::nullopt;
            if (v) {
                values_[key] = *v;
            } else {
                skip(key, "integer");
            }
        }
    }
    // A key present in several sections ends up with the value read last: float replaces int, and
    // string replaces both.
    if (doc->contains(kFloats)) {
        for (const auto& [key, value] : (*doc)[kFloats].items()) {
            // NaN stands for any value that is not a number and fails the finite test. The range
            // is checked before the cast because converting a double beyond float's range is
            // undefined. Whole numbers such as 3 are accepted.
            const double d = value.is_number() ? value.get<double>() : std::nan("");
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
                values_[key] = static_cast<float>(d);
            } else {
                skip(key, "float");
            }
        }
    }
    if (doc->contains(kStrings)) {
        for (const auto& [key, value] : (*doc)[kStrings].items()) {
            if (value.is_string()) {
                values_[key] = value.get<std::string>();
            } else {
                skip(key, "string");
            }
        }
    }
    // The load itself saves nothing: an entry dropped here leaves the store
    // changed, and the next flush writes the file without it.
    applyLimits();
}

int32_t Prefs::getInt(std::string_view key, int32_t def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    // The stored type must match; nothing is converted. An integer key read with getFloat() gives
    // the default, and the reverse holds too.
    const auto* v = std::get_if<int32_t>(&it->second);
    return v != nullptr ? *v : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    const auto* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(def);
    }
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(def);
}

// Replacing a value may also change its type, which moves the key to another section at the next
// save. The store becomes dirty even when the new value equals the old one.
void Prefs::set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Prefs::setInt(std::string_view key, int32_t value) { set(key, value); }

void Prefs::setFloat(std::string_view key, float value) {
    // JSON cannot express NaN or infinity; they would be written as null and skipped at the next
    // load. The earlier value, if there is one, stays.
    if (!std::isfinite(value)) {
        logError("preference \"" + std::string(key) + "\" was not set: the value is not a finite number");
        return;
    }
    set(key, value);
}

void Prefs::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void Prefs::deleteAll() {
    values_.clear();
    dirty_ = true;
}

// Several calls within one frame lead to at most one write.
void Prefs::flush() { flushRequested_ = true; }

void Prefs::endFrame() {
    if (!flushRequested_) {
        return;
    }
    // Cleared before saving, so a failed write is not repeated every frame; it waits for another
    // flush() or for shutdown().
    flushRequested_ = false;
    if (dirty_) {
        save();
    }
}

void Prefs::shutdown() {
    flushRequested_ = false;
    if (dirty_) {
        save();
    }
}

bool Prefs::save() {
    if (folder_ == nullptr) {
        return false;
    }
    // All three sections are written even when empty.
    nlohmann::json doc = {{kInts, nlohmann::json::object()},
                          {kFloats, nlohmann::json::object()},
                          {kStrings, nlohmann::json::object()}};
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            doc[kInts][key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            // Every float converts exactly to double, so the cast in load() gives back the same
            // value.
            doc[kFloats][key] = static_cast<double>(*f);
        } else {
            doc[kStrings][key] = std::get<std::string>(value);
        }
    }
    std::string text;
    try {
        // Text that is not valid UTF-8 is saved with U+FFFD in its place.
        text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        logError(std::string("preferences could not be encoded: ") + e.what());
        return false;
    }
    if (!folder_->replace(kFileName, text)) {
        return false;  // logged; stays dirty so the next flush tries again
    }
    dirty_ = false;
    return true;
}

Prefs& prefs() {
    static Prefs instance(dataFolder());
    // Set once the store is fully constructed, so limitInt() cannot reach it half built. Later
    // calls store the same address again.
    g_shared = &instance;
    return instance;
}

}  // namespace platform
