// The lobby friend's words on the map: the first meeting with the name
// prompt, the remarks after levels, and the upgrade tutorial that leads
// through the friend screens to a free power-rank upgrade.
#include <array>

#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

constexpr const char* kBubble = "SpeechBubblePopup(Clone)";
constexpr const char* kNamePopup = "PlayerNameInputPopup(Clone)";
constexpr const char* kOverlay = "Diffuse(Clone)";
constexpr const char* kHand = "Hand(Clone)";
// The map's own dim and hand, over its canvas (the board's lessons have theirs).
constexpr const char* kOverlayTemplate = "Prefabs/HELP/MapDiffuse";
constexpr const char* kHandTemplate = "Prefabs/HELP/MapHand";
// The friend steps forward, larger than on its stand.
constexpr float kMeetingScale = 1.6f;

bool exists(const char* name) { return platform::world().find(name) != nullptr; }

// The first object at or below `root`, depth first, whose name starts with `prefix`.
platform::GameObject* firstBelowNamedFrom(platform::GameObject* root, std::string_view prefix) {
    if (root == nullptr) return nullptr;
    if (root->name().rfind(prefix, 0) == 0) return root;
    for (int i = 0; i < root->transform().childCount(); ++i)
        if (platform::GameObject* found = firstBelowNamedFrom(root->transform().child(i), prefix)) return found;
    return nullptr;
}

void destroyNamed(const char* name) {
    if (platform::GameObject* obj = platform::world().find(name)) platform::world().destroy(obj);
}

// The first object called `name` at or below `root`, depth first.
platform::GameObject* findBelow(platform::GameObject* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->name() == name) return root;
    for (int i = 0; i < root->transform().childCount(); ++i)
        if (platform::GameObject* hit = findBelow(root->transform().child(i), name)) return hit;
    return nullptr;
}

// Makes `child` a child of `parent`, its local placement kept; nothing when
// either is missing.
void moveUnder(platform::GameObject* child, platform::GameObject* parent) {
    if (child != nullptr && parent != nullptr) child->setParent(parent, false);
}

// A line the friend says, in the player's language, with `name` in place of
// its "#". The English lines keep their own line breaks; their key is the line
// with each break (and the spaces around it) made one space, and a
// translation is one line the bubble wraps.
std::string friendLine(std::string_view english, std::string_view name = {}) {
    std::string key;
    for (std::size_t i = 0; i < english.size(); ++i) {
        if (english[i] != '\n') {
            key += english[i];
            continue;
        }
        while (!key.empty() && key.back() == ' ') key.pop_back();
        while (i + 1 < english.size() && english[i + 1] == ' ') ++i;
        key += ' ';
    }
    std::string shown = Language::Translate(key);
    if (shown == key) shown = std::string(english);
    if (const auto at = shown.find('#'); at != std::string::npos) shown.replace(at, 1, name);
    return shown;
}

// The name of the friend on the map: that of the figure's own record, or
// the lobby friend's when the figure carries none.
std::string lobbyFriendName(const platform::GameObject* figure) {
    const FriendsManager* friends = FriendsManager::instance;
    if (friends == nullptr) return {};
    int index = friends->SelectedLobbyFriendNum;
    if (const Friend* f = figure != nullptr ? figure->getComponent<Friend>() : nullptr) index = f->FrndIndex;
    if (index < 0 || index >= int(friends->FriendsSectors.size())) return {};
    return friends->FriendsSectors[std::size_t(index)].FriendTagSectors.Name;
}

}  // namespace

std::string MapScene::PlayerNameText() {
    const GameData* data = GameData::instance;
    return data != nullptr && data->PlayerName() ? *data->PlayerName() : std::string();
}

std::string MapScene::WinRemark(int index, const std::string& N) {
    static const std::array<const char*, 10> texts = {
        "# you definitely know this business.",
        "What a match!",
        "It was fun! Let's do this again.",
        "Hey you're so good!",
        "# let's continue this way.",
        "# let's definitely do this again!",
        "I love winning with you.",
        "# it was very good game! Let's continue?",
        "It was a very exciting match.",
        "We are stronger together, aren't we?",
    };
    return friendLine(texts[std::size_t(((index % 10) + 10) % 10)], N);
}

std::string MapScene::LoseRemark(int index, const std::string& N) {
    static const std::array<const char*, 10> texts = {
        "# it might be a good idea to upgrade me.",
        "# I know you can do this.",
        "Let's try again.",
        "# we can do it if we're a little more careful.",
        "# Maybe I need to get a little stronger.",
        "# We will achieve this together. Let's just be a little more careful.",
        "# Hey it was my fault. Let's try again.",
        "I should have shot more.",
        "Maybe upgrading me will make things easier.",
        "# Losing makes me very tired.",
    };
    return friendLine(texts[std::size_t(((index % 10) + 10) % 10)], N);
}

platform::Routine MapScene::FriendTalk(std::string Message) {
    Manager* m = Manager::instance;
    if (m == nullptr) co_return;
    // Only the bubble this remark opened goes when its time is up; a later
    // remark's bubble stays for its own 6 s.
    const platform::ObjectRef bubble =
        m->SpeechBubble(SpeechBubbleTarget.get(), Message, SWAP_DIRECTION::TOP, 500, false);
    co_await platform::waitSeconds(6);
    if (platform::GameObject* own = bubble.get()) platform::world().destroy(own);
}

platform::Routine MapScene::FriendFirstTalk() {
    Manager* m = Manager::instance;
    if (m == nullptr) co_return;
    auto say = [this](const std::string& text) {
        if (Manager* manager = Manager::instance)
            manager->SpeechBubble(SpeechBubbleTarget.get(), text, SWAP_DIRECTION::TOP, 500, false);
    };
    // 1.
    m->OnlySpeechBubble = true;
    if (platform::GameObject* canvas = Canvas.get();
        canvas != nullptr && platform::world().hasTemplate(kOverlayTemplate))
        platform::world().instantiate(kOverlayTemplate, canvas);
    say(friendLine("Hello there.Where have you been? \nWe were waiting for you."));
    co_await platform::endOfFrame();
    // 2. The friend steps forward, over the overlay, for the rest of the visit.
    if (platform::GameObject* figure = LobbyFriend.get(); figure != nullptr && Canvas.get() != nullptr) {
        figure->setParent(Canvas.get(), false);
        figure->transform().setLocalScale({kMeetingScale, kMeetingScale, kMeetingScale});
        figure->transform().setLocalPosition({0, -20, 0});
    }
    // 3.
    co_await platform::waitUntil([] { return !exists(kBubble); });
    if (platform::GameObject* figure = LobbyFriend.get()) {
        say(
            friendLine("My name is #. I will help you on this journey.\n We do not have much time. \nBy the way, "
                       "what's your name?",
                       lobbyFriendName(figure)));
    }
    // 4.
    co_await platform::waitUntil([] { return !exists(kBubble); });
    if (const PopupManager* popups = PopupManager::instance) {
        platform::GameObject* canvas = popupCanvas("PlayerNameInputPopup");
        if (canvas != nullptr && popupTemplateExists("PlayerNameInputPopup", popups->PlayerNameInputPopup))
            platform::world().instantiate(popups->PlayerNameInputPopup, canvas);
    }
    co_await platform::endOfFrame();
    // 5.
    co_await platform::waitUntil([] { return !exists(kNamePopup); });
    co_await platform::waitSeconds(1);
    // 6.
    const std::string name = PlayerNameText();
    say(!name.empty()
            ? friendLine("I've never had a friend named # before. \nOK! Let's hurry!\nTap The Play Button!", name)
            : friendLine("OK! Let's hurry! Tap The Play Button!"));
    platform::prefs().setInt("FirstOpenTalk", 1);
    platform::prefs().flush();
    // 7. The buttons wake once the closing bubble is gone.
    co_await platform::waitUntil([] { return !exists(kBubble); });
    destroyNamed(kOverlay);
    if (Manager* manager = Manager::instance) manager->OnlySpeechBubble = false;
}

platform::Routine MapScene::UpgradeTutorial() {
    Manager* m = Manager::instance;
    if (m == nullptr) co_return;
    platform::World& w = platform::world();
    // Each frame until an object of that name exists, then 0.2 s.
    auto waitFor = [](const char* name) { return platform::waitUntil([name] { return exists(name); }); };

    // 1.
    m->UpgradeTutorial = true;
    tutorialStarted_ = true;
    co_await platform::endOfFrame();
    // 2. The friends button.
    const platform::ObjectRef overlay =
        w.hasTemplate(kOverlayTemplate) ? w.instantiate(kOverlayTemplate, Canvas.get()) : nullptr;
    const platform::ObjectRef hand =
        w.hasTemplate(kHandTemplate) ? w.instantiate(kHandTemplate, Canvas.get()) : nullptr;
    moveUnder(overlay.get(), w.find("Button_Friends_Diffuse"));
    co_await platform::endOfFrame();
    moveUnder(hand.get(), HeroesButton.get());
    // 3. The first friend's card in the list.
    co_await waitFor("HeroesList(Clone)");
    co_await platform::waitSeconds(0.2f);
    {
        // The first card of the list (cards are named after their friend).
        platform::ObjectRef sticker = w.find("Sticker_1(Clone)");
        if (sticker.get() == nullptr) sticker = firstBelowNamedFrom(w.find("HeroesList(Clone)"), "Sticker_");
        moveUnder(w.find(kOverlay), w.find("TitleCollected"));
        co_await platform::endOfFrame();
        moveUnder(w.find(kHand), sticker.get());
    }
    // 4. The upgrade button of the friend's page, for nothing.
    co_await waitFor("HeroesDetail(Clone)");
    co_await platform::waitSeconds(0.2f);
    {
        const platform::ObjectRef button = w.find("Button_Upgrade");
        if (platform::GameObject* detail = w.find("HeroesDetail(Clone)")) {
            if (platform::GameObject* price = findBelow(detail, "UpgradePriceText"))
                setLabelText(price, Language::Translate("Free"));
        }
        moveUnder(w.find(kOverlay), w.find("Button_Upgrade_Diffuse"));
        co_await platform::endOfFrame();
        moveUnder(w.find(kHand), button.get());
    }
    // 5. The buy button of the upgrade popup.
    co_await waitFor("PowerRankBuyPopup(Clone)");
    co_await platform::waitSeconds(0.2f);
    {
        const platform::ObjectRef buy = w.find("Buy_Upgrade");
        moveUnder(w.find(kOverlay), w.find("Buy_Upgrade_Diffuse"));
        co_await platform::endOfFrame();
        moveUnder(w.find(kHand), buy.get());
    }
    // 6. Done once the upgrade shows.
    co_await platform::waitUntil([] { return exists("PowerUpedPopup(Clone)"); });
    if (Manager* manager = Manager::instance) manager->UpgradeTutorial = false;
    tutorialStarted_ = false;
    co_await platform::waitSeconds(0.2f);
    // 7.
    destroyNamed(kHand);
    destroyNamed(kOverlay);
    platform::prefs().setInt("ShowHelpUpgrade", 1);
    platform::prefs().flush();
}

}  // namespace tussle
