#pragma once
// Pooled effects: copies of effect templates made ahead of time and handed
// out again and again, so a blast does not build its effect from data each
// time.
//
//   GameObject* fx = pool->spawn("Effects/GlowStars", piece->transform().position());
//   GameObject* halo = pool->attach("Effects/Fx_Rainbow", &piece->gameObject());
//
// A copy plays for as long as the longest animation in it (the default
// states of its animators, found once per template); then it goes back to
// sleep (inactive), wherever it is. A spawn takes the next copy in turn that
// is not playing; while every copy still plays, a new copy is made, up to
// kMaxCopies, and past that the copy whose turn it is starts over. A copy
// whose template has no animation of known length (none, or a looping one)
// counts as done at once and never sleeps by itself: such copies are handed
// out strictly in turn. Idle copies stay, inactive, under the pool's object;
// a spawned one stays where it was put until its next turn. A copy that was
// destroyed (for example with a piece it was attached to) is replaced by a
// new one when its turn comes.
//
// The pool's per-frame work is only over the copies that are playing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_io.hpp"
#include "platform/core/object.hpp"

namespace platform {

// One template to preload: {"path": "Effects/GlowStars", "count": 4}, or just the path (one copy).
struct EffectPoolEntry {
    std::string path;
    int count = 1;
};
bool readField(const nlohmann::json& j, EffectPoolEntry& out, const LoadContext& ctx);

class EffectPool : public Component {
public:
    // The most copies kept of one template; a larger count is ignored (logged).
    static constexpr int kMaxCopies = 64;

    std::vector<EffectPoolEntry> effects;  // data field "effects": preloaded when the pool wakes

    EffectPool() = default;
    EffectPool(const EffectPool& o) : Component(o), effects(o.effects) {}  // a copy starts with no instances

    // Makes sure `count` copies of the template exist (1..kMaxCopies).
    void preload(const std::string& path, int count);
    // A copy of the template (see above for which), restarted (deactivated
    // and activated again, so its animators play from the start), placed at
    // the world `position` under `parent` (null: under the pool's object),
    // keeping the template's local rotation and scale. None when the
    // template is missing (the world logs the missing path once).
    GameObject* spawn(std::string_view path, Vec3 position, GameObject* parent = nullptr);
    // The same, hung on `parent` at its very place (local position 0), so the
    // effect follows it.
    GameObject* attach(std::string_view path, GameObject* parent);

    // Copies of the template made so far, and how many of them are playing.
    int copies(std::string_view path) const;
    int playing(std::string_view path) const;
    // Seconds a copy of the template plays (0: done at once); -1 before its first copy.
    float playSeconds(std::string_view path) const;

    void awake() override;
    void update() override;

private:
    struct Copy {
        ObjectRef object;
        double until = 0;  // world time its play ends; 0 when not playing
    };
    struct Pool {
        std::vector<Copy> copies;
        size_t next = 0;
        float playSeconds = -1;
    };
    GameObject* makeCopy(GameObject* templ);
    bool isPlaying(const Copy& c) const;
    std::map<std::string, Pool, std::less<>> pools_;
    // (pool, copy index) of the copies that are playing.
    std::vector<std::pair<Pool*, size_t>> awake_;
};

// How long an effect made from `templ` plays: the longest default state of
// its animators; 0 when it has none, or when one of them loops.
float effectPlaySeconds(const GameObject& templ);

}  // namespace platform
