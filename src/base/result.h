#pragma once
// What an operation answers: its value, or the one text that says why it failed. Commands
// answer with it, and so do the operations they answer from.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tavrin::base {

// A failure: the text the user reads, already in the current UI language where it has two.
struct Failure {
  std::string message;
  bool operator==(const Failure&) const = default;
};

// The value for operations that answer nothing but success.
using Done = std::monostate;

template <typename T>
using Result = std::variant<T, Failure>;

template <typename T>
bool failed(const Result<T>& result) {
  return std::holds_alternative<Failure>(result);
}

// The failure text, or nullopt on success.
template <typename T>
std::optional<std::string> error_of(const Result<T>& result) {
  if (const auto* failure = std::get_if<Failure>(&result)) return failure->message;
  return std::nullopt;
}

// The value, or `fallback` on failure.
template <typename T>
T value_or(Result<T> result, T fallback) {
  if (auto* value = std::get_if<T>(&result)) return std::move(*value);
  return fallback;
}

}  // namespace tavrin::base
