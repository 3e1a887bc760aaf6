// Hints and dead-board recovery: while the player waits, the pieces of a
// possible move shake now and then; a board without any move has its
// coloured pieces recoloured until one exists.
#include <algorithm>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

// Keeps a cycle going while the player is idle: CheckHint waits for a quiet board and searches for
// a move, the search leaves its pieces in hintItems, and ShowHintRoutine shakes them after a delay
// and starts the next check. If the searches fail, the check recolours the board and, as a last
// resort, forces one pair. checkHintCall and showHintCall let one routine of each kind work at a
// time, so each exit has to give its count back.
constexpr const char* kHintTween = "HintAnimation";
constexpr const char* kDeadBoardPopup = "NoMatchesdPopup(Clone)";

// Guards may be reset from outside (a continue offer sets checkHintCall to
// 0 while an older check still runs); they never go below 0.
void release(int& guard) {
    if (guard > 0) --guard;
}

// Turning hints off also turns off the recolouring, because CheckHint leaves before its search.
bool hintsOn() { return Manager::instance != nullptr && Manager::instance->showHint; }

// Accepts null, so callers can pass a neighbour that does not exist.
Item* pieceIn(const Node* cell) { return cell != nullptr ? cell->item.get() : nullptr; }

bool movablePiece(const Node* cell) {
    const Item* p = pieceIn(cell);
    return p != nullptr && p->Movable();
}

bool movableCookie(const Item* p) { return p != nullptr && p->Movable() && p->IsCookie(); }

}  // namespace

void itemGrid::Hint() { startRoutine(CheckHint(), "CheckHint"); }

void itemGrid::ShowHint() { startRoutine(ShowHintRoutine(), "ShowHint"); }

// Only forgets the pieces. A shake still running is stopped by the next ShowHintRoutine, which
// ends it on pieces no longer listed.
void itemGrid::HideHint() { hintItems.clear(); }

platform::Routine itemGrid::CheckHint() {
    ++checkHintCall;
    // An older check is still at work, so this one returns its count and leaves the board to it.
    if (checkHintCall > 1) {
        release(checkHintCall);
        co_return;
    }
    if (!hintsOn() || moveLeft <= 0) {
        release(checkHintCall);
        co_return;
    }
    HideHint();
    while (state != GAME_STATE::WAITING_USER_SWAP) co_await platform::endOfFrame();
    while (lockSwap) co_await platform::endOfFrame();
    // The first search that succeeds has already filled hintItems, and the ones after it are not
    // run.
    if (GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor()) {
        ShowHint();
        release(checkHintCall);
        co_return;
    }
    if (platform::world().find(kDeadBoardPopup) != nullptr) {
        release(checkHintCall);
        co_return;
    }
    co_await platform::waitSeconds(2.0f);

    // The board may have moved on during the wait (a booster, a special
    // routine, a popup): only a board that still waits for a tap and still
    // has no move is recoloured. A turn in progress is let finish first.
    while (state == GAME_STATE::WAITING_USER_SWAP && lockSwap && !GameOver) co_await platform::endOfFrame();
    if (state != GAME_STATE::WAITING_USER_SWAP || GameOver) {
        release(checkHintCall);
        co_return;
    }
    if (GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor()) {
        ShowHint();
        release(checkHintCall);
        co_return;
    }
    // Without two neighbouring coloured pieces no recolouring makes a move:
    // the board stays as it is and waits.
    if (!CanEverMatch()) {
        platform::logInfo("No move can be made on this board");
        release(checkHintCall);
        co_return;
    }

    // The waits on state and lockSwap in both routines now block, which keeps a hint off the board
    // while the passes below span several frames.
    state = GAME_STATE::NO_MATCHES_REGENERATING;
    lockSwap = true;
    AudioManager::Play(&AudioManager::PopupNoMatchesAudio);
    if (PopupManager* pm = PopupManager::instance) pm->OpenPopup(pm->NoMatchesdPopup, "", "", 0);
    co_await platform::endOfFrame();
    if (platform::GameObject* shown = platform::world().find(kDeadBoardPopup))
        if (Popup* popup = shown->getComponent<Popup>()) popup->Close();
    co_await platform::endOfFrame();
    NoMoveRegenerate();
    co_await platform::endOfFrame();
    // The colour search is enough here, since NoMoveRegenerate touches only coloured pieces.
    bool found = GetHintByColor();
    // The redraw above counts as pass 0: a limit of 3 would mean one redraw there and two in this
    // loop.
    for (int pass = 1; !found && pass < kRegeneratePasses; ++pass) {
        NoMoveRegenerate();
        co_await platform::endOfFrame();
        found = GetHintByColor();
    }
    // The draws did not make a pair in time: one piece takes its neighbour's colour.
    if (!found && ForcePair()) found = GetHintByColor();
    state = GAME_STATE::WAITING_USER_SWAP;
    // lockSwap is still set when FindMatches is called; the other branch starts nothing further
    // and so lifts it itself.
    if (found) {
        FindMatches();
    } else {
        lockSwap = false;
        platform::logInfo("No move could be made on this board");
    }
    release(checkHintCall);
}

platform::Routine itemGrid::ShowHintRoutine() {
    ++showHintCall;
    if (showHintCall > 1) {
        release(showHintCall);
        co_return;
    }
    // Leaving here does not call Hint, so the cycle stops until something starts it again.
    if (!hintsOn()) {
        release(showHintCall);
        co_return;
    }
    const float delay = Manager::instance->hintDelay;
    co_await platform::waitSeconds(delay);
    while (state != GAME_STATE::WAITING_USER_SWAP) co_await platform::waitSeconds(0.1f);
    while (lockSwap) co_await platform::waitSeconds(0.1f);

    platform::TweenSystem& tw = platform::tweens();
    for (Item* p : GetListItems()) {
        if (p == nullptr) continue;
        const bool hinted = std::any_of(hintItems.begin(), hintItems.end(),
                                        [p](const platform::ComponentRef<Item>& r) { return r.get() == p; });
        if (!hinted) tw.stopByName(&p->gameObject(), kHintTween);
    }
    for (const auto& r : hintItems)
        if (Item* p = r.get())
            tw.shakeRotation(&p->gameObject())
                .name(kHintTween)
                .onComplete("OnCompleteShowHint", platform::ObjectRef(&p->gameObject()))
                .onCompleteTarget(&gameObject());
    // HideHint may have emptied the list during the delay; then nothing shakes and this pause is
    // skipped.
    if (!hintItems.empty()) co_await platform::waitSeconds(1.5f);
    // Released before the new check starts, or the guard could turn away the display that check
    // asks for.
    release(showHintCall);
    Hint();
}

// ---- move searches ----------------------------------------------------------------------------

bool itemGrid::GetHintByRainbowItem() {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) {
            const Node* cell = GetNode(r, c);
            Item* p = pieceIn(cell);
            // A cone needs no partner of its own kind: one movable neighbour makes it a move, and
            // the cone alone is hinted.
            if (p == nullptr || !p->Movable() || p->type != ITEM_TYPE::ITEM_COLORCONE) continue;
            if (movablePiece(cell->LeftNeighbor()) || movablePiece(cell->RightNeighbor()) ||
                movablePiece(cell->TopNeighbor()) || movablePiece(cell->BottomNeighbor())) {
                hintItems.clear();
                hintItems.emplace_back(p);
                return true;
            }
        }
    return false;
}

bool itemGrid::GetHintByBreaker() {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) {
            const Node* cell = GetNode(r, c);
            Item* p = pieceIn(cell);
            if (p == nullptr || !p->Movable() || !Item::IsBreaker(p->type)) continue;
            for (const Node* side :
                 {cell->LeftNeighbor(), cell->RightNeighbor(), cell->TopNeighbor(), cell->BottomNeighbor()}) {
                Item* q = pieceIn(side);
                // Two touching breakers form a move whatever their kinds, so only IsBreaker is
                // asked and the types are not compared.
                if (q == nullptr || !q->Movable() || !Item::IsBreaker(q->type)) continue;
                hintItems.clear();
                hintItems.emplace_back(q);
                hintItems.emplace_back(p);
                return true;
            }
        }
    return false;
}

// The first colour with a touching pair wins, so the shuffle decides which move is shown when
// several exist. On failure hintItems is left empty.
bool itemGrid::GetHintByColor() {
    // The level's colours in a fresh order, then any other colour: the
    // balancer may leave pieces of a colour the level no longer lists.
    std::vector<int> colours;
    // Shuffle works in place, so the loader's own usingColors changes order too; colours receives
    // a copy of the result.
    if (StageLoader* level = StageLoader::Get()) colours = Shuffle(level->usingColors);
    // A shuffled list of 5, 2 becomes 5, 2, 1, 3, 4, 6.
    for (int k = 1; k <= 6; ++k)
        if (std::find(colours.begin(), colours.end(), k) == colours.end()) colours.push_back(k);
    hintItems.clear();
    for (const int colour : colours)
        for (int c = 0; c < ColumnCount(); ++c)
            for (int r = 0; r < RowCount(); ++r) {
                Node* cell = GetNode(r, c);
                if (!movablePiece(cell)) continue;
                const std::pair<Node*, Node*> pairs[4] = {{cell, cell->BottomNeighbor()},
                                                          {cell->TopNeighbor(), cell},
                                                          {cell, cell->RightNeighbor()},
                                                          {cell, cell->LeftNeighbor()}};
                for (const auto& [a, b] : pairs) {
                    CheckHintNode(a, colour, true);
                    CheckHintNode(b, colour, true);
                    // CheckHintNode adds a piece only if it fits, so two entries mean that both
                    // halves match; a lone entry is dropped before the next pair.
                    if (hintItems.size() == 2) return true;
                    hintItems.clear();
                }
            }
    return false;
}

// Appends without clearing, because the caller counts the entries. A null node or an empty cell
// adds nothing.
void itemGrid::CheckHintNode(Node* node, int color, bool needMove) {
    (void)needMove;
    Item* p = pieceIn(node);
    if (p != nullptr && p->color == color && p->Matchable()) hintItems.emplace_back(p);
}

std::vector<int>& itemGrid::Shuffle(std::vector<int>& list) {
    // Swaps the last open place with a drawn one, then shortens the open part: four entries give n
    // = 4, 3, 2. The draw has to stay below n, which on the first step is already past the end.
    // Lists of none or one come back unchanged.
    for (int n = static_cast<int>(list.size()); n >= 2; --n) {
        const int k = platform::cosmeticRandom().range(0, n);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
    return list;
}

// ---- recolouring --------------------------------------------------------------------------------

void itemGrid::NoMoveRegenerate() {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return;
    // Nothing here makes sure that a pair results; CheckHint searches again after each call.
    for (Item* p : GetListItems()) {
        if (!movableCookie(p)) continue;
        const int colour = level->RandomColor();
        // A draw outside 1 to 6 leaves the piece as it was.
        if (colour < 1 || colour > 6) continue;
        p->color = colour;
        p->ChangeSpriteAndType(colour);
    }
}

// Spreads the colours of a matching group by a growing offset: three pieces of colour 3 pass 3, 4
// and 5 to GenerateColor. A piece that is skipped does not advance k.
void itemGrid::GenerateNoMatches() {
    for (const auto& group : GetMatches(FIND_DIRECTION::NONE, 2)) {
        int k = 0;
        for (Item* p : group) {
            if (p == nullptr || p->OriginCookieType() != ITEM_TYPE::ITEM_RAMDOM) continue;
            p->GenerateColor(p->color + k);
            ++k;
        }
    }
}

namespace {

// The first side neighbour of `cell` that holds a movable coloured piece
// (one a recolouring can match), top, right, bottom, left.
Item* colouredSide(const Node* cell) {
    for (const Node* side : {cell->TopNeighbor(), cell->RightNeighbor(), cell->BottomNeighbor(), cell->LeftNeighbor()})
        if (Item* q = pieceIn(side); movableCookie(q) && q->Matchable()) return q;
    return nullptr;
}

}  // namespace

// Applies the same test as ForcePair, so a board that passes here also gives ForcePair a piece to
// recolour, as long as nothing moves in between.
bool itemGrid::CanEverMatch() const {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) {
            const Node* cell = GetNode(r, c);
            if (cell != nullptr && movableCookie(pieceIn(cell)) && colouredSide(cell) != nullptr) return true;
        }
    return false;
}

// Changes one piece and leaves its neighbour alone: a 2 beside a 5 becomes a 5. The scan stops at
// the first such piece.
bool itemGrid::ForcePair() {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) {
            const Node* cell = GetNode(r, c);
            Item* p = cell != nullptr ? pieceIn(cell) : nullptr;
            if (!movableCookie(p)) continue;
            if (Item* q = colouredSide(cell)) {
                p->color = q->color;
                p->ChangeSpriteAndType(q->color);
                return true;
            }
        }
    return false;
}

// ShowHintRoutine hands the tween its callback as the text OnCompleteShowHint, so the name
// registered here has to match that string.
void itemGrid::registerHints() {
    platform::registry()
        .add<itemGrid>("itemGrid")
        .method("Hint", &itemGrid::Hint)
        .method("StartCheckHint", &itemGrid::StartCheckHint)
        .method("ShowHint", &itemGrid::ShowHint)
        .method("HideHint", &itemGrid::HideHint)
        .methodFn("OnCompleteShowHint", [](itemGrid& g, const platform::Value& v) { g.OnCompleteShowHint(v); })
        .method("NoMoveRegenerate", &itemGrid::NoMoveRegenerate)
        .method("GenerateNoMatches", &itemGrid::GenerateNoMatches)
        .routine("CheckHint", &itemGrid::CheckHint)
        .routine("ShowHintRoutine", &itemGrid::ShowHintRoutine);
}

}  // namespace tussle
