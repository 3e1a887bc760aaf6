#include "platform/core/field_io.hpp"

#include <cstdlib>

#include "platform/core/world.hpp"

namespace platform {

bool readField(const nlohmann::json& j, int& out, const LoadContext&) {
    if (j.is_number_integer()) {
        out = j.get<int>();
        return true;
    }
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1 : 0;
        return true;
    }
    return false;
}
bool readField(const nlohmann::json& j, float& out, const LoadContext&) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
bool readField(const nlohmann::json& j, double& out, const LoadContext&) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
bool readField(const nlohmann::json& j, bool& out, const LoadContext&) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<int>() != 0;
        return true;
    }
    return false;
}
bool readField(const nlohmann::json& j, std::string& out, const LoadContext&) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool readField(const nlohmann::json& j, Vec2& out, const LoadContext&) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
bool readField(const nlohmann::json& j, Vec3& out, const LoadContext&) {
    if (!j.is_array() || j.size() < 2) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.f};
    return true;
}
bool readField(const nlohmann::json& j, Color& out, const LoadContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        auto hex = [&](size_t i) { return float(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
        return true;
    }
    if (!j.is_array() || j.size() < 3) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
    return true;
}
bool readObjectRef(const nlohmann::json& j, ObjectRef& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if (s.empty() || s[0] != '#') return false;
    if (s == "#self") {
        out = ObjectRef(ctx.self);
        return true;
    }
    out = ctx.resolve ? ctx.resolve(std::string_view(s).substr(1)) : ObjectRef{};
    return bool(out);
}
bool readField(const nlohmann::json& j, ObjectRef& out, const LoadContext& ctx) { return readObjectRef(j, out, ctx); }

bool readField(const nlohmann::json& j, Value& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out = std::monostate{};
        return true;
    }
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<int>();
        return true;
    }
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    if (j.is_object() && j.contains("ref")) {
        ObjectRef r;
        if (!readObjectRef(j["ref"], r, ctx)) return false;
        out = r;
        return true;
    }
    return false;
}

Component* componentOfType(GameObject* obj, std::type_index type) {
    if (!obj) return nullptr;
    for (Component* c : obj->components())
        if (std::type_index(typeid(*c)) == type) return c;
    return nullptr;
}

}  // namespace platform
