/*
 * Builds and runs the file selection dialog on the GUI thread and returns the chosen paths as
 * UTF-8 strings. A worker thread enters through pick_files_on_gui_thread, which queues
 * run_pick_dialog there and blocks until it returns.
 */
#include "files/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>

#include "base/language.h"

namespace tavrin::files {

namespace {
QString localized_qt(std::string_view zh, std::string_view en) {
  return QString::fromStdString(base::localized(zh, en));
}
}  // namespace

QString all_files_filter() {
  // The dialog hides the last "(...)" group, which holds the pattern it applies: the label
  // keeps its "(*.*)" while "*" also lists names without a dot.
  return localized_qt("所有文件 (*.*)", "All files (*.*)") + QStringLiteral(" (*)");
}

std::unique_ptr<QFileDialog> make_pick_dialog(QWidget* owner) {
  auto dialog = std::make_unique<QFileDialog>(
      owner, localized_qt("选择要处理的文件", "Select the files to process"));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setOption(QFileDialog::HideNameFilterDetails, true);
  dialog->setNameFilters({all_files_filter()});
  dialog->selectNameFilter(all_files_filter());
  // Window modality blocks only the owner's window chain; without an owner it would block nothing,
  // so the whole application is blocked instead.
  dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  return dialog;
}

std::vector<std::string> run_pick_dialog(QWidget* owner) {
  const auto dialog = make_pick_dialog(owner);
  std::vector<std::string> paths;
  if (dialog->exec() != QDialog::Accepted) return paths;
  for (const QString& file : dialog->selectedFiles()) paths.push_back(file.toStdString());
  return paths;
}

std::vector<std::string> pick_files_on_gui_thread(const std::function<QWidget*()>& owner) {
  std::vector<std::string> paths;
  // The owner is looked up inside the lambda because widgets belong to the GUI thread. Both
  // references stay valid since the caller is blocked meanwhile, which is also why a call from the
  // GUI thread would deadlock.
  QMetaObject::invokeMethod(
      qApp, [&owner, &paths] { paths = run_pick_dialog(owner ? owner() : nullptr); },
      Qt::BlockingQueuedConnection);
  return paths;
}

}  // namespace tavrin::files
