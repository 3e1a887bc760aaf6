/*
 * Reads the fill and alignment enums from JSON, by number or exact name, with one shared template
 * and a name table per enum.
 */
#include "platform/ui/graphics.hpp"

#include <array>
#include <string_view>

namespace platform {

namespace {
// A name's position in the table is its enum value, so tables must follow their enum's order:
// "Vertical" at index 2 gives FillMethod(2). An integer outside 0..N-1, an unknown name or another
// JSON type returns false and leaves out as it was.
template <class E, size_t N>
bool readEnum(const nlohmann::json& j, E& out, const std::array<std::string_view, N>& names) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v >= int(N)) return false;
        out = E(v);
        return true;
    }
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (names[i] == s) {
            out = E(int(i));
            return true;
        }
    return false;
}
}  // namespace

bool readField(const nlohmann::json& j, FillMethod& out, const LoadContext&) {
    static constexpr std::array<std::string_view, 4> names{"None", "Horizontal", "Vertical", "Radial360"};
    return readEnum(j, out, names);
}
bool readField(const nlohmann::json& j, TextAlign& out, const LoadContext&) {
    static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
    return readEnum(j, out, names);
}
bool readField(const nlohmann::json& j, TextVAlign& out, const LoadContext&) {
    static constexpr std::array<std::string_view, 3> names{"Top", "Middle", "Bottom"};
    return readEnum(j, out, names);
}

}  // namespace platform
