#pragma once
// The new folder an archive is extracted into, and every file system change inside it.
// Everything is created relative to the folder's descriptor and no symbolic link is ever
// followed, so nothing lands outside the folder even if links appear inside it meanwhile.
// Files are created 0666 and folders 0777, less the umask; no owner, mode or time from an
// archive is applied.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "base/result.h"
#include "base/unique_fd.h"

namespace tavrin::archive {

class Destination {
 public:
  // Creates the folder `base` in `parent` with a plain mkdir; when that name (or any
  // "{base} ({n})" tried so far) exists, the next number is tried. Failure: "{path}: {error}".
  static base::Result<std::unique_ptr<Destination>> create(
      const std::filesystem::path& parent, const std::string& base);

  // The folder's path as given (parent joined with the chosen name).
  const std::filesystem::path& path() const { return path_; }
  // The path of `relative` inside the folder, as text for messages.
  std::string display(std::string_view relative) const;

  // Creates the folder `relative` ('/'-separated) and its missing ancestors; 0 or errno.
  int make_dirs(std::string_view relative);
  // Creates the missing ancestors of `relative` and keeps the innermost open for
  // create_file; 0 or errno.
  int make_parent_dirs(std::string_view relative);
  // Creates or truncates the file `relative` in the folder make_parent_dirs opened for
  // it; the descriptor, or -errno. Never follows a link, never opens a folder.
  int create_file(std::string_view relative);

  // Removes the folder with everything in it, best effort; failures are ignored.
  void remove();

  ~Destination();
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;

 private:
  Destination() = default;
  // Opens (creating when asked) the first `count` components of `relative`. The answer
  // is the innermost folder's descriptor, owned by `holder` unless it is the top folder.
  int open_chain(std::string_view relative, std::size_t count, bool create, base::UniqueFd& holder,
                 int& error);

  base::UniqueFd parent_fd_;
  base::UniqueFd dir_fd_;
  std::string name_;
  std::filesystem::path path_;
  // The folder of the last file, since entries usually come folder by folder.
  std::string cached_parent_;
  base::UniqueFd cached_fd_;
  bool cached_valid_ = false;
};

}  // namespace tavrin::archive
