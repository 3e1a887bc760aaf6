#pragma once
// Reading component fields from scene and template data, and re-pointing
// references when a template is copied. Component types add overloads of
// readField / remapField for their own field types next to the type.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/value.hpp"

namespace platform {

class GameObject;
class Component;

struct LoadContext {
    // Resolves "#id" references to objects of the file being loaded.
    std::function<ObjectRef(std::string_view id)> resolve;
    GameObject* self = nullptr;  // the object whose component is being read
    std::string where;           // file name, for log lines
};

// Maps objects and components of a template to those of its copy.
struct RemapTable {
    std::unordered_map<uint32_t, ObjectRef> objects;           // by source object index
    std::unordered_map<uint32_t, AnyComponentRef> components;  // by source component index
    ObjectRef map(ObjectRef r) const {
        auto it = objects.find(r.index());
        return (it != objects.end() && r.get()) ? it->second : r;
    }
    AnyComponentRef map(AnyComponentRef r) const {
        auto it = components.find(r.index());
        return (it != components.end() && r.get()) ? it->second : r;
    }
};

bool readField(const nlohmann::json& j, int& out, const LoadContext&);
bool readField(const nlohmann::json& j, float& out, const LoadContext&);
bool readField(const nlohmann::json& j, double& out, const LoadContext&);
bool readField(const nlohmann::json& j, bool& out, const LoadContext&);
bool readField(const nlohmann::json& j, std::string& out, const LoadContext&);
bool readField(const nlohmann::json& j, Vec2& out, const LoadContext&);
bool readField(const nlohmann::json& j, Vec3& out, const LoadContext&);
bool readField(const nlohmann::json& j, Color& out, const LoadContext&);          // [r,g,b(,a)] 0..1 or "#rrggbb(aa)"
bool readField(const nlohmann::json& j, ObjectRef& out, const LoadContext& ctx);  // "#id" or null
bool readField(const nlohmann::json& j, Value& out, const LoadContext& ctx);
bool readObjectRef(const nlohmann::json& j, ObjectRef& out, const LoadContext& ctx);
Component* componentOfType(GameObject* obj, std::type_index type);

template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool readField(const nlohmann::json& j, E& out, const LoadContext&) {
    if (!j.is_number_integer()) return false;
    out = E(j.get<int>());
    return true;
}

template <class T>
bool readField(const nlohmann::json& j, ComponentRef<T>& out, const LoadContext& ctx) {
    ObjectRef o;
    if (!readObjectRef(j, o, ctx)) return false;
    out = ComponentRef<T>();
    if (o) {
        if (auto* c = componentOfType(o.get(), std::type_index(typeid(T)))) out = ComponentRef<T>(AnyComponentRef(c));
    }
    return true;
}

template <class T>
bool readField(const nlohmann::json& j, std::vector<T>& out, const LoadContext& ctx) {
    if (!j.is_array()) return false;
    std::vector<T> v;
    v.reserve(j.size());
    for (const auto& e : j) {
        T item{};
        if (!readField(e, item, ctx)) return false;
        v.push_back(std::move(item));
    }
    out = std::move(v);
    return true;
}

// Remapping: only references change; plain values are left alone.
template <class T>
void remapField(T&, const RemapTable&) {}
inline void remapField(ObjectRef& r, const RemapTable& t) { r = t.map(r); }
inline void remapField(Value& v, const RemapTable& t) {
    if (auto p = std::get_if<ObjectRef>(&v)) *p = t.map(*p);
}
template <class T>
void remapField(ComponentRef<T>& r, const RemapTable& t) {
    r = ComponentRef<T>(t.map(r.any()));
}
template <class T>
void remapField(std::vector<T>& v, const RemapTable& t) {
    for (auto& e : v) remapField(e, t);
}

}  // namespace platform
