/*
 * Books reminders, moves them to a delivered list when their time comes, and keeps the pending
 * list and badge in a JSON file. Both services share the free helpers: checkSchedule() filters
 * requests, put() books them and moveDue() delivers them. The desktop service adds persistence:
 * ensureLoaded() must run before pending_ or badge_ is used, and changes to them are followed by
 * save(), which writes the complete state. Delivered notifications live in memory and are gone
 * after a restart.
 */
#include "platform/outside/notifications.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/services/clock.hpp"
#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

constexpr const char* kFile = "notifications.json";
constexpr int kFileVersion = 1;
constexpr std::chrono::hours kDay{24};

std::string quoted(const std::string& id) { return "\"" + id + "\""; }

bool checkSchedule(const Notification& n, bool initialised) {
    if (!initialised) {
        logInfo("Notifications: not initialised; notification " + quoted(n.id) + " not scheduled");
        return false;
    }
    // The finite test is needed because NaN makes both comparisons false and would slip through.
    // The limit also keeps the later conversion to clock ticks from overflowing. Zero and exactly
    // 31622400 seconds (366 days) are accepted.
    if (!std::isfinite(n.delaySeconds) || n.delaySeconds < 0.0 || n.delaySeconds > kMaxNotificationDelaySeconds) {
        logInfo("Notifications: delay out of range; notification " + quoted(n.id) + " not scheduled");
        return false;
    }
    return true;
}

TimePoint fireTimeFor(const Notification& n) {
    auto delay =
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(n.delaySeconds));
    // Rounds up, so a reminder never fires early: 10 seconds scheduled at 12:00:00.4 gives
    // 12:00:11.
    return std::chrono::ceil<std::chrono::seconds>(clock().now() + delay);
}

// `id` must not refer to a string inside `list`, because erase_if moves elements while it is still
// comparing. put() and load() pass the id of a separate copy.
void eraseId(std::vector<PendingNotification>& list, const std::string& id) {
    std::erase_if(list, [&id](const PendingNotification& p) { return p.notification.id == id; });
}

// Replacing moves the notification to the end, so the list stays in the order
// the game last scheduled each id.
void put(std::vector<PendingNotification>& list, const Notification& n) {
    // The copy is made before the erase, so `n` may itself be an element of the list.
    PendingNotification p{n, fireTimeFor(n)};
    eraseId(list, p.notification.id);
    list.push_back(std::move(p));
}

// Moves every notification whose time has come to `delivered`; a daily one is
// booked again for the next day at the same time (a long absence skips the
// days missed). True when anything moved.
bool moveDue(std::vector<PendingNotification>& pending, std::vector<Notification>& delivered, int& badge) {
    // One reading of the clock serves the whole pass, so all entries are judged against the same
    // moment.
    TimePoint now = clock().now();
    bool changed = false;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->fireTime > now) {
            ++it;
            continue;
        }
        const Notification& n = it->notification;
        logInfo("Notifications: notification " + quoted(n.id) + " \"" + n.title + "\" is due at " +
                formatUtc(it->fireTime) + "; no system notifications on this device, kept as delivered");
        // The copy has to be taken before the erase below, which invalidates `n`.
        delivered.push_back(n);
        // When several due notifications carry a badge, the last one in list order wins.
        if (n.badge > 0) badge = n.badge;
        changed = true;
        // A daily reminder due on Monday at 09:00 and found on Thursday at 10:00 is delivered once
        // and booked for Friday at 09:00. Stepping from the old fire time, not from now, keeps the
        // hour from drifting.
        if (n.repeat == RepeatKind::Daily) {
            while (it->fireTime <= now) it->fireTime += kDay;
            ++it;
        } else {
            it = pending.erase(it);
        }
    }
    return changed;
}

// --- file form -------------------------------------------------------------------
// The repeat kind is kept as the "repeatDaily" flag, the form files already have.

nlohmann::json toJson(const PendingNotification& p) {
    const Notification& n = p.notification;
    return {{"id", n.id},
            {"fireTime", formatUtc(p.fireTime)},
            {"delaySeconds", n.delaySeconds},
            {"repeatDaily", n.repeat == RepeatKind::Daily},
            {"title", n.title},
            {"subtitle", n.subtitle},
            {"body", n.body},
            {"userInfo", n.userInfo},
            {"category", n.category},
            {"badge", n.badge},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon}};
}

// Gives nullopt for a missing key, for a fraction such as 3.0, and for 2147483648, which is one
// more than an int holds.
std::optional<int> readInt(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// `out` is left untouched when the key is missing or is not a string.
bool readString(const nlohmann::json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Older files stored whole-number ids; they read as their decimal text.
bool readId(const nlohmann::json& obj, std::string& out) {
    auto it = obj.find("id");
    if (it != obj.end() && it->is_number_integer()) {
        out = it->dump();
        return true;
    }
    return readString(obj, "id", out);
}

// Accepts an entry only when every field toJson() writes is present with the right type, so a new
// field made mandatory here would drop the entries of existing files. The fire time is read as
// stored, not recomputed from delaySeconds, so a reminder keeps its moment across restarts.
std::optional<PendingNotification> fromJson(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    PendingNotification p;
    Notification& n = p.notification;
    std::optional<int> badge = readInt(item, "badge");
    std::string fire;
    if (!readId(item, n.id) || !badge || !readString(item, "fireTime", fire)) return std::nullopt;
    std::optional<TimePoint> fireTime = parseUtc(fire);
    if (!fireTime) return std::nullopt;
    auto delay = item.find("delaySeconds");
    auto repeat = item.find("repeatDaily");
    auto info = item.find("userInfo");
    if (delay == item.end() || !delay->is_number() || repeat == item.end() || !repeat->is_boolean() ||
        info == item.end() || !info->is_object()) {
        return std::nullopt;
    }
    for (const auto& [key, value] : info->items()) {
        // One value of another type, such as 1.5, null or an array, rejects the whole entry, not
        // just that key.
        if (!value.is_string() && !value.is_number_integer() && !value.is_boolean()) return std::nullopt;
        n.userInfo[key] = value;
    }
    if (!readString(item, "title", n.title) || !readString(item, "subtitle", n.subtitle) ||
        !readString(item, "body", n.body) || !readString(item, "category", n.category) ||
        !readString(item, "smallIcon", n.smallIcon) || !readString(item, "largeIcon", n.largeIcon)) {
        return std::nullopt;
    }
    n.badge = *badge;
    n.delaySeconds = delay->get<double>();
    n.repeat = repeat->get<bool>() ? RepeatKind::Daily : RepeatKind::None;
    p.fireTime = *fireTime;
    return p;
}

}  // namespace

const char* repeatKindName(RepeatKind kind) {
    switch (kind) {
    case RepeatKind::None: return "None";
    case RepeatKind::Daily: return "Daily";
    }
    return "Unknown";
}

// --- desktop -----------------------------------------------------------------------

void DesktopNotifications::ensureLoaded() const {
    if (loaded_) return;
    // Set before loading, so a missing or damaged file is not tried again on the next call. The
    // members are mutable because const getters such as badge() can trigger this first load.
    loaded_ = true;
    load();
}

void DesktopNotifications::load() const {
    auto&& folder = dataFolder();
    if (!folder.exists(kFile)) return;
    std::optional<std::string> text = folder.readAll(kFile);
    std::optional<nlohmann::json> doc;
    if (text) doc = parseJsonBounded(*text);
    std::optional<int> badge;
    if (doc && doc->is_object()) badge = readInt(*doc, "badge");
    // A badge that was read proves doc holds an object, so the tests after it can dereference doc.
    // A damaged file is set aside because the next save() writes a new one under the same name.
    if (!badge || !doc->contains("pending") || !(*doc)["pending"].is_array()) {
        logError("Notifications: notifications.json is damaged; kept aside, no reminders restored");
        folder.keepAside(kFile);
        return;
    }
    // Holds the loaded badge to the rule setBadge() enforces: never below zero.
    badge_ = std::max(0, *badge);
    for (const auto& item : (*doc)["pending"]) {
        // Entries are judged one by one, so a bad one costs a single reminder and the others are
        // restored. It stays in the file until the next save().
        std::optional<PendingNotification> p = fromJson(item);
        if (!p) {
            logInfo("Notifications: an unreadable entry in notifications.json was dropped");
            continue;
        }
        // If the file repeats an id, the later entry replaces the earlier one, as put() does.
        eraseId(pending_, p->notification.id);
        pending_.push_back(std::move(*p));
    }
}

void DesktopNotifications::save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : pending_) list.push_back(toJson(p));
    nlohmann::json doc = {{"version", kFileVersion}, {"badge", badge_}, {"pending", std::move(list)}};
    // Texts come from the game; a stray invalid UTF-8 byte must not stop the save.
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A failed write leaves the lists in memory as they are, and the next save() writes the full
    // state again.
    if (!dataFolder().replace(kFile, text)) logError("Notifications: could not save notifications.json");
}

void DesktopNotifications::initialise() {
    ensureLoaded();
    if (!initialised_) logInfo("Notifications: initialised");
    initialised_ = true;
    // Catches reminders that came due while the game was closed. Calling initialise() again is
    // harmless: the list is not reloaded, and due entries are simply checked once more.
    if (deliverDue()) save();
}

// Does not load the file itself: initialise() loads first, and update() gets here only once
// initialised_ is set.
bool DesktopNotifications::deliverDue() { return moveDue(pending_, delivered_, badge_); }

void DesktopNotifications::update() {
    if (!initialised_) return;
    // Runs every frame, so the file is written only when something was delivered.
    if (deliverDue()) save();
}

void DesktopNotifications::schedule(const Notification& notification) {
    if (!checkSchedule(notification, initialised_)) return;
    // Loading has to precede put(): otherwise save() would replace the stored reminders with this
    // single one.
    ensureLoaded();
    put(pending_, notification);
    save();
}

void DesktopNotifications::cancel(const std::string& id) {
    ensureLoaded();
    auto before = pending_.size();
    eraseId(pending_, id);
    // An unknown id changes nothing, so the file is not rewritten.
    if (pending_.size() != before) save();
}

// Clears pending reminders only; the badge and the delivered list stay. The file is written even
// when the list was already empty.
void DesktopNotifications::cancelAll() {
    ensureLoaded();
    pending_.clear();
    save();
}

// Needs no save(), since the delivered list is not part of the file.
void DesktopNotifications::clearDelivered() { delivered_.clear(); }

void DesktopNotifications::setBadge(int badge) {
    if (badge < 0) {
        logInfo("Notifications: negative badge number ignored");
        return;
    }
    ensureLoaded();
    // The comparison comes after loading, so it is made against the stored badge and not the
    // initial zero.
    if (badge_ == badge) return;
    badge_ = badge;
    save();
}

int DesktopNotifications::badge() const {
    ensureLoaded();
    return badge_;
}

std::vector<PendingNotification> DesktopNotifications::pending() const {
    ensureLoaded();
    // Returns a copy, which stays valid while reminders are scheduled or cancelled.
    return pending_;
}

// --- fake --------------------------------------------------------------------------

void FakeNotifications::schedule(const Notification& notification) {
    if (!checkSchedule(notification, initialised_)) return;
    put(pending_, notification);
}

void FakeNotifications::cancel(const std::string& id) { eraseId(pending_, id); }

void FakeNotifications::update() {
    if (initialised_) moveDue(pending_, delivered_, badge_);
}

void FakeNotifications::setBadge(int badge) {
    if (badge < 0) {
        logInfo("Notifications: negative badge number ignored");
        return;
    }
    badge_ = badge;
}

// Works before initialise() too, and leaves the notification in its list.
bool FakeNotifications::open(const std::string& id) {
    const Notification* found = nullptr;
    for (const auto& p : pending_) {
        if (p.notification.id == id) found = &p.notification;
    }
    // Searched second, so a delivered entry wins over a pending one with the same id, and the
    // latest delivery wins over earlier ones. A daily reminder that was delivered and booked again
    // is therefore opened as delivered.
    for (const auto& n : delivered_) {
        if (n.id == id) found = &n;
    }
    if (found == nullptr) return false;
    // The notification is captured by value because `found` points into a vector that may change
    // before the task runs. The callback is read when the task runs, so one set after open() still
    // gets the call.
    alive_.post([this, n = *found] {
        OnOpened callback = onOpened_;  // the callback may replace this service
        if (callback) callback(n);
    });
    return true;
}

// --- accessor ------------------------------------------------------------------------

namespace {
std::unique_ptr<Notifications>& notificationsSlot() {
    static std::unique_ptr<Notifications> slot;
    return slot;
}
}  // namespace

// The desktop service is created on first use, so a fake installed beforehand through
// setNotifications() means no desktop service is built.
Notifications& notifications() {
    auto& slot = notificationsSlot();
    if (!slot) slot = std::make_unique<DesktopNotifications>();
    return *slot;
}

// The old service is destroyed here, along with its delivered list and callback; references to it
// must not be used afterwards.
void setNotifications(std::unique_ptr<Notifications> service) { notificationsSlot() = std::move(service); }

}  // namespace platform
