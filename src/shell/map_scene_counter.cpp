// Count-ups and flying icons of the map: small icons fly from where a reward
// came from to the counter that takes it, each landing advancing the
// counter's text and bar.
//
// The icons fly on the map's canvas, over every counter. Distances of the
// flight's bend are in world units of the map's camera, which shows 10 units
// over the canvas's 1920.
#include <algorithm>
#include <cmath>

#include "economy/reward_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/curve.hpp"
#include "platform/core/world.hpp"
#include "platform/render/art.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "services/audio_manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// 192 canvas units per world unit; icon sizes and the bend of the flight are both converted with
// it.
constexpr float kCanvasPerWorld = 1920.0f / 10.0f;
constexpr float kFlightLength = 0.4f;  // curve time of one flight
// Limits the icons, not the amount; larger wins are spread over ten bigger steps.
constexpr int kMaxIcons = 10;

// Where the centre of a UI object lies in the local space of `canvas`.
std::optional<platform::Vec2> pointOn(const platform::GameObject* canvas, const platform::GameObject* obj) {
    if (canvas == nullptr || obj == nullptr) return std::nullopt;
    const std::optional<platform::UiFrame> root = platform::uiFrameOf(canvas);
    const std::optional<platform::UiFrame> frame = platform::uiFrameOf(obj);
    if (!root || !frame) return std::nullopt;
    // The centre goes from the object's space to the root canvas and back into the local space of
    // the given canvas. A transform that cannot be inverted gives no point, and the caller falls
    // back.
    const std::optional<platform::UiAffine> inverse = root->toCanvas.inverse();
    if (!inverse) return std::nullopt;
    return inverse->apply(frame->toCanvas.apply(frame->local.center()));
}

// The icon's sprite and its size in world units, from the template's renderer.
struct IconLook {
    std::string sprite;
    // This size remains when neither the renderer nor the art file supplies one, so the icon does
    // not shrink to nothing.
    platform::Vec2 size{1, 1};
};

IconLook iconLook(const std::string& path) {
    IconLook look;
    platform::GameObject* t = path.empty() ? nullptr : platform::world().templateObject(path);
    const platform::SpriteRenderer* r = t != nullptr ? t->getComponent<platform::SpriteRenderer>() : nullptr;
    if (r == nullptr) return look;
    look.sprite = r->sprite;
    // The renderer's own size wins if both sides are positive. Otherwise it comes from the pixels:
    // 256 × 128 at 100 per unit is 2.56 × 1.28 world units.
    if (r->size.x > 0 && r->size.y > 0) {
        look.size = r->size;
    } else if (const auto px = platform::artPixelSize(platform::world().assetsDir(), r->sprite)) {
        const float ppu = r->pixelsPerUnit > 0 ? r->pixelsPerUnit : 100;
        look.size = {px->x / ppu, px->y / ppu};
    }
    return look;
}

}  // namespace

// Compares the live objects. Null is refused first, since it could otherwise match a mark whose
// object is gone.
bool MapScene::isCounting(const platform::GameObject* text) const {
    if (text == nullptr) return false;
    return std::any_of(counting_.begin(), counting_.end(),
                       [text](const platform::ObjectRef& r) { return r.get() == text; });
}

std::vector<int> MapScene::CountUpValues(int curruentValue, int WinAmountValue) {
    std::vector<int> values;
    // Works back from the final total. A total of 100 with 37 won starts at 63 and adds 3 per
    // icon, ending at 93 after ten; UpdateCounter writes the exact 100 at the end. A total of 0
    // yields only zeros, which fly without touching a label.
    long long s = curruentValue != 0 ? (long long)curruentValue - WinAmountValue : 0;
    const long long unit = WinAmountValue < 26 ? 1 : WinAmountValue / 10;
    for (int k = 1; k <= WinAmountValue && k <= kMaxIcons; ++k) {
        if (curruentValue != 0) s += unit;
        values.push_back(int(std::clamp(s, (long long)INT32_MIN, (long long)INT32_MAX)));
    }
    return values;
}

// Must follow the speed formula in FlyToTarget: about 0.79 seconds for one icon and 1.44 for ten.
float MapScene::FlightSeconds(int flying) { return kFlightLength * (1.8f + 0.18f * float(flying)); }

std::string MapScene::FlightText(int value, int MaxAmount) {
    // Zero gives an empty text, while a negative value reads "0". A value of 5 gives "5/20" with a
    // maximum of 20 and "5" with none.
    if (value == 0) return {};
    const std::string v = value <= 0 ? "0" : std::to_string(value);
    return MaxAmount != 0 ? v + "/" + std::to_string(MaxAmount) : v;
}

platform::Routine MapScene::UpdateCounter(platform::ObjectRef CounterText_, int curruentValue, int WinAmountValue,
                                          int MaxAmount, platform::ComponentRef<platform::Slider> SliderBar,
                                          std::string FlyObje, platform::ObjectRef SourceObje, float scale,
                                          platform::ObjectRef TargetObje, std::string Clip) {
    // NextAnimation and flyingItems are shared by all count-ups of the scene, so starting one
    // resets both, even while icons of an earlier one are in the air.
    NextAnimation = false;
    flyingItems = 0;
    // Held jointly with the icons, so one that lands after this routine has finished can still
    // read it.
    const auto ended = std::make_shared<bool>(false);
    // One mark per count-up, even for a text already marked; the end removes a single mark.
    if (CounterText_.get() != nullptr) counting_.push_back(CounterText_);
    const std::vector<int> values = CountUpValues(curruentValue, WinAmountValue);
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Raised before the start, because the icon's number sets its speed: each later icon flies
        // 0.072 seconds longer.
        ++flyingItems;
        startRoutine(FlyToTarget(CounterText_, values[k], MaxAmount, SliderBar, FlyObje, SourceObje, TargetObje, scale,
                                 flyingItems, Clip, ended),
                     "FlyToTarget");
        if (k + 1 < std::size_t(kMaxIcons)) co_await platform::waitSeconds(0.05f);
    }
    co_await platform::waitUntil([this] { return flyingItems <= 0; });
    if (const platform::GameObject* text = CounterText_.get()) {
        // this count-up's mark goes; another one of the same counter keeps its own
        const auto it = std::find_if(counting_.begin(), counting_.end(),
                                     [text](const platform::ObjectRef& r) { return r.get() == text; });
        if (it != counting_.end()) counting_.erase(it);
    }
    // Writes the exact total, covering what the rounded steps left out.
    setLabelText(CounterText_, std::to_string(curruentValue));
    *ended = true;
    // Raised after the text is final and late icons are barred from it, so a waiting step can
    // safely write the label itself.
    NextAnimation = true;
    if (MaxAmount >= 1 && curruentValue >= MaxAmount) setLabelText(CounterText_, "CLAIM REWARD");
}

platform::Routine MapScene::FlyToTarget(platform::ObjectRef CounterText_, int curruentValue, int MaxAmount,
                                        platform::ComponentRef<platform::Slider> SliderBar, std::string FlyObje,
                                        platform::ObjectRef SourceObje, platform::ObjectRef TargetObje, float scale,
                                        int flying, std::string Clip, std::shared_ptr<const bool> countUpEnded) {
    AudioManager::Play(&AudioManager::CollectTargetAudio);
    // Callers pass 0 for the usual half size.
    if (scale == 0) scale = 0.5f;
    platform::GameObject* canvas = Canvas.get();
    platform::ObjectRef icon;
    platform::Vec2 from{0, 0};
    // Without a canvas no icon is made, but the routine still runs its time and counts itself out,
    // so UpdateCounter is not left waiting.
    if (canvas != nullptr) {
        if (const auto p = pointOn(canvas, SourceObje.get())) from = *p;
        platform::GameObject* obj = platform::world().createObject("FlyingIcon", canvas);
        auto* rect = obj->addComponent<platform::UIRect>();
        const IconLook look = iconLook(FlyObje);
        rect->sizeDelta = {look.size.x * kCanvasPerWorld, look.size.y * kCanvasPerWorld};
        obj->transform().setLocalScale({scale, scale, 1});
        obj->transform().setLocalPosition({from.x, from.y, 0});
        auto* image = obj->addComponent<platform::Image>();
        image->setSprite(look.sprite);
        image->preserveAspect = true;
        // The icon passes over buttons and must not catch their taps.
        image->raycastTarget = false;
        if (!Clip.empty() && PopupManager::instance != nullptr) {
            auto* animator = obj->addComponent<platform::Animator>();
            animator->setController(PopupManager::instance->Item);
            animator->play(Clip);
        }
        icon = obj;
    }
    co_await platform::fixedStep();

    // A target that cannot be located leaves the end at the start, so the icon bends out and comes
    // back.
    platform::Vec2 to = from;
    if (const auto p = pointOn(canvas, TargetObje.get())) to = *p;
    platform::AnimationCurve X, Y;
    platform::Random& random = platform::cosmeticRandom();
    X.addKey(0, from.x, platform::TangentMode::Flat);
    X.addKey(kFlightLength, to.x, platform::TangentMode::Flat);
    // Passes through a random point at 0.12 of the 0.4 curve time, from 192 canvas units left of
    // the start to 384 right of it, so the icons fan out.
    X.addKey(0.12f, from.x + random.range(-1.0f, 2.0f) * kCanvasPerWorld);
    Y.addKey(0, from.y, platform::TangentMode::Flat);
    Y.addKey(kFlightLength, to.y, platform::TangentMode::Flat);
    Y.addKey(0.12f, from.y + random.range(-1.0f, 0.0f) * kCanvasPerWorld);
    const double launch = platform::world().time();
    // A larger value makes the flight slower, since the elapsed time is divided by it.
    const float speed = 1.8f + 0.18f * float(flying);
    float d = 0;
    while (d < kFlightLength) {
        co_await platform::fixedStep();
        d = float((platform::world().time() - launch) / speed);
        if (platform::GameObject* obj = icon.get()) {
            // Time may overshoot the end on the last step; the cap puts the icon exactly on its
            // target.
            const float t = std::min(d, kFlightLength);
            obj->transform().setLocalPosition({X.evaluate(t), Y.evaluate(t), 0});
        }
    }

    if (RewardManager* rewards = RewardManager::instance; rewards != nullptr && TargetObje.get() != nullptr)
        rewards->startRoutine(rewards->MiniScale(TargetObje, 0.1f), "MiniScale");
    co_await platform::endOfFrame();
    AudioManager::Play(&AudioManager::Star1Audio);
    if (platform::GameObject* obj = icon.get()) platform::world().destroy(obj);

    // Skipped once the count-up has ended, because an older intermediate value would overwrite the
    // final text.
    if (curruentValue != 0 && !(countUpEnded && *countUpEnded)) {
        // Up only during this call, which sets a landing's label update apart from those made by
        // the arrival steps.
        landing_ = true;
        UpdateLabels(CounterText_.get(), curruentValue, 0, MaxAmount, SliderBar.get());
        landing_ = false;
    }
    AudioManager::Play(&AudioManager::CoinPayAudio);
    // UpdateCounter waits for this to reach 0, so every flight must get here. The check keeps an
    // icon from before a reset from pushing the count below zero.
    if (flyingItems > 0) --flyingItems;
}

}  // namespace tussle
