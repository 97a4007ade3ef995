/*
 * Sends command requests to a Shell that has no windows and compares the answers word for word.
 * The fixture's route() packs the calling window, operation name and arguments into a request,
 * whose responder fills in an Answer. One test walks a table of granted, refused and failing
 * operations with no program handler set. The other installs a handler and checks which names
 * reach it.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/child_reaper.h"
#include "base/product.h"
#include "shell/shell.h"
#include "support/core_app.h"
#include "support/commands.h"
#include "support/fake_desktop.h"

namespace tavrin::shell {
namespace {

using nlohmann::json;
using tavrin::testing::Answer;
using tavrin::testing::request_to;

// A shell without windows built: what its own operations answer from the pages' windows.
struct ShellRouteTest : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so the application object exists
  // before the shell and outlives it.
  tavrin::testing::CoreApp app_object;
  tavrin::testing::FakeScreens screens;
  tavrin::testing::FakeWindowHints hints;
  base::ChildReaper children;
  Shell shell{screens, hints, children};

  Answer route(const std::string& window, const std::string& name, json args) {
    // The responder writes into this local by reference, so route() suits only operations that
    // answer before it returns.
    Answer answer;
    shell.route(request_to(name, std::move(args), answer, window));
    return answer;
  }
};

TEST_F(ShellRouteTest, RunsGrantedOperationsAndAnswersTheShellTexts) {
  // On success the payload is JSON text, so strings carry their quotes; on failure it is the bare
  // error message. The rows also fix the order of checks: a missing direction is reported before
  // the missing window. Without a label the calling window is looked up, while quick asking about
  // label ring gets "window not found: ring".
  const struct {
    const char* window;
    const char* name;
    json args;
    bool ok;
    std::string payload;
  } cases[] = {
      {"main", "app|version", json::object(), true, json(base::kVersion).dump()},
      {"ring", "app|name", json::object(), true, json(base::kProductName).dump()},
      {"ball", "event|emit", {{"event", "note"}, {"payload", {{"n", 1}}}}, true, "null"},
      {"quick", "event|emit_to", {{"target", "main"}, {"event", "note"}}, true, "null"},
      {"main", "event|listen", {{"event", "note"}}, true, "null"},
      // Not one of the granted operations, or not from one of our windows.
      {"main", "window|hide", json::object(), false, "window|hide not allowed: the operation is not granted to window main"},
      {"ball", "window|set_position", json::object(), false,
       "window|set_position not allowed: the operation is not granted to window ball"},
      {"elsewhere", "app|version", json::object(), false,
       "app|version not allowed: the operation is not granted to window elsewhere"},
      // Granted, but not offered by this build.
      {"main", "menu|new", json::object(), false, "menu|new is not supported by this build"},
      {"quick", "opener|reveal_item_in_dir", {{"path", "/tmp"}}, false,
       "opener|reveal_item_in_dir is not supported by this build"},
      // The window is looked up first: none is built here.
      {"main", "window|theme", json::object(), false, "window not found: main"},
      {"main", "window|close", json::object(), false, "window not found: main"},
      {"quick", "window|is_visible", {{"label", "ring"}}, false, "window not found: ring"},
      {"main", "event|emit", json::object(), false, "missing event name"},
      {"ring", "event|unlisten", {{"event", ""}}, false, "missing event name"},
      // The arguments are checked as for every command.
      {"main", "window|start_resize_dragging", json::object(), false,
       "command window|start_resize_dragging missing required key direction"},
      {"main", "window|title", {{"label", 7}}, false,
       "invalid args `label` for command `window|title`: invalid type: integer `7`, expected a string or null"},
      {"main", "opener|open_url", {{"url", "file:///etc/passwd"}}, false,
       "not allowed to open file:///etc/passwd: only mailto:, tel:, http: and https: URLs"},
      // A name without a family is the program's, and there is no program here.
      {"main", "greet", {{"name", "x"}}, false, "Command greet not found"},
  };
  for (const auto& c : cases) {
    const Answer answer = route(c.window, c.name, c.args);
    // Checked separately because an Answer nobody filled in also has ok == false, which would
    // satisfy that check in the refusal rows.
    EXPECT_TRUE(answer.answered) << c.name;
    EXPECT_EQ(answer.ok, c.ok) << c.window << " " << c.name;
    EXPECT_EQ(answer.payload, c.payload) << c.window << " " << c.name;
  }
}

TEST_F(ShellRouteTest, HandsOtherNamesToTheProgramAndKeepsItsOwn) {
  std::vector<std::string> handed;
  // Returning true means the handler took the request and has answered it. Returning false leaves
  // the answer to the shell, which reports the command as not found.
  shell.set_program_handler([&handed](bridge::CommandRequest& request) {
    // Recorded before the decision, so names the handler turns down are listed too.
    handed.push_back(request.name);
    if (request.name != "greet") return false;
    request.responder.answer(bridge::Json("hello"));
    return true;
  });
  EXPECT_EQ(route("main", "greet", json::object()).payload, R"("hello")");
  EXPECT_EQ(route("main", "nothing", json::object()).payload, "Command nothing not found");
  EXPECT_EQ(route("main", "app|version", json::object()).payload, json(base::kVersion).dump());
  EXPECT_EQ(route("main", "window|hide", json::object()).ok, false);
  // Four requests were routed but only two were handed over: the shell answered app|version itself
  // and refused window|hide without asking the program.
  EXPECT_EQ(handed, (std::vector<std::string>{"greet", "nothing"}));
}

}  // namespace
}  // namespace tavrin::shell
