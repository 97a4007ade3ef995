#pragma once
// Typed checks of a command's arguments, with the shell's rejection texts.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::commands {

enum class ArgType {
  Text,         // a JSON string
  OptText,      // a string, or null / absent for none
  Number,       // any finite JSON number, as a 64-bit float
  I32,          // an integer within the signed 32-bit range
  U64,          // a non-negative integer within 64 bits
  Bool,         // true or false
  TextList,     // an array of strings
  RenamePairs,  // an array of {from, to} objects or [from, to] arrays
};

struct ArgSpec {
  std::string_view key;
  ArgType type;
};

// Checks the arguments in the order given; answers the rejection text for the first bad key
// ("command {} missing required key {}" or "invalid args `{}` for command `{}`: {}").
std::optional<std::string> check_args(std::string_view command, std::span<const ArgSpec> specs,
                                      const nlohmann::json& args);

// Why `value` does not fit `type`, or nullopt when it does. Absent keys are not judged here.
std::optional<std::string> mismatch(const nlohmann::json& value, ArgType type);

// Readers of checked arguments.
std::string arg_text(const nlohmann::json& args, std::string_view key);
std::optional<std::string> arg_opt_text(const nlohmann::json& args, std::string_view key);
double arg_number(const nlohmann::json& args, std::string_view key);
std::int32_t arg_i32(const nlohmann::json& args, std::string_view key);
std::uint64_t arg_u64(const nlohmann::json& args, std::string_view key);
bool arg_bool(const nlohmann::json& args, std::string_view key);
std::vector<std::string> arg_text_list(const nlohmann::json& args, std::string_view key);

struct RenamePair {
  std::string from, to;
};
std::vector<RenamePair> arg_rename_pairs(const nlohmann::json& args, std::string_view key);

}  // namespace tavrin::commands
