#pragma once
// Analytics and install attribution: named events with custom values, the
// level start / complete / fail helpers and the game-over event. The desktop
// build appends each event as one JSON line to "analytics.jsonl" in the data
// folder: {"time":"...Z","kind":"...","name":"...","values":{...}}.
// Nothing comes back from these services, so nothing is posted.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<int, double, std::string>;
using AnalyticsValues = std::map<std::string, AnalyticsValue>;

// The kinds of event the attribution service tells apart.
enum class AttributionType { Custom, View, LevelComplete };

struct AnalyticsEvent {
    // "event", "level_start", "level_complete", "level_fail", "game_over",
    // "attribution_custom", "attribution_view", "attribution_level_complete".
    std::string kind;
    std::string name;
    AnalyticsValues values;

    bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    void logEvent(std::string_view name, const AnalyticsValues& values = {});
    // `level` is the level as the game names it (its number as text).
    void levelStart(std::string_view level);
    void levelComplete(std::string_view level);
    void levelFail(std::string_view level);
    void gameOver(int levelIndex, std::string_view levelName);

    // Install attribution.
    void trackEvent(std::string_view name, const AnalyticsValues& values = {},
                    AttributionType type = AttributionType::Custom);

protected:
    virtual void record(AnalyticsEvent event) = 0;
};

class DesktopAnalytics final : public Analytics {
protected:
    void record(AnalyticsEvent event) override;

private:
    bool failing_ = false;  // one log line per run of failed writes, not one per event
};

class FakeAnalytics final : public Analytics {
public:
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

protected:
    void record(AnalyticsEvent event) override { events_.push_back(std::move(event)); }

private:
    std::vector<AnalyticsEvent> events_;
};

// One event's line (without the line break), as the desktop writes it.
std::string analyticsLine(const AnalyticsEvent& event, std::string_view time);

Analytics& analytics();
void setAnalytics(std::unique_ptr<Analytics> service);

}  // namespace platform
