// Every answer of an outside service reaches the game from the frame loop's
// drain, never from inside the call that asked for it, and exactly once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outside_fixture.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/game_services.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/outside/remote_config.hpp"
#include "platform/outside/social.hpp"
#include "platform/outside/store.hpp"

namespace {

using namespace platform;

// What a case hands to the test. A shared_ptr<void> still destroys the object as its real type, so
// one field can hold any service. arrivals must not own the service, or resetting the field would
// not destroy it.
struct Started {
    std::shared_ptr<void> service;  // kept alive across the drain
    std::function<int()> arrivals;
};

// start makes one request that leads to a single answer and returns before any drain. name ends up
// in the test's name.
struct Case {
    const char* name;
    std::function<Started(const std::filesystem::path& data)> start;
};

// Counts calls of a callback made from the case.
struct Counter {
    // Shared between the callback and the reader, so the number can still be read when both the
    // Counter and the service are gone.
    std::shared_ptr<int> count = std::make_shared<int>(0);
    std::function<int()> reader() const {
        // Captures the pointer and not this, because the Counter is a local of the case and ends
        // before the reader is called.
        return [c = count] { return *c; };
    }
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table =
        {
            {"RemoteConfigWithoutSource",
             [](const std::filesystem::path&) {
        auto s = std::make_shared<DesktopRemoteConfig>();
        s->setSource("");
        Counter c;
        s->fetch([n = c.count](bool) { ++*n; });
        return Started{s, c.reader()};
             }},
            {"RemoteConfigFromFile",
             [](const std::filesystem::path& data) {
        // The test has already created the folder; the file must be there before fetch() looks for
        // it.
        services_test::writeFile(data / "remote.json", R"({"a":1})");
        auto s = std::make_shared<DesktopRemoteConfig>();
        s->setSource((data / "remote.json").string());
        Counter c;
        s->fetch([n = c.count](bool) { ++*n; });
        return Started{s, c.reader()};
             }},
                                   {"FakeRemoteConfig",
                                    [](const std::filesystem::path&) {
        auto s = std::make_shared<FakeRemoteConfig>();
        Counter c;
        s->fetch([n = c.count](bool) { ++*n; });
        // complete() decides the result, but the callback still waits for the drain, as with the
        // desktop service.
        s->complete(true);
        return Started{s, c.reader()};
                                    }},
        {"DesktopRewardedAd",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<DesktopAds>();
        Counter c;
        s->subscribe([n = c.count](const AdEvent&) { ++*n; });
        // The ad must be loaded and ready first, or the show would only start a load and send no
        // event. No presenter is set, so the ad completes by itself.
        s->loadRewarded();
        s->update(DesktopAds::kLoadSeconds);
        s->showRewarded();
        return Started{s, c.reader()};
         }},
        {"FakeInterstitialAd",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<FakeAds>();
        Counter c;
        s->subscribe([n = c.count](const AdEvent&) { ++*n; });
        s->setReady(AdKind::Interstitial, std::string(kVantorAds));
        s->showInterstitial(kVantorAds);
        s->completeShow(true);
        return Started{s, c.reader()};
         }},
        {"FakeNotificationOpened",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<FakeNotifications>();
        Counter c;
        s->setOnOpened([n = c.count](const Notification&) { ++*n; });
        s->initialise();
        Notification reminder;
        reminder.id = "LifeCall";
        reminder.delaySeconds = 60;
        // open() refers to the reminder by its id, so it is scheduled first.
        s->schedule(reminder);
        s->open("LifeCall");
        return Started{s, c.reader()};
         }},
        {"GameServicesSignIn",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<DesktopGameServices>();
        s->initialise();
        // Sign-in has no callback here, so the service's state is read instead. The weak pointer
        // keeps the reader from owning the service: with a shared one, reset() in the second test
        // would not destroy it. Once the service is gone, lock() gives null and the count is 0.
        return Started{s, [w = std::weak_ptr<DesktopGameServices>(s)] {
                           auto live = w.lock();
                           return live && live->isInitialised() ? 1 : 0;
                       }};
         }},
        {"StorePurchase",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<DesktopStore>();
        s->addProduct("gems1", ProductKind::Consumable);
        Counter c;
        // Only the success callback counts, so a failed purchase would show up as a missing
        // arrival.
        s->setCallbacks([n = c.count](const PurchaseInfo&) { ++*n; }, [](const std::string&, const std::string&) {});
        s->purchase("gems1");
        return Started{s, c.reader()};
         }},
        {"StoreUnknownProduct",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<DesktopStore>();
        Counter c;
        s->setCallbacks([](const PurchaseInfo&) {}, [n = c.count](const std::string&, const std::string&) { ++*n; });
        // No product was added, so the answer comes through the failure callback, the one that
        // counts here.
        s->purchase("nothing");
        return Started{s, c.reader()};
         }},
        {"FakeStore",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<FakeStore>();
        Counter c;
        s->setCallbacks([](const PurchaseInfo&) {}, [n = c.count](const std::string&, const std::string&) { ++*n; });
        s->purchase("gems1");
        s->complete(false);
        return Started{s, c.reader()};
         }},
        {"AltStoreInitialise",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<DesktopAltStore>();
        Counter c;
        // Success and failure both count, as this case is about when the answer comes and not what
        // it says. The listener shares the number because the local Counter is gone by the time of
        // the drain.
        struct Listener final : AltInitListener {
            std::shared_ptr<int> n;
            void OnInitialized(const std::string&) override { ++*n; }
            void OnInitializeFailed(const std::string&) override { ++*n; }
        };
        auto listener = std::make_shared<Listener>();
        listener->n = c.count;
        s->initialise(listener);
        return Started{s, c.reader()};
         }},
        {"SocialInitialise",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<DesktopSocial>();
        Counter c;
        s->initialise([n = c.count](bool) { ++*n; });
        return Started{s, c.reader()};
         }},
        {"DependencyCheckFromWorkerThread",
         [](const std::filesystem::path&) {
        auto s = std::make_shared<DesktopSocial>();
        Counter c;
        // The answer comes from another thread. Without the shutdown() below, the test's first
        // drain could run before the answer was posted and find nothing.
        s->checkDependencies([n = c.count](const std::string&) { ++*n; });
        s->shutdown();  // the worker has posted its answer; it still waits for the drain
        return Started{s, c.reader()};
         }},
        };
    return table;
}

class DeliveryTest : public outside_test::OutsideTest, public ::testing::WithParamInterface<Case> {};

// Reads the count three times: 0 before the drain, 1 after it and still 1 after another, so an
// answer that comes early, late or twice fails.
TEST_P(DeliveryTest, ArrivesOnceOnTheNextDrainOnly) {
    std::filesystem::create_directories(dataPath());
    Started started = GetParam().start(dataPath());
    EXPECT_EQ(started.arrivals(), 0) << "answered inside the call";
    MainThread::drain();
    EXPECT_EQ(started.arrivals(), 1);
    MainThread::drain();
    EXPECT_EQ(started.arrivals(), 1) << "answered twice";
}

TEST_P(DeliveryTest, DroppedWhenTheServiceIsGoneFirst) {
    std::filesystem::create_directories(dataPath());
    Started started = GetParam().start(dataPath());
    // The case's own pointer ended with start(), so this drops the last owner while the answer is
    // still queued. The queued work has to notice that and do nothing; the count stays readable
    // because it does not belong to the service.
    started.service.reset();
    MainThread::drain();  // must not touch the destroyed service
    EXPECT_EQ(started.arrivals(), 0);
}

// Runs both tests for each case, named after it.
INSTANTIATE_TEST_SUITE_P(Services, DeliveryTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
