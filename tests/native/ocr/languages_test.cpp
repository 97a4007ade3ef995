/*
 * Checks how language choices turn into recognizer data names. An explicit tag goes through
 * parse_language_tag and then language_for_tag, while locale variables go through user_locales and
 * then user_languages, which gives a list in order of preference. The locale cases read a map
 * through a lookup function and so do not depend on the process environment; the data folder case
 * does change that environment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ocr/language_tag.h"
#include "ocr/ocr_languages.h"
#include "support/temp_dir.h"

namespace tavrin::ocr {
namespace {

// Well-formed does not mean recognizable: "tlh" and "i-klingon" parse here, yet language_for_tag
// finds nothing for them.
TEST(LanguageTag, AcceptsWellFormedTagsOfEveryShape) {
  for (const char* tag : {"en", "EN-us", "zh-Hans-CN", "zh-Hant-TW", "zh", "zh-CN", "de-CH-1901", "es-419",
                          "sl-rozaj-biske", "zh-yue-HK", "en-a-bbb-x-ccc", "x-whatever", "i-klingon", "zh-min-nan",
                          "en-GB-oed", "tlh", "abcd", "abcdefgh", "sr-Latn-RS", "hy-Latn-IT-arevela", "de-DE-u-co-phonebk"}) {
    EXPECT_TRUE(parse_language_tag(tag).has_value()) << tag;
  }
}

TEST(LanguageTag, RefusesMalformedTags) {
  // A subtag holds at most eight characters, so "abcdefghi" fails where "abcdefgh" passes. The
  // single letter in "en-a-b" opens an extension, which needs a subtag of at least two characters
  // after it.
  for (const char* tag : {"", "e", "en_US", "en-", "-en", "en--US", "abcdefghi", "12", "en-US-", "zh-Hans-CN-x",
                          "en-a", "en-a-b", "x", "en-US-x", "中文", "en US", "en-123456789", "de-1901-x-"}) {
    EXPECT_FALSE(parse_language_tag(tag).has_value()) << tag;
  }
}

TEST(LanguageTag, ChoosesTheRecognizerByLanguageScriptAndRegion) {
  // An empty value means no recognizer. Bare "zh" gives simplified Chinese, while the regions TW
  // and HK give traditional even without a script subtag.
  const std::map<std::string, std::string> expected{
      {"zh-Hans-CN", "chi_sim"}, {"zh-Hant-TW", "chi_tra"}, {"en-US", "eng"}, {"ja-JP", "jpn"},
      {"ko-KR", "kor"},          {"fr-FR", "fra"},          {"de-DE", "deu"}, {"es-ES", "spa"},
      {"it-IT", "ita"},          {"pt-BR", "por"},          {"ru-RU", "rus"}, {"zh", "chi_sim"},
      {"zh-CN", "chi_sim"},      {"zh-TW", "chi_tra"},      {"zh-HK", "chi_tra"}, {"ZH-hant", "chi_tra"},
      {"en", "eng"},             {"en-GB", "eng"},          {"tlh", ""},      {"x-private", ""},
      {"i-klingon", ""},         {"zh-yue", ""},
  };
  for (const auto& [tag, data] : expected) {
    const auto parsed = parse_language_tag(tag);
    ASSERT_TRUE(parsed) << tag;
    const auto language = language_for_tag(*parsed);
    EXPECT_EQ(language ? std::string(language->data) : "", data) << tag;
  }
  // The language found carries its own full tag, not the shorter one it was looked up by.
  EXPECT_EQ(language_for_tag(*parse_language_tag("zh-CN"))->tag, "zh-Hans-CN");
  EXPECT_EQ(language_for_tag(*parse_language_tag("en"))->tag, "en-US");
}

TEST(UserLanguages, FollowTheLocaleVariablesAsGettextDoes) {
  using Env = std::map<std::string, std::string>;
  const struct {
    const char* name;
    Env env;
    std::vector<std::string> data;
  } cases[] = {
      {"nothing set", {}, {}},
      {"LANG alone", {{"LANG", "zh_CN.UTF-8"}}, {"chi_sim"}},
      {"Taiwan", {{"LANG", "zh_TW.UTF-8"}}, {"chi_tra"}},
      {"C is English", {{"LANG", "C.UTF-8"}}, {"eng"}},
      {"POSIX is English", {{"LC_ALL", "POSIX"}}, {"eng"}},
      {"LC_ALL before LC_MESSAGES before LANG", {{"LC_ALL", "de_DE@euro"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, {"deu"}},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "ja_JP"}}, {"fra"}},
      {"LANGUAGE first, then the locale, each once", {{"LANGUAGE", "zh_CN:en_US:zh"}, {"LANG", "en_GB.UTF-8"}}, {"chi_sim", "eng"}},
      {"LANGUAGE ignored under C", {{"LANGUAGE", "zh_CN"}, {"LANG", "C"}}, {"eng"}},
      {"LANGUAGE ignored without a locale", {{"LANGUAGE", "zh_CN"}}, {}},
      {"unknown languages are skipped", {{"LANGUAGE", "nl_NL::tlh"}, {"LANG", "ko_KR.UTF-8"}}, {"kor"}},
  };
  for (const auto& c : cases) {
    // An unset name gives null, as with getenv; otherwise the pointer leads into c.env, which
    // outlives the call.
    const auto locales = user_locales([&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    std::vector<std::string> data;
    for (const OcrLanguage& language : user_languages(locales)) data.emplace_back(language.data);
    // Order counts too. LANGUAGE zh_CN:en_US:zh with LANG en_GB maps to chi_sim, eng, chi_sim,
    // eng, and dropping the repeats leaves chi_sim, eng.
    EXPECT_EQ(data, c.data) << c.name;
  }
}

TEST(UserLanguages, TheDataFolderComesFromTessdataPrefix) {
  tavrin::testing::TempDir dir;
  ::setenv("TESSDATA_PREFIX", dir.path.c_str(), 1);
  EXPECT_EQ(current_environment().data_dir, dir.path);
  ::unsetenv("TESSDATA_PREFIX");
  EXPECT_EQ(current_environment().data_dir, default_data_dir());

  // The folder exists but holds no eng.traineddata yet; adding that file alone turns the answer to
  // true.
  EXPECT_FALSE(is_installed(dir.path, {"eng", "en-US"}));
  dir.file("eng.traineddata", "x");
  EXPECT_TRUE(is_installed(dir.path, {"eng", "en-US"}));
}

}  // namespace
}  // namespace tavrin::ocr
