/*
 * Turns Base64 text into recognised lines in four steps: decode the bytes, decode the image,
 * choose the languages, run the engine. Each step returns its failure at once, so the first
 * problem is the one reported: a bad image hides a bad tag.
 */
#include "ocr/ocr_image.h"

#include "base/base64.h"
#include "base/unicode.h"
#include "base/utf8.h"
#include "ocr/cjk_spaces.h"
#include "ocr/language_tag.h"
#include "ocr/messages.h"
#include "ocr/recognizer.h"

namespace tavrin::ocr {

namespace {

// The languages to load ("chi_sim+eng") and the tag of the first, or the failure text.
struct Choice {
  std::string data;
  std::string tag;
};

// A requested tag is binding: if it is malformed, unknown or not installed, the call fails and
// does not fall back to the user's languages. Only an absent or blank tag leads to the loop below.
base::Result<Choice> choose(const std::optional<std::string>& requested, const OcrEnvironment& env) {
  const std::string tag =
      requested ? std::string(base::trim_white_space(base::decode_utf8_lossy(*requested))) : std::string();
  if (!tag.empty()) {
    const auto parsed = parse_language_tag(tag);
    if (!parsed) return base::Failure{messages::unknown_tag(tag)};
    const auto language = language_for_tag(*parsed);
    if (!language || !is_installed(env.data_dir, *language)) return base::Failure{messages::not_installed(tag)};
    return Choice{std::string(language->data), std::string(language->tag)};
  }
  Choice choice;
  for (const OcrLanguage& language : user_languages(env.user_locales)) {
    if (!is_installed(env.data_dir, language)) continue;
    // Empty data means that no installed language has been found yet, so this one gives the tag.
    // With Chinese and English both installed, data becomes "chi_sim+eng" and tag stays
    // "zh-Hans-CN"; without the Chinese file they are "eng" and "en-US".
    if (choice.data.empty()) {
      choice.tag = language.tag;
    } else {
      choice.data += '+';
    }
    choice.data += language.data;
  }
  if (choice.data.empty()) return base::Failure{messages::none_available()};
  return choice;
}

}  // namespace

base::Result<OcrResult> ocr_image(std::string_view image_base64, const std::optional<std::string>& language,
                                  const OcrEnvironment& env) {
  const auto bytes = base::base64_decode_lenient(image_base64);
  if (!bytes) return base::Failure{messages::not_base64()};
  auto image = decode_image(*bytes);
  if (const auto* failure = std::get_if<EngineFailure>(&image)) {
    return base::Failure{messages::failed(failure->zh, failure->en)};
  }
  auto choice = choose(language, env);
  if (auto* failure = std::get_if<base::Failure>(&choice)) return std::move(*failure);
  const Choice& chosen = std::get<Choice>(choice);

  EngineLines engine = recognize_image(std::get<Image>(image), env.data_dir, chosen.data);
  if (const auto* failure = std::get_if<EngineFailure>(&engine)) {
    return base::Failure{messages::failed(failure->zh, failure->en)};
  }

  OcrResult result;
  result.language = chosen.tag;
  for (const std::string& line : std::get<std::vector<std::string>>(engine)) {
    result.lines.push_back(drop_cjk_spaces(line));
    // The break goes before every line but the first, so "a" and "b" give "a\nb". With no lines,
    // the result is a success with empty text.
    if (result.lines.size() > 1) result.text += '\n';
    result.text += result.lines.back();
  }
  return result;
}

}  // namespace tavrin::ocr
