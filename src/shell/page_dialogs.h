#pragma once
// The pages' alert and confirm, shown as the program's own dialogs: the product's name as the
// title, the page's text as plain text, buttons in the UI language. A confirm defaults to
// Cancel, so Enter never answers yes to a destructive question.
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace tavrin::shell {

enum class PageDialogKind { Alert, Confirm };

// The dialog, not yet shown; modal to `parent` (which may be null).
std::unique_ptr<QMessageBox> make_page_dialog(QWidget* parent, PageDialogKind kind, const QString& text);

// Shows the dialog and waits for its answer: true when OK was chosen.
bool run_page_dialog(QWidget* parent, PageDialogKind kind, const QString& text);

}  // namespace tavrin::shell
