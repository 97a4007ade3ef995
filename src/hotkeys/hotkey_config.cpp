/*
 * Turns a list of hotkey bindings into the text of the state file and back, and tells which
 * shortcuts are reserved. Writing builds the text by hand, so that layout and key order are fixed.
 * Reading runs the strict JSON parser and then passes the value down from the root to the list to
 * a single binding. A reader that meets a wrong type reports it upward, so one bad value makes the
 * whole text unreadable instead of giving part of a list. No state is kept between calls.
 */
#include "hotkeys/hotkey_config.h"

#include <system_error>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "base/json.h"
#include "platform/accelerator.h"

namespace tavrin::hotkeys {

namespace {

using nlohmann::json;

// The surrounding quotes must come from append_json_string, since format_hotkey_config adds none
// of its own around these values.
std::string json_string(const std::string& text) {
  std::string out;
  base::append_json_string(out, text);
  return out;
}

bool read_string(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

bool read_ok(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

// Null is a good value here and clears `out`, so a true result with no text differs from the false
// given for a number or an object.
bool read_error(const json& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return true;
  }
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

// Fields left out keep the defaults of HotkeyBinding: ["Ctrl+D", "dedupe", true] gives ok true and
// no error.
std::optional<HotkeyBinding> read_binding(const json& v) {
  HotkeyBinding b;
  if (v.is_object()) {
    const auto accelerator = v.find("accelerator");
    const auto tool_id = v.find("tool_id");
    if (accelerator == v.end() || tool_id == v.end()) return std::nullopt;
    if (!read_string(*accelerator, b.accelerator) || !read_string(*tool_id, b.tool_id)) {
      return std::nullopt;
    }
    // A missing key passes, a present one of the wrong type does not: "ok": 1 rejects the binding
    // and with it the list.
    if (const auto ok = v.find("ok"); ok != v.end() && !read_ok(*ok, b.ok)) return std::nullopt;
    if (const auto error = v.find("error"); error != v.end() && !read_error(*error, b.error)) {
      return std::nullopt;
    }
    return b;
  }
  // The lower bound makes v[0] and v[1] exist before they are read; a fifth element has no meaning
  // here and rejects the binding.
  if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
    if (!read_string(v[0], b.accelerator) || !read_string(v[1], b.tool_id)) return std::nullopt;
    if (v.size() >= 3 && !read_ok(v[2], b.ok)) return std::nullopt;
    if (v.size() == 4 && !read_error(v[3], b.error)) return std::nullopt;
    return b;
  }
  return std::nullopt;
}

std::optional<std::vector<HotkeyBinding>> read_list(const json& v) {
  if (!v.is_array()) return std::nullopt;
  std::vector<HotkeyBinding> bindings;
  bindings.reserve(v.size());
  for (const json& element : v) {
    auto binding = read_binding(element);
    if (!binding) return std::nullopt;
    bindings.push_back(std::move(*binding));
  }
  return bindings;
}

}  // namespace

std::string format_hotkey_config(const std::vector<HotkeyBinding>& bindings) {
  // The loop form would put the closing bracket on a line of its own, so the empty list gets its
  // own text.
  if (bindings.empty()) return "{\n  \"bindings\": []\n}";
  std::string out = "{\n  \"bindings\": [\n";
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const HotkeyBinding& b = bindings[i];
    out += "    {\n";
    out += "      \"accelerator\": " + json_string(b.accelerator) + ",\n";
    out += "      \"tool_id\": " + json_string(b.tool_id) + ",\n";
    // The std::string is needed because two plain character pointers cannot be joined with +.
    out += std::string("      \"ok\": ") + (b.ok ? "true" : "false") + ",\n";
    out += "      \"error\": " + (b.error ? json_string(*b.error) : std::string("null")) + "\n";
    // JSON allows no comma after the last element: of two bindings, the first ends in "}," and the
    // second in "}".
    out += i + 1 < bindings.size() ? "    },\n" : "    }\n";
  }
  out += "  ]\n}";
  return out;
}

std::optional<std::vector<HotkeyBinding>> parse_hotkey_config(std::string_view text) {
  const auto parsed = base::parse_json_strict(text);
  const auto* root = std::get_if<nlohmann::json>(&parsed);
  if (!root) return std::nullopt;
  if (root->is_object()) {
    const auto list = root->find("bindings");
    if (list == root->end()) return std::vector<HotkeyBinding>{};
    return read_list(*list);
  }
  if (root->is_array()) {
    if (root->empty()) return std::vector<HotkeyBinding>{};
    // The list sits one level down: [[["Ctrl+D", "dedupe"]]] holds one binding, while a root array
    // of two elements falls through to nullopt.
    if (root->size() == 1) return read_list((*root)[0]);
  }
  return std::nullopt;
}

HotkeyConfigLoad load_hotkey_config(const std::filesystem::path& path) {
  return base::load_state_file<std::vector<HotkeyBinding>>(path, parse_hotkey_config);
}

base::Result<base::Done> save_hotkey_config(const std::filesystem::path& path,
                                            const std::vector<HotkeyBinding>& bindings) {
  // A bare file name has an empty parent path, so there is no folder to create.
  if (path.has_parent_path()) base::create_private_folder(path.parent_path());
  return base::write_file_atomically(path, format_hotkey_config(bindings));
}

nlohmann::ordered_json binding_to_json(const HotkeyBinding& binding) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["accelerator"] = binding.accelerator;
  out["tool_id"] = binding.tool_id;
  out["ok"] = binding.ok;
  // A default-made JSON value is null, so the key is present even when there is no error.
  out["error"] = binding.error ? nlohmann::ordered_json(*binding.error) : nlohmann::ordered_json();
  return out;
}

nlohmann::ordered_json bindings_to_json(const std::vector<HotkeyBinding>& bindings) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& b : bindings) list.push_back(binding_to_json(b));
  return list;
}

// Compares parsed keys instead of text, so order and spelling do not matter; text that does not
// parse names no keys and gives false.
bool is_emergency_stop_shortcut(std::string_view accelerator) {
  const auto parsed = platform::parse_accelerator(accelerator);
  const auto* keys = std::get_if<platform::Accelerator>(&parsed);
  if (!keys) return false;
  const auto stop = platform::parse_accelerator(kEmergencyStopShortcut);
  // std::get throws when the variant holds the other type, so kEmergencyStopShortcut has to stay a
  // spelling that parse_accelerator accepts.
  return *keys == std::get<platform::Accelerator>(stop);
}

bool is_ring_shortcut(std::string_view accelerator) {
  constexpr std::string_view kRing = "ctrl+backquote";
  // Equal lengths keep accelerator[i] in range below; "Ctrl+`" has 6 characters against 14 and
  // stops here.
  if (accelerator.size() != kRing.size()) return false;
  for (std::size_t i = 0; i < kRing.size(); ++i) {
    char c = accelerator[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kRing[i]) return false;
  }
  return true;
}

}  // namespace tavrin::hotkeys
