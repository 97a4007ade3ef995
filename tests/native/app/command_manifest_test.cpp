#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/services.h"
#include "bridge/command_manifest.h"
#include "support/core_app.h"
#include "support/fake_desktop.h"

namespace tavrin::app {
namespace {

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
    EXPECT_EQ(command.kind, entry->kind) << command.name;
    EXPECT_EQ(command.pool, entry->pool) << command.name;
    ASSERT_EQ(command.args.size(), entry->args.size()) << command.name;
    for (std::size_t i = 0; i < command.args.size(); ++i) {
      EXPECT_EQ(command.args[i].key, entry->args[i].key) << command.name << " argument " << i;
      EXPECT_EQ(command.args[i].type, entry->args[i].type) << command.name << " argument " << i;
    }
  }
  EXPECT_EQ(table.size(), manifest.size());
}

}  // namespace
}  // namespace tavrin::app
