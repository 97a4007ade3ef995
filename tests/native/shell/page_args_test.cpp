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
  }
}

TEST(PageArgs, EmptyArgumentsAreAnEmptyObjectAndOtherValuesAreRefused) {
  struct Case {
    QJsonValue value;
    base::Result<json> want;
  };
  const base::Failure not_object{kNotAnObjectText};
  const base::Failure too_deep{kTooDeepText};
  const base::Failure not_unicode{kNotUnicodeText};
  const Case cases[] = {
      {QJsonValue(QJsonValue::Null), json::object()},
      {QJsonValue(QJsonValue::Undefined), json::object()},
      {QJsonValue(), json::object()},
      {channel_value("[1]"), not_object},
      {channel_value("\"text\""), not_object},
      {channel_value("3"), not_object},
      {channel_value("true"), not_object},
      // A string with half a surrogate pair has no UTF-8 form.
      {channel_value(R"({"a":"\ud800"})"), not_unicode},
      {channel_value(R"({"a":"\udc00x"})"), not_unicode},
      {channel_value(R"({"\ud800":1})"), not_unicode},
      {channel_value(R"({"a":["ok","\ud83d"]})"), not_unicode},
      {channel_value(R"({"name":"a\ud83d"})"), not_unicode},
      // The object itself is the first level.
      {channel_value(R"({"payload":)" + nested(128) + "}"), too_deep},
      {channel_value(R"({"a":{"b":)" + nested(127) + "}}"), too_deep},
      {channel_value(R"({"payload":)" + nested(1000) + "}"), too_deep},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_page_args(c.value), c.want) << QJsonDocument(QJsonArray{c.value}).toJson().left(60).toStdString();
  }
}

}  // namespace
}  // namespace tavrin::shell
