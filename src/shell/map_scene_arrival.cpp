// The map's arrival sequence: what the player won since the last visit is
// shown on the counters, step by step, and each pending amount is cleared at
// its step.
#include <algorithm>
#include <climits>
#include <string_view>

#include "economy/reward_manager.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/slider.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// With no PopupManager at all this is true, so a waitUntil built on it ends instead of holding the
// arrival forever.
bool noPopupOpen() { return PopupManager::instance == nullptr || !PopupManager::instance->AnyPopupOpen(); }

// An autoPopup of 0, or one above maxLevel, does not count as coming back from a level, so the
// level button then skips its two-stage update.
bool backFromLevel() {
    const Manager* m = Manager::instance;
    return m != nullptr && m->autoPopup >= 1 && m->autoPopup <= m->maxLevel;
}

// Callers multiply in long long and narrow here, so a product of 3,000,000,000 becomes
// 2,147,483,647 instead of wrapping to a negative maximum.
int clampInt(long long v) { return int(std::clamp(v, (long long)INT_MIN, (long long)INT_MAX)); }

// The lobby friend's record; none when the roster has no such friend.
FriendsSector* lobbyFriend() {
    FriendsManager* friends = FriendsManager::instance;
    if (friends == nullptr) return nullptr;
    // The index is checked at both ends before use. The result points into the roster's own
    // storage, so callers fetch it again after each wait rather than keep it.
    const int index = friends->SelectedLobbyFriendNum;
    if (index < 0 || index >= int(friends->FriendsSectors.size())) return nullptr;
    return &friends->FriendsSectors[std::size_t(index)];
}

// The scaling routine belongs to RewardManager, not to the map. Without a manager or a live object
// the effect is simply skipped.
void pop(const platform::ObjectRef& obj, float seconds) {
    if (RewardManager* rewards = RewardManager::instance; rewards != nullptr && obj.get() != nullptr)
        rewards->startRoutine(rewards->MiniScale(obj, seconds), "MiniScale");
}

// A slider that no longer exists gives an empty reference, which pop ignores.
platform::ObjectRef handleOf(const platform::ComponentRef<platform::Slider>& bar) {
    const platform::Slider* s = bar.get();
    return s != nullptr ? s->handleRect : platform::ObjectRef();
}

// Raises the friend's trophy rank until its trophies are below the bar's
// maximum. Bounded: a step not above 0 never repairs, and at most 10000 ranks
// are added in one go.
int RepairFriendRank(FriendsSector& f, int step, int pendingRanks) {
    // Example with step 10 and no pending ranks: 35 trophies at rank 1 give a maximum of 10 and a
    // gap of 25, so the rank climbs to 4 and 40 is returned.
    const long long count = f.TrophyCount();
    long long max = (long long)step * f.TrophyRank();
    if (step <= 0) return clampInt(max);
    // A gap of up to one step, in either direction, is normal and leaves the rank as it is.
    const long long gap = count > max ? count - max : max - count;
    if (gap <= step) return clampInt(max);
    if (count > max) {
        for (int guard = 0; guard < 10000 && !(count < max); ++guard) {
            f.TrophyRank(f.TrophyRank() + 1);
            max = (long long)step * (f.TrophyRank() - pendingRanks);
        }
    } else {
        // The rank is too high for the trophies here. It is not lowered; only the returned maximum
        // moves to one step above the count, so 5 trophies at rank 4 with step 10 give 15, not 40.
        max = count + step;
    }
    return clampInt(max);
}

}  // namespace

// Returns as soon as the routine is started. Amounts are passed by value, so a caller may clear
// its pending field right after the call. A caller that needs the icons to have landed waits for
// NextAnimation, which UpdateCounter lowers first and raises at its end.
void MapScene::StartCounter(platform::ObjectRef text, int value, int pending, int maximum,
                            platform::ComponentRef<platform::Slider> bar, const std::string& icon,
                            platform::ObjectRef from, float scale, platform::ObjectRef to, const std::string& clip) {
    startRoutine(UpdateCounter(text, value, pending, maximum, bar, icon, from, scale, to, clip), "UpdateCounter");
}

void MapScene::CheckRewards() {
    // The flag doubles as the mark of a running arrival: a second call does nothing until
    // ArrivalSequence clears it.
    if (RequestUpdateLabels) return;
    const GameData* data = GameData::instance;
    // The button first shows the level before the opened one, and step 22 moves it on. With level
    // 8 opened it reads 7 now and 8 later. UpdatedLevelButon1 keeps this from happening twice.
    if (data != nullptr && backFromLevel() && !UpdatedLevelButon1) {
        UpdatedLevelButon1 = true;
        UpdateLevelButton(data->openedLevel() - 1);
    }
    RequestUpdateLabels = true;
    startRoutine(ArrivalSequence(), "ArrivalSequence");
}

// Shows the claim button when a reached tier still holds a reward. It does not hide the button, so
// ArrivalSequence hides it beforehand.
void MapScene::StarPassClaimCheck() {
    const GameData* data = GameData::instance;
    if (data == nullptr) return;
    platform::Prefs& p = platform::prefs();
    const int tier = data->StarPassTier();
    auto show = [&] {
        showObject(StarPassClaimButton, true);
        AudioManager::Play(&AudioManager::giftgirisAudio);
    };
    // Past the last tier the claim lists are not consulted. One stored key per season and tier
    // decides, such as "3EndOfTier_31" for season 3 and tier 31.
    if (tier > data->StarPassMaxTier) {
        if (p.getInt(std::to_string(data->_SeasonId) + "EndOfTier_" + std::to_string(tier), 0) == 0) show();
        return;
    }
    // The current tier itself is included. An entry of 0 means not claimed yet, and the paid list
    // counts only when the pass has been purchased.
    for (int i = 0; i <= tier; ++i) {
        const bool freeOpen =
            std::size_t(i) < data->StarPassFreeRewardClaim.size() && data->StarPassFreeRewardClaim[std::size_t(i)] == 0;
        const bool paidOpen = std::size_t(i) < data->StarPassRewardClaim.size() &&
                              data->StarPassRewardClaim[std::size_t(i)] == 0 && data->StarPassPurchased() == 1;
        // The two lists may differ in length, so a tier missing from one is still looked up in the
        // other; the search stops once both have run out.
        if (std::size_t(i) >= data->StarPassFreeRewardClaim.size() &&
            std::size_t(i) >= data->StarPassRewardClaim.size())
            break;
        if (freeOpen || paidOpen) {
            show();
            // One open reward is enough, and leaving here plays the sound once.
            return;
        }
    }
}

void MapScene::TrophyRoadClaimCheck() {
    const GameData* data = GameData::instance;
    if (data == nullptr) return;
    auto show = [&] {
        // The handle of the reward slider gives way to the button. Step 21 of the arrival brings
        // it back when the button is not shown.
        showObject(handleOf(PlayerTrophyRewardSlider), false);
        showObject(TrophyRoadClaimButton, true);
        AudioManager::Play(&AudioManager::giftgirisAudio);
    };
    const int tier = data->TrophyRoadTier();
    if (tier > data->TrophyRoadMaxTier) {
        if (platform::prefs().getInt("EndOfTrophyRoad_" + std::to_string(tier), 0) == 0) show();
        return;
    }
    // Bounded by the reached tier and by the list, so a list shorter than the tier count is not
    // read past its end.
    for (int i = 0; i <= tier && std::size_t(i) < data->TrophyRoadRewardClaim.size(); ++i)
        if (data->TrophyRoadRewardClaim[std::size_t(i)] == 0) show();
}

// Runs as one routine over many frames. Every way out clears RequestUpdateLabels; an exit that
// left it set would make CheckRewards refuse all later arrivals. The totals already contain the
// pending amounts, and the counters work back from them to find where to start counting.
platform::Routine MapScene::ArrivalSequence() {
    // 2. Nothing is shown over an open popup.
    co_await platform::waitUntil(noPopupOpen);
    // A chest handed out but never opened (the game ended first) opens now;
    // its popup starts the arrival again when it closes.
    if (RewardManager* rewards = RewardManager::instance; rewards != nullptr && rewards->ReopenPendingChest()) {
        // Cleared before leaving, because the arrival started when the chest's popup closes would
        // otherwise be turned away by CheckRewards.
        RequestUpdateLabels = false;
        co_return;
    }
    EventControlDays(EVENT_NAME::DAILY_FREE_CHEST_EVENT);
    co_await platform::waitSeconds(1);

    // 3.
    UpdateAllLabels();
    // Both buttons start hidden, so that the claim checks in steps 8 and 12 bring back only what
    // can still be claimed.
    showObject(StarPassClaimButton, false);
    showObject(TrophyRoadClaimButton, false);
    GameData* data = GameData::instance;
    Manager* m = Manager::instance;
    if (data == nullptr || m == nullptr) {
        RequestUpdateLabels = false;
        co_return;
    }
    // Read once for the choices in steps 4 and 7; the later steps ask for the opened level again.
    const int L = data->openedLevel();
    const std::string N = PlayerNameText();
    platform::Prefs& p = platform::prefs();

    // 4. The friend's first words.
    if (!p.hasKey("FirstOpenTalk")) {
        startRoutine(FriendFirstTalk(), "FriendFirstTalk");
    } else if (L == 2 && m->autoPopup >= 1) {
        // speechbubbleshowed is shared with step 7, so a remark made here also silences the one
        // about wins or losses.
        if (!speechbubbleshowed) {
            speechbubbleshowed = true;
            startRoutine(FriendTalk("Hey good job " + N +
                                    " I lost my friends. You need to collect their stickers to find them"),
                         "FriendTalk");
        }
    } else if (L < 3 || p.hasKey("ShowHelpUpgrade") || !noPopupOpen()) {
        // This branch takes early levels, players with the ShowHelpUpgrade key and moments when a
        // popup is open. If BeginLevelQuestEvent is 5, the quest message comes from level 6 on.
        if (L >= m->BeginLevelQuestEvent + 1 && !p.hasKey("QuestInfoFriendTalkShow")) {
            // Stored and flushed before the talk starts, so the message does not return if the
            // game ends while it is showing.
            p.setInt("QuestInfoFriendTalkShow", 1);
            p.flush();
            startRoutine(FriendTalk("HEY! " + N + " now we can do quests and collect more gifts."), "FriendTalk");
        }
    } else if (!speechbubbleshowed) {
        speechbubbleshowed = true;
        startRoutine(FriendTalk("If you upgrade me, we can beat the opponents more easily. Let me teach you."),
                     "FriendTalk");
        // The tutorial leads through the friend screens; without them it could
        // never end, and would keep every popup from closing meanwhile.
        const bool friendScreens =
            PopupManager::instance != nullptr && platform::world().hasTemplate(PopupManager::instance->HeroesList);
        if (noPopupOpen() && friendScreens) startRoutine(UpgradeTutorial(), "UpgradeTutorial");
    }

    // 5. A new episode of the trophy road, once per tier.
    const int T = data->TrophyRoadEpisodeTier();
    // While the tutorial runs the key is not written, so the announcement is put off to a later
    // arrival instead of being lost.
    if (T >= 1 && !p.hasKey("NewEpisodePopupShowed_" + std::to_string(T)) && !m->UpgradeTutorial) {
        p.setInt("NewEpisodePopupShowed_" + std::to_string(T), 1);
        p.flush();
        AudioManager::Play(&AudioManager::giftsound);
        m->MessageBoardTitle = Language::Translate("New Episode Unlocked!");
        // The key is the English text on one line; English keeps its breaks.
        static constexpr std::string_view kEpisodeInfo = "Congratulations you've reached the new episode. Episode #";
        // Getting the key itself back is taken as English, and the version with line breaks is
        // used. Tiers count from 0 but episodes from 1, so tier 1 announces episode 2.
        m->MessageBoardInfo = Language::Translate(kEpisodeInfo) == kEpisodeInfo
                                  ? "Congratulations\nyou've reached the new episode.\nEpisode " + std::to_string(T + 1)
                                  : Language::TranslateFilled(kEpisodeInfo, std::to_string(T + 1));
        // The event carries the tier itself, one less than the episode number the player reads.
        platform::analytics().logEvent("Episode: " + std::to_string(T));
        if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->InfoPopup, "", "", 0);
    }

    // 6.
    co_await platform::waitUntil(noPopupOpen);

    // 7. A remark after three wins or losses in a row, only once a level has
    // been played in this run.
    if (L > 5 && !m->MenuToMap) {
        if (const AI* ai = AI::instance) {
            const int wins = ai->WinLevel(), losses = ai->LoseLevel();
            // Holds at 3, 6, 9 and so on; the test for at least 1 is needed because 0 is also
            // divisible by 3. Wins are looked at first, so a win remark suppresses the one for
            // losses.
            if (wins >= 1 && wins % 3 == 0 && !speechbubbleshowed) {
                speechbubbleshowed = true;
                startRoutine(FriendTalk(WinRemark(platform::gameplayRandom().range(0, 9), N)), "FriendTalk");
            }
            if (losses >= 1 && losses % 3 == 0 && !speechbubbleshowed) {
                speechbubbleshowed = true;
                startRoutine(FriendTalk(LoseRemark(platform::gameplayRandom().range(0, 9), N)), "FriendTalk");
            }
        }
    }

    // 8. Stars into the star pass (not waited for).
    if (m->StarPassEnable) {
        StartCounter(StarSliderText, data->PlayerCurruentStars(), data->WinStarAmount, data->StarPassTierUpAmount,
                     StarSlider, PopupManager::instance ? PopupManager::instance->Star : "", PlayButton, 0, PassIcon);
        // Cleared straight after the start, since the counter has its own copy. Left in place, the
        // same stars would fly again at the next arrival.
        data->WinStarAmount = 0;
        co_await platform::endOfFrame();
        UpdateLabels(StarSliderText.get(), data->PlayerCurruentStars(), data->WinStarAmount, data->StarPassTierUpAmount,
                     StarSlider.get());
        StarPassClaimCheck();
        setLabelText(StarSliderTier, std::to_string(data->StarPassTier() + 1));
    }

    // 9. The friend's trophies.
    const std::string icons = PopupManager::instance ? PopupManager::instance->Tropy : std::string();
    const int rankStep = data->TrophyRankUpAmount;
    if (FriendsSector* f = lobbyFriend()) {
        // The maximum belongs to the rank before the pending rank-ups, so the bar first fills
        // against the old goal. With step 10, rank 5 and one pending rank it is 40; step 10 then
        // moves it to 50.
        int M = clampInt((long long)rankStep * (f->TrophyRank() - data->WinFriendTrophyRankAmount));
        platform::ObjectRef rankObject = FriendTrophyRankText;
        // WinTrophyAmount is not cleared after this count-up, because step 12 sends the same
        // amount to the player's own trophies.
        StartCounter(FriendTrophySliderText, f->TrophyCount(), data->WinTrophyAmount, M, FriendTrophySlider, icons,
                     PlayButton, 0, rankObject);
        co_await platform::waitUntil([this] { return NextAnimation; });
        co_await platform::endOfFrame();
        // The friend is looked up again after each wait, as the selection or the roster may have
        // changed meanwhile and left the old pointer stale.
        if ((f = lobbyFriend()) != nullptr)
            UpdateLabels(FriendTrophySliderText.get(), f->TrophyCount(), 0, M, FriendTrophySlider.get());

        // 10. Rank-ups: the badge pops and the stars they are worth fly.
        if (data->WinFriendTrophyRankAmount >= 1) {
            co_await platform::waitSeconds(0.2f);
            pop(FriendRankLabel, 0.5f);
            if ((f = lobbyFriend()) != nullptr) setLabelText(FriendTrophyRankText, std::to_string(f->TrophyRank()));
            AudioManager::Play(&AudioManager::giftbuton);
            co_await platform::endOfFrame();
            // Cleared before step 11, whose repair subtracts pending ranks from the friend's rank
            // when it works out the maximum.
            data->WinFriendTrophyRankAmount = 0;
            co_await platform::waitSeconds(0.5f);
            // Added rather than assigned: when the star pass is disabled, step 8 has not run and
            // earlier stars may still be pending here.
            data->WinStarAmount += data->RewardTrophyRankAmount;
            const int starStep = data->StarPassTierUpAmount;
            // The remainder is the position inside the current tier: 130 stars with a step of 50
            // start from 30. A step of 0 or less must not reach the division.
            StartCounter(StarSliderText, starStep > 0 ? data->PlayerStars() % starStep : 0, data->WinStarAmount,
                         starStep, StarSlider, PopupManager::instance ? PopupManager::instance->Star : "",
                         FriendTrophyRankText, 0, PassIcon);
            co_await platform::waitUntil([this] { return NextAnimation; });
            data->WinStarAmount = 0;
            co_await platform::endOfFrame();
            UpdateLabels(StarSliderText.get(), data->PlayerCurruentStars(), 0, data->StarPassTierUpAmount,
                         StarSlider.get());
            co_await platform::waitSeconds(0.2f);
            if ((f = lobbyFriend()) != nullptr) {
                M = clampInt((long long)rankStep * f->TrophyRank());
                UpdateLabels(FriendTrophySliderText.get(), f->TrophyCount(), 0, M, FriendTrophySlider.get());
            }
            co_await platform::waitSeconds(0.2f);
        }

        // 11. A rank that fell behind its trophies is put right.
        if ((f = lobbyFriend()) != nullptr) {
            const long long count = f->TrophyCount(), max = (long long)rankStep * f->TrophyRank();
            // The same test as in RepairFriendRank, made here so that the labels are left alone
            // when there is nothing to repair.
            if (rankStep > 0 && (count > max ? count - max : max - count) > rankStep) {
                M = RepairFriendRank(*f, rankStep, data->WinFriendTrophyRankAmount);
                UpdateLabels(FriendTrophySliderText.get(), f->TrophyCount(), 0, M, FriendTrophySlider.get());
            }
        }
    }

    // 12. The player's trophies (not waited for).
    StartCounter({}, data->PlayerCurruentTrophy(), data->WinTrophyAmount, data->TrophyRoadEpisodeUpAmount,
                 PlayerTrophyCurruentSlider, icons, FriendTrophyRankText, 0, TrophyIcon);
    // Both uses of the amount, the friend's bar and the player's, have been started by now, so it
    // can go.
    data->WinTrophyAmount = 0;
    co_await platform::endOfFrame();
    UpdateLabels(nullptr, data->PlayerCurruentTrophy(), 0, data->TrophyRoadEpisodeUpAmount,
                 PlayerTrophyCurruentSlider.get());
    TrophyRoadClaimCheck();

    // Takes a pointer to the field so that the missing-manager case is handled in one place. An
    // empty path still gives a flying object, only without a sprite.
    auto icon = [](std::string PopupManager::*field) {
        return PopupManager::instance != nullptr ? PopupManager::instance->*field : std::string();
    };

    // 13. Score points.
    StartCounter(PlayerPuan, data->PlayerPuan(), data->WinPuanAmount, m->WinPuanAmountMax, PlayerPuanSlider,
                 icon(&PopupManager::Key), PlayButton, 0, PuanIcon);
    // With nothing won no icon starts, and UpdateCounter raises NextAnimation without any flight,
    // so the wait does not hold up the sequence.
    co_await platform::waitUntil([this] { return NextAnimation; });
    data->WinPuanAmount = 0;
    co_await platform::endOfFrame();
    UpdateLabels(PlayerPuan.get(), data->PlayerPuan(), 0, m->WinPuanAmountMax, PlayerPuanSlider.get());

    // 14. Experience.
    StartCounter(PlayerXp, data->PlayerXp(), data->WinXpAmount, m->WinXpAmountMax, {}, icon(&PopupManager::Xp),
                 PlayButton, 0, XpIcon);
    // Experience has a maximum but no bar, hence the empty slider. Waiting matters because
    // NextAnimation is one flag for all counters and the next start lowers it again.
    co_await platform::waitUntil([this] { return NextAnimation; });
    data->WinXpAmount = 0;
    co_await platform::endOfFrame();
    UpdateLabels(PlayerXp.get(), data->PlayerXp(), 0, m->WinXpAmountMax, nullptr);
    co_await platform::endOfFrame();

    // 15. The player-rank reward.
    showObject(XpRewardButton, false);
    // Only the current rank is looked up, under a key such as "4Claimed"; rank 0 has no reward.
    if (data->PlayerRank() >= 1 && !p.hasKey(std::to_string(data->PlayerRank()) + "Claimed")) {
        showObject(XpRewardButton, true);
        AudioManager::Play(&AudioManager::giftgirisAudio);
    }

    // 16. Currencies, side by side.
    StartCounter(PlayerGems, data->PlayerGems(), data->WinGemAmount, 0, {}, icon(&PopupManager::Gem), PlayButton, 0,
                 GemsIcon);
    // Gems and gold are not waited for, so their icons overlap. Their maximum of 0 keeps
    // UpdateCounter from replacing the number with the claim text.
    data->WinGemAmount = 0;
    UpdateLabels(PlayerGems.get(), data->PlayerGems(), 0, 0, nullptr);
    StartCounter(PlayerGold, data->PlayerGold(), data->WinGoldAmount, 0, {}, icon(&PopupManager::Gold), PlayButton,
                 0.8f, GoldIcon, "goldrotate");
    data->WinGoldAmount = 0;
    co_await platform::endOfFrame();
    UpdateLabels(PlayerGold.get(), data->PlayerGold(), 0, 0, nullptr);

    // 17. Quests.
    if (data->openedLevel() >= m->BeginLevelQuestEvent) {
        // There is no text and the value is 0, so the icons fly and the quest button pops, but no
        // label is updated on landing.
        StartCounter({}, 0, data->WinQuestAmount, 0, {}, icon(&PopupManager::QuestIcon), PlayButton, 0.2f, QuestButton);
        data->WinQuestAmount = 0;
        co_await platform::endOfFrame();
    }

    // 18.
    UpdateAllLabels();

    // 19. Boosters won, from the friend's stand to the play button.
    struct Booster {
        // Pointers to members let one loop read and clear three different fields of GameData and
        // pick the matching icon.
        int GameData::*amount;
        std::string PopupManager::*icon;
    };
    for (const Booster& b : {Booster{&GameData::WinRowBreakerAmount, &PopupManager::RowBreaker},
                             Booster{&GameData::WinColumnBreakerAmount, &PopupManager::ColumnBreaker},
                             Booster{&GameData::WinSingleBreakerAmount, &PopupManager::SingleBreaker}}) {
        if (data->*b.amount <= 0) continue;
        StartCounter({}, 0, data->*b.amount, 0, {}, icon(b.icon), LobbyFriendStand, 0, PlayButton);
        // Each kind of booster finishes its flight before the next one starts, unlike the
        // currencies and cards.
        co_await platform::waitUntil([this] { return NextAnimation; });
        data->*b.amount = 0;
        co_await platform::endOfFrame();
    }

    // 20. Cards.
    if (data->WinFriendCardAmount > 0) {
        StartCounter({}, 0, data->WinFriendCardAmount, 0, {}, icon(&PopupManager::Card), LobbyFriendStand, 0.2f,
                     FriendsButton);
        data->WinFriendCardAmount = 0;
        co_await platform::endOfFrame();
    }
    // Friend cards are not waited for; this pause sets the booster cards apart from them.
    co_await platform::waitSeconds(0.5f);
    if (data->WinBoosterCardAmount >= 1) {
        StartCounter({}, 0, data->WinBoosterCardAmount, 0, {}, icon(&PopupManager::BoosterCard), LobbyFriendStand, 0.2f,
                     PlayButton);
        data->WinBoosterCardAmount = 0;
        co_await platform::endOfFrame();
    }
    // Ten icons need about 1.89 seconds, 0.45 to launch them all and 1.44 for the last flight, so
    // cards still in the air can land before the map moves on.
    co_await platform::waitSeconds(2);

    // 21.
    if (!isShown(TrophyRoadClaimButton)) {
        const platform::ObjectRef handle = handleOf(PlayerTrophyRewardSlider);
        showObject(handle, true);
        pop(handle, 0.1f);
    }

    // 22. The play button moves on to the level just opened.
    if (backFromLevel() && !UpdatedLevelButon2) {
        // UpdatedLevelButon2 is set after this pause and before the effects, so the button moves
        // on just once.
        co_await platform::waitSeconds(1);
        UpdatedLevelButon2 = true;
        if (platform::GameObject* button = PlayButton.get()) {
            if (platform::world().hasTemplate(Manager::RingExplosion())) {
                // Created under the button's parent, so that the button's local position can be
                // copied as it stands.
                platform::GameObject* ring = platform::world().instantiate(Manager::RingExplosion(), button->parent());
                if (ring != nullptr) ring->transform().setLocalPosition(button->transform().localPosition());
            }
        }
        pop(PlayButton, 0.1f);
        AudioManager::Play(&AudioManager::giftgirisAudio);
        UpdateLevelButton(data->openedLevel());
    }
    co_await platform::endOfFrame();

    // 23.
    if (data->openedLevel() >= m->BeginLevelQuestEvent) QuestClaimControl();
    co_await platform::endOfFrame();
    co_await platform::waitSeconds(0.2f);

    // 24. The booster party's information, once per run.
    if (data->openedLevel() >= m->BeginLevelBoosterPartyEvent && !m->BoosterPartyInfoPopupShowed && noPopupOpen() &&
        !m->UpgradeTutorial && m->BoosterPartyWinLevel == 0) {
        // Set only when the popup is really due. If another popup or the tutorial stood in the
        // way, the flag stays down and the next arrival tries again.
        m->BoosterPartyInfoPopupShowed = true;
        if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->BoosterPartyInfoPopup, "", "", 0);
    }

    // 25.
    UpdateAllLabels();
    // Lowered last, so no second arrival can start while this one is still clearing amounts.
    RequestUpdateLabels = false;
}

}  // namespace tussle
