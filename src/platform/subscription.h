#pragma once
// Subscriptions to a service's notices: the service keeps a list of handlers, each subscriber
// holds a Subscription, and the handler is dropped when that object goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin::platform {

// Ends its subscription when destroyed or reset. Movable, not copyable. Outliving the
// service is harmless: the end is then a no-op.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

// The handlers of one kind of notice, in subscription order. Used on one thread (the
// service's); a handler may end its own or another subscription while it runs.
template <typename... Args>
class Subscribers {
 public:
  using Handler = std::function<void(Args...)>;

  Subscription add(Handler handler) {
    const std::uint64_t id = entries_->next_id++;
    entries_->handlers.emplace_back(id, std::move(handler));
    std::weak_ptr<Entries> weak = entries_;
    return Subscription([weak, id] {
      if (auto entries = weak.lock()) {
        std::erase_if(entries->handlers, [id](const auto& entry) { return entry.first == id; });
      }
    });
  }

  // Calls every handler subscribed when the call begins and still subscribed when its turn comes.
  void notify(Args... args) const {
    std::vector<std::uint64_t> ids;
    for (const auto& entry : entries_->handlers) ids.push_back(entry.first);
    for (const std::uint64_t id : ids) {
      Handler handler;
      for (const auto& entry : entries_->handlers) {
        if (entry.first == id) handler = entry.second;
      }
      if (handler) handler(args...);
    }
  }

  bool empty() const { return entries_->handlers.empty(); }

 private:
  struct Entries {
    std::uint64_t next_id = 1;
    std::vector<std::pair<std::uint64_t, Handler>> handlers;
  };
  std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

}  // namespace tavrin::platform
