#pragma once
// Large answers for the pages, kept aside from the web channel: the channel would copy and
// escape them several times, so the page gets a one-time token instead and reads the bytes
// once from the asset scheme. No toolkit types; any thread may call.
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::shell {

// The reserved request path under which an answer is read: this prefix, then its token.
inline constexpr std::string_view kAnswerPathPrefix = "/.answer/";

// Answers of at least this many bytes go by token; smaller ones are cheaper on the channel.
inline constexpr std::size_t kAnswerByTokenBytes = 64 * 1024;

// Bytes of an answer that `owner` keeps alive.
struct AnswerBytes {
  std::shared_ptr<const std::string> owner;
  std::string_view text;
};

class PageAnswers {
 public:
  using Clock = std::chrono::steady_clock;
  // A token nobody reads within this time is forgotten (a page that went away before reading).
  static constexpr std::chrono::seconds kLifetime{60};

  // Keeps `bytes` under a fresh unguessable token (32 hex digits from the system's random
  // source) and answers the token; nullopt, keeping nothing, when that source fails.
  std::optional<std::string> put(AnswerBytes bytes, Clock::time_point now = Clock::now());

  // The bytes kept under `token`, which is forgotten: a second take of it finds nothing.
  // Expired answers are forgotten on every put and take.
  std::optional<AnswerBytes> take(std::string_view token, Clock::time_point now = Clock::now());

  // How many answers wait to be read.
  std::size_t waiting() const;

 private:
  struct Kept {
    AnswerBytes bytes;
    Clock::time_point expires;
  };
  void forget_expired_locked(Clock::time_point now);

  mutable std::mutex mutex_;
  std::map<std::string, Kept, std::less<>> kept_;
};

// The token of a reserved answer path, or nullopt when `path` is not one.
std::optional<std::string_view> answer_token_of_path(std::string_view path);

}  // namespace tavrin::shell
