/*
 * Keeps the single table of component types and uses it to deliver calls by name. Bindings are
 * read from JSON into lists of BoundCall, have their object references remapped, and are later
 * invoked through callMethod, which looks up the component's TypeInfo for a method and then for a
 * routine.
 */
#include "platform/core/registry.hpp"

#include "platform/core/world.hpp"
#include "platform/services/log.hpp"

namespace platform {

Registry& registry() {
    // Built on first use, so registering from another static initialiser finds it ready.
    static Registry r;
    return r;
}

// Gives one TypeInfo per C++ type. Each is held by unique_ptr, so its address survives rehashing;
// byName_ and every TypeBuilder rely on that.
TypeInfo& Registry::slot(std::type_index type, const std::string& name) {
    auto it = byType_.find(type);
    if (it == byType_.end()) {
        auto info = std::make_unique<TypeInfo>();
        info->type = type;
        it = byType_.emplace(type, std::move(info)).first;
    }
    TypeInfo& info = *it->second;
    // A type first registered by ensure under its C++ name and later added as "Popup" keeps the
    // same TypeInfo, methods included; only its name entry is replaced. A new info has no name
    // yet, so nothing is erased.
    if (info.name != name) {
        if (!info.name.empty()) byName_.erase(info.name);
        info.name = name;
        byName_[name] = &info;
    }
    return info;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_) out.push_back(t);
    return out;
}

// A method wins over a routine of the same name. A component that is no longer alive takes nothing
// and returns false.
bool callMethod(Component& c, std::string_view method, const Value& arg) {
    if (!c.isAlive()) return false;
    if (const MethodInfo* m = c.type().method(method)) {
        m->call(c, arg);
        return true;
    }
    // A routine registered under that name is started, as the engine's messages do.
    if (c.type().routine(method)) {
        c.startRoutine(method, arg);
        return true;
    }
    return false;
}

void EventBinding::invoke(GameObject* self) const {
    // Copy: a handler may change the binding it was called from.
    std::vector<BoundCall> list = calls;
    for (const BoundCall& call : list) {
        GameObject* target = call.target ? call.target.get() : self;
        if (!target || !target->isAlive()) continue;
        bool done = false;
        for (Component* c : target->components()) {
            // With no component named, the call stops at the first component that takes it, so
            // later ones with the same method are not called.
            if (!call.component.empty() && c->typeName() != call.component) continue;
            if (callMethod(*c, call.method, call.arg)) {
                done = true;
                break;
            }
        }
        // The object's own operations, as data bindings may name them.
        if (!done && call.component.empty()) {
            // Reached only when no component took the call, so a registered method named SetActive
            // takes precedence.
            if (call.method == "SetActive") {
                target->setActive(valueAsBool(call.arg));
                done = true;
            } else if (call.method == "Destroy") {
                world().destroy(target);
                done = true;
            }
        }
        if (!done) logInfo("bound call not delivered: " + call.method + " on " + target->name());
    }
}

bool readField(const nlohmann::json& j, EventBinding& out, const LoadContext& ctx) {
    // Filled apart from out, so one bad entry rejects the whole list and leaves out as it was.
    EventBinding b;
    auto one = [&](const nlohmann::json& e) {
        BoundCall call;
        if (e.is_string()) {
            // A bare "Close" sets the method alone: it goes to the binding's own object, with a
            // default argument.
            call.method = e.get<std::string>();
        } else if (e.is_object()) {
            if (e.contains("target") && !readObjectRef(e["target"], call.target, ctx)) return false;
            if (e.contains("component") && e["component"].is_string())
                call.component = e["component"].get<std::string>();
            if (!e.contains("method") || !e["method"].is_string()) return false;
            call.method = e["method"].get<std::string>();
            if (e.contains("arg") && !readField(e["arg"], call.arg, ctx)) return false;
        } else {
            return false;
        }
        b.calls.push_back(std::move(call));
        return true;
    };
    // A single string or object is accepted in place of a list; an empty array gives an empty
    // binding.
    if (j.is_array()) {
        for (auto& e : j)
            if (!one(e)) return false;
    } else if (!one(j)) {
        return false;
    }
    out = std::move(b);
    return true;
}

void remapField(EventBinding& b, const RemapTable& t) {
    for (auto& c : b.calls) {
        c.target = t.map(c.target);
        // The argument can hold an object reference too, so it is remapped along with the target.
        remapField(c.arg, t);
    }
}

}  // namespace platform
