/*
 * Unpacks the first gzip member into one file named after the archive. Bytes flow from the
 * descriptor through the decoder and the read-ahead thread into copy_entry, which writes them.
 */
#include <fcntl.h>

#include "archive/archive_name.h"
#include "archive/archive_texts.h"
#include "archive/extractors.h"
#include "archive/gzip_decoder.h"
#include "archive/read_ahead.h"

namespace tavrin::archive {

ExtractError extract_gz(const std::filesystem::path& archive_path, ExtractContext& context) {
  // The name stored in the gzip header is not used: the file is named after the archive.
  std::string name = archive_base_name(archive_path.string());
  if (name.empty()) name = "output";
  Destination& destination = context.destination;
  if (const int error = destination.make_parent_dirs(name)) {
    return texts::path_error(destination.display(""), error);
  }
  base::UniqueFd fd(::open(archive_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return texts::path_error(archive_path.string(), errno);
  FileSource file(fd.get());
  GzipDecoder decoder(file);
  // Declared last, so destroyed first: its thread is joined while the decoder, file source and
  // descriptor it reads through still exist.
  ReadAhead ahead(decoder);
  const int out = destination.create_file(name);
  if (out < 0) return texts::path_error(destination.display(name), -out);
  return copy_entry(ahead, base::UniqueFd(out), context);
}

}  // namespace tavrin::archive
