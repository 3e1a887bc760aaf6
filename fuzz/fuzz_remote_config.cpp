// The remote configuration document as the fetch hands it over, applied by
// Manager::ApplySettings: whatever it holds, every field it sets stays
// within the bounds the game relies on.

#include <memory>
#include <string>

#include "friends/ai.hpp"
#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "platform/outside/remote_config.hpp"
#include "shell/manager.hpp"

namespace {

// The fetched values without any fetch: the document goes straight into the
// same parser and typed lookups the desktop service uses.
class DocumentConfig final : public platform::RemoteConfig {
public:
    // Public so that the target can refill it for each input while the installed service stays the
    // same object.
    platform::RemoteValues values;

    void setSource(std::string) override {}
    void fetch(OnComplete onComplete) override {
        // Answers inside the call itself and always with success; an empty callback is skipped.
        if (onComplete) onComplete(true);
    }
    bool hasKey(std::string_view key) const override { return values.hasKey(key); }
    int getInt(std::string_view key, int def) const override { return values.getInt(key, def); }
    float getFloat(std::string_view key, float def) const override { return values.getFloat(key, def); }
    bool getBool(std::string_view key, bool def) const override { return values.getBool(key, def); }
    std::string getString(std::string_view key, std::string def) const override {
        return values.getString(key, std::move(def));
    }
};

// The six arrangements of the digits 1, 2 and 3, each used once: 312 passes, 112 and 0 do not.
bool isOrder(int v) { return v == 123 || v == 132 || v == 213 || v == 231 || v == 312 || v == 321; }

}  // namespace

TUSSLE_FUZZ_JSON_MUTATOR(0)

TUSSLE_FUZZ_TARGET(remote_config) {
    // Built on the first input only. setRemoteConfig takes over the unique_ptr, so the raw pointer
    // is read before the move leaves owned null; later inputs reach the object through it.
    static DocumentConfig* config = [] {
        fuzz::setUp();
        auto owned = std::make_unique<DocumentConfig>();
        DocumentConfig* raw = owned.get();
        platform::setRemoteConfig(std::move(owned));
        return raw;
    }();
    // Emptied first so that no key of the previous input can linger when the new text does not
    // parse.
    config->values.set(nlohmann::json::object());
    config->values.parse(fuzz::text(data, size));

    tussle::AI balancer;
    tussle::AI::instance = &balancer;
    tussle::Manager manager;
    manager.ApplySettings(true);
    // balancer is a local, so the static pointer to it must be cleared before the function
    // returns; the checks below read balancer directly.
    tussle::AI::instance = nullptr;

    using fuzz::check;
    check(manager.BeginLevelBoosterPartyEvent >= 0 && manager.BeginLevelQuestEvent >= 0, "event levels not negative");
    check(manager.ShowAdsEvery >= 0 && manager.ShowAdsEvery <= 1000, "ad interval in bounds");
    check(manager.FirstShowAds >= 0, "first ad level not negative");
    check(isOrder(manager.InterAdsKey) && isOrder(manager.RewardAdsKey), "network orders are orders");
    check(manager.lifeReplenishTime > 0 && manager.lifeReplenishTime <= 86400, "life time in bounds");
    check(manager.recoveryCostPerLife >= 0, "life price not negative");
    // A NaN fails too, since both comparisons with it are false.
    check(balancer.Simplicity > 0 && balancer.Simplicity <= 1.0e6f, "simplicity in bounds");
    check(manager.MessageBoardTitle.size() <= 500 && manager.MessageBoardInfo.size() <= 500, "messages in bounds");
    // size() counts bytes, so a character of several UTF-8 bytes uses up more than one of the 32.
    for (const std::string* code : {&manager.VersionCodeIos, &manager.VersionCodeGp, &manager.VersionCodeAmz})
        check(code->size() <= 32, "version codes in bounds");
    return 0;
}
