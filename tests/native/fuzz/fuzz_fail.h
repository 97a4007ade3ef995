#pragma once
// How a fuzz target reports a broken property: what broke, the input, and what the code made
// of it, then an abort that the fuzzer keeps as a crash with its input.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tavrin::fuzz {

[[noreturn]] inline void fail(const char* what, std::string_view input, std::string_view got = {}) {
  std::fprintf(stderr, "%s\n  input: %.*s\n", what, static_cast<int>(input.size()), input.data());
  if (!got.empty()) std::fprintf(stderr, "  got:   %.*s\n", static_cast<int>(got.size()), got.data());
  std::abort();
}

}  // namespace tavrin::fuzz
