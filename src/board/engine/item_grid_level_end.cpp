// The level end: the decision at the settled step of a turn, the loss, the
// win on the friend's last health, the pre-win bonus (the friend's health
// paid out as gold and rotors, every special fired) and the win call.
//
// Timings run on the game clock: a win waits 1 s when the bad friend's cage
// has already dropped, else 2.3 s; a loss waits 1.3 s more when
// interstitials are on, then 0.3 s, the interstitial, 0.5 s and the lose
// popup.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "economy/new_life.hpp"
#include "friends/ai.hpp"
#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/math.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/canvas.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/background_music.hpp"
#include "services/notifications_setup.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

// The member pointer picks the template string, which is read from the manager at the moment of
// opening. Without a manager the call opens nothing and the calling routine carries on with its
// waits.
void openPopup(std::string PopupManager::*which) {
    if (PopupManager* pm = PopupManager::instance) pm->OpenPopup(pm->*which, "", "", 0);
}

// Draws from the cosmetic generator while randomIndex draws from the gameplay one, so the choice
// of voice takes no number from the draws that pick pieces.
void playWow() {
    const int n = platform::cosmeticRandom().range(0, 11);
    if (AudioManager* a = AudioManager::instance()) a->GirlWowSound(n);
}

// Health is cut to a whole number, so 12.9 is saved as 12, and the level is 0 when there is no
// game data. The win count goes up after the save call; without an AI both steps are left out.
void saveStatistics(float health) {
    AI* ai = AI::instance;
    if (ai == nullptr) return;
    const int level = GameData::instance != nullptr ? GameData::instance->openedLevel() : 0;
    ai->SaveAIStatistics(level, platform::truncateToInt(health), ai->WinLevel(), ai->LoseLevel(),
                         ai->curruentsimplicity);
    ++ai->PlayerTotalWin;
}

void showInter() {
    if (AdsManager* ads = AdsManager::instance) ads->ShowInter();
}

void setPlaying(bool on) {
    if (Manager* m = Manager::instance) m->playing = on;
}

bool musicPlaying(const BackgroundMusic& music) {
    const platform::AudioSource* source = music.Audio.get();
    return source != nullptr && source->isPlaying();
}

// The object's own renderer comes first, a child's only when it has none. Null comes back for a
// null object or when neither has one, so the caller must test the result.
platform::SpriteRenderer* rendererOf(platform::GameObject* obj) {
    if (obj == nullptr) return nullptr;
    auto* r = obj->getComponent<platform::SpriteRenderer>();
    return r != nullptr ? r : obj->getComponentInChildren<platform::SpriteRenderer>(true);
}

// Reads the template's sprite without making an instance of it. The result is an empty string when
// there is no manager.
std::string templateSpriteOf(std::string PopupManager::*which) {
    const PopupManager* pm = PopupManager::instance;
    return pm != nullptr ? templateSprite(pm->*which) : std::string();
}

}  // namespace

// The result is 0 to count - 1. An empty list also gives 0, which is no valid index into it, so
// callers check that the list has something in it before they use the result.
int itemGrid::randomIndex(int count) const { return count <= 0 ? 0 : platform::gameplayRandom().range(0, count); }

// ---- the decision ------------------------------------------------------------------------------

bool itemGrid::LevelEndDecision() {
    // The return value tells the caller whether play goes on. True comes back only at the check on
    // a living friend further down; false means the board has not settled, the decision is put
    // off, or a result is already under way.
    if (state != GAME_STATE::WAITING_USER_SWAP || shooting) return false;
    if (FriendDead) {
        // While this flag is up neither result is started; a later settled call has to decide.
        if (huntering) return false;
        // A level already won never turns into a loss.
        if (GameOver) return false;
        if (IsLevelCompleted()) {
            // Set before the routine starts, because the state stays WAITING_USER_SWAP through its
            // first wait. A second call in that time meets the GameOver check above and starts
            // nothing.
            GameOver = true;
            platform::logInfo("Level complete on the last health");
            // Saved here because WinOnLastHealth opens the win popup itself and does not pass
            // through StartCallWinPopup, which does the saving for the bonus path.
            SaveLevelInfo();
            startRoutine(WinOnLastHealth(), "WinOnLastHealth");
            return false;
        }
        // A charged friend attacks first; the next settled turn decides again.
        // Without a friend on the board nothing can attack, so the loss goes on.
        if (const tussle::Friend* f = Friend.get(); f != nullptr && f->Charged()) return false;
        // The state leaves WAITING_USER_SWAP before Loser begins to wait, so a further call
        // returns at the first check and no second Loser is started.
        lost_ = true;
        state = GAME_STATE::OPENING_POPUP;
        if (BackgroundMusic* music = BackgroundMusic::instance) music->StopMusic();
        platform::logInfo("Level lost");
        startRoutine(Loser(), "Loser");
        return false;
    }
    // With the friend alive, an unfinished goal lets play go on. A finished one goes on to the
    // bonus once: GameOver is raised before PreWinAutoPlay starts, and later calls return true
    // here.
    if (!IsLevelCompleted() || huntering || GameOver) return true;
    GameOver = true;
    platform::logInfo("Level complete");
    startRoutine(PreWinAutoPlay(), "PreWinAutoPlay");
    return false;
}

// ---- the loss ------------------------------------------------------------------------------------

platform::Routine itemGrid::Loser() {
    // With interstitials on, the popup comes 1.3 + 0.3 + 0.5 = 2.1 s after the decision; without
    // them it comes after 0.8 s.
    if (Manager::instance != nullptr && Manager::instance->InterAds) co_await platform::waitSeconds(1.3f);
    setPlaying(false);
    co_await platform::waitSeconds(0.3f);
    showInter();
    co_await platform::waitSeconds(0.5f);
    resultSaved_ = true;
    openPopup(&PopupManager::LosePopup);
}

// ---- the win on the last health --------------------------------------------------------------

platform::Routine itemGrid::WinOnLastHealth() {
    // Only the wait comes before the state change, so until then GameOver alone keeps the decision
    // from starting another result.
    co_await platform::waitSeconds(DropCage ? 1.0f : 2.3f);
    showInter();
    state = GAME_STATE::OPENING_POPUP;
    openPopup(&PopupManager::Win);
    AudioManager::Play(&AudioManager::PopupWinAudio);
    playWow();
    // The health goes in as it stands now; this path pays no gold for it and converts no pieces.
    saveStatistics(HealthValue());
}

// ---- the pre-win bonus --------------------------------------------------------------------------

std::vector<Item*> itemGrid::GetRandomItems(int number) const {
    // Draws without putting back: a drawn piece leaves the candidates, so no piece comes out
    // twice. When the board has fewer fitting pieces than asked for, all of them come back in
    // random order; asking for 20 with 12 on the board gives 12. Zero or less gives an empty list.
    std::vector<Item*> candidates;
    for (Item* p : GetListItems())
        if (p != nullptr && p->node && p->IsCookie()) candidates.push_back(p);
    std::vector<Item*> out;
    if (number <= 0) return out;
    while (static_cast<int>(out.size()) < number && !candidates.empty()) {
        const int k = randomIndex(static_cast<int>(candidates.size()));
        out.push_back(candidates[static_cast<size_t>(k)]);
        candidates.erase(candidates.begin() + k);
    }
    return out;
}

// Goes by the type a piece has now. PreWinAutoPlay calls it again after each piece it fires, so
// the list must be built afresh from the board and not kept between calls.
std::vector<Item*> itemGrid::GetAllSpecialItems() const {
    std::vector<Item*> out;
    for (Item* p : GetListItems()) {
        if (p == nullptr) continue;
        switch (p->type) {
        case ITEM_TYPE::ITEM_COLORCONE:
        case ITEM_TYPE::ITEM_BOMB:
        case ITEM_TYPE::ITEM_BIGBOMB:
        case ITEM_TYPE::ITEM_MEDBOMB:
        case ITEM_TYPE::ITEM_CROSS:
        case ITEM_TYPE::ITEM_COLUMN:
        case ITEM_TYPE::ITEM_ROW:
        case ITEM_TYPE::ITEM_ROTOR: out.push_back(p); break;
        default: break;
        }
    }
    return out;
}

// The bonus runs as one long routine that can be cut short. StartCallWinPopup raises Next, and
// this routine tests it after its waits from step 6 on, so a new wait added there needs the same
// test or the bonus would keep firing behind the win popup.
platform::Routine itemGrid::PreWinAutoPlay() {
    co_await platform::waitSeconds(DropCage ? 1.0f : 2.3f);
    playWow();

    // 1. The board stops hinting and scores the bonus by the finished-level rule.
    HideHint();
    dropTime = 1;
    // Any state other than WAITING_USER_SWAP makes LevelEndDecision return at its first check, so
    // no other result starts during the waits.
    state = GAME_STATE::OPENING_POPUP;
    // 2. Rotors in the air land first.
    while (flyingRotorItems > 0) co_await platform::nextFrame();
    // 3. The music ends with its jingle.
    if (BackgroundMusic* music = BackgroundMusic::instance; music != nullptr && musicPlaying(*music)) {
        // The jingle's 3 s are waited out only when music was playing; with the music off the
        // routine goes straight on to the gold.
        music->EndMusic();
        co_await platform::endOfFrame();
        co_await platform::waitSeconds(3.0f);
    }
    // 4. The health left is paid out as gold.
    {
        // The whole amount is paid before the first test of Next, so cutting the bonus short costs
        // the player nothing. A health of 37.8 pays 37. The health value itself is left alone
        // here, as the conversions below still spend it.
        const int h = platform::truncateToInt(HealthValue());
        if (GameData* data = GameData::instance) {
            data->PlayerGold(data->PlayerGold() + h);
            data->WinGoldAmount += h;
        }
    }
    // 5. The Completed popup stays open until the win call closes it.
    openPopup(&PopupManager::CompletedPopup);
    setPlaying(false);
    AudioManager::Play(&AudioManager::PopupCompletedAudio);
    co_await platform::endOfFrame();
    co_await platform::waitSeconds(1.3f);
    // 6. The win does not depend on the popup: without it the win call follows.
    if (Next) co_return;
    // The popup is looked up by its instance name, so this string must follow the template's name.
    // On this path the piece conversions are left out, but the gold above has already been paid.
    if (platform::world().find("CompletedPopup(Clone)") == nullptr) {
        CallWinPopup();
        co_return;
    }
    // 7.
    co_await platform::waitSeconds(1.5f);
    // The win call may have come during the wait; from here on the routine would change the state
    // and the board under it.
    if (Next) co_return;
    // 8.
    if (FriendsManager* roster = FriendsManager::instance)
        if (platform::GameObject* figure = roster->SelectedFriend.get())
            if (auto* animator = figure->getComponent<platform::Animator>()) animator->play("f1_Force");
    if (GameData::instance != nullptr && GameData::instance->openedLevel() == 1)
        if (Manager* m = Manager::instance)
            m->SpeechBubble(BadFriendTarget.get(), "This time you won, but I will definitely beat you!",
                            SWAP_DIRECTION::LEFT, -400, false);
    // 9. The bonus starts.
    state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    // H is taken once and stays fixed while the health falls, so the price of a conversion is the
    // same throughout. It is also saved to the statistics before the first conversion lowers the
    // health.
    const int H = platform::truncateToInt(HealthValue());
    saveStatistics(static_cast<float>(H));
    const int n = std::min(H, 20);
    // References and not plain pointers, because the loop waits between pieces and a piece may be
    // gone by its turn.
    std::vector<platform::ComponentRef<Item>> chosen;
    for (Item* p : GetRandomItems(n)) chosen.emplace_back(p);
    // The button appears only now, when there is something to skip; StartCallWinPopup hides it
    // again.
    if (platform::GameObject* skip = SkipPreWin.get()) skip->setActive(true);

    // 10. Each chosen piece becomes a rotor, paid for with health, as a star lands on it.
    const std::string starTemplate = PopupManager::instance != nullptr ? PopupManager::instance->Star : std::string();
    for (auto& ref : chosen) {
        Item* piece = ref.get();
        // A piece that has gone or is already being destroyed is passed over without a star and
        // without taking health.
        if (piece == nullptr || piece->destroying) continue;
        piece->SetRandomNextType();
        piece->nextSound = false;
        // H / n is a whole-number division. A health of 50 gives n = 20 and 2 per piece, so 20
        // pieces take 40 and leave 10; a health of 7 gives n = 7 and 1 per piece. With n at zero
        // or below nothing is chosen, so the loop does not run and there is no division by zero.
        SetFriendHealthValue(HealthValue() - static_cast<float>(H / n));
        platform::ObjectRef star;
        const platform::Vec3 from = Block ? platform::worldPointOf(Block.get()) : transform().position();
        if (!starTemplate.empty())
            if (platform::GameObject* s = platform::world().instantiate(starTemplate)) {
                s->transform().setPosition(from);
                star = s;
            }
        const double startTime = platform::world().time();
        // The target point is taken once, so the star flies to where the piece was at the start
        // even if it moves.
        const platform::Vec3 to = piece->transform().position();
        while (true) {
            // The flight lasts 0.05 s. Halfway, at 0.025 s, t is 0.5 and the arc is sin(pi/2) = 1,
            // which puts the star one unit right of and one above the straight line. The clamp
            // stops t at 1, where the arc is back to about 0 and the star is on the target.
            const float t = platform::clamp01(static_cast<float>((platform::world().time() - startTime) / 0.05));
            if (platform::GameObject* s = star.get()) {
                const float arc = std::sin(3.14159265f * t);
                s->transform().setPosition(from + (to - from) * t + platform::Vec3{arc, arc, 0});
            }
            // Tested after the move and before the wait, so the star is drawn at its end point.
            // The timing runs the same when there is no star object.
            if (t >= 1) break;
            co_await platform::nextFrame();
        }
        if (platform::GameObject* s = star.get()) platform::world().destroy(s);
        if (Item* p = ref.get()) p->Destroy(false);
        co_await platform::waitSeconds(0.1f);
        if (Next) co_return;
    }

    // 11.
    if (Next) co_return;
    const std::string gold = templateSpriteOf(&PopupManager::Gold);
    if (platform::SpriteRenderer* r = rendererOf(Block.get())) r->setSprite(gold);

    // 12. Every special on the board fires, one at a time; specials made meanwhile too.
    while (true) {
        // The outer loop is needed because DestroyMatches below may leave new specials on the
        // board; the bonus is over when a fresh count finds none.
        std::vector<Item*> specials = GetAllSpecialItems();
        if (specials.empty()) break;
        while (!specials.empty()) {
            Item* piece = specials[static_cast<size_t>(randomIndex(static_cast<int>(specials.size())))];
            // The flight takes the piece's object as its source, so it is started before the piece
            // is destroyed. The empty callback means it carries no change of its own.
            startRoutine(StartFlyTarget(&piece->gameObject(), Block, ChangeCallback(), gold, "goldrotate"),
                         "StartFlyTarget");
            // The text goes to 0 whatever the division above left in the health value.
            ShowFriendHealthText("0");
            piece->Destroy(false);
            Drop();
            co_await platform::waitSeconds(0.2f);
            if (Next) co_return;
            // Read again because the piece just fired may have set off others, and those pointers
            // must not be used after the wait.
            specials = GetAllSpecialItems();
        }
        if (Next) co_return;
        const platform::RoutineId turn = startRoutine(DestroyMatches(), "DestroyMatches");
        // The matches must be worked through to the end before the specials are counted again.
        co_await platform::waitRoutine(turn);
        if (Next) co_return;
    }

    // 13. With nothing left to fire, the board comes to rest.
    while (destroyingItems >= 1) {
        // Polls five times a second. Destroying is waited for before dropping, with a frame
        // between, so that drops which follow a destruction can be counted.
        co_await platform::waitSeconds(0.2f);
        if (Next) co_return;
    }
    co_await platform::nextFrame();
    if (Next) co_return;
    while (droppingItems >= 1) {
        co_await platform::waitSeconds(0.2f);
        if (Next) co_return;
    }
    co_await platform::nextFrame();
    // 14.
    if (!Next) CallWinPopup();
}

// ---- the win call ---------------------------------------------------------------------------------

void itemGrid::CallWinPopup() {
    // The skip button and the bonus's own end may both ask: the win is called once.
    if (winCalled_) return;
    // Raised before the routine starts, so a second request made during its waits is turned away
    // as well.
    winCalled_ = true;
    startRoutine(StartCallWinPopup(), "StartCallWinPopup");
}

platform::Routine itemGrid::StartCallWinPopup() {
    // Raised before anything else, so that PreWinAutoPlay stops at its next test and does not go
    // on firing pieces.
    Next = true;
    if (platform::GameObject* skip = SkipPreWin.get()) skip->setActive(false);
    if (AudioManager* a = AudioManager::instance())
        if (platform::AudioSource* source = a->audioSource.get()) source->stop();
    showInter();
    if (platform::GameObject* completed = platform::world().find("CompletedPopup(Clone)"))
        if (Popup* popup = completed->getComponent<Popup>()) popup->Close();
    setPlaying(false);
    co_await platform::waitSeconds(0.5f);

    // The bonus may have left the state at PRE_WIN_AUTO_PLAYING. The level is saved before the
    // popup opens.
    state = GAME_STATE::OPENING_POPUP;
    SaveLevelInfo();
    AudioManager::Play(&AudioManager::PopupWinAudio);
    openPopup(&PopupManager::Win);
    const Manager* m = Manager::instance;
    if (platform::world().find("NewLife") != nullptr && m != nullptr && m->LifeCall &&
        platform::prefs().getInt("isNotifEnabled", 0) == 1) {
        // With lives below the maximum the life notification is asked for; with full lives, or no
        // NewLife instance, a waiting one is cancelled. The setting defaults to 0, so a player who
        // has no stored value gets neither.
        const NewLife* lives = NewLife::instance;
        if (lives != nullptr && lives->lives() < lives->maxLives) NotificationsSetup::NotificationLifeCall();
        else platform::notifications().cancel("LifeCall");
    }
    co_await platform::endOfFrame();
}

// ---- praise ------------------------------------------------------------------------------------

void itemGrid::ShowInspiringPopup() {
    // Three equal outcomes: 0 plays a sound alone, 1 and 2 go to InspiringPopup, which shows the
    // Excellent popup for 1 and the Great popup for 2.
    const int n = platform::cosmeticRandom().range(0, 3);
    if (n == 0) AudioManager::Play(&AudioManager::amazingAudio);
    else startRoutine(InspiringPopup(n), "InspiringPopup");
}

platform::Routine itemGrid::InspiringPopup(int encouraging) {
    if (showingInspiringPopup) co_await platform::nextFrame();
    else showingInspiringPopup = true;
    co_await platform::waitSeconds(1.0f);
    // The same choice drives the template and the instance name looked up below; the two must stay
    // in step or the popup will not be found.
    const bool excellent = encouraging <= 1;
    openPopup(excellent ? &PopupManager::ExcellentPopup : &PopupManager::GreatPopup);
    if (platform::GameObject* shown = platform::world().find(excellent ? "ExcellentPopup(Clone)" : "GreatPopup(Clone)"))
        if (Popup* popup = shown->getComponent<Popup>()) popup->Close();
    co_await platform::waitSeconds(1.0f);
    showingInspiringPopup = false;
}

void itemGrid::registerLevelEnd() {
    // The names are plain strings, so renaming a member in C++ does not rename its entry. Whatever
    // looks it up by name depends on the string staying as it is.
    platform::registry()
        .add<itemGrid>("itemGrid")
        .field("Next", &itemGrid::Next)
        .field("TrophyDecreased", &itemGrid::TrophyDecreased)
        .field("TrophyDesreaseAmount", &itemGrid::TrophyDesreaseAmount)
        .method("CallWinPopup", &itemGrid::CallWinPopup)
        .method("ShowInspiringPopup", &itemGrid::ShowInspiringPopup)
        .method("SaveLevelInfo", &itemGrid::SaveLevelInfo)
        .method("TrophyDesrease", &itemGrid::TrophyDesrease)
        .routine("PreWinAutoPlay", &itemGrid::PreWinAutoPlay)
        .routine("StartCallWinPopup", &itemGrid::StartCallWinPopup)
        .routine("Loser", &itemGrid::Loser)
        .routine("InspiringPopup", &itemGrid::InspiringPopup);
}

}  // namespace tussle
