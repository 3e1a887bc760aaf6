// What a level does to the saved state: a won level's record (a life back,
// stars, trophies, the friend's trophy rank, score, the next level), the
// trophies of a lost or abandoned level, and the penalty of quitting the
// game in the middle of a level.
#include <algorithm>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/new_life.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/outside/game_services.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "services/audio_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace tussle {

int itemGrid::StarsFor(int s, int s1, int s2, int s3) {
    if (s >= s3) return 3;
    if (s >= s2) return 2;
    if (s >= s1) return 1;
    return 0;
}

void itemGrid::SaveLevelInfo() {
    // One result per board: a second call (the win call after a win already
    // recorded) changes nothing.
    if (levelInfoSaved_) return;
    levelInfoSaved_ = true;
    resultSaved_ = true;
    GameData* data = GameData::instance;
    if (data == nullptr) {
        platform::logError("Board: no saved state to record the won level in");
        return;
    }
    const int L = data->openedLevel();
    const StageLoader* level = StageLoader::Get();
    const Manager* m = Manager::instance;

    // 1. A life back.
    if (platform::world().find("NewLife") != nullptr)
        if (NewLife* lives = NewLife::instance) lives->lives(std::min(lives->lives() + 1, lives->maxLives));

    // 2-3. Stars.
    star = level != nullptr ? StarsFor(score, level->score_Star_1, level->score_Star_2, level->score_Star_3) : 0;
    if (star >= 1) {
        data->PlayerStars(data->PlayerStars() + star);
        data->PlayerTotalStars(data->PlayerTotalStars() + star);
        data->WinStarAmount = star;
    }

    // 4. Trophies of the friend's power rank.
    FriendsManager* roster = FriendsManager::instance;
    int t = 0;
    if (roster != nullptr) {
        const FriendsSector& selected = roster->SelectedFriendSector;
        if (const FriendPowerRankSector* rank = selected.RankEntry(selected.Friend_Power_Rank())) t = rank->WinTrophy;
    }
    data->WinTrophyAmount = t;
    data->PlayerTrophy(data->PlayerTrophy() + t);
    if (Manager* mm = Manager::instance) mm->QuestAddValue("Q_CollectTrophy", t);
    TrophyDecreased = true;

    // 5. The friend's trophy rank: one rank at most per win.
    if (roster != nullptr)
        if (FriendsSector* record = roster->FriendRecord(roster->SelectedFriendNum)) {
            record->TrophyCount(record->TrophyCount() + t);
            // A rank step of 0 or less is a data fault: no rank is earned by it.
            if (data->TrophyRankUpAmount > 0 &&
                static_cast<long long>(record->TrophyCount()) >=
                    static_cast<long long>(data->TrophyRankUpAmount) * record->TrophyRank()) {
                data->WinFriendTrophyRankAmount += 1;
                data->PlayerXp(data->PlayerXp() + 10);
                data->WinXpAmount += 10;
                record->TrophyRank(record->TrophyRank() + 1);
                data->PlayerStars(data->PlayerStars() + data->RewardTrophyRankAmount);
                data->WinStarAmount += data->RewardTrophyRankAmount;
                data->PlayerTotalStars(data->PlayerTotalStars() + data->RewardTrophyRankAmount);
            }
        }

    // 6-7.
    if (data->PlayerTrophy() >= data->PlayerTotalTrophy()) data->PlayerTotalTrophy(data->PlayerTrophy());
    data->PlayerPuan(data->PlayerPuan() + score);
    data->toplamScore(data->toplamScore() + score);

    // 8. The leaderboard.
    const bool services = m != nullptr && !m->Amazon && m->GameServices;
    if (services) platform::gameServices().reportScore("level leaderboard", L);

    // 9. The next level, only for the highest one and never past the last.
    if (level != nullptr && L == level->Stage && m != nullptr && L < m->maxLevel) {
        data->openedLevel(data->openedLevel() + 1);
        if (Manager* mm = Manager::instance) mm->SetCurrentEpisode();
    }

    // 10.
    if (services && L == 10) {
        platform::gameServices().unlockAchievement("Level 10");
        AudioManager::Play(&AudioManager::giftbuton);
    }
    platform::logInfo("Level result saved: " + std::to_string(star) + " stars, " + std::to_string(t) +
                      " trophies, score " + std::to_string(score));
}

void itemGrid::TrophyDesrease() {
    const int d = TrophyDesreaseAmount;
    if (GameData* data = GameData::instance)
        data->PlayerTrophy(data->PlayerTrophy() < d ? 0 : data->PlayerTrophy() - d);
    if (FriendsManager* roster = FriendsManager::instance)
        if (FriendsSector* record = roster->FriendRecord(roster->SelectedFriendNum))
            record->TrophyCount(record->TrophyCount() < d ? 0 : record->TrophyCount() - d);
    TrophyDecreased = true;
}

void itemGrid::onApplicationQuit() {
    GameData* data = GameData::instance;
    platform::analytics().gameOver(data != nullptr ? data->openedLevel() : 0, "Game Play Scene");
    // A level won during its bonus keeps its win, with the score so far.
    if (GameOver && !levelInfoSaved_) SaveLevelInfo();
    // A won level (its trophies already counted) costs nothing.
    if (TrophyDecreased || GameOver || data == nullptr) return;
    const int penalty = platform::gameplayRandom().range(21, 30);
    // Never below 0.
    data->PlayerTrophy(std::max(0, data->PlayerTrophy() - penalty));
}

}  // namespace tussle
