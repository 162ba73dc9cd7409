// Texts of stored records end at their first zero byte, but a damaged file may hold none:
// reading one never goes past the width the field allows.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N>
std::string_view FieldText(const char (&field)[N], std::size_t max_chars = N - 1) {
    const std::size_t limit = max_chars < N ? max_chars : N;
    const void* end = std::memchr(field, '\0', limit);
    const std::size_t length = end ? static_cast<const char*>(end) - field : limit;
    return std::string_view(field, length);
}

// Stores `text` cut to the field's width, terminated, the rest of the field zeroed.
template <std::size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
}
