#pragma once
// The result of a file operation: a value, or the failure text for the page.
#include <string>
#include <utility>
#include <variant>

namespace tavrin::fileops {

struct Failure {
  std::string message;  // already in the current UI language
};

template <typename T>
using Outcome = std::variant<T, Failure>;

template <typename T>
bool failed(const Outcome<T>& outcome) {
  return std::holds_alternative<Failure>(outcome);
}

}  // namespace tavrin::fileops
