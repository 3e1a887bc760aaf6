/*
 * Hands out copies of effect templates and puts them back to sleep when their play time is over.
 * Each path has a pool with its copies, the index whose turn is next and a play time worked out
 * once. A spawn picks a slot, restarts its copy and records its end time; awake_ lists the slots
 * with an end time, and update goes through that list alone.
 */
#include "platform/anim/effect_pool.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"

namespace platform {

bool readField(const nlohmann::json& j, EffectPoolEntry& out, const LoadContext& ctx) {
    EffectPoolEntry e;
    if (j.is_string()) {
        e.path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path")) {
        if (!readField(j["path"], e.path, ctx)) return false;
        if (j.contains("count") && !readField(j["count"], e.count, ctx)) return false;
    } else {
        return false;
    }
    if (e.path.empty()) return false;
    out = std::move(e);
    return true;
}

float effectPlaySeconds(const GameObject& templ) {
    float longest = 0;
    for (const Animator* a : templ.getComponentsInChildren<Animator>(true)) {
        std::shared_ptr<const AnimatorController> c = AnimatorController::load(a->controllerPath);
        if (!c) continue;
        const AnimatorState* s = c->state(a->defaultState.empty() ? c->defaultState : a->defaultState);
        if (s == nullptr) continue;
        // One looping animator has no known end, so the whole effect counts as 0 whatever the
        // others last.
        if (s->loop) return 0;
        float length = s->length;
        // An event may lie past the clip's length: with length 0.5 and an event at 0.8, the effect
        // lasts 0.8.
        for (const AnimationEvent& e : s->events) length = std::max(length, e.time);
        longest = std::max(longest, length);
    }
    return longest;
}

void EffectPool::awake() {
    for (const auto& e : effects) preload(e.path, e.count);
}

GameObject* EffectPool::makeCopy(GameObject* templ) {
    // Copy it switched off, so that nothing of the effect (sounds, animations)
    // runs before its first spawn.
    bool wasActive = templ->activeSelf();
    templ->setActive(false);
    GameObject* o = world().instantiate(templ, &gameObject(), false);
    // The template is shared by later copies, so its own active state is put back.
    templ->setActive(wasActive);
    return o;
}

void EffectPool::preload(const std::string& path, int count) {
    if (count < 1 || count > kMaxCopies) {
        logInfo("effect pool: count " + std::to_string(count) + " for " + path + " is outside 1.." +
                std::to_string(kMaxCopies) + "; ignored");
        return;
    }
    GameObject* templ = world().templateObject(path);
    if (!templ) return;
    Pool& pool = pools_[path];
    // Below 0 means not worked out yet; 0 is a real result and is kept.
    if (pool.playSeconds < 0) pool.playSeconds = effectPlaySeconds(*templ);
    // `count` is a total and not an addition: with 3 copies present, a preload of 4 makes one
    // more.
    while (int(pool.copies.size()) < count) {
        GameObject* o = makeCopy(templ);
        if (!o) break;
        pool.copies.push_back({o->ref(), 0});
    }
}

bool EffectPool::isPlaying(const Copy& c) const {
    const GameObject* o = c.object.get();
    // A copy switched off by other code before its end time counts as free.
    return o != nullptr && o->activeSelf() && c.until > 0 && world().time() < c.until;
}

GameObject* EffectPool::spawn(std::string_view path, Vec3 position, GameObject* parent) {
    if (!isAlive()) return nullptr;
    GameObject* templ = world().templateObject(path);
    if (!templ) return nullptr;
    auto it = pools_.find(path);
    if (it == pools_.end() || it->second.copies.empty()) {
        // First use of a path without a preload makes one copy; the lookup is repeated because
        // preload may have created the pool.
        preload(std::string(path), 1);
        it = pools_.find(path);
        if (it == pools_.end() || it->second.copies.empty()) return nullptr;
    }
    Pool& pool = it->second;
    const size_t n = pool.copies.size();
    size_t pick = n;
    for (size_t k = 0; k < n; ++k) {
        // Starts at the copy whose turn it is and wraps round: with 3 copies and next at 2, the
        // order is 2, 0, 1.
        const size_t i = (pool.next + k) % n;
        if (!isPlaying(pool.copies[i])) {
            pick = i;
            break;
        }
    }
    if (pick == n) {
        if (int(n) < kMaxCopies) {
            if (GameObject* o = makeCopy(templ)) pool.copies.push_back({o->ref(), 0});
        }
        // If a copy was just added, its index is the old size n. Otherwise, at the limit or when
        // no copy could be made, the one whose turn it is gets restarted though still playing.
        pick = pool.copies.size() > n ? n : pool.next % n;
    }
    pool.next = (pick + 1) % pool.copies.size();
    // Taken only after the push_back above, which may move the copies in memory.
    Copy& slot = pool.copies[pick];
    GameObject* o = slot.object.get();
    if (!o) {
        o = makeCopy(templ);
        if (!o) return nullptr;
        slot.object = o->ref();
    }
    // Switched off first so that switching on below is a real change, which starts the animators
    // afresh. Parent, rotation, scale and position are set in between, so the effect starts in its
    // final place.
    o->setActive(false);
    GameObject* home = parent && parent->isAlive() ? parent : &gameObject();
    if (o->parent() != home) o->setParent(home, false);
    o->transform().setLocalEulerAngles(templ->transform().localEulerAngles());
    o->transform().setLocalScale(templ->transform().localScale());
    o->transform().setPosition(position);
    o->setActive(true);
    // Activation can run component code that ends the object, so it is checked before use.
    if (!o->isAlive()) return nullptr;
    if (pool.playSeconds > 0) {
        // An end time above 0 means the slot is already in awake_. Restarting it only moves the
        // end time; a second entry would be redundant.
        const bool wasAwake = slot.until > 0;
        slot.until = world().time() + pool.playSeconds;
        // The pool's address stays valid because map entries do not move when others are added,
        // and the index stays valid because copies are never removed.
        if (!wasAwake) awake_.emplace_back(&pool, pick);
    }
    return o;
}

GameObject* EffectPool::attach(std::string_view path, GameObject* parent) {
    if (parent == nullptr || !parent->isAlive()) return nullptr;
    GameObject* o = spawn(path, parent->transform().position(), parent);
    // Set again as a local position, so the copy sits exactly on the parent's origin.
    if (o != nullptr) o->transform().setLocalPosition({0, 0, 0});
    return o;
}

void EffectPool::update() {
    if (awake_.empty()) return;
    const double now = world().time();
    auto done = [&](const std::pair<Pool*, size_t>& entry) {
        Copy& c = entry.first->copies[entry.second];
        GameObject* o = c.object.get();
        if (o != nullptr && now < c.until) return false;
        // Clearing the end time goes with dropping the entry, so the next spawn lists the slot
        // again. A destroyed copy is dropped early, and its slot is refilled on a later spawn.
        c.until = 0;
        if (o != nullptr) o->setActive(false);
        return true;
    };
    awake_.erase(std::remove_if(awake_.begin(), awake_.end(), done), awake_.end());
}

int EffectPool::copies(std::string_view path) const {
    auto it = pools_.find(path);
    return it == pools_.end() ? 0 : int(it->second.copies.size());
}

int EffectPool::playing(std::string_view path) const {
    auto it = pools_.find(path);
    if (it == pools_.end()) return 0;
    return int(
        std::count_if(it->second.copies.begin(), it->second.copies.end(), [&](const Copy& c) { return isPlaying(c); }));
}

float EffectPool::playSeconds(std::string_view path) const {
    auto it = pools_.find(path);
    return it == pools_.end() ? -1.f : it->second.playSeconds;
}

}  // namespace platform
