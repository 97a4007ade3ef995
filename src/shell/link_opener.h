#pragma once
// Opens mailto:, tel:, http: and https: URLs with the desktop's default handler.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/child_reaper.h"
#include "base/result.h"
#include "base/thread_set.h"

namespace tavrin::shell {

// Whether xdg-open opened the URL, from how it ended (a wait status); the failure says why not.
base::Result<base::Done> opener_outcome(int wait_status);

class LinkOpener {
 public:
  // What became of one URL: done once it was opened, else the reason (English).
  using Done = std::function<void(base::Result<base::Done> outcome)>;

  explicit LinkOpener(base::ChildReaper& children) : children_(children) {}
  // Stops waiting: requests still open get no answer from here.
  ~LinkOpener() { waits_.stop_all(); }
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Starts `xdg-open` with the URL as its one argument (no shell involved) and hands its
  // outcome to `done` on a thread of the opener's own once it has ended, which may be when the
  // browser it started closes. A URL outside the opener's scope, or an opener that cannot be
  // started, is answered at once on the calling thread.
  void open(std::string_view url, Done done);

 private:
  base::ChildReaper& children_;
  base::ThreadSet waits_;
};

}  // namespace tavrin::shell
