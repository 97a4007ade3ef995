/*
 * Converts the clipboard list between memory and its compact JSON text. Reading parses the whole
 * text first, then accepts a keyed or a positional form for the root and for each entry. Writing
 * builds the text by hand through one entry formatter, and its exact shape matters, because the
 * listing's array is cut out by offset instead of being parsed.
 */
#include "clipboard/clip_store.h"

#include "base/atomic_file.h"
#include "base/json.h"
#include "base/utf8.h"

namespace tavrin::clipboard {

namespace {

using nlohmann::json;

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
    // Positional form: ["hi", 5] gives the text "hi" with ts 5.
    text = &value[0];
    ts = &value[1];
  } else {
    return std::nullopt;
  }
  if (!text->is_string()) return std::nullopt;
  const auto stamp = read_ts(*ts);
  if (!stamp) return std::nullopt;
  // Moves the string out of the parsed tree to spare copying a long text; the tree's entry must
  // not be used for its text afterwards.
  return ClipItem{std::move(text->get_ref<std::string&>()), *stamp};
}

std::optional<std::vector<ClipItem>> read_list(json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<ClipItem> items;
  items.reserve(value.size());
  for (json& element : value) {
    auto item = read_item(element);
    // One bad entry rejects the whole list, so a partly read history is not mistaken for a
    // complete one.
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

}  // namespace

std::string format_clip_store(const std::vector<ClipItem>& items) {
  std::size_t size = 16;
  // The fixed part of an entry takes at most 38 bytes: 17 of punctuation and keys, 20 digits and a
  // comma. Escapes can exceed the estimate; the string then simply grows.
  for (const auto& item : items) size += item.text.size() + 40;
  std::string out;
  out.reserve(size);
  out += "{\"items\":[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    append_clip_item_json(out, items[i]);
  }
  out += "]}";
  return out;
}

void append_clip_item_json(std::string& out, const ClipItem& item) {
  out += "{\"text\":";
  base::append_json_string(out, item.text);
  out += ",\"ts\":";
  out += std::to_string(item.ts);
  out += '}';
}

std::string_view clip_list_of_store(std::string_view store_text) {
  constexpr std::string_view kHead = "{\"items\":";
  // Skips the 9 bytes of the head and drops the final brace: {"items":[]} has 12 bytes, so 2
  // remain, "[]". Text of any other shape would be cut wrongly.
  return store_text.substr(kHead.size(), store_text.size() - kHead.size() - 1);
}

std::optional<std::vector<ClipItem>> parse_clip_store(std::string_view text) {
  auto parsed = base::parse_json_strict(text);
  auto* root = std::get_if<nlohmann::json>(&parsed);
  if (!root) return std::nullopt;
  if (root->is_object()) {
    auto items = root->find("items");
    if (items == root->end()) return std::nullopt;
    return read_list(*items);
  }
  // The positional root wraps the list once more: [[["hi",5]]] holds a list of one entry.
  if (root->is_array() && root->size() == 1) return read_list((*root)[0]);
  return std::nullopt;
}

base::StateFileLoad<std::vector<ClipItem>> read_clip_store(const std::filesystem::path& path) {
  return base::load_state_file<std::vector<ClipItem>>(path, parse_clip_store);
}

base::Result<base::Done> write_clip_store(const std::filesystem::path& path, const std::vector<ClipItem>& items) {
  return base::write_file_atomically(path, format_clip_store(items));
}

nlohmann::ordered_json clip_items_to_json(const std::vector<ClipItem>& items) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Each inner pair starts with a string, so nlohmann builds an object from the braces, not an
  // array of pairs.
  for (const auto& item : items) list.push_back({{"text", item.text}, {"ts", item.ts}});
  return list;
}

}  // namespace tavrin::clipboard
