#include "shell/page_bridge.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

namespace tavrin::shell {
namespace {

// An event name that begins with U+FEFF (pages choose their own names) reaches the page with
// it: it is a character here, not a byte-order mark.
TEST(PageBridge, EventsKeepALeadingByteOrderMark) {
  PageBridge bridge("main", nullptr, [](bridge::CommandRequest) {}, nullptr, nullptr);
  std::vector<std::pair<QString, QString>> sent;
  QObject::connect(&bridge, &PageBridge::event,
                   [&](const QString& name, const QString& payload) { sent.emplace_back(name, payload); });
  const std::string name = "\xEF\xBB\xBF" "note";
  bridge.send_event(name, "0");  // not listened to yet
  bridge.listen(name);
  bridge.send_event(name, "1");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QString(QChar(0xFEFF)) + QStringLiteral("note"));
  EXPECT_EQ(sent[0].second, QStringLiteral("1"));
}

}  // namespace
}  // namespace tavrin::shell
