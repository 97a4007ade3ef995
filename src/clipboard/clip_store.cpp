#include "clipboard/clip_store.h"

#include "util/atomic_file.h"
#include "util/strict_json.h"
#include "util/utf8.h"

namespace tavrin::clipboard {

namespace {

using nlohmann::json;

// Appends `s` as a JSON string exactly as util::dump_compact writes it. A hand-written loop
// because a full history is about 10 MB of text and is written on every change.
void append_json_string(std::string& out, std::string_view s) {
  if (!util::is_valid_utf8(s)) {
    // Never expected (texts arrive as UTF-8); let the JSON writer substitute the bad bytes.
    out += util::dump_compact(json(std::string(s)));
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run_start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s, run_start, i - run_start);
    run_start = i + 1;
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
  out.append(s, run_start, s.size() - run_start);
  out += '"';
}

// nlohmann keeps a literal with a minus sign as a signed integer even when it is "-0";
// only an unsigned value is a plain non-negative integer.
std::optional<std::uint64_t> read_ts(const json& value) {
  if (!value.is_number_unsigned()) return std::nullopt;
  return value.get<std::uint64_t>();
}

std::optional<ClipItem> read_item(json& value) {
  json* text = nullptr;
  json* ts = nullptr;
  if (value.is_object()) {
    auto t = value.find("text");
    auto s = value.find("ts");
    if (t == value.end() || s == value.end()) return std::nullopt;
    text = &*t;
    ts = &*s;
  } else if (value.is_array() && value.size() == 2) {
    text = &value[0];
    ts = &value[1];
  } else {
    return std::nullopt;
  }
  if (!text->is_string()) return std::nullopt;
  const auto stamp = read_ts(*ts);
  if (!stamp) return std::nullopt;
  return ClipItem{std::move(text->get_ref<std::string&>()), *stamp};
}

std::optional<std::vector<ClipItem>> read_list(json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<ClipItem> items;
  items.reserve(value.size());
  for (json& element : value) {
    auto item = read_item(element);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

}  // namespace

std::string format_clip_store(const std::vector<ClipItem>& items) {
  std::size_t size = 16;
  for (const auto& item : items) size += item.text.size() + 40;
  std::string out;
  out.reserve(size);
  out += "{\"items\":[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"text\":";
    append_json_string(out, items[i].text);
    out += ",\"ts\":";
    out += std::to_string(items[i].ts);
    out += '}';
  }
  out += "]}";
  return out;
}

std::optional<std::vector<ClipItem>> parse_clip_store(std::string_view text) {
  // The JSON parser would skip a byte-order mark; only JSON white space may precede the value.
  if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  auto root = util::parse_json_strict(text);
  if (!root) return std::nullopt;
  if (root->is_object()) {
    auto items = root->find("items");
    if (items == root->end()) return std::nullopt;
    return read_list(*items);
  }
  if (root->is_array() && root->size() == 1) return read_list((*root)[0]);
  return std::nullopt;
}

ClipStoreRead read_clip_store(const std::filesystem::path& path) {
  ClipStoreRead result;
  std::string text;
  result.state = util::read_state_file(path, text);
  if (result.state != util::StateFileRead::loaded) return result;
  if (auto items = parse_clip_store(text)) {
    result.items = std::move(*items);
  } else {
    result.state = util::StateFileRead::unparsable;
  }
  return result;
}

bool write_clip_store(const std::filesystem::path& path, const std::vector<ClipItem>& items,
                      std::string* error) {
  return util::write_file_atomically(path, format_clip_store(items), error);
}

json clip_items_to_json(const std::vector<ClipItem>& items) {
  json list = json::array();
  for (const auto& item : items) list.push_back({{"text", item.text}, {"ts", item.ts}});
  return list;
}

}  // namespace tavrin::clipboard
