/*
 * Runs the file commands by name through the command table and task runtime, as a caller outside
 * the module would, and compares the one answer each gives. A successful payload is serialised
 * JSON and a failed one is plain error text. The fixture makes a fresh folder with one three-byte
 * file for each test and keeps the language English while it runs.
 */
#include "files/files_commands.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "bridge/task_runtime.h"
#include "support/commands.h"
#include "base/language.h"

namespace tavrin::files {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;


using tavrin::testing::TempDir;

using tavrin::testing::Answer;

// The file's name has an upper-case extension and its content is "abc", which the expected
// extension, counts, hash and Base64 texts rely on.
class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::set_ui_english(true);
    std::ofstream(dir.path / "Report.TXT", std::ios::binary) << "abc";
  }
  void TearDown() override { base::set_ui_english(false); }

  // Runs a command of the file tools (a call or a task) and waits for its one answer.
  Answer run(const char* name, json args) {
    return tavrin::testing::run_command(table, tasks, name, std::move(args));
  }
  std::string file() const { return (dir.path / "Report.TXT").string(); }

  // Supplies no parent window, so the table can be built without any widget.
  Host host{[]() -> QWidget* { return nullptr; }};
  // Built from host, so it must stay declared after it: members are initialised in declaration
  // order.
  std::vector<bridge::CommandSpec> table = commands(host);
  bridge::TaskRuntime tasks;
  TempDir dir;
};

TEST_F(FileCommandsTest, RecordsKeepTheirKeyOrder) {
  // Payloads are compared as text, so key order counts. Sorted keys would put "ext" before "name"
  // in the next record.
  EXPECT_EQ(run("file_info", {{"path", file()}}).payload, R"({"name":"Report.TXT","size":3})");
  EXPECT_EQ(run("fileops_probe", {{"path", file()}}).payload,
            R"({"name":"Report.TXT","size":3,"ext":"txt","is_text":true})");
  EXPECT_EQ(run("fileops_text", {{"path", file()}, {"op", "upper"}}).payload,
            R"({"output":"ABC","chars":3,"words":1,"lines":1,"before_lines":1})");
  // This is the well-known SHA-256 test value for "abc".
  EXPECT_EQ(run("fileops_hash", {{"path", file()}}).payload,
            R"({"algo":"SHA-256","hex":"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad","size":3})");
}

TEST_F(FileCommandsTest, TransfersAndNames) {
  const std::string copy = (dir.path / "copy.txt").string();
  EXPECT_EQ(run("read_file_base64", {{"path", file()}}).payload, R"("YWJj")");
  // The answer is the written path as a JSON string, so the expectation goes through dump to get
  // the same quoting and escaping.
  EXPECT_EQ(run("write_file_base64", {{"path", copy}, {"data", "YWJj"}}).payload, json(copy).dump());
  // Depends on the write just above: copy.txt now exists, so the number goes in before the
  // extension.
  EXPECT_EQ(run("unique_path", {{"dir", dir.path.string()}, {"name", "copy.txt"}}).payload,
            json((dir.path / "copy (1).txt").string()).dump());
}

TEST_F(FileCommandsTest, FailuresRejectWithTheirText) {
  const Answer folder = run("fileops_hash", {{"path", dir.path.string()}});
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(folder.payload, "This is not a file");
  // Operation names are case-sensitive: "upper" works, "Upper" does not.
  const Answer op = run("fileops_text", {{"path", file()}, {"op", "Upper"}});
  EXPECT_FALSE(op.ok);
  EXPECT_EQ(op.payload, "Unsupported text operation: Upper");
  const Answer data = run("write_file_base64", {{"path", file()}, {"data", "*"}});
  EXPECT_FALSE(data.ok);
  EXPECT_EQ(data.payload, "Data is not valid base64");
}

TEST_F(FileCommandsTest, APathHoldingNulIsRefusedBeforeAnyFileCall) {
  // "Report.TXT\0.png" would otherwise be read as Report.TXT and reported with the extension png.
  const std::string nul_path = file() + std::string("\0.png", 5);
  const std::string new_path = (dir.path / "new.txt").string() + std::string("\0x", 2);
  // Commands that open a path report the NUL as a failed read or write. Those that take a folder
  // or a name to build a path from reject the argument itself and say which one it was.
  const struct {
    const char* command;
    json args;
    const char* error;
  } cases[] = {
      {"file_info", {{"path", nul_path}}, "Failed to read file info: Invalid argument"},
      {"fileops_probe", {{"path", nul_path}}, "Failed to read file info: Invalid argument"},
      {"fileops_hash", {{"path", nul_path}}, "Failed to read the file: Invalid argument"},
      {"fileops_text", {{"path", nul_path}, {"op", "upper"}}, "Failed to read the file: Invalid argument"},
      {"read_file_base64", {{"path", nul_path}}, "Failed to read the file: Invalid argument"},
      {"write_file_base64", {{"path", new_path}, {"data", "YWJj"}}, "Failed to write the file: Invalid argument"},
      {"unique_path", {{"dir", dir.path.string() + std::string("\0", 1)}, {"name", "a"}},
       "invalid args `dir` for command `unique_path`: Invalid argument"},
      {"unique_path", {{"dir", dir.path.string()}, {"name", std::string("Report.TXT\0", 11)}},
       "invalid args `name` for command `unique_path`: Invalid argument"},
      {"save_export", {{"name", std::string("n1\0x", 4)}, {"text", "x"}},
       "invalid args `name` for command `save_export`: Invalid argument"},
      {"save_export_base64", {{"name", std::string("n1\0x", 4)}, {"data", "YWJj"}},
       "invalid args `name` for command `save_export_base64`: Invalid argument"},
  };
  for (const auto& c : cases) {
    const Answer answer = run(c.command, c.args);
    EXPECT_FALSE(answer.ok) << c.command;
    EXPECT_EQ(answer.payload, c.error) << c.command;
  }
  // A path cut at the NUL would have created this file.
  EXPECT_FALSE(fs::exists(dir.path / "new.txt"));
  // The original must also be untouched, since the shortened paths point at it.
  EXPECT_EQ(tavrin::testing::read_file(dir.path / "Report.TXT"), "abc");
}

}  // namespace
}  // namespace tavrin::files
