#pragma once
// The one registry of component types, their fields (as read from scene and
// template data) and their methods and routines by name. Everything the game
// binds by name goes through here: handlers in data, tween and animation
// callbacks, delayed calls, routines started by name and messages.
//
// Registration, once at start-up:
//   registry().add<Popup>("Popup")
//       .field("autoClose", &Popup::autoClose)
//       .method("Close", &Popup::close)
//       .routine("CloseLater", &Popup::closeLater);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_io.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/value.hpp"

namespace platform {

struct MethodInfo {
    std::function<void(Component&, const Value&)> call;
};
struct RoutineInfo {
    std::function<Routine(Component&, const Value&)> make;
};
struct FieldInfo {
    std::function<bool(Component&, const nlohmann::json&, const LoadContext&)> read;
    std::function<void(Component&, const RemapTable&)> remap;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, RoutineInfo, std::less<>> routines;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::vector<std::string> fieldOrder;
    // Which of the per-frame calls the type has its own of: the world calls
    // only those (a type not registered through add/ensure gets them all).
    bool updates = true, fixedUpdates = true, lateUpdates = true;
    // Whether this type is a kind of another class, by that class's
    // type_info, as lookups by class have asked (see detail::componentAs).
    mutable std::vector<std::pair<const std::type_info*, bool>> kinds;

    const MethodInfo* method(std::string_view n) const {
        auto it = methods.find(n);
        return it == methods.end() ? nullptr : &it->second;
    }
    const RoutineInfo* routine(std::string_view n) const {
        auto it = routines.find(n);
        return it == routines.end() ? nullptr : &it->second;
    }
    const FieldInfo* field(std::string_view n) const {
        auto it = fields.find(n);
        return it == fields.end() ? nullptr : &it->second;
    }
};

namespace detail {

// Rises with every method or routine registered (KeptMessage looks again).
inline uint64_t registryStamp = 1;

// `c` as a T (a class or an interface), or null. Whether a component type is
// a kind of T is worked out once per pair and kept on its TypeInfo: lookups
// by class run every frame, and dynamic_cast compares type names.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (const TypeInfo* type = c->typeIfKnown()) {
            const std::type_info* key = &typeid(T);
            for (const auto& [kind, is] : type->kinds)
                if (kind == key) return is ? static_cast<T*>(c) : nullptr;
            T* t = dynamic_cast<T*>(c);
            type->kinds.emplace_back(key, t != nullptr);
            return t;
        }
    }
    return dynamic_cast<T*>(c);
}

template <class A>
A valueTo(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return valueAsInt(v);
    else if constexpr (std::is_same_v<D, float>) return valueAsFloat(v);
    else if constexpr (std::is_same_v<D, bool>) return valueAsBool(v);
    else if constexpr (std::is_same_v<D, std::string>) return valueAsString(v);
    else if constexpr (std::is_same_v<D, ObjectRef>) return valueAsObject(v);
    else if constexpr (std::is_same_v<D, GameObject*>) return valueAsObject(v).get();
    else if constexpr (std::is_enum_v<D>) return D(valueAsInt(v));
    else static_assert(sizeof(D) == 0, "method argument must be int, float, bool, string, object or enum");
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member) {
        FieldInfo f;
        f.read = [member](Component& c, const nlohmann::json& j, const LoadContext& ctx) {
            return readField(j, static_cast<T&>(c).*member, ctx);
        };
        f.remap = [member](Component& c, const RemapTable& t) { remapField(static_cast<T&>(c).*member, t); };
        if (!info_.fields.count(name)) info_.fieldOrder.push_back(name);
        info_.fields[name] = std::move(f);
        return *this;
    }

    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        info_.methods[name] = {[fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }};
        ++detail::registryStamp;
        return *this;
    }
    template <class A>
    TypeBuilder& method(const std::string& name, void (T::*fn)(A)) {
        info_.methods[name] = {[fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(detail::valueTo<A>(v)); }};
        ++detail::registryStamp;
        return *this;
    }
    // Any callable taking (T&) or (T&, const Value&).
    template <class F>
    TypeBuilder& methodFn(const std::string& name, F fn) {
        info_.methods[name] = {[fn](Component& c, const Value& v) {
            if constexpr (std::is_invocable_v<F, T&, const Value&>) fn(static_cast<T&>(c), v);
            else fn(static_cast<T&>(c));
        }};
        ++detail::registryStamp;
        return *this;
    }

    TypeBuilder& routine(const std::string& name, Routine (T::*fn)()) {
        info_.routines[name] = {[fn](Component& c, const Value&) { return (static_cast<T&>(c).*fn)(); }};
        ++detail::registryStamp;
        return *this;
    }
    template <class A>
    TypeBuilder& routine(const std::string& name, Routine (T::*fn)(A)) {
        info_.routines[name] = {
            [fn](Component& c, const Value& v) { return (static_cast<T&>(c).*fn)(detail::valueTo<A>(v)); }};
        ++detail::registryStamp;
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

class Registry {
public:
    template <class T>
    TypeBuilder<T> add(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = slot(std::type_index(typeid(T)), name);
        fill<T>(info);
        return TypeBuilder<T>(info);
    }
    // The type's info, registering it under its C++ name when nobody registered it.
    template <class T>
    const TypeInfo& ensure() {
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it != byType_.end()) return *it->second;
        TypeInfo& info = slot(std::type_index(typeid(T)), typeid(T).name());
        fill<T>(info);
        return info;
    }
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

private:
    template <class T>
    static void fill(TypeInfo& info) {
        // A type that does not declare the call finds Component's own, whose member pointer type says so.
        info.updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        info.fixedUpdates = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        info.lateUpdates = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        if constexpr (std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T>)
            info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    }
    TypeInfo& slot(std::type_index type, const std::string& name);
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
};

Registry& registry();

template <class T>
const TypeInfo& typeInfoOf() {
    return registry().ensure<T>();
}

// Calls a registered method by name on one component. False when it has none.
bool callMethod(Component& c, std::string_view method, const Value& arg = {});

// A list of calls bound in data, as buttons and events carry them.
struct BoundCall {
    ObjectRef target;       // none = the object the binding belongs to
    std::string component;  // empty = the first component that has the method
    std::string method;
    Value arg;
};
struct EventBinding {
    std::vector<BoundCall> calls;
    void invoke(GameObject* self) const;
    bool empty() const { return calls.empty(); }
};
bool readField(const nlohmann::json& j, EventBinding& out, const LoadContext& ctx);
void remapField(EventBinding& b, const RemapTable& t);

// Registers every engine component type. Called once by the engine.
void registerEngineComponents();

}  // namespace platform
