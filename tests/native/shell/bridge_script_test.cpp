#include "shell/bridge_script.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tavrin::shell {
namespace {

// The program carries the page bridge built in, exactly as the source has it, after the channel
// library it uses.
TEST(BridgeScript, IsTheChannelLibraryFollowedByThePageBridge) {
  QFile file(QStringLiteral(TAVRIN_PAGE_BRIDGE_JS));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString page_bridge = QString::fromUtf8(file.readAll());
  ASSERT_FALSE(page_bridge.isEmpty());

  const QString script = bridge_script_source();
  ASSERT_TRUE(script.endsWith(page_bridge));
  const QString library = script.left(script.size() - page_bridge.size());
  EXPECT_TRUE(library.contains(QStringLiteral("var QWebChannel = function")));
}

}  // namespace
}  // namespace tavrin::shell
