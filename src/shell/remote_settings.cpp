// The remote configuration: the values copied into Manager (and the
// balancer) once the fetch of the run has ended, and the version check.
//
// The values come from outside, so each is checked before it is used: a
// number outside its range, an unknown ad network order or a text that is
// too long or holds control characters keeps the field's current value and
// logs one line. A key that is absent (or holds a value of the wrong type)
// gives its lookup default, the second argument of each lookup below, which
// is often not the value the field had before the fetch ended.
#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <vector>

#include "friends/ai.hpp"
#include "platform/app/cli.hpp"
#include "platform/outside/remote_config.hpp"
#include "platform/services/log.hpp"
#include "services/ads_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

// Sanity bounds of the remote numbers.
constexpr int kMaxLevelNumber = 100000;  // level numbers and level counts
constexpr int kMaxAdInterval = 1000;     // levels between interstitials
constexpr int kMaxGemPrice = 1000000;
constexpr float kMaxSimplicity = 1000000.0f;
constexpr float kMaxLifeSeconds = 86400.0f;  // one day per life
constexpr std::size_t kMaxMessageBytes = 500;
constexpr std::size_t kMaxVersionBytes = 32;

// UTF-8 without control characters; a line break is allowed in messages.
bool isUsableText(std::string_view text, std::size_t maxBytes, bool allowLineBreak) {
    if (text.size() > maxBytes) return false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == 0x7f || (c < 0x20 && !(allowLineBreak && c == '\n'))) return false;
            ++i;
            continue;
        }
        int extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if ((c & 0xe0) == 0xc0) {
            extra = 1, min = 0x80, code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2, min = 0x800, code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            code = (code << 6) | (d & 0x3f);
        }
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        // C1 control characters
        if (code >= 0x80 && code <= 0x9f) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string numberText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// One pass over the remote values; every lookup goes through here so the
// range checks and their log lines look the same for every key.
class RemoteReader {
public:
    explicit RemoteReader(const platform::RemoteConfig& config) : config_(config) {}

    void flag(const char* key, bool def, bool& field) const { field = config_.getBool(key, def); }

    void count(const char* key, int def, int& field, int lo, int hi) const {
        const int value = config_.getInt(key, def);
        if (value < lo || value > hi) {
            keep(key, std::to_string(value), std::to_string(field));
            return;
        }
        field = value;
    }

    // A network order: the three networks' digits, each once.
    void adOrder(const char* key, int def, int& field) const {
        static constexpr std::array<int, 6> kOrders = {123, 132, 213, 231, 312, 321};
        const int value = config_.getInt(key, def);
        for (int order : kOrders) {
            if (value == order) {
                field = value;
                return;
            }
        }
        keep(key, std::to_string(value), std::to_string(field));
    }

    // A positive number up to `hi`.
    void positive(const char* key, float def, float& field, float hi) const {
        const float value = config_.getFloat(key, def);
        if (!(value > 0.0f) || value > hi) {
            keep(key, numberText(value), numberText(field));
            return;
        }
        field = value;
    }

    void text(const char* key, const char* def, std::string& field, std::size_t maxBytes, bool message) const {
        std::string value = config_.getString(key, def);
        if (!isUsableText(value, maxBytes, message)) {
            // The text itself stays out of the log: it may be long or garbled.
            platform::logInfo("Remote config: \"" + std::string(key) +
                              "\" is not a usable text; keeping the current one");
            return;
        }
        field = std::move(value);
    }

private:
    static void keep(const char* key, const std::string& value, const std::string& current) {
        platform::logInfo("Remote config: \"" + std::string(key) + "\" = " + value + " is out of range; keeping " +
                          current);
    }

    const platform::RemoteConfig& config_;
};

}  // namespace

void Manager::applyRemoteValues(const platform::RemoteConfig& config) {
    const RemoteReader r(config);
    r.flag("BoosterPartyEventEnable", true, BoosterPartyEventEnable);
    r.count("BeginLevelBoosterPartyEvent", 15, BeginLevelBoosterPartyEvent, 0, kMaxLevelNumber);
    r.count("BeginLevelQuestEvent", 20, BeginLevelQuestEvent, 0, kMaxLevelNumber);
    r.flag("InterAds", false, InterAds);
    r.flag("RewardAds", true, RewardAds);
    r.flag("BannerAds", false, BannerAds);
    r.flag("MoreMovesReward", false, MoreMovesReward);
    r.flag("LevelBeginReward", true, LevelBeginReward);
    r.flag("ExtraRewardAds", true, ExtraRewardAds);
    r.flag("MediationInter", true, MediationInter);
    r.flag("MediationReward", true, MediationReward);
    r.adOrder("InterAdsKey", 123, InterAdsKey);
    r.adOrder("RewardAdsKey", 123, RewardAdsKey);
    r.flag("AdmobAdsInter", true, AdmobAdsInter);
    r.flag("AdmobAdsReward", true, AdmobAdsReward);
    r.flag("AdmobAdsBanner", true, AdmobAdsBanner);
    r.flag("VantorAdsReward", true, VantorAdsReward);
    r.flag("VantorAdsInter", true, VantorAdsInter);
    r.count("ShowAdsEvery", 1, ShowAdsEvery, 0, kMaxAdInterval);
    r.count("FirstShowAds", 5, FirstShowAds, 0, kMaxLevelNumber);
    r.flag("ChrAdsReward", false, ChrAdsReward);
    r.flag("ChrAdsInter", false, ChrAdsInter);
    r.text("MessageBoardTitle", "Unlimited Life Week!", MessageBoardTitle, kMaxMessageBytes, true);
    r.text("MessageBoardInfo", "Enjoy unlimited lives this week!", MessageBoardInfo, kMaxMessageBytes, true);
    if (AI* ai = AI::instance) {
        r.positive("AISimplicity", 3000.0f, ai->Simplicity, kMaxSimplicity);
    } else {
        platform::logInfo("ApplySettings: no balancer yet; \"AISimplicity\" is not applied");
    }
    r.positive("LifeReplenishTime", 1200.0f, lifeReplenishTime, kMaxLifeSeconds);
    r.count("LiferecoveryCostPerLife", 20, recoveryCostPerLife, 0, kMaxGemPrice);

    // The price floors, A to H within each block, one block after the other.
    struct FloorBlock {
        const char* prefix;
        std::array<bool Manager::*, 8> fields;
    };
    static const std::array<FloorBlock, 4> kFloors = {{
        {"AdmobInterFloor",
         {&Manager::AdmobInterFloorA, &Manager::AdmobInterFloorB, &Manager::AdmobInterFloorC,
          &Manager::AdmobInterFloorD, &Manager::AdmobInterFloorE, &Manager::AdmobInterFloorF,
          &Manager::AdmobInterFloorG, &Manager::AdmobInterFloorH}},
        {"AdmobRewardFloor",
         {&Manager::AdmobRewardFloorA, &Manager::AdmobRewardFloorB, &Manager::AdmobRewardFloorC,
          &Manager::AdmobRewardFloorD, &Manager::AdmobRewardFloorE, &Manager::AdmobRewardFloorF,
          &Manager::AdmobRewardFloorG, &Manager::AdmobRewardFloorH}},
        {"VantorInterFloor",
         {&Manager::VantorInterFloorA, &Manager::VantorInterFloorB, &Manager::VantorInterFloorC,
          &Manager::VantorInterFloorD, &Manager::VantorInterFloorE, &Manager::VantorInterFloorF,
          &Manager::VantorInterFloorG, &Manager::VantorInterFloorH}},
        {"VantorRewardFloor",
         {&Manager::VantorRewardFloorA, &Manager::VantorRewardFloorB, &Manager::VantorRewardFloorC,
          &Manager::VantorRewardFloorD, &Manager::VantorRewardFloorE, &Manager::VantorRewardFloorF,
          &Manager::VantorRewardFloorG, &Manager::VantorRewardFloorH}},
    }};
    for (const FloorBlock& block : kFloors) {
        for (std::size_t i = 0; i < block.fields.size(); ++i) {
            const std::string key = std::string(block.prefix) + static_cast<char>('A' + i);
            r.flag(key.c_str(), true, this->*block.fields[i]);
        }
    }

    r.text("VersionCodeIos", "410", VersionCodeIos, kMaxVersionBytes, false);
    r.text("VersionCodeGp", "410", VersionCodeGp, kMaxVersionBytes, false);
    r.text("VersionCodeAmz", "410", VersionCodeAmz, kMaxVersionBytes, false);
    r.flag("VersionUpdatePopup", false, VersionUpdatePopup);
    r.flag("VersionForceUpdate", true, VersionForceUpdate);
}

void Manager::ApplySettings(bool fetchOk) {
    (void)fetchOk;  // a failed fetch applies the lookup defaults all the same
    applyRemoteValues(platform::remoteConfig());
    platform::logInfo("APPLY SETTINGS");
    if (VersionUpdatePopup) UpdateControl();
    if (AdsManager* ads = AdsManager::instance) {
        ads->StartInit();
    } else {
        platform::logInfo("ApplySettings: no ad layer yet; its start is skipped");
    }
}

// ---------------------------------------------------------------- version check

std::string Manager::RunningVersion() {
    std::string_view text = platform::versionText();
    constexpr std::string_view kProgram = "tussle ";
    if (text.substr(0, kProgram.size()) == kProgram) text.remove_prefix(kProgram.size());
    return std::string(text);
}

namespace {

// "1.2.10" -> {1, 2, 10}; none for anything but dot-separated digit runs.
std::optional<std::vector<long>> parseVersion(std::string_view text) {
    std::vector<long> parts;
    if (text.empty()) return std::nullopt;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || part.size() > 9) return std::nullopt;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
        }
        long value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);  // at most 9 digits: fits
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

bool Manager::VersionIsLower(std::string_view running, std::string_view expected) {
    const auto a = parseVersion(running);
    const auto b = parseVersion(expected);
    if (!a || !b) return false;
    const std::size_t n = std::max(a->size(), b->size());
    for (std::size_t i = 0; i < n; ++i) {
        const long x = i < a->size() ? (*a)[i] : 0;
        const long y = i < b->size() ? (*b)[i] : 0;
        if (x != y) return x < y;
    }
    return false;
}

VersionPlatform Manager::CurrentVersionPlatform() {
#if defined(__ANDROID__)
    return VersionPlatform::Android;
#elif defined(__APPLE__)
    return VersionPlatform::Ios;  // the iOS build, and the macOS development build with it
#elif defined(_WIN32) || defined(__linux__)
    return VersionPlatform::Desktop;
#else
    return VersionPlatform::Other;
#endif
}

std::optional<std::string> Manager::ExpectedVersionCode(VersionPlatform platform) const {
    switch (platform) {
    case VersionPlatform::Ios: return VersionCodeIos;
    case VersionPlatform::Android: return Amazon ? VersionCodeAmz : VersionCodeGp;
    case VersionPlatform::Desktop: return VersionCodeGp;
    case VersionPlatform::Other: break;
    }
    return std::nullopt;
}

void Manager::UpdateControl() {
    if (Xalt) return;  // the alternate store updates apps by itself
    const std::optional<std::string> expected = ExpectedVersionCode(CurrentVersionPlatform());
    if (!expected) return;
    const std::string running = RunningVersion();
    if (VersionIsLower(running, *expected)) OpenUpdateMePopup(running, *expected);
}

void Manager::OpenUpdateMePopup(std::string_view running, std::string_view expected) {
    platform::logInfo("OpenUpdateMePopup: version " + std::string(expected) + " is out (running " +
                      std::string(running) + ")");
    if (PopupManager::instance == nullptr) {
        platform::logInfo("OpenUpdateMePopup: no PopupManager yet; skipped");
        return;
    }
    PopupManager::instance->OpenPopup(PopupManager::instance->UpdateMePopup, "", "", 0);
}

}  // namespace tussle
