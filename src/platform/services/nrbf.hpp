#pragma once

// The binary container of the save files: an MS-NRBF stream (the .NET binary
// serialisation record format) that holds exactly one string. Three records:
//
//   SerializationHeaderRecord  byte 0, then RootId, HeaderId, MajorVersion,
//                              MinorVersion as little-endian int32
//   BinaryObjectString         byte 6, ObjectId as little-endian int32, then a
//                              LengthPrefixedString: the byte count as a 7-bit
//                              varint (low group first, at most 5 bytes),
//                              followed by the UTF-8 bytes
//   MessageEnd                 byte 11
//
// The writer always produces RootId 1, HeaderId -1, version 1.0, ObjectId 1.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Returns the container for `utf8`. The text must be shorter than 2^31 bytes
// (the format's limit); a longer one gives an empty result, which no reader
// accepts.
std::string nrbfWriteString(std::string_view utf8);

// Decodes a container of one string and returns its bytes. Accepted shape:
//   - header: RootId any positive value, HeaderId -1, version 1.0;
//   - the string record's ObjectId equal to RootId (the string is the root);
//   - count varint in its shortest form, at most 5 bytes, value 0..2^31-1 and
//     no more than the bytes that follow;
//   - MessageEnd directly after the string, and nothing after it.
// Anything else (wrong record type, truncation, trailing bytes, other records)
// gives nullopt. The string bytes are returned as stored: invalid UTF-8 passes
// through here and is left to the JSON parser to refuse.
std::optional<std::string> nrbfReadString(std::string_view bytes);

}  // namespace platform
