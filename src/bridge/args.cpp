/*
 * Checks a command's JSON arguments against its specs, then reads them as C++ values. check_args
 * looks up the keys in spec order and hands the present ones to check_value, whose failure text it
 * wraps with the key and command names. The Args readers do not check again: they convert
 * directly, so they must run after check_args has passed, with keys and types that match the
 * specs. Both halves accept the same shapes and must change together.
 */
#include "bridge/args.h"

#include <cmath>
#include <limits>

namespace tavrin::bridge {

using nlohmann::json;

namespace {

// Names the value found, for the rejection texts. Scalars show their value, while arrays and
// objects are named by kind alone, so a large argument does not fill the message.
std::string describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    // dump() adds the double quotes and escapes the content, so the text stays on one line even if
    // the string holds a line break.
    case json::value_t::string: return "string " + v.dump();
    case json::value_t::number_integer: return "integer `" + std::to_string(v.get<std::int64_t>()) + "`";
    // Kept apart from signed integers because a value above the signed 64-bit maximum would come
    // out negative if read as int64.
    case json::value_t::number_unsigned: return "integer `" + std::to_string(v.get<std::uint64_t>()) + "`";
    case json::value_t::number_float: {
      const double d = v.get<double>();
      if (std::isnan(d)) return "floating point `NaN`";
      if (std::isinf(d)) return d > 0 ? "floating point `inf`" : "floating point `-inf`";
      return "floating point `" + v.dump() + "`";
    }
    case json::value_t::array: return "sequence";
    case json::value_t::object: return "map";
    default: return "value";
  }
}

// For a value of the wrong JSON kind; invalid_value is for the right kind outside its range. A U64
// given true fails here, one given -1 fails there.
std::string invalid_type(const json& v, std::string_view expected) {
  return "invalid type: " + describe(v) + ", expected " + std::string(expected);
}

std::string invalid_value(const json& v, std::string_view expected) {
  return "invalid value: " + describe(v) + ", expected " + std::string(expected);
}

base::Result<base::Done> check_integer(const json& v, std::string_view name, long double lo, long double hi) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) return base::Failure{invalid_value(v, "a finite number")};
    return base::Failure{invalid_type(v, name)};
  }
  if (!v.is_number()) return base::Failure{invalid_type(v, name)};
  // Read by its stored signedness before the comparison, so that a large unsigned value does not
  // wrap to a negative one and a negative one does not wrap to a large one.
  const long double n = v.is_number_unsigned() ? static_cast<long double>(v.get<std::uint64_t>())
                                               : static_cast<long double>(v.get<std::int64_t>());
  if (n < lo || n > hi) return base::Failure{invalid_value(v, name)};
  return base::Done{};
}

// Takes an object with from and to, or an array of exactly two strings. Extra keys in an object
// are ignored, while an array of three is refused by its length.
base::Result<base::Done> check_rename_pair(const json& item) {
  auto is_text = [](const json& j) { return j.is_string(); };
  if (item.is_object()) {
    for (const char* key : {"from", "to"}) {
      const auto it = item.find(key);
      if (it == item.end()) return base::Failure{std::string("missing field `") + key + "`"};
      if (!is_text(*it)) return base::Failure{invalid_type(*it, "a string")};
    }
    return base::Done{};
  }
  if (item.is_array()) {
    if (item.size() != 2) return base::Failure{"invalid length " + std::to_string(item.size()) + ", expected a pair"};
    for (const auto& part : item) {
      if (!is_text(part)) return base::Failure{invalid_type(part, "a string")};
    }
    return base::Done{};
  }
  return base::Failure{invalid_type(item, "a rename pair")};
}

}  // namespace

base::Result<base::Done> check_value(const json& v, ArgType type) {
  switch (type) {
    case ArgType::Text:
      if (!v.is_string()) return base::Failure{invalid_type(v, "a string")};
      return base::Done{};
    case ArgType::OptText:
      if (!v.is_string() && !v.is_null()) return base::Failure{invalid_type(v, "a string or null")};
      return base::Done{};
    case ArgType::Number:
      if (!v.is_number()) return base::Failure{invalid_type(v, "f64")};
      // Integers cannot be infinite or NaN, so the finiteness test is limited to floats.
      if (v.is_number_float() && !std::isfinite(v.get<double>())) return base::Failure{invalid_value(v, "a finite number")};
      return base::Done{};
    case ArgType::I32:
      return check_integer(v, "i32", std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
    case ArgType::U64:
      return check_integer(v, "u64", 0.0L, static_cast<long double>(std::numeric_limits<std::uint64_t>::max()));
    case ArgType::Bool:
      if (!v.is_boolean()) return base::Failure{invalid_type(v, "a boolean")};
      return base::Done{};
    case ArgType::TextList:
      if (!v.is_array()) return base::Failure{invalid_type(v, "a sequence")};
      for (const auto& item : v) {
        if (!item.is_string()) return base::Failure{invalid_type(item, "a string")};
      }
      return base::Done{};
    case ArgType::RenamePairs:
      if (!v.is_array()) return base::Failure{invalid_type(v, "a sequence")};
      for (const auto& item : v) {
        // The first bad item ends the check and its failure is returned unchanged, without its
        // index in the list.
        if (auto checked = check_rename_pair(item); base::failed(checked)) return checked;
      }
      return base::Done{};
    case ArgType::OptU64List:
      if (v.is_null()) return base::Done{};
      if (!v.is_array()) return base::Failure{invalid_type(v, "a sequence or null")};
      for (const auto& item : v) {
        // Items go through the plain U64 check, so null is accepted in place of the list but not
        // inside it.
        if (auto checked = check_value(item, ArgType::U64); base::failed(checked)) return checked;
      }
      return base::Done{};
    case ArgType::Any:
      return base::Done{};
  }
  return base::Done{};
}

base::Result<base::Done> check_args(std::string_view command, std::span<const ArgSpec> specs, const json& args) {
  for (const ArgSpec& arg : specs) {
    const auto it = args.find(arg.key);
    if (it == args.end()) {
      // An absent optional key passes without a check. One that is present is still checked, so an
      // OptText given 5 is rejected.
      if (is_optional(arg.type)) continue;
      return base::Failure{"command " + std::string(command) + " missing required key " + std::string(arg.key)};
    }
    if (auto why = base::error_of(check_value(*it, arg.type))) {
      return base::Failure{"invalid args `" + std::string(arg.key) + "` for command `" + std::string(command) + "`: " + *why};
    }
  }
  return base::Done{};
}

// at() throws when the key is absent. This reader and the others built on at() rely on check_args
// having refused a request without its required keys.
std::string Args::text(std::string_view key) const { return values_.at(key).get<std::string>(); }

// get_ref yields the string stored inside the JSON value, so the view points into the arguments
// and nothing is copied.
std::string_view Args::text_view(std::string_view key) const {
  return values_.at(key).get_ref<const std::string&>();
}

std::optional<std::string> Args::opt_text(std::string_view key) const {
  const auto it = values_.find(key);
  // Absent and null both read as nullopt; an empty string is a value and is returned as one.
  if (it == values_.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

double Args::number(std::string_view key) const { return values_.at(key).get<double>(); }
std::int32_t Args::i32(std::string_view key) const { return values_.at(key).get<std::int32_t>(); }
std::uint64_t Args::u64(std::string_view key) const { return values_.at(key).get<std::uint64_t>(); }
bool Args::boolean(std::string_view key) const { return values_.at(key).get<bool>(); }

std::vector<std::string> Args::text_list(std::string_view key) const {
  return values_.at(key).get<std::vector<std::string>>();
}

std::vector<RenamePair> Args::rename_pairs(std::string_view key) const {
  std::vector<RenamePair> out;
  for (const auto& item : values_.at(key)) {
    // The two accepted forms may be mixed in one list: {"from":"a","to":"b"} and ["a","b"] give
    // the same pair, and the order of the list is kept.
    if (item.is_object()) {
      out.push_back({item.at("from").get<std::string>(), item.at("to").get<std::string>()});
    } else {
      out.push_back({item.at(0).get<std::string>(), item.at(1).get<std::string>()});
    }
  }
  return out;
}

std::optional<std::vector<std::uint64_t>> Args::opt_u64_list(std::string_view key) const {
  const auto it = values_.find(key);
  // nullopt means that no list was given; an empty array comes back as an empty vector, so callers
  // can tell the two apart.
  if (it == values_.end() || it->is_null()) return std::nullopt;
  return it->get<std::vector<std::uint64_t>>();
}

json Args::any(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? json(nullptr) : *it;
}

}  // namespace tavrin::bridge
