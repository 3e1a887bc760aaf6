#pragma once

// A mutator for the targets whose input is a JSON document. Byte-level
// mutations of JSON nearly always break its syntax, so a fuzzer spends its
// time on the parser's error paths; this one also parses the input, changes
// one value of the document (another kind of value, a number at or past a
// bound, a string mutated as bytes, a member dropped, copied or added) and
// writes it back, so the readers behind the parser get documents to chew.
//
// In a target: TUSSLE_FUZZ_JSON_MUTATOR(prefixBytes) next to the target,
// where prefixBytes leading bytes of every input are not JSON (a selector)
// and are mutated as bytes, or TUSSLE_FUZZ_CONTAINER_JSON_MUTATOR() for a
// save file's container. The replay build ignores both.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/nrbf.hpp"

#ifdef TUSSLE_LIBFUZZER

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

namespace json_mutation {

using nlohmann::json;

// Stands in for a number no double holds; written out as 1e400.
constexpr const char* kHugeMarker = "\x01huge\x01";

inline void collect(json& j, std::vector<json*>& out) {
    out.push_back(&j);
    if (j.is_object() || j.is_array())
        for (auto& child : j) collect(child, out);
}

inline json boundaryNumber(std::mt19937& rng) {
    static const char* const kNumbers[] = {"0",
                                           "-1",
                                           "1",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483648",
                                           "-2147483649",
                                           "4294967296",
                                           "9223372036854775807",
                                           "18446744073709551615",
                                           "1e308",
                                           "-1e308",
                                           "3.5e38",
                                           "1e-320",
                                           "0.5",
                                           "-0.0",
                                           "1000000",
                                           "9999",
                                           "10000"};
    if (rng() % 8 == 0) return json(kHugeMarker);
    return json::parse(kNumbers[rng() % (sizeof kNumbers / sizeof kNumbers[0])]);
}

inline json otherKind(std::mt19937& rng) {
    switch (rng() % 7) {
    case 0: return nullptr;
    case 1: return rng() % 2 == 0;
    case 2: return boundaryNumber(rng);
    case 3: return json("");
    case 4: return json::array({boundaryNumber(rng)});
    case 5: return json::object();
    default: return json(std::string(1, static_cast<char>('0' + rng() % 10)));
    }
}

inline std::string mutateBytes(std::string s, size_t extra) {
    const size_t size = s.size();
    s.resize(size + extra + 8);
    const size_t n = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(s.data()), size, s.size());
    s.resize(n);
    return s;
}

// One change somewhere in the document.
inline void mutate(json& doc, std::mt19937& rng) {
    std::vector<json*> nodes;
    collect(doc, nodes);
    json& node = *nodes[rng() % nodes.size()];
    switch (rng() % 8) {
    case 0: node = otherKind(rng); break;
    case 1:
        if (node.is_number()) node = boundaryNumber(rng);
        else node = otherKind(rng);
        break;
    case 2:
    case 3:
        if (node.is_string()) node = mutateBytes(node.get<std::string>(), 16);
        else if (node.is_number_integer())  // wraps, as the mutator may not overflow itself
            node = static_cast<int64_t>(static_cast<uint64_t>(node.get<int64_t>()) + rng() % 5 - 2);
        else node = otherKind(rng);
        break;
    case 4:  // drop a member or an element
        if (node.is_object() && !node.empty()) {
            auto it = node.begin();
            std::advance(it, static_cast<long>(rng() % node.size()));
            node.erase(it);
        } else if (node.is_array() && !node.empty()) {
            node.erase(node.begin() + static_cast<long>(rng() % node.size()));
        }
        break;
    case 5:  // copy a member under another name, or an element to the end
        if (node.is_object() && !node.empty()) {
            auto it = node.begin();
            std::advance(it, static_cast<long>(rng() % node.size()));
            const std::string key = mutateBytes(it.key(), 4);
            node[key] = it.value();
        } else if (node.is_array() && !node.empty() && node.size() < 4096) {
            node.push_back(node[rng() % node.size()]);
        }
        break;
    case 6:  // rename a member
        if (node.is_object() && !node.empty()) {
            auto it = node.begin();
            std::advance(it, static_cast<long>(rng() % node.size()));
            json value = it.value();
            const std::string key = mutateBytes(it.key(), 4);
            node.erase(it);
            node[key] = std::move(value);
        }
        break;
    default:  // nest the value one level deeper
        node = rng() % 2 == 0 ? json::array({node}) : json::object({{"x", node}});
        break;
    }
}

inline std::string write(const json& doc) {
    std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    const std::string marker = json(kHugeMarker).dump();
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.replace(at, marker.size(), "1e400");
    return text;
}

}  // namespace json_mutation

inline size_t mutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed, size_t prefix) {
    std::mt19937 rng(seed);
    // A quarter of the time, and whenever the input is no JSON document,
    // the plain byte mutations: they reach the parser's own corners.
    if (size < prefix || rng() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string body(reinterpret_cast<const char*>(data) + prefix, size - prefix);
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
    const int changes = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < changes; ++k) json_mutation::mutate(doc, rng);
    const std::string text = json_mutation::write(doc);
    if (prefix + text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    if (prefix > 0 && rng() % 8 == 0) data[rng() % prefix] = static_cast<uint8_t>(rng());
    std::memcpy(data + prefix, text.data(), text.size());
    return prefix + text.size();
}

// The same for a save file: one string in an MS-NRBF container. Most
// mutations change the JSON text inside a well-formed container, the rest
// the container's bytes.
inline size_t mutateJsonInContainer(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    const auto text = platform::nrbfReadString(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!text || seed % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::string buffer = *text;
    buffer.resize(std::max(maxSize, buffer.size()));
    const size_t n = mutateJson(reinterpret_cast<uint8_t*>(buffer.data()), text->size(), buffer.size(), seed, 0);
    buffer.resize(n);
    const std::string bytes = platform::nrbfWriteString(buffer);
    if (bytes.empty() || bytes.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}

}  // namespace fuzz

#define TUSSLE_FUZZ_CONTAINER_JSON_MUTATOR()                                                               \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) { \
        return ::fuzz::mutateJsonInContainer(data, size, maxSize, seed);                                   \
    }
#define TUSSLE_FUZZ_JSON_MUTATOR(prefixBytes)                                                              \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) { \
        return ::fuzz::mutateJson(data, size, maxSize, seed, prefixBytes);                                 \
    }
#else
#define TUSSLE_FUZZ_JSON_MUTATOR(prefixBytes)
#define TUSSLE_FUZZ_CONTAINER_JSON_MUTATOR()
#endif
