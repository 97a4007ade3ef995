/*
 * Checks how a data folder is picked from an ordered list: each candidate is first prepared, then
 * a window is built on it, and the first to pass both steps wins. If none does, a window is tried
 * on the default location. The scripted tests replace both steps with tables of errors and compare
 * the recorded attempts and console lines, while the last test runs the real steps in a temporary
 * folder. A separate table covers how the list itself is formed.
 */
#include "app/webview_dir_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "support/temp_dir.h"

namespace tavrin::app {
namespace {

namespace fs = std::filesystem;

// Scripted folder creation and window building, recording every attempt.
struct Script {
  // A folder missing from a table succeeds at that step, so an empty Script accepts the first
  // candidate.
  std::map<std::string, std::string> folder_errors;  // folder -> why it cannot be created
  std::map<std::string, std::string> window_errors;  // folder ("" = default) -> window error
  std::vector<std::string> prepared, built, console;

  // The callbacks hold this Script by pointer, so it must stay in place for as long as they are
  // used.
  WebviewChoiceDeps deps() {
    return {
        [this](const fs::path& folder) -> base::Result<base::Done> {
          // Recorded before the lookup, so failed attempts appear in the list as well.
          prepared.push_back(folder.string());
          auto it = folder_errors.find(folder.string());
          if (it == folder_errors.end()) return base::Done{};
          return base::Failure{it->second};
        },
        [this](const std::optional<fs::path>& folder) -> base::Result<base::Done> {
          // An empty candidate path would share the key "" with the default location. The test
          // with an empty path makes it fail at preparation, so it never gets this far.
          const std::string key = folder ? folder->string() : "";
          built.push_back(key);
          auto it = window_errors.find(key);
          if (it == window_errors.end()) return base::Done{};
          return base::Failure{it->second};
        },
        [this](const std::string& line) { console.push_back(line); },
    };
  }
};

const std::vector<fs::path> kCandidates{"/env", "/exe/tavrin-data/webview2", "/home/u/.local/share/com.tavrin.toolbox/EBWebView",
                                        "/tmp/tavrin-1000/tavrin-toolbox-webview"};

TEST(WebviewDirChoice, FirstFolderThatCannotBeCreatedIsReportedAndTheNextTried) {
  Script s;
  s.folder_errors["/env"] = "permission denied";
  const auto choice = choose_webview_dir(kCandidates, s.deps());
  ASSERT_TRUE(choice.built);
  EXPECT_EQ(choice.chosen, fs::path("/exe/tavrin-data/webview2"));
  EXPECT_EQ(s.console, std::vector<std::string>{"[岚舟] 建不了 WebEngine 数据目录: /env"});
  // Later candidates are neither created nor tried once one works.
  EXPECT_EQ(s.prepared, (std::vector<std::string>{"/env", "/exe/tavrin-data/webview2"}));
  // /env is absent because a folder that fails preparation gets no window.
  EXPECT_EQ(s.built, std::vector<std::string>{"/exe/tavrin-data/webview2"});
}

TEST(WebviewDirChoice, AWindowFailureIsReportedWithItsErrorAndTheNextTried) {
  Script s;
  s.window_errors["/env"] = "profile busy";
  const auto choice = choose_webview_dir(kCandidates, s.deps());
  ASSERT_TRUE(choice.built);
  EXPECT_EQ(choice.chosen, fs::path("/exe/tavrin-data/webview2"));
  EXPECT_EQ(s.console,
            std::vector<std::string>{"[岚舟] 用目录 /env 创建窗口失败（profile busy），换下一个备用目录。"});
}

TEST(WebviewDirChoice, WhenEverythingFailsTheLastCandidatesWindowErrorIsReported) {
  Script s;
  s.window_errors["/env"] = "first";
  s.window_errors["/exe/tavrin-data/webview2"] = "second";
  s.folder_errors["/home/u/.local/share/com.tavrin.toolbox/EBWebView"] = "read-only";
  s.folder_errors["/tmp/tavrin-1000/tavrin-toolbox-webview"] = "read-only";
  s.window_errors[""] = "default failed";
  const auto choice = choose_webview_dir(kCandidates, s.deps());
  EXPECT_FALSE(choice.built);
  // "second" comes from the last candidate that got as far as a window. Neither the later folder
  // errors nor the failure of the default location replaces it.
  EXPECT_EQ(choice.failure, "second");
  // Of four candidates, two fail at preparation, which leaves two windows and then the default,
  // recorded as "".
  EXPECT_EQ(s.built, (std::vector<std::string>{"/env", "/exe/tavrin-data/webview2", ""}));
  EXPECT_EQ(s.console.back(), "[岚舟] 备用目录都不可用，改用 WebEngine 默认数据目录。");
}

TEST(WebviewDirChoice, WithoutAnyWindowErrorTheFinalAttemptsErrorIsReported) {
  Script s;
  for (const auto& c : kCandidates) s.folder_errors[c.string()] = "no space";
  s.window_errors[""] = "default failed";
  const auto choice = choose_webview_dir(kCandidates, s.deps());
  EXPECT_FALSE(choice.built);
  EXPECT_EQ(choice.failure, "default failed");
  // Four lines for the four folders and one for the switch to the default location.
  EXPECT_EQ(s.console.size(), 5u);
}

TEST(WebviewDirChoice, TheDefaultLocationIsUsedWhenNoFolderWorks) {
  Script s;
  // The default location has no entry here, so its window succeeds.
  for (const auto& c : kCandidates) s.window_errors[c.string()] = "bad";
  const auto choice = choose_webview_dir(kCandidates, s.deps());
  EXPECT_TRUE(choice.built);
  // A built window without a chosen folder is how use of the default location is told apart from a
  // total failure.
  EXPECT_FALSE(choice.chosen.has_value());
}

TEST(WebviewDirCandidates, FormedInOrderSkippingThoseThatCannotBeFormed) {
  struct Case {
    const char* name;
    CandidateInputs in;
    std::vector<fs::path> expected;
  };
  // An unset variable and an empty one differ: std::nullopt adds no candidate, while "" adds an
  // empty path in first place. An empty executable folder or a missing home just drops its entry,
  // so the last case is left with the temporary folder alone.
  const Case cases[] = {
      {"all four",
       {std::string("/custom"), "/opt/tb", fs::path("/home/u/.local/share"), "/tmp/tavrin-1000"},
       {"/custom", "/opt/tb/tavrin-data/webview2", "/home/u/.local/share/com.tavrin.toolbox/EBWebView",
        "/tmp/tavrin-1000/tavrin-toolbox-webview"}},
      {"empty variable still counts",
       {std::string(""), "/opt/tb", std::nullopt, "/tmp/t"},
       {"", "/opt/tb/tavrin-data/webview2", "/tmp/t/tavrin-toolbox-webview"}},
      {"no variable, no executable folder, no home",
       {std::nullopt, "", std::nullopt, "/tmp/t"},
       {"/tmp/t/tavrin-toolbox-webview"}},
  };
  for (const auto& c : cases) EXPECT_EQ(webview_dir_candidates(c.in), c.expected) << c.name;
}

TEST(WebviewDirChoice, AnEmptyVariableFailsAsAFolderAndTheNextIsTried) {
  Script s;
  s.folder_errors[""] = "empty path";
  const auto choice = choose_webview_dir({"", "/next"}, s.deps());
  EXPECT_EQ(choice.chosen, fs::path("/next"));
  // The path is empty, so the line ends right after the colon and space.
  EXPECT_EQ(s.console.front(), "[岚舟] 建不了 WebEngine 数据目录: ");
}

// The steps on the real file system: a folder that exists but cannot be written fails as a
// window of that candidate (line 3, the error remembered for the crash report), not as a folder
// that cannot be made (line 2).
TEST(WebviewDirSteps, AFolderThatCannotBeWrittenIsAWindowFailureOfThatCandidate) {
  testing::TempDir dir;
  const fs::path blocked = dir.path / "blocked";
  // Something in the probe file's place: nobody can write it there, whatever their rights.
  fs::create_directories(blocked / ".tavrin-probe" / "taken");
  // Its parent is a regular file, so creating this folder fails for every user, root included.
  const fs::path missing_parent = dir.path / "a-file" / "below";
  testing::write_file(dir.path / "a-file", "x");
  const fs::path good = dir.path / "good";

  std::vector<std::string> console, built;
  // The callback accepts any named folder, so a window failure for one of them can only come from
  // the write probe that these steps add in front.
  const auto steps = webview_choice_steps(
      [&built](const std::optional<fs::path>& folder) -> base::Result<base::Done> {
        built.push_back(folder ? folder->string() : "");
        if (folder) return base::Done{};
        return base::Failure{"default failed"};
      },
      [&console](const std::string& line) { console.push_back(line); });

  const auto choice = choose_webview_dir({missing_parent, blocked, good}, steps);
  ASSERT_TRUE(choice.built);
  EXPECT_EQ(choice.chosen, good);
  EXPECT_EQ(built, std::vector<std::string>{good.string()}) << "no window is built on the blocked folder";
  ASSERT_EQ(console.size(), 2u);
  EXPECT_EQ(console[0], "[岚舟] 建不了 WebEngine 数据目录: " + missing_parent.string());
  // The text in the brackets is the system's own error, which varies, so only the parts around it
  // are compared.
  EXPECT_THAT(console[1], ::testing::StartsWith("[岚舟] 用目录 " + blocked.string() + " 创建窗口失败（"));
  EXPECT_THAT(console[1], ::testing::EndsWith("），换下一个备用目录。"));

  // When nothing works, the probe's error is the one reported.
  built.clear();
  // The same rule as in the scripted case: a candidate's window error outranks the failure of the
  // default location.
  const auto failed = choose_webview_dir({blocked}, steps);
  EXPECT_FALSE(failed.built);
  EXPECT_FALSE(failed.failure.empty());
  EXPECT_NE(failed.failure, "default failed");
  // The probe must not remove what it found in its place.
  EXPECT_TRUE(fs::is_directory(blocked / ".tavrin-probe" / "taken"));
}

}  // namespace
}  // namespace tavrin::app
