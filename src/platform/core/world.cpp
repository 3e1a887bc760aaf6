/*
 * Owns the objects and components of a game and drives their life cycle. Both sit in slot tables
 * and are reached by index and generation, so a handle to something destroyed stops resolving. A
 * new component is woken at once or at the end of a batch, started in creation order by
 * runStarts(), and then entered in the run lists that the update phases walk. Destruction has two
 * steps: destroy() cuts things off from handles, and runDeferredDestruction() later calls the
 * hooks and frees the memory. Routines and delayed calls have phases of their own, and templates
 * are object trees kept out of these queues.
 */
#include "platform/core/world.hpp"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/scene_data.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {
// Generations are drawn from one process-wide counter, so a handle kept from
// an earlier World (tests make many) can never match an object of a later one.
uint32_t g_generation = 1;
uint32_t freshGeneration() { return ++g_generation; }
}  // namespace

// There is no check for null, so a World must be current before this is called.
World& world() { return *World::current(); }

World::World() {
    objects_.emplace_back();  // slot 0 = none
    comps_.emplace_back();
    // A second World does not displace the first; it becomes current only if there is none when it
    // is made.
    if (!current_) setCurrent(this);
}

World::~World() {
    // Comes before the world stops being current, because hooks run by clear() may call world().
    clear();
    if (current_ == this) setCurrent(nullptr);
}

// ---------------------------------------------------------------- objects

GameObject* World::allocObject(std::string name) {
    // Reuses a freed slot if there is one. The new object is in neither roots_ nor a child list
    // yet; the caller has to place it.
    uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = uint32_t(objects_.size());
        objects_.emplace_back();
    }
    // Taken after the table has grown, since growing may move the slots. The objects sit behind
    // unique_ptr, so pointers to them stay good.
    ObjSlot& s = objects_[index];
    s.gen = freshGeneration();
    s.obj = std::make_unique<GameObject>();
    s.alive = true;
    GameObject* o = s.obj.get();
    o->name_ = std::move(name);
    o->index_ = index;
    o->gen_ = s.gen;
    o->serial_ = nextSerial_++;
    o->transform_.owner_ = o;
    return o;
}

// A child takes over its parent's template flag, so an object added to a template tree is not live
// by mistake.
GameObject* World::createObject(std::string name, GameObject* parent) {
    GameObject* o = allocObject(std::move(name));
    if (parent) {
        o->template_ = parent->template_;
        attach(o, parent);
    } else {
        roots_.push_back(o->ref());
    }
    return o;
}

// Does not remove the child from a former parent or from roots_, so the child must be unplaced
// when it comes here.
void World::attach(GameObject* child, GameObject* parent) {
    child->parent_ = parent->ref();
    parent->children_.push_back(child->ref());
    child->transform_.moved();
    GameObject::hierarchyChanged();
}

// Leaves the object in neither a child list nor roots_. destroy() wants just that; another caller
// must place it again.
void World::detach(GameObject* child) {
    if (GameObject* p = child->parent_.get()) {
        auto& ch = p->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), child->ref()), ch.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), child->ref()), roots_.end());
    }
    child->parent_ = {};
    child->transform_.moved();
    GameObject::hierarchyChanged();
}

// Null for a dead object or a type without a create function. A template's component is stored and
// nothing more; others are tracked, queued for start, and woken here or left to the batch.
Component* World::addComponent(GameObject* obj, const TypeInfo& type) {
    if (!obj || !obj->alive_) return nullptr;
    if (!type.create) {
        logError("component type " + type.name + " cannot be created by name");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    uint32_t index;
    if (!freeComps_.empty()) {
        index = freeComps_.back();
        freeComps_.pop_back();
    } else {
        index = uint32_t(comps_.size());
        comps_.emplace_back();
    }
    CompSlot& s = comps_[index];
    s.gen = freshGeneration();
    Component* raw = c.get();
    s.comp = std::move(c);
    s.alive = true;
    raw->owner_ = obj;
    raw->type_ = &type;
    raw->index_ = index;
    raw->gen_ = s.gen;
    raw->serial_ = nextSerial_++;
    obj->components_.push_back(raw->ref());
    obj->componentsChanged();
    if (obj->template_) return raw;
    track(raw);
    // Queued before wake(), because awake may add components with higher serials, and runStarts()
    // relies on the queue being in creation order.
    pendingStart_.push_back(raw->ref());
    if (batchDepth_ > 0) pendingAwake_.push_back(raw->ref());
    else wake(raw);
    return raw;
}

Component* addComponentOf(GameObject* obj, const TypeInfo& type) { return world().addComponent(obj, type); }

// awake (if due) then onEnable, for a component whose object is active.
void World::wake(Component* c) {
    // Nothing is lost by returning here for an inactive object: activationChanged() calls again
    // when it is switched on.
    if (!c->alive_ || c->owner_->template_ || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before the call, so that an awake which switches its own object off and on does not
        // run a second time.
        c->awoken_ = true;
        c->awake();
    }
    // Checked afresh, since awake may have destroyed or disabled the component. enabledState_
    // records that onEnable was called, which pairs it with one onDisable.
    if (c->alive_ && c->enabled_ && !c->enabledState_ && c->owner_->activeInHierarchy()) {
        c->enabledState_ = true;
        c->onEnable();
    }
    if (c->startParked_ && c->awoken_ && c->isActiveAndEnabled()) unpark(c);
    // A started component switched on again may take its per-frame calls.
    if (c->started_) listRunnable(c);
}

void World::beginBatch() { ++batchDepth_; }

// Only the outermost call wakes. The queue is swapped out first because an awake may open a batch
// itself, whose end then handles just the components made in it.
void World::endBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<AnyComponentRef> list;
    list.swap(pendingAwake_);
    for (auto& r : list)
        if (Component* c = r.get()) wake(c);
}

// The slot's generation changes, so handles stop resolving, but the memory stays for the hooks.
// c->gen_ keeps its old value, which stopRoutines() and cancelInvoke() compare with. The lists are
// purged later, as listsHoldDead_ asks.
void World::markDead(Component* c) {
    if (!c->alive_) return;
    c->alive_ = false;
    CompSlot& s = comps_[c->index_];
    s.alive = false;
    ++s.gen;
    listsHoldDead_ = true;
    stopRoutines(c, {});
    cancelInvoke(c, {});
}

// A positive delay only notes a due time for runDelayedCalls(). Otherwise the whole subtree is
// dead to handles on return, while hooks and freeing wait for runDeferredDestruction().
void World::destroy(GameObject* obj, float delay) {
    if (!obj || !obj->alive_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({obj->ref(), time_ + delay});
        return;
    }
    // A template root may stand in the registry. With its entry gone, the next templateObject()
    // call for that path goes to the file again.
    if (obj->template_ && obj->parent_.isNone()) {
        for (auto it = templates_.begin(); it != templates_.end(); ++it)
            if (it->second == obj) {
                templates_.erase(it);
                break;
            }
    }
    // Keep raw component pointers for the hooks: gather before marking dead.
    detach(obj);
    std::vector<GameObject*> stack{obj};
    std::vector<GameObject*> subtree;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (auto& ch : o->children_)
            if (GameObject* c = ch.get()) stack.push_back(c);
    }
    // The children keep their (now stale) refs; remember raw pointers for freeing.
    for (GameObject* o : subtree) {
        o->alive_ = false;
        ObjSlot& s = objects_[o->index_];
        s.alive = false;
        ++s.gen;
    }
    GameObject::hierarchyChanged();
    for (GameObject* o : subtree) {
        for (auto& r : o->components_) {
            Component* c = comps_[r.index()].comp.get();
            if (c && c->alive_) markDead(c);
        }
    }
    // Only the root is queued; the freeing walks down to the rest. A child destroyed earlier was
    // detached from its parent, so it is queued on its own and not met twice.
    toFree_.push_back(obj);
}

void World::destroy(Component* c) {
    // A component of an object on its way out goes with the object.
    if (!c || !c->alive_ || !c->owner_->alive_) return;
    markDead(c);
    toFreeComps_.push_back(c);
}

// Flushes the whole queue, so whatever was destroyed earlier and still waits is freed here too.
void World::destroyImmediate(GameObject* obj) {
    destroy(obj);
    runDeferredDestruction();
}

void World::runDeferredDestruction() {
    // Hooks may destroy more: loop until nothing is left.
    while (!toFree_.empty() || !toFreeComps_.empty()) {
        std::vector<Component*> comps;
        // Swapped out because a hook may queue more, which the next round of the outer loop takes.
        comps.swap(toFreeComps_);
        // Single components go before objects, because each is removed from its owner's list and
        // the owner must still exist. An owner destroyed in the same frame is freed further down.
        for (Component* c : comps) {
            if (c->enabledState_) {
                c->enabledState_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            GameObject* o = c->owner_;
            auto& list = o->components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const AnyComponentRef& r) { return r.index() == c->index_; }),
                       list.end());
            o->componentsChanged();
            uint32_t idx = c->index_;
            comps_[idx].comp.reset();
            freeComps_.push_back(idx);
        }
        std::vector<GameObject*> objs;
        objs.swap(toFree_);
        for (GameObject* root : objs) {
            // Gather the subtree by raw slot access: refs are stale by now.
            std::vector<GameObject*> subtree;
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                subtree.push_back(o);
                for (auto& ch : o->children_) {
                    GameObject* c = objects_[ch.index()].obj.get();
                    // A stale ref may lead to a slot that another object has taken since, so the
                    // object found counts only if it names o as its parent.
                    if (c && c->parent_.index() == o->index_) stack.push_back(c);
                }
            }
            // Three sweeps: onDisable, then onDestroy, then freeing. A hook can thus still touch
            // the other components of the subtree, which would be gone if each were freed right
            // after its own hooks.
            for (GameObject* o : subtree)
                for (auto& r : o->components_) {
                    Component* c = comps_[r.index()].comp.get();
                    if (!c || c->owner_ != o) continue;
                    if (c->enabledState_) {
                        c->enabledState_ = false;
                        c->onDisable();
                    }
                }
            for (GameObject* o : subtree)
                for (auto& r : o->components_) {
                    Component* c = comps_[r.index()].comp.get();
                    if (!c || c->owner_ != o) continue;
                    // Only components that had awake get onDestroy, which leaves out templates and
                    // objects that were never active.
                    if (c->awoken_) {
                        c->awoken_ = false;
                        c->onDestroy();
                    }
                }
            for (GameObject* o : subtree) {
                for (auto& r : o->components_) {
                    Component* c = comps_[r.index()].comp.get();
                    if (!c || c->owner_ != o) continue;
                    uint32_t idx = c->index_;
                    comps_[idx].comp.reset();
                    freeComps_.push_back(idx);
                }
                uint32_t idx = o->index_;
                objects_[idx].obj.reset();
                freeObjects_.push_back(idx);
            }
        }
    }
    if (listsHoldDead_) {
        listsHoldDead_ = false;
        // The lists are purged once per flush and not at each death, since a purge walks them from
        // end to end. Dead entries fail the generation check.
        auto dead = [this](const AnyComponentRef& r) { return component(r.index(), r.generation()) == nullptr; };
        order_.erase(std::remove_if(order_.begin(), order_.end(), dead), order_.end());
        for (auto it = byType_.begin(); it != byType_.end();) {
            auto& list = it->second;
            list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
            it = list.empty() ? byType_.erase(it) : std::next(it);
        }
    }
    sweepRoutines();
}

size_t World::liveObjectCount() const {
    size_t n = 0;
    for (const auto& s : objects_) n += s.alive ? 1 : 0;
    return n;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (GameObject* o = r.get()) out.push_back(o);
    return out;
}

// Depth first, a parent before its children, and the first match ends the search. An inactive
// object hides its whole subtree, itself included.
void World::findIn(GameObject* obj, std::string_view name, GameObject*& out) const {
    if (out || !obj->activeSelf_) return;
    if (obj->name_ == name) {
        out = obj;
        return;
    }
    for (auto& ch : obj->children_)
        if (GameObject* c = ch.get()) findIn(c, name, out);
}

GameObject* World::find(std::string_view name) const {
    GameObject* out = nullptr;
    for (auto& r : roots_)
        if (GameObject* o = r.get()) {
            findIn(o, name, out);
            if (out) break;
        }
    return out;
}

void World::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent()) obj = obj->parent();  // whole tree goes, as the engine does
    // loadSceneNow() reads this flag on roots, so setting it on a child would have no effect.
    obj->persistentRoot_ = true;
}

// ---------------------------------------------------------------- activation

void World::activationChanged(GameObject* obj, bool nowActive) {
    // Visit obj and descendants whose own flag lets the change reach them.
    for (auto& r : obj->components_) {
        Component* c = r.get();
        if (!c) continue;
        if (nowActive) {
            wake(c);
        } else {
            if (c->enabledState_) {
                c->enabledState_ = false;
                c->onDisable();
            }
            // Switching the object on again does not bring these routines back. Delayed calls are
            // not cancelled here and go on.
            stopRoutines(c, {});
        }
    }
    // Walks a copy, because hooks may change the list of children. A child switched off by its own
    // flag is left out, as its state does not depend on the parent now.
    for (auto& ch : std::vector<ObjectRef>(obj->children_))
        if (GameObject* c = ch.get())
            if (c->activeSelf_) activationChanged(c, nowActive);
}

// ---------------------------------------------------------------- templates

void World::registerTemplate(std::string path, GameObject* root) { templates_[std::move(path)] = root->ref(); }

GameObject* World::createTemplate(std::string path, std::string name) {
    GameObject* o = allocObject(std::move(name));
    o->template_ = true;
    registerTemplate(std::move(path), o);
    return o;
}

// Unlike createObject(), a parentless object does not enter roots_, so find() and scene loading
// pass it by.
GameObject* World::createTemplateObject(std::string name, GameObject* parent) {
    GameObject* o = allocObject(std::move(name));
    o->template_ = true;
    if (parent) attach(o, parent);
    return o;
}

GameObject* World::copyAsTemplate(GameObject* src, GameObject* parent) {
    RemapTable map;
    std::vector<Component*> made;
    GameObject* root = cloneTree(src, parent, map, made, true);
    // Waits until the whole tree is copied, because a component may refer to an object cloned
    // after it.
    for (Component* c : made)
        for (auto& [name, f] : c->type_->fields) f.remap(*c, map);
    return root;
}

// Asks the registry first, then the resource files. A failure is kept in missingTemplates_, so the
// files are not searched again for that path, though registering it later still works.
GameObject* World::templateObject(std::string_view path) {
    std::string key(path);
    auto it = templates_.find(key);
    if (it != templates_.end()) {
        if (GameObject* o = it->second.get()) return o;
        // The registered template has been destroyed, so the entry goes and the file is tried
        // again.
        templates_.erase(it);
    }
    if (missingTemplates_.count(key)) return nullptr;
    auto text = loadTextResource(path);
    GameObject* root = nullptr;
    if (text) root = buildTemplateFromText(*this, *text, key);
    if (!root) {
        missingTemplates_[key] = true;
        logInfo("missing template: " + key);
        return nullptr;
    }
    registerTemplate(key, root);
    return root;
}

// Has a side effect: the first call for a path may read the file and register the template.
bool World::hasTemplate(std::string_view path) { return templateObject(path) != nullptr; }

GameObject* World::instantiate(std::string_view path, GameObject* parent) {
    GameObject* t = templateObject(path);
    if (!t) return nullptr;
    return instantiate(t, parent, false);
}

// Copies one object with its components and, by recursion, its children. Source indexes are paired
// with the copies in map, and new components are gathered in made. Nothing is tracked, woken or
// put in roots_; that is left to the caller, after remapping.
GameObject* World::cloneTree(GameObject* src, GameObject* parent, RemapTable& map, std::vector<Component*>& made,
                             bool asTemplate) {
    GameObject* o = allocObject(src->name_);
    o->template_ = asTemplate;
    // Written straight to the field, so no activation hook runs on a half-made copy.
    o->activeSelf_ = src->activeSelf_;
    GameObject::hierarchyChanged();
    o->layer_ = src->layer_;
    o->tag = src->tag;
    o->transform_.localPos_ = src->transform_.localPos_;
    o->transform_.localRot_ = src->transform_.localRot_;
    o->transform_.localScale_ = src->transform_.localScale_;
    if (parent) attach(o, parent);
    map.objects[src->index_] = o->ref();
    for (auto& r : src->components_) {
        Component* sc = r.get();
        if (!sc) continue;
        if (!sc->type_->clone) {
            logError("component type " + sc->type_->name + " cannot be copied");
            continue;
        }
        std::unique_ptr<Component> c = sc->type_->clone(*sc);
        uint32_t index;
        if (!freeComps_.empty()) {
            index = freeComps_.back();
            freeComps_.pop_back();
        } else {
            index = uint32_t(comps_.size());
            comps_.emplace_back();
        }
        CompSlot& s = comps_[index];
        s.gen = freshGeneration();
        Component* raw = c.get();
        s.comp = std::move(c);
        s.alive = true;
        raw->owner_ = o;
        raw->type_ = sc->type_;
        raw->index_ = index;
        raw->gen_ = s.gen;
        raw->serial_ = nextSerial_++;
        o->components_.push_back(raw->ref());
        o->componentsChanged();
        map.components[sc->index_] = raw->ref();
        made.push_back(raw);
    }
    for (auto& ch : std::vector<ObjectRef>(src->children_))
        if (GameObject* c = ch.get()) cloneTree(c, o, map, made, asTemplate);
    return o;
}

GameObject* World::instantiate(GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original || !original->alive_) return nullptr;
    Vec3 worldPos = original->transform_.position();
    RemapTable map;
    std::vector<Component*> made;
    // Cloned without a parent and attached afterwards, so a parent that lies inside the original
    // does not gain the copy while it is being walked.
    GameObject* root = cloneTree(original, nullptr, map, made, false);
    root->name_ = original->name_ + "(Clone)";
    if (parent) attach(root, parent);
    else roots_.push_back(root->ref());
    // attach() keeps local values, so the world position shifts with the parent. An original at x
    // = 5 placed under an unrotated, unscaled parent at x = 2 would land at 7; this puts it back
    // at 5. Rotation and scale are not corrected.
    if (worldPositionStays && !original->template_) root->transform_.setPosition(worldPos);
    for (Component* c : made) {
        for (auto& [name, f] : c->type_->fields) f.remap(*c, map);
    }
    // Within the batch, all components of the clone are tracked and queued before the first awake
    // runs, so an awake can find the others.
    beginBatch();
    for (Component* c : made) {
        track(c);
        pendingStart_.push_back(c->ref());
        pendingAwake_.push_back(c->ref());
    }
    endBatch();
    // An awake may have destroyed the new root. destroy() leaves its memory until the deferred
    // pass, so the flag can still be read.
    return root->alive_ ? root : nullptr;
}

// ---------------------------------------------------------------- scenes and resources

void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

// loadScene() only notes a name, and a later request replaces an earlier one. The name is taken
// out before loading, so a request made by the new scene's own hooks is kept for the next call.
bool World::applyPendingSceneLoad() {
    if (pendingScene_.empty()) return false;
    std::string name;
    name.swap(pendingScene_);
    loadSceneNow(name);
    return true;
}

// The old roots are destroyed and freed first, so their onDestroy comes before the new scene's
// awake. If the file is missing, only persistent roots remain, and sceneName_ and onSceneLoaded
// still get the name.
void World::loadSceneNow(const std::string& name) {
    for (auto& r : std::vector<ObjectRef>(roots_))
        if (GameObject* o = r.get())
            if (!o->persistentRoot_) destroy(o);
    runDeferredDestruction();
    sceneName_ = name;
    auto file = assetsDir_ / "scenes" / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("scene not found: " + name);
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        buildSceneFromText(*this, ss.str(), name);
    }
    if (onSceneLoaded) onSceneLoaded(name);
}

// An empty path, one holding ".." or one that starts with a slash gives nothing, the same answer
// as a missing file.
std::optional<std::string> World::loadTextResource(std::string_view path) const {
    std::string p(path);
    if (p.empty() || p.find("..") != std::string::npos || p.front() == '/') return std::nullopt;
    // "Prefabs/Item" is tried as Prefabs/Item.json, then Prefabs/Item.txt, then as it stands; the
    // first file that opens wins.
    for (const char* ext : {".json", ".txt", ""}) {
        auto file = assetsDir_ / "resources" / (p + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- frame phases

void World::beginFrame(double dt) {
    // Waits, delayed calls and delayed destruction compare with these counters, so they move
    // before the frame's phases run.
    ++frame_;
    deltaTime_ = float(dt);
    time_ += dt;
}

void World::runStarts() {
    // The queue is in creation order (components join it as they are made);
    // those woken since the last pass join it again at their place.
    std::vector<AnyComponentRef> list;
    list.swap(pendingStart_);
    if (!woken_.empty()) {
        list.insert(list.end(), woken_.begin(), woken_.end());
        woken_.clear();
        sortByCreation(list);
    }
    // A parked component woken by a start before its own place comes is
    // started in this pass, as it would be had it stayed in the queue.
    std::vector<AnyComponentRef> extra;
    startPassExtra_ = &extra;
    size_t i = 0, k = 0;
    for (;;) {
        // Merges two lists sorted by serial, taking the lower head each time. Say list holds 4 and
        // 9, and the start of 4 switches on a parked 7: unpark() puts 7 into extra, and the order
        // becomes 4, 7, 9.
        Component* a = nullptr;
        while (i < list.size() && (a = list[i].get()) == nullptr) ++i;
        Component* b = nullptr;
        while (k < extra.size() && (b = extra[k].get()) == nullptr) ++k;
        Component* c = nullptr;
        if (a != nullptr && (b == nullptr || a->serial_ < b->serial_)) {
            c = a;
            ++i;
        } else if (b != nullptr) {
            c = b;
            ++k;
        } else {
            break;
        }
        // unpark() compares with this to tell a component whose place is still ahead from one
        // already passed.
        startCursor_ = c->serial_;
        if (c->started_) continue;
        if (c->awoken_ && c->isActiveAndEnabled()) {
            // listRunnable() turns away a component that is not started, so the flag comes first.
            c->started_ = true;
            listRunnable(c);
            c->start();
        } else {
            // Leaves the queues, so an inactive component costs nothing in later passes. wake()
            // brings it back through unpark().
            c->startParked_ = true;
        }
    }
    // extra is a local, so the pointer must not outlast this call. Null also tells unpark() that
    // no pass is running.
    startPassExtra_ = nullptr;
    // Components created during these starts wait for the next frame, in pendingStart_.
}

// Dead entries drop out here. Serials are fetched once beforehand, so the sort does not resolve
// handles at each comparison.
void World::sortByCreation(std::vector<AnyComponentRef>& list) const {
    std::vector<std::pair<uint64_t, AnyComponentRef>> keyed;
    keyed.reserve(list.size());
    for (const AnyComponentRef& r : list)
        if (const Component* c = r.get()) keyed.emplace_back(c->serial_, r);
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    list.clear();
    for (const auto& [serial, r] : keyed) list.push_back(r);
}

// During a start pass, a component whose place is still ahead joins that pass. One already passed,
// or woken outside a pass, waits in woken_ for the next.
void World::unpark(Component* c) {
    c->startParked_ = false;
    if (startPassExtra_ != nullptr && c->serial_ > startCursor_) {
        auto& extra = *startPassExtra_;
        auto at = std::find_if(extra.begin(), extra.end(), [&](const AnyComponentRef& r) {
            const Component* o = r.get();
            return o != nullptr && o->serial_ > c->serial_;
        });
        // Goes before the first higher serial, which keeps extra sorted. The entries already taken
        // have lower serials, so the insertion falls behind them and the index k in runStarts()
        // stays right.
        extra.insert(at, c->ref());
    } else {
        woken_.push_back(c->ref());
    }
}

// Template components do not come here, so order_ and byType_ hold none of them.
void World::track(Component* c) {
    const AnyComponentRef r = c->ref();
    order_.push_back(r);
    byType_[c->type_].push_back(r);
}

// Called at the start and again on each wake, because runEach() drops a component it finds
// switched off. The type's flags choose the lists.
void World::listRunnable(Component* c) {
    if (!c->alive_ || !c->started_ || c->owner_->template_) return;
    if (c->type_->updates) insertRunnable(updaters_, c);
    if (c->type_->fixedUpdates) insertRunnable(fixedUpdaters_, c);
    if (c->type_->lateUpdates) insertRunnable(lateUpdaters_, c);
}

void World::insertRunnable(RunList& list, Component* c) {
    // The bit records membership, so waking a component that is still listed does not enter it
    // twice.
    if ((c->runListed_ & list.bit) != 0) return;
    c->runListed_ |= list.bit;
    auto& entries = list.entries;
    // Mostly a fresh start, the newest of all: its place is at the end.
    auto at = entries.end();
    if (!entries.empty() && entries.back().serial > c->serial_)
        at = std::upper_bound(entries.begin(), entries.end(), c->serial_,
                              [](uint64_t serial, const RunEntry& e) { return serial < e.serial; });
    // The position matters to a running pass. With passCursor_ at 3, an entry put at 2 moves the
    // running component to 4, and the cursor must follow or it would be called twice. An entry put
    // at 5 is still ahead.
    const size_t pos = size_t(at - entries.begin());
    entries.insert(at, RunEntry{c->ref(), c->serial_});
    // Woken during a pass over this list: one made before the component
    // running now has had its turn, one made after it still gets it.
    if (passList_ == &list && pos <= passCursor_) ++passCursor_;
}

// Calls `call` on each started, active and enabled component of the list
// in creation order, each as its turn comes (those made meanwhile wait for
// the next pass).
template <class Call>
void World::runEach(RunList& list, Call call) {
    // Saved and restored, so that a call may run another pass from inside this one.
    RunList* const outer = passList_;
    const size_t outerCursor = passCursor_;
    passList_ = &list;
    // Serials from here on belong to components made during the pass. The list is sorted, so the
    // first of them ends the loop.
    const uint64_t passEnd = nextSerial_;
    for (passCursor_ = 0; passCursor_ < list.entries.size(); ++passCursor_) {
        // A copy, because call may insert into the list and move its entries.
        const RunEntry e = list.entries[passCursor_];
        if (e.serial >= passEnd) break;
        Component* c = component(e.ref.index(), e.ref.generation());
        if (c != nullptr && c->started_ && !c->owner_->template_ && c->isActiveAndEnabled()) {
            call(c);
            continue;
        }
        // Out until it is woken again.
        if (c != nullptr) c->runListed_ &= uint8_t(~list.bit);
        // The gap keeps its serial, so insertRunnable() can still search by it. Erasing here would
        // shift the entries under the cursor.
        list.entries[passCursor_].ref = {};
        list.holdsGaps = true;
    }
    passList_ = outer;
    passCursor_ = outerCursor;
    // If the pass around this one walks the same list, the gaps are left to it, since removing
    // them would put its cursor off.
    if (list.holdsGaps && outer != &list) {
        list.holdsGaps = false;
        auto& entries = list.entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const RunEntry& x) { return x.ref.index() == 0; }),
                      entries.end());
    }
}

void World::runFixedStep() {
    ++fixedSteps_;
    runEach(fixedUpdaters_, [](Component* c) { c->fixedUpdate(); });
    std::deque<Routine::Handle> list;
    // Swapped out, so a routine that waits for a fixed step again lands in the next step's queue.
    // A handle whose routine has ended, or now waits for something else, is passed over below.
    list.swap(fixedWaiters_);
    for (auto h : list)
        if (RoutineEntry* e = entryOf(h))
            if (!e->dead && e->h.promise().wait.kind == WaitKind::FixedStep) resume(e);
    sweepRoutines();
}

void World::runUpdates() {
    runEach(updaters_, [](Component* c) { c->update(); });
}

void World::runLateUpdates() {
    runEach(lateUpdaters_, [](Component* c) { c->lateUpdate(); });
}

void World::runRoutines() {
    // The count is taken beforehand: routines started during the loop have already run to their
    // first wait and are not looked at until the next call.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead || !e->h || e->running) continue;
        const WaitState& w = e->h.promise().wait;
        // A wait stamped 7 is passed over in frame 7 and looked at from frame 8 on, so a routine
        // that waits for the next frame moves one step per frame.
        if (w.stamp >= frame_) continue;  // began waiting this frame
        bool due = false;
        switch (w.kind) {
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::Seconds: due = time_ >= w.until; break;
        case WaitKind::Condition: due = w.condition && w.condition(); break;
        case WaitKind::RoutineEnd: due = !routineAlive(w.routine); break;
        // End-of-frame and fixed-step waits are resumed from their own queues, so they are not due
        // here.
        default: break;
        }
        // The condition may have stopped this routine.
        if (due && !e->dead) resume(e);
    }
    sweepRoutines();
}

void World::runDelayedCalls() {
    // Object destructions that were asked for with a delay.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        // After the erase the next entry has moved to i, so i is raised only in the other branch.
        // The ref is copied out first, and gives null if the object has gone meanwhile.
        if (delayedDestroys_[i].due <= time_) {
            ObjectRef r = delayedDestroys_[i].obj;
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
            if (GameObject* o = r.get()) destroy(o);
        } else {
            ++i;
        }
    }
    std::vector<size_t> dueIdx;
    for (size_t i = 0; i < delayed_.size(); ++i)
        if (!delayed_[i].dead && delayed_[i].due <= time_) dueIdx.push_back(i);
    // Earlier due times run first, and equal ones in the order of their invoke() calls.
    std::sort(dueIdx.begin(), dueIdx.end(), [&](size_t a, size_t b) {
        if (delayed_[a].due != delayed_[b].due) return delayed_[a].due < delayed_[b].due;
        return delayed_[a].seq < delayed_[b].seq;
    });
    // Copies are run because a called method may itself invoke() and so move the entries of
    // delayed_.
    std::vector<Delayed> run;
    for (size_t i : dueIdx) run.push_back(delayed_[i]);
    for (size_t i : dueIdx) {
        // A negative interval means a single call. A repeating call counts on from its due time,
        // so the rhythm does not drift, and runs once per pass: due at 1.0 with interval 0.5 and
        // the time at 2.2, it runs once and is next due at 1.5. An interval of 0 still moves on by
        // 1e-4.
        if (delayed_[i].interval >= 0) {
            delayed_[i].due += std::max(delayed_[i].interval, 1e-4f);
        } else {
            delayed_[i].dead = true;
        }
    }
    for (auto& d : run) {
        Component* c = d.target.get();
        if (!c) continue;
        // A call cancelled by an earlier one in this batch does not run.
        bool stillThere = std::any_of(delayed_.begin(), delayed_.end(),
                                      [&](const Delayed& x) { return x.seq == d.seq && (!x.dead || d.interval < 0); });
        if (!stillThere) continue;
        if (!callMethod(*c, d.method)) logInfo("delayed call to unknown method " + d.method);
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const Delayed& d) { return d.dead || !d.target.get(); }),
                   delayed_.end());
}

void World::runEndOfFrame() {
    inEndOfFrame_ = true;
    std::deque<Routine::Handle> list;
    list.swap(endOfFrame_);
    for (auto h : list)
        if (RoutineEntry* e = entryOf(h))
            if (!e->dead && e->h.promise().wait.kind == WaitKind::EndOfFrame) resume(e);
    inEndOfFrame_ = false;
    sweepRoutines();
}

void World::applicationPause(bool paused) {
    forEachComponent(false, [&](Component* c) { c->onApplicationPause(paused); });
}

void World::applicationQuit() {
    forEachComponent(true, [&](Component* c) { c->onApplicationQuit(); });
}

void World::clear() {
    // Roots, persistent ones included, and registered templates are gathered first, because
    // destroy() changes both containers. Going through destroy() lets the hooks run.
    std::vector<GameObject*> all;
    for (auto& r : std::vector<ObjectRef>(roots_))
        if (GameObject* o = r.get()) all.push_back(o);
    for (auto& [path, r] : templates_)
        if (GameObject* o = r.get()) all.push_back(o);
    templates_.clear();
    for (GameObject* o : all) destroy(o);
    runDeferredDestruction();
    // A coroutine handle does not free its frame by itself, so frames still held here are
    // destroyed by hand.
    for (auto& e : routines_)
        if (e->h) {
            e->h.destroy();
            e->h = nullptr;
        }
    routines_.clear();
    routineById_.clear();
    routineByFrame_.clear();
    endOfFrame_.clear();
    fixedWaiters_.clear();
    delayed_.clear();
    delayedDestroys_.clear();
}

// ---------------------------------------------------------------- routines

RoutineId World::startRoutine(Component* owner, Routine routine, std::string name) {
    // The frame now belongs to this function, so each way out has to destroy it or store it. 0
    // means that nothing was started.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner || !owner->alive_ || !owner->owner_->activeInHierarchy()) {
        logInfo("routine " + name + " not started: its object is inactive or destroyed");
        h.destroy();
        return 0;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutine_++;
    e->name = std::move(name);
    e->owner = owner->ref();
    e->h = h;
    RoutineEntry* raw = e.get();
    // Entered in both tables before the first resume: the body runs at once up to its first wait,
    // and its handle or id may be looked up meanwhile.
    routineById_[raw->id] = raw;
    routineByFrame_[h.address()] = raw;
    routines_.push_back(std::move(e));
    // The routine may be over by the time resume() returns. The caller still gets its id, for
    // which routineAlive() then says false.
    RoutineId id = raw->id;
    resume(raw);
    return id;
}

// The running flag keeps a routine from being resumed inside itself, and finishRoutine() from
// destroying a frame whose code is executing. If it was stopped meanwhile, the frame goes here,
// once control is back.
void World::resume(RoutineEntry* e) {
    if (e->dead || !e->h || e->running) return;
    e->running = true;
    e->h.resume();
    e->running = false;
    if (e->h.done() || e->dead) finishRoutine(e);
}

// A routine that stops itself passes here twice: first while running, when only dead is set, then
// from resume() to be destroyed. The entry stays in routines_ until sweepRoutines(), so loops over
// that vector are not disturbed.
void World::finishRoutine(RoutineEntry* e) {
    e->dead = true;
    if (e->running) return;  // destroyed once it suspends
    if (e->h) {
        routineByFrame_.erase(e->h.address());
        // The entry lets go of the handle before the frame is destroyed, since destructors of the
        // routine's locals may lead back here.
        Routine::Handle h = e->h;
        e->h = nullptr;
        h.destroy();
    }
    routineById_.erase(e->id);
    needSweep_ = true;
}

void World::sweepRoutines() {
    if (!needSweep_) return;
    needSweep_ = false;
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(),
                       [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running && !e->h; }),
        routines_.end());
}

// The queues hold bare handles that may outlast their routine. The lookup uses only the address
// and does not touch the frame, so it can be asked about a routine that is gone.
World::RoutineEntry* World::entryOf(Routine::Handle h) const {
    auto it = routineByFrame_.find(h.address());
    return it == routineByFrame_.end() ? nullptr : it->second;
}

void World::stopRoutine(RoutineId id) {
    auto it = routineById_.find(id);
    if (it == routineById_.end()) return;
    finishRoutine(it->second);
}

// An empty name means every routine of the owner. Index and generation are compared directly
// because markDead() calls this when the owner's ref no longer resolves.
void World::stopRoutines(Component* owner, std::string_view name) {
    for (auto& e : routines_) {
        if (e->dead) continue;
        if (e->owner.index() != owner->index_ || e->owner.generation() != owner->gen_) continue;
        if (!name.empty() && e->name != name) continue;
        finishRoutine(e.get());
    }
}

bool World::routineAlive(RoutineId id) const {
    auto it = routineById_.find(id);
    // A routine stopped while it runs stays in the table until it suspends, hence the look at
    // dead.
    return it != routineById_.end() && !it->second->dead;
}

bool World::hasRoutine(const Component* owner, std::string_view name) const {
    for (auto& e : routines_)
        if (!e->dead && e->owner.index() == owner->index_ && e->owner.generation() == owner->gen_ && e->name == name)
            return true;
    return false;
}

// Gives the earliest game time at which something is due: time_ itself if work is waiting,
// infinity if nothing is. A wait until 4.0 and a call due at 3.5 give 3.5. Per-frame update calls
// are not counted.
double World::nextDueTime(bool frameRequests) const {
    if ((frameRequests && frameRequested_ == frame_) || !pendingScene_.empty() || !endOfFrame_.empty() ||
        !fixedWaiters_.empty())
        return time_;
    // Components of inactive objects wait to start until they are switched on.
    for (const auto* list : {&pendingStart_, &woken_})
        for (const AnyComponentRef& r : *list)
            if (const Component* c = r.get(); c && c->awoken_ && c->isActiveAndEnabled()) return time_;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : routines_) {
        if (e->dead || !e->h) continue;
        const WaitState& w = e->h.promise().wait;
        switch (w.kind) {
        case WaitKind::Seconds: due = std::min(due, w.until); break;
        // Another routine's end comes from that routine's own wait.
        case WaitKind::RoutineEnd: break;
        // A next-frame wait or a condition has no known time and must be looked at each frame.
        default: return time_;
        }
    }
    for (const Delayed& d : delayed_)
        if (!d.dead) due = std::min(due, d.due);
    for (const DelayedDestroy& d : delayedDestroys_) due = std::min(due, d.due);
    return due;
}

size_t World::routineCount() const {
    // Dead entries may still wait for the sweep, so the size of routines_ would be too high.
    size_t n = 0;
    for (auto& e : routines_) n += e->dead ? 0 : 1;
    return n;
}

void World::enqueueEndOfFrame(Routine::Handle h) { endOfFrame_.push_back(h); }
void World::enqueueFixedStep(Routine::Handle h) { fixedWaiters_.push_back(h); }

// ---------------------------------------------------------------- delayed calls

void World::invoke(Component* c, std::string_view method, float delay, float interval) {
    // Nothing is called from here, even with no delay; runDelayedCalls() does that. A negative
    // delay counts as 0, and the method name is not checked until the call.
    if (!c || !c->alive_) return;
    Delayed d;
    d.target = c->ref();
    d.method = std::string(method);
    d.due = time_ + std::max(0.f, delay);
    d.interval = interval;
    d.seq = nextDelayedSeq_++;
    delayed_.push_back(std::move(d));
}

void World::cancelInvoke(Component* c, std::string_view method) {
    // Entries are only marked; runDelayedCalls() removes them. An empty method name matches every
    // call of the component.
    for (auto& d : delayed_)
        if (d.target.index() == c->index_ && d.target.generation() == c->gen_ && (method.empty() || d.method == method))
            d.dead = true;
}

// Unlike in cancelInvoke(), an empty method name is no wildcard here.
bool World::isInvoking(const Component* c, std::string_view method) const {
    for (auto& d : delayed_)
        if (!d.dead && d.target.index() == c->index_ && d.target.generation() == c->gen_ && d.method == method)
            return true;
    return false;
}

// ---------------------------------------------------------------- routine glue

void Routine::promise_type::unhandled_exception() noexcept {
    // Rethrown inside the try block to learn its type. The exception ends here in the log, so one
    // failing routine does not break the phase that resumed it, and the coroutine goes on to its
    // end.
    failed = true;
    try {
        throw;
    } catch (const std::exception& ex) {
        logError(std::string("routine failed: ") + ex.what());
    } catch (...) {
        logError("routine failed");
    }
}

namespace detail {
// End-of-frame waits need no stamp of their own: the phase swaps its queue
// out before resuming, so a wait begun inside it lands in the next frame's.
uint64_t currentFrameStamp() { return world().frameCount(); }
// These go through world(), so a wait is entered in the world that is current, whichever one holds
// the routine.
uint64_t currentFixedStamp() { return world().fixedStepCount(); }
double currentGameTime() { return world().time(); }
bool routineAlive(RoutineId id) { return world().routineAlive(id); }
void enqueueEndOfFrame(Routine::Handle h) { world().enqueueEndOfFrame(h); }
void enqueueFixedStep(Routine::Handle h) { world().enqueueFixedStep(h); }
}  // namespace detail

}  // namespace platform
