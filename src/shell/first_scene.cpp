/*
 * Runs the start-up scene: awake starts ads and social services and fills in missing preferences,
 * start restores the episode and friend and settles notifications, and StartGame leaves for the
 * map. Preferences, Manager and FriendsManager carry the state between these steps, so the
 * defaults have to be written before start reads them. Callbacks given to services hold a weak
 * handle to the scene object, or nothing at all, because they may run after the scene has gone.
 * The two small helpers keep an object across scenes and show an object once.
 */
#include "shell/first_scene.hpp"

#include <algorithm>
#include <cctype>

#include "board/pieces/stage_loader.hpp"
#include "friends/friends_manager.hpp"
#include "platform/app/app.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/outside/social.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/transition.hpp"

namespace tussle {

namespace {

// Writes 1 only when the key is absent, so a 0 stored by an earlier run survives each later start.
void writeDefault(const char* key) {
    platform::Prefs& p = platform::prefs();
    if (p.hasKey(key)) return;
    p.setInt(key, 1);
    p.flush();
}

// Keeps only the letters, in lower case, so "Chinese (Simplified)" becomes "chinesesimplified" and
// can be matched by its beginning.
std::string squeeze(std::string_view text) {
    std::string out;
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string FirstScene::LanguageCodeFor(std::string_view systemLanguage) {
    // The game's own codes pass through (a language given on the command line).
    static const char* const kCodes[] = {"EN", "FR", "IT", "DE", "KO", "ZH", "JA", "PL", "RU", "TR", "BR", "ES"};
    // This exact match has to come first: "BR" is a game code but not a language part in the
    // table, so further down it would end as "EN".
    for (const char* code : kCodes)
        if (systemLanguage == code) return code;
    const std::string name = squeeze(systemLanguage);
    struct Row {
        const char* iso;
        const char* name;
        const char* code;
    };
    static const Row kTable[] = {
        {"zh", "chinese", "ZH"},  {"fr", "french", "FR"},  {"de", "german", "DE"},  {"it", "italian", "IT"},
        {"ja", "japanese", "JA"}, {"ko", "korean", "KO"},  {"pl", "polish", "PL"},  {"pt", "portuguese", "BR"},
        {"ru", "russian", "RU"},  {"es", "spanish", "ES"}, {"tr", "turkish", "TR"},
    };
    // A locale such as "zh_TW" or "pt-BR" is read by its language part.
    std::string iso = std::string(systemLanguage.substr(0, std::min<std::size_t>(2, systemLanguage.size())));
    for (char& c : iso) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Two characters, or a non-letter in third place, mean a locale code: "pt-BR" is read as "pt"
    // and gives "BR". In "Portuguese" the third character is a letter, so the whole name is
    // compared instead.
    const bool isoForm = systemLanguage.size() == 2 ||
                         (systemLanguage.size() > 2 && !std::isalpha(static_cast<unsigned char>(systemLanguage[2])));
    for (const Row& r : kTable) {
        if (isoForm && iso == r.iso) return r.code;
        // "Chinese", "ChineseSimplified", "ChineseTraditional"
        if (!isoForm && name.rfind(r.name, 0) == 0) return r.code;
    }
    // English has no row in the table, so "en_US" and "English" arrive here together with unknown
    // languages and an empty string.
    return "EN";
}

// ---------------------------------------------------------------- FirstScene

void FirstScene::awake() {
    platform::ads().initialise();
    platform::Social& social = platform::social();
    if (social.isInitialised()) {
        social.activateApp();
    } else {
        // The callback activates the app whatever result it is given, and captures nothing, so it
        // does not depend on this scene still existing.
        social.initialise([](bool) { platform::social().activateApp(); });
    }
    writeDefault("Bildirim");
    writeDefault("NoSleep");
    // start reads this key with a fallback of 0, so without the default a fresh install would
    // begin with notifications off.
    writeDefault("isNotifEnabled");
}

// The handler looks its target up through the weak handle at the moment of delivery; once the
// scene object is gone, an opened notification is ignored here.
void FirstScene::onEnable() {
    platform::ComponentRef<FirstScene> self(this);
    platform::notifications().setOnOpened([self](const platform::Notification& n) {
        if (FirstScene* scene = self.get()) scene->OnLocalNotificationOpened(n);
    });
}

void FirstScene::onDisable() { platform::notifications().setOnOpened(nullptr); }

void FirstScene::start() {
    Manager* m = Manager::instance;
    platform::Prefs& p = platform::prefs();
    // Without a Manager the restore is skipped, and the notification test further down then counts
    // as off.
    if (m != nullptr) {
        m->CurrentEpisode = p.getInt("CurrentEpisode", 0);
        m->MenuToMap = true;
        m->CurrentScene = CURRENT_SCENE::MENU;
        m->BoosterPartyWinLevel = 0;
        CheckRandomPlayRange(m->maxLevel);
    }
    if (FriendsManager* friends = FriendsManager::instance) {
        // The stored index may no longer fit the friends list, so it is clamped once and the same
        // result goes to both selections.
        const int last = friends->ClampFriendIndex(p.getInt("LastSelectedFriend", 0));
        friends->SelectedFriendNum = last;
        friends->SelectedLobbyFriendNum = last;
    }

    platform::Notifications& notes = platform::notifications();
    // Both the Manager's flag and the stored preference must be on. Otherwise "Bildirim" is stored
    // as 0 and pending notifications are cancelled, so none scheduled earlier still arrives.
    if (m != nullptr && m->Bildirim && p.getInt("isNotifEnabled", 0) == 1) {
        p.setInt("Bildirim", 1);
        p.flush();
        if (!notes.isInitialised()) notes.initialise();
    } else {
        p.setInt("Bildirim", 0);
        p.flush();
        notes.cancelAll();
        platform::logInfo("CancelAllPendingLocalNotifications");
    }
    notes.setBadge(0);
    notes.clearDelivered();
    platform::logInfo("ClearAllDeliveredNotifications");

    platform::ComponentRef<FirstScene> self(this);
    // The answer may come after the scene has been left, so the handle is checked before app is
    // written; the log line needs no scene.
    platform::social().checkDependencies([self](const std::string& status) {
        if (status == platform::kDependenciesAvailable) {
            if (FirstScene* scene = self.get()) scene->app = "DefaultInstance";
            platform::logInfo("Platform services are ready");
        } else {
            platform::logError("Could not resolve all platform service dependencies: " + status);
        }
    });
}

void FirstScene::update() {
    const platform::Input* in = platform::Input::current();
    if (in != nullptr && in->backPressed())
        if (platform::Engine* e = platform::Engine::current()) e->requestQuit();
}

// Reports the opened level with the quit, or 0 when there is no GameData to ask.
void FirstScene::onApplicationQuit() {
    const GameData* data = GameData::instance;
    platform::analytics().gameOver(data != nullptr ? data->openedLevel() : 0, "Menu Scene");
}

void FirstScene::LanguageSetup() {
    if (Manager* m = Manager::instance) m->Lang = LanguageCodeFor(platform::deviceLanguage());
}

void FirstScene::VantorAdsStart() { platform::ads().initialise(platform::kVantorAds, kVantorGameId, false); }

void FirstScene::StartGame() {
    FriendsManager* friends = FriendsManager::instance;
    Manager* m = Manager::instance;
    GameData* data = GameData::instance;
    // All three are checked before anything is changed, so a failed start leaves no half-written
    // state and can be called again.
    if (friends == nullptr || m == nullptr || data == nullptr) {
        platform::logError("StartGame: the start-up objects are missing; staying on the start-up screen");
        return;
    }
    // A fresh install writes the default friends file and goes on.
    if (!friends->LoadGameData()) friends->SaveGameData(friends->PrepareGameData());

    platform::Prefs& p = platform::prefs();
    // Above level 1 the stored episode is resumed. At level 1 everything is put back to the
    // beginning: a leftover "CurrentEpisode" of 5 becomes 1, the friend selections return to 0 and
    // stage 1 is loaded before the map opens.
    if (data->openedLevel() > 1) {
        m->CurrentEpisode = p.getInt("CurrentEpisode", 0);
    } else {
        m->CurrentEpisode = 1;
        friends->SelectedFriendNum = 0;
        friends->SelectedLobbyFriendNum = 0;
        friends->SelectedBadFriendNum = 0;
        p.setInt("CurrentEpisode", 1);
        p.flush();
        if (StageLoader* loader = StageLoader::Get()) {
            loader->Stage = 1;
            loader->LoadLevel();
        }
    }
    Transition::LoadLevel("Map", 0.1f, platform::Color::black());
}

void FirstScene::OnLocalNotificationOpened(const platform::Notification& delivered) {
    platform::Notifications& notes = platform::notifications();
    // The service reports only notifications the player opened.
    notes.setBadge(0);
    // The type is tested before get_ref, which throws on a value that is not a string; a missing,
    // non-string or empty action is passed over without a log line.
    const auto action = delivered.userInfo.find("actionId");
    if (action != delivered.userInfo.end() && action->is_string() && !action->get_ref<const std::string&>().empty())
        platform::logInfo("Action ID: " + action->get<std::string>());
    platform::logInfo("Is app in foreground: True");
    notes.clearDelivered();
    platform::logInfo("ClearAllDeliveredNotifications");
}

// ---------------------------------------------------------------- helpers

void DontDestroy::start() { platform::world().dontDestroyOnLoad(&gameObject()); }

void FirstShow::start() {
    platform::Prefs& p = platform::prefs();
    // The key is written at the first showing, not when the object is dismissed, so one showing
    // uses it up even if the player never touches it.
    if (p.hasKey(HasKey)) {
        platform::world().destroy(&gameObject());
        return;
    }
    p.setInt(HasKey, 1);
    p.flush();
}

void FirstShow::update() {
    const platform::Input* in = platform::Input::current();
    // The first press moves _State away from None, so destroy is asked for once even if update
    // runs again before the object is gone.
    if (in == nullptr || !in->pointerDown() || _State != State::None || !TouchDestroy) return;
    _State = State::Dragging;
    platform::world().destroy(&gameObject());
}

void registerFirstScene() {
    // The method names are text that the scene's splash animation calls, so renaming one here
    // means changing the scene data too.
    platform::registry()
        .add<FirstScene>("FirstScene")
        .method("LanguageSetup", &FirstScene::LanguageSetup)
        .method("VantorAdsStart", &FirstScene::VantorAdsStart)
        .method("StartGame", &FirstScene::StartGame);
    platform::registry().add<DontDestroy>("DontDestroy");
    platform::registry()
        .add<FirstShow>("FirstShow")
        .field("HasKey", &FirstShow::HasKey)
        .field("TouchDestroy", &FirstShow::TouchDestroy);
}

}  // namespace tussle
