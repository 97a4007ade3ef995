// Fuzz target: the URL parser and serializer, and the deep-link rules over them.
// Writing back is idempotent: a written URL reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/deep_link_rules.h"
#include "base/url.h"
#include "fuzz_fail.h"

using namespace tavrin;
using tavrin::fuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  if (const auto written = base::normalize_url(input)) {
    const auto again = base::normalize_url(*written);
    if (!again) fail("a written URL does not parse", input, *written);
    if (*again != *written) fail("writing a URL back is not idempotent", *written, *again);
  }

  if (const auto link = app::deep_link_in_args({"tavrin-toolbox", std::string(input)})) {
    if (app::deep_link_in_args({"tavrin-toolbox", *link}) != link) fail("a deep link does not read back", input, *link);
  }

  // The same bytes as a notification payload: every link it gives is a deep link as written.
  if (const auto links = app::deep_links_in_payload(input)) {
    for (const std::string& link : *links) {
      if (app::deep_link_in_args({"tavrin-toolbox", link}) != link) fail("a notified link does not read back", input, link);
    }
  }
  return 0;
}
