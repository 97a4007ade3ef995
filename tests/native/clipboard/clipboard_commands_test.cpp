/*
 * Runs the clear command through the real command table, with a fake clipboard and a recording
 * sink, to check that the change event leaves by the sink stored in the host.
 */
#include "clipboard/clipboard_commands.h"

#include <gtest/gtest.h>

#include "bridge/task_runtime.h"
#include "support/commands.h"
#include "support/fake_clipboard_service.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

namespace tavrin::clipboard {
namespace {

// The history's changes reach the pages through the sink its host was given.
TEST(ClipboardCommands, ChangesAreToldThroughTheHostsSink) {
  testing::TempDir dir;
  ClipboardState state([&dir] { return dir.path / "clipboard.json"; });
  testing::FakeClipboardService service;
  testing::RecordingSink sink;
  Host host{service, state, sink};
  const auto table = commands(host);
  bridge::TaskRuntime tasks;

  const auto answer = testing::run_command(table, tasks, "clipboard_clear", nlohmann::json::object());
  ASSERT_TRUE(answer.ok) << answer.payload;
  // Exactly one event with a JSON null payload, although no copy was recorded before the clear.
  const std::vector<testing::RecordingSink::Event> expected{{"", "clipboard://changed", "null"}};
  EXPECT_EQ(sink.events(), expected);
}

}  // namespace
}  // namespace tavrin::clipboard
