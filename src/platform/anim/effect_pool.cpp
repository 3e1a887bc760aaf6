#include "platform/anim/effect_pool.hpp"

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

void EffectPool::awake() {
    for (const auto& e : effects) preload(e.path, e.count);
}

GameObject* EffectPool::makeCopy(GameObject* templ) {
    // Copy it switched off, so that nothing of the effect (sounds, animations)
    // runs before its first spawn.
    bool wasActive = templ->activeSelf();
    templ->setActive(false);
    GameObject* o = world().instantiate(templ, &gameObject(), false);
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
    while (int(pool.instances.size()) < count) {
        GameObject* o = makeCopy(templ);
        if (!o) break;
        pool.instances.push_back(o->ref());
    }
}

GameObject* EffectPool::spawn(std::string_view path, Vec3 position, GameObject* parent) {
    if (!isAlive()) return nullptr;
    GameObject* templ = world().templateObject(path);
    if (!templ) return nullptr;
    auto it = pools_.find(path);
    if (it == pools_.end() || it->second.instances.empty()) {
        preload(std::string(path), 1);
        it = pools_.find(path);
        if (it == pools_.end() || it->second.instances.empty()) return nullptr;
    }
    Pool& pool = it->second;
    if (pool.next >= pool.instances.size()) pool.next = 0;
    ObjectRef& slot = pool.instances[pool.next];
    pool.next = (pool.next + 1) % pool.instances.size();
    GameObject* o = slot.get();
    if (!o) {
        o = makeCopy(templ);
        if (!o) return nullptr;
        slot = o->ref();
    }
    o->setActive(false);
    GameObject* home = parent && parent->isAlive() ? parent : &gameObject();
    if (o->parent() != home) o->setParent(home, false);
    o->transform().setLocalEulerAngles(templ->transform().localEulerAngles());
    o->transform().setLocalScale(templ->transform().localScale());
    o->transform().setPosition(position);
    o->setActive(true);
    return o->isAlive() ? o : nullptr;
}

}  // namespace platform
