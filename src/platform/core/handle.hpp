#pragma once
// Weak handles. Anything that keeps a reference to an object or component
// beyond the current frame keeps one of these: it reads as none as soon as
// its target is destroyed, because every slot carries a generation number.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class GameObject;
class Component;
class World;

namespace detail {
// A World's slots. Handles are resolved many times a frame, so they read the
// current world's slots directly (kept by World::setCurrent) and inline.
struct ObjectSlot {
    std::unique_ptr<GameObject> obj;
    uint32_t gen = 1;
    bool alive = false;
};
struct ComponentSlot {
    std::unique_ptr<Component> comp;
    uint32_t gen = 1;
    bool alive = false;
};
struct CurrentSlots {
    const std::vector<ObjectSlot>* objects = nullptr;
    const std::vector<ComponentSlot>* components = nullptr;
};
inline CurrentSlots currentSlots;
}  // namespace detail

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(uint32_t index, uint32_t gen) : index_(index), gen_(gen) {}
    inline ObjectRef(const GameObject* obj);  // NOLINT: implicit from a live object (null gives none); in object.hpp

    GameObject* get() const {
        const auto* slots = detail::currentSlots.objects;
        if (slots == nullptr || index_ == 0 || index_ >= slots->size()) return nullptr;
        const detail::ObjectSlot& s = (*slots)[index_];
        return (s.alive && s.gen == gen_) ? s.obj.get() : nullptr;
    }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isNone() const { return get() == nullptr; }

    uint32_t index() const { return index_; }
    uint32_t generation() const { return gen_; }
    bool operator==(const ObjectRef& o) const { return index_ == o.index_ && gen_ == o.gen_; }
    bool operator==(const GameObject* o) const { return get() == o; }

private:
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

// Untyped weak reference to one component.
class AnyComponentRef {
public:
    AnyComponentRef() = default;
    AnyComponentRef(uint32_t index, uint32_t gen) : index_(index), gen_(gen) {}
    inline AnyComponentRef(const Component* c);  // NOLINT; in object.hpp
    Component* get() const {
        const auto* slots = detail::currentSlots.components;
        if (slots == nullptr || index_ == 0 || index_ >= slots->size()) return nullptr;
        const detail::ComponentSlot& s = (*slots)[index_];
        return (s.alive && s.gen == gen_) ? s.comp.get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    uint32_t index() const { return index_; }
    uint32_t generation() const { return gen_; }
    bool operator==(const AnyComponentRef& o) const { return index_ == o.index_ && gen_ == o.gen_; }

private:
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(const T* c) : ref_(static_cast<const Component*>(c)) {}  // NOLINT
    explicit ComponentRef(AnyComponentRef r) : ref_(r) {}
    T* get() const { return static_cast<T*>(ref_.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ComponentRef& o) const { return ref_ == o.ref_; }
    bool operator==(const T* o) const { return get() == o; }
    AnyComponentRef any() const { return ref_; }

private:
    AnyComponentRef ref_;
};

}  // namespace platform

template <>
struct std::hash<platform::ObjectRef> {
    size_t operator()(const platform::ObjectRef& r) const noexcept {
        return (size_t(r.index()) << 32) ^ r.generation();
    }
};
