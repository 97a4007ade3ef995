/*
 * Checks the file picker in two ways: by inspecting a dialog that has been built but not shown,
 * and by running it modally while a timer plays the user. The modal call blocks, so the reply has
 * to be scheduled before it. The fixture supplies the widget application these dialogs need.
 */
#include "files/file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "base/language.h"

namespace tavrin::files {
namespace {

// The dialog needs a widget application: made for this suite (offscreen under ctest) unless
// the program already has one.
class PickDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt allows one application object per process, so an existing one is reused and app_ stays
    // empty.
    if (!QCoreApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    // A plain QCoreApplication cannot host widgets, so the tests are skipped instead of crashing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
      GTEST_SKIP() << "the program runs another kind of application object";
    }
  }
  void TearDown() override { base::set_ui_english(false); }

 private:
  // QApplication keeps references to argc and argv, so they are static and outlive it.
  static inline int argc_ = 1;
  static inline char arg0_[] = "tavrin_native_tests";
  static inline char* argv_[] = {arg0_, nullptr};
  static inline std::unique_ptr<QApplication> app_;
};

TEST_F(PickDialogTest, ShowsTheAllFilesLabelButListsNamesWithoutADot) {
  for (const bool english : {false, true}) {
    base::set_ui_english(english);
    const auto dialog = make_pick_dialog(nullptr);
    EXPECT_EQ(dialog->windowTitle(), english ? "Select the files to process" : "选择要处理的文件");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);

    // Found by the object name Qt uses inside its own dialog, so a native platform dialog would
    // not pass here.
    const auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), english ? "All files (*.*)" : "所有文件 (*.*)");

    const auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // As a Qt wildcard, "*.*" needs a dot and would hide README, so the label and the filter in
    // effect must differ.
    EXPECT_TRUE(QDir::match(model->nameFilters(), "README"));
    EXPECT_TRUE(QDir::match(model->nameFilters(), "photo.jpg"));
  }
}

// Answers the next modal file dialog once it shows: `act` gets the dialog.
template <typename Act>
void when_dialog_shows(Act act) {
  // The timer fires inside the dialog's own event loop. If no file dialog is active yet, it arms
  // itself again for the next pass.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return when_dialog_shows(act);
    act(dialog);
  });
}

TEST_F(PickDialogTest, AnswersTheChosenPathsInOrderOrNothingOnCancel) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"README", "b.txt", "a.md"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  when_dialog_shows([&dir](QFileDialog* dialog) {
    dialog->setDirectory(dir.path());
    // The quoted names are in a different order from the one the files were created in, so the
    // result must follow the selection.
    dialog->selectFile("\"README\" \"a.md\" \"b.txt\"");
    // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's version still runs.
    static_cast<QDialog*>(dialog)->accept();  // as the Open button does
  });
  const std::vector<std::string> picked = run_pick_dialog(nullptr);
  const std::string folder = dir.path().toStdString();
  EXPECT_EQ(picked, (std::vector<std::string>{folder + "/README", folder + "/a.md", folder + "/b.txt"}));

  when_dialog_shows([&dir](QFileDialog* dialog) {
    dialog->setDirectory(dir.path());
    // A file is selected before the cancel, to show that the selection is then discarded.
    dialog->selectFile("a.md");
    dialog->reject();
  });
  EXPECT_TRUE(run_pick_dialog(nullptr).empty());
}

}  // namespace
}  // namespace tavrin::files
