/*
 * Builds the message box for a page's alert or confirm, and runs it until a button answers,
 * turning that button's role into a yes or no.
 */
#include "shell/page_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "base/language.h"
#include "base/product.h"

namespace tavrin::shell {
namespace {

QString localized_text(const char* zh, const char* en) { return QString::fromStdString(base::localized(zh, en)); }

}  // namespace

std::unique_ptr<QMessageBox> make_page_dialog(QWidget* parent, PageDialogKind kind, const QString& text) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(QString::fromUtf8(base::kProductName));
  // A page's text is shown as it stands, never read as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  // Without a parent there is no window to block, so the whole application is blocked instead.
  box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  QPushButton* ok = box->addButton(localized_text("确定", "OK"), QMessageBox::AcceptRole);
  if (kind == PageDialogKind::Confirm) {
    box->setIcon(QMessageBox::Question);
    QPushButton* cancel = box->addButton(localized_text("取消", "Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    // Escape and closing the box count as a click on this button, so they answer false for a
    // confirm; for an alert they count as OK.
    box->setEscapeButton(cancel);
  } else {
    box->setIcon(QMessageBox::Information);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
  }
  return box;
}

bool run_page_dialog(QWidget* parent, PageDialogKind kind, const QString& text) {
  const auto box = make_page_dialog(parent, kind, text);
  box->exec();
  // The button's role is asked because exec() returns an opaque value for custom buttons.
  return box->clickedButton() != nullptr && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

}  // namespace tavrin::shell
