/*
 * Runs the unlock of a gift box on the device clock, so that it goes on while the game is closed.
 * A start stores the span, a zero run time with its moment, and a claim mark of 0; frames count
 * the time in memory, and awake or a return from the background adds the time spent away. When the
 * span is used up, endRun lets the claim mark choose between a waiting gift and an idle box.
 * Opening the gift sets the mark back to 1.
 */
#include "economy/event_timer.hpp"

#include <cmath>
#include <cstdio>

#include "economy/background_timer.hpp"
#include "economy/device_timer.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "services/audio_manager.hpp"
#include "services/notifications_setup.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// These heads name saved values, and the map's badge reads the first three; a changed head would
// lose the runs already stored.
constexpr const char* kSpan = "EventTimeSpan_";
constexpr const char* kRun = "timer_";
constexpr const char* kStamp = "event_UpdateTime";
constexpr const char* kCounter = "CounterAdded_";

std::string twoDigits(long long v) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", v);
    return text;
}

std::string secondsText(const std::string& head, double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", value);
    return head + text;
}

}  // namespace

// Shows the two largest units and drops the rest. 104400 seconds are 29 hours, so 1 day and 5
// hours: "1d 05h". A zero second unit is left out, so 3600 gives "1h". Negative or non-finite
// input counts as 0 and gives "00 s".
std::string EventTimer::CountdownText(double x) {
    if (!std::isfinite(x) || x < 0) x = 0;
    const long long days = (long long)std::floor(x / 86400);
    const long long hours = (long long)std::floor(std::fmod(x / 3600, 24));
    const long long minutes = (long long)std::floor(std::fmod(x / 60, 60));
    const long long seconds = (long long)std::floor(std::fmod(x, 60));
    if (days > 0) return hours > 0 ? std::to_string(days) + "d " + twoDigits(hours) + "h" : std::to_string(days) + "d";
    if (hours > 0)
        return minutes > 0 ? std::to_string(hours) + "h " + twoDigits(minutes) + "m" : std::to_string(hours) + "h";
    if (minutes > 0)
        return seconds > 0 ? std::to_string(minutes) + "m " + twoDigits(seconds) + "s" : std::to_string(minutes) + "m";
    return twoDigits(seconds) + " s";
}

// Stores the length only. A new run also needs the time run and its moment, which stamp writes.
void EventTimer::EventTimeSpan(float seconds) {
    eventTimeSpan_ = seconds;
    platform::prefs().setFloat(key(kSpan), seconds);
    platform::prefs().flush();
}

// The run time and its moment belong together, as awake adds the time since the moment to the run
// time. Writing only one of them would count a stretch twice or lose it.
void EventTimer::stamp() {
    platform::Prefs& p = platform::prefs();
    p.setString(key(kStamp), platform::formatUtc(platform::clock().now()));
    p.setFloat(key(kRun), float(elapsedtime));
    p.flush();
}

// Picks up the stored run. The stored values must be read before anything stamps again, or the
// time the game was closed would be lost.
void EventTimer::awake() {
    platform::Prefs& p = platform::prefs();
    if (!p.hasKey(key(kSpan))) {
        elapsedtime = 0;
        stamp();
    }
    if (!p.hasKey(key(kCounter))) {
        p.setInt(key(kCounter), 0);
        p.flush();
    }
    const float stored = p.getFloat(key(kSpan), 0);
    // Written back so that a missing, negative or non-finite length becomes a plain 0, which means
    // no run.
    EventTimeSpan(std::isfinite(stored) && stored > 0 ? stored : 0);
    // With a span of 600, 200 seconds stored and 300 spent closed, t is 500 and the run goes on
    // with 100 left. After 500 seconds closed, t is 700 and the run ends at once.
    const double t = StoredSeconds(key(kRun)) + SecondsSince(StoredTime(key(kStamp)));
    platform::logInfo(secondsText("timerToAdd =", t));
    if (eventTimeSpan_ > 0 && t < eventTimeSpan_) {
        RunTimer = true;
        eventState = EVENT_STATE::RUNING;
        UpdateTimer(t);
    } else {
        // Also the way with no run stored. A gift still unopened from an earlier session becomes
        // READY again here, because its claim mark is still 0.
        endRun();
    }
}

void EventTimer::endRun() {
    // Cleared before GiftReady, whose label shows the time left during a run and the full unlock
    // time otherwise.
    RunTimer = false;
    GiftReady();
    elapsedtime = 0;
    EventTimeSpan(0);
    // The time run goes back to 0 with the run, so the next run never
    // starts from this one's.
    stamp();
}

// Takes the total time run, not a step to add. With no run going, t is not used and only the stamp
// is renewed.
void EventTimer::UpdateTimer(double t) {
    if (!std::isfinite(t) || t < 0) t = 0;
    if (RunTimer) {
        const double span = eventTimeSpan_;
        // Guards the division and the remainder below against a span of 0.
        if (!(span > 0)) {
            endRun();
            return;
        }
        elapsedtime = std::fmod(t, span);
        // True once t reaches the span: 700 / 600 gives 1 and ends the run, 599 / 600 gives 0.
        // Time beyond the span is dropped, since endRun sets the run time to 0.
        if (std::floor(t / span) > 0) {
            endRun();
            return;
        }
    }
    stamp();
}

// Decides from the claim mark alone: missing means never started, 0 means a gift waits, 1 means it
// was opened. It can therefore be called again without changing the result.
void EventTimer::GiftReady() {
    setLabelText(EventTimerText, showEventElapsedTime());
    platform::Prefs& p = platform::prefs();
    const std::string claimed = claimedKey();
    if (!p.hasKey(claimed)) {
        // A box that never ran: nothing waits in it.
        showObject(GiftObject, false);
        // Stored as opened, so later calls take the idle branch.
        p.setInt(claimed, 1);
        eventState = EVENT_STATE::IDLE;
    } else if (p.getInt(claimed, 1) != 1) {
        showObject(GiftObject, true);
        eventState = EVENT_STATE::READY;
        // Written only when it changes, as this also runs at each cold start with a waiting gift.
        if (p.getInt(key(kCounter), 0) != 1) p.setInt(key(kCounter), 1);
    } else {
        showObject(GiftObject, false);
        eventState = EVENT_STATE::IDLE;
    }
    p.flush();
    showObject(ReadyObject, eventState == EVENT_STATE::READY);
}

// The shared start of both kinds of run. The callers check that no run is going and that the
// length is finite and above 0.
void EventTimer::begin(float span, float notifyAfter) {
    EventTimeSpan(span);
    RunTimer = true;
    elapsedtime = 0;
    // Replaces the old moment at once, so the new run does not inherit time from before it.
    stamp();
    showObject(GiftObject, false);
    showObject(ReadyObject, false);
    NotificationsSetup::NotificationCall(notifyAfter, EventName);
    // Set at the start, not at the end, so that a run finishing while the game is closed is found
    // as a waiting gift by the next awake.
    platform::prefs().setInt(claimedKey(), 0);
    platform::prefs().flush();
    eventState = EVENT_STATE::RUNING;
}

void EventTimer::StartTimerButton() {
    if (RunTimer) return;
    if (!std::isfinite(EventTime) || EventTime <= 0) {
        platform::logInfo("EventTimer " + EventName + ": no unlock time; the box does not run");
        return;
    }
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    begin(EventTime, EventTime);
    platform::analytics().logEvent("FreeBox" + std::to_string(EventID) + " start_unlock");
}

void EventTimer::StartTimer(float s) {
    if (RunTimer) return;
    if (!std::isfinite(s) || s <= 0) {
        platform::logInfo(secondsText("EventTimer " + EventName + ": no run of ", s));
        return;
    }
    // endRun leaves the span at 0, so after a finished run the new one lasts just s seconds.
    begin(eventTimeSpan_ + s, s);
}

void EventTimer::GiftOpened() {
    // This test is what keeps one unlock to one chest: the state leaves READY below, so a second
    // press stops here.
    if (eventState != EVENT_STATE::READY) {
        platform::logInfo("EventTimer " + EventName + ": no gift is ready to open");
        return;
    }
    showObject(GiftObject, false);
    showObject(ReadyObject, false);
    platform::Prefs& p = platform::prefs();
    // Stored before the chest is handed out, so a restart cannot offer the same gift again.
    p.setInt(claimedKey(), 1);
    p.setInt(key(kCounter), 0);
    p.flush();
    eventState = EVENT_STATE::IDLE;
    platform::analytics().logEvent("FreeBox" + std::to_string(EventID) + " opened");
    if (RewardManager* rewards = RewardManager::instance) rewards->StartRewardChest(RewardChest, 0, 0, 0, 0);
}

void EventTimer::ResetEventAction() { showObject(GiftObject, false); }

std::string EventTimer::showEventElapsedTime() {
    // The span minus the time run while counting, else the full unlock time of the next run.
    const double x = RunTimer ? double(eventTimeSpan_) - elapsedtime : double(EventTime);
    timeLeft = float(x);
    return CountdownText(x);
}

void EventTimer::update() {
    if (eventState == EVENT_STATE::IDLE) {
        showObject(EventObject, true);
        showObject(GiftObject, false);
    }
    showObject(ReadyObject, eventState == EVENT_STATE::READY);
    // Without a run the gift object shows in both IDLE and READY; ReadyObject tells the two apart.
    if (!RunTimer) {
        showObject(EventObject, true);
        showObject(GiftObject, true);
        setLabelText(EventTimerText, "");
        return;
    }
    // Kept in memory, not saved on each frame. If the game stops without a save, the last stamp
    // and the device clock still give the time run.
    elapsedtime += platform::world().deltaTime();
    setLabelText(EventTimerText, showEventElapsedTime());
    showObject(EventObject, true);
    showObject(GiftObject, false);
    // The label is set before this test, so the time left can be slightly below 0 for a frame;
    // CountdownText shows that as 0.
    if (elapsedtime > eventTimeSpan_) endRun();
}

// On the return, the time since the given moment is added in one step and passed through
// UpdateTimer, so a run that finished in the background ends there and not on a later frame.
void EventTimer::onApplicationPause(bool paused) {
    PauseBackgroundTimer(
        paused, eventState == EVENT_STATE::RUNING, timeOfPause, paused_, [this] { SaveLifeTimer(); },
        [this](std::chrono::system_clock::time_point from) {
        elapsedtime += SecondsSince(from);
        UpdateTimer(elapsedtime);
        });
}

// Outside a run there is nothing to save, since endRun has already stored a run time of 0.
void EventTimer::SaveLifeTimer() {
    // In the background the save made at the pause holds: the time run has
    // not been counted on since, and a later save would drop the time away.
    if (eventState != EVENT_STATE::RUNING || paused_) return;
    stamp();
    platform::logInfo(secondsText(key(kRun), elapsedtime));
}

void EventTimer::onApplicationQuit() { SaveLifeTimer(); }

// The widget can be destroyed without the game quitting, so the run is saved here too. Saving
// twice does no harm, as each save writes a matching pair.
void EventTimer::onDestroy() { SaveLifeTimer(); }

// The run's state is not registered as fields; awake rebuilds it from the preferences.
void registerEventTimer() {
    platform::registry()
        .add<EventTimer>("EventTimer")
        .field("EventID", &EventTimer::EventID)
        .field("EventName", &EventTimer::EventName)
        .field("EventTime", &EventTimer::EventTime)
        .field("EventTimerText", &EventTimer::EventTimerText)
        .field("GiftObject", &EventTimer::GiftObject)
        .field("EventObject", &EventTimer::EventObject)
        .field("ReadyObject", &EventTimer::ReadyObject)
        .field("RewardChest", &EventTimer::RewardChest)
        .method("StartTimerButton", &EventTimer::StartTimerButton)
        .method("StartTimer", &EventTimer::StartTimer)
        .method("GiftOpened", &EventTimer::GiftOpened)
        .method("ResetEventAction", &EventTimer::ResetEventAction)
        .method("SaveLifeTimer", &EventTimer::SaveLifeTimer);
}

}  // namespace tussle
