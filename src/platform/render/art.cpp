/*
 * Finds art files by name and works out their pixel size from the first bytes of the file, without
 * decoding the picture. artPixelSize() is the main path: it looks in a shared cache, lets
 * artPath() choose the file, and hands the file's head to the SVG or PNG reader. An SVG's size
 * comes from the root element's width and height, with the viewBox as fallback; a PNG's comes from
 * its header. Results, failures included, stay cached until clearArtSizeCache(), so a file changed
 * on disk keeps its old size until then. A mutex guards the cache across threads.
 */
#include "platform/render/art.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace platform {

namespace {

// The root element of any sane SVG starts well within this.
constexpr size_t kSvgHeadBytes = 256 * 1024;
// CSS pixels per inch; the physical units in parseLength() are all converted through it.
constexpr float kDpi = 96.f;
// Matches the SVG rasteriser's default font size for em/ex lengths.
constexpr float kFontSize = 12.f;

std::string readHead(const std::filesystem::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    // The buffer starts at the full limit and is cut to what was read. A shorter file sets the
    // stream's fail bit, but gcount() still holds the right count. A file that won't open gives an
    // empty string, which both size readers refuse.
    std::string data(limit, '\0');
    in.read(data.data(), std::streamsize(limit));
    data.resize(size_t(in.gcount()));
    return data;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A number at the start of `s`; advances `s` past it.
std::optional<float> takeNumber(std::string_view& s) {
    // from_chars accepts neither leading white space nor a plus sign, so both are removed first.
    // It stops at the first character that can't belong to the number: "2em" gives 2 and leaves
    // "em" for the caller.
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", which are no use as a size.
    if (ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    s.remove_prefix(size_t(end - s.data()));
    return value;
}

struct Length {
    float value = 0;
    bool percent = false;
};

// Converts a length to pixels: "72pt" is 72 * 96 / 72 = 96, and "25.4mm" is 96 as well. An unknown
// unit gives nothing, so resolve() then treats the attribute as if it were absent.
std::optional<Length> parseLength(std::string_view text) {
    std::string_view s = text;
    const auto number = takeNumber(s);
    if (!number) {
        return std::nullopt;
    }
    const std::string_view unit = trim(s);
    float v = *number;
    if (unit.empty() || unit == "px") {
    } else if (unit == "pt") {
        v *= kDpi / 72.f;
    } else if (unit == "pc") {
        v *= kDpi / 6.f;
    } else if (unit == "mm") {
        v *= kDpi / 25.4f;
    } else if (unit == "cm") {
        v *= kDpi / 2.54f;
    } else if (unit == "in") {
        v *= kDpi;
    } else if (unit == "em") {
        v *= kFontSize;
    } else if (unit == "ex") {
        v *= kFontSize * 0.52f;
    } else if (unit == "%") {
        // A percentage stays raw, because the viewBox it refers to may not have been read yet;
        // resolve() applies it.
        return Length{v, true};
    } else {
        return std::nullopt;
    }
    return Length{v, false};
}

// An empty member means the attribute was missing or could not be read; the two cases are handled
// alike.
struct SvgRoot {
    std::optional<Length> width, height;
    std::optional<Vec2> viewBoxSize;
};

// Skips the prolog (XML declaration, comments, DOCTYPE) and reads the
// attributes of the first element, which must be <svg>.
std::optional<SvgRoot> parseSvgRoot(std::string_view text) {
    size_t i = 0;
    while (true) {
        // Whatever stands before the first '<', such as a byte order mark, is passed over.
        i = text.find('<', i);
        if (i == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<?")) {
            const size_t end = text.find("?>", i);
            if (end == std::string_view::npos) return std::nullopt;
            i = end + 2;
        } else if (rest.starts_with("<!--")) {
            const size_t end = text.find("-->", i);
            if (end == std::string_view::npos) return std::nullopt;
            i = end + 3;
        } else if (rest.starts_with("<!")) {
            // DOCTYPE, possibly with an internal subset in brackets.
            int depth = 0;
            // A '>' inside the brackets closes an inner declaration, not the DOCTYPE: in <!DOCTYPE
            // svg [<!ENTITY a "b">]> the first one is met at depth 1 and skipped, the second at
            // depth 0 ends the scan.
            size_t j = i + 2;
            for (; j < text.size(); ++j) {
                if (text[j] == '[') ++depth;
                else if (text[j] == ']') --depth;
                else if (text[j] == '>' && depth <= 0) break;
            }
            if (j >= text.size()) return std::nullopt;
            i = j + 1;
        } else {
            break;
        }
    }

    size_t p = i + 1;
    size_t nameEnd = p;
    while (nameEnd < text.size() && !isSpace(text[nameEnd]) && text[nameEnd] != '>' && text[nameEnd] != '/') {
        ++nameEnd;
    }
    std::string_view name = text.substr(p, nameEnd - p);
    // A namespace prefix is dropped, so <svg:svg> is accepted too.
    if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
        name = name.substr(colon + 1);
    }
    if (name != "svg") {
        return std::nullopt;
    }

    SvgRoot root;
    p = nameEnd;
    // Only reaching '>' or '/' returns a result. If the text runs out inside the tag, the answer
    // is nothing, so attributes seen before a cut never pass for the whole set.
    while (p < text.size()) {
        while (p < text.size() && isSpace(text[p])) ++p;
        if (p >= text.size()) return std::nullopt;
        if (text[p] == '>' || text[p] == '/') {
            return root;
        }
        const size_t attrStart = p;
        while (p < text.size() && text[p] != '=' && !isSpace(text[p]) && text[p] != '>') ++p;
        const std::string_view attr = text.substr(attrStart, p - attrStart);
        while (p < text.size() && isSpace(text[p])) ++p;
        if (p >= text.size() || text[p] != '=') {
            continue;  // attribute without a value
        }
        ++p;
        while (p < text.size() && isSpace(text[p])) ++p;
        if (p >= text.size() || (text[p] != '"' && text[p] != '\'')) return std::nullopt;
        // The value runs to the same kind of quote that opened it, so the other kind may appear
        // inside.
        const char quote = text[p++];
        const size_t valueEnd = text.find(quote, p);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        const std::string_view value = text.substr(p, valueEnd - p);
        p = valueEnd + 1;

        if (attr == "width") {
            root.width = parseLength(value);
        } else if (attr == "height") {
            root.height = parseLength(value);
        } else if (attr == "viewBox") {
            std::string v(value);
            // The four numbers may be parted by commas or spaces, and takeNumber() skips only
            // white space: "0,0,24,24" becomes "0 0 24 24" and gives 24 x 24.
            for (char& c : v) {
                if (c == ',') c = ' ';
            }
            std::string_view s = v;
            const auto minX = takeNumber(s);
            const auto minY = takeNumber(s);
            const auto w = takeNumber(s);
            const auto h = takeNumber(s);
            // The two minimums don't affect the size but must be readable. A zero or negative
            // extent leaves viewBoxSize empty.
            if (minX && minY && w && h && *w > 0 && *h > 0) {
                root.viewBoxSize = Vec2(*w, *h);
            }
        }
    }
    return std::nullopt;
}

// Settles one axis. A positive absolute length wins; a positive percentage is taken of the
// viewBox, so 50% of 24 is 12; otherwise the viewBox extent itself is used. Zero means no size
// could be found, and svgPixelSize() turns that into an empty result.
float resolve(const std::optional<Length>& length, std::optional<float> viewBox) {
    if (length && !length->percent && length->value > 0) {
        return length->value;
    }
    if (!viewBox) {
        return 0;
    }
    if (length && length->percent && length->value > 0) {
        return *viewBox * length->value / 100.f;
    }
    return *viewBox;
}

// Each byte passes through uint8_t because char may be signed: 0x80 would otherwise widen to a
// negative value and set all the higher bits. The caller must make sure that four bytes exist from
// `at`.
uint32_t readBigEndian(std::string_view bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

// An empty optional in the map records that the lookup was made and found no size, which is
// different from having no entry.
struct SizeCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::optional<Vec2>> sizes;
};

SizeCache& sizeCache() {
    static SizeCache cache;
    return cache;
}

}  // namespace

// Keeps a name below the art folder once it is joined to the path: "icons/star" passes, while
// "/star", "icons//star" and "../star" are refused. Colons and backslashes are refused because
// Windows reads them as drive and folder separators.
bool isValidArtName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos ||
        name.find(':') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // The last part ends at name.size(), which moves start one past it and ends the loop: "a/b"
    // checks "a" at 0 and "b" at 2, then stops with start at 4.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::filesystem::path artPath(const std::filesystem::path& assetsDir, const std::string& name) {
    if (!isValidArtName(name)) {
        return {};
    }
    const std::filesystem::path base = assetsDir / "art" / name;
    std::error_code ec;
    // The order is the preference: where both files exist, the SVG is used.
    for (const char* ext : {".svg", ".png"}) {
        std::filesystem::path file = base;
        // Appended, not replaced, so a name with a dot keeps it: "star.big" becomes
        // "star.big.svg".
        file += ext;
        // With the error_code overload a failed check counts as "not there" and the next extension
        // is tried, instead of an exception.
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return {};
}

std::optional<Vec2> svgPixelSize(std::string_view text) {
    const auto root = parseSvgRoot(text);
    if (!root) {
        return std::nullopt;
    }
    std::optional<float> viewW, viewH;
    if (root->viewBoxSize) {
        viewW = root->viewBoxSize->x;
        viewH = root->viewBoxSize->y;
    }
    const float w = resolve(root->width, viewW);
    const float h = resolve(root->height, viewH);
    if (!(w > 0) || !(h > 0)) {
        return std::nullopt;
    }
    return Vec2(w, h);
}

std::optional<Vec2> pngPixelSize(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes are the signature (8), the chunk length (4), the type "IHDR" (4), then width
    // and height (4 each), which is why the sizes are read at 16 and 20.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const uint32_t w = readBigEndian(bytes, 16);
    const uint32_t h = readBigEndian(bytes, 20);
    // The format caps both at 2^31 - 1; zero is invalid.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return std::nullopt;
    }
    return Vec2(float(w), float(h));
}

std::optional<Vec2> artPixelSize(const std::filesystem::path& assetsDir, const std::string& name) {
    // Asked for every sprite of every drawn frame: the key is built in a
    // buffer of this thread's, not allocated each time.
    thread_local std::string key;
    key.assign(assetsDir.native());
    // The separator keeps pairs apart that would otherwise join to the same text, such as "a" with
    // "bc" and "ab" with "c".
    key += '\n';
    key += name;
    SizeCache& cache = sizeCache();
    {
        // The lock is released before the file is read, so a slow disk doesn't hold up other
        // threads. Two threads may miss the same key and both read the file; emplace() below then
        // keeps the first result.
        std::lock_guard lock(cache.mutex);
        if (const auto it = cache.sizes.find(key); it != cache.sizes.end()) {
            return it->second;
        }
    }
    std::optional<Vec2> size;
    const std::filesystem::path file = artPath(assetsDir, name);
    if (!file.empty()) {
        if (file.extension() == ".svg") {
            size = svgPixelSize(readHead(file, kSvgHeadBytes));
        } else {
            size = pngPixelSize(readHead(file, 24));
        }
    }
    std::lock_guard lock(cache.mutex);
    // Stored even when empty, so a missing picture costs the file checks once and not on every
    // frame.
    cache.sizes.emplace(key, size);
    return size;
}

void clearArtSizeCache() {
    SizeCache& cache = sizeCache();
    std::lock_guard lock(cache.mutex);
    cache.sizes.clear();
}

}  // namespace platform
