#pragma once
// Pooled effects: copies of effect templates made ahead of time and handed
// out in turn, so a blast does not build its effect from data each time.
//
//   GameObject* fx = pool->spawn("Effects/GlowStars", piece->transform().position());
//
// An instance is handed out again after every other instance of its
// template has been (round robin), whether or not its effect has finished.
// Idle instances stay, inactive, under the pool's object; a spawned one stays
// where it was put until its next turn. An instance that was destroyed (for
// example with a piece it was attached to) is replaced by a new copy when
// its turn comes.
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
    // The next copy of the template, restarted (deactivated and activated
    // again, so its animators play from the start), placed at the world
    // `position` under `parent` (null: under the pool's object), keeping the
    // template's local rotation and scale. A template never preloaded gets
    // one copy on its first spawn. None when the template is missing (the
    // world logs the missing path once).
    GameObject* spawn(std::string_view path, Vec3 position, GameObject* parent = nullptr);

    void awake() override;

private:
    struct Pool {
        std::vector<ObjectRef> instances;
        size_t next = 0;
    };
    GameObject* makeCopy(GameObject* templ);
    std::map<std::string, Pool, std::less<>> pools_;
};

}  // namespace platform
