#pragma once
// SIGINT and SIGTERM as a quit request: the handler only writes the signal's number to a pipe,
// and a notifier on the event loop's thread reads it and calls back, so the program ends the
// way the tray's Quit ends it (the event loop returns, everything is torn down in order).
#include <QObject>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <variant>

class QSocketNotifier;

namespace tavrin::app {

class ExitSignals final : public QObject {
 public:
  // Installs the handlers; `on_signal` gets the signal's number on this thread. One at a time:
  // a second while the first lives fails, as does a failing pipe or handler.
  static std::variant<std::unique_ptr<ExitSignals>, std::string> install(std::function<void(int)> on_signal);

  // Puts the handlers back that were there before.
  ~ExitSignals() override;

  ExitSignals(const ExitSignals&) = delete;
  ExitSignals& operator=(const ExitSignals&) = delete;

 private:
  ExitSignals(int read_fd, int write_fd, std::function<void(int)> on_signal);
  void read_pipe();

  int read_fd_;
  int write_fd_;
  std::function<void(int)> on_signal_;
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_int_ {};
  struct sigaction previous_term_ {};
};

// "SIGINT", "SIGTERM" or the number, for the diagnostic log.
std::string signal_name(int signal);

}  // namespace tavrin::app
