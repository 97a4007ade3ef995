// Fuzz target: the `json` tool's reader and pretty writer. On UTF-8 text the reader accepts
// exactly what the strict reader accepts (but for equal keys, which it keeps, and nesting past
// its limit), and its pretty text reads back to the same value and the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "base/json.h"
#include "base/utf8.h"
#include "fuzz_fail.h"
#include "textops/json_document.h"
#include "textops/json_pretty.h"
#include "textops/json_text.h"

using namespace tavrin;
using tavrin::fuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)textops::format_json(input);

  const auto read = textops::read_json(input);
  const auto* doc = std::get_if<textops::JsonDocument>(&read);
  const std::string pretty = doc ? textops::write_json_pretty(*doc) : std::string();
  // Every text the tool is given is UTF-8 (the pages' texts, the clipboard's, files checked
  // first); other bytes are only read, not judged.
  if (!base::is_valid_utf8(input)) return 0;

  const auto strict = base::parse_json_strict(input);
  const bool strict_accepts = !base::failed(strict);
  const std::string why = base::error_of(strict).value_or(std::string());
  // Equal keys in one object the tool keeps and the strict reader refuses; the text must
  // still be JSON.
  const bool only_equal_keys = why.starts_with("duplicate key") && input.find('\0') == std::string_view::npos &&
                               nlohmann::json::accept(input);
  if (doc && !strict_accepts && !only_equal_keys) fail("the reader accepts a text that is not JSON", input, why);
  if (!doc && strict_accepts && std::get<textops::JsonError>(read).kind != textops::JsonErrorKind::TooDeep) {
    fail("the reader refuses JSON", input);
  }
  if (!doc) return 0;

  const auto reread = textops::read_json(pretty);
  const auto* redoc = std::get_if<textops::JsonDocument>(&reread);
  if (!redoc) fail("the pretty text does not read back", input, pretty);
  const std::string again = textops::write_json_pretty(*redoc);
  if (again != pretty) fail("the pretty text changes when written again", pretty, again);
  // Equal keys: the last one counts, in the pretty text as in the JSON library.
  if (nlohmann::json::parse(input, nullptr, false) != nlohmann::json::parse(pretty, nullptr, false)) {
    fail("the pretty text means another value", input, pretty);
  }
  return 0;
}
