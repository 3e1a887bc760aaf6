/*
 * Runs the booster bar: start() shows the buttons the level has reached, click() answers a tap by
 * opening the shop, disarming or arming, and BoosterComplete() takes the unit once the booster is
 * used. Which booster is armed is kept in the grid's booster field, not here, so arming, disarming
 * and spending all go through that one value. The stocks live in GameData and the labels only show
 * copies, so a change of stock has to be followed by a new label text.
 */
#include "board/engine/booster.hpp"

#include <string>

#include "board/pieces/stage_loader.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/button.hpp"
#include "services/audio_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

Booster* Booster::instance = nullptr;

namespace {

// Reads 0 without GameData or for an unknown number, which click() treats like an empty stock.
int stockOf(int n) {
    const GameData* d = GameData::instance;
    if (d == nullptr) return 0;
    switch (n) {
    case 1: return d->singleBreaker();
    case 2: return d->columnBreaker();
    case 3: return d->rowBreaker();
    default: return 0;
    }
}

// Writes the whole value, not a difference, so callers read the stock first. Without GameData the
// write is dropped.
void setStock(int n, int value) {
    GameData* d = GameData::instance;
    if (d == nullptr) return;
    switch (n) {
    case 1: d->singleBreaker(value); break;
    case 2: d->columnBreaker(value); break;
    case 3: d->rowBreaker(value); break;
    default: break;
    }
}

// Gives 0 without a stage loader. That is below each unlock level, so start() then leaves the
// three buttons hidden.
int currentLevel() {
    const StageLoader* s = StageLoader::instance.get();
    return s != nullptr ? s->Stage : 0;
}

void setInteractable(platform::GameObject* buttonObj, bool on) {
    if (buttonObj == nullptr) return;
    if (auto* b = buttonObj->getComponent<platform::Button>()) b->interactable = on;
}

// The button object that carries a marker (the marker's parent).
platform::GameObject* buttonOfMarker(const platform::ObjectRef& marker) {
    platform::GameObject* m = marker.get();
    // The null passes on to setInteractable(), which ignores it, so a bar with an unset marker
    // still works.
    if (m == nullptr) return nullptr;
    return m->parent();
}

}  // namespace

// Prefers the board set on this component and falls back to the singleton. The result can still be
// null, so callers test it.
itemGrid* Booster::grid() const {
    if (itemGrid* g = board.get()) return g;
    return itemGrid::instance;
}

void Booster::awake() {
    if (instance != nullptr && instance != this) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
}

void Booster::onDestroy() {
    // Only the registered bar clears the pointer; the end of a duplicate leaves the first one in
    // place.
    if (instance == this) instance = nullptr;
}

void Booster::start() {
    // A duplicate leaves here, so it can't hand out starter units or touch the buttons.
    if (instance != this) return;
    showObject(singleBooster, false);
    showObject(rowBooster, false);
    showObject(columnBooster, false);
    const int level = currentLevel();
    // The refs point at the members themselves. The rows go by unlock level, so booster 3 stands
    // before 2: at level 12 the single (8) and row (11) breakers show, while the column breaker
    // (13) stays hidden.
    struct Slot {
        int n;
        int unlock;
        platform::ObjectRef& button;
        platform::ObjectRef& lock;
        platform::ObjectRef& amount;
        const char* starterKey;
    } slots[] = {
        {1, kSingleUnlockLevel, singleBooster, locksingleBooster, singleAmount, "StarterSingleBreaker"},
        {3, kRowUnlockLevel, rowBooster, lockrowBooster, rowAmount, "StarterRowBreaker"},
        {2, kColumnUnlockLevel, columnBooster, lockcolumnBooster, columnAmount, "StarterColumnBreaker"},
    };
    platform::Prefs& prefs = platform::prefs();
    for (Slot& s : slots) {
        if (level < s.unlock) continue;
        // The first time a booster is on the bar the player gets a few, so
        // its lesson can be played; the gift is remembered, never repeated.
        if (!prefs.hasKey(s.starterKey) && GameData::instance != nullptr) {
            // The gift is added to what is there, so 2 units become 5. The key is set only along
            // with the gift: without GameData neither happens and the gift stays due for a later
            // start.
            setStock(s.n, stockOf(s.n) + kStarterStock);
            prefs.setInt(s.starterKey, 1);
        }
        showObject(s.lock, false);
        showObject(s.button, true);
        // Read after the gift, so the label already includes it.
        setLabelText(s.amount, std::to_string(stockOf(s.n)));
    }
}

// Rereads all three stocks, whether or not their buttons are shown. start() and BoosterComplete()
// write only the labels they deal with.
void Booster::RefreshAmounts() {
    setLabelText(singleAmount, std::to_string(stockOf(1)));
    setLabelText(columnAmount, std::to_string(stockOf(2)));
    setLabelText(rowAmount, std::to_string(stockOf(3)));
}

void Booster::SingleBoosterClick() {
    platform::logInfo("Click on single booster");
    click(1);
}
void Booster::RowBoosterClick() { click(3); }
void Booster::ColumnBoosterClick() { click(2); }

// The order of the checks matters: a board not waiting for a move ignores the tap, a lesson is
// closed next, and only then do the stock and the armed booster decide what the tap does.
void Booster::click(int n) {
    itemGrid* g = grid();
    if (g == nullptr || g->state != GAME_STATE::WAITING_USER_SWAP || g->lockSwap) return;
    Manager* m = Manager::instance;
    if (m != nullptr && m->pause) {
        // A lesson holds the board: the tap on the bar ends it.
        if (n == 1) {
            g->CloseHelpWindows();
            m->pause = false;
        } else {
            g->CloseHelp();
        }
    }
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    g->dropTime = 1;
    // Tested before arming, so a tap never arms a booster that has no unit to spend.
    if (stockOf(n) <= 0) {
        ShowPopup(n);
        return;
    }
    // The number tapped is also the armed one here, because ActiveBooster() has switched the other
    // two buttons off.
    if (g->booster != BOOSTER_TYPE::NONE) {
        CancelBooster(n);
        return;
    }
    ActiveBooster(n);
    static const char* const events[] = {"", "ClickSingleBooster", "ClickColumnBooster", "ClickRowBooster"};
    platform::analytics().logEvent(events[n]);
}

// The cast relies on BOOSTER_TYPE using the same numbers as n. For n = 2 the column marker is
// shown and the buttons that carry the single and row markers stop taking taps. The stock is not
// looked at here; click() does that.
void Booster::ActiveBooster(int n) {
    itemGrid* g = grid();
    if (n < 1 || n > 3) return;
    if (g != nullptr) g->booster = static_cast<BOOSTER_TYPE>(n);
    platform::ObjectRef* markers[] = {nullptr, &singleActive, &columnActive, &rowActive};
    for (int k = 1; k <= 3; ++k) {
        if (k == n) showObject(*markers[k], true);
        else setInteractable(buttonOfMarker(*markers[k]), false);
    }
}

// Must get the number that was armed. With 2 armed, a call with 1 would disarm the board but leave
// the column marker showing and the single button switched off.
void Booster::CancelBooster(int n) {
    if (itemGrid* g = grid()) g->booster = BOOSTER_TYPE::NONE;
    if (n < 1 || n > 3) return;
    platform::ObjectRef* markers[] = {nullptr, &singleActive, &columnActive, &rowActive};
    for (int k = 1; k <= 3; ++k) {
        if (k == n) showObject(*markers[k], false);
        else setInteractable(buttonOfMarker(*markers[k]), true);
    }
}

void Booster::ShowPopup(int n) {
    if (n < 1 || n > 3) return;
    PopupManager* pm = PopupManager::instance;
    // The board stays in this state until BreakerShopPopup::onDestroy() sets it waiting again.
    if (itemGrid* g = grid()) g->state = GAME_STATE::OPENING_POPUP;
    if (pm == nullptr) return;
    const std::string& popup =
        n == 1 ? pm->SingleBoosterPopup : (n == 2 ? pm->ColumnBoosterPopup : pm->RowBoosterPopup);
    pm->OpenPopup(popup, "", "", 0);
}

void Booster::BoosterComplete() {
    itemGrid* g = grid();
    // Read before CancelBooster(), which resets the field to NONE.
    const int n = g != nullptr ? static_cast<int>(g->booster) : 0;
    if (n < 1 || n > 3) return;
    CancelBooster(n);
    const int stock = stockOf(n);
    // The booster is disarmed by now even if nothing is left to take. Leaving here keeps the stock
    // from going below zero and the quest from counting.
    if (stock < 1) return;
    setStock(n, stock - 1);
    platform::ObjectRef& label = n == 1 ? singleAmount : (n == 2 ? columnAmount : rowAmount);
    setLabelText(label, std::to_string(stock - 1));
    static const char* const quests[] = {"", "Q_UseSingleBreaker", "Q_UseColumnBreaker", "Q_UseRowBreaker"};
    if (Manager* m = Manager::instance) m->QuestAddValue(quests[n], 1);
}

void BreakerShopPopup::onDestroy() {
    itemGrid* g = itemGrid::instance;
    // Any other state means the board has moved on, and it is left alone.
    if (g != nullptr && g->state == GAME_STATE::OPENING_POPUP) g->ResumeWaiting();
}

// ShowPopup() and RefreshAmounts() are not registered by name, so they are reached from code only.
void registerBooster() {
    platform::registry().add<BreakerShopPopup>("BreakerShopPopup");
    platform::registry()
        .add<Booster>("Booster")
        .field("board", &Booster::board)
        .field("singleBooster", &Booster::singleBooster)
        .field("rowBooster", &Booster::rowBooster)
        .field("columnBooster", &Booster::columnBooster)
        .field("locksingleBooster", &Booster::locksingleBooster)
        .field("lockrowBooster", &Booster::lockrowBooster)
        .field("lockcolumnBooster", &Booster::lockcolumnBooster)
        .field("singleActive", &Booster::singleActive)
        .field("rowActive", &Booster::rowActive)
        .field("columnActive", &Booster::columnActive)
        .field("singleAmount", &Booster::singleAmount)
        .field("rowAmount", &Booster::rowAmount)
        .field("columnAmount", &Booster::columnAmount)
        .method("SingleBoosterClick", &Booster::SingleBoosterClick)
        .method("RowBoosterClick", &Booster::RowBoosterClick)
        .method("ColumnBoosterClick", &Booster::ColumnBoosterClick)
        .method("ActiveBooster", &Booster::ActiveBooster)
        .method("CancelBooster", &Booster::CancelBooster)
        .method("BoosterComplete", &Booster::BoosterComplete);
}

}  // namespace tussle
