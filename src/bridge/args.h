#pragma once
// A command's argument specs, their checks with the rejection texts, and the typed readers.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace tavrin::bridge {

enum class ArgType {
  Text,         // a JSON string
  OptText,      // a string, or null / absent for none
  Number,       // any finite JSON number, as a 64-bit float
  I32,          // an integer within the signed 32-bit range
  U64,          // a non-negative integer within 64 bits
  Bool,         // true or false
  TextList,     // an array of strings
  RenamePairs,  // an array of {from, to} objects or [from, to] arrays
  OptU64List,   // an array of non-negative 64-bit integers, or null / absent for none
  Any,          // any JSON value; absent reads as null
};

// True for the types a request may leave out.
constexpr bool is_optional(ArgType type) {
  return type == ArgType::OptText || type == ArgType::OptU64List || type == ArgType::Any;
}

struct ArgSpec {
  std::string_view key;
  ArgType type;
};

// Checks the arguments in the order given; the failure is the rejection text for the first bad
// key ("command {} missing required key {}" or "invalid args `{}` for command `{}`: {}").
base::Result<base::Done> check_args(std::string_view command, std::span<const ArgSpec> specs,
                                    const nlohmann::json& args);

// Checks that `value` fits `type`; the failure says why not. Absent keys are not judged here.
base::Result<base::Done> check_value(const nlohmann::json& value, ArgType type);

struct RenamePair {
  std::string from, to;
};

// The arguments of a request whose specs were checked: each reader answers the value of a key
// of its type (an absent optional value: nullopt), and the label of the window that called.
class Args {
 public:
  Args(std::string_view command, const nlohmann::json& values, std::string_view window = {})
      : command_(command), values_(values), window_(window) {}

  std::string_view command() const { return command_; }
  std::string_view window() const { return window_; }

  std::string text(std::string_view key) const;
  // The same text where the arguments keep it, for a long one that is only read (a file's
  // Base64): valid while the arguments are.
  std::string_view text_view(std::string_view key) const;
  std::optional<std::string> opt_text(std::string_view key) const;
  double number(std::string_view key) const;
  std::int32_t i32(std::string_view key) const;
  std::uint64_t u64(std::string_view key) const;
  bool boolean(std::string_view key) const;
  std::vector<std::string> text_list(std::string_view key) const;
  std::vector<RenamePair> rename_pairs(std::string_view key) const;
  std::optional<std::vector<std::uint64_t>> opt_u64_list(std::string_view key) const;
  nlohmann::json any(std::string_view key) const;

 private:
  std::string_view command_;
  const nlohmann::json& values_;
  std::string_view window_;
};

}  // namespace tavrin::bridge
