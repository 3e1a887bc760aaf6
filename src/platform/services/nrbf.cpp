/*
 * Writes and reads one string in a fixed binary envelope of three records. nrbfWriteString appends
 * the fields in order, while nrbfReadString walks the same order with a Reader and stops at the
 * first field that does not fit. The Reader keeps a position in the caller's bytes and checks the
 * remaining length before it takes any, so truncated input ends in a refusal.
 */
#include "platform/services/nrbf.hpp"

#include <cstdint>
#include <limits>

namespace platform {

namespace {

constexpr unsigned char kSerializedStreamHeader = 0;
constexpr unsigned char kBinaryObjectString = 6;
constexpr unsigned char kMessageEnd = 11;

constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

// The unsigned copy makes the shifts well defined for negative values. Low byte first, 1 becomes
// 01 00 00 00 and -1 becomes FF FF FF FF.
void putInt32(std::string& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((u >> shift) & 0xFFu));
    }
}

// Does not own the bytes, which must outlive it. A failed read may already have moved the
// position, so reading must stop at the first false.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool byte(unsigned char& out) {
        if (pos_ >= bytes_.size()) {
            return false;
        }
        out = static_cast<unsigned char>(bytes_[pos_++]);
        return true;
    }

    bool int32(int32_t& out) {
        // pos_ never passes the size, so this subtraction cannot wrap. Adding to pos_ instead
        // could overflow for a large count in take().
        if (bytes_.size() - pos_ < 4) {
            return false;
        }
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) {
            u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_++])) << (8 * i);
        }
        out = static_cast<int32_t>(u);
        return true;
    }

    // 7-bit groups, low first, high bit = more follows. Only the shortest
    // encoding of a value in 0..2^31-1 is accepted.
    bool length(uint32_t& out) {
        // Five groups carry 35 bits, more than 32 bits can hold, so the range check below needs
        // the wider type.
        uint64_t value = 0;
        for (int i = 0; i < 5; ++i) {
            unsigned char b = 0;
            if (!byte(b)) {
                return false;
            }
            value |= static_cast<uint64_t>(b & 0x7Fu) << (7 * i);
            if ((b & 0x80u) == 0) {
                // Zero is the single byte 00, while 80 00 would be a longer form of it and is
                // refused. 300 is AC 02: 0x2C plus 2 << 7.
                if (i > 0 && b == 0) {
                    return false;  // padded with an empty top group
                }
                if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                    return false;
                }
                out = static_cast<uint32_t>(value);
                return true;
            }
        }
        return false;  // a sixth group would follow
    }

    bool take(size_t count, std::string_view& out) {
        if (bytes_.size() - pos_ < count) {
            return false;
        }
        out = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }

    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace

std::string nrbfWriteString(std::string_view utf8) {
    if (utf8.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return {};
    }
    std::string out;
    out.reserve(utf8.size() + 24);
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    putInt32(out, kRootId);
    putInt32(out, kHeaderId);
    putInt32(out, kMajorVersion);
    putInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kBinaryObjectString));
    putInt32(out, kRootId);
    auto count = static_cast<uint32_t>(utf8.size());
    // The body runs at least once, so an empty string still gets its count byte 00. A count of 200
    // gives C8 and then 01.
    do {
        unsigned char group = count & 0x7Fu;
        count >>= 7;
        if (count != 0) {
            group |= 0x80u;
        }
        out.push_back(static_cast<char>(group));
    } while (count != 0);
    out.append(utf8);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

std::optional<std::string> nrbfReadString(std::string_view bytes) {
    Reader in(bytes);
    unsigned char type = 0;
    int32_t rootId = 0;
    int32_t headerId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    // The tests run left to right and each one moves the reader, so their order is the field order
    // of the format.
    if (!in.byte(type) || type != kSerializedStreamHeader || !in.int32(rootId) || !in.int32(headerId) ||
        !in.int32(major) || !in.int32(minor)) {
        return std::nullopt;
    }
    if (rootId <= 0 || headerId != kHeaderId || major != kMajorVersion || minor != kMinorVersion) {
        return std::nullopt;
    }
    int32_t objectId = 0;
    uint32_t count = 0;
    std::string_view text;
    // take() compares count with the bytes left before anything is copied, so an oversized count
    // allocates nothing.
    if (!in.byte(type) || type != kBinaryObjectString || !in.int32(objectId) || objectId != rootId ||
        !in.length(count) || !in.take(count, text)) {
        return std::nullopt;
    }
    if (!in.byte(type) || type != kMessageEnd || !in.atEnd()) {
        return std::nullopt;
    }
    // `text` points into the caller's buffer, so the result is a copy that can outlive it.
    return std::string(text);
}

}  // namespace platform
