#pragma once
// Local notifications: reminders scheduled by a text id ("LifeCall", a gift
// event's name, ...) after a delay, once or every day, with the app-icon badge
// and a callback when the player opens one.
//
// The desktop build has no reliable system notifications. It keeps the
// pending ones in "notifications.json" in the data folder (so they survive a
// restart, as a phone's would), and when a notification's time comes -- while
// the game runs, or while it was closed, found at the next start -- it is
// moved to the delivered list and logged. A daily one is then booked again for
// the same time of day. Nothing on the desktop opens a notification, so the
// opened callback only fires in the fake.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/outside/alive_token.hpp"

namespace platform {

enum class RepeatKind { None, Daily };

// "None", "Daily"; "Unknown" for a value outside the enum.
const char* repeatKindName(RepeatKind kind);

struct Notification {
    std::string id;
    double delaySeconds = 0.0;  // from the moment of scheduling
    RepeatKind repeat = RepeatKind::None;
    std::string title;
    std::string subtitle;
    std::string body;
    // A dictionary of strings, whole numbers and booleans (other values are
    // dropped when the pending list is read back).
    nlohmann::json userInfo = nlohmann::json::object();
    std::string category;
    int badge = 0;  // the app-icon number the notification sets when delivered (0: leave it)
    std::string smallIcon;
    std::string largeIcon;

    bool operator==(const Notification&) const = default;
};

struct PendingNotification {
    Notification notification;
    std::chrono::system_clock::time_point fireTime;  // UTC, whole seconds
};

class Notifications {
public:
    using OnOpened = std::function<void(const Notification&)>;

    virtual ~Notifications() = default;

    virtual void initialise() = 0;
    virtual bool isInitialised() const = 0;

    // Refused (logged) before initialise, or with a negative, non-finite or
    // absurdly long delay. A notification with the id of a pending one
    // replaces it and goes to the end of the pending list.
    virtual void schedule(const Notification& notification) = 0;
    // Cancelling and the badge work before initialise too: the game cancels
    // everything at start when the player switched reminders off.
    virtual void cancel(const std::string& id) = 0;
    virtual void cancelAll() = 0;
    virtual void clearDelivered() = 0;
    virtual void setBadge(int badge) = 0;  // negative: ignored, logged
    virtual int badge() const = 0;
    // In the order of scheduling (a daily one keeps its place when booked again).
    virtual std::vector<PendingNotification> pending() const = 0;
    virtual std::vector<Notification> delivered() const = 0;
    // Called on the main thread, from MainThread::drain().
    virtual void setOnOpened(OnOpened onOpened) = 0;

    // Called by the frame loop; checks for due notifications on platform::clock().
    virtual void update() = 0;
};

// Longest delay accepted: a reminder years away is a bug in the caller.
inline constexpr double kMaxNotificationDelaySeconds = 366.0 * 24 * 3600;

class DesktopNotifications final : public Notifications {
public:
    void initialise() override;
    bool isInitialised() const override { return initialised_; }
    void schedule(const Notification& notification) override;
    void cancel(const std::string& id) override;
    void cancelAll() override;
    void clearDelivered() override;
    void setBadge(int badge) override;
    int badge() const override;
    std::vector<PendingNotification> pending() const override;
    std::vector<Notification> delivered() const override { return delivered_; }
    void setOnOpened(OnOpened onOpened) override { onOpened_ = std::move(onOpened); }
    void update() override;

private:
    void ensureLoaded() const;
    void load() const;
    void save() const;
    bool deliverDue();

    // Loaded on first use, so a cancel before initialise still reaches the
    // saved list instead of overwriting it.
    mutable bool loaded_ = false;
    mutable std::vector<PendingNotification> pending_;
    mutable int badge_ = 0;
    std::vector<Notification> delivered_;
    bool initialised_ = false;
    OnOpened onOpened_;
};

class FakeNotifications final : public Notifications {
public:
    void initialise() override { initialised_ = true; }
    bool isInitialised() const override { return initialised_; }
    void schedule(const Notification& notification) override;
    void cancel(const std::string& id) override;
    void cancelAll() override { pending_.clear(); }
    void clearDelivered() override { delivered_.clear(); }
    void setBadge(int badge) override;
    int badge() const override { return badge_; }
    std::vector<PendingNotification> pending() const override { return pending_; }
    std::vector<Notification> delivered() const override { return delivered_; }
    void setOnOpened(OnOpened onOpened) override { onOpened_ = std::move(onOpened); }
    // Moves due notifications to delivered by platform::clock(), as the desktop does.
    void update() override;

    // Test control: the player opens a pending or delivered notification; the
    // callback runs on the next drain. False when no such id.
    bool open(const std::string& id);

private:
    bool initialised_ = false;
    std::vector<PendingNotification> pending_;
    std::vector<Notification> delivered_;
    int badge_ = 0;
    OnOpened onOpened_;
    AliveToken alive_;
};

Notifications& notifications();
void setNotifications(std::unique_ptr<Notifications> service);

}  // namespace platform
