#include "shell/page_args.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <string>

namespace tavrin::shell {
namespace {

using nlohmann::json;

// The value the channel hands over for `text` in its message.
QJsonValue channel_value(const std::string& text) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + text + "]"), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return doc.array().at(0);
}

std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Arguments come out as a JSON reader makes them of the same text: the same strings, the same
// number types (unsigned when not negative, a double when not an integer or too large).
TEST(PageArgs, ReadsValuesAsAJsonReaderDoes) {
  const std::string texts[] = {
      R"({"s":"plain","e":"q\"b\\s\/b\bf\fn\nr\rt\t","u":"\u00e9\u5c9a\ud83d\ude00\u0000"})",
      "{\"raw\":\"\xe5\xb2\x9a \xf0\x9f\x98\x80\",\"\xe9\x94\xae\":1}",
      R"({"n":[0,1,-1,9007199254740993,-9223372036854775808,9223372036854775807,10000000000000000000]})",
      R"({"f":[0.5,-0.5,1e300,1e-300,12345678901234567890123,1.7976931348623157e308]})",
      R"({"l":[true,false,null],"o":{},"a":[],"d":{"k":{"j":[1,[2,[3]]]}}})",
      R"({"payload":)" + nested(127) + "}",
  };
  for (const auto& text : texts) {
    const auto read = read_page_args(channel_value(text));
    ASSERT_FALSE(base::failed(read)) << text;
    const json expected = json::parse(text);
    EXPECT_EQ(std::get<json>(read), expected) << text;
    EXPECT_EQ(std::get<json>(read).dump(), expected.dump()) << text;
    // An upload of the same text reads the same.
    const auto uploaded = read_page_args_text(text);
    ASSERT_FALSE(base::failed(uploaded)) << text;
    EXPECT_EQ(std::get<json>(uploaded).dump(), expected.dump()) << text;
  }
}

TEST(PageArgs, EmptyArgumentsAreAnEmptyObjectAndOtherValuesAreRefused) {
  for (const QJsonValue& empty : {QJsonValue(QJsonValue::Null), QJsonValue(QJsonValue::Undefined), QJsonValue()}) {
    EXPECT_EQ(read_page_args(empty), base::Result<json>(json::object()));
  }
  EXPECT_EQ(read_page_args_text("null"), base::Result<json>(json::object()));

  struct Case {
    std::string text;
    base::Result<json> want;
  };
  const base::Failure not_object{kNotAnObjectText};
  const base::Failure too_deep{kTooDeepText};
  const base::Failure not_unicode{kNotUnicodeText};
  const Case cases[] = {
      {"[1]", not_object},
      {"\"text\"", not_object},
      {"3", not_object},
      {"true", not_object},
      // A string with half a surrogate pair has no UTF-8 form.
      {R"({"a":"\ud800"})", not_unicode},
      {R"({"a":"\udc00x"})", not_unicode},
      {R"({"\ud800":1})", not_unicode},
      {R"({"a":["ok","\ud83d"]})", not_unicode},
      {R"({"name":"a\ud83d"})", not_unicode},
      // The object itself is the first level.
      {R"({"payload":)" + nested(128) + "}", too_deep},
      {R"({"a":{"b":)" + nested(127) + "}}", too_deep},
      {R"({"payload":)" + nested(1000) + "}", too_deep},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_page_args(channel_value(c.text)), c.want) << c.text.substr(0, 60);
    // An upload of the same text is refused alike.
    EXPECT_EQ(read_page_args_text(c.text), c.want) << c.text.substr(0, 60);
  }
}

// Long strings of an upload are read past the JSON reader when they need no unescaping; the
// value and the refusals stay the reader's, wherever such strings stand among the others.
TEST(PageArgs, AnUploadWithLongStringsReadsAsTheReaderMakesIt) {
  const std::string plain(70 * 1024, 'a');
  const std::string wide = "\xe5\xb2\x9a" + std::string(70 * 1024, 'b') + "\xf0\x9f\x98\x80";
  const std::string escaped = std::string(70 * 1024, 'c') + "\\\"q\\n";
  const std::string q = "\"";
  const std::string read_alike[] = {
      "{" + q + "data" + q + ":" + q + plain + q + "}",
      "{" + q + "path" + q + ":" + q + "/t\\\"x" + q + ",\n \"data\" : " + q + wide + q + " }",
      "{" + q + "k" + q + ":[" + q + "s" + q + "," + q + plain + q + "," + q + escaped + q + ",\"\",1," + q + wide + q + "]}",
      "{" + q + plain + q + ":" + q + plain + "x" + q + "," + q + "o" + q + ":{" + q + wide + q + " :" + q + "v" + q + "}}",
      "{" + q + "a" + q + ":[[[" + q + plain + q + "]]]," + q + "b" + q + ":" + q + wide + q + "}",
  };
  for (const auto& text : read_alike) {
    const auto read = read_page_args_text(text);
    ASSERT_FALSE(base::failed(read)) << text.substr(0, 60);
    EXPECT_EQ(std::get<json>(read), json::parse(text)) << text.substr(0, 60);
  }

  struct Case {
    std::string text;
    base::Failure want;
  };
  const Case refused[] = {
      {"{" + q + "a" + q + ":" + q + plain + "\x01" + q + "}", base::Failure{kNotAnObjectText}},
      {"{" + q + "a" + q + ":" + q + plain + "\xc3" + q + "}", base::Failure{kNotAnObjectText}},
      {"{" + q + "a" + q + ":" + q + plain + "\\ud800" + q + "}", base::Failure{kNotUnicodeText}},
      {"{" + q + "a" + q + ":" + q + plain + q + " " + q + "b" + q + "}", base::Failure{kNotAnObjectText}},
      {"{" + q + "a" + q + ":" + q + plain, base::Failure{kNotAnObjectText}},
      {"[" + q + plain + q + "]", base::Failure{kNotAnObjectText}},
      {"{" + q + "a" + q + ":" + nested(128).insert(128, q + plain + q) + "}", base::Failure{kTooDeepText}},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(read_page_args_text(c.text), base::Result<json>(c.want)) << c.text.substr(0, 60);
  }
}

// An upload arrives as text from outside the channel: what is no JSON is no argument object.
TEST(PageArgs, AnUploadThatIsNoJsonIsRefusedAsNoObject) {
  // A number past a double's range is no value either (the reader throws another error for it).
  const std::string texts[] = {"",        "{",    "{\"a\":1",           "{\"a\":1}x", "{'a':1}",
                               "\xff",    "{\"a\":\"\xc3\"}", "{\"a\":1e999}", "{\"a\":[-1e400]}"};
  for (const auto& text : texts) {
    EXPECT_EQ(read_page_args_text(text), base::Result<json>(base::Failure{kNotAnObjectText})) << text;
  }
}

}  // namespace
}  // namespace tavrin::shell
