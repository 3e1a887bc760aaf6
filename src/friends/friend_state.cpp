/*
 * Fills a friend card from the roster's record and answers its taps. StateStart does the main
 * work: it brings the trophy rank up to date, writes the labels and bars, and on the chest popup
 * hands over to StartReward. It also sets Collected, which together with Locked and the roster's
 * Stage decides what ShowFriendInfoPopup does, so a card needs StateStart before its first tap.
 * UpdateSlider scales the stats panel's bars, and fixedUpdate keeps the power rank label current
 * between calls.
 */
#include "friends/friend_state.hpp"

#include <algorithm>

#include "economy/reward_manager.hpp"
#include "friends/friends_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

using Stage = FriendsManager::STAGE_FRIEND;

// A card may lack the widget: an empty reference or an object without a Label is passed over
// silently.
void setText(const platform::ObjectRef& obj, const std::string& t) {
    if (platform::GameObject* o = obj.get())
        if (auto* label = o->getComponent<platform::Label>()) label->setText(t);
}

void show(const platform::ObjectRef& obj, bool on) {
    if (platform::GameObject* o = obj.get()) o->setActive(on);
}

platform::Slider* sliderOf(const platform::ObjectRef& obj) {
    platform::GameObject* o = obj.get();
    return o != nullptr ? o->getComponent<platform::Slider>() : nullptr;
}

// The maximum goes in before the value, so that setValue works against the new range and not one
// left from an earlier call.
void setSlider(const platform::ObjectRef& obj, float value, float maxValue = 1) {
    if (platform::Slider* s = sliderOf(obj)) {
        s->maxValue = maxValue;
        s->setValue(value);
    }
}

bool isUnlocked(const FriendsManager& roster, int index) {
    return std::find(roster.openedFriendsList.begin(), roster.openedFriendsList.end(), index) !=
           roster.openedFriendsList.end();
}

// Cards over their requirement as a bar fill; a requirement of 0 or less is
// a data fault that fills nothing.
float cardFill(int cards, int required, int index) {
    if (required <= 0) {
        platform::logError("FriendState: friend " + std::to_string(index) + " requires " + std::to_string(required) +
                           " cards; its card bar stays empty");
        return 0;
    }
    // Three cards of ten fill 0.3 of the bar. The result is not capped, so twelve of ten gives
    // 1.2; without the casts, integer division would give 0 until the requirement is met.
    return static_cast<float>(cards) / static_cast<float>(required);
}

}  // namespace

// The bar starts at nine tenths of the trophies held, not at zero, so it shows only the stretch
// from there to the target a. With TC 50 and a 100, m is 45 and the fill is 5 / 55, about 0.09;
// with TC 95, m is 85 and the fill is 10 / 15, about 0.67.
float FriendState::TrophyFill(int TC, int a) {
    const long long m = 9LL * TC / 10;
    const double span = static_cast<double>(a) - static_cast<double>(m);
    // TC and a both at 0 make the span 0; without this exit the fill would be 0 / 0, not a number.
    if (span == 0) return 0;
    return static_cast<float>((static_cast<double>(TC) - static_cast<double>(m)) / span);
}

void FriendState::start() {
    // Panel and flag start in the same state, because ShowMiniStats flips the flag and then shows
    // the panel by it.
    show(MiniStatsPopup, false);
    ministatpopupopened = false;
    TrophyRankUpAmount = GameData::instance != nullptr ? GameData::instance->TrophyRankUpAmount : 0;
}

void FriendState::StateStart(int Frnd) {
    // Counts every call, including those that return early below.
    ++starts_;
    if (Frnd == 999) Frnd = FrndIndex;
    FriendsManager* roster = FriendsManager::instance;
    // Comes ahead of the Locked test, so a locked slot plays the clip too.
    if (roster != nullptr && roster->Stage != Stage::LEVEL_PLAY_LIST)
        if (auto* animator = getComponent<platform::Animator>()) animator->play("sticker_open_reward_list");
    if (Locked || roster == nullptr) return;
    FriendsSector* record = roster->FriendRecord(Frnd);
    if (record == nullptr) return;
    const GameData* data = GameData::instance;

    Friend_Curruent_Card_Number = record->Curruent_Card_Number();
    Friend_Required_Card_Number = record->FriendTagSectors.Required_Card_Number;
    const int TR = record->TrophyRank();
    const int TC = record->TrophyCount();
    const int U = data != nullptr ? data->TrophyRankUpAmount : 0;
    const int P = data != nullptr ? data->WinFriendTrophyRankAmount : 0;
    // The trophy target, first taken as the step times the current rank (U 10 and TR 2 give 20)
    // and computed in 64 bits so the product cannot overflow an int.
    long long a = static_cast<long long>(U) * TR;
    const bool unlocked = isUnlocked(*roster, Frnd);

    if (platform::GameObject* art = LockedArt.get()) art->setActive(!unlocked && roster->Stage == Stage::MAP_LIST);

    if (unlocked) {
        // Catch the trophy rank up with the trophies won. A step of 0 or less
        // could never end the climb, and a rank past the friend's last one has
        // nothing to show: the climb stops at the last rank.
        if (U > 0 && std::llabs(TC - a) >= U) {
            // Each pass raises the rank by one and moves the target on until it lies above TC.
            // With U 10, P 0, rank 1 and TC 35 the targets run 20, 30, 40 and the rank ends at 4.
            // With only three rank entries the loop breaks at rank 3 with a at 30, which the code
            // below shows as "Max".
            if (TC > a) {
                // A friend without rank entries counts as having one rank, so the climb leaves
                // rank 1 alone.
                const int lastRank = std::max<int>(1, static_cast<int>(record->FriendPowerRankSectors.size()));
                do {
                    if (record->TrophyRank() >= lastRank) break;
                    // The setter reports to the roster, so each step of the climb writes the save
                    // unless the roster is loading.
                    record->TrophyRank(record->TrophyRank() + 1);
                    a = static_cast<long long>(U) * (record->TrophyRank() - P);
                } while (TC >= a);
            } else {
                // TC is at least one step below the target here, so the target is pulled down to
                // one step ahead: with U 10, rank 3 and TC 5 it goes from 30 to 15.
                a = static_cast<long long>(TC) + U;
            }
        }
        show(FriendTrophyRank, true);
        show(FriendPowerRank, true);
        show(FriendCard, false);
        if (TC < a) {
            setText(FriendTrophySliderText, std::to_string(TC) + "/" + std::to_string(a));
            setText(FriendTrophyRankText, std::to_string(TR));
            // TrophyFill takes an int, so the 64-bit target is capped before the cast instead of
            // being cut to a wrong number.
            setSlider(FriendTrophySlider, TrophyFill(TC, static_cast<int>(std::min<long long>(a, INT32_MAX))));
        } else {
            setText(FriendTrophySliderText, Language::Translate("Max"));
            setText(FriendTrophyRankText, std::to_string(TR));
            setSlider(FriendTrophySlider, 1);
        }
        setText(FriendPowerRankText, std::to_string(record->Friend_Power_Rank()));
        // Makes a tap on the collection screen open the collected friend's info; the chest popup's
        // branch below takes it back.
        Collected = true;
        if (platform::GameObject* panel = MiniStatsPopup.get())
            if (auto* stats = panel->getComponent<MiniStats>())
                if (const FriendPowerRankSector* rank = record->CurrentRank()) {
                    setText(stats->WinTrophieText, std::to_string(rank->WinTrophy));
                    setText(stats->DefenseText, std::to_string(rank->Defense));
                    setText(stats->AttackText, std::to_string(rank->Attack));
                    setText(stats->HealthText, std::to_string(rank->Health));
                    setText(stats->RequiedItemText, std::to_string(rank->AttackRequiedItemNumber));
                    setText(stats->IntelligenceText, std::to_string(rank->Intelligence));
                }
        UpdateSlider(Frnd);
    }

    const bool discovered = std::find(roster->DiscoredFriensList.begin(), roster->DiscoredFriensList.end(), Frnd) !=
                            roster->DiscoredFriensList.end();
    const int cards = Friend_Curruent_Card_Number, required = Friend_Required_Card_Number;
    if (roster->Stage == Stage::REWARD_LIST) {
        // The chest popup's card: its count-up and rare moment
        // (friend_state_reward.cpp); the chest credited the cards when drawn.
        Collected = false;
        // Undoes what the unlocked block above has just shown when the chest holds cards of a
        // friend already owned.
        show(FriendTrophyRank, false);
        show(FriendPowerRank, false);
        show(TrophyIcon, false);
        StartReward(Frnd);
    } else if (discovered) {
        show(FriendTrophyRank, false);
        show(FriendPowerRank, false);
        show(TrophyIcon, false);
        show(FriendCard, true);
        setSlider(FriendTrophySlider, cardFill(cards, required, Frnd));
        setText(FriendTrophySliderText, std::to_string(cards) + "/" + std::to_string(required));
    }
    setText(FriendName, record->FriendTagSectors.Name);
}

void FriendState::UpdateSlider(int Frnd) {
    const FriendsManager* roster = FriendsManager::instance;
    const FriendsSector* record = roster != nullptr ? roster->FriendRecord(Frnd) : nullptr;
    const FriendPowerRankSector* rank = record != nullptr ? record->CurrentRank() : nullptr;
    platform::GameObject* panel = MiniStatsPopup.get();
    auto* stats = panel != nullptr ? panel->getComponent<MiniStats>() : nullptr;
    // A missing roster needs no test of its own: it leaves record and rank null, so roster is not
    // touched past this line.
    if (rank == nullptr || stats == nullptr) return;
    // Each bar takes the raw stat with the roster's maximum as its range: Attack 30 with maxAttack
    // 120 is set as 30 of 120.
    setSlider(stats->DefenseSlider, static_cast<float>(rank->Defense), static_cast<float>(roster->maxDefense));
    setSlider(stats->AttackSlider, static_cast<float>(rank->Attack), static_cast<float>(roster->maxAttack));
    setSlider(stats->HealthSlider, static_cast<float>(rank->Health), static_cast<float>(roster->maxHealth));
    setSlider(stats->RequiedItemSlider, static_cast<float>(rank->AttackRequiedItemNumber),
              static_cast<float>(roster->maxAttackRequiedItemNumber));
}

// On the selection screen a tap flips the stats panel, on the collection screen it goes on to the
// info popup, and in any other stage it does nothing.
void FriendState::ShowMiniStats() {
    const FriendsManager* roster = FriendsManager::instance;
    if (roster == nullptr) return;
    if (roster->Stage == Stage::LEVEL_PLAY_LIST) {
        ministatpopupopened = !ministatpopupopened;
        show(MiniStatsPopup, ministatpopupopened);
    } else if (roster->Stage == Stage::MAP_LIST) {
        ShowFriendInfoPopup();
    }
}

// Works with FrndIndex, not with the index StateStart was given, so a card started for another
// friend needs its FrndIndex set as well.
void FriendState::ShowFriendInfoPopup() {
    FriendsManager* roster = FriendsManager::instance;
    PopupManager* popups = PopupManager::instance;
    if (roster == nullptr) return;
    if (roster->Stage == Stage::LEVEL_PLAY_LIST) {
        // Set before StartCallFriend, which is not told the friend's index by its arguments. This
        // branch opens no popup and so works without a popup manager.
        roster->SelectedFriendNum = FrndIndex;
        roster->StartCallFriend(nullptr, true);
        AudioManager::Play(&AudioManager::ButtonClickAudio);
        return;
    }
    if (roster->Stage != Stage::MAP_LIST || popups == nullptr) return;
    // Tested before Collected, because StateStart returns early for a locked slot and never
    // updates Collected there. SelectedFriendNum keeps its former friend in this case.
    if (Locked) {
        popups->OpenPopup(popups->FriendInfoPopup, "", "", 0);
        roster->StartLockFriend();
        AudioManager::Play(&AudioManager::ButtonClickAudio);
        roster->LockedInfoText();
    } else if (Collected) {
        popups->OpenPopup(popups->FriendInfoPopup, "", "", 0);
        roster->SelectedFriendNum = FrndIndex;
        roster->CollectedInfoText(FrndIndex);
        AudioManager::Play(&AudioManager::ButtonClickAudio);
        roster->StartCallFriend(nullptr, true);
    } else {
        roster->SelectedFriendNum = FrndIndex;
        popups->OpenPopup(popups->FriendInfoPopup, "", "", 0);
        roster->StartMoreStickFriend();
        AudioManager::Play(&AudioManager::ButtonClickAudio);
        roster->ToBeCollectedInfoText();
    }
}

// Rewrites the power rank label at intervals, so a rank raised after StateStart still reaches the
// card. The time comes from the fixed step count: with updateFrekans 0.5, a pass at 2.0 makes the
// next one due at 2.5.
void FriendState::fixedUpdate() {
    const float now = static_cast<float>(platform::world().fixedStepCount()) * platform::world().fixedDeltaTime();
    if (now < timeToGo) return;
    const FriendsManager* roster = FriendsManager::instance;
    if (!Locked && roster != nullptr && isUnlocked(*roster, FrndIndex))
        if (const FriendsSector* record = roster->FriendRecord(FrndIndex))
            setText(FriendPowerRankText, std::to_string(record->Friend_Power_Rank()));
    // Moves on even when nothing was written, so locked cards and a missing roster are also
    // retested only once per interval.
    timeToGo = now + updateFrekans;
}

// The registered names are plain strings, odd spellings included, so renaming a member in C++ does
// not rename it here. InfoPopup goes through a lambda that drops its bool result.
void registerFriendState() {
    platform::registry()
        .add<FriendState>("FriendState")
        .field("FrndIndex", &FriendState::FrndIndex)
        .field("Id", &FriendState::Id)
        .field("RewardCardValue", &FriendState::RewardCardValue)
        .field("Locked", &FriendState::Locked)
        .field("FriendName", &FriendState::FriendName)
        .field("LockedArt", &FriendState::LockedArt)
        .field("MiniStatsPopup", &FriendState::MiniStatsPopup)
        .field("FriendTrophyRank", &FriendState::FriendTrophyRank)
        .field("FriendPowerRank", &FriendState::FriendPowerRank)
        .field("FriendCard", &FriendState::FriendCard)
        .field("TrophyIcon", &FriendState::TrophyIcon)
        .field("FriendTrophySlider", &FriendState::FriendTrophySlider)
        .field("FriendTrophySliderText", &FriendState::FriendTrophySliderText)
        .field("FriendTrophyRankText", &FriendState::FriendTrophyRankText)
        .field("FriendPowerRankText", &FriendState::FriendPowerRankText)
        .field("updateFrekans", &FriendState::updateFrekans)
        .method("StateStart", &FriendState::StateStart)
        .method("ShowMiniStats", &FriendState::ShowMiniStats)
        .method("ShowFriendInfoPopup", &FriendState::ShowFriendInfoPopup)
        .methodFn("InfoPopup", [](FriendState& s) { s.InfoPopup(); });
    platform::registry()
        .add<MiniStats>("MiniStats")
        .field("WinTrophieText", &MiniStats::WinTrophieText)
        .field("DefenseText", &MiniStats::DefenseText)
        .field("AttackText", &MiniStats::AttackText)
        .field("HealthText", &MiniStats::HealthText)
        .field("RequiedItemText", &MiniStats::RequiedItemText)
        .field("IntelligenceText", &MiniStats::IntelligenceText)
        .field("DefenseSlider", &MiniStats::DefenseSlider)
        .field("AttackSlider", &MiniStats::AttackSlider)
        .field("HealthSlider", &MiniStats::HealthSlider)
        .field("RequiedItemSlider", &MiniStats::RequiedItemSlider);
}

}  // namespace tussle
