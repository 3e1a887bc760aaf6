// The battle beside the board: the two health bars, the damage rule, the
// attacks that carry a hit from one figure to the other, and the two deaths.
//
// The friend health is the move budget: the first group of every tap costs 1.
// Every hit between the figures is a bullet: an invisible carrier rides the
// goal ghost flight to the target figure's anchor, and the hit lands when it
// arrives, whatever the visible bullet beside it is doing.
#include <charconv>
#include <cmath>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/item_internal.hpp"
#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

// Returns null both for an empty reference and for an object without a slider. The callers turn
// that null into a health of 0 or skip the bar, so a scene without bars still runs through the
// damage code.
platform::Slider* sliderOn(const platform::ObjectRef& obj) {
    platform::GameObject* o = obj.get();
    return o != nullptr ? o->getComponent<platform::Slider>() : nullptr;
}

// The label on the object itself wins; only when there is none is one looked up among its
// children. With no object or no label the text is dropped without an error.
void showText(const platform::ObjectRef& obj, const std::string& text) {
    platform::GameObject* o = obj.get();
    if (o == nullptr) return;
    platform::Label* label = o->getComponent<platform::Label>();
    if (label == nullptr) label = o->getComponentInChildren<platform::Label>(true);
    if (label != nullptr) label->setText(text);
}

// The range goes in before the value, so the bar is filled against its new maximum and not the one
// left from before. The label is written from max itself, so it is right even without a slider.
void fill(const platform::ObjectRef& bar, const platform::ObjectRef& text, float max) {
    if (platform::Slider* s = sliderOn(bar)) {
        s->minValue = 0;
        s->maxValue = max;
        s->setValue(max);
    }
    showText(text, itemGrid::HealthLabel(max));
}

}  // namespace

// Uses the shortest form that reads back as the same float: 12.0 gives "12" and 2.5 gives "2.5".
// Infinity and NaN show as "0", and so does negative zero, which would otherwise print as "-0".
std::string itemGrid::HealthLabel(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the string has to end at r.ptr.
    std::string text(buf, r.ptr);
    return text == "-0" ? "0" : text;
}

float itemGrid::HealthValue() const {
    const platform::Slider* s = sliderOn(Health);
    return s != nullptr ? s->value() : 0.0f;
}

float itemGrid::BadHealthValue() const {
    const platform::Slider* s = sliderOn(BadHealth);
    return s != nullptr ? s->value() : 0.0f;
}

void itemGrid::SetupFriendHealth(float max) { fill(Health, HealthText, max); }

void itemGrid::SetupBadFriendHealth(float max) { fill(BadHealth, BadHealthText, max); }

void itemGrid::SetFriendHealthValue(float value) {
    platform::Slider* bar = sliderOn(Health);
    if (bar != nullptr) bar->setValue(value);
    // Reads the value back from the slider, so the label shows what the bar really holds; the raw
    // argument is used only when there is no bar.
    showText(HealthText, HealthLabel(bar != nullptr ? bar->value() : value));
}

void itemGrid::ShowFriendHealthText(const std::string& text) { showText(HealthText, text); }

// The division is between whole numbers, so defence counts in full hundreds. An attack of 40 does
// 40 against a defence of 99 (q is 0) and 0 against 100 or 150 (q is 1); at 250, q is 2 and the
// -40 is raised to 0.
float itemGrid::AttackAmount(int attack, int defense) {
    const float a = static_cast<float>(attack);
    const float q = static_cast<float>(defense / 100);
    const float amount = a - a * q;
    // Damage never heals: a defence of 200 or more takes nothing, not less.
    return amount < 0 ? 0.0f : amount;
}

// Takes the attack from the record and rank of the friend on the board, and the defence from the
// selected bad friend. Anything missing on the way gives 0, a hit that takes nothing.
float itemGrid::FriendAttackAmount() const {
    const FriendsManager* roster = FriendsManager::instance;
    const tussle::Friend* f = Friend.get();
    if (roster == nullptr || f == nullptr) return 0;
    const FriendsSector* record = roster->FriendRecord(f->FrndIndex);
    const FriendPowerRankSector* rank = record != nullptr ? record->RankEntry(f->FriendPowerRank) : nullptr;
    const BadFriendsSector* bad = roster->BadFriendRecord(roster->SelectedBadFriendNum);
    if (rank == nullptr || bad == nullptr) return 0;
    return AttackAmount(rank->Attack, bad->Defense);
}

// The mirror of FriendAttackAmount, except that the friend's rank comes from the roster's selected
// sector and not from the Friend object on the board.
float itemGrid::BadFriendAttackAmount() const {
    const FriendsManager* roster = FriendsManager::instance;
    if (roster == nullptr) return 0;
    const BadFriendsSector* bad = roster->BadFriendRecord(roster->SelectedBadFriendNum);
    const FriendsSector& selected = roster->SelectedFriendSector;
    const FriendPowerRankSector* rank = selected.RankEntry(selected.Friend_Power_Rank());
    if (rank == nullptr || bad == nullptr) return 0;
    return AttackAmount(bad->Attack, rank->Defense);
}

// A bar that is already empty, or missing, counts as health 0 and goes straight to the death at
// the end. With 3 health and a hit of 5, left is -2: the friend is dead and the label is forced to
// "0".
void itemGrid::FriendDamage(float amount) {
    platform::Slider* bar = sliderOn(Health);
    const float value = bar != nullptr ? bar->value() : 0.0f;
    if (value > 0) {
        const float left = value - amount;
        if (bar != nullptr) bar->setValue(left);
        showText(HealthText, HealthLabel(bar != nullptr ? bar->value() : left));
        if (left <= 0) {
            // Set ahead of FindMatches, so that call already runs with the friend marked dead.
            FriendDead = true;
            showText(HealthText, "0");
            FindMatches();
        }
        return;
    }
    FriendDead = true;
    FindMatches();
    showText(HealthText, "0");
}

// Only the hit that brings a filled bar down to zero or below clears the fifth goal and refreshes
// its panel entry. A hit on an empty or missing bar just repeats the flag, the label and
// FindMatches, without sound or effect.
void itemGrid::BadFriendDamage(float amount) {
    platform::Slider* bar = sliderOn(BadHealth);
    const float value = bar != nullptr ? bar->value() : 0.0f;
    if (value > 0) {
        const float left = value - amount;
        if (bar != nullptr) bar->setValue(left);
        Fx(target6.get());
        showText(BadHealthText, HealthLabel(bar != nullptr ? bar->value() : left));
        AudioManager::Play(&AudioManager::ChocolateExplodeAudio);
        AudioManager::Play(&AudioManager::BoingSound);
        // A hit that leaves health ends here, without a FindMatches.
        if (left > 0) return;
        BadFriendDead = true;
        showText(BadHealthText, "0");
        // The count goes to zero before the panel is told to update entry 5, so the panel can't
        // pick up the old number.
        target5Left = 0;
        if (tussle::UITarget* panel = tussle::UITarget::instance) panel->UpdateTargetAmount(5);
        FindMatches();
        return;
    }
    BadFriendDead = true;
    showText(BadHealthText, "0");
    FindMatches();
}

// The sound plays even without a target; only the explosion needs a place to appear. It takes the
// target's x and y but a fixed depth of -12.
void itemGrid::Fx(platform::GameObject* target) {
    AudioManager::Play(&AudioManager::RewardBoxDropFx);
    if (target == nullptr) return;
    platform::Vec3 at = platform::worldPointOf(target);
    at.z = -12;
    item_detail::spawnPooledEffect(Manager::BreakerExplosion1(), at);
}

// Takes no health itself: it builds the carrier and hands it, with the amount, to CollectItemAnim.
// Once the bad friend is dead no new attack starts, but carriers already flying are not stopped
// here.
void itemGrid::AttackToFriend(platform::GameObject* source, int order, float amount, std::string bulletSprite) {
    if (BadFriendDead) return;
    if (source == nullptr) return;
    platform::GameObject* carrier = platform::world().createObject("Flying Cookie");
    auto* r = carrier->addComponent<platform::SpriteRenderer>();
    r->sortingLayerName = "UI";
    // The carrier must stand at the source before the routine starts, since the flight begins from
    // there.
    carrier->transform().setPosition(platform::worldPointOf(source));
    startRoutine(CollectItemAnim(platform::ObjectRef(carrier), order, amount, std::move(bulletSprite)),
                 "CollectItemAnim");
}

void itemGrid::registerBattle() {
    // The strings are the names these members are registered under, so renaming a member in C++
    // does not change its registered name.
    platform::registry()
        .add<itemGrid>("itemGrid")
        .field("HealthText", &itemGrid::HealthText)
        .field("BadHealth", &itemGrid::BadHealth)
        .field("BadHealthText", &itemGrid::BadHealthText)
        .field("Counter", &itemGrid::Counter)
        .field("RequiredBoxNumber", &itemGrid::RequiredBoxNumber)
        .field("BadProgress", &itemGrid::BadProgress)
        .field("FriendTarget", &itemGrid::FriendTarget)
        .field("BadFriendTarget", &itemGrid::BadFriendTarget)
        .method("FriendDamage", &itemGrid::FriendDamage)
        .method("BadFriendDamage", &itemGrid::BadFriendDamage)
        .method("Fx", &itemGrid::Fx);
}

}  // namespace tussle
