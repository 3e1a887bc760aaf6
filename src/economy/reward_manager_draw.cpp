// The draw of a chest and its credit. Everything is drawn first, in the
// order the reveal shows it (draw counts, friends, booster kinds, friend
// cards, booster cards, the life window's chance), then credited and saved
// in one go, and only then is the pending record dropped.
#include <algorithm>
#include <numeric>
#include <string>

#include "economy/new_life_reward_time.hpp"
#include "economy/reward_manager.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/math.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "services/audio_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The friend becomes unlocked and the one the screens show next.
void unlockFriend(FriendsManager& roster, int index) {
    // An index the roster does not hold changes nothing. Opened(1) comes before the record is
    // assigned to SelectedFriendSector, so the selected one already reads as open. The list is
    // tested after FriendUpdate(), so the index is added only if it is still absent then.
    FriendsSector* record = roster.FriendRecord(index);
    if (record == nullptr) return;
    record->Opened(1);
    roster.SelectedFriendSector = *record;
    roster.SelectedFriendNum = index;
    roster.FriendUpdate();
    if (!contains(roster.openedFriendsList, index)) roster.openedFriendsList.push_back(index);
}

}  // namespace

// Draws and credits one pending chest, and leaves the results in members for the popup to reveal.
// It returns false, with nothing changed, when the id is not pending; since a successful draw
// removes the record, a second call with the same id ends there.
bool RewardManager::DrawChest(int pendingId) {
    const std::vector<PendingChest> pending = PendingChests();
    const auto it =
        std::find_if(pending.begin(), pending.end(), [pendingId](const PendingChest& c) { return c.id == pendingId; });
    if (it == pending.end()) {
        platform::logInfo("DrawChest: chest " + std::to_string(pendingId) + " is not pending; nothing is drawn");
        return false;
    }
    selectRow(*it);
    // A copy taken after the row is selected, so the ranges used below stay those of this chest
    // even if SelectedChestSector changes. ChestType is likewise read only after selectRow().
    const ChestManagerSector R = SelectedChestSector;
    const bool characterRow = ChestType == CHEST_TYPE::Character;
    platform::Random& rng = platform::gameplayRandom();
    FriendsManager* roster = FriendsManager::instance;
    GameData* data = GameData::instance;

    // Results of the previous chest are cleared first, because the lists are appended to below and
    // the reveal shows whatever they hold.
    IsRewardsReady = false;
    FriendRewardList.clear();
    BoosterRewardList.clear();
    FriendCards.clear();
    BoosterCards.clear();
    LifeCard = false;
    BoosterWalkWaits = 0;
    CharacterFriend = -1;

    // All draws share one generator, so adding, removing or reordering a call shifts every later
    // result for the same generator state.
    RewardFriendsNumber = rng.range(R.RewardFriendsMinNumber, R.RewardFriendsMaxNumber);
    RewardBoostersNumber = rng.range(R.RewardBoostersMinNumber, R.RewardBoostersMaxNumber);
    RewardGemValue = rng.range(R.RewardGemMinValue, R.RewardGemMaxValue);
    RewardGoldValue = rng.range(R.RewardGoldMinValue, R.RewardGoldMaxValue);
    RewardLifeTimeValue = R.RewardLifeTimeValue;
    platform::prefs().setInt("OpenedRewardPopupCount", platform::prefs().getInt("OpenedRewardPopupCount") + 1);

    // ---- friends: a walk over the roster for each draw; a friend is drawn
    // with the chance of its Probability and only while it is discovered.
    if (roster != nullptr) {
        const std::vector<FriendsSector>& friends = roster->FriendsSectors;
        const int all = std::accumulate(friends.begin(), friends.end(), 0, [](int s, const FriendsSector& f) {
            return s + f.FriendTagSectors.Probability;
        });
        platform::logInfo("FriendsManager.instance.FriendsSectors.Sum(sector => sector.FriendTagSectors.Probability =" +
                          std::to_string(all));
        // A working copy: a friend drawn is erased from it, while the roster's own list stays as
        // it was. `total` is summed once, before the draws, and does not shrink as friends are
        // taken.
        std::vector<int> discovered = roster->DiscoredFriensList;
        int total = 0;
        for (int j : discovered)
            if (const FriendsSector* f = roster->FriendRecord(j)) total += f->FriendTagSectors.Probability;
        platform::logInfo("FriendsManager.instance.FriendsSectors[item].FriendTagSectors.Probability =" +
                          std::to_string(total));
        // Each draw starts again at friend 0 and rolls anew for each friend it reaches. With a
        // total of 40 and a Probability of 10, a roll of 7 takes the friend and a roll of 11 walks
        // on. A walk may reach the end without a pick, so the chest can give fewer friends than
        // RewardFriendsNumber.
        for (int draw = 0; draw < RewardFriendsNumber; ++draw) {
            for (int j = 0; j < static_cast<int>(friends.size()); ++j) {
                // The roll is made before the discovered test, so undiscovered friends use up
                // random numbers too. A total of 1 or less skips the roll and takes 1, which a
                // Probability of at least 1 passes.
                const int o = total <= 1 ? 1 : rng.range(1, total);
                if (friends[static_cast<size_t>(j)].FriendTagSectors.Probability < o || !contains(discovered, j))
                    continue;
                // An already opened friend gives no card, yet the break below still ends this
                // draw.
                if (!contains(FriendRewardList, j) && !contains(roster->openedFriendsList, j)) {
                    FriendRewardList.push_back(j);
                    std::erase(discovered, j);
                }
                break;
            }
        }
        roster->FriendUpdate();
    }

    // ---- booster kinds: one weighted pick per draw; a kind drawn twice
    // gives one card.
    if (roster != nullptr && !roster->BoostersSectors.empty()) {
        const std::vector<BoostersSector>& kinds = roster->BoostersSectors;
        // Weights of 50, 30 and 20 sum to 100; a seed of 60 is not reached at 50 but is at 80, so
        // kind 1 is picked.
        for (int draw = 0; draw < RewardBoostersNumber; ++draw) {
            const int sum = std::accumulate(kinds.begin(), kinds.end(), 0,
                                            [](int s, const BoostersSector& b) { return s + b.Probability; });
            const int seed = rng.range(1, sum);
            int running = 0;
            int picked = -1;
            for (int k = 0; k < static_cast<int>(kinds.size()); ++k) {
                running += kinds[static_cast<size_t>(k)].Probability;
                if (running >= seed) {
                    picked = k;
                    break;
                }
                // Counts the kinds passed over, across all draws; the popup later waits 0.1 s for
                // each.
                ++BoosterWalkWaits;
            }
            // A repeated kind uses up its draw without a replacement, so there may be fewer
            // booster cards than RewardBoostersNumber.
            if (picked < 0 || contains(BoosterRewardList, picked)) continue;
            BoosterRewardList.push_back(picked);
            const std::string key = "Booster_Price" + std::to_string(picked);
            // The flag limits the click sound to kinds not yet marked.
            if (platform::prefs().getInt(key) != 1) {
                AudioManager::Play(&AudioManager::ButtonClickAudio);
                platform::prefs().setInt(key, 1);
            }
        }
        // Clears the mark of each kind, so the next chest starts with none set.
        for (int k = 0; k < static_cast<int>(kinds.size()); ++k)
            platform::prefs().setInt("Booster_Price" + std::to_string(k), 0);
    }
    IsRewardsReady = true;

    // ---- the rest of the draws, before anything is credited
    std::vector<int> friendCards;
    // Amounts run parallel to FriendRewardList, and the credit loop reads both with the same
    // index. A character row draws none, because its credit branch does not use this list.
    if (!characterRow)
        for (size_t i = 0; i < FriendRewardList.size(); ++i)
            friendCards.push_back(rng.range(R.RewardFriendMinValue, R.RewardFriendMaxValue));
    std::vector<int> boosterCards;
    for (size_t i = 0; i < BoosterRewardList.size(); ++i)
        boosterCards.push_back(rng.range(R.RewardBoosterMinValue, R.RewardBoosterMaxValue));
    // A Life chest skips the roll entirely; other kinds depend on it.
    const bool lifeStep = ChestType == CHEST_TYPE::Life || rng.range(0, 5) == 0;
    const int lifeSeconds = platform::truncateToInt(RewardLifeTimeValue);
    // The card needs at least one whole second: a value of 0.5 truncates to 0 and gives no card,
    // while LifeStep can still be true and keeps its short pause in the reveal.
    LifeCard = lifeStep && RewardLifeTimeValue > 0 && lifeSeconds > 0;
    LifeStep = lifeStep;

    // ---- credit
    Manager* manager = Manager::instance;
    // A character chest credits only the friend named in its row; friends picked by the walk above
    // are not credited here.
    if (roster != nullptr && characterRow) {
        const int f = R.FrndIndex;
        if (FriendsSector* record = roster->FriendRecord(f)) {
            // Read before unlockFriend(), which sets Opened to 1; afterwards a first unlock could
            // not be told from a repeat, and the quest and the event would count both.
            const bool wasOpen = record->Opened() == 1;
            unlockFriend(*roster, f);
            FriendCards.push_back(
                {f, 0, record->Curruent_Card_Number(), record->FriendTagSectors.Required_Card_Number, !wasOpen});
            CharacterFriend = f;
            if (!wasOpen) {
                if (manager != nullptr) manager->QuestAddValue("Q_UnlockHeroes", 1);
                platform::analytics().logEvent("UnlockHero: " + std::to_string(f));
            }
        } else {
            platform::logError("DrawChest: the character chest names friend " + std::to_string(f) +
                               ", which the roster does not hold");
        }
    } else if (roster != nullptr) {
        for (size_t i = 0; i < FriendRewardList.size(); ++i) {
            const int f = FriendRewardList[i];
            FriendsSector* record = roster->FriendRecord(f);
            // Skips the friend but keeps the index, so later friends still meet their own amounts.
            if (record == nullptr) continue;
            const int n = friendCards[i];
            record->Curruent_Card_Number(record->Curruent_Card_Number() + n);
            if (data != nullptr) data->WinFriendCardAmount += n;
            const int count = record->Curruent_Card_Number();
            const int required = record->FriendTagSectors.Required_Card_Number;
            // Cards are not spent on an unlock: 8 held plus 5 won makes 13, which meets a
            // requirement of 10, and the record keeps 13. A friend already open just gathers more.
            const bool unlocks = count >= required && record->Opened() != 1;
            if (unlocks) {
                unlockFriend(*roster, f);
                if (manager != nullptr) manager->QuestAddValue("Q_UnlockHeroes", 1);
                platform::analytics().logEvent("UnlockHero: " + std::to_string(f));
            }
            FriendCards.push_back({f, n, count, required, unlocks});
        }
    }
    // The XP is the same for each chest kind. The Win amounts grow alongside the balances here and
    // in the credits below.
    if (data != nullptr) {
        data->PlayerXp(data->PlayerXp() + kChestXp);
        data->WinXpAmount += kChestXp;
    }
    if (roster != nullptr) {
        for (size_t i = 0; i < BoosterRewardList.size(); ++i) {
            const int k = BoosterRewardList[i];
            BoostersSector& kind = roster->BoostersSectors[static_cast<size_t>(k)];
            const int n = boosterCards[i];
            // Full sets become breakers and the rest stays as cards: 7 held plus 8 won makes 15,
            // and at 6 per set that is 2 sets with 3 left. The reveal record keeps the 15, the
            // count before conversion.
            const int count = kind.Curruent_Card_Number() + n;
            const int required = kind.Required_Card_Number;
            // A set needs at least one card: a kind with no requirement never converts.
            const int sets = required > 0 ? count / required : 0;
            kind.Curruent_Card_Number(sets > 0 ? count % required : count);
            if (data != nullptr) {
                data->WinBoosterCardAmount += n;
                if (sets > 0) {
                    // The position in BoostersSectors decides which breaker a set pays, so
                    // reordering that list would change the reward.
                    if (k == 0) {
                        data->singleBreaker(data->singleBreaker() + sets);
                        data->WinSingleBreakerAmount += sets;
                    } else if (k == 1) {
                        data->rowBreaker(data->rowBreaker() + sets);
                        data->WinRowBreakerAmount += sets;
                    } else if (k == 2) {
                        data->columnBreaker(data->columnBreaker() + sets);
                        data->WinColumnBreakerAmount += sets;
                    }
                }
            }
            BoosterCards.push_back({k, n, count, required, sets});
        }
    }
    if (data != nullptr && RewardGoldValue > 0) {
        data->PlayerGold(data->PlayerGold() + RewardGoldValue);
        data->WinGoldAmount += RewardGoldValue;
    }
    // The window receives the truncated whole seconds. When there is no window the failure is
    // logged and the remaining credits go on.
    if (LifeCard) {
        if (NewLifeRewardTime* window = NewLifeRewardTime::instance) window->StartRewardLife(float(lifeSeconds));
        else
            platform::logError("DrawChest: no unlimited-life window to extend; " + std::to_string(lifeSeconds) +
                               " s are not given");
    }
    if (data != nullptr && RewardGemValue > 0) {
        data->PlayerGems(data->PlayerGems() + RewardGemValue);
        data->WinGemAmount += RewardGemValue;
    }

    // Credits belong above this line: the removal and the save close the draw, and a credit added
    // after them would miss this save.
    removePending(pendingId);
    // The record goes with the credits now, not at the end of the frame.
    platform::prefs().saveNow();
    platform::logInfo("DrawChest: chest " + std::to_string(pendingId) + " gave " + std::to_string(FriendCards.size()) +
                      " friend cards, " + std::to_string(BoosterCards.size()) + " booster cards, " +
                      std::to_string(RewardGoldValue) + " gold, " + std::to_string(RewardGemValue) + " gems, " +
                      std::to_string(LifeCard ? lifeSeconds : 0) + " s of unlimited lives, " +
                      std::to_string(kChestXp) + " XP");
    return true;
}

}  // namespace tussle
