// The remote values: their fixed lookup order, the value before the fetch
// ends against the value when a key is absent, range checks on outside
// input, the skipped steps, the second start of the ad layer and the
// version check.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "manager_fixture.hpp"

namespace {

using namespace tussle;
using manager_test::ManagerFixture;

// Records every key looked up, in order, and answers from `values`.
class RecordingConfig final : public platform::RemoteConfig {
public:
    explicit RecordingConfig(nlohmann::json values) { values_.set(std::move(values)); }
    void setSource(std::string) override {}
    // Never calls the completion, so a test that installs this config has to call ApplySettings
    // itself; the values are there from construction on.
    void fetch(OnComplete) override {}
    // Not recorded, so `keys` counts value lookups and a presence check cannot disturb the
    // expected order.
    bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
    // The typed getters record the key first and then let RemoteValues answer, so a key counts as
    // looked up even when it is absent and the default comes back.
    int getInt(std::string_view key, int def) const override {
        note(key);
        return values_.getInt(key, def);
    }
    float getFloat(std::string_view key, float def) const override {
        note(key);
        return values_.getFloat(key, def);
    }
    bool getBool(std::string_view key, bool def) const override {
        note(key);
        return values_.getBool(key, def);
    }
    std::string getString(std::string_view key, std::string def) const override {
        note(key);
        return values_.getString(key, std::move(def));
    }
    // Mutable because the interface declares the getters const, yet they have to record.
    mutable std::vector<std::string> keys;

private:
    // Stores a copy as a string; a string_view kept here could dangle once the caller's key is
    // gone.
    void note(std::string_view key) const { keys.emplace_back(key); }
    platform::RemoteValues values_;
};

class RemoteSettingsTest : public ManagerFixture {
protected:
    // The start-up objects the remote values reach.
    void startUp() {
        // The balancer and the ad layer are optional for ApplySettings, which skips their steps
        // when they do not exist. A test about that case makes the manager alone instead of
        // calling this.
        ai = make<AI>("AI");
        adsManager = make<AdsManager>("AdsManager");
        manager = make<Manager>("Manager");
    }
    AI* ai = nullptr;
    AdsManager* adsManager = nullptr;
    Manager* manager = nullptr;
};

// The lookups in the order the game makes them, one key at a time.
std::vector<std::string> expectedOrder() {
    // Compared element by element, so a new lookup belongs at the exact place where the game makes
    // it, and the count of 64 below changes with it: 27 general keys, 32 floors and 5 version
    // keys.
    std::vector<std::string> keys = {
        "BoosterPartyEventEnable",
        "BeginLevelBoosterPartyEvent",
        "BeginLevelQuestEvent",
        "InterAds",
        "RewardAds",
        "BannerAds",
        "MoreMovesReward",
        "LevelBeginReward",
        "ExtraRewardAds",
        "MediationInter",
        "MediationReward",
        "InterAdsKey",
        "RewardAdsKey",
        "AdmobAdsInter",
        "AdmobAdsReward",
        "AdmobAdsBanner",
        "VantorAdsReward",
        "VantorAdsInter",
        "ShowAdsEvery",
        "FirstShowAds",
        "ChrAdsReward",
        "ChrAdsInter",
        "MessageBoardTitle",
        "MessageBoardInfo",
        "AISimplicity",
        "LifeReplenishTime",
        "LiferecoveryCostPerLife",
        "AdmobInterFloorA",
        "AdmobInterFloorB",
        "AdmobInterFloorC",
        "AdmobInterFloorD",
        "AdmobInterFloorE",
        "AdmobInterFloorF",
        "AdmobInterFloorG",
        "AdmobInterFloorH",
        "AdmobRewardFloorA",
        "AdmobRewardFloorB",
        "AdmobRewardFloorC",
        "AdmobRewardFloorD",
        "AdmobRewardFloorE",
        "AdmobRewardFloorF",
        "AdmobRewardFloorG",
        "AdmobRewardFloorH",
        "VantorInterFloorA",
        "VantorInterFloorB",
        "VantorInterFloorC",
        "VantorInterFloorD",
        "VantorInterFloorE",
        "VantorInterFloorF",
        "VantorInterFloorG",
        "VantorInterFloorH",
        "VantorRewardFloorA",
        "VantorRewardFloorB",
        "VantorRewardFloorC",
        "VantorRewardFloorD",
        "VantorRewardFloorE",
        "VantorRewardFloorF",
        "VantorRewardFloorG",
        "VantorRewardFloorH",
        "VersionCodeIos",
        "VersionCodeGp",
        "VersionCodeAmz",
        "VersionUpdatePopup",
        "VersionForceUpdate",
    };
    return keys;
}

TEST_F(RemoteSettingsTest, TheSixtyFourLookupsRunInTheirFixedOrder) {
    startUp();
    auto config = std::make_unique<RecordingConfig>(nlohmann::json::object());
    // Ownership moves to the platform two lines down; this plain pointer stays usable as long as
    // that config remains installed.
    RecordingConfig* recording = config.get();
    platform::setRemoteConfig(std::move(config));

    manager->ApplySettings(true);

    // Checks the expected list itself first, so a key dropped from it by accident is reported as a
    // wrong count and not as a wrong order.
    ASSERT_EQ(expectedOrder().size(), 64u);
    EXPECT_EQ(recording->keys, expectedOrder());
}

using Setting = std::variant<bool, int, float, std::string>;

// One row per setting, holding its value in two states. Reading goes through a function because
// the values live on two objects, Manager and AI, and have four different types.
struct Default {
    // A label for failure messages, not used for any lookup. Floor rows carry just the group's
    // prefix, so a failure there names the group and not the letter.
    const char* field;
    std::function<Setting(const Manager&, const AI&)> read;
    Setting before;  // until the remote values arrive
    Setting absent;  // when the arrived set lacks the key
};

std::vector<Default> defaults() {
    // These helpers turn a pointer to member into a reader. The pointer is captured by value, so
    // the reader stays valid after the helper and this function have returned.
    auto b = [](bool Manager::*f) { return [f](const Manager& m, const AI&) { return Setting(m.*f); }; };
    auto i = [](int Manager::*f) { return [f](const Manager& m, const AI&) { return Setting(m.*f); }; };
    auto s = [](std::string Manager::*f) { return [f](const Manager& m, const AI&) { return Setting(m.*f); }; };
    // Two variants are equal only when they hold the same alternative, so the type of a literal
    // matters: 1500.0f matches a float field, while a plain 1500 would be stored as an int and
    // never compare equal. The same holds for the texts, which are spelled as std::string.
    std::vector<Default> rows = {
        {"BoosterPartyEventEnable", b(&Manager::BoosterPartyEventEnable), false, true},
        {"BeginLevelBoosterPartyEvent", i(&Manager::BeginLevelBoosterPartyEvent), 20, 15},
        {"BeginLevelQuestEvent", i(&Manager::BeginLevelQuestEvent), 20, 20},
        {"InterAds", b(&Manager::InterAds), false, false},
        {"RewardAds", b(&Manager::RewardAds), false, true},
        {"BannerAds", b(&Manager::BannerAds), false, false},
        {"MoreMovesReward", b(&Manager::MoreMovesReward), false, false},
        {"LevelBeginReward", b(&Manager::LevelBeginReward), false, true},
        {"ExtraRewardAds", b(&Manager::ExtraRewardAds), false, true},
        {"MediationInter", b(&Manager::MediationInter), true, true},
        {"MediationReward", b(&Manager::MediationReward), true, true},
        {"InterAdsKey", i(&Manager::InterAdsKey), 213, 123},
        {"RewardAdsKey", i(&Manager::RewardAdsKey), 213, 123},
        {"AdmobAdsInter", b(&Manager::AdmobAdsInter), false, true},
        {"AdmobAdsReward", b(&Manager::AdmobAdsReward), false, true},
        {"AdmobAdsBanner", b(&Manager::AdmobAdsBanner), false, true},
        {"VantorAdsReward", b(&Manager::VantorAdsReward), false, true},
        {"VantorAdsInter", b(&Manager::VantorAdsInter), false, true},
        {"ShowAdsEvery", i(&Manager::ShowAdsEvery), 0, 1},
        {"FirstShowAds", i(&Manager::FirstShowAds), 0, 5},
        {"ChrAdsReward", b(&Manager::ChrAdsReward), false, false},
        {"ChrAdsInter", b(&Manager::ChrAdsInter), false, false},
        {"MessageBoardTitle", s(&Manager::MessageBoardTitle), std::string(), std::string("Unlimited Life Week!")},
        {"MessageBoardInfo", s(&Manager::MessageBoardInfo), std::string(),
         std::string("Enjoy unlimited lives this week!")},
        {"AISimplicity", [](const Manager&, const AI& a) { return Setting(a.Simplicity); }, 1500.0f, 3000.0f},
        {"lifeReplenishTime", [](const Manager& m, const AI&) { return Setting(m.lifeReplenishTime); }, 900.0f,
         1200.0f},
        {"recoveryCostPerLife", i(&Manager::recoveryCostPerLife), 0, 20},
        {"VersionCodeIos", s(&Manager::VersionCodeIos), std::string(), std::string("410")},
        {"VersionCodeGp", s(&Manager::VersionCodeGp), std::string(), std::string("410")},
        {"VersionCodeAmz", s(&Manager::VersionCodeAmz), std::string(), std::string("410")},
        {"VersionUpdatePopup", b(&Manager::VersionUpdatePopup), false, false},
        {"VersionForceUpdate", b(&Manager::VersionForceUpdate), false, true},
    };
    // The floors share one pair of values, false before and true when absent, so they are listed
    // as four groups of eight members and expanded below into 32 rows, next to the 32 written out
    // above.
    const std::vector<std::pair<const char*, std::vector<bool Manager::*>>> floors = {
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
    };
    for (const auto& [prefix, fields] : floors) {
        for (bool Manager::*f : fields) rows.push_back({prefix, b(f), false, true});
    }
    return rows;
}

// Separates two kinds of default that are easy to mix up: the field's initial value and the
// fallback passed to the lookup. BeginLevelBoosterPartyEvent starts at 20 but becomes 15 when its
// key is absent, and InterAdsKey goes from 213 to 123. Changing one of the two in the game must
// not silently change the other.
TEST_F(RemoteSettingsTest, FieldsHoldTheirStartValueUntilArrivalAndTheLookupDefaultWhenAbsent) {
    startUp();
    ai->Simplicity = 1500;  // as the start-up scene sets it
    const auto rows = defaults();
    ASSERT_EQ(rows.size(), 64u);
    // Has to run before the arrival, which overwrites the fields.
    for (const Default& row : rows) EXPECT_EQ(row.read(*manager, *ai), row.before) << row.field << " before";

    // An empty object is a successful fetch without any keys, so every lookup falls back to its
    // default.
    arrive(nlohmann::json::object());

    for (const Default& row : rows) EXPECT_EQ(row.read(*manager, *ai), row.absent) << row.field << " absent";
}

TEST_F(RemoteSettingsTest, AFailedFetchStillAppliesTheLookupDefaults) {
    startUp();
    platform::LogCapture log;
    // The payload says true for InterAds while the lookup default is false, so the field shows
    // which of the two was used.
    arrive(nlohmann::json{{"InterAds", true}}, /*ok=*/false);
    EXPECT_TRUE(log.contains("APPLY SETTINGS"));
    // RewardAds starts as false and InterAdsKey as 213, so true here and 123 below prove that the
    // defaults were really written and the fields were not just left alone.
    EXPECT_TRUE(manager->RewardAds);
    EXPECT_FALSE(manager->InterAds) << "nothing of a failed fetch is used";
    EXPECT_EQ(manager->InterAdsKey, 123);
}

// One row per field checked after a single arrival. All rows share that arrival, so the outcome of
// one key must not depend on a bad value under another.
struct Arrival {
    const char* what;
    std::function<Setting(const Manager&, const AI&)> read;
    Setting expected;
    const char* logLine;  // a line the check must write; nullptr = none
};

TEST_F(RemoteSettingsTest, PresentValuesApplyAndOutsideValuesAreChecked) {
    startUp();
    // Differs from the lookup default of 3000, so the result tells whether a rejected value keeps
    // the current one or falls back to the default.
    ai->Simplicity = 1500;
    // Bad input ends in one of two ways. A value that cannot be read as the wanted type counts as
    // absent and gives the lookup default: RewardAds "yes" becomes true although the field started
    // as false. A value that reads well but fails its check leaves the field as it was:
    // InterAdsKey 999 is a proper int, so the field stays at 213 and does not become 123.
    const nlohmann::json values = {
        {"InterAds", true},
        {"BeginLevelQuestEvent", 35},
        {"RewardAdsKey", 321},
        {"LifeReplenishTime", 600},
        {"MessageBoardInfo", "Sınırsız can\nhaftası!"},
        {"RewardAds", "yes"},              // wrong type
        {"LiferecoveryCostPerLife", 2.5},  // wrong type
        {"FirstShowAds", 3000000000LL},    // beyond an int
        {"InterAdsKey", 999},              // not an order of the three networks
        {"ShowAdsEvery", -1},
        {"BeginLevelBoosterPartyEvent", -3},
        {"AISimplicity", 0},
        {"MessageBoardTitle", "Hi\u0007there"},
        {"VersionCodeGp", std::string(40, '1')},
    };
    // Opened before the arrival because the checks write their lines while the settings are being
    // applied.
    platform::LogCapture log;
    arrive(values);

    auto b = [](bool Manager::*f) { return [f](const Manager& m, const AI&) { return Setting(m.*f); }; };
    auto i = [](int Manager::*f) { return [f](const Manager& m, const AI&) { return Setting(m.*f); }; };
    auto s = [](std::string Manager::*f) { return [f](const Manager& m, const AI&) { return Setting(m.*f); }; };
    // The two text rules show side by side here. A line break and letters beyond ASCII pass, while
    // the control character U+0007 rejects the whole text: the title stays empty, neither cut down
    // nor replaced by the lookup default "Unlimited Life Week!".
    const std::vector<Arrival> rows = {
        {"present bool", b(&Manager::InterAds), true, nullptr},
        {"present int", i(&Manager::BeginLevelQuestEvent), 35, nullptr},
        {"present order", i(&Manager::RewardAdsKey), 321, nullptr},
        {"present whole number as seconds", [](const Manager& m, const AI&) { return Setting(m.lifeReplenishTime); },
         600.0f, nullptr},
        {"letters beyond ASCII and line breaks are fine", s(&Manager::MessageBoardInfo),
         std::string("Sınırsız can\nhaftası!"), nullptr},
        {"wrong type: lookup default", b(&Manager::RewardAds), true, nullptr},
        {"fraction for a count: lookup default", i(&Manager::recoveryCostPerLife), 20, nullptr},
        {"beyond an int: lookup default", i(&Manager::FirstShowAds), 5, nullptr},
        {"unknown order keeps 213", i(&Manager::InterAdsKey), 213,
         "Remote config: \"InterAdsKey\" = 999 is out of range; keeping 213"},
        {"negative interval keeps 0", i(&Manager::ShowAdsEvery), 0,
         "Remote config: \"ShowAdsEvery\" = -1 is out of range; keeping 0"},
        {"negative level keeps 20", i(&Manager::BeginLevelBoosterPartyEvent), 20,
         "Remote config: \"BeginLevelBoosterPartyEvent\" = -3 is out of range; keeping 20"},
        {"zero simplicity keeps the scene's", [](const Manager&, const AI& a) { return Setting(a.Simplicity); },
         1500.0f, "Remote config: \"AISimplicity\" = 0 is out of range; keeping 1500"},
        {"control character keeps the old text", s(&Manager::MessageBoardTitle), std::string(),
         "Remote config: \"MessageBoardTitle\" is not a usable text; keeping the current one"},
        {"overlong version keeps the old one", s(&Manager::VersionCodeGp), std::string(),
         "Remote config: \"VersionCodeGp\" is not a usable text; keeping the current one"},
    };
    for (const Arrival& row : rows) {
        EXPECT_EQ(row.read(*manager, *ai), row.expected) << row.what;
        // A row without a line tests the value alone; it does not assert that the log stayed
        // silent.
        if (row.logLine) {
            // Exactly one line is wanted, so a check that ran twice or warned twice would fail as
            // well.
            EXPECT_EQ(countLines(log, row.logLine), 1) << row.what;
        }
    }
}

// Shows that "keeping" means the latest accepted value. After 600 and 7 have arrived, -1 and -7
// leave 600 and 7 in place, not the start values 900 and 0 and not the lookup defaults 1200 and
// 20.
TEST_F(RemoteSettingsTest, AnOutOfRangeValueKeepsTheValueOfTheEarlierArrival) {
    startUp();
    arrive({{"LifeReplenishTime", 600}, {"LiferecoveryCostPerLife", 7}});
    EXPECT_EQ(manager->lifeReplenishTime, 600.0f);
    platform::LogCapture log;
    // The second set is installed and applied by hand because RecordingConfig never completes a
    // fetch. The manager is the same one, so its fields still hold the first arrival.
    platform::setRemoteConfig(
        std::make_unique<RecordingConfig>(nlohmann::json{{"LifeReplenishTime", -1}, {"LiferecoveryCostPerLife", -7}}));
    manager->ApplySettings(true);
    EXPECT_EQ(manager->lifeReplenishTime, 600.0f);
    EXPECT_EQ(manager->recoveryCostPerLife, 7);
    EXPECT_TRUE(log.contains("Remote config: \"LifeReplenishTime\" = -1 is out of range; keeping 600"));
}

TEST_F(RemoteSettingsTest, ArrivalStartsTheAdLayerASecondTime) {
    startUp();
    // Guards the rest of the test: with the slot still empty here, whatever it holds later must
    // come from the arrival.
    ASSERT_EQ(adsManager->intera, tussle::AD_SLOT::NONE) << "the ad layer's own start runs only with the first frame";
    arrive({{"InterAdsKey", 321}, {"RewardAdsKey", 123}, {"RewardAds", true}, {"ChrAdsReward", true}});
    // The remote keys are applied to the slots, and the rewarded ads are asked for.
    EXPECT_EQ(adsManager->InterAdsKey, 321);
    // The digits of a key name networks and their positions name slots. In 321 the leading 3 puts
    // CHR into intera and the closing 1 puts ADMOB into interc; in 123 the closing 3 puts CHR into
    // rewardc.
    EXPECT_EQ(adsManager->intera, tussle::AD_SLOT::CHR);
    EXPECT_EQ(adsManager->interc, tussle::AD_SLOT::ADMOB);
    EXPECT_EQ(adsManager->rewardc, tussle::AD_SLOT::CHR);
    const platform::FakeAds::Request chartboost{platform::AdKind::Rewarded, std::string(platform::kChartboost),
                                                std::string(platform::kDefaultPlacement)};
    // Searches the whole list of loads, since the restart may ask for other ads too and their
    // order does not matter here. Kind, network and placement must all match.
    EXPECT_NE(std::find(ads->loads().begin(), ads->loads().end(), chartboost), ads->loads().end());
}

TEST_F(RemoteSettingsTest, MissingBalancerAndAdLayerSkipTheirStepsWithALogLine) {
    // Only the manager is made, without startUp, so both the balancer and the ad layer are
    // missing.
    manager = make<Manager>("Manager");
    auto config = std::make_unique<RecordingConfig>(nlohmann::json{{"InterAds", true}});
    RecordingConfig* recording = config.get();
    platform::setRemoteConfig(std::move(config));
    platform::LogCapture log;

    manager->ApplySettings(true);

    EXPECT_TRUE(manager->InterAds);
    EXPECT_EQ(manager->VersionCodeAmz, "410") << "the lookups after the skipped one still run";
    // The step is skipped before its lookup, so the key is not even asked for: 64 lookups less
    // this one leaves the 63 below.
    EXPECT_EQ(std::count(recording->keys.begin(), recording->keys.end(), "AISimplicity"), 0);
    EXPECT_EQ(recording->keys.size(), 63u);
    EXPECT_TRUE(log.contains("ApplySettings: no balancer yet; \"AISimplicity\" is not applied"));
    EXPECT_TRUE(log.contains("ApplySettings: no ad layer yet; its start is skipped"));
    EXPECT_FALSE(ads->isInitialised());
}

TEST_F(RemoteSettingsTest, AManagerGoneBeforeArrivalAppliesNothing) {
    startUp();
    // The manager is gone before the values come in, so the arrival has to cope without it. The
    // fixture's pointer dangles from here on, which is why the test looks at the log and never at
    // the manager's fields.
    destroyNow(manager);
    platform::LogCapture log;
    arrive(nlohmann::json::object());
    EXPECT_FALSE(log.contains("APPLY SETTINGS"));
}

// The comparison goes part by part as numbers, from the left. 1.2.9 is lower than 1.2.10 because 9
// < 10, although plain text order would say the opposite, and a missing part counts as zero, so
// 0.1 and 0.1.0 are equal in both directions.
TEST(VersionCheck, ComparesDottedNumbers) {
    struct Case {
        const char* running;
        const char* expected;
        bool lower;
    };
    // Some rows look odd but pin down real rules. A bare number is a version with one part, so
    // 0.1.0 is lower than 410 because 0 < 410, and a leading zero is accepted in 01.0. The ten
    // digits of 1234567890 are refused: had they been read as a number, the answer would be true.
    const std::vector<Case> cases = {
        {"1.2.9", "1.2.10", true},
        {"1.2.10", "1.2.9", false},
        {"0.1.0", "0.1.0", false},
        {"0.1", "0.1.0", false},
        {"0.1.0", "0.1", false},
        {"0.1.0", "0.1.1", true},
        {"0.1.0", "0.2", true},
        {"1.0.0", "0.9.99", false},
        {"2", "10", true},
        {"0.1.0", "410", true},
        {"0.1.0", "01.0", true},
        {"9.9.9", "10", true},
        // unparsable on either side never asks for an update
        {"0.1.0", "", false},
        {"0.1.0", "abc", false},
        {"0.1.0", "1..2", false},
        {"0.1.0", "1.2.", false},
        {"0.1.0", ".1", false},
        {"0.1.0", " 1.2", false},
        {"0.1.0", "-1", false},
        {"0.1.0", "+2", false},
        {"0.1.0", "1.2a", false},
        {"0.1.0", "1.2-beta", false},
        {"0.1.0", "1234567890", false},
        {"tussle 0.1.0", "9", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Manager::VersionIsLower(c.running, c.expected), c.lower)
            << "\"" << c.running << "\" < \"" << c.expected << "\"";
    }
}

// The name has to go because VersionIsLower cannot read "tussle 0.1.0" and would then answer false
// for any store version, which would silence the update prompt for good.
TEST(VersionCheck, TheRunningVersionIsTheProgramVersionWithoutItsName) {
    // Tied to the version of the program. When that changes, this line and the version check at
    // the end, whose cases are chosen around 0.1.0, change together.
    EXPECT_EQ(Manager::RunningVersion(), "0.1.0");
}

// The platform is passed in as an argument, so the choice for phones can be tested in a desktop
// build.
TEST_F(RemoteSettingsTest, EachPlatformChecksAgainstItsStoresCode) {
    startUp();
    // Markers instead of versions: the code is handed back as it stands, without being parsed, and
    // three different texts show which field it came from.
    manager->VersionCodeIos = "ios";
    manager->VersionCodeGp = "gp";
    manager->VersionCodeAmz = "amz";
    struct Case {
        VersionPlatform platform;
        bool amazon;
        // Empty when the platform has no store code to compare with, which differs from a code
        // that is an empty text.
        std::optional<std::string> code;
    };
    // The Amazon flag matters on Android alone, where it swaps "gp" for "amz"; on iOS and desktop
    // both settings of the flag give the same code.
    const std::vector<Case> cases = {
        {VersionPlatform::Ios, false, "ios"},          {VersionPlatform::Ios, true, "ios"},
        {VersionPlatform::Android, false, "gp"},       {VersionPlatform::Android, true, "amz"},
        {VersionPlatform::Desktop, false, "gp"},       {VersionPlatform::Desktop, true, "gp"},
        {VersionPlatform::Other, false, std::nullopt},
    };
    for (const Case& c : cases) {
        manager->Amazon = c.amazon;
        EXPECT_EQ(manager->ExpectedVersionCode(c.platform), c.code)
            << static_cast<int>(c.platform) << " amazon " << c.amazon;
    }
}

// A prompt needs three things at once: the check switched on, a build that is not Xalt, and a
// readable store code above the running 0.1.0. With 0.2.0 the first parts tie and 1 < 2 decides.
// The last two cases send 9.0.0, which is clearly newer, so only the switch or the Xalt flag can
// be what holds the prompt back.
TEST_F(RemoteSettingsTest, TheVersionCheckPromptsOnlyWhenThisBuildIsOlder) {
    // Stops the test on other platforms, since the cases fill in only VersionCodeGp and would say
    // nothing about a build that reads another code.
    ASSERT_EQ(Manager::CurrentVersionPlatform(), VersionPlatform::Desktop) << "desktop builds use the Gp code";
    struct Case {
        const char* what;
        bool check;  // "VersionUpdatePopup"
        bool xalt;
        const char* code;  // "VersionCodeGp"
        bool prompt;
    };
    const std::vector<Case> cases = {
        {"newer version out", true, false, "0.2.0", true},    {"same version", true, false, "0.1.0", false},
        {"older version out", true, false, "0.0.9", false},   {"unparsable code", true, false, "latest", false},
        {"check switched off", false, false, "9.0.0", false}, {"alternate store build", true, true, "9.0.0", false},
    };
    startUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on each pass because one manager serves all the cases and would otherwise carry the
        // flag over.
        manager->Xalt = c.xalt;
        platform::setRemoteConfig(std::make_unique<RecordingConfig>(
            nlohmann::json{{"VersionUpdatePopup", c.check}, {"VersionCodeGp", c.code}}));
        // A new capture for each case. The first case does prompt, and a capture shared by the
        // loop would still hold its line while later cases are checked.
        platform::LogCapture log;
        manager->ApplySettings(true);
        // The log line stands for the popup here. It contains both versions, so a prompt built
        // from the wrong store code would not match.
        const bool prompted =
            log.contains("OpenUpdateMePopup: version " + std::string(c.code) + " is out (running 0.1.0)");
        EXPECT_EQ(prompted, c.prompt);
    }
}

}  // namespace
