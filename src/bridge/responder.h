#pragma once
// The one answer of a command request. Movable, not copyable; answers exactly once.
#include <functional>
#include <string>
#include <utility>

#include "bridge/reply.h"

namespace tavrin::bridge {

class Responder {
 public:
  // `deliver(ok, payload)`: payload is the result's compact JSON text when ok, else the error
  // text. It may be called on any thread; the shell hands the answer to the page on the GUI
  // thread.
  using Deliver = std::function<void(bool ok, std::string payload)>;
  // The same, handed the text where it already is (an answer kept ready is not copied).
  using DeliverShared = std::function<void(bool ok, JsonText payload)>;

  Responder() = default;
  explicit Responder(Deliver deliver)
      : deliver_([d = std::move(deliver)](bool ok, JsonText payload) { d(ok, std::string(payload.text)); }) {}
  explicit Responder(DeliverShared deliver) : deliver_(std::move(deliver)) {}
  Responder(Responder&& other) noexcept : deliver_(std::exchange(other.deliver_, nullptr)) {}
  Responder& operator=(Responder&& other) noexcept {
    if (this != &other) {
      finish_unanswered();
      deliver_ = std::exchange(other.deliver_, nullptr);
    }
    return *this;
  }
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  // A request dropped without an answer still gets one, so no page waits forever.
  ~Responder() { finish_unanswered(); }

  // Sends the answer; any later call does nothing.
  void answer(const Reply& reply);
  bool answered() const { return !deliver_; }

 private:
  void finish_unanswered() {
    if (auto d = std::exchange(deliver_, nullptr)) d(false, JsonText{nullptr, "command ended without an answer"});
  }
  DeliverShared deliver_;
};

}  // namespace tavrin::bridge
