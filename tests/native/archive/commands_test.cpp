// The archive command through the dispatcher: its argument checks, its JSON answer with the
// keys in order, and its failures, at limits the host sets.
#include "archive/archive_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/language.h"
#include "bridge/task_runtime.h"
#include "support/archive_fixtures.h"
#include "support/commands.h"

namespace tavrin::archive {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tavrin::testing::Answer;
using tavrin::testing::TempDir;

// The order of the members matters: the table is built from host, so host must be declared first.
// The commands keep using that same object, which is why a test can change host.limits between two
// runs.
class ArchiveCommandTest : public ::testing::Test {
 protected:
  // The language is a setting of the whole process, so a test that switches to English must not
  // pass it on to the next one.
  void TearDown() override { base::set_ui_english(false); }

  Answer extract(json args) { return tavrin::testing::run_command(table, tasks, "archive_extract", std::move(args)); }
  Answer extract(const fs::path& archive) { return extract(json{{"path", archive.string()}}); }

  Host host;
  std::vector<bridge::CommandSpec> table = commands(host);
  bridge::TaskRuntime tasks;
  TempDir temp;
};

// An extraction takes as long as the archive's bytes: it runs off the event loop.
TEST_F(ArchiveCommandTest, IsOneTaskOnTheBlockingPoolWithTheProductionLimits) {
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].name, "archive_extract");
  EXPECT_EQ(table[0].kind, bridge::RunKind::Task);
  EXPECT_EQ(table[0].pool, bridge::TaskPool::Blocking);
  EXPECT_EQ(host.limits.max_entries, 100'000u);
  // 4 GiB, that is 2 to the power of 32, one more than a 32-bit unsigned number can hold. The
  // total below is twice that.
  EXPECT_EQ(host.limits.max_file_bytes, 4'294'967'296u);
  EXPECT_EQ(host.limits.max_total_bytes, 8'589'934'592u);
}

TEST_F(ArchiveCommandTest, RejectsBadArgumentsBeforeLookingAtAnyFile) {
  struct Case {
    json args;
    const char* text;
  };
  // An unknown key counts for nothing, so "file" gives the same text as an empty object. A key
  // with the wrong type is named together with the type that was found.
  const Case cases[] = {
      {json::object(), "command archive_extract missing required key path"},
      {{{"file", "/x.zip"}}, "command archive_extract missing required key path"},
      {{{"path", nullptr}}, "invalid args `path` for command `archive_extract`: invalid type: null, expected a string"},
      {{{"path", 7}}, "invalid args `path` for command `archive_extract`: invalid type: integer `7`, expected a string"},
      {{{"path", json::array({"/x.zip"})}},
       "invalid args `path` for command `archive_extract`: invalid type: sequence, expected a string"},
  };
  for (const Case& c : cases) {
    const Answer answer = extract(c.args);
    // Checked apart from ok, so that a command that never answers is not taken for one that
    // refused.
    EXPECT_TRUE(answer.answered) << c.args;
    EXPECT_FALSE(answer.ok) << c.args;
    EXPECT_EQ(answer.payload, c.text) << c.args;
  }
}

TEST_F(ArchiveCommandTest, APathHoldingNulIsRefusedBeforeAnyFileCall) {
  tavrin::testing::make_archives(temp.path, {"nested.zip"});
  const std::string archive = (temp.path / "nested.zip").string();
  // The lengths are given because a string made from the bare literal would end at the NUL and be
  // empty. The path would then name the real archive.
  for (const std::string& tail : {std::string("\0", 1), std::string("\0.zip", 5), std::string("\0/b.zip", 7)}) {
    const Answer answer = extract(json{{"path", archive + tail}});
    EXPECT_FALSE(answer.ok) << answer.payload;
    EXPECT_EQ(answer.payload, archive + tail + ": Invalid argument");
  }
  // A C file call would stop at the NUL and open nested.zip, which exists. That no "nested" folder
  // appeared shows this did not happen.
  EXPECT_EQ(tavrin::testing::folder_names(temp.path), (std::vector<std::string>{"nested.zip"}));
}

TEST_F(ArchiveCommandTest, AnswersTheResultOrOneText) {
  tavrin::testing::make_archives(temp.path, {"nested.zip", "symlink.zip", "plain.gz", "types.tar", "sizes.7z",
                                             "sizes.zip", "bad_crc.zip", "unsafe25.zip"});
  // Only the last extension is dropped, so this name should give the folder "notes.txt".
  fs::rename(temp.path / "plain.gz", temp.path / "notes.txt.gz");
  // The answer of a success: the folder's full path, then the rest of the record in order.
  const auto ok = [&](const std::string& folder, const std::string& rest) {
    // The answer is compared as text, so the order of the keys counts. The path goes in unescaped,
    // which relies on the temporary folder's name needing no JSON escapes.
    return R"j({"dir":")j" + (temp.path / folder).string() + "\"," + rest + "}";
  };
  // These reasons are in Chinese, so the cases that use them must run with English off.
  std::string devices;
  for (const char* name : {"hard", "soft", "char", "block", "fifo"}) {
    devices += std::string(devices.empty() ? "" : ",") + "\"" + name + "（符号链接或设备文件）\"";
  }
  std::string skipped25;
  // The expected list holds exactly 20 names, from ../n00 to ../n19, with a zero put before the
  // numbers below 10.
  for (int i = 0; i < 20; ++i) skipped25 += std::string(i ? "," : "") + "\"../n" + (i < 10 ? "0" : "") + std::to_string(i) + "（路径不安全）\"";

  struct Case {
    const char* archive;
    ExtractLimits limits;
    bool english;
    bool ok;
    std::string payload;  // the result's JSON text, or the failure text
  };
  const ExtractLimits production;
  // The cases share one folder and depend on their order. The second run of symlink.zip finds
  // "symlink" taken and gets "symlink (1)", and sizes.zip gets "sizes (1)" because sizes.7z came
  // first. The limits are entries, bytes per file and total bytes: {2, 2000, 3000} just fits, and
  // the next three cases each lower one of them by 1. For sizes.7z a limit of 1 byte per file
  // still ends in the message about the total.
  const Case cases[] = {
      {"nested.zip", production, false, true,
       ok("nested", R"j("format":"zip","files":1,"dirs":0,"bytes":6,"skipped":[])j")},
      {"symlink.zip", production, false, true,
       ok("symlink", R"j("format":"zip","files":2,"dirs":0,"bytes":11,"skipped":["link（符号链接）"])j")},
      {"symlink.zip", production, true, true,
       ok("symlink (1)", R"j("format":"zip","files":2,"dirs":0,"bytes":11,"skipped":["link（symlink）"])j")},
      {"notes.txt.gz", production, false, true,
       ok("notes.txt", R"j("format":"gz","files":1,"dirs":0,"bytes":1100,"skipped":[])j")},
      {"types.tar", production, false, true,
       ok("types", R"j("format":"tar","files":3,"dirs":1,"bytes":21,"skipped":[)j" + devices + "]")},
      {"sizes.7z", production, false, true,
       ok("sizes", R"j("format":"7z","files":2,"dirs":0,"bytes":3000,"skipped":[])j")},
      {"unsafe25.zip", production, false, true,
       ok("unsafe25", R"j("format":"zip","files":0,"dirs":0,"bytes":0,"skipped":[)j" + skipped25 + "]")},
      // The limits as the host sets them: reaching one is allowed, going beyond it stops.
      {"sizes.zip", {2, 2000, 3000}, false, true,
       ok("sizes (1)", R"j("format":"zip","files":2,"dirs":0,"bytes":3000,"skipped":[])j")},
      {"sizes.zip", {1, 2000, 3000}, false, false, "压缩包里的条目太多，已经停止解压"},
      {"sizes.zip", {2, 1999, 3000}, false, false, "单个文件超过 4 GB，已经停止解压"},
      {"sizes.zip", {2, 2000, 2999}, true, false, "Extracted size exceeds the limit — stopped"},
      {"sizes.7z", {2, 1, 2999}, false, false, "解压后体积超出上限，已经停止解压"},
      {"bad_crc.zip", production, true, false, "Failed to read the archive: Invalid checksum"},
      {"missing.zip", production, false, false, "这不是一个文件"},
      {"", production, true, false, "This is not a file"},
  };
  for (const Case& c : cases) {
    // Set before each run, since the command reads the limits when it is called.
    host.limits = c.limits;
    base::set_ui_english(c.english);
    // An empty name is passed on as an empty path. Joined to the temporary folder it would name
    // that folder instead.
    const Answer answer = extract(c.archive[0] ? temp.path / c.archive : fs::path());
    EXPECT_TRUE(answer.answered) << c.archive;
    EXPECT_EQ(answer.ok, c.ok) << c.archive << ": " << answer.payload;
    EXPECT_EQ(answer.payload, c.payload) << c.archive;
  }
  // Failures leave no folder behind; the earlier extractions' folders stay.
  EXPECT_EQ(tavrin::testing::folder_names(temp.path),
            (std::vector<std::string>{"bad_crc.zip", "nested", "nested.zip", "notes.txt", "notes.txt.gz", "sizes",
                                      "sizes (1)", "sizes.7z", "sizes.zip", "symlink", "symlink (1)", "symlink.zip",
                                      "types", "types.tar", "unsafe25", "unsafe25.zip"}));
}

}  // namespace
}  // namespace tavrin::archive
