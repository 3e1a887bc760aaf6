#pragma once
// The World owns every object, component, routine and delayed call, the
// loaded scene and the template cache. One World is current at a time
// (the engine's); handles resolve against it.
//
// Lifecycle rules:
// - awake runs synchronously when a component is created by a scene load,
//   an instantiation or addComponent, if its object is active in the
//   hierarchy; otherwise at the object's first activation. Within one scene
//   load or instantiation every awake runs before any start (and each
//   component's onEnable follows its awake).
// - start runs once, at the start of the first frame after the component was
//   created (so a component made during frame N starts at the beginning of
//   frame N+1), and only while it is active and enabled.
// - update / fixedUpdate / lateUpdate run in creation order for started,
//   active, enabled components.
// - destroy makes the object dead at once for every lookup and handle; its
//   routines and delayed calls end at once without callbacks; onDisable and
//   onDestroy run, and memory is freed, at the end of the frame.
// - deactivation calls onDisable and ends the routines of the object's
//   components (and those of its descendants that were active).
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/routine.hpp"

namespace platform {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }
    static void setCurrent(World* w) {
        // Handles resolve against the current world: what they name changes with it.
        if (current_ != w) GameObject::hierarchyChanged();
        current_ = w;
        detail::currentSlots = w != nullptr ? detail::CurrentSlots{&w->objects_, &w->comps_} : detail::CurrentSlots{};
    }

    // ---- objects and components
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    Component* addComponent(GameObject* obj, const TypeInfo& type);
    void destroy(GameObject* obj, float delay = 0);
    void destroy(Component* c);
    void destroyImmediate(GameObject* obj);  // for tests and tools: hooks and free now
    // What a handle of (index, gen) names: none when it is gone. Every
    // handle goes through these, so they are kept inline.
    GameObject* object(uint32_t index, uint32_t gen) const {
        if (index == 0 || index >= objects_.size()) return nullptr;
        const ObjSlot& s = objects_[index];
        return (s.alive && s.gen == gen) ? s.obj.get() : nullptr;
    }
    Component* component(uint32_t index, uint32_t gen) const {
        if (index == 0 || index >= comps_.size()) return nullptr;
        const CompSlot& s = comps_[index];
        return (s.alive && s.gen == gen) ? s.comp.get() : nullptr;
    }

    // Exact name over live, active objects of the scene and the persistent set, any depth.
    GameObject* find(std::string_view name) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    void dontDestroyOnLoad(GameObject* obj);
    std::vector<GameObject*> roots() const;

    // ---- templates (resource paths, case-sensitive; spaces allowed)
    // The template object itself (never awake, never updated, not findable);
    // changing it changes later copies. None when the path has no template.
    GameObject* templateObject(std::string_view path);
    bool hasTemplate(std::string_view path);
    // A deep copy named "<template name>(Clone)" under parent, local placement kept.
    GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);
    GameObject* instantiate(GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
    // Registers a template built in code (tests, generated content).
    GameObject* createTemplate(std::string path, std::string name);
    // An object of a template under construction (not registered, never awake).
    GameObject* createTemplateObject(std::string name, GameObject* parent);
    // A template-side deep copy of src (references inside it re-pointed).
    GameObject* copyAsTemplate(GameObject* src, GameObject* parent);

    // ---- scenes
    // Takes effect at the start of the next frame.
    void loadScene(std::string name);
    const std::string& sceneName() const { return sceneName_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    std::function<void(const std::string&)> onSceneLoaded;  // after a scene was built

    // ---- assets
    void setAssetsDir(std::filesystem::path dir) { assetsDir_ = std::move(dir); }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    // Text of a resource ("Levels/1" -> assets/resources/Levels/1.json or .txt); none when missing.
    std::optional<std::string> loadTextResource(std::string_view path) const;

    // ---- time
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    uint64_t frameCount() const { return frame_; }
    uint64_t fixedStepCount() const { return fixedSteps_; }

    // ---- routines
    RoutineId startRoutine(Component* owner, Routine routine, std::string name);
    void stopRoutine(RoutineId id);
    void stopRoutines(Component* owner, std::string_view name);  // empty name = all
    bool routineAlive(RoutineId id) const;
    bool hasRoutine(const Component* owner, std::string_view name) const;
    size_t routineCount() const;

    // ---- delayed calls
    void invoke(Component* c, std::string_view method, float delay, float interval);
    void cancelInvoke(Component* c, std::string_view method);  // empty = all of c
    bool isInvoking(const Component* c, std::string_view method) const;

    // ---- idle frames (a window whose picture stands still sleeps until then)
    // The game time at which routines, delayed calls or delayed destructions
    // next have something to do: the earliest wait in seconds or due call;
    // time() when a routine waits for a frame, a fixed step, the end of a
    // frame or a condition, when a component waits to start, a scene load is
    // pending or requestFrame() was called this frame (unless
    // `frameRequests` is false); +infinity when nothing waits.
    double nextDueTime(bool frameRequests = true) const;
    // Asks for the next frame to come without delay even when nothing on
    // screen changed (a component whose work goes on unseen, e.g. an
    // animation's events). Lasts for this frame.
    void requestFrame() { frameRequested_ = frame_; }

    // ---- frame phases, called by the engine in its fixed order
    void beginFrame(double dt);
    bool applyPendingSceneLoad();
    void runStarts();
    void runFixedStep();  // fixed updates, then routines waiting for a fixed step
    void runUpdates();
    void runRoutines();  // frame, seconds, condition and routine-end waits
    void runDelayedCalls();
    void runLateUpdates();
    void runEndOfFrame();
    void runDeferredDestruction();
    void applicationPause(bool paused);
    void applicationQuit();
    // Destroys everything (scene, persistent objects, templates) with hooks.
    void clear();

    // ---- used by scene data loading and routines
    void beginBatch();
    void endBatch();
    void enqueueEndOfFrame(Routine::Handle h);
    void enqueueFixedStep(Routine::Handle h);
    bool inEndOfFramePhase() const { return inEndOfFrame_; }
    void registerTemplate(std::string path, GameObject* root);

    size_t liveObjectCount() const;

private:
    using ObjSlot = detail::ObjectSlot;
    using CompSlot = detail::ComponentSlot;
    struct RoutineEntry {
        RoutineId id = 0;
        std::string name;
        AnyComponentRef owner;
        Routine::Handle h = nullptr;
        bool running = false;
        bool dead = false;
    };
    struct Delayed {
        AnyComponentRef target;
        std::string method;
        double due = 0;
        float interval = -1;
        uint64_t seq = 0;
        bool dead = false;
    };
    struct DelayedDestroy {
        ObjectRef obj;
        double due;
    };

    GameObject* allocObject(std::string name);
    void track(Component* c);  // into the creation order and the per-frame lists
    // The components that may take one kind of per-frame call, in creation
    // order: every started component whose type has the call joins when it
    // starts, leaves when its turn comes and it cannot run (inactive,
    // disabled, dead), and joins again when it is woken (its object switched
    // on, setEnabled(true)). A frame visits only these, not every component
    // that has the call (most of which are pooled effects waiting inactive).
    struct RunEntry {
        AnyComponentRef ref;  // none: left, to be swept after the pass
        uint64_t serial = 0;
    };
    struct RunList {
        std::vector<RunEntry> entries;  // by creation serial
        uint8_t bit = 0;                // this list's bit in Component::runListed_
        bool holdsGaps = false;
    };
    template <class Call>
    void runEach(RunList& list, Call call);
    void listRunnable(Component* c);
    void insertRunnable(RunList& list, Component* c);
    void attach(GameObject* child, GameObject* parent);
    void detach(GameObject* child);
    void markDead(Component* c);
    void wake(Component* c);
    void unpark(Component* c);
    void sortByCreation(std::vector<AnyComponentRef>& list) const;
    void activationChanged(GameObject* obj, bool nowActive);
    void resume(RoutineEntry* e);
    void finishRoutine(RoutineEntry* e);
    void sweepRoutines();
    RoutineEntry* entryOf(Routine::Handle h) const;
    void loadSceneNow(const std::string& name);
    GameObject* cloneTree(GameObject* src, GameObject* parent, RemapTable& map, std::vector<Component*>& made,
                          bool asTemplate);
    void findIn(GameObject* obj, std::string_view name, GameObject*& out) const;
    template <class F>
    void forEachComponent(bool includeInactive, F&& f) const;
    // The lists of byType_ whose type is a kind of T.
    template <class T>
    void listsOfKind(std::vector<const std::vector<AnyComponentRef>*>& out) const;

    friend class GameObject;
    friend class Component;

    inline static World* current_ = nullptr;

    std::vector<ObjSlot> objects_;
    std::vector<uint32_t> freeObjects_;
    std::vector<CompSlot> comps_;
    std::vector<uint32_t> freeComps_;
    std::vector<ObjectRef> roots_;
    std::vector<AnyComponentRef> order_;  // creation order
    // The same by type, each in creation order: lookups by class go through
    // the types, not through every component.
    std::unordered_map<const TypeInfo*, std::vector<AnyComponentRef>> byType_;
    // The components that may take update / fixedUpdate / lateUpdate.
    RunList updaters_{{}, 1}, fixedUpdaters_{{}, 2}, lateUpdaters_{{}, 4};
    RunList* passList_ = nullptr;  // the list a pass is going through, and where it stands
    size_t passCursor_ = 0;
    bool listsHoldDead_ = false;  // a component died since order_ and byType_ were last swept
    // Components waiting for their start, in creation order. Those found
    // unable to start (inactive object, disabled) leave it, parked, and come
    // back through woken_ when they are woken.
    std::vector<AnyComponentRef> pendingStart_;
    std::vector<AnyComponentRef> woken_;
    std::vector<AnyComponentRef>* startPassExtra_ = nullptr;  // woken during a pass, still ahead of it
    uint64_t startCursor_ = 0;                                // creation serial the pass has reached
    std::vector<AnyComponentRef> pendingAwake_;               // created inside a batch
    int batchDepth_ = 0;
    std::vector<GameObject*> toFree_;      // dead objects awaiting hooks and freeing
    std::vector<Component*> toFreeComps_;  // dead components (whose object lives on)
    std::vector<DelayedDestroy> delayedDestroys_;
    uint64_t nextSerial_ = 1;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::unordered_map<RoutineId, RoutineEntry*> routineById_;
    std::unordered_map<void*, RoutineEntry*> routineByFrame_;
    std::deque<Routine::Handle> endOfFrame_;
    std::deque<Routine::Handle> fixedWaiters_;
    RoutineId nextRoutine_ = 1;
    bool inEndOfFrame_ = false;
    bool needSweep_ = false;

    std::vector<Delayed> delayed_;
    uint64_t nextDelayedSeq_ = 1;

    std::unordered_map<std::string, ObjectRef> templates_;
    std::unordered_map<std::string, bool> missingTemplates_;
    std::string sceneName_;
    std::string pendingScene_;
    std::filesystem::path assetsDir_;

    double time_ = 0;
    float deltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    uint64_t frame_ = 0;
    uint64_t fixedSteps_ = 0;
    uint64_t frameRequested_ = 0;  // frame in which requestFrame() was last called
};

// The current world.
World& world();

template <class F>
void World::forEachComponent(bool includeInactive, F&& f) const {
    for (const auto& r : order_) {
        Component* c = r.get();
        if (!c || c->owner_->template_) continue;
        if (!includeInactive && !c->owner_->activeInHierarchy()) continue;
        f(c);
    }
}

template <class T>
void World::listsOfKind(std::vector<const std::vector<AnyComponentRef>*>& out) const {
    // Every component of one type is the same class: its first live one answers for the list.
    for (const auto& [type, list] : byType_)
        for (const AnyComponentRef& r : list)
            if (Component* c = r.get()) {
                if (detail::componentAs<T>(c) != nullptr) out.push_back(&list);
                break;
            }
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    std::vector<const std::vector<AnyComponentRef>*> lists;
    listsOfKind<T>(lists);
    // The first made among the first of each type.
    T* found = nullptr;
    uint64_t foundSerial = 0;
    for (const auto* list : lists)
        for (const AnyComponentRef& r : *list) {
            Component* c = r.get();
            if (c == nullptr || c->owner_->template_ || (!includeInactive && !c->owner_->activeInHierarchy())) continue;
            if (found != nullptr && c->serial_ > foundSerial) break;
            if (T* t = detail::componentAs<T>(c)) {
                found = t;
                foundSerial = c->serial_;
                break;
            }
        }
    return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<const std::vector<AnyComponentRef>*> lists;
    listsOfKind<T>(lists);
    std::vector<std::pair<uint64_t, T*>> found;
    for (const auto* list : lists)
        for (const AnyComponentRef& r : *list) {
            Component* c = r.get();
            if (c == nullptr || c->owner_->template_ || (!includeInactive && !c->owner_->activeInHierarchy())) continue;
            if (T* t = detail::componentAs<T>(c)) found.emplace_back(c->serial_, t);
        }
    // In creation order, as a walk over every component gives them.
    if (lists.size() > 1)
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (const auto& [serial, t] : found) out.push_back(t);
    return out;
}

}  // namespace platform
