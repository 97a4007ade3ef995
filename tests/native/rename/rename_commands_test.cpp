/*
 * Drives the rename_files command from JSON arguments to JSON text, on real files in a temporary
 * folder. Both tests go through the fixture's run, which passes the command table and the task
 * runtime to run_command. Payloads are compared as exact text, so key order and error wording
 * count as much as the values.
 */
#include "rename/rename_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/task_runtime.h"
#include "support/commands.h"
#include "support/in_english.h"
#include "support/temp_dir.h"

namespace tavrin::rename {
namespace {

using nlohmann::json;

struct RenameCommandTest : tavrin::testing::InEnglish {
  tavrin::testing::Answer run(json args) {
    return tavrin::testing::run_command(table, tasks, "rename_files", std::move(args));
  }
  std::vector<bridge::CommandSpec> table = commands();
  bridge::TaskRuntime tasks;
  tavrin::testing::TempDir dir;
};

TEST_F(RenameCommandTest, AnswersOneRecordPerPairInRequestOrder) {
  const std::string a = dir.file("a.txt", "a");
  const std::string b = dir.file("b.txt", "b");
  // A pair may be an object, with its keys in any order and unknown ones ignored, or a two-element
  // array of source and new name.
  const json pairs = json::array({
      json{{"from", a}, {"to", "A1.txt"}, {"note", "ignored"}},
      json::array({b, "b.txt"}),
      json{{"to", "x.txt"}, {"from", dir.in("gone")}},
  });
  const auto answer = run({{"pairs", pairs}});
  ASSERT_TRUE(answer.ok) << answer.payload;
  // Each record's keys in their order: from, to, ok, error.
  const auto record = [](const std::string& from, const char* to, bool ok, const char* error) {
    // The error key is present on success too, holding null.
    return bridge::Json{{"from", from}, {"to", to}, {"ok", ok}, {"error", error ? bridge::Json(error) : bridge::Json()}};
  };
  const bridge::Json expected = bridge::Json::array({
      record(a, "A1.txt", true, nullptr),
      record(b, "b.txt", true, nullptr),
      record(dir.in("gone"), "x.txt", false, "The original file does not exist"),
  });
  EXPECT_EQ(answer.payload, expected.dump());
  EXPECT_TRUE(std::filesystem::exists(dir.in("A1.txt")));
  EXPECT_EQ(run({{"pairs", json::array()}}).payload, "[]");
}

// The first pair is valid, yet a.txt must stay: one bad pair has to be found before any file is
// renamed.
TEST_F(RenameCommandTest, AMalformedPairFailsTheWholeCallAndRenamesNothing) {
  const std::string a = dir.file("a.txt", "a");
  const auto answer = run({{"pairs", json::array({json{{"from", a}, {"to", "b.txt"}}, json{{"from", a}}})}});
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.payload, "invalid args `pairs` for command `rename_files`: missing field `to`");
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_EQ(run(json::object()).payload, "command rename_files missing required key pairs");
}

}  // namespace
}  // namespace tavrin::rename
