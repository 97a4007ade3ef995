/*
 * Checks the clipboard history's JSON store from text to file. The parser is fed literal documents
 * it must refuse or accept, the formatter is compared byte for byte with fixed strings and with
 * the JSON library's own output, and then both are joined through a real file in a temporary
 * folder. Reading is lenient about layout but strict about values, while writing produces a single
 * form. The tables carry a name for each case, which is printed when a case fails.
 */
#include "clipboard/clip_store.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <stdlib.h>

#include <fstream>
#include <random>

#include "base/json.h"

namespace tavrin::clipboard {
namespace {

namespace fs = std::filesystem;

using tavrin::testing::TempDir;
using tavrin::testing::write_file;

// One bad part makes the whole document unreadable; no partial list comes back. A ts has to be
// written as a plain unsigned integer, so -0 and 2.0 are refused although their values are whole,
// and 18446744073709551616 is refused as one more than 64 bits can hold. Repeated keys are refused
// rather than resolved to one of the two values. The array form wraps exactly one list, so both []
// and [[],[]] fail.
TEST(ClipStoreRead, UnreadableForms) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"negative ts", R"({"items":[{"text":"a","ts":-1}]})"},
      {"minus zero ts", R"({"items":[{"text":"a","ts":-0}]})"},
      {"fractional ts", R"({"items":[{"text":"a","ts":1.5}]})"},
      {"whole float ts", R"({"items":[{"text":"a","ts":2.0}]})"},
      {"ts 2^64", R"({"items":[{"text":"a","ts":18446744073709551616}]})"},
      {"text after the value", R"({"items":[]}x)"},
      {"second value", R"({"items":[]}{})"},
      {"form feed after the value", "{\"items\":[]}\f"},
      {"byte-order mark", "\xEF\xBB\xBF{\"items\":[]}"},
      {"no items", R"({"list":[]})"},
      {"items twice", R"({"items":[],"items":[]})"},
      {"text twice in an entry", R"({"items":[{"text":"a","text":"b","ts":1}]})"},
      {"ts twice in an entry", R"({"items":[{"text":"a","ts":1,"ts":1}]})"},
      {"missing ts", R"({"items":[{"text":"a"}]})"},
      {"missing text", R"({"items":[{"ts":1}]})"},
      {"text not a string", R"({"items":[{"text":1,"ts":1}]})"},
      {"ts a string", R"({"items":[{"text":"a","ts":"1"}]})"},
      {"ts null", R"({"items":[{"text":"a","ts":null}]})"},
      {"items not a list", R"({"items":{}})"},
      {"entry a string", R"({"items":["a"]})"},
      {"short array entry", R"({"items":[["a"]]})"},
      {"long array entry", R"({"items":[["a",1,2]]})"},
      {"array entry with negative ts", R"([[["a",-1]]])"},
      {"empty outer array", "[]"},
      {"outer array of two", "[[],[]]"},
      {"a number", "1"},
      {"empty file", ""},
      {"invalid UTF-8 in a text", "{\"items\":[{\"text\":\"\xC3\",\"ts\":1}]}"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(parse_clip_store(c.text).has_value()) << c.name;
  }
}

// The list may sit under "items" or inside a one-element outer array, and each entry may be an
// object or a [text, ts] pair, even mixed within one list. Key order inside an entry does not
// matter, and unknown keys are skipped together with whatever is nested in them.
TEST(ClipStoreRead, AcceptedForms) {
  // The second ts is 2^64 - 1, the largest value accepted. It would lose digits if the parser went
  // through a double.
  const std::vector<ClipItem> two{{"a", 1}, {"b", 18446744073709551615ull}};
  const struct {
    const char* name;
    const char* text;
    std::vector<ClipItem> expected;
  } cases[] = {
      {"object form", R"({"items":[{"text":"a","ts":1},{"text":"b","ts":18446744073709551615}]})", two},
      {"array form", R"([[{"text":"a","ts":1},{"text":"b","ts":18446744073709551615}]])", two},
      {"two-element entries", R"({"items":[["a",1],["b",18446744073709551615]]})", two},
      {"mixed entries", R"([[["a",1],{"ts":18446744073709551615,"text":"b"}]])", two},
      {"unknown keys skipped", R"({"v":[1,{"x":2}],"items":[{"text":"a","extra":{"y":[]},"ts":1},)"
                               R"({"text":"b","ts":18446744073709551615,"z":null}],"w":"q"})", two},
      {"surrounding blanks", " \t\r\n{ \"items\" :\n[ [ \"a\" , 1 ] ,\t{\"text\":\"b\",\"ts\":18446744073709551615} ] }\r\n\t ", two},
      {"empty list", R"({"items":[]})", {}},
      {"escapes and non-ASCII", R"({"items":[{"text":"\u4e2d\n\"\\x","ts":0}]})", {{"中\n\"\\x", 0}}},
      {"repeats kept", R"({"items":[["a",2],["a",1]]})", {{"a", 2}, {"a", 1}}},
  };
  for (const auto& c : cases) {
    const auto got = parse_clip_store(c.text);
    // Stops here on a refusal, because the next line dereferences the optional.
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(*got, c.expected) << c.name;
  }
}

TEST(ClipStoreWrite, ExactBytes) {
  const struct {
    const char* name;
    std::vector<ClipItem> items;
    std::string expected;
  } cases[] = {
      {"empty", {}, R"({"items":[]})"},
      {"two entries in order", {{"b", 2}, {"a", 1}}, R"({"items":[{"text":"b","ts":2},{"text":"a","ts":1}]})"},
      {"non-ASCII as it is", {{"中文 é 😀", 0}}, R"({"items":[{"text":"中文 é 😀","ts":0}]})"},
      {"short escapes", {{"\"\\\b\t\n\f\r/", 5}}, R"({"items":[{"text":"\"\\\b\t\n\f\r/","ts":5}]})"},
      {"other controls lower-case", {{std::string("\x01\x1f\x0b", 3), 7}},
       R"({"items":[{"text":"\u0001\u001f\u000b","ts":7}]})"},
      {"NUL", {{std::string("a\0b", 3), 7}}, R"({"items":[{"text":"a\u0000b","ts":7}]})"},
      {"DEL as it is", {{"\x7f", 18446744073709551615ull}}, "{\"items\":[{\"text\":\"\x7f\",\"ts\":18446744073709551615}]}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_clip_store(c.items), c.expected) << c.name;
  }
}

// The hand-written string escaping must agree with the JSON writer byte for byte.
TEST(ClipStoreWrite, StringsMatchTheJsonWriter) {
  // Holds all 128 ASCII characters. They are appended one char at a time, so the NUL at the front
  // becomes part of the string instead of ending it.
  std::string every_ascii;
  for (int c = 0; c < 0x80; ++c) every_ascii += static_cast<char>(c);
  // The third text contains C3 28, which is not valid UTF-8, so both writers must also treat
  // broken input alike.
  std::vector<std::string> texts{every_ascii, "中\u3000\u2028\u00a0𝄞", "\xC3\x28 invalid", ""};
  // A fixed seed gives the same 50 texts on each run, so a mismatch can be repeated.
  std::mt19937 rng(7);
  // Five bytes per piece leave room for a four-byte UTF-8 character and its terminating NUL.
  const char pieces[][5] = {"a", "\"", "\\", "\n", "\x1f", "\x7f", "é", "中", "😀", "\t", "\x01"};
  for (int t = 0; t < 50; ++t) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += pieces[rng() % std::size(pieces)];
    texts.push_back(text);
  }
  for (const auto& text : texts) {
    // Just the text passes through the JSON library. The frame around it is spelled out, which
    // limits the comparison to the escaping.
    const std::string expected =
        "{\"items\":[{\"text\":" + base::dump_compact(nlohmann::json(text)) + ",\"ts\":1}]}";
    EXPECT_EQ(format_clip_store({{text, 1}}), expected);
  }
}

// Walks one path through the four read states: missing before the first write, loaded after it,
// unparsable once the content is spoiled, and read_failed when the path names a folder.
TEST(ClipStoreFile, RoundTripAndReadStates) {
  TempDir dir;
  const fs::path file = dir.path / "clipboard.json";

  EXPECT_EQ(read_clip_store(file).state, base::StateFileRead::missing);

  // The newline needs escaping on the way out and back, and the empty text must survive as an
  // entry of its own.
  const std::vector<ClipItem> items{{"x\ny", 3}, {"中", 2}, {"", 1}};
  ASSERT_FALSE(base::failed(write_clip_store(file, items)));
  const auto read = read_clip_store(file);
  EXPECT_EQ(read.state, base::StateFileRead::loaded);
  EXPECT_EQ(read.value, items);

  // The file is well-formed JSON, but its negative ts is refused by the parser, so the state is
  // unparsable and no items are handed over.
  write_file(file, R"({"items":[{"text":"a","ts":-1}]})");
  const auto bad = read_clip_store(file);
  EXPECT_EQ(bad.state, base::StateFileRead::unparsable);
  EXPECT_TRUE(bad.value.empty());

  // The folder exists, so this must not be reported as missing, which would look like a first
  // start.
  EXPECT_EQ(read_clip_store(dir.path).state, base::StateFileRead::read_failed);

  // Writing does not create the parent folder; the failure comes back as an error with a text.
  const auto error = base::error_of(write_clip_store(dir.path / "no-folder" / "clipboard.json", items));
  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(error->empty());
}

// Same entry layout as in the file but without the "items" wrapper; an empty history gives []
// rather than null.
TEST(ClipStoreJson, ListForThePages) {
  EXPECT_EQ(clip_items_to_json({{"b", 2}, {"a", 1}}).dump(),
            R"([{"text":"b","ts":2},{"text":"a","ts":1}])");
  EXPECT_EQ(clip_items_to_json({}).dump(), "[]");
}

}  // namespace
}  // namespace tavrin::clipboard
