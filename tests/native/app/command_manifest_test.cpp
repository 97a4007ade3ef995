#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/services.h"
#include "bridge/command_manifest.h"
#include "shell/operation_manifest.h"
#include "shell/permissions.h"
#include "support/commands.h"
#include "support/core_app.h"
#include "support/fake_desktop.h"

namespace tavrin::app {
namespace {

// The entry's kind, pool and argument specs are the declared ones.
void expect_declared(const bridge::CommandSpec& command, const bridge::manifest::Entry& entry) {
  EXPECT_EQ(command.kind, entry.kind) << command.name;
  EXPECT_EQ(command.pool, entry.pool) << command.name;
  ASSERT_EQ(command.args.size(), entry.args.size()) << command.name;
  for (std::size_t i = 0; i < command.args.size(); ++i) {
    EXPECT_EQ(command.args[i].key, entry.args[i].key) << command.name << " argument " << i;
    EXPECT_EQ(command.args[i].type, entry.args[i].type) << command.name << " argument " << i;
  }
}

// The one command manifest (src/app/commands.json) and the table the program runs agree entry
// for entry: the pages' generated functions then send exactly what the dispatcher checks.
TEST(CommandManifest, EveryTableEntryIsInTheManifestWithTheSameSpecsAndViceVersa) {
  tavrin::testing::CoreApp app_object;
  tavrin::testing::FakeDesktop desktop;
  Services app{std::move(desktop.services), [](int) {}};
  const auto& table = app.commands;
  const auto& manifest = bridge::manifest::kCommands;

  std::set<std::string> declared;
  for (const auto& entry : manifest) {
    EXPECT_TRUE(declared.insert(std::string(entry.name)).second) << entry.name << " declared twice";
    const bridge::CommandSpec* command = bridge::find_command(table, entry.name);
    EXPECT_NE(command, nullptr) << entry.name << " is declared but not in the table";
  }
  for (const auto& command : table) {
    const auto entry = std::find_if(manifest.begin(), manifest.end(),
                                    [&](const bridge::manifest::Entry& e) { return e.name == command.name; });
    ASSERT_NE(entry, manifest.end()) << command.name << " is in the table but not declared";
    expect_declared(command, *entry);
    EXPECT_TRUE(command.windows.empty()) << command.name << ": every window may call the program's commands";
  }
  EXPECT_EQ(table.size(), manifest.size());
}

// The shell's operations: each declared one is in its table as declared; the table holds
// every granted operation, for our four windows only, and the granted ones not declared answer
// that this build does not offer them.
TEST(CommandManifest, TheShellsOperationsAreTheGrantedOnesWithTheDeclaredSpecs) {
  tavrin::testing::CoreApp app_object;
  tavrin::testing::FakeDesktop desktop;
  Services app{std::move(desktop.services), [](int) {}};
  const auto table = app.shell.operations();
  const auto& manifest = shell::manifest::kOperations;

  for (const auto& entry : manifest) {
    const bridge::CommandSpec* command = bridge::find_command(table, entry.name);
    ASSERT_NE(command, nullptr) << entry.name << " is declared but not in the shell's table";
    expect_declared(*command, entry);
    EXPECT_EQ(bridge::find_command(app.commands, entry.name), nullptr) << entry.name;
  }
  std::set<std::string> names;
  for (const auto& command : table) {
    EXPECT_TRUE(names.insert(command.name).second) << command.name << " twice";
    EXPECT_TRUE(shell::is_granted(command.name)) << command.name;
    EXPECT_EQ(command.windows, (std::vector<std::string>{"main", "ball", "quick", "ring"})) << command.name;
    const bool declared = std::any_of(manifest.begin(), manifest.end(),
                                      [&](const bridge::manifest::Entry& e) { return e.name == command.name; });
    if (declared) continue;
    // No window is built here: a window operation names the missing window first.
    tavrin::testing::Answer answer;
    app.shell.route(tavrin::testing::request_to(command.name, nlohmann::json::object(), answer));
    const bool on_a_window = command.name.starts_with("window|");
    EXPECT_EQ(answer.payload, on_a_window ? "window not found: main" : command.name + " is not supported by this build");
  }
  EXPECT_EQ(table.size(), shell::granted_operations().size());
}

}  // namespace
}  // namespace tavrin::app
