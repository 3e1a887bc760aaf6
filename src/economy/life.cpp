/*
 * Draws the life counter and runs the popup that sells missing lives for gems; both take their
 * state from NewLife, which owns the count and the timer. Life reads it on every update, while
 * LifePopup redraws through updatelife when it is enabled and after a press. A press works out the
 * price again, then either charges and fills the lives or starts Goshop, which swaps the popup for
 * the shop. Labels stay as they are while NewLife has no instance.
 */
#include "economy/life.hpp"

#include <string>

#include "economy/new_life.hpp"
#include "economy/new_life_reward_time.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Bought and timed unlimited lives count alike for the popup; only the timer text in Life::update
// tells them apart.
bool unlimitedLives(const NewLife& life) { return life.unlimitedLifePurchased || life.rewardLifeLive; }

// The gems that refill every missing life now.
int recoveryPrice(const NewLife& life) {
    // Worked out in long long and capped at 1000000000 so that the result fits an int. At 100 gems
    // a life, 2 lives of 5 leave 3 missing and cost 300; full lives cost 0.
    const Manager* m = Manager::instance;
    const long long perLife = m != nullptr ? m->recoveryCostPerLife : 0;
    const long long missing = life.maxLives - life.lives();
    if (missing <= 0 || perLife <= 0) return 0;
    const long long price = perLife * missing;
    return price > 1000000000 ? 1000000000 : int(price);
}

void closePopupNamed(const char* name) {
    platform::GameObject* obj = platform::world().find(name);
    if (obj == nullptr) return;
    if (Popup* popup = obj->getComponent<Popup>()) {
        popup->Close();
    } else {
        platform::world().destroy(obj);
    }
}

}  // namespace

// ---------------------------------------------------------------- Life

void Life::update() {
    const NewLife* life = NewLife::instance;
    if (life == nullptr) return;
    const int boxed = life->Rewardlives();
    showObject(RewardLifeCounter, boxed > 0);
    if (boxed > 0) setLabelText(RewardLifeCounterText, std::to_string(boxed));

    // Tested before the count, so unlimited lives show as such even when the lives are also full.
    if (life->unlimitedLifePurchased || life->rewardLifeLive) {
        const NewLifeRewardTime* window = NewLifeRewardTime::instance;
        // A bought unlimited life wins over a running window, so no countdown is shown for it. The
        // timed window shows its time left, or the plain word when its timer object is absent.
        setLabelText(timerText, life->unlimitedLifePurchased || window == nullptr ? Language::Translate("Unlimited")
                                                                                  : window->ShowLifeTimeInMinutes());
        setLabelText(lifeText, "");
        showObject(Unlimited, true);
        return;
    }
    showObject(Unlimited, false);
    if (life->lives() < life->maxLives) {
        setLabelText(timerText, life->showLifeTimeInMinutes());
        setLabelText(lifeText, std::to_string(life->lives() < 0 ? 0 : life->lives()));
    } else {
        setLabelText(timerText, Language::Translate("Full"));
        setLabelText(lifeText, std::to_string(life->maxLives));
    }
}

// ---------------------------------------------------------------- LifePopup

void LifePopup::onEnable() { updatelife(); }

void LifePopup::onDisable() {
    // The popup can also go while no map is loaded; then no such object is found and nothing runs.
    if (platform::GameObject* map = platform::world().find("MapScene"))
        if (MapScene* scene = map->getComponent<MapScene>()) scene->CheckRewards();
}

void LifePopup::updatelife() {
    const NewLife* life = NewLife::instance;
    if (life == nullptr) return;
    const std::string full = std::to_string(life->maxLives) + "/" + std::to_string(life->maxLives);
    // The price line is the label's parent, which can only be asked for when the label reference
    // is set.
    platform::GameObject* costLine = recoveryCost.get() != nullptr ? recoveryCost->parent() : nullptr;
    if (life->lives() < life->maxLives && !unlimitedLives(*life)) {
        showObject(recoveryButton, true);
        showObject(costLine, true);
        setLabelText(lifeRemain,
                     std::to_string(life->lives() < 0 ? 0 : life->lives()) + "/" + std::to_string(life->maxLives));
        cost = recoveryPrice(*life);
        setLabelText(recoveryCost, std::to_string(cost));
        return;
    }
    // With unlimited lives the real count stays visible, such as 3/5. In the remaining case the
    // maximum stands on both sides, so a count above it still reads 5/5.
    setLabelText(lifeRemain, unlimitedLives(*life) && life->lives() < life->maxLives
                                 ? std::to_string(life->lives()) + "/" + std::to_string(life->maxLives)
                                 : full);
    showObject(recoveryButton, false);
    showObject(costLine, false);
}

void LifePopup::RecoveryButtonClick() {
    NewLife* life = NewLife::instance;
    GameData* data = GameData::instance;
    if (life == nullptr || data == nullptr) return;
    // Nothing to buy while lives are unlimited or full.
    if (unlimitedLives(*life) || life->lives() >= life->maxLives) {
        updatelife();
        return;
    }
    cost = recoveryPrice(*life);
    // The label takes the very price that is compared and charged below, so the player sees what
    // is paid.
    setLabelText(recoveryCost, std::to_string(cost));
    if (data->PlayerGems() < cost) {
        // Gems and lives stay untouched on this path, and the routine does its work after this
        // method has returned.
        startRoutine(Goshop(), "Goshop");
        platform::analytics().logEvent("ClickRecoveryLifeButtonToShop");
        return;
    }
    data->PlayerGems(data->PlayerGems() - cost);
    AudioManager::Play(&AudioManager::CoinPayAudio);
    // NewLife ignores a new count while lives are unlimited; the check above has ruled that out,
    // so the payment does bring the lives. updatelife follows because it hides the button once
    // they are full.
    life->lives(life->maxLives);
    updatelife();
    platform::analytics().logEvent("ClickRecoveryLifeButton");
}

void LifePopup::ButtonClickAudio() { AudioManager::Play(&AudioManager::ButtonClickAudio); }

platform::Routine LifePopup::Goshop() {
    // The waits add up: the shop opens after 0.5 seconds, this popup closes at about 0.7 and the
    // level popup at about 0.9, so the shop is up before the others go.
    co_await platform::waitSeconds(0.5f);
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->ShopPopup, "", "", 0);
    co_await platform::waitSeconds(0.2f);
    closePopupNamed("LifePopup(Clone)");
    co_await platform::waitSeconds(0.2f);
    closePopupNamed("LevelPopup(Clone)");
}

void registerLife() {
    platform::registry()
        .add<Life>("Life")
        .field("lifeText", &Life::lifeText)
        .field("timerText", &Life::timerText)
        .field("Unlimited", &Life::Unlimited)
        .field("RewardLifeCounter", &Life::RewardLifeCounter)
        .field("RewardLifeCounterText", &Life::RewardLifeCounterText);
    platform::registry()
        .add<LifePopup>("LifePopup")
        .field("lifeRemain", &LifePopup::lifeRemain)
        .field("recoveryCost", &LifePopup::recoveryCost)
        .field("recoveryButton", &LifePopup::recoveryButton)
        .method("updatelife", &LifePopup::updatelife)
        .method("RecoveryButtonClick", &LifePopup::RecoveryButtonClick)
        .method("ButtonClickAudio", &LifePopup::ButtonClickAudio)
        .routine("Goshop", &LifePopup::Goshop);
}

}  // namespace tussle
