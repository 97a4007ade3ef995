/*
 * Joins the command lists of the subsystems into one vector, starting from the application's own
 * list and appending the others in a fixed order. Lists that need shared state receive their host
 * from the services object, while others, such as renaming, take nothing.
 */
#include "app/command_table.h"

#include <iterator>

#include "app/app_commands.h"
#include "app/services.h"
#include "clipboard/instant_tools.h"
#include "picker/picker_commands.h"
#include "rename/rename_commands.h"
#include "windows/ring_commands.h"
#include "ocr/ocr_commands.h"

namespace tavrin::app {

namespace {

// Takes `more` by value so a temporary list can be passed straight in; the move iterators then
// move its specs instead of copying them.
void append(std::vector<bridge::CommandSpec>& table, std::vector<bridge::CommandSpec> more) {
  table.insert(table.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<bridge::CommandSpec> command_table(Services& services) {
  // The quit handler keeps a reference to this `request_exit`, so `services` must outlive the
  // returned table.
  std::vector<bridge::CommandSpec> table = app_commands(services.request_exit);
  append(table, windows::commands(services.windows_host));
  append(table, windows::ring_commands(services.windows_desktop));
  append(table, clipboard::commands(services.clipboard_host));
  append(table, clipboard::instant_tool_commands(services.clipboard_host));
  append(table, hotkeys::commands(services.hotkeys_host));
  append(table, files::commands(services.files_host));
  append(table, ocr::commands());
  append(table, engine::commands(services.engine_host));
  append(table, archive::commands(services.archive_host));
  append(table, rename::commands());
  append(table, picker::commands(services.picker_host));
  return table;
}

}  // namespace tavrin::app
