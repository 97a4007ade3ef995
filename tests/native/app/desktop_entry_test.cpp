#include "app/desktop_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin::app {
namespace {

struct ExecCase {
  const char* name;
  const char* path;
  const char* expected;  // as it stands in the file
};

TEST(DesktopEntryExec, QuotesAndEscapes) {
  const ExecCase cases[] = {
      {"plain", "/opt/tavrin/tavrin-toolbox", "/opt/tavrin/tavrin-toolbox"},
      {"blank", "/opt/my apps/tavrin-toolbox", R"("/opt/my apps/tavrin-toolbox")"},
      // \" inside quotes, then the string escaping doubles that backslash.
      {"double quote", R"(/opt/a"b/t)", R"("/opt/a\\"b/t")"},
      // $ gets one backslash (doubled by string escaping); a backslash gets four in all.
      {"dollar and backslash", R"(/opt/$x\y/t)", R"("/opt/\\$x\\\\y/t")"},
      {"backtick", "/opt/`x`/t", R"("/opt/\\`x\\`/t")"},
      {"percent", "/opt/100%/t", "/opt/100%%/t"},
      {"percent and blank", "/opt/a b/100%", R"("/opt/a b/100%%")"},
      {"single quote", "/opt/it's/t", R"("/opt/it's/t")"},
      {"newline", "/opt/a\nb/t", R"("/opt/a\nb/t")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exec_argument(c.path), c.expected) << c.name;
  }
}

TEST(DesktopEntry, WholeEntry) {
  EXPECT_EQ(scheme_handler_desktop_entry("/home/u/my apps/tavrin-toolbox"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=岚舟工具箱\n"
            "Exec=\"/home/u/my apps/tavrin-toolbox\" %u\n"
            "NoDisplay=true\n"
            "MimeType=x-scheme-handler/tavrin;\n");
}

}  // namespace
}  // namespace tavrin::app
