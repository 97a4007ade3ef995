#include "base/json.h"

#include <set>
#include <vector>

#include "base/byte_scan.h"
#include "base/utf8.h"

namespace tavrin::base {

namespace {

struct DuplicateKey {
  std::string key;
};

// Plain runs are found eight bytes at a time and copied whole: a full clipboard history is about
// 10 MB of text, written on every change.
void append_valid_json_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Room for the plain case at once: a long text would otherwise be copied again as `out` grows.
  out.reserve(out.size() + s.size() + 2);
  out += '"';
  std::size_t i = 0;
  for (;;) {
    const std::size_t special = find_json_special(s, i);
    out.append(s, i, special - i);
    if (special == s.size()) break;
    const auto c = static_cast<unsigned char>(s[special]);
    i = special + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out += '"';
}

template <typename Json>
void append_compact(std::string& out, const Json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      append_json_string(out, value.template get_ref<const std::string&>());
      return;
    case nlohmann::json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        append_compact(out, item);
      }
      out += ']';
      return;
    }
    case nlohmann::json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        append_json_string(out, it.key());
        out += ':';
        append_compact(out, it.value());
      }
      out += '}';
      return;
    }
    default:
      // Numbers, booleans, null, binary: as the library writes them.
      out += value.dump();
  }
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  if (is_valid_utf8(text)) {
    append_valid_json_string(out, text);
  } else {
    append_valid_json_string(out, decode_utf8_lossy(text));
  }
}

std::string dump_compact(const nlohmann::json& value) {
  std::string out;
  append_compact(out, value);
  return out;
}

std::string dump_compact(const nlohmann::ordered_json& value) {
  std::string out;
  append_compact(out, value);
  return out;
}

Result<nlohmann::json> parse_json_strict(std::string_view text) {
  std::vector<std::set<std::string>> open_objects;
  auto callback = [&](int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
        open_objects.emplace_back();
        break;
      case E::key:
        if (!open_objects.back().insert(parsed.get<std::string>()).second) {
          throw DuplicateKey{parsed.get<std::string>()};
        }
        break;
      case E::object_end:
        open_objects.pop_back();
        break;
      default:
        break;
    }
    return true;
  };
  // Our files never start with a byte-order mark; nlohmann would skip it silently.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    return Failure{"unexpected byte-order mark"};
  }
  // nlohmann ends the text at a NUL byte outside a string and ignores what follows; JSON text
  // holds none (a string escapes it).
  if (text.find('\0') != std::string_view::npos) {
    return Failure{"unexpected NUL byte"};
  }
  try {
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), callback,
                                                 /*allow_exceptions=*/true,
                                                 /*ignore_comments=*/false);
    return value;
  } catch (const DuplicateKey& dup) {
    return Failure{"duplicate key \"" + dup.key + "\""};
  } catch (const nlohmann::json::exception& e) {
    return Failure{e.what()};
  }
}

}  // namespace tavrin::base
