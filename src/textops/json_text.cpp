/*
 * Reads the text as JSON and returns either its pretty form or a message saying what is wrong and
 * where. The error kind selects a Chinese and an English wording, the position is added to both,
 * and the UI language picks one.
 */
#include "textops/json_text.h"

#include <string>

#include "base/language.h"
#include "textops/json_document.h"
#include "textops/json_pretty.h"

namespace tavrin::textops {

namespace {

// Views of string literals, which stay valid for the whole run of the program.
struct Wording {
  std::string_view zh;
  std::string_view en;
};

// There is no default label, so compilers can warn about a kind without a wording; the empty pair
// after the switch is reached only by a value outside the enumerators.
Wording describe(JsonErrorKind kind) {
  switch (kind) {
    case JsonErrorKind::UnexpectedEnd: return {"内容意外结束", "unexpected end of input"};
    case JsonErrorKind::ExpectedValue: return {"这里应当是一个值", "expected a value"};
    case JsonErrorKind::ExpectedKey: return {"这里应当是带引号的键", "expected a quoted key"};
    case JsonErrorKind::ExpectedColon: return {"键后面应当是冒号", "expected ':' after the key"};
    case JsonErrorKind::ExpectedCommaOrBracket: return {"这里应当是 , 或 ]", "expected ',' or ']'"};
    case JsonErrorKind::ExpectedCommaOrBrace: return {"这里应当是 , 或 }", "expected ',' or '}'"};
    case JsonErrorKind::TrailingComma: return {"多余的逗号", "trailing comma"};
    case JsonErrorKind::TrailingCharacters: return {"值后面还有多余内容", "unexpected text after the value"};
    case JsonErrorKind::InvalidLiteral: return {"无法识别的字面量", "invalid literal"};
    case JsonErrorKind::InvalidNumber: return {"数字格式不对", "invalid number"};
    case JsonErrorKind::NumberOutOfRange: return {"数字超出范围", "number out of range"};
    case JsonErrorKind::InvalidEscape: return {"无效的转义", "invalid escape"};
    case JsonErrorKind::LoneSurrogate: return {"孤立的代理项转义", "lone surrogate in a \\u escape"};
    case JsonErrorKind::ControlCharacter: return {"字符串里有未转义的控制字符", "unescaped control character in a string"};
    // The number is spelled out in both texts and must be changed together with kMaxJsonDepth.
    case JsonErrorKind::TooDeep: return {"嵌套超过 128 层", "nested deeper than 128 levels"};
  }
  return {"", ""};
}

std::string invalid_message(const JsonError& error) {
  const Wording wording = describe(error.kind);
  const std::string line = std::to_string(error.line);
  const std::string column = std::to_string(error.column);
  // Chinese puts the position before the wording, English after it, so each sentence is built
  // separately.
  const std::string zh =
      "第 " + line + " 行第 " + column + " 列：" + std::string(wording.zh);
  const std::string en =
      std::string(wording.en) + " at line " + line + " column " + column;
  return base::localized("不是合法 JSON：" + zh, "Not valid JSON: " + en);
}

}  // namespace

std::variant<std::string, JsonInvalid> format_json(std::string_view text) {
  // Strings without escapes are still views into `text` here; the pretty text written below owns
  // its characters.
  auto read = read_json(text);
  if (const auto* error = std::get_if<JsonError>(&read)) return JsonInvalid{invalid_message(*error)};
  return write_json_pretty(std::get<JsonDocument>(read));
}

}  // namespace tavrin::textops
