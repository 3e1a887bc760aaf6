/*
 * Turns JSON values into typed component fields, with one overload per field type, each returning
 * false when the JSON does not fit. Numbers that end up as int or float pass through two range
 * checkers, so none wraps or turns infinite. The vector and colour readers build a local value and
 * store it only once it has passed, so a failed read leaves the field's default. References need
 * the LoadContext, which knows the object being read and how to look up ids.
 */
#include "platform/core/field_io.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/core/world.hpp"

namespace platform {

namespace {

// A JSON integer that an int holds; a larger one is refused, not wrapped.
bool intValue(const nlohmann::json& j, int& out) {
    // Unsigned values are tested first because is_number_integer is true for them too, and one
    // above the int64 range would turn negative in the signed path. 3000000000 is refused here.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// A JSON number that a float holds (a larger one would turn infinite).
bool floatValue(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well. 1e39 is refused too, being above the float limit of about 3.4e38.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

bool readField(const nlohmann::json& j, int& out, const LoadContext&) {
    // A number written as 2.0 is a float to the JSON library, so it does not count as an integer
    // and the read fails.
    if (j.is_number_integer()) return intValue(j, out);
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1 : 0;
        return true;
    }
    return false;
}
bool readField(const nlohmann::json& j, float& out, const LoadContext&) { return floatValue(j, out); }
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
    // Integers serve as flags: 0 is false and any other int, also -1, is true.
    if (j.is_number_integer()) {
        int v = 0;
        if (!intValue(j, v)) return false;
        out = v != 0;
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
    // Elements after the second are ignored: [1, 2, 3] reads as (1, 2).
    Vec2 v;
    if (!j.is_array() || j.size() < 2 || !floatValue(j[0], v.x) || !floatValue(j[1], v.y)) return false;
    out = v;
    return true;
}
bool readField(const nlohmann::json& j, Vec3& out, const LoadContext&) {
    if (!j.is_array() || j.size() < 2) return false;
    // Every element must be a number, even those past the third that are not used. With two
    // elements z stays 0.
    for (auto& e : j)
        if (!e.is_number()) return false;
    Vec3 v{0, 0, 0};
    if (!floatValue(j[0], v.x) || !floatValue(j[1], v.y) || (j.size() > 2 && !floatValue(j[2], v.z))) return false;
    out = v;
    return true;
}
bool readField(const nlohmann::json& j, Color& out, const LoadContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // strtol would stop quietly at a bad digit, so each one is checked beforehand. The cast is
        // needed because isxdigit is undefined for negative char values.
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        auto hex = [&](size_t i) { return float(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
        // "#ff8000" gives r = 1, g = 128/255 (about 0.5), b = 0 and, having no fourth pair, alpha
        // 1.
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
        return true;
    }
    if (!j.is_array() || j.size() < 3) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    // Alpha starts at 1 for three-element arrays. Array values are stored as given, not clamped to
    // 0..1.
    Color c{0, 0, 0, 1};
    if (!floatValue(j[0], c.r) || !floatValue(j[1], c.g) || !floatValue(j[2], c.b) ||
        (j.size() > 3 && !floatValue(j[3], c.a)))
        return false;
    out = c;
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
    // Tested before the lookup, so "self" as an id always means the object being read.
    if (s == "#self") {
        out = ObjectRef(ctx.self);
        return true;
    }
    // The resolver gets the id without its "#". When nothing is found, out has already become none
    // and the result is false.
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
    // Must come before the general number test, which also accepts integers: 2 is kept as an int,
    // 2.5 as a float.
    if (j.is_number_integer()) {
        int v = 0;
        if (!intValue(j, v)) return false;
        out = v;
        return true;
    }
    if (j.is_number()) {
        float v = 0;
        if (!floatValue(j, v)) return false;
        out = v;
        return true;
    }
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    // A plain string stays text even when it starts with "#"; only {"ref": "#id"} makes a
    // reference.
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
    // Compares the exact dynamic type, so a component of a derived class does not match its base.
    // The first match in component order wins.
    for (Component* c : obj->components())
        if (std::type_index(typeid(*c)) == type) return c;
    return nullptr;
}

}  // namespace platform
