/*
 * Converts the argument of a call by name to the type a method wants, falling back to zero, false,
 * empty text or an empty reference when the kind held has no conversion.
 */
#pragma once
// The argument of a method called by name: none, int, float, bool, text or an object.
#include <string>
#include <variant>

#include "platform/core/handle.hpp"

namespace platform {

using Value = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;

inline int valueAsInt(const Value& v) {
    if (auto p = std::get_if<int>(&v)) return *p;
    // Cuts toward zero: 2.9 gives 2.
    if (auto p = std::get_if<float>(&v)) return int(*p);
    if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
    return 0;
}
inline float valueAsFloat(const Value& v) {
    if (auto p = std::get_if<float>(&v)) return *p;
    if (auto p = std::get_if<int>(&v)) return float(*p);
    if (auto p = std::get_if<bool>(&v)) return *p ? 1.f : 0.f;
    return 0.f;
}
// Goes through the int, so 0.5 is false, and so is text.
inline bool valueAsBool(const Value& v) { return valueAsInt(v) != 0; }
// A bool has no text form here and gives empty text; the float 1.5 gives 1.500000.
inline std::string valueAsString(const Value& v) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<int>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<float>(&v)) return std::to_string(*p);
    return {};
}
inline ObjectRef valueAsObject(const Value& v) {
    if (auto p = std::get_if<ObjectRef>(&v)) return *p;
    return {};
}

}  // namespace platform
