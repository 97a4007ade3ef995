#pragma once
// One running instance per user: the first start holds a lock file and listens on a local
// socket beside it; a later start sends its command line there and ends.
#include <QLocalServer>
#include <QLockFile>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/instance_message.h"

namespace tavrin::app {

class SingleInstance {
 public:
  enum class Outcome {
    Primary,     // this process is the instance: keep `guard` alive until the process ends
    HandedOver,  // the running instance received our command line: end with exit code 0
    Failed,      // neither; `error` says why
  };
  struct Claim {
    Outcome outcome = Outcome::Failed;
    std::unique_ptr<SingleInstance> guard;
    std::string error;
  };

  // Takes the lock `<identifier>.lock` in `folder` or hands `own` over through the socket
  // `<identifier>.socket`. A lock left by a dead process is taken over, and so is its
  // socket. While the lock is held but the socket does not answer yet (the instance may
  // still be starting), tries again until `patience` has passed. Call on the thread that
  // runs the event loop, after the application object exists.
  static Claim acquire(const std::filesystem::path& folder, std::string_view identifier, const SecondStart& own,
                       std::chrono::milliseconds patience = std::chrono::seconds(5));

  // The longest name this guard puts into its folder (the socket's), which must fit in a
  // local socket's path together with the folder.
  static std::string socket_name(std::string_view identifier);

  // Receives each later start on this thread's event loop. Starts that arrived before the
  // handler was set are handed to it now, in order.
  void set_handler(std::function<void(SecondStart)> handler);

  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

 private:
  explicit SingleInstance(std::unique_ptr<QLockFile> lock);
  void listen(const QString& socket_path);
  void accept_connections();
  void deliver(SecondStart start);

  std::unique_ptr<QLockFile> lock_;
  // After the lock: the socket closes (and its file goes) before the lock is released.
  QLocalServer server_;
  std::function<void(SecondStart)> handler_;
  std::vector<SecondStart> waiting_;
};

}  // namespace tavrin::app
