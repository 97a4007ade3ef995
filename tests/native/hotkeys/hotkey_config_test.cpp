/*
 * Pins how hotkey bindings are written to and read from their JSON file, and which shortcuts are
 * reserved. Writing has one exact form, while reading takes several shapes but gives nothing at
 * all when one part is wrong. The file tests run saving and loading on a temporary folder and tell
 * a missing file from a damaged one. The last two tests compare accelerators with the two reserved
 * shortcuts, one by its text and the other by its keys.
 */
#include "hotkeys/hotkey_config.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <stdlib.h>

#include <fstream>

#include "base/atomic_file.h"

namespace tavrin::hotkeys {
namespace {

namespace fs = std::filesystem;

using tavrin::testing::TempDir;

TEST(HotkeyConfigWrite, ExactBytes) {
  // An empty list stays on one line as [], and the text ends at the closing brace without a
  // newline.
  EXPECT_EQ(format_hotkey_config({}), "{\n  \"bindings\": []\n}");

  EXPECT_EQ(format_hotkey_config({{"Ctrl+Shift+D", "dedupe", true, std::nullopt}}),
            "{\n"
            "  \"bindings\": [\n"
            "    {\n"
            "      \"accelerator\": \"Ctrl+Shift+D\",\n"
            "      \"tool_id\": \"dedupe\",\n"
            "      \"ok\": true,\n"
            "      \"error\": null\n"
            "    }\n"
            "  ]\n"
            "}");

  // Quotes, backslashes and the newline are escaped, while é and the Chinese text stay as plain
  // UTF-8. The comma goes between bindings, not after the last.
  EXPECT_EQ(format_hotkey_config({{"Alt+Q", "quick-launch", true, std::nullopt},
                                  {"Win+\"K\"", "trim", false, "已被\"占用\"\\ é\n"}}),
            "{\n"
            "  \"bindings\": [\n"
            "    {\n"
            "      \"accelerator\": \"Alt+Q\",\n"
            "      \"tool_id\": \"quick-launch\",\n"
            "      \"ok\": true,\n"
            "      \"error\": null\n"
            "    },\n"
            "    {\n"
            "      \"accelerator\": \"Win+\\\"K\\\"\",\n"
            "      \"tool_id\": \"trim\",\n"
            "      \"ok\": false,\n"
            "      \"error\": \"已被\\\"占用\\\"\\\\ é\\n\"\n"
            "    }\n"
            "  ]\n"
            "}");
}

// An object may also come as an array of its fields in order. In the array form case the outer
// brackets are the whole configuration, the inner ones its bindings list, and the object inside is
// one binding. Fields left out at the end take defaults: ["Ctrl+B","trim"] reads as ok false with
// no error text.
TEST(HotkeyConfigRead, AcceptedForms) {
  const HotkeyBinding a{"Ctrl+A", "dedupe", true, std::nullopt};
  const HotkeyBinding b{"Ctrl+B", "trim", false, "taken"};
  const struct {
    const char* name;
    const char* text;
    std::vector<HotkeyBinding> expected;
  } cases[] = {
      {"written form", R"({"bindings":[{"accelerator":"Ctrl+A","tool_id":"dedupe","ok":true,"error":null},)"
                       R"({"accelerator":"Ctrl+B","tool_id":"trim","ok":false,"error":"taken"}]})", {a, b}},
      {"no bindings key", R"({"other":1})", {}},
      {"empty object", "{}", {}},
      {"empty array", "[]", {}},
      {"array form", R"([[{"accelerator":"Ctrl+A","tool_id":"dedupe","ok":true}]])", {a}},
      {"array bindings", R"({"bindings":[["Ctrl+A","dedupe",true,null],["Ctrl+B","trim",false,"taken"]]})", {a, b}},
      {"short array binding", R"({"bindings":[["Ctrl+B","trim"]]})", {{"Ctrl+B", "trim", false, std::nullopt}}},
      {"ok and error missing", R"({"bindings":[{"tool_id":"t","accelerator":"X"}]})", {{"X", "t", false, std::nullopt}}},
      {"unknown keys skipped", R"({"v":{"a":[1]},"bindings":[{"accelerator":"Ctrl+A","x":[{}],"tool_id":"dedupe","ok":true}]})", {a}},
      {"surrounding blanks", " \r\n\t{ \"bindings\" : [ ] }\n\t\r ", {}},
  };
  for (const auto& c : cases) {
    const auto got = parse_hotkey_config(c.text);
    // Stops here on an empty result, since the next line dereferences it.
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(*got, c.expected) << c.name;
  }
}

// One bad binding makes the whole text unreadable; it is not dropped from the list. Null is fine
// for error but not for ok, tool_id or bindings, and a key may be left out where null is refused,
// as ok shows. An array binding needs at least accelerator and tool_id, so one item is too few,
// and five are one more than there are fields.
TEST(HotkeyConfigRead, UnreadableForms) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"bindings twice", R"({"bindings":[],"bindings":[]})"},
      {"key twice in a binding", R"({"bindings":[{"accelerator":"A","accelerator":"B","tool_id":"t"}]})"},
      {"missing accelerator", R"({"bindings":[{"tool_id":"t"}]})"},
      {"missing tool_id", R"({"bindings":[{"accelerator":"A"}]})"},
      {"ok not a boolean", R"({"bindings":[{"accelerator":"A","tool_id":"t","ok":1}]})"},
      {"ok null", R"({"bindings":[{"accelerator":"A","tool_id":"t","ok":null}]})"},
      {"error a number", R"({"bindings":[{"accelerator":"A","tool_id":"t","error":3}]})"},
      {"tool_id null", R"({"bindings":[{"accelerator":"A","tool_id":null}]})"},
      {"bindings not a list", R"({"bindings":{}})"},
      {"bindings null", R"({"bindings":null})"},
      {"array binding too short", R"({"bindings":[["A"]]})"},
      {"array binding too long", R"({"bindings":[["A","t",true,null,1]]})"},
      {"outer array of two", "[[],[]]"},
      {"text after the value", "{} x"},
      {"byte-order mark", "\xEF\xBB\xBF{}"},
      {"a string", R"("bindings")"},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(parse_hotkey_config(c.text).has_value()) << c.name;
  }
}

TEST(HotkeyConfigFile, SaveCreatesTheFolderAndLoadsBack) {
  TempDir dir;
  // Neither new nor folder exists yet, so saving has to create both levels.
  const fs::path file = dir.path / "new" / "folder" / "hotkeys.json";
  const std::vector<HotkeyBinding> bindings{{"Ctrl+1", "json", true, std::nullopt},
                                            {"Ctrl+2", "url", false, "busy"}};
  EXPECT_EQ(base::error_of(save_hotkey_config(file, bindings)), std::nullopt);
  // The file must hold the formatter's bytes exactly, with nothing added around them.
  EXPECT_EQ(base::read_whole_file(file), base::Result<std::string>(format_hotkey_config(bindings)));

  const HotkeyConfigLoad load = load_hotkey_config(file);
  EXPECT_EQ(load.state, base::StateFileRead::loaded);
  EXPECT_EQ(load.value, bindings);
}

// A missing file is a normal first start and must not count as unparsable, or start-up would try
// to move aside a file that is not there.
TEST(HotkeyConfigFile, LoadStates) {
  TempDir dir;
  const fs::path file = dir.path / "hotkeys.json";
  const HotkeyConfigLoad missing = load_hotkey_config(file);
  EXPECT_EQ(missing.state, base::StateFileRead::missing);
  EXPECT_FALSE(missing.unparsable());

  // This is valid JSON that lacks tool_id, so damaged covers a wrong shape as well as broken
  // syntax.
  std::ofstream(file) << R"({"bindings":[{"accelerator":"A"}]})";
  const HotkeyConfigLoad damaged = load_hotkey_config(file);
  EXPECT_TRUE(damaged.unparsable());
  EXPECT_TRUE(damaged.value.empty());

  // Start-up keeps the damaged file as hotkeys.json.bad, then writes the empty list.
  ASSERT_FALSE(base::failed(base::move_aside_as_bad(file)));
  EXPECT_EQ(base::error_of(save_hotkey_config(file, {})), std::nullopt);
  // Saving the empty list must leave the copy alone, since it holds the user's only record of the
  // old bindings.
  EXPECT_EQ(base::read_whole_file(base::bad_file_path(file)),
            base::Result<std::string>(R"({"bindings":[{"accelerator":"A"}]})"));
}

TEST(HotkeyConfigFile, SaveFailureAnswersTheSystemText) {
  TempDir dir;
  // A regular file stands where the folder should be, so the path fails with ENOTDIR whatever
  // permissions the test runs with.
  std::ofstream(dir.path / "plain-file") << "x";
  const auto error = base::error_of(save_hotkey_config(dir.path / "plain-file" / "hotkeys.json", {}));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, base::system_error_text(ENOTDIR));
}

TEST(HotkeyBindingJson, KeysInFieldOrder) {
  // The order is part of the expected text: sorted keys would give accelerator, error, ok,
  // tool_id. A missing error is written as null, not left out.
  EXPECT_EQ(binding_to_json({"Ctrl+A", "dedupe", true, std::nullopt}).dump(),
            R"({"accelerator":"Ctrl+A","tool_id":"dedupe","ok":true,"error":null})");
  EXPECT_EQ(bindings_to_json({{"B", "t", false, "why"}}).dump(),
            R"([{"accelerator":"B","tool_id":"t","ok":false,"error":"why"}])");
  EXPECT_EQ(bindings_to_json({}).dump(), "[]");
}

// The match is on the text with ASCII case folded, not on the keys: a trailing blank, the
// modifiers in another order or the ` sign itself all make it a different text.
TEST(RingShortcut, OnlyCtrlBackquoteInAnyAsciiCase) {
  const struct {
    const char* accelerator;
    bool ring;
  } cases[] = {
      {"ctrl+backquote", true},  {"Ctrl+Backquote", true},        {"CTRL+BACKQUOTE", true},
      {"Ctrl+`", false},         {"Shift+Ctrl+Backquote", false}, {"Ctrl+Backquote ", false},
      {"Ctrl+Backquot", false},  {"", false},                     {"Ctrl+Backquote+A", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_ring_shortcut(c.accelerator), c.ring) << c.accelerator;
  }
}

// Here the keys are compared, so order, case, blanks and the names Control and Cmd for Ctrl make
// no difference. The set must match exactly: one more modifier, as in Ctrl+Shift+Alt+X, is another
// shortcut and stays free, and a text with no key or with two keys is not the stop.
TEST(EmergencyStopShortcut, TheSameKeysInAnySpelling) {
  const struct {
    const char* accelerator;
    bool reserved;
  } cases[] = {
      {"Ctrl+Shift+X", true},      {"shift+ctrl+x", true},   {"Control+Shift+X", true},
      {" ctrl + shift + X ", true}, {"Cmd+Shift+X", true},    {"Ctrl+X", false},
      {"Ctrl+Shift+Alt+X", false}, {"Ctrl+Shift+Win+X", false}, {"Shift+X", false},
      {"Ctrl+Shift+Y", false},     {"Ctrl+Shift+", false},   {"", false},
      {"Ctrl+Shift+X+Y", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_emergency_stop_shortcut(c.accelerator), c.reserved) << c.accelerator;
  }
  EXPECT_EQ(kEmergencyStopShortcut, "Ctrl+Shift+X");
}

}  // namespace
}  // namespace tavrin::hotkeys
