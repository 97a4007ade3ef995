/*
 * Stores answers in PageAnswers and reads them back by token. put() returns a token, take() gives
 * the answer out once for it, and answer_token_of_path() finds a token in a request path. Where
 * age matters the tests pass their own times, so expiry is checked without sleeping.
 */
#include "shell/page_bridge_answers.h"

#include <gtest/gtest.h>

#include <set>

namespace tavrin::shell {
namespace {

// The text is moved into a shared string first and then passed both as owner and as content, so
// content that merely refers to the string stays valid while the owner is held.
AnswerBytes bytes_of(std::string text) {
  auto owner = std::make_shared<const std::string>(std::move(text));
  return {owner, *owner};
}

TEST(PageAnswers, AnAnswerIsReadOnceUnderItsOwnTokenAndNoOther) {
  PageAnswers answers;
  const auto t0 = PageAnswers::Clock::now();
  const auto a = answers.put(bytes_of("[\"first\"]"), t0);
  const auto b = answers.put(bytes_of("[\"second\"]"), t0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(answers.waiting(), 2u);

  const auto read_b = answers.take(*b, t0);
  ASSERT_TRUE(read_b);
  EXPECT_EQ(read_b->text, "[\"second\"]");
  EXPECT_FALSE(answers.take(*b, t0)) << "a token is good for one read";

  // Changing only the last digit keeps the token well formed, so the refusal is about an unknown
  // token, not a bad shape. The first answer must still be there afterwards.
  std::string guessed = *a;
  guessed.back() = guessed.back() == '0' ? '1' : '0';
  EXPECT_FALSE(answers.take(guessed, t0));
  EXPECT_FALSE(answers.take("", t0));

  const auto read_a = answers.take(*a, t0);
  ASSERT_TRUE(read_a);
  EXPECT_EQ(read_a->text, "[\"first\"]");
  EXPECT_EQ(answers.waiting(), 0u);
}

TEST(PageAnswers, AnAnswerNobodyReadsIsForgottenOnceItsTimeIsUp) {
  PageAnswers answers;
  const auto t0 = PageAnswers::Clock::now();
  const auto old = answers.put(bytes_of("1"), t0);
  // Half a lifetime younger than the first, so when that one expires this one has half its time
  // left.
  const auto later = answers.put(bytes_of("2"), t0 + PageAnswers::kLifetime / 2);
  ASSERT_TRUE(old && later);

  // Just before its time the first is still there; a put at its time forgets it.
  const auto just_before = t0 + PageAnswers::kLifetime - std::chrono::milliseconds(1);
  EXPECT_EQ(answers.waiting(), 2u);
  answers.put(bytes_of("3"), t0 + PageAnswers::kLifetime);
  // The time given here lies before the expiry, so the failure shows that the put removed the
  // entry, not that take() found it too old.
  EXPECT_FALSE(answers.take(*old, just_before)) << "forgotten when its time came";
  EXPECT_TRUE(answers.take(*later, t0 + PageAnswers::kLifetime)) << "the later one still waits";
}

TEST(PageAnswers, TokensAreThirtyTwoLowercaseHexDigitsAndDoNotRepeat) {
  PageAnswers answers;
  std::set<std::string> seen;
  // Nothing is taken in between, so up to 200 answers wait together, and a repeated token would
  // leave the set smaller than 200.
  for (int i = 0; i < 200; ++i) {
    const auto token = answers.put(bytes_of("x"));
    ASSERT_TRUE(token);
    EXPECT_TRUE(answer_token_of_path(std::string(kAnswerPathPrefix) + *token)) << *token;
    seen.insert(*token);
  }
  EXPECT_EQ(seen.size(), 200u);
}

// The refused paths miss by a single detail where they can: 31 or 33 digits, capitals, a letter
// past f, a slash among the digits, or a prefix that lacks its dot or does not open the path.
TEST(PageAnswers, OnlyTheReservedPathWithAWellFormedTokenIsAnAnswer) {
  const std::string good(32, 'a');
  struct Case {
    std::string path;
    bool answer;
  };
  const Case cases[] = {
      {"/.answer/" + good, true},
      {"/.answer/0123456789abcdef0123456789abcdef", true},
      {"/.answer/" + std::string(31, 'a'), false},
      {"/.answer/" + std::string(33, 'a'), false},
      {"/.answer/" + std::string(32, 'A'), false},
      {"/.answer/" + std::string(31, 'a') + "g", false},
      {"/.answer/" + std::string(30, 'a') + "/x", false},
      {"/.answer/", false},
      {"/answer/" + good, false},
      {"/index.html", false},
      {"/assets/.answer/" + good, false},
  };
  for (const auto& c : cases) {
    const auto token = answer_token_of_path(c.path);
    EXPECT_EQ(token.has_value(), c.answer) << c.path;
    if (token) {
      EXPECT_EQ(*token, c.path.substr(kAnswerPathPrefix.size()));
    }
  }
}

}  // namespace
}  // namespace tavrin::shell
