/*
 * Tests global shortcuts layer by layer, without an X server. ShortcutRegistry parses a text and
 * grabs its key in every lock state through the KeyGrabber interface, here played by
 * ServerGrabber, and later maps a key event back to an id. ShortcutKeyTracker turns the stream of
 * key events into one Pressed and one Released notice per stroke; run() feeds it scripted events
 * with a matcher of its own, so tracker tests do not depend on the registry. The last tests hold
 * the fake service to the real rules and try the X11 service with no display.
 */
#include "platform/accelerator.h"
#include "support/fake_global_shortcuts.h"
#include "platform/shortcut_key_tracker.h"
#include "platform/shortcut_registry.h"
#include "platform/x11/x11_global_shortcuts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/in_english.h"

#include <map>
#include <set>

namespace tavrin::platform {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

constexpr std::uint16_t kNumLock = 0x10;  // Mod2, where the usual keymaps put NumLock
constexpr std::uint16_t kCtrlAlt = kControlMask | kAltMask;
constexpr std::uint16_t kCtrlShift = kControlMask | kShiftMask;

using Grab = std::pair<std::uint8_t, std::uint16_t>;

// A key server with a keymap, the grabs of this client and those of other clients.
class ServerGrabber final : public KeyGrabber {
 public:
  // Keysym to keycode. It is empty unless a test fills it, so in most tests the registry falls
  // back to the US keycodes, such as 56 for B.
  std::map<std::uint32_t, std::uint8_t> keymap;
  // With both locks present, one shortcut takes four grabs.
  std::uint16_t locks = kLockMask | kNumLock;
  // Kept apart so that a test can tell a conflict with another client from a grab this client
  // already holds.
  std::set<Grab> ours, others;
  std::set<Grab> bad_value;  // grabs the server refuses with BadValue

  std::uint8_t keycode_for(std::uint32_t keysym) override {
    const auto it = keymap.find(keysym);
    // 0 tells the registry that no key carries the symbol, which sends it to the US keycode.
    return it == keymap.end() ? 0 : it->second;
  }
  std::uint16_t lock_modifiers() override { return locks; }
  // Answers with one result per mask, in the order of the masks, and does not stop at a refusal.
  // Masks around a refused one are therefore granted, and it is up to the registry to give them
  // back.
  std::vector<GrabResult> grab(std::uint8_t keycode, std::span<const std::uint16_t> masks) override {
    std::vector<GrabResult> out;
    for (const auto mask : masks) {
      if (others.contains({keycode, mask})) {
        // Error codes as in the X protocol: 10 is BadAccess, which a server sends when another
        // client holds the grab, and 2 below is BadValue.
        out.push_back({GrabStatus::TakenByOther, 10});
      } else if (bad_value.contains({keycode, mask})) {
        out.push_back({GrabStatus::Failed, 2});
      } else {
        ours.insert({keycode, mask});  // one client may grab its own combination again
        out.push_back({GrabStatus::Grabbed, 0});
      }
    }
    return out;
  }
  // Touches only this client's grabs; a combination that is not held is passed over.
  void ungrab(std::uint8_t keycode, std::span<const std::uint16_t> masks) override {
    for (const auto mask : masks) ours.erase({keycode, mask});
  }
};

// The four grabs one shortcut needs when CapsLock and NumLock are both ignored. They are spelled
// out here and not taken from lock_variants, so that the registry tests do not inherit a mistake
// in it. The casts bring the int that | yields back to 16 bits.
std::set<Grab> lock_grabs(std::uint8_t keycode, std::uint16_t modifiers) {
  return {{keycode, modifiers},
          {keycode, static_cast<std::uint16_t>(modifiers | kLockMask)},
          {keycode, static_cast<std::uint16_t>(modifiers | kNumLock)},
          {keycode, static_cast<std::uint16_t>(modifiers | kLockMask | kNumLock)}};
}

// Turns the result of add into plain text: an empty string means that the shortcut was registered.
std::string error_of(const base::Result<std::uint64_t>& added) {
  return base::error_of(added).value_or(std::string());
}

// The order is checked too: the bare modifiers come first, then the lock bits added to them. In
// the last case NumLock is already asked for, so two distinct masks remain instead of four with
// duplicates.
TEST(LockVariants, EveryCombinationOfTheLocks) {
  EXPECT_THAT(lock_variants(kCtrlAlt, kLockMask | kNumLock),
              ElementsAre(kCtrlAlt, kCtrlAlt | kLockMask, kCtrlAlt | kNumLock,
                          kCtrlAlt | kLockMask | kNumLock));
  // A keymap without NumLock: CapsLock alone.
  EXPECT_THAT(lock_variants(kControlMask, kLockMask), ElementsAre(kControlMask, kControlMask | kLockMask));
  // A lock bit that is also asked for as a modifier adds nothing.
  EXPECT_THAT(lock_variants(kControlMask | kNumLock, kLockMask | kNumLock),
              ElementsAre(kControlMask | kNumLock, kControlMask | kNumLock | kLockMask));
}

using ShortcutRegistryTest = tavrin::testing::InEnglish;
using FakeGlobalShortcutsTest = tavrin::testing::InEnglish;
using X11GlobalShortcutsTest = tavrin::testing::InEnglish;

TEST_F(ShortcutRegistryTest, GrabsEveryLockVariantOfTheKeymapsKey) {
  ServerGrabber server;
  server.keymap['b'] = 99;  // a layout where b sits elsewhere than on a US keyboard
  ShortcutRegistry registry(server);
  EXPECT_EQ(error_of(registry.add("Ctrl+Alt+B", {})), "");
  // All grabs are on 99, where this keymap has b, and none on the US keycode 56.
  EXPECT_EQ(server.ours, lock_grabs(99, kCtrlAlt));
}

TEST_F(ShortcutRegistryTest, FallsBackToTheUsKeyWhenTheKeymapLacksTheSymbol) {
  ServerGrabber server;  // a keymap without the backquote
  server.locks = kLockMask;
  ShortcutRegistry registry(server);
  EXPECT_EQ(error_of(registry.add("Ctrl+Backquote", {})), "");
  // 49 is the US keycode of the backquote. With CapsLock as the only lock there are two grabs, not
  // four.
  EXPECT_THAT(server.ours, UnorderedElementsAre(Grab{49, kControlMask}, Grab{49, kControlMask | kLockMask}));
}

// Conflicts are decided on the parsed combination, while messages and removal go by the text used
// at registration. The error names the holder's spelling only when it differs from the refused
// one.
TEST_F(ShortcutRegistryTest, AnotherSpellingOfAHeldCombinationIsAConflict) {
  ServerGrabber server;
  ShortcutRegistry registry(server);
  ASSERT_EQ(error_of(registry.add("Ctrl+Shift+D", {})), "");
  EXPECT_EQ(error_of(registry.add("Shift+Ctrl+D", {})),
            "the shortcut Shift+Ctrl+D is already registered as Ctrl+Shift+D");
  EXPECT_EQ(error_of(registry.add("Ctrl+Shift+D", {})), "the shortcut Ctrl+Shift+D is already registered");
  ASSERT_EQ(error_of(registry.add("Ctrl+Backquote", {})), "");
  EXPECT_EQ(error_of(registry.add("Ctrl+`", {})), "the shortcut Ctrl+` is already registered as Ctrl+Backquote");

  // Unregistering the refused spelling leaves the holder's grab alone.
  EXPECT_EQ(base::error_of(registry.remove("Shift+Ctrl+D")), "the shortcut Shift+Ctrl+D is not registered");
  // Two shortcuts are held, each in four lock variants.
  EXPECT_EQ(server.ours.size(), 8u);
  EXPECT_TRUE(registry.match(40, kCtrlShift).has_value());

  // Once the holder lets go, the other spelling registers.
  EXPECT_EQ(base::error_of(registry.remove("Ctrl+Shift+D")), std::nullopt);
  // Only the grabs on 49, the backquote's, remain; those on 40 for D are gone.
  EXPECT_EQ(server.ours, lock_grabs(49, kControlMask));
  EXPECT_EQ(error_of(registry.add("Shift+Ctrl+D", {})), "");
  EXPECT_THAT(registry.accelerators(), ElementsAre("Ctrl+Backquote", "Shift+Ctrl+D"));
}

TEST_F(ShortcutRegistryTest, AGrabHeldByAnotherProgramFailsAndLeavesNothingGrabbed) {
  ServerGrabber server;
  // The server would still grant the other three variants, so an empty set of grabs afterwards
  // shows that a partly granted shortcut is rolled back.
  server.others.insert({56, kCtrlAlt | kNumLock});  // only the NumLock variant is taken
  ShortcutRegistry registry(server);
  EXPECT_EQ(error_of(registry.add("Ctrl+Alt+B", {})),
            "the shortcut Ctrl+Alt+B is already taken by another program");
  EXPECT_THAT(server.ours, IsEmpty());
  EXPECT_THAT(registry.accelerators(), IsEmpty());
  // The failed attempt must not leave an entry behind either.
  EXPECT_EQ(base::error_of(registry.remove("Ctrl+Alt+B")), "the shortcut Ctrl+Alt+B is not registered");
}

TEST_F(ShortcutRegistryTest, OtherServerErrorsAreReportedWithTheirCode) {
  ServerGrabber server;
  server.bad_value.insert({56, kCtrlAlt | kLockMask});
  ShortcutRegistry registry(server);
  // The number in the message is the error code the grabber returned, not one of the registry's
  // own.
  EXPECT_EQ(error_of(registry.add("Ctrl+Alt+B", {})),
            "the shortcut Ctrl+Alt+B could not be registered (X error 2)");
  EXPECT_THAT(server.ours, IsEmpty());
}

TEST_F(ShortcutRegistryTest, AnUnparsableTextGrabsNothing) {
  ServerGrabber server;
  ShortcutRegistry registry(server);
  // The parser's message is passed on unchanged.
  EXPECT_EQ(error_of(registry.add("Ctrl+Foo", {})), "unknown key: Foo");
  EXPECT_THAT(server.ours, IsEmpty());
}

TEST_F(ShortcutRegistryTest, MatchesOnlyTheGrabbedModifierStates) {
  ServerGrabber server;
  ShortcutRegistry registry(server);
  // std::get throws if the registration failed, which ends the test here.
  const auto id = std::get<std::uint64_t>(registry.add("Ctrl+Alt+B", {}));
  EXPECT_EQ(registry.match(56, kCtrlAlt), id);
  // NumLock and CapsLock on, a mouse button down (0x100), a second keyboard group (0x2000).
  EXPECT_EQ(registry.match(56, kCtrlAlt | kLockMask | kNumLock | 0x100 | 0x2000), id);
  // Only the lock bits, buttons and group are ignored. Any other modifier makes it a different
  // combination.
  EXPECT_EQ(registry.match(56, kCtrlAlt | 0x80), std::nullopt);  // AltGr (Mod5) as well
  EXPECT_EQ(registry.match(56, kControlMask), std::nullopt);
  EXPECT_EQ(registry.match(57, kCtrlAlt), std::nullopt);
}

TEST_F(ShortcutRegistryTest, GivesBackEveryGrabWhenDestroyed) {
  // Declared outside the block because the registry gives its grabs back through it on
  // destruction, and the check comes after that.
  ServerGrabber server;
  {
    ShortcutRegistry registry(server);
    ASSERT_EQ(error_of(registry.add("Ctrl+Alt+B", {})), "");
    ASSERT_EQ(error_of(registry.add("Win+Space", {})), "");
  }
  EXPECT_THAT(server.ours, IsEmpty());
}

// --- press and release sequences ------------------------------------------------------------

constexpr std::uint8_t kB = 56, kX = 53, kCtrlKey = 37, kAltKey = 64;
// Ids that run()'s matcher hands out, standing in for those of a registry.
constexpr std::uint64_t kIdB = 1, kIdX = 2;

// One step of a script. When flush is set, run() ignores the event.
struct Input {
  KeyEvent event;
  bool flush = false;  // the event loop has handled what was queued
};

// The first field tells a press from a release. Time stamps matter to the tracker only by being
// equal or different, which is how it knows auto-repeat from a new stroke.
Input press(std::uint8_t code, std::uint16_t state, std::uint32_t time) { return {{true, code, state, time}}; }
Input release(std::uint8_t code, std::uint16_t state, std::uint32_t time) { return {{false, code, state, time}}; }
Input flush() { return {{}, true}; }

// Notices from feed and flush are gathered in the order they came out. Consumed has one entry per
// key event and none for a flush.
struct Outcome {
  std::vector<ShortcutNotice> notices;
  std::vector<bool> consumed;
};

// Plays a script through one fresh tracker, so state carries over between the steps of a test but
// not between tests.
Outcome run(const std::vector<Input>& inputs) {
  // Ctrl+Alt+B and Ctrl+Shift+X are registered, NumLock on Mod2 ignored.
  const auto match = [](std::uint8_t code, std::uint16_t state) -> std::optional<std::uint64_t> {
    // Drops the mouse button and group bits above 0xff, then the locks: Ctrl+Alt with NumLock on
    // compares equal to kCtrlAlt. The comparisons below are exact, so one more modifier means no
    // match.
    const auto mods = state & 0xff & ~(kLockMask | kNumLock);
    if (code == kB && mods == kCtrlAlt) return kIdB;
    if (code == kX && mods == kCtrlShift) return kIdX;
    return std::nullopt;
  };
  ShortcutKeyTracker tracker;
  Outcome out;
  for (const auto& input : inputs) {
    if (input.flush) {
      for (const auto& n : tracker.flush()) out.notices.push_back(n);
      continue;
    }
    auto step = tracker.feed(input.event, match);
    out.consumed.push_back(step.consumed);
    for (const auto& n : step.notices) out.notices.push_back(n);
  }
  return out;
}

const ShortcutNotice kPressB{kIdB, ShortcutState::Pressed};
const ShortcutNotice kReleaseB{kIdB, ShortcutState::Released};
const ShortcutNotice kPressX{kIdX, ShortcutState::Pressed};
const ShortcutNotice kReleaseX{kIdX, ShortcutState::Released};

// The release is held back when fed, as a press with the same time could still follow; the flush
// shows that none did.
TEST(ShortcutKeyTracker, OneStroke) {
  const auto out = run({press(kB, kCtrlAlt, 10), flush(), release(kB, kCtrlAlt, 90), flush()});
  EXPECT_THAT(out.notices, ElementsAre(kPressB, kReleaseB));
  EXPECT_THAT(out.consumed, ElementsAre(true, true));
}

// The release and press at 500 cancel each other out, as do those at 530 and 560. Only the release
// at 575 has no partner, so the flush reports it. All eight events are still consumed.
TEST(ShortcutKeyTracker, AutoRepeatPairsGiveOnePress) {
  // The server repeats a held key as a release and a press with one time stamp.
  const auto out = run({press(kB, kCtrlAlt, 10), flush(),
                        release(kB, kCtrlAlt, 500), press(kB, kCtrlAlt, 500), flush(),
                        release(kB, kCtrlAlt, 530), press(kB, kCtrlAlt, 530), flush(),
                        release(kB, kCtrlAlt, 560), press(kB, kCtrlAlt, 560), flush(),
                        release(kB, kCtrlAlt, 575), flush()});
  EXPECT_THAT(out.notices, ElementsAre(kPressB, kReleaseB));
  EXPECT_THAT(out.consumed, Each(true));
}

// The presses at 500 and 530 find the key already down and must not produce another notice.
TEST(ShortcutKeyTracker, DetectableAutoRepeatGivesOnePress) {
  // With XKB's detectable auto-repeat the presses come without releases between them.
  const auto out = run({press(kB, kCtrlAlt, 10), press(kB, kCtrlAlt, 500), press(kB, kCtrlAlt, 530),
                        release(kB, kCtrlAlt, 540), flush()});
  EXPECT_THAT(out.notices, ElementsAre(kPressB, kReleaseB));
}

// X reports the modifiers as they were just before an event, so the release of Ctrl still carries
// Ctrl. When B goes up only NumLock is left and the matcher would say no: the tracker must
// remember by keycode which press it matched.
TEST(ShortcutKeyTracker, ReleaseAfterTheModifiersWentUp) {
  const auto out = run({press(kB, kCtrlAlt | kNumLock, 10),
                        release(kCtrlKey, kCtrlAlt | kNumLock, 40), release(kAltKey, kAltMask | kNumLock, 50),
                        release(kB, kNumLock, 60), flush()});
  EXPECT_THAT(out.notices, ElementsAre(kPressB, kReleaseB));
  // The modifiers' releases are not ours to swallow.
  EXPECT_THAT(out.consumed, ElementsAre(true, false, false, true));
}

// Ctrl alone does not match on the press. The release does carry the right modifiers, but the
// press decides.
TEST(ShortcutKeyTracker, AReleaseWithoutAMatchedPressIsNotOurs) {
  const auto out = run({press(kB, kControlMask, 10), release(kB, kCtrlAlt, 20), flush()});
  EXPECT_THAT(out.notices, IsEmpty());
  EXPECT_THAT(out.consumed, ElementsAre(false, false));
}

// The times 20 and 30 differ, so this is a second stroke and not a repeat. The second flush at the
// end must add nothing.
TEST(ShortcutKeyTracker, AHeldBackReleaseGoesOutBeforeTheNextEvent) {
  // No flush between the strokes: the next press (another time stamp) lets the release out.
  const auto out = run({press(kB, kCtrlAlt, 10), release(kB, kCtrlAlt, 20), press(kB, kCtrlAlt, 30),
                        release(kB, kCtrlAlt, 40), flush(), flush()});
  EXPECT_THAT(out.notices, ElementsAre(kPressB, kReleaseB, kPressB, kReleaseB));
}

// B's release arrives with the modifiers of the other shortcut, so its notice has to take the id
// from B's own press. It goes out when the release of X is fed, which keeps the order.
TEST(ShortcutKeyTracker, TwoShortcutsHeldTogether) {
  // Ctrl+Shift+X pressed while Ctrl+Alt+B is held: keys reach us during the active grab.
  const auto out = run({press(kB, kCtrlAlt, 10), press(kX, kCtrlShift, 20), release(kB, kCtrlShift, 30),
                        release(kX, kCtrlShift, 40), flush()});
  EXPECT_THAT(out.notices, ElementsAre(kPressB, kPressX, kReleaseB, kReleaseX));
}

// --- the stand-in for other modules' tests -------------------------------------------------

TEST_F(FakeGlobalShortcutsTest, DeliversPressesToTheRegisteredHandler) {
  testing::FakeGlobalShortcuts shortcuts;
  std::vector<ShortcutState> seen;
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Shift+X", [&](ShortcutState s) { seen.push_back(s); })),
            std::nullopt);
  EXPECT_TRUE(shortcuts.press("Ctrl+Shift+X"));
  EXPECT_TRUE(shortcuts.release("Ctrl+Shift+X"));
  // The fake finds handlers by exact text and returns false when there is none, so a test must use
  // the spelling the module registered.
  EXPECT_FALSE(shortcuts.press("Shift+Ctrl+X"));  // presses go by the registered text
  EXPECT_THAT(seen, ElementsAre(ShortcutState::Pressed, ShortcutState::Released));
  EXPECT_THAT(shortcuts.registered(), ElementsAre("Ctrl+Shift+X"));
}

TEST_F(FakeGlobalShortcutsTest, KeepsTheRealRules) {
  testing::FakeGlobalShortcuts shortcuts;
  ASSERT_TRUE(shortcuts.take_by_other_program("Ctrl+Alt+B"));
  // Taken in one spelling and refused in another, so the fake compares parsed combinations as the
  // registry does.
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Alt+Ctrl+b", {})),
            "the shortcut Alt+Ctrl+b is already taken by another program");
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Shift+D", {})), std::nullopt);
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Shift+Ctrl+D", {})),
            "the shortcut Shift+Ctrl+D is already registered as Ctrl+Shift+D");
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Nope", {})), "unknown key: Nope");
  EXPECT_EQ(base::error_of(shortcuts.unregister_shortcut("Shift+Ctrl+D")), "the shortcut Shift+Ctrl+D is not registered");
  EXPECT_THAT(shortcuts.registered(), ElementsAre("Ctrl+Shift+D"));
  // Four registrations were tried. Refused ones count, the failed unregistering does not.
  EXPECT_EQ(shortcuts.attempts().size(), 4u);
  // Each attempt is the text with its error, empty on success.
  EXPECT_EQ(shortcuts.attempts()[1], (std::pair<std::string, std::string>{"Ctrl+Shift+D", ""}));
}

// The handler drops its own registration while press is still calling it, so the fake must not
// depend on that entry surviving the call. The second press finds no handler.
TEST_F(FakeGlobalShortcutsTest, AHandlerMayUnregisterItself) {
  testing::FakeGlobalShortcuts shortcuts;
  int calls = 0;
  ASSERT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Alt+B",
                                        [&](ShortcutState) {
                                          ++calls;
                                          EXPECT_EQ(base::error_of(shortcuts.unregister_shortcut("Ctrl+Alt+B")), std::nullopt);
                                        })),
            std::nullopt);
  EXPECT_TRUE(shortcuts.press("Ctrl+Alt+B"));
  EXPECT_FALSE(shortcuts.press("Ctrl+Alt+B"));
  EXPECT_EQ(calls, 1);
}

// --- the X11 facility away from X11 ----------------------------------------------------------

TEST_F(X11GlobalShortcutsTest, WithoutAnX11DisplayRegistrationFailsClearly) {
  x11::X11GlobalShortcuts shortcuts;  // the tests run on the offscreen platform, or with no application
  // Only the start is compared, leaving the rest of the message free.
  EXPECT_THAT(base::error_of(shortcuts.register_shortcut("Ctrl+Alt+B", {})).value_or(""),
              StartsWith("global shortcuts need an X11 display"));
  // A bad text is reported as such even without a display, so parsing has to come before the
  // display check.
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Foo", {})), "unknown key: Foo");
}

}  // namespace
}  // namespace tavrin::platform
