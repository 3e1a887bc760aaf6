/*
 * Gathers small, largely independent components that add motion, sound or text to the objects they
 * sit on. Most act once, on a start or enable event, and ask an Animator, a tween or AudioManager
 * to do the rest; RotorFly and DestroyObje also check shared state on every update.
 * ResourceManager differs: it starts a routine on awake that swaps art names across the whole
 * world over several frames. registerCompanions() makes them known to the registry, together with
 * Cage and Waffle, for which only fields are registered.
 */
#include "board/pieces/companions.hpp"

#include <string>
#include <utility>

#include "board/engine/node.hpp"
#include "friends/friends_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tween.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/art.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"

namespace tussle {

namespace {

void playState(platform::GameObject& obj, std::string_view state) {
    if (auto* animator = obj.getComponent<platform::Animator>()) animator->play(state);
}

// Sound is on only while there is a sound player with its switch on.
AudioManager* soundOn() {
    AudioManager* audio = AudioManager::instance();
    return audio != nullptr && audio->isSoundEnabled ? audio : nullptr;
}

// The roster raises its clear-list flag for one step while a friend screen
// rebuilds a list.
template <class Roster>
bool rosterClearsLists(const Roster* roster) {
    // Decided at compile time: a roster type without a DestroyObje member still compiles and
    // simply gives false. The test has to stay in a template, since only there is the branch that
    // does not apply discarded.
    if constexpr (requires(const Roster* r) { r->DestroyObje; }) {
        return roster != nullptr && roster->DestroyObje;
    } else {
        return false;
    }
}

}  // namespace

// ---- cage drop ------------------------------------------------------------------

void CageDropAnimation::onEnable() { playState(gameObject(), "DropCage"); }

void CageDropAnimation::DropSound() { AudioManager::Play(&AudioManager::DropAudio); }

void CageDropAnimation::SwoshSound() { AudioManager::Play(&AudioManager::PopupSwoshAudio); }

// ---- flying rotor -----------------------------------------------------------------

void RotorFly::start() {
    // With sound off at this moment neither the one-off sound nor the loop starts, while the
    // animations below still play.
    if (AudioManager* audio = soundOn()) {
        audio->RotorSound();
        if (auto* source = getComponent<platform::AudioSource>(); source != nullptr && !audio->RotorFlying.empty()) {
            source->clip = audio->RotorFlying;
            source->loop = true;
            source->play();
        }
    }
    playState(gameObject(), "rotorflying");
    playState(gameObject(), "sallananmovingitemstart");
}

void RotorFly::update() {
    // Switching sound off silences the flight; switching it on again mid-flight does not restart it.
    if (soundOn() != nullptr) return;
    // The isPlaying() test limits this to one stop; later frames with sound off find nothing to
    // do.
    if (auto* source = getComponent<platform::AudioSource>(); source != nullptr && source->isPlaying()) source->stop();
}

void RotorFly::onDisable() {
    // Tied to the disable event itself, so whatever switches the component off plays this sound,
    // provided sound is on then.
    if (AudioManager* audio = soundOn()) audio->CageExplodeAudio();
}

void RotorMovingItem::start() { playState(gameObject(), "sallananmovingitemstart"); }

void RotorMovingItem::Sallan() { playState(gameObject(), "sallananmovingitem"); }

// ---- shake, list clean-up, episode label -------------------------------------------

void ShaketweenEffect::start() {
    // Shakes x and y by 0.05 and leaves z at 0, so the object's depth does not change.
    platform::tweens()
        .shakePosition(&gameObject(), {0.05f, 0.05f, 0})
        .ease(platform::Ease::InOutCirc)
        .loop(platform::LoopKind::Loop)
        .delay(0.2f);
}

void DestroyObje::update() {
    // Polled on each update because the flag is up only briefly; an object whose update does not
    // run in that time misses the clean-up.
    if (rosterClearsLists(FriendsManager::instance)) platform::world().destroy(&gameObject());
}

void Number::start() {
    // Sibling indexes count from 0 and the label from 1: the third child stores 2 and shows
    // episode 3. It is read once, so later reordering does not change the text.
    number = gameObject().siblingIndex();
    if (platform::GameObject* label = NumberText.get())
        if (auto* text = label->getComponent<platform::Label>())
            text->setText(Language::TranslateWordWith("Episode", std::to_string(number + 1)));
}

// ---- texture replacement -------------------------------------------------------------

bool readField(const nlohmann::json& j, MyTexture& out, const platform::LoadContext& ctx) {
    if (!j.is_object()) return false;
    // Filled aside and moved to `out` only at the end, so a field of the wrong form leaves `out`
    // untouched. A missing key is accepted and keeps its default.
    MyTexture t;
    if (j.contains("TextAssetPath") && !platform::readField(j["TextAssetPath"], t.TextAssetPath, ctx)) return false;
    if (j.contains("TextureRef") && !platform::readField(j["TextureRef"], t.TextureRef, ctx)) return false;
    out = std::move(t);
    return true;
}

void ResourceManager::awake() { startRoutine("ReplaceTextures"); }

platform::Routine ResourceManager::ReplaceTextures() {
    // On a small screen an entry "a/b" is looked up as "360p/a/b". The prefix applies to the
    // replacement only; TextureRef is compared as written.
    const std::string prefix = platform::screenSize().height <= kSmallScreenMaxHeight ? "360p/" : "";
    // Copied: the list may be rewritten while the routine runs.
    const std::vector<MyTexture> entries = ReplacementTextures;
    for (const MyTexture& entry : entries) {
        const std::string art = prefix + entry.TextAssetPath;
        const auto& assets = platform::world().assetsDir();
        // The checks run from left to right and stop at the first failure, so a path is looked up
        // only for a valid name and a size read only for art that was found.
        const bool readable = platform::isValidArtName(art) && !platform::artPath(assets, art).empty() &&
                              platform::artPixelSize(assets, art).has_value();
        if (!readable) {
            platform::logError("ReplaceTextures: \"" + art + "\" is missing or not an image; \"" + entry.TextureRef +
                               "\" keeps its art");
        } else if (!entry.TextureRef.empty()) {
            // The engine draws art by name: every sprite and image that shows
            // the texture now shows the replacement.
            for (auto* s : platform::world().findObjectsOfType<platform::SpriteRenderer>(true))
                if (s->sprite == entry.TextureRef) s->sprite = art;
            // Compares the name held now, so the order of entries counts: A to B followed by B to
            // C leaves an object that showed A with C. Objects created after an entry's turn are
            // not changed by it.
            for (auto* img : platform::world().findObjectsOfType<platform::Image>(true))
                if (img->sprite == entry.TextureRef) img->sprite = art;
        }
        // Handles one entry per frame, failed ones included, to spread the world searches; with
        // ten entries the last is reached about nine frames after the first.
        co_await platform::nextFrame();
    }
}

// ---- registration -----------------------------------------------------------------------

void registerCompanions() {
    auto& r = platform::registry();
    r.add<Cage>("Cage").field("type", &Cage::type).field("Badtype", &Cage::Badtype).field("node", &Cage::node);
    r.add<Waffle>("Waffle").field("type", &Waffle::type).field("node", &Waffle::node);
    r.add<CageDropAnimation>("CageDropAnimation")
        .method("DropSound", &CageDropAnimation::DropSound)
        .method("SwoshSound", &CageDropAnimation::SwoshSound);
    r.add<RotorFly>("RotorFly");
    r.add<RotorMovingItem>("RotorMovingItem").method("Sallan", &RotorMovingItem::Sallan);
    r.add<ShaketweenEffect>("ShaketweenEffect");
    r.add<DestroyObje>("DestroyObje");
    r.add<Number>("Number").field("number", &Number::number).field("NumberText", &Number::NumberText);
    // awake() starts the routine by this registered name, so the two strings have to change
    // together.
    r.add<ResourceManager>("ResourceManager")
        .field("ReplacementTextures", &ResourceManager::ReplacementTextures)
        .routine("ReplaceTextures", &ResourceManager::ReplaceTextures);
}

}  // namespace tussle
