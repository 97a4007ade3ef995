/*
 * Runs real recognition on images drawn during the test and checks text, lines, chosen language
 * and error messages. The fixture links two language models into a temporary folder and describes
 * it in an OcrEnvironment; image_of renders and encodes a picture, ocr_image takes it with an
 * optional tag, and failure_of turns the result into a comparable message. The message language is
 * global state, so it is set before each test and put back after it. The last test goes through
 * the command table instead and supplies its settings by process variables.
 */
#include "ocr/ocr_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/base64.h"
#include "base/language.h"
#include "bridge/task_runtime.h"
#include "ocr/ocr_commands.h"
#include "support/commands.h"
#include "support/temp_dir.h"
#include "support/text_images.h"

namespace tavrin::ocr {
namespace {

namespace fs = std::filesystem;
using tavrin::testing::read_file;
using tavrin::testing::render_blank;
using tavrin::testing::render_text;
using tavrin::testing::TempDir;

// Recognition against a data folder of our own holding English and simplified Chinese only.
class OcrImageTest : public ::testing::Test {
 protected:
  // The private folder makes "ja-JP" count as not installed even on a machine that has the
  // Japanese data. A failed ASSERT here ends the setup, and GoogleTest then skips the test body.
  void SetUp() override {
    base::set_ui_english(true);
    fs::create_directory(data.path / "tessdata");
    for (const char* name : {"eng", "chi_sim"}) {
      const fs::path file = default_data_dir() / (std::string(name) + ".traineddata");
      ASSERT_TRUE(fs::exists(file)) << file << " is missing: run scripts/setup";
      fs::create_symlink(file, data.path / "tessdata" / file.filename());
    }
    env.data_dir = data.path / "tessdata";
    // This locale stands for English, so a test that passes no tag gets "en-US" unless it changes
    // the list.
    env.user_locales = {"C.UTF-8"};
  }
  // Runs after a failed test as well, so the English setting does not leak into the next one.
  void TearDown() override { base::set_ui_english(false); }

  // The Base64 of an image of `text` drawn in `family`, in the format of `name`'s extension.
  std::string image_of(const std::string& text, const std::string& name, const std::string& family = "DejaVu Sans",
                       int point_size = 32) {
    const fs::path file = work.path / name;
    // ASSERT needs a function returning void, so a failed drawing is only recorded here and the
    // file is still read afterwards.
    EXPECT_TRUE(render_text(file, text, tavrin::testing::font_file(family), point_size)) << name;
    return base::base64_encode(read_file(file));
  }

  // A success gives a fixed text instead of an error, so a test that expects a failure shows a
  // plain mismatch.
  std::string failure_of(const base::Result<OcrResult>& result) {
    const auto* failure = std::get_if<base::Failure>(&result);
    return failure ? failure->message : "(succeeded)";
  }

  TempDir data;
  TempDir work;
  OcrEnvironment env;
};

TEST_F(OcrImageTest, ReadsEnglishTextInEveryImageFormat) {
  const std::string text = "The quick brown fox jumps\nover the lazy dog 2026";
  for (const char* name : {"a.png", "a.jpg", "a.bmp", "a.gif", "a.tif", "a.webp"}) {
    const auto result = ocr_image(image_of(text, name), std::string("en-US"), env);
    // Must stop the test on failure: std::get below throws when the result holds a Failure.
    ASSERT_FALSE(base::failed(result)) << name << ": " << failure_of(result);
    const OcrResult& ocr = std::get<OcrResult>(result);
    EXPECT_EQ(ocr.text, text) << name;
    EXPECT_EQ(ocr.lines, (std::vector<std::string>{"The quick brown fox jumps", "over the lazy dog 2026"})) << name;
    EXPECT_EQ(ocr.language, "en-US") << name;
  }
}

TEST_F(OcrImageTest, ReadsChineseWithoutBlanksBetweenTheCharacters) {
  const std::string text = "今天天气很好\n我们一起去公园";
  // The blanks around the tag are deliberate: it must be trimmed before it is parsed, and the
  // answer must carry the trimmed form.
  const auto result = ocr_image(image_of(text, "zh.png", "Noto Sans CJK SC", 40), std::string(" zh-Hans-CN "), env);
  ASSERT_FALSE(base::failed(result)) << failure_of(result);
  const OcrResult& ocr = std::get<OcrResult>(result);
  EXPECT_EQ(ocr.text, text);
  EXPECT_EQ(ocr.language, "zh-Hans-CN");
}

TEST_F(OcrImageTest, ABlankImageGivesNoText) {
  const fs::path file = work.path / "blank.png";
  ASSERT_TRUE(render_blank(file, 640, 480));
  // Finding no text is a success, not a failure. The lines are then an empty list rather than one
  // empty string, and the language is still reported.
  const auto result = ocr_image(base::base64_encode(read_file(file)), std::nullopt, env);
  ASSERT_FALSE(base::failed(result)) << failure_of(result);
  const OcrResult& ocr = std::get<OcrResult>(result);
  EXPECT_EQ(ocr.text, "");
  EXPECT_TRUE(ocr.lines.empty());
  EXPECT_EQ(ocr.language, "en-US");
}

// A tag that does not parse, such as "en_US" with its underscore, gets one message. A well-formed
// tag gets the other, whether its language is known but absent from the folder ("ja-JP") or has no
// recognizer ("tlh").
TEST_F(OcrImageTest, TagsThatAreMalformedUnknownOrNotInstalledFailWithTheTrimmedTag) {
  const std::string image = image_of("Tavrin", "t.png");
  const struct {
    const char* tag;
    const char* en;
    const char* zh;
  } cases[] = {
      {"en_US", "The system does not recognize the language tag \"en_US\"", "系统不认这个语言标签：en_US"},
      {" zh--CN ", "The system does not recognize the language tag \"zh--CN\"", "系统不认这个语言标签：zh--CN"},
      {"  ja-JP ", "The \"ja-JP\" OCR language pack is not installed", "系统没有装「ja-JP」的识别语言包"},
      {"zh-Hant-TW", "The \"zh-Hant-TW\" OCR language pack is not installed", "系统没有装「zh-Hant-TW」的识别语言包"},
      {"tlh", "The \"tlh\" OCR language pack is not installed", "系统没有装「tlh」的识别语言包"},
  };
  for (const auto& c : cases) {
    // The message language is switched between two otherwise equal calls, so the text has to be
    // chosen at the time of the call.
    base::set_ui_english(true);
    EXPECT_EQ(failure_of(ocr_image(image, std::string(c.tag), env)), c.en) << c.tag;
    base::set_ui_english(false);
    EXPECT_EQ(failure_of(ocr_image(image, std::string(c.tag), env)), c.zh) << c.tag;
  }
}

// A tag of nothing but white space counts as absent. Unlike an explicit "ja-JP", which fails when
// its data is missing, a Japanese locale is passed over: ja_JP then en_US ends at "en-US".
TEST_F(OcrImageTest, WithoutATagTheUsersLanguagesChoose) {
  const std::string image = image_of("Tavrin", "t.png");
  const struct {
    const char* name;
    std::optional<std::string> tag;
    std::vector<std::string> locales;
    std::string language;  // empty: none available
  } cases[] = {
      {"absent, C locale", std::nullopt, {"C"}, "en-US"},
      {"blank", std::string(" \t"), {"C"}, "en-US"},
      {"empty", std::string(""), {"C"}, "en-US"},
      {"Chinese first, English too", std::nullopt, {"zh_CN.UTF-8", "en_US.UTF-8"}, "zh-Hans-CN"},
      {"a missing language is passed over", std::nullopt, {"ja_JP.UTF-8", "en_US.UTF-8"}, "en-US"},
      {"only missing languages", std::nullopt, {"ja_JP.UTF-8"}, ""},
      {"no locale at all", std::nullopt, {}, ""},
  };
  for (const auto& c : cases) {
    env.user_locales = c.locales;
    const auto result = ocr_image(image, c.tag, env);
    if (c.language.empty()) {
      EXPECT_EQ(failure_of(result),
                "No OCR language pack is available. Install a Tesseract language package first (for example "
                "tesseract-ocr-eng)")
          << c.name;
      // A failed result holds no OcrResult, so the checks below cannot run for this row.
      continue;
    }
    ASSERT_FALSE(base::failed(result)) << c.name << ": " << failure_of(result);
    EXPECT_EQ(std::get<OcrResult>(result).language, c.language) << c.name;
    EXPECT_EQ(std::get<OcrResult>(result).text, "Tavrin") << c.name;
  }
  // The Chinese message names a different example package from the English one, so it is checked
  // separately.
  env.user_locales = {};
  base::set_ui_english(false);
  EXPECT_EQ(failure_of(ocr_image(image, std::nullopt, env)),
            "系统没有可用的识别语言包，请先安装 Tesseract 语言包（例如 tesseract-ocr-chi-sim）");
}

TEST_F(OcrImageTest, DataThatIsNoBase64OrNoImageFails) {
  // The asterisk is outside the Base64 alphabet, so this fails before any image decoding. The
  // plain text below is valid Base64 and gets as far as the image decoder.
  EXPECT_EQ(failure_of(ocr_image("iVBO*", std::nullopt, env)), "Data is not valid base64");
  const std::string not_an_image = base::base64_encode("this is plain text, not an image");
  EXPECT_EQ(failure_of(ocr_image(not_an_image, std::nullopt, env)),
            "Recognition failed: the data is not an image that can be decoded");
  // The image is decoded before the tag is looked at.
  EXPECT_EQ(failure_of(ocr_image(not_an_image, std::string("en_US"), env)),
            "Recognition failed: the data is not an image that can be decoded");
  base::set_ui_english(false);
  EXPECT_EQ(failure_of(ocr_image("iVBO*", std::nullopt, env)), "数据不是合法的 base64");
  EXPECT_EQ(failure_of(ocr_image(not_an_image, std::nullopt, env)), "识别失败：数据不是可以解码的图片");
}

TEST_F(OcrImageTest, TheCommandAnswersTheRecordOnATask) {
  ::setenv("TESSDATA_PREFIX", env.data_dir.c_str(), 1);
  ::setenv("LC_ALL", "C", 1);
  // The command receives no OcrEnvironment, so the data folder and locale have to be in the
  // process variables before it runs.
  const auto table = commands();
  bridge::TaskRuntime tasks;
  // A null language counts as no tag, so the C locale decides and the answer says "en-US".
  const auto answer = tavrin::testing::run_command(table, tasks, "ocr_image",
                                                   {{"pngBase64", image_of("Tavrin\nToolbox", "t.png")}, {"language", nullptr}});
  ::unsetenv("TESSDATA_PREFIX");
  ASSERT_TRUE(answer.ok) << answer.payload;
  // Comparing the raw text also fixes the order of the keys and requires the line break to be
  // escaped as a backslash and an n.
  EXPECT_EQ(answer.payload, R"({"text":"Tavrin\nToolbox","lines":["Tavrin","Toolbox"],"language":"en-US"})");
  EXPECT_EQ(table.front().kind, bridge::RunKind::Task);
}

}  // namespace
}  // namespace tavrin::ocr
