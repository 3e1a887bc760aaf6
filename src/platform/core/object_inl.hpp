/*
 * Searches walk the component references in stored order, skip those that no longer resolve, and
 * let detail::componentAs decide whether a component is a T. The searches through children are
 * depth first, each object before its children. The helpers declared here get their template
 * bodies from registry.hpp, which is included last because it needs the complete classes.
 */
#pragma once
// Template members of GameObject (included at the end of object.hpp).
namespace platform {

template <class T>
const TypeInfo& typeInfoOf();
Component* addComponentOf(GameObject* obj, const TypeInfo& type);
namespace detail {
template <class T>
T* componentAs(Component* c);
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& r : components_)
        if (auto* c = r.get())
            if (auto* t = detail::componentAs<T>(c)) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
        if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (auto* o = ch.get())
            if (auto* t = o->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (const auto& r : components_)
        if (auto* c = r.get())
            if (auto* t = detail::componentAs<T>(c)) out.push_back(t);
    for (const auto& ch : children_)
        if (auto* o = ch.get()) {
            // Appending each child's whole result before the next child's keeps the output in the
            // order getComponentInChildren searches.
            auto sub = o->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), sub.begin(), sub.end());
        }
    return out;
}

template <class T>
T* GameObject::addComponent() {
    // typeInfoOf registers T if nobody has. The cast is unchecked, relying on that info creating a
    // T.
    return static_cast<T*>(addComponentOf(this, typeInfoOf<T>()));
}

}  // namespace platform

#include "platform/core/registry.hpp"
