/*
 * Prepares the engine's working folder and reads an image file as base64. Both report system
 * errors as message texts inside a Failure. The image's size is checked by stat before opening and
 * again while reading, because the file can change in between.
 */
#include "engine/engine_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/atomic_file.h"
#include "base/base64.h"
#include "base/paths.h"
#include "engine/messages.h"
#include "engine/unique_fd.h"

namespace tavrin::engine {

namespace fs = std::filesystem;

base::Result<std::string> engine_workdir_in(const fs::path& data_folder) {
  const fs::path folder = data_folder / "vorl";
  std::error_code ec;
  // A folder that already exists is no error, so this can run on each call.
  fs::create_directories(folder, ec);
  if (ec) return base::Failure{messages::workdir_failed(base::system_error_text(ec.value()))};
  return fs::absolute(folder, ec).string();
}

base::Result<std::string> engine_workdir() { return engine_workdir_in(base::data_dir()); }

base::Result<std::string> read_image_base64(const std::string& path) {
  auto failed = [](int error) { return base::Failure{messages::image_read_failed(base::system_error_text(error))}; };
  // The system calls would end the path at U+0000 and read another file.
  if (path.find('\0') != std::string::npos) return failed(EINVAL);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return failed(errno);
  // A file of exactly kImageLimit bytes still passes.
  if (static_cast<std::uint64_t>(st.st_size) > kImageLimit) return base::Failure{messages::image_too_large()};

  // O_NONBLOCK keeps the open from hanging on a named pipe without a writer, and O_CLOEXEC keeps
  // the descriptor out of programs started meanwhile.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd) return failed(errno);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the read before any byte arrived, so the same read is tried again.
      if (errno == EINTR) continue;
      return failed(errno);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // The file grew since its size was read, or is a device without end.
    if (bytes.size() > kImageLimit) return base::Failure{messages::image_too_large()};
  }
  return base::base64_encode(bytes);
}

}  // namespace tavrin::engine
