#pragma once
// Which Tesseract language data recognises a language: for a tag the panel sends, and for the
// user's languages, which on Linux come from the locale variables.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ocr/language_tag.h"

namespace tavrin::ocr {

// A recognizer language: Tesseract's data name and the tag the answer reports for it.
struct OcrLanguage {
  std::string_view data;  // "chi_sim": the file chi_sim.traineddata
  std::string_view tag;   // "zh-Hans-CN"
  bool operator==(const OcrLanguage&) const = default;
};

// The recognizer for a well-formed tag, by its primary language (Chinese: traditional for the
// script Hant or the regions TW, HK and MO, else simplified); nullopt when none is known.
std::optional<OcrLanguage> language_for_tag(const LanguageTag& tag);

// The recognizer for a locale name such as "zh_TW.UTF-8" or "de_DE@euro"; "C" and "POSIX"
// are English. nullopt when none is known.
std::optional<OcrLanguage> language_for_locale(std::string_view locale);

// The user's locale names in order of preference, as gettext reads them: the locale is the
// first set of LC_ALL, LC_MESSAGES and LANG; before it come the entries of LANGUAGE (a colon
// list), which count only when that locale is set and is not C or POSIX.
std::vector<std::string> user_locales(const std::function<const char*(const char*)>& getenv);

// The recognizers of those locales, in order, each once.
std::vector<OcrLanguage> user_languages(const std::vector<std::string>& locales);

// What recognition depends on outside the call: where the language data is and who the user is.
struct OcrEnvironment {
  std::filesystem::path data_dir;
  std::vector<std::string> user_locales;
};

// TESSDATA_PREFIX when set (the folder holding the .traineddata files), else the library's
// default folder; the user's locales from the process environment.
OcrEnvironment current_environment();

// The language data folder of the installed library.
std::filesystem::path default_data_dir();

// True when `data_dir` holds the data file of `language`.
bool is_installed(const std::filesystem::path& data_dir, const OcrLanguage& language);

}  // namespace tavrin::ocr
