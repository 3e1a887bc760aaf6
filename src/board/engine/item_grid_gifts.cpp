// Free special pieces handed out on the board: the booster party of a win
// streak at the level start, the rewarded-ad play gift, the ad booster
// button and the three specials of a paid continue; and the board's
// listeners of the ad layer.
#include <algorithm>

#include "board/engine/booster_stand.hpp"
#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

using ItemRef = platform::ComponentRef<Item>;

// The gifts draw from the same generator as the refill, so adding or removing a draw here shifts
// the results that follow on the board.
platform::Random& rng() { return platform::gameplayRandom(); }

void setPause(bool on) {
    if (Manager* m = Manager::instance) m->pause = on;
}

// A piece can take a gift only while it is a movable cookie that is neither promised to another
// gift nor being destroyed. Callers test this again after waits, as any of it can change.
bool givable(const Item* p) { return p != nullptr && p->IsCookie() && !p->reserved && !p->destroying && p->Movable(); }

// The sound plays even without an animator, so a missing stand doesn't silence the steps.
void playStand(platform::Animator* a, std::string_view state) {
    if (a != nullptr) a->play(state);
    AudioManager::Play(&AudioManager::BombBreakerAudio);
}

}  // namespace

std::vector<Item*> itemGrid::GiftCandidates() const {
    std::vector<Item*> out;
    for (Item* p : GetListItems())
        if (givable(p)) out.push_back(p);
    return out;
}

Item* itemGrid::drawGiftPiece() {
    // The working list holds every pass's pieces; a pass gives up when fewer
    // than two entries are left or no piece on it can still be given.
    if (giftList.size() < 2) return nullptr;
    // Entries can repeat or have gone stale since they were added, so one usable entry is enough
    // to go on. The piece drawn below may still be an unusable one, and the callers test it and
    // draw again.
    if (std::none_of(giftList.begin(), giftList.end(), [](const ItemRef& r) { return givable(r.get()); }))
        return nullptr;
    // The upper bound is exclusive and the draw starts at 1, so the list needs at least two
    // entries for the range to hold a value.
    const int index = rng().range(1, static_cast<int>(giftList.size()));
    return giftList[index].get();
}

// ---- the booster party -------------------------------------------------------------------------

platform::Routine itemGrid::StartAddBoosters(int count) {
    // The party: the stand comes in and opens, up to `count` gifts fly from it to random cookies,
    // then it closes and leaves. The game is paused at the start, and the pause is lifted again by
    // the time the routine ends.
    setPause(true);
    PopupManager* pm = PopupManager::instance;
    platform::GameObject* canvas = canvasObject();
    // Without a popup manager or a canvas there is no stand. Both handles stay empty, the
    // animation steps are skipped and the gifts fly from Block instead.
    platform::GameObject* standObj =
        pm != nullptr && canvas != nullptr ? platform::world().instantiate(pm->BoosterStand, canvas) : nullptr;
    platform::ComponentRef<BoosterStand> stand(standObj != nullptr ? standObj->getComponent<BoosterStand>() : nullptr);
    platform::ComponentRef<platform::Animator> anim(standObj != nullptr ? standObj->getComponent<platform::Animator>()
                                                                        : nullptr);
    co_await platform::waitSeconds(0.5f);
    playStand(anim.get(), "soldangelis");
    co_await platform::endOfFrame();
    co_await platform::waitSeconds(0.8f);
    playStand(anim.get(), "kapakacilis");
    if (BoosterStand* s = stand.get()) s->PlayLid(true);
    co_await platform::endOfFrame();
    co_await platform::waitSeconds(0.8f);

    const std::vector<Item*> board = GetListItems();
    // The pass number chooses the kind of gift, and there are eight kinds, so a larger count gives
    // no more than eight. A count of 3 gives a row or column breaker, a rotor and a bomb.
    for (int i = 0; i < count && i < 8; ++i) {
        bool given = false;
        // Allows kGiftRetries further draws after the first. Each attempt adds the cookies to the
        // working list again, so entries pile up until the list is cleared at the end.
        for (int attempt = 0; attempt <= kGiftRetries && !given; ++attempt) {
            for (Item* p : board)
                if (p != nullptr && p->IsCookie()) giftList.emplace_back(p);
            Item* piece = drawGiftPiece();
            if (piece == nullptr) {
                // The break leaves only the attempt loop; raising i to count is what ends the
                // outer one.
                i = count;  // nothing left to give: the remaining passes are skipped
                break;
            }
            if (!givable(piece)) {
                co_await platform::waitSeconds(0.2f);
                setPause(false);
                continue;
            }
            // Reserved before the flight starts, so later passes can't choose the same piece while
            // its gift is still in the air.
            piece->reserved = true;
            given = true;
            BoosterStand* s = stand.get();
            platform::GameObject* from = nullptr;
            std::string_view sprite;
            ItemRef target(piece);
            // The change to the piece is handed to FlyTarget instead of being made here. It holds
            // a handle, so it does nothing if the piece has gone by the time it runs.
            ChangeCallback change;
            switch (i) {
            case 0:
                from = s != nullptr ? s->row.get() : nullptr;
                sprite = Manager::Item1Row();
                change = [target] {
                    if (Item* t = target.get()) t->ChangeToColRowBreaker();
                };
                break;
            case 1:
                from = s != nullptr ? s->rotor.get() : nullptr;
                sprite = Manager::ItemRotor();
                change = [target] {
                    if (Item* t = target.get()) t->ChangeToRotorBreaker();
                };
                break;
            case 2:
                from = s != nullptr ? s->bomb.get() : nullptr;
                sprite = Manager::Item1Bomb();
                change = [target] {
                    if (Item* t = target.get()) t->ChangeToBombBreaker();
                };
                break;
            case 3:
                from = s != nullptr ? s->hunter.get() : nullptr;
                sprite = Manager::ColorHunter1();
                change = [target] {
                    if (Item* t = target.get()) t->ChangeToHunterBreaker();
                };
                break;
            case 4:
                from = s != nullptr ? s->minibomb.get() : nullptr;
                sprite = Manager::Item1MiniBomb();
                change = [target] {
                    if (Item* t = target.get()) t->ChangeToMiniBombBreaker();
                };
                break;
            case 5:
                from = Block.get();
                sprite = Manager::MedBomb();
                change = [target] {
                    if (Item* t = target.get()) t->ChangeToMedBomb();
                };
                break;
            case 6:
                from = Block.get();
                sprite = Manager::BigBomb();
                change = [target] {
                    if (Item* t = target.get()) t->ChangeToBigBomb();
                };
                break;
            default:
                from = Block.get();
                sprite = Manager::Item1Cross();
                change = [target] {
                    if (Item* t = target.get()) t->ChangeToXBreaker();
                };
                break;
            }
            // Covers a missing stand, and a stand that lacks this particular object.
            if (from == nullptr) from = Block.get();
            FlyTarget(from, &piece->gameObject(), std::move(change), std::string(sprite));
            // Hides the object on the stand once its gift has left it. Block is spared because
            // several kinds and the fallback start from it.
            if (i <= 4 && from != nullptr && from != Block.get()) showObject(from, false);
            co_await platform::waitSeconds(0.2f);
            setPause(false);
        }
    }

    co_await platform::endOfFrame();
    co_await platform::waitSeconds(0.8f);
    playStand(anim.get(), "kapakkapanis");
    if (BoosterStand* s = stand.get()) s->PlayLid(false);
    co_await platform::endOfFrame();
    co_await platform::waitSeconds(0.8f);
    playStand(anim.get(), "sagdancikis");
    setPause(false);
    co_await platform::endOfFrame();
    platform::analytics().logEvent("BeginBoosterParty");
    giftList.clear();
}

// ---- the rewarded-ad play gift -----------------------------------------------------------------

void itemGrid::AddRandomBoosters() { startRoutine(StartAddRandomBoosters(), "StartAddRandomBoosters"); }

platform::Routine itemGrid::StartAddRandomBoosters() {
    // The upper bound is exclusive, so this gives 2 or 3 gifts.
    const int count = rng().range(2, 4);
    const std::vector<Item*> board = GetListItems();
    for (int i = 0; i < count; ++i) {
        for (int attempt = 0; attempt <= kGiftRetries; ++attempt) {
            for (Item* p : board)
                if (p != nullptr && p->IsCookie()) giftList.emplace_back(p);
            Item* piece = drawGiftPiece();
            // Drawn before the piece is tested, so each attempt uses up this number even when it
            // fails. Moving it below the tests would change the draws that follow.
            const int kind = rng().range(0, 4);
            if (piece == nullptr) {
                i = count;
                break;
            }
            // The piece is not promised to this gift, so the attempt is used up and the same pass
            // tries again, until the retries run out.
            if (!givable(piece)) continue;  // reserved or gone: the same pass again
            // Taken at once, so that a later pass rejects the piece through givable even if other
            // entries for it remain in the list.
            piece->reserved = true;
            switch (kind) {
            case 0: piece->ChangeToColRowBreaker(); break;
            case 1: piece->ChangeToBombBreaker(); break;
            case 2: piece->ChangeToRotorBreaker(); break;
            default: piece->ChangeToXBreaker(); break;
            }
            auto it =
                std::find_if(giftList.begin(), giftList.end(), [piece](const ItemRef& r) { return r.get() == piece; });
            // Removes one entry only. The cookies were added anew on each attempt, so the same
            // piece can still stand elsewhere in the list.
            if (it != giftList.end()) giftList.erase(it);
            co_await platform::waitSeconds(0.5f);
            break;
        }
    }
    // Reached also when nothing could be given: the event is logged, the working list is emptied
    // for the next user and the pause is lifted.
    platform::analytics().logEvent("AdsBeginReward");
    giftList.clear();
    setPause(false);
}

// ---- the ad booster ----------------------------------------------------------------------------

void itemGrid::AddBooster() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    // The click sounds even when no ad boosters remain, but then no ad is asked for.
    if (RewardBoosterNum <= 0) return;
    MovesReward = false;
    // Marks the coming reward as the board's own. No gift is given here;
    // RewardedAdCompletedHandler gives it and clears the mark, and a skipped ad clears it without
    // a gift.
    adBoosterAsked_ = true;
    if (AdsManager* ads = AdsManager::instance) ads->ShowReward();
}

void itemGrid::bombOrRocket(Item* piece) {
    // An even chance between a bomb and a rocket.
    if (rng().range(0, 2) == 1) piece->ChangeToBombBreaker();
    else piece->ChangeToColRowBreaker();
}

platform::Routine itemGrid::AddBoosters() {
    // Stays set until the flights are over, with the choice of the piece, the change and the waits
    // in between.
    shooting = true;
    std::vector<Item*> specials, coloured;
    for (Item* p : GetListItems()) {
        if (p == nullptr) continue;
        if (p->IsBooster() && p->Movable()) specials.push_back(p);
        if (givable(p)) coloured.push_back(p);
    }
    Item* chosen = nullptr;
    // Two times in three the gift goes beside a special already on the board, where the two can be
    // combined. Otherwise, or when that finds no place, a random givable piece is taken.
    if (rng().range(0, 3) != 0 && !specials.empty()) {
        // Beside the last special (in cell order) that has a coloured side
        // neighbour free to take it.
        for (Item* s : specials) {
            // Sides are tried in the order left, right, top, bottom. The first one holding a piece
            // that isn't a booster settles the matter for this special: it is chosen if givable,
            // and if not, the remaining sides are not tried. Each later special overwrites the
            // choice.
            const Node* cell = s->node.get();
            if (cell == nullptr) continue;
            for (Node* side :
                 {cell->LeftNeighbor(), cell->RightNeighbor(), cell->TopNeighbor(), cell->BottomNeighbor()}) {
                Item* n = side != nullptr ? side->item.get() : nullptr;
                if (n == nullptr || n->IsBooster()) continue;
                if (givable(n)) chosen = n;
                break;
            }
        }
    }
    if (chosen == nullptr && !coloured.empty()) chosen = coloured[rng().range(0, static_cast<int>(coloured.size()))];
    // A handle, because the piece may be destroyed during the wait. In that case no gift is made,
    // but the routine still runs to its end and clears `shooting`.
    ItemRef target(chosen);
    co_await platform::waitSeconds(0.5f);
    if (Item* p = target.get()) {
        bombOrRocket(p);
        AudioManager::Play(&AudioManager::SingleBoosterAudio);
        AudioManager::Play(&AudioManager::Star3Audio);
    }
    // The board stays marked as shooting until nothing is in flight, and a little longer.
    co_await platform::waitUntil([this] { return flyingItems <= 0; });
    co_await platform::waitSeconds(0.5f);
    shooting = false;
}

// ---- the continue gift -------------------------------------------------------------------------

std::vector<int> itemGrid::ContinueGiftIndices(int n) {
    // Draws from the top down, so the indices always differ. With 6 pieces k1 is 5, k2 is 3 or 4,
    // and k3 lies below k2. Below 6 the first range would be empty, so nothing is given; the lower
    // bounds 5 and 3 keep the later ranges filled.
    if (n < 6) return {};
    const int k1 = rng().range(5, n);
    const int k2 = rng().range(3, k1);
    const int k3 = rng().range(0, k2);
    return {k1, k2, k3};
}

void itemGrid::AddThreeBooster() { startRoutine(StartAddThreeBooster(), "StartAddThreeBooster"); }

platform::Routine itemGrid::StartAddThreeBooster() {
    shooting = true;
    std::vector<Item*> coloured;
    for (Item* p : GetListItems())
        if (p != nullptr && p->IsCookie()) coloured.push_back(p);
    std::vector<ItemRef> chosen;
    // The indices refer to `coloured` as it is now, so they are turned into handles before the
    // first wait.
    for (int k : ContinueGiftIndices(static_cast<int>(coloured.size()))) chosen.emplace_back(coloured[k]);
    co_await platform::waitSeconds(1.0f);
    // One star sound per gift, indexed by its place. ContinueGiftIndices returns at most three
    // indices, which is what keeps stars[k] in range; a fourth gift would need a fourth sound.
    void (AudioManager::*const stars[])() = {&AudioManager::Star1Audio, &AudioManager::Star2Audio,
                                             &AudioManager::Star3Audio};
    for (size_t k = 0; k < chosen.size(); ++k) {
        // Spaces the gifts half a second apart, with no extra delay before the first.
        if (k > 0) co_await platform::waitSeconds(0.5f);
        if (Item* p = chosen[k].get()) {
            bombOrRocket(p);
            AudioManager::Play(&AudioManager::SingleBoosterAudio);
            AudioManager::Play(stars[k]);
        }
    }
    // Logged whether or not there were enough pieces for the gifts.
    platform::analytics().logEvent("buyingextra5moves");
    co_await platform::waitUntil([this] { return flyingItems <= 0; });
    co_await platform::waitSeconds(0.5f);
    shooting = false;
}

// ---- the ad layer ------------------------------------------------------------------------------

void itemGrid::onEnable() {
    // The listener captures a handle instead of `this`, so an event that arrives after the board
    // has gone finds null and is dropped.
    platform::ComponentRef<itemGrid> self(this);
    adToken_ = platform::ads().subscribe([self](const platform::AdEvent& e) {
        itemGrid* g = self.get();
        if (g == nullptr) return;
        switch (e.kind) {
        case platform::AdEventKind::RewardedCompleted: g->RewardedAdCompletedHandler(); break;
        case platform::AdEventKind::RewardedSkipped: g->RewardedAdSkippedHandler(); break;
        case platform::AdEventKind::InterstitialClosed: g->InterstitialAdCompletedHandler(); break;
        }
    });
}

void itemGrid::onDisable() {
    // Zero stands for "not subscribed", so a second disable does nothing.
    if (adToken_ != 0) platform::ads().unsubscribe(adToken_);
    adToken_ = 0;
}

void itemGrid::RewardedAdCompletedHandler() {
    // Only an ad the board asked for itself, with boosters left, gives one;
    // every other screen's ad is theirs.
    const bool ours = adBoosterAsked_;
    // Cleared before any of the conditions, so one request can pay out once at most, and a refused
    // reward doesn't leave the mark for some other screen's ad.
    adBoosterAsked_ = false;
    if (ours && !MovesReward && !GameOver && RewardBoosterNum > 0) {
        // The stock is lowered when the ad completes, not when the button is pressed, so a skipped
        // ad costs nothing.
        --RewardBoosterNum;
        setLabelText(RewardBoosterNumText, std::to_string(RewardBoosterNum));
        platform::analytics().logEvent("AdsGamePlayAddBoosters");
        startRoutine(AddBoosters(), "AddBoosters");
    }
    // The next ad is loaded whoever asked for this one, since this one has been used up.
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

void itemGrid::RewardedAdSkippedHandler() {
    adBoosterAsked_ = false;
    platform::logInfo("Rewarded ad was skipped. The user should NOT be rewarded.");
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

void itemGrid::InterstitialAdCompletedHandler() {
    platform::logInfo("Interstitial ad has been closed.");
    if (AdsManager* ads = AdsManager::instance) ads->LoadInter();
}

void itemGrid::registerGifts() {
    // The strings are the names used for lookup at run time. AddThreeBooster and AddRandomBoosters
    // are plain methods that start the routines registered beside them, so a caller can name
    // either form.
    platform::registry()
        .add<itemGrid>("itemGrid")
        .method("AddBooster", &itemGrid::AddBooster)
        .method("AddThreeBooster", &itemGrid::AddThreeBooster)
        .method("AddRandomBoosters", &itemGrid::AddRandomBoosters)
        .routine("StartAddRandomBoosters", &itemGrid::StartAddRandomBoosters)
        .routine("StartAddThreeBooster", &itemGrid::StartAddThreeBooster)
        .routine("AddBoosters", &itemGrid::AddBoosters)
        .routine("StartAddBoosters", &itemGrid::StartAddBoosters);
}

}  // namespace tussle
