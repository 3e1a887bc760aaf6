#pragma once
// EventTimer: a free gift box that unlocks after a set time.
//
// The player starts the unlock; the countdown runs on the device clock, also
// while the game is closed; a local notification says when the box is ready;
// the player opens it and gets its chest. States: IDLE (nothing waits; the
// gift object shows, tap to start), RUNING (the countdown shows) and READY
// (the gift waits to be opened). A box opens, and hands out its chest, only
// when it is READY.
//
// Preferences of a box named N:
//   "EventTimeSpan_" + N          the length of the current run (0: none)
//   "timer_" + N                  seconds of it already run, and
//   "event_UpdateTime" + N        the moment that value was true (UTC);
//                                 the two are always written together, so a
//                                 cold start adds exactly the time since the
//                                 last save, and a clock set back adds none
//   "CounterAdded_" + N           1 once the box is ready, 0 when opened
//   "EvenName_" + N + "giftclaimed"  0 while a gift waits, 1 once opened
// The map's shop badge reads the first three (MapScene::EventControl).
#include <chrono>
#include <optional>
#include <string>

#include "economy/reward_manager.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class EventTimer : public platform::Component {
public:
    enum class EVENT_STATE : int { IDLE = 0, RUNING = 1, READY = 2 };

    // ---- set in the scene
    int EventID = 0;        // in the analytics event names
    std::string EventName;  // the suffix of the keys and the notification's id
    float EventTime = 0;    // seconds of one unlock; not above 0: the box never runs
    platform::ObjectRef EventTimerText;
    platform::ObjectRef GiftObject;   // shown whenever no run is going
    platform::ObjectRef EventObject;  // the widget
    platform::ObjectRef ReadyObject;  // shown while the gift waits to be opened
    // What opening the box hands out (RewardManager::StartRewardChest).
    CHEST_TYPE RewardChest = CHEST_TYPE::WoodChest;

    // ---- state
    EVENT_STATE eventState = EVENT_STATE::IDLE;
    bool RunTimer = false;
    std::optional<std::chrono::system_clock::time_point> timeOfPause;
    double elapsedtime = 0;
    float timeLeft = 0;

    // The current run's length; 0 when none. The setter writes
    // "EventTimeSpan_" + EventName and flushes.
    float EventTimeSpan() const { return eventTimeSpan_; }
    void EventTimeSpan(float seconds);

    // Starts an unlock of EventTime seconds (the click sound, the analytics
    // event); nothing while a run goes.
    void StartTimerButton();
    // Starts a run `s` seconds longer than the current span, quietly.
    void StartTimer(float s);
    // Opens the ready gift and hands out its chest; nothing in another state.
    void GiftOpened();
    void ResetEventAction();  // hides the gift object
    // The run's end: READY when a gift waits, else IDLE.
    void GiftReady();
    // The catch-up of `t` seconds run; the run ends once t reaches the span.
    void UpdateTimer(double t);
    // "1d 05h", "3h", "2m 07s", "05 s": the time left while running, else
    // the unlock time.
    std::string showEventElapsedTime();
    // Stores the time run with its stamp while RUNING (in the background the
    // save made at the pause stands).
    void SaveLifeTimer();

    // The countdown text for `seconds`.
    static std::string CountdownText(double seconds);

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    std::string key(const char* head) const { return head + EventName; }
    std::string claimedKey() const { return "EvenName_" + EventName + "giftclaimed"; }
    void stamp();
    void endRun();
    void begin(float span, float notifyAfter);

    float eventTimeSpan_ = 0;
    bool paused_ = false;  // in the background since a save
};

void registerEventTimer();

}  // namespace tussle
