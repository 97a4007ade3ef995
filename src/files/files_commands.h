#pragma once
// The file commands: probe, text operations, hashing, Base64 transfers, unique names,
// exports and the open-file dialog.
#include <atomic>
#include <functional>
#include <vector>

#include "bridge/command.h"

class QWidget;

namespace tavrin::files {

// What the file tools use of the program.
struct Host {
  // The window the open-file dialog is modal to (null: none). Asked on the GUI thread.
  std::function<QWidget*()> dialog_parent;
  // Set when the program is ending: long file loops stop early (null: never).
  const std::atomic<bool>* stopping = nullptr;
};

// file_info, fileops_hash, fileops_probe, fileops_text, pick_files, read_file_base64,
// save_export, save_export_base64, unique_path, write_file_base64.
std::vector<bridge::CommandSpec> commands(Host& host);

}  // namespace tavrin::files
