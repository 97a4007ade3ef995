#pragma once
// Large answers and arguments of the pages, kept aside from the web channel: the channel would
// copy and escape them several times, so they travel once, under a one-time token. No toolkit
// types; any thread may call.
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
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

// 32 lowercase hex digits from the system's random source; nullopt when that source fails.
std::optional<std::string> one_time_token();

// Values kept for a page under one-time tokens: each is read once, and one nobody reads is
// forgotten after kLifetime. Any thread may call.
template <class Value>
class OneTimeStore {
 public:
  using Clock = std::chrono::steady_clock;
  // A token nobody reads within this time is forgotten (a page that went away before reading).
  static constexpr std::chrono::seconds kLifetime{60};

  // Keeps `value` under a fresh unguessable token (32 hex digits from the system's random
  // source) and answers the token; nullopt, keeping nothing, when that source fails.
  std::optional<std::string> put(Value value, Clock::time_point now = Clock::now()) {
    std::optional<std::string> token = one_time_token();
    std::lock_guard lock(mutex_);
    forget_expired_locked(now);
    if (token) kept_.insert_or_assign(*token, Kept{std::move(value), now + kLifetime});
    return token;
  }

  // The value kept under `token`, which is forgotten: a second take of it finds nothing.
  // Expired values are forgotten on every put and take.
  std::optional<Value> take(std::string_view token, Clock::time_point now = Clock::now()) {
    std::lock_guard lock(mutex_);
    forget_expired_locked(now);
    const auto it = kept_.find(token);
    if (it == kept_.end()) return std::nullopt;
    Value value = std::move(it->second.value);
    kept_.erase(it);
    return value;
  }

  // How many values wait to be read.
  std::size_t waiting() const {
    std::lock_guard lock(mutex_);
    return kept_.size();
  }

 private:
  struct Kept {
    Value value;
    Clock::time_point expires;
  };
  void forget_expired_locked(Clock::time_point now) {
    for (auto it = kept_.begin(); it != kept_.end();) {
      it = it->second.expires <= now ? kept_.erase(it) : std::next(it);
    }
  }

  mutable std::mutex mutex_;
  std::map<std::string, Kept, std::less<>> kept_;
};

// Large answers waiting for their page to read them from the asset scheme.
class PageAnswers final : public OneTimeStore<AnswerBytes> {};

// Large arguments a page uploaded aside from the channel, already read, waiting for the call
// that names their token.
class PageArguments final : public OneTimeStore<nlohmann::json> {};

// The token of a reserved answer path, or nullopt when `path` is not one.
std::optional<std::string_view> answer_token_of_path(std::string_view path);

}  // namespace tavrin::shell
