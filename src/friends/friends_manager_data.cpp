// Friend definitions: one JSON text per friend, read once on the roster's
// first frame into the friend's identity and power ranks.
//
//   { "Tag": [ { "Name": "...", "About": "...", "Id": "...",
//                "BeginLevel": "5", "RequiredCardNumber": 10, "Probability": "100" } ],
//     "PowerRank": [ { "UpgradePrice": "0", "Health": "25", "Attack": "6",
//                      "AttackRequiedItemNumber": "18", "WinTrophy": "10",
//                      "Intelligence": "40", "Defense": "10" }, ... ],
//     "Force": [ { "Rotor": 1, "MiniBomb": "2" }, ... ] }
//
// Only the first "Tag" element counts. "PowerRank" element k is power rank
// k + 1 and takes its numbers only as strings of digits; "Force" element k
// lists that rank's powers, in the order the keys stand, each with its count
// (string or number; a count of 0 adds no power, unknown keys are ignored).
#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace tussle {

namespace {

using ordered = nlohmann::ordered_json;

// A definition is shipped data, but it is still read with a size bound.
constexpr size_t kMaxDefinitionBytes = size_t{1} << 20;

// The saved-number rule over an ordered object: a JSON integer in range or a
// string of decimal digits.
std::optional<int> numberOrString(const ordered& v) {
    // A fractional number such as 5.0, a boolean, a null, a list or an object matches neither this
    // branch nor the string one, so it yields no value instead of being rounded or defaulted.
    if (v.is_number_integer()) {
        // The parser stores every non-negative integer as unsigned. It has to be range-checked in
        // that form: read as int64_t, 18446744073709551615 would wrap to -1 and pass the test
        // below.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > 2147483647u) return std::nullopt;
            return static_cast<int>(u);
        }
        // Parsed text brings only negative numbers here. The test runs in 64 bits before the cast,
        // so -2147483648 is kept and -2147483649 gives no value.
        const auto i = v.get<int64_t>();
        if (i < -2147483648LL || i > 2147483647LL) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_string()) return platform::parseInt32(v.get_ref<const std::string&>());
    return std::nullopt;
}

// An identity text cannot fail on its type: a string comes back without its quotes, null becomes
// empty, and any other value becomes its JSON text, so the number 12 gives "12".
std::string textOf(const ordered& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

// Returning false lets each check store its reason and leave the parser in a single statement.
bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

}  // namespace

// Results are gathered in `identity` and `built` and moved into `record` only after the last
// check, so every early return leaves the record untouched. `error` is written only on failure;
// after success it still holds whatever the caller had in it.
bool FriendsManager::ParseFriendDefinition(std::string_view text, FriendsSector& record, std::string& error) {
    if (text.size() > kMaxDefinitionBytes) return fail(error, "the text is too long");
    // The final false turns parse exceptions off, so malformed text comes back as a discarded
    // value, which the next line tests. The ordered type keeps keys as they stand in the text; the
    // default JSON type would sort them and change the order of a rank's powers.
    const ordered root = ordered::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail(error, "the text is not a JSON object");

    const auto tags = root.find("Tag");
    // The emptiness test must come before the index, because reading element 0 of an empty
    // constant array is undefined.
    if (tags == root.end() || !tags->is_array() || tags->empty() || !(*tags)[0].is_object())
        return fail(error, "\"Tag\" holds no entry");
    const ordered& tag = (*tags)[0];
    FriendTagSector identity;
    // Only the first pair spells out its type; the braced pairs after it are converted to that
    // type, so it has to stay on whichever entry comes first.
    for (const auto& [key, slot] : {std::pair<const char*, std::string*>{"Name", &identity.Name},
                                    {"About", &identity.About},
                                    {"Id", &identity.id}}) {
        const auto it = tag.find(key);
        if (it == tag.end()) return fail(error, std::string("\"Tag\" has no \"") + key + "\"");
        *slot = textOf(*it);
    }
    // These three numbers may be integers or digit strings: 5 and "5" both store 5. A missing key
    // fails the definition, so the struct's defaults never stand in for it.
    for (const auto& [key, slot] : {std::pair<const char*, int*>{"BeginLevel", &identity.BeginLevel},
                                    {"RequiredCardNumber", &identity.Required_Card_Number},
                                    {"Probability", &identity.Probability}}) {
        const auto it = tag.find(key);
        if (it == tag.end()) return fail(error, std::string("\"Tag\" has no \"") + key + "\"");
        const auto v = numberOrString(*it);
        if (!v) return fail(error, std::string("\"Tag\" \"") + key + "\" is not a whole number");
        *slot = *v;
    }

    const auto ranks = root.find("PowerRank");
    const auto forces = root.find("Force");
    if (ranks == root.end() || !ranks->is_array()) return fail(error, "\"PowerRank\" is not a list");
    if (forces == root.end() || !forces->is_array()) return fail(error, "\"Force\" is not a list");
    // The loop below indexes both lists with the same k, so a shorter "Force" would be read past
    // its end. A longer one is accepted: with 8 ranks and 9 force entries, the ninth is never
    // looked at.
    if (forces->size() < ranks->size()) return fail(error, "\"Force\" is shorter than \"PowerRank\"");

    static constexpr std::array<POWER_TYPE, 9> kPowers = {POWER_TYPE::MiniBomb, POWER_TYPE::Rocket,
                                                          POWER_TYPE::HRocket,  POWER_TYPE::Bomb,
                                                          POWER_TYPE::MedBomb,  POWER_TYPE::BigBomb,
                                                          POWER_TYPE::Cross,    POWER_TYPE::ColorHunter,
                                                          POWER_TYPE::Rotor};
    std::vector<FriendPowerRankSector> built;
    built.reserve(ranks->size());
    for (size_t k = 0; k < ranks->size(); ++k) {
        const std::string where = "power rank " + std::to_string(k + 1);
        const ordered& force = (*forces)[k];
        const ordered& rank = (*ranks)[k];
        if (!force.is_object()) return fail(error, "\"Force\" of " + where + " is not an object");
        if (!rank.is_object()) return fail(error, "\"PowerRank\" of " + where + " is not an object");
        FriendPowerRankSector entry;
        for (const auto& [key, value] : force.items()) {
            POWER_TYPE type = POWER_TYPE::NONE;
            // The key must equal the power's name exactly, including case. NONE is absent from the
            // table because its name is empty and would match an empty key.
            for (POWER_TYPE p : kPowers)
                if (powerName(p) == key) type = p;
            // Unknown keys are skipped before their value is read, so they may hold anything
            // without failing the definition.
            if (type == POWER_TYPE::NONE) continue;
            const auto count = numberOrString(value);
            // A bad count under a known power rejects the whole definition, not just this power or
            // rank.
            if (!count) return fail(error, "\"" + key + "\" of " + where + " is not a whole number");
            // For example, { "Rotor": 1, "Bomb": 0, "MiniBomb": "2" } gives two entries, Rotor
            // with 1 and then MiniBomb with 2.
            if (*count != 0) entry.ForceSectors.push_back({type, *count});
        }
        // All seven keys are required in every rank, so defaults such as Health = 100 never reach
        // a loaded rank.
        for (const auto& [key, slot] : {std::pair<const char*, int*>{"UpgradePrice", &entry.UpgradePrice},
                                        {"Health", &entry.Health},
                                        {"Attack", &entry.Attack},
                                        {"AttackRequiedItemNumber", &entry.AttackRequiedItemNumber},
                                        {"WinTrophy", &entry.WinTrophy},
                                        {"Intelligence", &entry.Intelligence},
                                        {"Defense", &entry.Defense}}) {
            const auto it = rank.find(key);
            if (it == rank.end()) return fail(error, std::string("\"") + key + "\" of " + where + " is missing");
            // Power ranks take their numbers only as text.
            if (!it->is_string()) return fail(error, std::string("\"") + key + "\" of " + where + " is not text");
            // The string test above must stay ahead of this call, since get_ref throws when the
            // value is of another type.
            const auto v = platform::parseInt32(it->get_ref<const std::string&>());
            if (!v) return fail(error, std::string("\"") + key + "\" of " + where + " is not a whole number");
            *slot = *v;
        }
        built.push_back(std::move(entry));
    }
    // Nothing can be refused from here on. Only the identity and the ranks are replaced; the
    // record's templates, progress values and owner stay as they are.
    record.FriendTagSectors = std::move(identity);
    record.FriendPowerRankSectors = std::move(built);
    return true;
}

// A friend that fails to load is skipped, not erased. Its record keeps its place in
// FriendsSectors, so the indices of the friends after it do not shift, and without power ranks
// HasDefinition() stays false for it.
void FriendsManager::LoadFriendData() {
    for (size_t i = 0; i < FriendsSectors.size(); ++i) {
        FriendsSector& record = FriendsSectors[i];
        const std::string who = "friend " + std::to_string(i) + " (\"" + record.DataText + "\")";
        // An empty resource name is never looked up; it takes the same logged path as a text that
        // could not be loaded.
        const std::optional<std::string> text =
            record.DataText.empty() ? std::nullopt : platform::world().loadTextResource(record.DataText);
        if (!text) {
            platform::logError("Can not load level data");
            platform::logError("FriendsManager: " + who + " has no definition; it is left out of the roster");
            continue;
        }
        std::string error;
        if (!ParseFriendDefinition(*text, record, error)) {
            platform::logError("FriendsManager: the definition of " + who + " is faulty (" + error +
                               "); it is left out of the roster");
            continue;
        }
        // This only logs, and the record stays loaded. A definition with 7 ranks is reported and
        // used, and RankEntry clamps a request for rank 8 to the seventh.
        if (record.FriendPowerRankSectors.size() < static_cast<size_t>(kExpectedRanks))
            platform::logError("FriendsManager: the definition of " + who + " has " +
                               std::to_string(record.FriendPowerRankSectors.size()) + " power ranks; " +
                               std::to_string(kExpectedRanks) + " are expected");
    }
}

}  // namespace tussle
