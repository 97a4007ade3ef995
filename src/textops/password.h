#pragma once
// The `password` tool: 16 characters from the operating system's cryptographic random source.
#include <string>
#include <string_view>

namespace tavrin::textops {

// 69 characters; "l", "I", "O", "0" and "1" left out as easily confused.
inline constexpr std::string_view kPasswordAlphabet =
    "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789!@#$%^&*-_=+";

inline constexpr std::size_t kPasswordLength = 16;

// Each character is kPasswordAlphabet[v % 69] for a fresh 64-bit random v.
std::string generate_password();

}  // namespace tavrin::textops
