/*
 * Keeps the best scores and unlocked achievements in memory and mirrors them to a JSON file.
 * initialise() posts a task that loads the file and then sets initialised_, the flag that the
 * report and show methods test first. A report that changes a record updates memory and then
 * rewrites the whole file through save(). The fake signs in through a posted task too, but records
 * calls without a file. gameServices() hands out whichever service the slot holds.
 */
#include "platform/outside/game_services.hpp"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {
constexpr const char* kFile = "game_services.json";

void logNotSignedIn(std::string_view what) {
    logInfo("Game services: not initialised; " + std::string(what) + " dropped");
}
}  // namespace

void DesktopGameServices::initialise() {
    // starting_ covers the gap between posting the task and running it, so a second call in that
    // gap does not queue a second load.
    if (initialised_ || starting_) return;
    starting_ = true;
    alive_.post([this] {
        starting_ = false;
        // Loading comes before initialised_ is set: a report accepted earlier would call save()
        // and overwrite the stored records with an almost empty set.
        load();
        initialised_ = true;
        logInfo("Game services: signed in (local records)");
    });
}

void DesktopGameServices::load() {
    // Works in two passes: the first checks every entry, the second copies. One bad entry
    // therefore rejects the file before best_ or achievements_ has changed. A missing file is a
    // normal first start.
    auto&& folder = dataFolder();
    if (!folder.exists(kFile)) return;
    std::optional<std::string> text = folder.readAll(kFile);
    std::optional<nlohmann::json> doc;
    if (text) doc = parseJsonBounded(*text);
    bool ok = doc && doc->is_object() && doc->contains("leaderboards") && (*doc)["leaderboards"].is_object() &&
              doc->contains("achievements") && (*doc)["achievements"].is_array();
    if (ok) {
        for (const auto& [board, score] : (*doc)["leaderboards"].items()) {
            // Scores must fit a signed 64-bit integer. 9223372036854775808, one above the maximum,
            // is parsed as unsigned and would turn negative in get<std::int64_t>(), so it counts
            // as damage.
            ok = ok && score.is_number_integer() &&
                 !(score.is_number_unsigned() && score.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX));
        }
        for (const auto& id : (*doc)["achievements"]) ok = ok && id.is_string();
    }
    if (!ok) {
        logError("Game services: game_services.json is damaged; kept aside, starting with no records");
        folder.keepAside(kFile);
        return;
    }
    for (const auto& [board, score] : (*doc)["leaderboards"].items()) best_[board] = score.get<std::int64_t>();
    for (const auto& id : (*doc)["achievements"]) achievements_.insert(id.get<std::string>());
}

void DesktopGameServices::save() const {
    nlohmann::json doc = {{"version", 1}, {"leaderboards", best_}, {"achievements", achievements_}};
    // The replace handler swaps invalid UTF-8 in an id for U+FFFD; the default handler would throw
    // here.
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!dataFolder().replace(kFile, text)) logError("Game services: could not save game_services.json");
}

void DesktopGameServices::reportScore(std::string_view leaderboard, std::int64_t score) {
    if (!initialised_) {
        logNotSignedIn("score for \"" + std::string(leaderboard) + "\"");
        return;
    }
    auto it = best_.find(leaderboard);
    // With 500 stored, 300 and 500 return here without a write, and 501 is saved. The first score
    // for a board is stored whatever its value.
    if (it != best_.end() && it->second >= score) return;  // a leaderboard keeps the best score
    best_[std::string(leaderboard)] = score;
    save();
}

void DesktopGameServices::unlockAchievement(std::string_view id) {
    if (!initialised_) {
        logNotSignedIn("achievement \"" + std::string(id) + "\"");
        return;
    }
    // emplace() reports false for an id already in the set, so repeated unlocks neither log nor
    // write.
    if (!achievements_.emplace(id).second) return;
    logInfo("Game services: achievement unlocked: " + std::string(id));
    save();
}

void DesktopGameServices::showLeaderboards() {
    if (!initialised_) {
        logNotSignedIn("leaderboard screen");
        return;
    }
    std::string line = "Game services: leaderboards:";
    for (const auto& [board, score] : best_) line += " \"" + board + "\" " + std::to_string(score) + ";";
    logInfo(line);
}

void DesktopGameServices::showAchievements() {
    if (!initialised_) {
        logNotSignedIn("achievements screen");
        return;
    }
    std::string line = "Game services: achievements:";
    for (const auto& id : achievements_) line += " \"" + id + "\"";
    logInfo(line);
}

void FakeGameServices::initialise() {
    alive_.post([this] { initialised_ = true; });
}

// Unlike the desktop, keeps every accepted report in call order, lower and repeated scores
// included, and drops early ones without a log line.
void FakeGameServices::reportScore(std::string_view leaderboard, std::int64_t score) {
    if (initialised_) scores_.emplace_back(std::string(leaderboard), score);
}

void FakeGameServices::unlockAchievement(std::string_view id) {
    if (initialised_) unlocked_.emplace_back(id);
}

namespace {
std::unique_ptr<GameServices>& gameServicesSlot() {
    static std::unique_ptr<GameServices> slot;
    return slot;
}
}  // namespace

GameServices& gameServices() {
    auto& slot = gameServicesSlot();
    if (!slot) slot = std::make_unique<DesktopGameServices>();
    return *slot;
}

// Destroys the previous service, so references obtained from gameServices() before this call
// dangle. After a null pointer, the next gameServices() creates a desktop service.
void setGameServices(std::unique_ptr<GameServices> service) { gameServicesSlot() = std::move(service); }

}  // namespace platform
