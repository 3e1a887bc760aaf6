/*
 * Turns game calls into AnalyticsEvent records and, on desktop, appends each one as a JSON line to
 * analytics.jsonl in the data folder. The logging methods only choose a kind, name and values and
 * hand them to record(), which formats and writes before it returns. A failed write loses the
 * event, and the caller gets no sign of it beyond the log. analytics() supplies the current
 * service, and setAnalytics swaps it.
 */
#include "platform/outside/analytics.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/services/clock.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {
constexpr const char* kFile = "analytics.jsonl";

const char* attributionKind(AttributionType type) {
    switch (type) {
    case AttributionType::View: return "attribution_view";
    case AttributionType::LevelComplete: return "attribution_level_complete";
    case AttributionType::Custom: break;
    }
    return "attribution_custom";
}
}  // namespace

void Analytics::logEvent(std::string_view name, const AnalyticsValues& values) {
    record({"event", std::string(name), values});
}
void Analytics::levelStart(std::string_view level) { record({"level_start", std::string(level), {}}); }
void Analytics::levelComplete(std::string_view level) { record({"level_complete", std::string(level), {}}); }
void Analytics::levelFail(std::string_view level) { record({"level_fail", std::string(level), {}}); }
void Analytics::gameOver(int levelIndex, std::string_view levelName) {
    record({"game_over", std::string(levelName), {{"levelIndex", levelIndex}}});
}
void Analytics::trackEvent(std::string_view name, const AnalyticsValues& values, AttributionType type) {
    record({attributionKind(type), std::string(name), values});
}

std::string analyticsLine(const AnalyticsEvent& event, std::string_view time) {
    // An explicit object, so an event without values writes {} and not null.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& entry : event.values) {
        // A plain reference, not a structured binding: clang 14 cannot capture those.
        const auto& key = entry.first;
        std::visit([&values, &key](const auto& v) { values[key] = v; }, entry.second);
    }
    // levelStart("Cave") becomes {"kind":"level_start","name":"Cave","time":...,"values":{}}. Line
    // breaks inside names are escaped when dumped, so an event stays on one line.
    nlohmann::json line = {{"time", time}, {"kind", event.kind}, {"name", event.name}, {"values", std::move(values)}};
    // Names come from the game; a stray invalid UTF-8 byte must not lose the event.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DesktopAnalytics::record(AnalyticsEvent event) {
    if (writesNothing()) return;
    std::string line = analyticsLine(event, formatUtc(clock().now()));
    const std::filesystem::path& root = dataFolder().root();
    std::error_code ec;
    // The error is not checked here: if the folder is still missing, opening the file fails and is
    // handled below.
    std::filesystem::create_directories(root, ec);
    // Opened, appended and closed per event: a crash loses at most the event
    // being written, and there is no stream to keep in order.
    std::ofstream out(root / kFile, std::ios::binary | std::ios::app);
    out << line << '\n';
    // Closing before the test flushes the buffer, so a full disk shows up in the stream state.
    out.close();
    if (!out) {
        // Logged once per run of failures; the next good write clears failing_ and arms the
        // message again.
        if (!failing_) logError("Analytics: could not write analytics.jsonl; events are dropped");
        failing_ = true;
        return;
    }
    failing_ = false;
}

namespace {
std::unique_ptr<Analytics>& analyticsSlot() {
    static std::unique_ptr<Analytics> slot;
    return slot;
}
}  // namespace

Analytics& analytics() {
    auto& slot = analyticsSlot();
    // Also brings back a desktop service after setAnalytics(nullptr).
    if (!slot) slot = std::make_unique<DesktopAnalytics>();
    return *slot;
}

void setAnalytics(std::unique_ptr<Analytics> service) { analyticsSlot() = std::move(service); }

}  // namespace platform
