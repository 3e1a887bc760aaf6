/*
 * Runs the reveal of one chest, from the dropping box to the claim button. DropGiftBox() dresses
 * the popup from RewardManager's selected chest; CallRewardCards() starts a routine that has
 * DrawChest() credit everything and then shows the stored results card by card. Closing the popup
 * during the reveal therefore takes no reward back. NextReward paces the cards: the routine lowers
 * it before a card and waits until it is raised. AdsRewardPopup and RewardPopupObje, also on the
 * manager, coordinate the popup with the extra-chest offer.
 */
#include "economy/reward_popup.hpp"

#include <string>

#include "economy/reward_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/services/log.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Gold and Gem chests skip the box's drop and shake, and the popup's own opening animation.
bool isAmountRow(CHEST_TYPE kind) { return kind == CHEST_TYPE::Gem || kind == CHEST_TYPE::Gold; }

void playState(const platform::ObjectRef& obj, std::string_view state) {
    if (platform::GameObject* o = obj.get())
        if (auto* animator = o->getComponent<platform::Animator>()) animator->play(state);
}

// A manager that has gone also ends the wait, so the routine does not hang on a flag nobody can
// raise.
platform::WaitUntil waitNextReward() {
    return platform::waitUntil(
        [] { return RewardManager::instance == nullptr || RewardManager::instance->NextReward; });
}

// The text in the player's language; itself when the tables lack it.
std::string translated(const std::string& word) {
    std::string t = Language::TranslateWord(word);
    return t.empty() ? word : t;
}

}  // namespace

// The box drops when the popup is first shown, once its parts are awake.
void RewardPopup::start() {
    // `started_` is set after the drop, so this first drop keeps the id that onEnable() took.
    DropGiftBox();
    started_ = true;
}

void RewardPopup::onEnable() {
    // Later enables drop the box at once; the first one only takes the chest id and leaves the
    // drop to start().
    if (started_) {
        DropGiftBox();
        return;
    }
    // The chest this popup was opened for, taken now: another chest could be
    // handed out before the popup's first frame.
    if (RewardManager* rm = RewardManager::instance) {
        pendingId_ = rm->CurrentPendingId();
        if (!rm->AdsRewardPopup || rm->RewardPopupObje.get() == nullptr) rm->RewardPopupObje = object();
    }
}

void RewardPopup::DropGiftBox() {
    RewardManager* rm = RewardManager::instance;
    if (rm == nullptr) return;
    // While the extra-chest offer is up, a popup already registered keeps its place; otherwise
    // this one takes it.
    if (!rm->AdsRewardPopup || rm->RewardPopupObje.get() == nullptr) rm->RewardPopupObje = object();
    // On a repeated drop the popup is being used for another chest, so the id is taken again.
    if (started_) pendingId_ = rm->CurrentPendingId();
    if (!isAmountRow(rm->ChestType)) playState(GiftBox, "GiftBox");
    showObject(OpenButton, true);
    showObject(ClaimButon, false);
    platform::world().destroy(platform::world().find("Hand(Clone)"));
    platform::world().destroy(platform::world().find("Diffuse(Clone)"));
    setLabelText(TitleText, translated(rm->TitleText));
    setLabelText(ChestName, rm->SelectedChestSector.Title.empty() ? "" : translated(rm->SelectedChestSector.Title));
    showPictures();
}

void RewardPopup::showPictures() {
    const RewardManager* rm = RewardManager::instance;
    if (rm == nullptr) return;
    for (size_t i = 0; i < RewardChessObje.size(); ++i) {
        // A picture with a row in ChestManager is matched by that row's kind. Past the end of the
        // rows its position is compared with the enum value, so picture 3 stands for GemChest.
        const bool mine = i < rm->ChestManager.size() ? rm->ChestManager[i].ChestType == rm->ChestType
                                                      : static_cast<int>(i) == static_cast<int>(rm->ChestType);
        showObject(RewardChessObje[i], mine);
    }
}

void RewardPopup::CallRewardCards() {
    // The flag is up from the start of the routine until the draw has returned, so a repeated tap
    // in that span starts nothing.
    if (drawing_) return;
    startRoutine(StartCallRewardCards());
}

// Success is judged by the child count of GiftList, before and after `create` runs. If no child
// was added there is no card to raise NextReward, so it is raised here; the routine would
// otherwise wait forever.
template <class F>
void RewardPopup::addCard(F create) {
    RewardManager* rm = RewardManager::instance;
    platform::GameObject* list = GiftList.get();
    const int before = list != nullptr ? list->transform().childCount() : 0;
    create();
    if (list == nullptr || list->transform().childCount() == before) {
        platform::logError("RewardPopup: a reward card could not be shown; the reveal goes on");
        if (rm != nullptr) rm->NextReward = true;
    }
}

platform::Routine RewardPopup::StartCallRewardCards() {
    RewardManager* rm = RewardManager::instance;
    FriendsManager* roster = FriendsManager::instance;
    if (rm == nullptr) co_return;
    drawing_ = true;
    const CHEST_TYPE kind = rm->ChestType;

    // 1. The box shakes; the board or the map stands still.
    if (roster != nullptr) OldStage = roster->Stage;
    showObject(OpenButton, false);
    showObject(ClaimButon, false);
    // The stage in OldStage comes back at the end of the cards, or in onDestroy() if the popup
    // goes away earlier.
    if (roster != nullptr) roster->Stage = FriendsManager::STAGE_FRIEND::REWARD_LIST;
    if (!isAmountRow(kind) && kind != CHEST_TYPE::Life) playState(GiftBox, "GiftBoxWait");
    rm->RewardPopup = true;
    if (Manager::instance != nullptr) Manager::instance->pause = true;

    // 2-6. The draw, credited at once.
    if (!rm->DrawChest(pendingId_)) {
        // A refused draw has nothing to reveal: the stage is restored and the claim button gives
        // the player a way out.
        if (roster != nullptr) roster->Stage = OldStage;
        showObject(ClaimButon, true);
        drawing_ = false;
        co_return;
    }
    drawing_ = false;
    // DrawChest() selects the row of the pending record, which may differ from the one selected
    // before, so the kind is read again.
    const CHEST_TYPE drawn = rm->ChestType;
    // With 4 booster kinds passed over in the draw, the opening is held back by 0.4 s.
    for (int i = 0; i < rm->BoosterWalkWaits; ++i) co_await platform::waitSeconds(0.1f);

    // 7. Open.
    if (!isAmountRow(drawn))
        if (auto* animator = getComponent<platform::Animator>()) animator->play("GiftBoxOpen");
    // Raised before the first card, so a chest without cards passes the final wait at once.
    rm->NextReward = true;
    playState(GiftBox, "GiftBoxOpen");

    // 8. Friends.
    for (const FriendCardReveal card : rm->FriendCards) {
        // Lowered before the card is made. Doing it afterwards would wipe out the raise from
        // addCard() when a card fails, and the wait below would not end.
        rm->NextReward = false;
        co_await platform::waitSeconds(0.1f);
        addCard([&] {
            if (roster != nullptr) roster->CallRewardFriend(card.index, card.won);
        });
        co_await waitNextReward();
    }
    // 9. The XP has no card.
    co_await platform::waitSeconds(0.1f);
    // 10. Booster kinds.
    for (const BoosterCardReveal card : rm->BoosterCards) {
        // Same lower, create and wait order as for the friends; the gold, life and gem steps
        // repeat it.
        rm->NextReward = false;
        co_await platform::waitSeconds(0.1f);
        addCard([&] {
            if (roster != nullptr) roster->CallRewardBooster(card.kind, card.won);
        });
        co_await waitNextReward();
    }
    // 11. Gold.
    if (rm->RewardGoldValue > 0) {
        co_await platform::waitSeconds(0.1f);
        rm->NextReward = false;
        co_await platform::waitSeconds(0.1f);
        addCard([&] {
            if (roster != nullptr) roster->CallRewardGold();
        });
        co_await waitNextReward();
    }
    // 12. The unlimited-life window.
    if (rm->LifeStep) {
        // A life step without a card adds only the 0.1 s pause after this block.
        if (rm->LifeCard) {
            co_await platform::waitSeconds(0.1f);
            rm->NextReward = false;
            co_await platform::waitSeconds(0.1f);
            addCard([&] {
                if (roster != nullptr) roster->CallRewardLifeTime();
            });
            co_await waitNextReward();
        }
        co_await platform::waitSeconds(0.1f);
    }
    // 13. Gems.
    if (rm->RewardGemValue > 0) {
        co_await platform::waitSeconds(0.1f);
        rm->NextReward = false;
        co_await platform::waitSeconds(0.1f);
        addCard([&] {
            if (roster != nullptr) roster->CallRewardGem();
        });
        co_await waitNextReward();
    }
    // 14-15. The last card is done; one tap anywhere goes on.
    co_await waitNextReward();
    // Restored before the tap, so onDestroy() no longer finds REWARD_LIST and leaves the stage
    // alone.
    if (roster != nullptr) roster->Stage = OldStage;
    // The release of the pointer counts, not the press. While there is no input object the wait
    // simply continues.
    co_await platform::waitUntil([] {
        const platform::Input* in = platform::Input::current();
        return in != nullptr && in->pointerUp();
    });

    // 16-17. The claim, or the extra chest for an ad.
    const Manager* m = Manager::instance;
    // With reward ads off there is no claim step: the tap itself closes the popup.
    if (m == nullptr || !m->RewardAds) {
        platform::world().destroy(&gameObject());
        co_return;
    }
    // No further offer is made when one is already flagged, when extra ads are off, or after a
    // character chest. Clearing the flag lets the next chest make its own offer.
    if (rm->AdsRewardPopup || !m->ExtraRewardAds || drawn == CHEST_TYPE::Character) {
        showObject(ClaimButon, true);
        rm->AdsRewardPopup = false;
    } else {
        // Set before the offer opens, so the offer finds it up. If OpenPopup() returns nothing the
        // flag drops again and the wait below ends at once.
        rm->AdsRewardPopup = true;
        if (PopupManager* popups = PopupManager::instance)
            if (popups->OpenPopup(popups->AdsRewardPopup, "", "", 0) == nullptr) rm->AdsRewardPopup = false;
        co_await platform::waitUntil(
            [] { return RewardManager::instance == nullptr || !RewardManager::instance->AdsRewardPopup; });
    }
    // 18.
    if (RewardManager::instance != nullptr && RewardManager::instance->RewardPopupObje.get() != nullptr) {
        showObject(OpenButton, false);
        showObject(ClaimButon, true);
    }
}

// Places the offer straight on its canvas, without changing the AdsRewardPopup flag. It does
// nothing when extra ads are off or the canvas or template is absent.
void RewardPopup::QuestionAds() {
    const Manager* m = Manager::instance;
    PopupManager* popups = PopupManager::instance;
    if (m == nullptr || popups == nullptr || !m->ExtraRewardAds) return;
    if (platform::GameObject* canvas = popupCanvas("AdsRewardPopup"))
        if (platform::world().hasTemplate(popups->AdsRewardPopup))
            platform::world().instantiate(popups->AdsRewardPopup, canvas);
}

void RewardPopup::lateUpdate() {
    platform::GameObject* list = GiftList.get();
    if (list == nullptr) return;
    std::vector<platform::GameObject*> cards;
    for (const platform::ObjectRef& c : list->children())
        if (platform::GameObject* o = c.get(); o != nullptr && o->activeSelf()) cards.push_back(o);
    const int n = static_cast<int>(cards.size());
    // Positions are recomputed only when the number of active cards changes; inactive cards take
    // no slot.
    if (n == laidOut_) return;
    laidOut_ = n;
    const int rows = (n + kCardsPerRow - 1) / kCardsPerRow;
    for (int i = 0; i < n; ++i) {
        const int row = i / kCardsPerRow;
        // Full rows use kCardsPerRow and the last takes what remains. Two cards left over stand at
        // -0.5 and +0.5 of kCardStepX, so a short row is centred too.
        const int inRow = row + 1 < rows ? kCardsPerRow : n - row * kCardsPerRow;
        const float x = (static_cast<float>(i % kCardsPerRow) - 0.5f * static_cast<float>(inRow - 1)) * kCardStepX;
        const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * kCardStepY;
        cards[static_cast<size_t>(i)]->transform().setLocalPosition({x, y, 0});
    }
}

// Runs however the popup is hidden, so the roster and the map are refreshed after a claim and
// after an early close alike.
void RewardPopup::onDisable() {
    if (FriendsManager* roster = FriendsManager::instance) roster->FriendUpdate();
    if (platform::GameObject* map = platform::world().find("MapScene"))
        if (auto* scene = map->getComponent<MapScene>()) scene->CheckRewards();
}

// A popup that goes away in the middle of its flow (a scene change, the
// offer declined) leaves no flag standing for the next chest.
void RewardPopup::onDestroy() {
    RewardManager* rm = RewardManager::instance;
    // If RewardPopupObje still resolves to an object, a popup is taken to be in charge and its
    // flags are left as they are.
    if (rm == nullptr || rm->RewardPopupObje.get() != nullptr) return;
    rm->RewardPopup = false;
    rm->AdsRewardPopup = false;
    if (FriendsManager* roster = FriendsManager::instance)
        if (roster->Stage == FriendsManager::STAGE_FRIEND::REWARD_LIST) roster->Stage = OldStage;
}

// ---- the box -----------------------------------------------------------------------------------------

void RewardGiftBox::start() { AudioManager::Play(&AudioManager::giftbuton); }

void RewardGiftBox::DropBox() {
    if (auto* animator = getComponent<platform::Animator>()) animator->play("GiftBox");
}

void RewardGiftBox::WaitBox() {
    if (auto* animator = getComponent<platform::Animator>()) animator->play("GiftBoxWait");
}

// Walks all descendants with an explicit stack, leaving out the box's own animator. Only animators
// whose controller holds `state` are played, so parts without that state keep their current
// animation.
void RewardGiftBox::LidState(std::string state) {
    std::vector<platform::GameObject*> stack;
    for (const platform::ObjectRef& c : gameObject().children())
        if (platform::GameObject* o = c.get()) stack.push_back(o);
    while (!stack.empty()) {
        platform::GameObject* o = stack.back();
        stack.pop_back();
        if (auto* animator = o->getComponent<platform::Animator>();
            animator != nullptr && animator->controller() != nullptr && animator->controller()->state(state) != nullptr)
            animator->play(state);
        for (const platform::ObjectRef& c : o->children())
            if (platform::GameObject* k = c.get()) stack.push_back(k);
    }
}

// These three only play sounds and are registered by name below, so the sounds can be triggered
// without changing the animation.
void RewardGiftBox::RewardBoxDrop() { AudioManager::Play(&AudioManager::RewardBoxDropFx); }
void RewardGiftBox::RewardBoxOpen() { AudioManager::Play(&AudioManager::RewardBoxOpenFx); }
void RewardGiftBox::RewardBoxWait() { AudioManager::Play(&AudioManager::RewardBoxWaitFx); }

// The strings are the names by which fields and methods are looked up; renaming a member in C++
// leaves them valid, while changing a string breaks whatever refers to it.
void registerRewardPopup() {
    platform::registry()
        .add<RewardPopup>("RewardPopup")
        .field("ClaimButon", &RewardPopup::ClaimButon)
        .field("OpenButton", &RewardPopup::OpenButton)
        .field("TitleText", &RewardPopup::TitleText)
        .field("ChestName", &RewardPopup::ChestName)
        .field("GiftBox", &RewardPopup::GiftBox)
        .field("GiftList", &RewardPopup::GiftList)
        .field("RewardChessObje", &RewardPopup::RewardChessObje)
        .method("DropGiftBox", &RewardPopup::DropGiftBox)
        .method("CallRewardCards", &RewardPopup::CallRewardCards)
        .method("QuestionAds", &RewardPopup::QuestionAds);
}

void registerRewardGiftBox() {
    platform::registry()
        .add<RewardGiftBox>("RewardGiftBox")
        .method("DropBox", &RewardGiftBox::DropBox)
        .method("WaitBox", &RewardGiftBox::WaitBox)
        .method("RewardBoxDrop", &RewardGiftBox::RewardBoxDrop)
        .method("RewardBoxOpen", &RewardGiftBox::RewardBoxOpen)
        .method("RewardBoxWait", &RewardGiftBox::RewardBoxWait)
        .method("LidState", &RewardGiftBox::LidState);
}

}  // namespace tussle
