/*
 * Maps language tags and locale names to Tesseract data through one table, and gathers the
 * environment that recognition needs. Tags and locales are both reduced to language, script and
 * region and meet in lookup. For the user's languages, user_locales produces ordered names and
 * user_languages turns them into recognizers.
 */
#include "ocr/ocr_languages.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

#include "base/ascii.h"

namespace tavrin::ocr {

namespace {

struct Row {
  std::string_view iso;  // ISO 639-1
  OcrLanguage language;
};

// The languages the OCR panel offers.
constexpr std::array<Row, 10> kLanguages{{
    {"zh", {"chi_sim", "zh-Hans-CN"}},
    {"en", {"eng", "en-US"}},
    {"ja", {"jpn", "ja-JP"}},
    {"ko", {"kor", "ko-KR"}},
    {"fr", {"fra", "fr-FR"}},
    {"de", {"deu", "de-DE"}},
    {"es", {"spa", "es-ES"}},
    {"it", {"ita", "it-IT"}},
    {"pt", {"por", "pt-BR"}},
    {"ru", {"rus", "ru-RU"}},
}};
// Kept outside the table because lookup there goes by language code alone, and "zh" already leads
// to the simplified data.
constexpr OcrLanguage kTraditionalChinese{"chi_tra", "zh-Hant-TW"};

// Compares exactly, so callers must pass lower case. The Chinese test has to come before the
// table, whose "zh" row would otherwise win.
std::optional<OcrLanguage> lookup(std::string_view language, std::string_view script, std::string_view region) {
  if (language == "zh" && (script == "hant" || region == "tw" || region == "hk" || region == "mo")) {
    return kTraditionalChinese;
  }
  for (const Row& row : kLanguages) {
    if (row.iso == language) return row.language;
  }
  return std::nullopt;
}

}  // namespace

std::optional<OcrLanguage> language_for_tag(const LanguageTag& tag) {
  if (tag.private_use || tag.grandfathered || tag.has_extlang) return std::nullopt;
  return lookup(tag.language, tag.script, tag.region);
}

std::optional<OcrLanguage> language_for_locale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view name = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  if (name == "C" || name == "POSIX") return lookup("en", "", "");
  // "zh_TW.UTF-8" has become "zh_TW" here: the cut is at 2, giving "zh" and "tw", hence chi_tra.
  const std::size_t cut = name.find_first_of("_-");
  const std::string language = base::ascii_lower(name.substr(0, cut));
  const std::string region = cut == std::string_view::npos ? std::string() : base::ascii_lower(name.substr(cut + 1));
  // What follows the separator may be a script instead of a region, as in "zh_Hant"; it then goes
  // into the script argument.
  if (region == "hant" || region == "hans") return lookup(language, region, "");
  return lookup(language, "", region);
}

std::vector<std::string> user_locales(const std::function<const char*(const char*)>& getenv) {
  auto value = [&getenv](const char* name) {
    const char* v = getenv(name);
    return std::string(v ? v : "");
  };
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    // A variable set to an empty string counts as unset, and the next one is tried.
    if (!locale.empty()) break;
  }
  std::vector<std::string> out;
  // The codeset is cut off so that "C.UTF-8" is treated like "C".
  const std::string plain = locale.substr(0, locale.find('.'));
  if (!locale.empty() && plain != "C" && plain != "POSIX") {
    const std::string list = value("LANGUAGE");
    std::size_t start = 0;
    while (start <= list.size()) {
      // The last entry has no colon, so its end is clamped to the list size; start then passes the
      // size and the loop ends. Empty entries are skipped: "zh_TW::en" gives "zh_TW" and "en".
      const std::size_t colon = std::min(list.find(':', start), list.size());
      if (colon > start) out.push_back(list.substr(start, colon - start));
      start = colon + 1;
    }
  }
  if (!locale.empty()) out.push_back(locale);
  return out;
}

std::vector<OcrLanguage> user_languages(const std::vector<std::string>& locales) {
  std::vector<OcrLanguage> out;
  for (const std::string& locale : locales) {
    const auto language = language_for_locale(locale);
    // Duplicates are judged by recognizer, not by locale name: "en_US", "en_GB", "de_DE" give eng,
    // then deu.
    if (language && std::find(out.begin(), out.end(), *language) == out.end()) out.push_back(*language);
  }
  return out;
}

std::filesystem::path default_data_dir() { return TAVRIN_TESSDATA_DIR; }

OcrEnvironment current_environment() {
  OcrEnvironment env;
  const char* prefix = std::getenv("TESSDATA_PREFIX");
  env.data_dir = (prefix && *prefix) ? std::filesystem::path(prefix) : default_data_dir();
  env.user_locales = user_locales([](const char* name) { return std::getenv(name); });
  return env;
}

bool is_installed(const std::filesystem::path& data_dir, const OcrLanguage& language) {
  std::error_code ec;
  // With the error_code overload, a path that cannot be examined counts as not installed instead
  // of throwing.
  return std::filesystem::is_regular_file(data_dir / (std::string(language.data) + ".traineddata"), ec);
}

}  // namespace tavrin::ocr
