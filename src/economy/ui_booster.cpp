/*
 * Prices and sells a breaker pack, keyed throughout by `booster`: the same kind picks the cost,
 * the stock to raise and the popup to close. BuyButtonClick checks and charges the gems in
 * GameData first, then raises the stock, then calls the booster bar, and at the end closes the
 * popup and returns the board to waiting for a swap. The handlers are registered by name at the
 * bottom.
 */
#include "economy/ui_booster.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

// The play scene's booster bar (the component registered as "Booster"),
// reached by name so the shop needs nothing of it but its handler.
platform::Component* boosterBar() {
    // Depth-first search with its own stack instead of recursion. A null or dead object is skipped
    // together with everything below it, and the first component found ends the walk.
    std::vector<platform::GameObject*> stack = platform::world().roots();
    while (!stack.empty()) {
        platform::GameObject* obj = stack.back();
        stack.pop_back();
        if (obj == nullptr || !obj->isAlive()) continue;
        if (platform::Component* c = obj->getComponent("Booster")) return c;
        for (const platform::ObjectRef& child : obj->children())
            if (platform::GameObject* o = child.get()) stack.push_back(o);
    }
    return nullptr;
}

const char* popupName(BOOSTER_TYPE kind) {
    switch (kind) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return "SingleBoosterPopup(Clone)";
    case BOOSTER_TYPE::COLUMN_BREAKER: return "ColumnBoosterPopup(Clone)";
    case BOOSTER_TYPE::ROW_BREAKER: return "RowBoosterPopup(Clone)";
    default: return nullptr;
    }
}

}  // namespace

int UI_Booster::Price() const {
    const Manager* m = Manager::instance;
    if (m == nullptr) return 0;
    switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return m->singleBreakerCost1;
    case BOOSTER_TYPE::COLUMN_BREAKER: return m->columnBreakerCost1;
    case BOOSTER_TYPE::ROW_BREAKER: return m->rowBreakerCost1;
    default: return 0;
    }
}

void UI_Booster::start() {
    if (platform::GameObject* o = cost1.get())
        if (auto* label = o->getComponent<platform::Label>()) label->setText(std::to_string(Price()));
}

platform::Routine UI_Booster::ClickingOff() {
    // The wait counts from the press, not from the end of a purchase, so a press refused for too
    // few gems also holds the next one off for a second.
    co_await platform::waitSeconds(1.0f);
    clicking = false;
}

bool UI_Booster::BuyButtonClick(int package) {
    if (clicking) return false;
    clicking = true;
    startRoutine(ClickingOff(), "ClickingOff");
    GameData* data = GameData::instance;
    const Manager* m = Manager::instance;
    if (data == nullptr || m == nullptr) return false;
    // Only package 1 carries a price and an amount. With a price of 20 and a pack of 3, a player
    // with 50 gems and 1 breaker ends with 30 gems and 4 breakers; exactly 20 gems are enough.
    const int price = package == 1 ? Price() : 0;
    const int amount = package == 1 ? m->packageAmount : 0;
    if (data->PlayerGems() < price) {
        if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->ShopPlayPopup, "", "", 0);
        return false;
    }
    data->PlayerGems(data->PlayerGems() - price);
    AudioManager::Play(&AudioManager::CoinPayAudio);
    // The pack joins whatever stock there is (a stock can change while the shop is open).
    switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER: data->singleBreaker(data->singleBreaker() + amount); break;
    case BOOSTER_TYPE::COLUMN_BREAKER: data->columnBreaker(data->columnBreaker() + amount); break;
    case BOOSTER_TYPE::ROW_BREAKER: data->rowBreaker(data->rowBreaker() + amount); break;
    default: break;
    }
    // The stock is already raised here, so a handler that reads it sees the new pack. A missing
    // bar is only logged: the purchase stands.
    if (platform::Component* bar = boosterBar()) {
        platform::callMethod(*bar, "ActiveBooster", static_cast<int>(booster));
    } else {
        platform::logInfo("UI_Booster: no booster bar to arm");
    }
    if (const char* name = popupName(booster))
        if (platform::GameObject* popup = platform::world().find(name)) {
            // An object without a Popup component has no closing of its own to run, so it is
            // destroyed directly.
            if (auto* p = popup->getComponent<Popup>()) p->CloseInfoPopup();
            else platform::world().destroy(popup);
        }
    if (itemGrid* board = itemGrid::instance) board->state = GAME_STATE::WAITING_USER_SWAP;
    return true;
}

void UI_Booster::CloseButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (itemGrid* board = itemGrid::instance) board->state = GAME_STATE::WAITING_USER_SWAP;
}

void UI_Booster::ButtonClickAudio() { AudioManager::Play(&AudioManager::ButtonClickAudio); }

void registerUIBooster() {
    // The lambda on BuyButtonClick turns the passed value into the int package and drops the bool
    // result.
    platform::registry()
        .add<UI_Booster>("UI_Booster")
        .field("booster", &UI_Booster::booster)
        .field("cost1", &UI_Booster::cost1)
        .methodFn("BuyButtonClick",
                  [](UI_Booster& b, const platform::Value& v) { b.BuyButtonClick(platform::valueAsInt(v)); })
        .method("CloseButtonClick", &UI_Booster::CloseButtonClick)
        .method("ButtonClickAudio", &UI_Booster::ButtonClickAudio);
}

}  // namespace tussle
