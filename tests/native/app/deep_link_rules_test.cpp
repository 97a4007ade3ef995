/*
 * Case tables for the two forms in which deep links arrive: a program's argument list and a JSON
 * list in a notification. Both keep only URLs of the tavrin scheme, but they differ in how they
 * treat input that does not fit.
 */
#include "app/deep_link_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrin::app {
namespace {

struct ArgsCase {
  const char* name;
  std::vector<std::string> args;
  std::optional<std::string> link;
};

TEST(LaunchLink, OnlyALoneUrlOfOurScheme) {
  const ArgsCase cases[] = {
      {"ours", {"/opt/t/tavrin-toolbox", "tavrin://auth-callback?state=s1"}, "tavrin://auth-callback?state=s1"},
      {"capital scheme", {"tt", "TAVRIN://auth-callback?state=s 1"}, "tavrin://auth-callback?state=s%201"},
      {"other scheme", {"tt", "https://example.com/"}, std::nullopt},
      {"scheme prefix only", {"tt", "tavrinx://auth-callback"}, std::nullopt},
      {"not a url", {"tt", "/home/u/a.txt"}, std::nullopt},
      {"two arguments", {"tt", "tavrin://auth-callback?state=s1", "--x"}, std::nullopt},
      {"no argument", {"tt"}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launch_link(c.args), c.link) << c.name;
    // Both functions are held to the same answers, so their rules must change together.
    EXPECT_EQ(deep_link_in_args(c.args), c.link) << c.name;
  }
}

struct PayloadCase {
  const char* name;
  const char* payload;
  // No value means the payload was refused whole; an empty list means it was well formed but held
  // none of our links.
  std::optional<std::vector<std::string>> links;
};

TEST(DeepLinkPayload, WholeNotificationOrNothing) {
  using Links = std::vector<std::string>;
  const PayloadCase cases[] = {
      {"two of ours, in order", R"(["tavrin://a?s=1","TAVRIN://b?s=2"])", Links{"tavrin://a?s=1", "tavrin://b?s=2"}},
      {"other schemes skipped", R"(["https://x.org/","tavrin://a"])", Links{"tavrin://a"}},
      {"empty list", "[]", Links{}},
      {"one item not a URL", R"(["tavrin://a","nope"])", std::nullopt},
      {"item not text", R"(["tavrin://a",1])", std::nullopt},
      {"not a list", R"("tavrin://a")", std::nullopt},
      {"not JSON", "[tavrin://a]", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(deep_links_in_payload(c.payload), c.links) << c.name;
  }
}

}  // namespace
}  // namespace tavrin::app
