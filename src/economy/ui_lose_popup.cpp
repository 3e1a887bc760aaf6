/*
 * Runs the choice after a lost level: continue for gems, continue for a rewarded ad, or give up.
 * Both continue paths restore health when the friend is dead and set the moves otherwise, reopen
 * the board, leave it waiting for a swap and finish in closeLosePopups. The ad path is split in
 * two: RewardKeepButtonClick sets `adRequested_` and the board's MovesReward, and the completion
 * handler, subscribed in onEnable, pays out only while those marks stand. Giving up goes through
 * MoreClick to bookLoss, whose `booked_` flag shuts the continue buttons and further presses of
 * MoreClick.
 */
#include "economy/ui_lose_popup.hpp"

#include <algorithm>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/ui_top.hpp"
#include "friends/ai.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/slider.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/background_music.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"
#include "shell/transition.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Searched in this order by closeLosePopups. MorePopup(Clone) is not listed, so that screen is
// left alone when a lose popup is closed.
constexpr const char* kLosePopups[] = {"LosePopup(Clone)", "LoseFriendPopup(Clone)", "LosePopupAgain(Clone)"};

// The board object "Board" and its board, or null.
itemGrid* findBoard() {
    platform::GameObject* obj = platform::world().find("Board");
    return obj != nullptr ? obj->getComponent<itemGrid>() : nullptr;
}

int currentLevel() {
    const StageLoader* loader = StageLoader::Get();
    return loader != nullptr ? loader->Stage : 0;
}

// The friend's health bar set to `value` (its maximum raised when it is
// lower, so the health given is the health shown), and its label.
void giveHealth(itemGrid& board, float value) {
    // The maximum goes up before the value is set. With a maximum of 20, giving 30 raises it to
    // 30, while giving 10 leaves it at 20.
    if (platform::GameObject* bar = board.Health.get())
        if (auto* slider = bar->getComponent<platform::Slider>()) slider->maxValue = std::max(slider->maxValue, value);
    board.SetFriendHealthValue(value);
}

UITop* header() { return platform::world().findObjectOfType<UITop>(); }

void sendEvent(std::string_view name) { platform::analytics().logEvent(name); }

}  // namespace

void UILosePopup::start() {
    if (itemGrid* board = findBoard()) board->MovesReward = false;
    adRequested_ = false;
    showObject(LoseBox, false);
    showObject(QuestLoseBox, false);
    const Manager* m = Manager::instance;
    const itemGrid* board = findBoard();
    // The two amounts are written only when both labels exist. BadFriendDead picks which pair of
    // Manager values is shown, the same choice the continue handlers make when they give health.
    if (m != nullptr && BuyMoveText.get() != nullptr && RewardAdsMoveText.get() != nullptr) {
        const bool badDead = board != nullptr && board->BadFriendDead;
        setLabelText(BuyMoveText, "+" + std::to_string(badDead ? m->BuyMoreMoveValueBadFriendDead
                                                               : m->BuyMoreMoveValueBadFriendLive));
        setLabelText(RewardAdsMoveText, "+" + std::to_string(badDead ? m->RewardAdsMoreMoveValueBadFriendDead
                                                                     : m->RewardAdsMoreMoveValueBadFriendLive));
    }
    if (const GameData* gd = GameData::instance) setLabelText(coinText, std::to_string(gd->PlayerGems()));
    if (m != nullptr) setLabelText(CostText, std::to_string(m->keepPlayingCost));
    if (board != nullptr) setLabelText(TrophyText, "-" + std::to_string(board->TrophyDesreaseAmount));
    if (BackgroundMusic* music = BackgroundMusic::instance) music->StopMusic();
    // The more popup shares this class, so the alert is held back while that popup is in the
    // world.
    if (platform::world().find("MorePopup(Clone)") == nullptr) AudioManager::Play(&AudioManager::PopupLoseAlertAudio);
}

void UILosePopup::onEnable() {
    if (itemGrid* board = findBoard()) board->state = GAME_STATE::OPENING_POPUP;
    // The callback holds a component reference rather than `this`: an event that arrives after the
    // popup is gone finds null and does nothing.
    platform::ComponentRef<UILosePopup> self(this);
    adToken_ = platform::ads().subscribe([self](const platform::AdEvent& e) {
        UILosePopup* popup = self.get();
        if (popup == nullptr) return;
        if (e.kind == platform::AdEventKind::RewardedCompleted) popup->RewardedAdCompletedHandler(e);
        if (e.kind == platform::AdEventKind::RewardedSkipped) popup->RewardedAdSkippedHandler(e);
    });
}

void UILosePopup::onDisable() {
    // Token 0 means no subscription. Clearing it after unsubscribing keeps a second disable from
    // handing back the same token, and the next enable subscribes afresh.
    if (adToken_ != 0) platform::ads().unsubscribe(adToken_);
    adToken_ = 0;
    if (itemGrid* board = findBoard()) board->state = GAME_STATE::WAITING_USER_SWAP;
}

void UILosePopup::closeLosePopups() {
    // Closes at most one popup per call. One that is already closing is passed over, so the search
    // moves to the next name; one without a Popup component is destroyed directly.
    for (const char* name : kLosePopups) {
        platform::GameObject* obj = platform::world().find(name);
        if (obj == nullptr) continue;
        Popup* popup = obj->getComponent<Popup>();
        if (popup != nullptr && popup->isClosing()) continue;
        if (popup != nullptr) popup->CloseInfoPopup();
        else platform::world().destroy(obj);
        break;
    }
    if (itemGrid* board = findBoard()) board->MovesReward = false;
}

void UILosePopup::KeepButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    GameData* gd = GameData::instance;
    const Manager* m = Manager::instance;
    if (gd == nullptr || m == nullptr || booked_) return;
    if (gd->PlayerGems() < m->keepPlayingCost) {
        // The shop opens only if ShopPopupMap(Clone) is not already in the world. Nothing has been
        // charged and this popup is not closed, so the player can press again after getting gems.
        if (platform::world().find("ShopPopupMap(Clone)") == nullptr)
            if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->ShopPlayPopup, "", "", 0);
        return;
    }
    itemGrid* board = findBoard();
    if (board == nullptr) {
        // Nothing to continue: nothing is charged.
        platform::logInfo("Continue for gems: no board, nothing charged");
        closeLosePopups();
        return;
    }
    // All early returns lie above, so a charge is always followed by the continue.
    AudioManager::Play(&AudioManager::CoinPayAudio);
    gd->PlayerGems(gd->PlayerGems() - m->keepPlayingCost);

    // A dead friend gets health and no moves; otherwise the header sets the move count instead.
    // FriendDead is cleared after the health is given because a later continue chooses by it
    // again.
    if (board->FriendDead) {
        giveHealth(*board, static_cast<float>(board->BadFriendDead ? m->BuyMoreMoveValueBadFriendDead
                                                                   : m->BuyMoreMoveValueBadFriendLive));
        board->FriendDead = false;
    } else if (UITop* top = header()) {
        top->Set5Moves();
    }
    board->shootRequest = 0;
    board->SetFriendHealthValue(board->HealthValue());
    board->ReopenAfterLoss();
    board->state = GAME_STATE::WAITING_USER_SWAP;
    board->checkHintCall = 0;
    board->Hint();
    if (!platform::ads().isInterstitialReady())
        if (AdsManager* ads = AdsManager::instance) ads->LoadInter();
    // The three special pieces of the continue gift come with the booster gifts.
    if (const platform::TypeInfo* info = platform::registry().find("itemGrid");
        info != nullptr && info->method("AddThreeBooster") != nullptr)
        platform::callMethod(*board, "AddThreeBooster");
    if (BackgroundMusic* music = BackgroundMusic::instance) music->PlayMusic();

    closeLosePopups();
    sendEvent("BuyMoreMoves");
}

void UILosePopup::RewardKeepButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (booked_) return;
    // Both marks are set before the ad is shown, so a completion event that comes straight back
    // already finds them.
    adRequested_ = true;
    if (itemGrid* board = findBoard()) board->MovesReward = true;
    if (AdsManager* ads = AdsManager::instance) ads->ShowReward();
}

void UILosePopup::RewardedAdCompletedHandler(const platform::AdEvent&) {
    // Only the ad this popup asked for, once.
    if (!adRequested_) return;
    itemGrid* board = findBoard();
    // With a board, its mark must agree with this popup's own, so a request the board no longer
    // holds pays nothing. Without a board the handler goes on only to close the popup and load the
    // next ad.
    if (board != nullptr && !board->MovesReward) return;
    // Cleared before the grant, so a second completion event stops at the first test.
    adRequested_ = false;
    const Manager* m = Manager::instance;
    if (board != nullptr && m != nullptr) {
        std::string_view event;
        if (board->FriendDead) {
            giveHealth(*board, static_cast<float>(board->BadFriendDead ? m->RewardAdsMoreMoveValueBadFriendDead
                                                                       : m->RewardAdsMoreMoveValueBadFriendLive));
            board->FriendDead = false;
            board->RewardMoreHealtUsed = true;
            event = "AdsMoreHealtMoves";
        } else {
            if (UITop* top = header()) top->Set2Moves();
            board->RewardMoreMoveUsed = true;
            event = "AdsMoreMoves";
        }
        sendEvent(event);
        if (BackgroundMusic* music = BackgroundMusic::instance) music->PlayMusic();
        board->ReopenAfterLoss();
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->checkHintCall = 0;
        board->Hint();
    }
    closeLosePopups();
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

void UILosePopup::RewardedAdSkippedHandler(const platform::AdEvent&) {
    platform::logInfo("Rewarded ad was skipped. The user should NOT be rewarded.");
    // The marks are dropped only if this popup asked for the ad; the next ad is loaded either way.
    if (adRequested_) {
        adRequested_ = false;
        if (itemGrid* board = findBoard()) board->MovesReward = false;
    }
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

void UILosePopup::MoreClick() {
    if (booked_) return;
    // Once the popup has begun to close, a further press must not book the loss.
    if (const Popup* popup = getComponent<Popup>(); popup != nullptr && popup->isClosing()) return;
    Manager* m = Manager::instance;
    GameData* gd = GameData::instance;
    // Each press advances one stage and returns. With 3 quest items and the event level reached,
    // presses one and two warn and press three books the loss; with 0 items the second press books
    // it.
    if (!LoseAlert) {
        LoseAlert = true;
        showObject(LoseBox, true);
        AudioManager::Play(&AudioManager::PopupSwoshAudio);
        if (m != nullptr)
            m->SpeechBubble(FriendTargetNull.get(),
                            Language::Translate(m->BoosterPartyWinLevel >= 1
                                                    ? "You will lose your Party Ticket and Trophies!"
                                                    : "You will lose your Trophies!"),
                            SWAP_DIRECTION::TOP, 200, false);
        return;
    }
    if (!QuestLoseAlert && gd != nullptr && m != nullptr && gd->WinQuestAmount > 0 &&
        gd->openedLevel() >= m->BeginLevelQuestEvent) {
        QuestLoseAlert = true;
        setLabelText(RewardQuestText, std::to_string(gd->WinQuestAmount));
        // Without a quest box the trophy box stays visible and the speech bubble alone carries the
        // warning.
        if (QuestLoseBox.get() != nullptr) {
            showObject(LoseBox, false);
            showObject(QuestLoseBox, true);
        }
        AudioManager::Play(&AudioManager::PopupSwoshAudio);
        m->SpeechBubble(FriendTargetNull.get(),
                        Language::TranslateFilled("You will lose your collected # Quest Items!",
                                                  std::to_string(gd->WinQuestAmount)),
                        SWAP_DIRECTION::TOP, 200, false);
        return;
    }
    bookLoss();
}

void UILosePopup::bookLoss() {
    // Set before anything else, so the trophies and counters below are booked once, even if a call
    // here leads back to a button handler.
    booked_ = true;
    Manager* m = Manager::instance;
    if (GameData* gd = GameData::instance) gd->WinQuestAmount = 0;
    itemGrid* board = findBoard();
    if (board != nullptr) board->BadFriendDead = false;
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    // The warning bubble belongs to this popup.
    if (platform::GameObject* bubble = platform::world().find("SpeechBubblePopup(Clone)"))
        platform::world().destroy(bubble);
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->MorePopup, "", "", 0);
    if (Popup* popup = getComponent<Popup>()) popup->CloseInfoPopup();
    if (board != nullptr) board->MovesReward = false;
    // With the request dropped, an ad that completes after the give-up grants nothing.
    adRequested_ = false;
    AudioManager::Play(&AudioManager::PopupLoseAudio);
    const int level = currentLevel();
    platform::analytics().levelFail(std::to_string(level));
    platform::analytics().trackEvent("LEVEL FAIL", {{"Level Number ", level}}, platform::AttributionType::View);
    if (board != nullptr) {
        // The label is written after this call, so it shows the amount as the call left it.
        board->TrophyDesrease();
        setLabelText(TrophyText, "-" + std::to_string(board->TrophyDesreaseAmount));
    }
    if (AI* ai = AI::instance) {
        // Both loss counters rise by one while WinLevel falls back to 0, so a count of 4 wins is
        // gone after one loss.
        ++ai->PlayerTotalLose;
        ai->LoseLevel(ai->LoseLevel() + 1);
        ai->WinLevel(0);
    }
    if (m != nullptr) m->BoosterPartyWinLevel = 0;
}

void UILosePopup::ExitButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (SceneTransition* t = toMap.get()) t->PerformTransition();
}

void UILosePopup::ReplayButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (SceneTransition* t = toMap.get()) t->PerformTransition();
}

void UILosePopup::LevelPlayClose() {
    // Uses the transition on this popup's own object, not the one in `toMap`.
    if (auto* t = getComponent<SceneTransition>()) t->PerformTransition();
    AudioManager::Play(&AudioManager::ButtonClickAudio);
}

void registerUILosePopup() {
    platform::registry()
        .add<UILosePopup>("UILosePopup")
        .field("toMap", &UILosePopup::toMap)
        .field("coinText", &UILosePopup::coinText)
        .field("BuyMoveText", &UILosePopup::BuyMoveText)
        .field("RewardAdsMoveText", &UILosePopup::RewardAdsMoveText)
        .field("CostText", &UILosePopup::CostText)
        .field("TrophyText", &UILosePopup::TrophyText)
        .field("FriendTargetNull", &UILosePopup::FriendTargetNull)
        .field("LoseBox", &UILosePopup::LoseBox)
        .field("QuestLoseBox", &UILosePopup::QuestLoseBox)
        .field("RewardQuestText", &UILosePopup::RewardQuestText)
        .field("LoseAlert", &UILosePopup::LoseAlert)
        .field("QuestLoseAlert", &UILosePopup::QuestLoseAlert)
        .method("KeepButtonClick", &UILosePopup::KeepButtonClick)
        .method("RewardKeepButtonClick", &UILosePopup::RewardKeepButtonClick)
        .method("MoreClick", &UILosePopup::MoreClick)
        .method("ExitButtonClick", &UILosePopup::ExitButtonClick)
        .method("ReplayButtonClick", &UILosePopup::ReplayButtonClick)
        .method("LevelPlayClose", &UILosePopup::LevelPlayClose);
}

}  // namespace tussle
