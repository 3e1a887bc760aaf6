/*
 * Ties the text names of the engine's component types, their fields and their methods to the C++
 * members through the registry. Audio and timed destruction are listed here; animation, rendering
 * and UI add their own through the two calls at the end.
 */
#include "platform/anim/register_anim.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/destroy_after.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/register_render_ui.hpp"

namespace platform {

void registerEngineComponents() {
    // Each Application::init() calls this; the flag makes calls after the first do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    registry()
        .add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .methodFn("PlayOneShot", [](AudioSource& s, const Value& v) { s.playOneShot(valueAsString(v)); });
    registry()
        .add<DestroyAfter>("DestroyAfter")
        .field("seconds", &DestroyAfter::seconds)
        .method("DestroySelf", &DestroyAfter::destroySelf);
    registerAnimComponents();
    registerRenderUiComponents();
}

}  // namespace platform
