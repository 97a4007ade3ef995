#include "app/web_engine_flags.h"

#include <gtest/gtest.h>

namespace tavrin::app {
namespace {

TEST(WebEngineFlags, AppendsOursToTheUsersOwnUnlessTheUserSetThem) {
  struct Case {
    const char* user;
    const char* flags;
  };
  const Case cases[] = {
      {"", "--process-per-site --log-level=3"},
      {"--disable-gpu", "--disable-gpu --process-per-site --log-level=3"},
      {"  --disable-gpu  ", "  --disable-gpu  --process-per-site --log-level=3"},
      {"--process-per-site", "--process-per-site --log-level=3"},
      // The user's own level or logging stays in charge.
      {"--log-level=0", "--log-level=0 --process-per-site"},
      {"--enable-logging=stderr --v=1", "--enable-logging=stderr --v=1 --process-per-site"},
      {"--enable-logging", "--enable-logging --process-per-site"},
      // A switch is a whole word: a longer name is another switch.
      {"--log-levels=2 --process-per-site-x", "--log-levels=2 --process-per-site-x --process-per-site --log-level=3"},
  };
  for (const Case& c : cases) EXPECT_EQ(web_engine_flags(c.user), c.flags) << c.user;
}

}  // namespace
}  // namespace tavrin::app
