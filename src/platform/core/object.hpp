#pragma once
// Game objects and components.
//
// An object has a name, an active flag, a parent with ordered children, a
// transform, a layer and components. Behaviour lives in components (C++
// classes registered by type name, see registry.hpp); layout lives in scene
// and template data (see scene_data.hpp). Objects are owned by the World and
// reached by raw pointer only within a frame; keep an ObjectRef otherwise.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/value.hpp"

namespace platform {

class Component;
struct TypeInfo;

// Local placement of an object and conversions to and from world space.
// The plane of play is x/y: world matrices use the z rotation only (x and y
// Euler angles are kept and reported but do not turn the plane), positions
// carry z through as depth.
//
// The world placement (matrix, turn and scale) is asked for many times a
// frame and kept: worked out from the parents as before, and forgotten when
// the object or an ancestor moves or changes parent. An object keeps its
// answer only while each of its ancestors keeps theirs, so forgetting stops
// at the first descendant that keeps nothing.
class Transform {
public:
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        localKept_ = false;
        moved();
    }
    Vec3 localEulerAngles() const { return localRot_; }
    void setLocalEulerAngles(Vec3 r) {
        localRot_ = r;
        localKept_ = false;
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        localKept_ = false;
        moved();
    }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 eulerAngles() const;  // world rotation (z summed along the parent chain)
    void setEulerAngles(Vec3 r);
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;         // local -> world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world -> local

    GameObject& gameObject() const { return *owner_; }
    GameObject* parent() const;
    int childCount() const;
    GameObject* child(int i) const;
    GameObject* find(std::string_view path) const;  // "a/b": descendants by name path

private:
    friend class GameObject;
    friend class World;
    struct Affine {
        float a, b, c, d, tx, ty, tz;
    };  // [a c tx; b d ty], z offset
    const Affine& localMatrix() const {
        if (!localKept_) keepLocal();
        return local_;
    }
    const Affine& worldMatrix() const {
        if (!worldKept_) keepWorld();
        return world_;
    }
    void keepLocal() const;
    void keepWorld() const;
    // This object's world placement changed (it moved, or it changed parent).
    void moved() {
        if (worldKept_) forgetWorld();
    }
    void forgetWorld();
    GameObject* owner_ = nullptr;
    Vec3 localPos_{0, 0, 0};
    Vec3 localRot_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable bool localKept_ = false, worldKept_ = false;
    mutable Affine local_{}, world_{};
    mutable Vec3 worldRot_{0, 0, 0}, worldScale_{1, 1, 1};
};

class GameObject {
public:
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool activeSelf() const { return activeSelf_; }
    // Asked for every component many times a frame: the answer is kept until
    // the next change of any object's active flag, parent or life.
    bool activeInHierarchy() const {
        return activeEpoch_ == hierarchyEpoch_ ? activeCached_ : refreshActiveInHierarchy();
    }
    void setActive(bool active);
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    const std::vector<ObjectRef>& children() const { return children_; }
    // Reparent; worldPositionStays keeps the world placement, otherwise the local one.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    bool isChildOf(const GameObject* ancestor) const;

    ObjectRef ref() const { return ObjectRef(index_, gen_); }
    bool isAlive() const { return alive_; }
    bool isTemplate() const { return template_; }
    bool isPersistent() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* addComponent();
    Component* getComponent(std::string_view typeName) const;
    Component* addComponent(std::string_view typeName);
    std::vector<Component*> components() const;

    // Calls `method` on every component of this object that has it.
    bool sendMessage(std::string_view method, const Value& arg = {});
    // Changes whenever a component joins or leaves this object; never the
    // same for two objects (see KeptMessage).
    uint64_t componentsStamp() const { return componentsStamp_; }

private:
    friend class World;
    friend class Transform;
    friend class KeptMessage;
    // Every kept activeInHierarchy answer goes stale at once.
    static void hierarchyChanged() { ++hierarchyEpoch_; }
    bool refreshActiveInHierarchy() const;
    inline static uint64_t hierarchyEpoch_ = 1;
    inline static uint64_t lastComponentsStamp_ = 0;
    void componentsChanged() { componentsStamp_ = ++lastComponentsStamp_; }
    uint64_t componentsStamp_ = ++lastComponentsStamp_;
    mutable uint64_t activeEpoch_ = 0;
    mutable bool activeCached_ = false;
    std::string name_;
    bool activeSelf_ = true;
    bool alive_ = true;
    bool template_ = false;
    bool persistentRoot_ = false;
    int layer_ = 0;
    uint32_t index_ = 0, gen_ = 0;
    uint64_t serial_ = 0;
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    std::vector<AnyComponentRef> components_;
    Transform transform_;
};

class Component {
public:
    Component() = default;
    // Copies made when a template is instantiated keep only the settings; the
    // engine gives the copy its own identity.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    ObjectRef object() const { return owner_->ref(); }
    AnyComponentRef ref() const { return AnyComponentRef(index_, gen_); }
    const std::string& name() const { return owner_->name(); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && alive_ && owner_->activeInHierarchy(); }
    bool isAlive() const { return alive_; }
    const TypeInfo& type() const { return *type_; }
    const TypeInfo* typeIfKnown() const { return type_; }
    // Rises with each component made: sorts components into creation order.
    uint64_t creationSerial() const { return serial_; }
    const std::string& typeName() const;

    template <class T>
    T* getComponent() const {
        return owner_->getComponent<T>();
    }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Routines (see routine.hpp).
    RoutineId startRoutine(Routine routine, std::string name = {});
    RoutineId startRoutine(std::string_view registeredName, const Value& arg = {});
    void stopRoutine(RoutineId id);
    void stopRoutine(std::string_view name);  // every routine of this component with that name
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Delayed calls of a registered method by name.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float interval);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

private:
    friend class World;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t index_ = 0, gen_ = 0;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    bool alive_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Not started and out of the start queue until it is woken (its object
    // was inactive or it was disabled when its turn to start came).
    bool startParked_ = false;
    bool enabledState_ = false;  // onEnable delivered and onDisable not yet
    uint8_t runListed_ = 0;      // bits of the world's per-frame call lists it is in
};

struct MethodInfo;

// One message sent to one object again and again (an animator's track every
// frame): what GameObject::sendMessage does, with the receivers looked up
// by name once and again only when the object's components or the
// registered methods change. Holds them by weak handle.
class KeptMessage {
public:
    explicit KeptMessage(std::string method) : method_(std::move(method)) {}
    // A copy looks its receivers up afresh.
    KeptMessage(const KeptMessage& o) : method_(o.method_) {}
    KeptMessage& operator=(const KeptMessage& o) {
        if (this != &o) {
            method_ = o.method_;
            object_ = {};
            receivers_.clear();
        }
        return *this;
    }
    bool send(GameObject& obj, const Value& arg);

private:
    struct Receiver {
        AnyComponentRef component;
        const MethodInfo* method = nullptr;  // none: a routine of that name is started
    };
    std::string method_;
    ObjectRef object_;
    uint64_t componentsStamp_ = 0, registryStamp_ = 0;
    std::vector<Receiver> receivers_;
    bool sending_ = false;
};

inline ObjectRef::ObjectRef(const GameObject* obj) {
    if (obj) *this = obj->ref();
}
inline AnyComponentRef::AnyComponentRef(const Component* c) {
    if (c) *this = c->ref();
}

}  // namespace platform

#include "platform/core/object_inl.hpp"
