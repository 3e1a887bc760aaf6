/*
 * Turns the JSON text of a scene or a template into objects of a World, in two passes. The first
 * walks the object tree, makes objects and components, and notes ids, component entries and
 * overrides. The second reads the component fields once the ids are known, so a reference may
 * point to an object further down the text. Scenes and templates share one builder, whose flag
 * picks template objects over live ones; a scene also holds back waking until its fields are read.
 */
#include "platform/core/scene_data.hpp"

#include <set>
#include <unordered_map>

#include "platform/core/world.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

using nlohmann::json;

// Both pointers are borrowed: data leads into the parsed document, which must stay unchanged until
// resolve() is done.
struct Pending {
    Component* comp;
    const json* data;
};

// build() fills ids, pending and overrides and resolve() consumes them, so resolve() comes after
// the last build().
struct Builder {
    World& w;
    std::string where;
    bool asTemplate;
    std::unordered_map<std::string, ObjectRef> ids;
    std::vector<Pending> pending;
    std::vector<std::pair<GameObject*, const json*>> overrides;

    // Sets only what the entry holds, so a template instance keeps its copied position, layer or
    // tag where a key is absent.
    void placement(GameObject* o, const json& j) {
        LoadContext ctx;
        Vec3 v;
        if (j.contains("position") && readField(j["position"], v, ctx)) o->transform().setLocalPosition(v);
        if (j.contains("rotation") && readField(j["rotation"], v, ctx)) o->transform().setLocalEulerAngles(v);
        if (j.contains("scale") && readField(j["scale"], v, ctx)) o->transform().setLocalScale(v);
        if (j.contains("layer") && j["layer"].is_number_integer()) o->setLayer(j["layer"].get<int>());
        if (j.contains("tag") && j["tag"].is_string()) o->tag = j["tag"].get<std::string>();
    }

    GameObject* build(const json& j, GameObject* parent) {
        if (!j.is_object()) {
            logError(where + ": an object entry is not a JSON object");
            return nullptr;
        }
        GameObject* o = nullptr;
        // With a template, the entry's own "components" list is not read; changes to components
        // come through "override".
        if (j.contains("template")) {
            if (!j["template"].is_string()) {
                logError(where + ": template path is not a string");
                return nullptr;
            }
            std::string path = j["template"].get<std::string>();
            // A template nested in a template is copied as one and stays asleep. In a scene,
            // instantiate() opens an inner batch, so its components still wait for the scene's
            // endBatch().
            if (asTemplate) {
                GameObject* t = w.templateObject(path);
                if (t) o = w.copyAsTemplate(t, parent);
            } else {
                o = w.instantiate(path, parent);
            }
            if (!o) {
                logError(where + ": missing template " + path);
                return nullptr;
            }
            // Override values may name ids of objects not built yet, so they wait for resolve().
            if (j.contains("override")) overrides.push_back({o, &j["override"]});
        } else {
            // Read by hand: json::value() throws when the key holds another kind.
            const auto nameIt = j.find("name");
            const bool named = nameIt != j.end() && nameIt->is_string();
            if (nameIt != j.end() && !named) logError(where + ": an object name is not a text; named GameObject");
            std::string name = named ? nameIt->get<std::string>() : std::string("GameObject");
            o = asTemplate ? w.createTemplateObject(name, parent) : w.createObject(name, parent);
            if (j.contains("components")) {
                if (!j["components"].is_array()) {
                    logError(where + ": components of " + name + " is not a list");
                } else {
                    for (const json& cj : j["components"]) {
                        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                            logError(where + ": a component of " + name + " has no type");
                            continue;
                        }
                        std::string type = cj["type"].get<std::string>();
                        const TypeInfo* t = registry().find(type);
                        if (!t) {
                            logError(where + ": unknown component type " + type);
                            continue;
                        }
                        Component* c = w.addComponent(o, *t);
                        if (!c) continue;
                        // Switched off before the batch ends, so wake() still runs awake but
                        // leaves out onEnable.
                        if (cj.contains("enabled") && cj["enabled"].is_boolean() && !cj["enabled"].get<bool>())
                            c->setEnabled(false);
                        pending.push_back({c, &cj});
                    }
                }
            }
        }
        // Matters for template instances, which otherwise keep the name given by the copy.
        if (j.contains("name") && j["name"].is_string()) o->setName(j["name"].get<std::string>());
        // A repeated id replaces the earlier one, so references go to the object built last.
        if (j.contains("id") && j["id"].is_string()) ids[j["id"].get<std::string>()] = o->ref();
        placement(o, j);
        // These join the children copied from a template. A child that fails is left out and its
        // siblings go on.
        if (j.contains("children") && j["children"].is_array())
            for (const json& cj : j["children"]) build(cj, o);
        // Only false acts; true does not switch on an instance whose template is inactive.
        if (j.contains("active") && j["active"].is_boolean() && !j["active"].get<bool>()) o->setActive(false);
        if (const auto persistent = j.find("persistent"); persistent != j.end()) {
            if (!persistent->is_boolean())
                logError(where + ": \"persistent\" of " + o->name() + " is not true or false");
            else if (!asTemplate && !parent && persistent->get<bool>()) w.dontDestroyOnLoad(o);
        }
        return o;
    }

    // Walks the keys of the data, not the fields of the type: an absent field keeps its value, and
    // an unknown key is logged. One bad value does not stop the rest.
    void readFields(Component* c, const json& data, const std::set<std::string>& skip) {
        LoadContext ctx;
        ctx.self = &c->gameObject();
        ctx.where = where;
        ctx.resolve = [this](std::string_view id) {
            auto it = ids.find(std::string(id));
            return it == ids.end() ? ObjectRef{} : it->second;
        };
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (skip.count(it.key())) continue;
            const FieldInfo* f = c->type().field(it.key());
            if (!f) {
                logError(where + ": " + c->typeName() + " has no field " + it.key());
                continue;
            }
            if (!f->read(*c, it.value(), ctx)) logError(where + ": bad value for " + c->typeName() + "." + it.key());
        }
    }

    void resolve() {
        static const std::set<std::string> skip{"type", "enabled"};
        for (auto& p : pending) readFields(p.comp, *p.data, skip);
        for (auto& [o, data] : overrides) {
            if (!data->is_object()) continue;
            for (auto it = data->begin(); it != data->end(); ++it) {
                Component* c = o->getComponent(it.key());
                if (!c || !it.value().is_object()) {
                    logError(where + ": override for missing component " + it.key());
                    continue;
                }
                // Nothing is skipped here, so "enabled" in an override is looked up as a field
                // like the others.
                readFields(c, it.value(), {});
            }
        }
    }
};

}  // namespace

// False means the text was refused before the world was touched. Single bad entries are logged and
// passed over, and the result is still true.
bool buildSceneFromText(World& w, const std::string& text, const std::string& sceneName) {
    auto doc = parseJsonBounded(text, 16u << 20, 128);
    if (!doc || !doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        logError("scene " + sceneName + " is not a valid scene file");
        return false;
    }
    Builder b{w, "scene " + sceneName, false, {}, {}, {}};
    // Without the batch, addComponent() would run awake before the fields are read and the other
    // objects exist.
    w.beginBatch();
    for (const auto& oj : (*doc)["objects"]) b.build(oj, nullptr);
    b.resolve();
    w.endBatch();
    return true;
}

// Needs no batch, since addComponent() queues nothing for a template object. If the root entry
// fails, nothing was gathered, resolve() has no work and the result is null.
GameObject* buildTemplateFromText(World& w, const std::string& text, const std::string& path) {
    auto doc = parseJsonBounded(text, 16u << 20, 128);
    if (!doc || !doc->is_object()) {
        logError("template " + path + " is not a valid template file");
        return nullptr;
    }
    Builder b{w, "template " + path, true, {}, {}, {}};
    GameObject* root = b.build(*doc, nullptr);
    b.resolve();
    return root;
}

}  // namespace platform
