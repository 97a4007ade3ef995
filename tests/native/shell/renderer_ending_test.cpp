/*
 * Checks that each of the four ways a web engine's render process can end is reported as its own
 * fixed lowercase word.
 */
#include <gtest/gtest.h>

#include "shell/shell_page.h"

namespace tavrin::shell {
namespace {

TEST(RendererEnding, OneShortWordPerStatus) {
  EXPECT_EQ(renderer_ending(QWebEnginePage::NormalTerminationStatus), "normal");
  EXPECT_EQ(renderer_ending(QWebEnginePage::AbnormalTerminationStatus), "abnormal");
  EXPECT_EQ(renderer_ending(QWebEnginePage::CrashedTerminationStatus), "crashed");
  EXPECT_EQ(renderer_ending(QWebEnginePage::KilledTerminationStatus), "killed");
}

}  // namespace
}  // namespace tavrin::shell
