#pragma once
// Base64 of RFC 4648 (standard alphabet, '=' padding, no line breaks on output).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::base64 {

std::string encode(const uint8_t* data, size_t size);
inline std::string encode(std::string_view bytes) {
    return encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
inline std::string encode(const std::vector<uint8_t>& bytes) {
    return encode(bytes.data(), bytes.size());
}

// Decodes text; ASCII whitespace (line breaks of other encoders) is skipped and missing
// final padding is accepted. Any other character, a lone trailing symbol or data after
// the padding is an error: nullopt, with the reason in *error when given.
std::optional<std::vector<uint8_t>> decode(std::string_view text, std::string* error = nullptr);

}  // namespace eng::base64
