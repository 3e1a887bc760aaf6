// The board's side of taps and combinations: the turn request, the change
// effect, and the routines of a lone colour hunter and of a combination of
// special pieces (the hunt and the sweeps they start are in
// item_grid_hunter.cpp).
//
// The lone hunter and the combination run on the board, not on the tapped
// piece: their own blast removes that piece, and the board's release and the
// next turn must still happen. Every step that needs the piece checks that
// it still exists.
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/combine_rule.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "services/audio_manager.hpp"
#include "shell/camera_size.hpp"

namespace tussle {

using ItemRef = platform::ComponentRef<Item>;

// Looks the name up in the registry at run time: a registered method runs at once, otherwise a
// registered routine of that name is started. False means that the type or the name is unknown, or
// that startRoutine returned 0. Since the names are plain strings, renaming a registered member
// without its string makes the call fail here, not at compile time.
bool itemGrid::callBoard(std::string_view method) {
    const platform::TypeInfo* info = platform::registry().find("itemGrid");
    if (info == nullptr) return false;
    if (info->method(method) != nullptr) return platform::callMethod(*this, method);
    if (info->routine(method) != nullptr) return startRoutine(method) != 0;
    return false;
}

void itemGrid::StartTurn() {
    // Counted before the call, so a request is recorded even when callBoard returns false.
    ++turnRequests_;
    callBoard("FindMatches");
}

void itemGrid::HideHintRequest() { callBoard("HideHint"); }

void itemGrid::AddExplosion(Item* cookie1) {
    // The glow needs the piece to stand on; the three sounds play either way.
    if (cookie1 != nullptr)
        item_detail::spawnPooledEffect(Manager::RainbowExplosion(), cookie1->transform().position());
    AudioManager::Play(&AudioManager::SingleBoosterAudio);
    AudioManager::Play(&AudioManager::Star3Audio);
    AudioManager::Play(&AudioManager::PopupBosTikirtiAudio);
}

// ---- lone colour hunter -----------------------------------------------------------------------

platform::Routine itemGrid::ColorHunterDestroy_Start(ItemRef hunter) {
    // The lone hunter's routine: it marks the board busy, turns the piece into a spinning cone and
    // hands it to DestroySameColorHunterList. On that path this routine does not clear merging or
    // the state itself; only the branch for a vanished piece does.
    merging = true;
    state = GAME_STATE::DESTROYING_ITEMS;
    HideHintRequest();
    if (Item* h = hunter.get()) {
        // With type and effect cleared the piece no longer counts as a colour hunter, so
        // countMember would not add it to a combination while it spins.
        h->type = ITEM_TYPE::NONE;
        h->effect = BREAKER_EFFECT::NONE;
        h->Scale();
        h->StartAnimation("colorcone_rotate");
    }
    AudioManager::Play(&AudioManager::RotorFlyingSound);
    AudioManager::Play(&AudioManager::RainbowAudio);
    AudioManager::Play(&AudioManager::RainbowExplodeAudio);
    // The handle is read again rather than kept from above, because the calls in between may have
    // removed the piece. NONE as the second argument is a hunt without a special kind, where the
    // combination passes one from huntKind.
    if (Item* h = hunter.get()) {
        DestroySameColorHunterList(h, ITEM_TYPE::NONE);
    } else {
        // With no piece there is no hunt to finish the turn, so the busy flags are taken back here
        // and the next turn is requested at once. Without this the board would stay in
        // DESTROYING_ITEMS.
        state = GAME_STATE::WAITING_USER_SWAP;
        merging = false;
        StartTurn();
    }
    co_await platform::waitSeconds(0.5f);
    // The level may end during the half second, so GameOver is tested after the wait and not
    // before it.
    if (!GameOver) Q_CreateHunter(Q_CreateHunter() + 1);
}

// ---- combination of special pieces ------------------------------------------------------------

namespace {

// Null both when the piece is gone and when it stands in no cell, so callers need only one test.
Node* cellOf(const ItemRef& piece) {
    Item* p = piece.get();
    return p != nullptr ? p->node.get() : nullptr;
}

// Gives the cage around `piece` one hit; false when it stands in none (or is gone).
bool hitCage(const ItemRef& piece) {
    // The cell is looked up on each call. Callers loop on this with waits between the hits, and
    // the piece or its cage can disappear during a wait.
    Node* cell = cellOf(piece);
    if (cell == nullptr || !cell->cage) return false;
    cell->CageExplode();
    return true;
}

// Adds one group member to the tally. Kinds not named here add nothing. Rotors are also kept as
// handles, since a pair of rotors later launches a flight for each list entry.
void countMember(CombineCounts& c, Item& member, Item* tapped, std::vector<ItemRef>& rotorList) {
    const ITEM_TYPE t = member.type;
    if (t == ITEM_TYPE::ITEM_MINIBOMB) ++c.minibombCount;
    else if (t == ITEM_TYPE::ITEM_BOMB) ++c.bombCount;
    else if (t == ITEM_TYPE::ITEM_ROW) ++c.rowrocketCount;
    else if (t == ITEM_TYPE::ITEM_COLUMN) ++c.colrocketCount;
    else if (t == ITEM_TYPE::ITEM_ROTOR) {
        ++c.rotorCount;
        rotorList.emplace_back(&member);
    } else if (t == ITEM_TYPE::ITEM_CROSS) ++c.crossCount;
    else if (isColorHunterType(t)) {
        ++c.hunterCount;
        // The tapped piece carries the combined hunt, so it needs the hunter's colour even when it
        // is a different special itself. With several hunters in the group the last one visited
        // decides the colour.
        if (tapped != nullptr) tapped->destroycolor = member.destroycolor;
    } else if (t == ITEM_TYPE::ITEM_MEDBOMB) ++c.tntCount;
    else if (t == ITEM_TYPE::ITEM_BIGBOMB) ++c.bigbombCount;
}

// The kind a combined hunt turns the hunted colour into.
ITEM_TYPE huntKind(CombineResult r) {
    // NONE means "not a combined hunt", and the combination routine uses that as its branch test.
    // TwoHunters also gives NONE here, because it has a branch of its own that sweeps the board.
    switch (r) {
    case CombineResult::HunterRotor: return ITEM_TYPE::ITEM_ROTOR;
    case CombineResult::HunterBigBomb: return ITEM_TYPE::ITEM_BIGBOMB;
    case CombineResult::HunterTnt: return ITEM_TYPE::ITEM_MEDBOMB;
    case CombineResult::HunterCross: return ITEM_TYPE::ITEM_CROSS;
    case CombineResult::HunterRowColumn: return ITEM_TYPE::ITEM_ROW;
    case CombineResult::HunterBomb: return ITEM_TYPE::ITEM_BOMB;
    case CombineResult::HunterMiniBomb: return ITEM_TYPE::ITEM_MINIBOMB;
    default: return ITEM_TYPE::NONE;
    }
}

// The clip plays on the merged piece first; then `first` is called on it, and `second` right after
// when there is one. Only the row and column pairs need two blasts, one for each direction.
struct Birth {
    const char* clip;
    void (Item::*first)();
    void (Item::*second)();  // may be null
};

// The combined blasts that grow the merged piece first.
bool birthOf(CombineResult r, Birth& out) {
    using R = CombineResult;
    // Several pairs share one blast, so a change to a shared line alters all of them. False leaves
    // `out` as it was, and the caller then starts no blast.
    switch (r) {
    case R::TwoBigBombs:
    case R::BigBombTnt: out = {"big_bomb_birth", &Item::GiantBombExplosion, nullptr}; return true;
    case R::BigBombCross:
    case R::BigBombRowColumn: out = {"big_bomb_birth", &Item::BigCrossBreakerExplosion, nullptr}; return true;
    case R::BigBombBomb:
    case R::BigBombMiniBomb: out = {"big_bomb_birth", &Item::GiantBombBreakerDestroy, nullptr}; return true;
    case R::BigBomb: out = {"big_bomb_birth", &Item::BigBombExplosion, nullptr}; return true;
    case R::TntCross:
    case R::TntRowColumn: out = {"tnt_birth", &Item::BigCrossBreakerExplosion, nullptr}; return true;
    case R::Tnt: out = {"tnt_birth", &Item::MedBombExplosion, nullptr}; return true;
    case R::TwoCrosses:
    case R::CrossBomb: out = {"xcross_birth", &Item::GiantCrossBreakerExplosion, nullptr}; return true;
    case R::CrossRowColumn: out = {"xcross_birth", &Item::BigCrossBreakerExplosion, nullptr}; return true;
    case R::CrossMiniBomb: out = {"xcross_birth", &Item::MiniCrossBreakerExplosion, nullptr}; return true;
    case R::RowColumnBomb:
        out = {"tnt_birth", &Item::BigRowBreakerExplosion, &Item::BigColumnBreakerExplosion};
        return true;
    case R::RowColumnMiniBomb:
        out = {"row_birth", &Item::MiniRowBreakerExplosion, &Item::MiniColumnBreakerExplosion};
        return true;
    case R::RowColumn: out = {"row_birth", &Item::CrossBreakerExplosion, nullptr}; return true;
    case R::Bomb: out = {"bomb_birth", &Item::BombBreakerExplosion, nullptr}; return true;
    default: return false;
    }
}

// The rotor flight a combination launches at once, and what it carries.
bool rotorCarry(CombineResult r, ITEM_TYPE& carried) {
    using R = CombineResult;
    // The rotor takes the other special along as its load: BigBombRotor, for instance, carries
    // ITEM_BIGBOMB. RotorRotor is left out because it launches several flights with no load and so
    // has its own branch.
    switch (r) {
    case R::BigBombRotor: carried = ITEM_TYPE::ITEM_BIGBOMB; return true;
    case R::TntRotor: carried = ITEM_TYPE::ITEM_MEDBOMB; return true;
    case R::CrossRotor: carried = ITEM_TYPE::ITEM_CROSS; return true;
    case R::RotorRow: carried = ITEM_TYPE::ITEM_ROW; return true;
    case R::RotorColumn: carried = ITEM_TYPE::ITEM_COLUMN; return true;
    case R::RotorBomb: carried = ITEM_TYPE::ITEM_BOMB; return true;
    case R::RotorMiniBomb: carried = ITEM_TYPE::ITEM_MINIBOMB; return true;
    default: return false;
    }
}

}  // namespace

// The quest counter a combined blast raises (none for the plain ones).
static void raiseCombineQuest(itemGrid& g, CombineResult r) {
    using R = CombineResult;
    // Combinations that finish after the level has ended do not count toward quests.
    if (g.GameOver) return;
// Each line expands to a case that raises one counter by one and returns, so no break is needed.
// Counters are read and written through the same overloaded name. RotorRow and RotorColumn raise
// the same counter.
#define TUSSLE_RAISE(row, counter) \
    case R::row: g.counter(g.counter() + 1); return;
    switch (r) {
        TUSSLE_RAISE(TwoHunters, Q_CreateRainbow)
        TUSSLE_RAISE(HunterRotor, Q_CombineHunterRotor)
        TUSSLE_RAISE(HunterBigBomb, Q_CombineHunterBigBomb)
        TUSSLE_RAISE(HunterTnt, Q_CombineHunterTnt)
        TUSSLE_RAISE(HunterCross, Q_CombineHunterCross)
        TUSSLE_RAISE(HunterRowColumn, Q_CombineHunterRowColumn)
        TUSSLE_RAISE(HunterBomb, Q_CombineHunterBomb)
        TUSSLE_RAISE(HunterMiniBomb, Q_CombineHunterMiniBomb)
        TUSSLE_RAISE(BigBombRotor, Q_CombineBigBombRotor)
        TUSSLE_RAISE(BigBombTnt, Q_CombineBigBombTnt)
        TUSSLE_RAISE(BigBombCross, Q_CombineBigBombCross)
        TUSSLE_RAISE(BigBombRowColumn, Q_CombineBigBombRowColumn)
        TUSSLE_RAISE(BigBombBomb, Q_CombineBigBombBomb)
        TUSSLE_RAISE(BigBombMiniBomb, Q_CombineBigBombMiniBomb)
        TUSSLE_RAISE(TntRotor, Q_CombineTntRotor)
        TUSSLE_RAISE(TntCross, Q_CombineTntCross)
        TUSSLE_RAISE(TntRowColumn, Q_CombineTntRowColumn)
        TUSSLE_RAISE(CrossRotor, Q_CombineCrossRotor)
        TUSSLE_RAISE(CrossRowColumn, Q_CombineCrossRowColumn)
        TUSSLE_RAISE(CrossBomb, Q_CombineCrossBomb)
        TUSSLE_RAISE(CrossMiniBomb, Q_CombineCrossMiniBomb)
        TUSSLE_RAISE(RotorRow, Q_CombineRotorRowColumn)
        TUSSLE_RAISE(RotorColumn, Q_CombineRotorRowColumn)
        TUSSLE_RAISE(RotorBomb, Q_CombineRotorBomb)
        TUSSLE_RAISE(RotorMiniBomb, Q_CombineRotorMiniBomb)
        TUSSLE_RAISE(RotorRotor, Q_CombineRotorRotor)
        TUSSLE_RAISE(RowColumnBomb, Q_CombineRowColumnBomb)
        TUSSLE_RAISE(RowColumnMiniBomb, Q_CombineRowColumnMiniBomb)
        TUSSLE_RAISE(RowColumn, Q_CombineRowColumn)
    default: return;
    }
#undef TUSSLE_RAISE
}

// Merges a group of specials into the tapped piece and fires the combined effect. In order: peel
// cages, collect and count the group, pull the members in and destroy them, reduce the counts to
// one result, run that result's branch, wait until the board is quiet, release it. Each wait can
// outlive any piece, so pieces are held as handles and read again after it.
platform::Routine itemGrid::Combine_Boosters_Destroy_Start(ItemRef tapped) {
    merging = true;
    state = GAME_STATE::DESTROYING_ITEMS;
    // Swaps stay locked, and merging and the state stay set, until the release at the end of the
    // routine. An early return added in between would have to undo them all.
    lockSwap = true;
    HideHintRequest();

    // Peel the tapped piece's cage.
    while (hitCage(tapped)) {
        // A cage may take more than one hit, so it is hit again after each pause until hitCage
        // reports none, or until the piece is gone.
        co_await platform::endOfFrame();
        co_await platform::waitSeconds(0.5f);
    }

    // Handles, not raw pointers, because the list is walked twice with waits in between.
    std::vector<ItemRef> combinesBooster;
    for (Item* p : FindMatchesBooster(cellOf(tapped), FIND_DIRECTION::NONE, 2)) combinesBooster.emplace_back(p);
    CombineCounts counts;
    std::vector<ItemRef> rotorList;

    for (const ItemRef& booster : combinesBooster) {
        // Counting must come before the type is cleared below, or each member would count as
        // nothing. It also comes before the cage waits, so a member that disappears during them
        // still shapes the result.
        if (Item* m = booster.get()) countMember(counts, *m, tapped.get(), rotorList);
        while (hitCage(booster)) {
            co_await platform::endOfFrame();
            co_await platform::waitSeconds(0.5f);
        }
        // Read again, since the cage loop above may have waited and the member may be gone by now.
        Item* m = booster.get();
        if (m == nullptr) continue;
        m->type = ITEM_TYPE::NONE;
        m->effect = BREAKER_EFFECT::NONE;
        Item* t = tapped.get();
        // The tapped piece stays in place as the carrier of the effect; the others fly to it.
        // Shrinking takes 0.2 seconds of the 0.5 second move, so they vanish on the way, and the
        // wait after the loop covers the shrinking.
        if (t != nullptr && m != t) {
            platform::tweens().moveTo(&m->gameObject(), t->transform().position(), 0.5f).ease(platform::Ease::OutBack);
            platform::tweens().scaleTo(&m->gameObject(), {0, 0, 0}, 0.2f).ease(platform::Ease::InOutBack);
        }
    }
    co_await platform::endOfFrame();
    co_await platform::waitSeconds(0.2f);

    for (const ItemRef& booster : combinesBooster) {
        // The tapped piece must survive this loop, because the branches below call their blasts on
        // it.
        if (booster.get() == tapped.get()) continue;
        while (hitCage(tapped)) {
            co_await platform::endOfFrame();
            co_await platform::waitSeconds(0.5f);
        }
        if (Item* m = booster.get()) m->Destroy(false);
    }

    // Reduction has to follow the whole counting loop, as a group can hold more than two specials
    // while CombineResultOf names a single result.
    ReduceCombineCounts(counts);
    if (Item* t = tapped.get()) {
        // Raised onto the "Effect" sorting layer and turned upright, so that the merged piece
        // shows above its neighbours whatever angle it had before.
        t->setSorting(10000, "Effect");
        t->transform().setLocalEulerAngles({0, 0, 0});
    }

    // The result picks one branch of the chain below: two hunters, a hunter with another special,
    // a rotor with a load, two rotors, or a blast that grows first. The helper functions double as
    // tests, so a new result must be added to the helper of the branch it belongs to, and to
    // raiseCombineQuest if it has a counter.
    const CombineResult result = CombineResultOf(counts);
    Birth birth{};
    ITEM_TYPE carried = ITEM_TYPE::NONE;
    if (result == CombineResult::TwoHunters) {
        if (Item* t = tapped.get()) {
            platform::tweens()
                .scaleTo(&t->gameObject(), {3, 3, 3}, item_detail::tuning().changingTime)
                .ease(platform::Ease::InOutBack);
            CameraSize::Raise(&CameraSize::Med);
            if (t->nextSound) AudioManager::Play(&AudioManager::BombBreakerAudio);
            item_detail::spawnPooledEffect(Manager::BreakerExplosion3(), t->transform().position());
            // Dims the board for the two seconds of the show.
            if (platform::GameObject* dim = DiffuseLayer.get()) dim->setActive(true);
            t->gameObject().setLayer(8);
            t->setSorting(10000, "Effect");
            item_detail::attachPooledEffect(Manager::Fx_Rainbow(), &t->gameObject(), 0.1f);
            AudioManager::Play(&AudioManager::RainbowBoosterAudio);
            t->StartAnimation("colorcone_rotate");
            AudioManager::Play(&AudioManager::RainbowAudio);
        }
        // The wait and the sweep lie outside the piece test, so the timing is the same when the
        // tapped piece has gone.
        co_await platform::waitSeconds(2.0f);
        // Switched off without looking at the piece, or the board would stay dark if the piece
        // vanished during the show.
        if (platform::GameObject* dim = DiffuseLayer.get()) dim->setActive(false);
        AudioManager::Play(&AudioManager::MedBombBreakerAudio);
        CameraSize::Raise(&CameraSize::BigShake);
        RainbowBreakerDestroy(cellOf(tapped));
        raiseCombineQuest(*this, result);
    } else if (huntKind(result) != ITEM_TYPE::NONE) {
        if (Item* t = tapped.get()) {
            t->Scale();
            t->StartAnimation("colorcone_rotate");
            AudioManager::Play(&AudioManager::RotorFlyingSound);
            AudioManager::Play(&AudioManager::RainbowBoosterAudio);
            AudioManager::Play(&AudioManager::RainbowRotateAudio);
            // The hunt is given the kind to turn the colour into: a hunter with a cross, for
            // instance, passes ITEM_CROSS.
            DestroySameColorHunterList(t, huntKind(result));
        }
        raiseCombineQuest(*this, result);
    } else if (rotorCarry(result, carried)) {
        // One rotor leaves at once, carrying the kind that rotorCarry wrote into `carried`.
        if (Item* t = tapped.get()) t->RotorBreakerDestroy(t, 1, carried, false);
        raiseCombineQuest(*this, result);
    } else if (result == CombineResult::RotorRotor) {
        rotorList.push_back(tapped);
        // Each entry that still exists triggers one flight from the tapped piece, with no load,
        // and the routine waits for the end of the frame between them. The tapped piece is read
        // again each round, as a launch may remove it.
        for (const ItemRef& entry : rotorList) {
            Item* t = tapped.get();
            if (entry.get() != nullptr && t != nullptr) t->RotorBreakerDestroy(t, 1, ITEM_TYPE::NONE, false);
            co_await platform::endOfFrame();
        }
        raiseCombineQuest(*this, result);
    } else if (birthOf(result, birth)) {
        if (Item* t = tapped.get()) {
            t->Scale();
            t->StartAnimation(birth.clip);
        }
        // Gives the birth clip time to play before the blast.
        co_await platform::waitSeconds(1.5f);
        if (Item* t = tapped.get()) {
            (t->*birth.first)();
            // The first blast can remove the piece, so the handle is read again before the second
            // is called.
            if (birth.second != nullptr && tapped.get() != nullptr) (tapped.get()->*birth.second)();
        }
        raiseCombineQuest(*this, result);
    }

    co_await platform::endOfFrame();
    // Holds the turn while the effects run. Nothing in this routine clears merging before this
    // point, so whatever a branch starts has to clear it; a branch that starts nothing able to do
    // so would wait here forever.
    while (merging || huntering) {
        co_await platform::nextFrame();
    }
    // The board is released before StartTurn, so FindMatches begins with the swap lock off and the
    // state back at WAITING_USER_SWAP. The tapped piece, if its own blast left it standing, is
    // destroyed last.
    merging = false;
    lockSwap = false;
    state = GAME_STATE::WAITING_USER_SWAP;
    StartTurn();
    if (Item* t = tapped.get()) t->Destroy(false);
}

// Makes these two callable by name under "itemGrid", the same type name that callBoard looks up.
// The gift methods are added under that name too, so the string has to match in all of these
// places.
void registerItemGridCombos() {
    platform::registry()
        .add<itemGrid>("itemGrid")
        .method("StartTurn", &itemGrid::StartTurn)
        .method("HideHintRequest", &itemGrid::HideHintRequest);
}

}  // namespace tussle
