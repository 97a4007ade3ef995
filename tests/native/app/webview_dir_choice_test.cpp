#include "app/webview_dir_choice.h"

#include <gtest/gtest.h>

#include <map>

namespace tavrin::app {
namespace {

namespace fs = std::filesystem;

// Scripted folder creation and window building, recording every attempt.
struct Script {
  std::map<std::string, std::string> folder_errors;  // folder -> why it cannot be created
  std::map<std::string, std::string> window_errors;  // folder ("" = default) -> window error
  std::vector<std::string> prepared, built, console;

  WebviewChoiceDeps deps() {
    return {
        [this](const fs::path& folder) -> std::optional<std::string> {
          prepared.push_back(folder.string());
          auto it = folder_errors.find(folder.string());
          if (it == folder_errors.end()) return std::nullopt;
          return it->second;
        },
        [this](const std::optional<fs::path>& folder) -> std::optional<std::string> {
          const std::string key = folder ? folder->string() : "";
          built.push_back(key);
          auto it = window_errors.find(key);
          if (it == window_errors.end()) return std::nullopt;
          return it->second;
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
  EXPECT_EQ(choice.failure, "second");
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
  EXPECT_EQ(s.console.size(), 5u);
}

TEST(WebviewDirChoice, TheDefaultLocationIsUsedWhenNoFolderWorks) {
  Script s;
  for (const auto& c : kCandidates) s.window_errors[c.string()] = "bad";
  const auto choice = choose_webview_dir(kCandidates, s.deps());
  EXPECT_TRUE(choice.built);
  EXPECT_FALSE(choice.chosen.has_value());
}

TEST(WebviewDirCandidates, FormedInOrderSkippingThoseThatCannotBeFormed) {
  struct Case {
    const char* name;
    CandidateInputs in;
    std::vector<fs::path> expected;
  };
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
  EXPECT_EQ(s.console.front(), "[岚舟] 建不了 WebEngine 数据目录: ");
}

}  // namespace
}  // namespace tavrin::app
