#include "base/url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>


namespace tavrin::base {
namespace {

struct NormalizeCase {
  const char* input;
  std::optional<std::string> expected;  // nullopt: not an absolute URL
};

TEST(UrlParse, WritesBackAsBrowsersDo) {
  const NormalizeCase cases[] = {
      // Scheme lower-cased; host, query kept as written.
      {"TAVRIN://auth-callback?state=abc", "tavrin://auth-callback?state=abc"},
      {"tavrin://Auth-Callback?State=X", "tavrin://Auth-Callback?State=X"},
      // Percent-encoded bytes stay as written, even a lone or malformed %.
      {"tavrin://auth-callback?state=a%41b%2x%", "tavrin://auth-callback?state=a%41b%2x%"},
      // Blanks and the query set's other members are encoded; ' is not (non-special).
      {"tavrin://auth-callback?state=a b\"<>'", "tavrin://auth-callback?state=a%20b%22%3C%3E'"},
      {"tavrin://h?a#b c`", "tavrin://h?a#b%20c%60"},
      // Dot segments, in plain and %2e forms.
      {"tavrin://h/a/./b/../c", "tavrin://h/a/c"},
      {"tavrin://h/a/%2E%2e/b/.%2e/c/%2e", "tavrin://h/c/"},
      {"tavrin://h/a/..", "tavrin://h/"},
      {"tavrin://h/a b/{c}^", "tavrin://h/a%20b/%7Bc%7D%5E"},
      // Non-ASCII text becomes UTF-8 percent-encoding, in the host as well.
      {"tavrin://h\xC3\xA9/\xC3\xA9?\xC3\xA9#\xC3\xA9", "tavrin://h%C3%A9/%C3%A9?%C3%A9#%C3%A9"},
      // Outer blanks and controls stripped; tabs and newlines dropped anywhere.
      {" \x01tavrin://h/a\tb\nc?x\ry \x1F", "tavrin://h/abc?xy"},
      // Port: digits, leading zeros dropped, empty port none.
      {"tavrin://h:0080/p", "tavrin://h:80/p"},
      {"tavrin://h:/p", "tavrin://h/p"},
      {"tavrin://h:65535", "tavrin://h:65535"},
      {"tavrin://user:pa%3As@h", "tavrin://user:pa%3As@h"},
      {"tavrin://a@b@h", "tavrin://a%40b@h"},
      {"tavrin://[0:0:0:0:0:0:0:1]/", "tavrin://[::1]/"},
      {"tavrin://[1:0:0:2:0:0:0:3]", "tavrin://[1:0:0:2::3]"},
      {"tavrin://[::ffff:192.168.0.1]", "tavrin://[::ffff:c0a8:1]"},
      {"tavrin://", "tavrin://"},
      {"tavrin:///x", "tavrin:///x"},
      // No host and a path that would read as one: "/." keeps it a path.
      {"tavrin:/..//x", "tavrin:/.//x"},
      // Opaque paths: only C0 controls and non-ASCII are encoded.
      {"tavrin:Some Path\x7F", "tavrin:Some Path%7F"},
      {"tavrin:a ?q", "tavrin:a%20?q"},
      // Special schemes: structure of their own.
      {"HTTP://Example.COM:80/a", "http://example.com/a"},
      {"https:example.com", "https://example.com/"},
      {"file:///home/u/a b", "file:///home/u/a%20b"},
      // Not absolute URLs.
      {"", std::nullopt},
      {"not a url", std::nullopt},
      {"/home/u/file.txt", std::nullopt},
      {"1tavrin://h", std::nullopt},
      {"tavrin//h", std::nullopt},
      {"tavrin://h:65536", std::nullopt},
      {"tavrin://h:12a", std::nullopt},
      {"tavrin://a b", std::nullopt},
      {"tavrin://a<b", std::nullopt},
      {"tavrin://a^b", std::nullopt},
      {"tavrin://[::1", std::nullopt},
      {"tavrin://[1::2::3]", std::nullopt},
      {"tavrin://u@", std::nullopt},
      {"tavrin://:80", std::nullopt},
      {"http://", std::nullopt},
      {"http://a%25b", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalize_url(c.input), c.expected) << c.input;
  }
}

TEST(UrlParse, Components) {
  const auto url = parse_url("TAVRIN://Auth-Callback:8080/p/q?state=a%41#frag");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme, "tavrin");
  EXPECT_EQ(url->host, "Auth-Callback");
  EXPECT_EQ(url->port, 8080);
  EXPECT_EQ(url->path_segments, (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(url->query, "state=a%41");
  EXPECT_EQ(url->fragment, "frag");
}

}  // namespace
}  // namespace tavrin::base
