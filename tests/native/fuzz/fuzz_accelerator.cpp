// Fuzz target: the accelerator parser. Letter case never matters, and an accepted text names
// one main key and known modifiers only.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_fail.h"
#include "platform/accelerator.h"

using namespace tavrin::platform;
using tavrin::fuzz::fail;

// Parses the input as given and again in upper case, then compares the two results and checks the
// accepted one. A refused text is a normal outcome and ends the run with 0; fail aborts only when
// a property is broken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto parsed = parse_accelerator(input);
  std::string upper(input);
  for (char& c : upper) {
    // Only ASCII letters change, whatever the locale, so bytes of multi-byte characters stay as
    // they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const auto parsed_upper = parse_accelerator(upper);
  if (parsed.index() != parsed_upper.index()) fail("letter case changes whether a text is accepted", input);
  const auto* acc = std::get_if<Accelerator>(&parsed);
  if (!acc) return 0;
  // The equal index checked above guarantees that the second result holds an Accelerator as well,
  // so std::get cannot throw.
  if (*acc != std::get<Accelerator>(parsed_upper)) fail("letter case changes the accelerator", input);
  if ((acc->modifiers & ~(kShiftMask | kControlMask | kAltMask | kSuperMask)) != 0) fail("an unknown modifier", input);
  if (acc->keysym == 0 || acc->us_keycode == 0) fail("an accepted text without a main key", input);
  return 0;
}
