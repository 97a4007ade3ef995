#pragma once
// The open-file dialog of `pick_files`: several existing files, every file listed.
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace tavrin::files {

// The dialog's one filter: shown as "All files (*.*)" (or its Chinese text), matching every
// name, those without a dot included.
QString all_files_filter();

// Builds the dialog, modal to `owner` when there is one. GUI thread.
std::unique_ptr<QFileDialog> make_pick_dialog(QWidget* owner);

// Shows the dialog and waits; the chosen full paths in dialog order, empty when cancelled.
// GUI thread.
std::vector<std::string> run_pick_dialog(QWidget* owner);

// The same from another thread: runs the dialog on the GUI thread, modal to the window that
// `owner` answers there, and waits for it. Never call it on the GUI thread.
std::vector<std::string> pick_files_on_gui_thread(const std::function<QWidget*()>& owner);

}  // namespace tavrin::files
