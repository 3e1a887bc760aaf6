// The files of the stand-ins for the outside services: "ads.json",
// "game_services.json", "notifications.json" and "store.json". The first
// byte picks the file, the rest is its content. Each service must load what
// it can (or put the file aside), and what it saves must load back the same.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/game_services.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/outside/store.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/main_thread.hpp"

namespace {

using fuzz::check;

void ads(std::string_view bytes) {
    fuzz::putDataFile("ads.json", bytes);
    platform::DesktopAds service;
    service.update(1.0f);
}

void gameServices(std::string_view bytes) {
    fuzz::putDataFile("game_services.json", bytes);
    platform::DesktopGameServices first;
    first.initialise();
    platform::MainThread::drain();
    first.reportScore("fuzz", 7);  // saves
    first.unlockAchievement("fuzz");
    platform::DesktopGameServices second;
    second.initialise();
    platform::MainThread::drain();
    check(second.bestScores() == first.bestScores(), "saved scores load back the same");
    check(second.achievements() == first.achievements(), "saved achievements load back the same");
}

bool samePending(const std::vector<platform::PendingNotification>& a,
                 const std::vector<platform::PendingNotification>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].notification == b[i].notification) || a[i].fireTime != b[i].fireTime) return false;
    return true;
}

void notifications(std::string_view bytes) {
    fuzz::putDataFile("notifications.json", bytes);
    platform::DesktopNotifications first;
    first.initialise();  // delivers what is due
    platform::Notification n;
    n.id = "fuzz";
    n.delaySeconds = 60;
    first.schedule(n);  // saves
    first.update();
    platform::DesktopNotifications second;
    second.initialise();
    check(samePending(first.pending(), second.pending()), "saved reminders load back the same");
    check(first.badge() == second.badge() && second.badge() >= 0, "the badge loads back the same");
}

void store(std::string_view bytes) {
    fuzz::putDataFile("store.json", bytes);
    platform::DesktopStore service;
    service.addProduct("com.dravogames.zqRemoveAds", platform::ProductKind::NonConsumable);
    (void)service.isOwned("com.dravogames.zqRemoveAds");
}

}  // namespace

TUSSLE_FUZZ_JSON_MUTATOR(1)

TUSSLE_FUZZ_TARGET(service_files) {
    static const bool ready = [] {
        fuzz::setUp();
        // A fixed moment: what is due does not depend on when the input runs.
        platform::setClock(std::make_shared<platform::FakeClock>(std::chrono::system_clock::time_point{} +
                                                                 std::chrono::seconds(1767225600)));
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string_view bytes = fuzz::text(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: ads(bytes); break;
    case 1: gameServices(bytes); break;
    case 2: notifications(bytes); break;
    default: store(bytes); break;
    }
    platform::MainThread::clear();
    return 0;
}
