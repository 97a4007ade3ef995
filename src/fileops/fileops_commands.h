#pragma once
// The file commands: probe, text operations, hashing, Base64 transfers, unique names,
// exports and the open-file dialog.
#include "shell/command_request.h"

namespace tavrin::app {
struct AppContext;
}

namespace tavrin::fileops {

void file_info(app::AppContext& app, shell::CommandRequest&& request);
void fileops_probe(app::AppContext& app, shell::CommandRequest&& request);
void fileops_text(app::AppContext& app, shell::CommandRequest&& request);        // task
void fileops_hash(app::AppContext& app, shell::CommandRequest&& request);        // task
void read_file_base64(app::AppContext& app, shell::CommandRequest&& request);    // task
void write_file_base64(app::AppContext& app, shell::CommandRequest&& request);   // task
void unique_path(app::AppContext& app, shell::CommandRequest&& request);
void save_export(app::AppContext& app, shell::CommandRequest&& request);
void save_export_base64(app::AppContext& app, shell::CommandRequest&& request);
void pick_files(app::AppContext& app, shell::CommandRequest&& request);          // task

}  // namespace tavrin::fileops
