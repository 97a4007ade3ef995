/*
 * Exercises the alert and confirm boxes shown for a page, in two ways. One test builds boxes with
 * make_page_dialog and reads their properties without showing them. The other lets run_page_dialog
 * show a modal box and wait for its answer, so the action on the box has to be queued beforehand.
 * Both depend on the process-wide UI language, which the fixture resets after each test.
 */
#include "shell/page_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "base/language.h"
#include "support/widget_app.h"

namespace tavrin::shell {
namespace {

class PageDialogsTest : public testing::WidgetAppTest {
 protected:
  void TearDown() override { base::set_ui_english(false); }
};

// Sorted because the order of buttons in a box follows the platform's style. Expected lists must
// be sorted too: "Cancel" before "OK".
QStringList button_texts(const QMessageBox& box) {
  QStringList texts;
  for (QAbstractButton* b : box.buttons()) texts << b->text();
  texts.sort();
  return texts;
}

TEST_F(PageDialogsTest, NamesTheProductAndLabelsButtonsInTheUiLanguage) {
  struct Case {
    bool english;
    PageDialogKind kind;
    QStringList buttons;
    QString default_button;
  };
  const Case cases[] = {
      {false, PageDialogKind::Confirm, {"取消", "确定"}, "取消"},
      {true, PageDialogKind::Confirm, {"Cancel", "OK"}, "Cancel"},
      {false, PageDialogKind::Alert, {"确定"}, "确定"},
      {true, PageDialogKind::Alert, {"OK"}, "OK"},
  };
  for (const Case& c : cases) {
    base::set_ui_english(c.english);
    // The tags are deliberate: Qt's automatic format would render them as bold, so the text must
    // stay literal.
    const auto box = make_page_dialog(nullptr, c.kind, "<b>清空</b> all?");
    EXPECT_EQ(box->windowTitle(), "岚舟工具箱");
    EXPECT_EQ(box->text(), "<b>清空</b> all?");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(button_texts(*box), c.buttons);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), c.default_button);
    ASSERT_NE(box->escapeButton(), nullptr);
    EXPECT_EQ(box->escapeButton()->text(), c.default_button);
  }
}

// Acts on the next modal page dialog once it shows.
void when_dialog_shows(std::function<void(QMessageBox*)> act) {
  // The zero timer fires only once an event loop runs, here the dialog's own. Until a message box
  // is the active modal widget, the action is queued again.
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return when_dialog_shows(act);
    act(box);
  });
}

QAbstractButton* button_named(QMessageBox* box, const QString& text) {
  for (QAbstractButton* b : box->buttons()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

TEST_F(PageDialogsTest, AConfirmAnswersYesOnlyForOk) {
  base::set_ui_english(true);
  struct Case {
    const char* what;
    std::function<void(QMessageBox*)> act;
    bool answer;
  };
  const Case cases[] = {
      {"Enter", [](QMessageBox* box) {
         // Sent to the box rather than to a button, so Enter triggers the default button, Cancel,
         // and the answer is false.
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QCoreApplication::sendEvent(box, &press);
       }, false},
      {"Escape", [](QMessageBox* box) {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(box, &press);
       }, false},
      {"Cancel", [](QMessageBox* box) { button_named(box, "Cancel")->click(); }, false},
      {"OK", [](QMessageBox* box) { button_named(box, "OK")->click(); }, true},
  };
  for (const Case& c : cases) {
    when_dialog_shows(c.act);
    EXPECT_EQ(run_page_dialog(nullptr, PageDialogKind::Confirm, "Clear all clipboard items?"), c.answer) << c.what;
  }
}

}  // namespace
}  // namespace tavrin::shell
