/*
 * Gives each download of a profile a file name, a folder and a path, then lets it run. The
 * suggested name is reduced to its last component and shortened, the folder is created if needed,
 * and the caller's free_path picks the final path. A download without a usable folder is
 * cancelled. The steps are tied together in the downloadRequested handler, which also logs the
 * start and the end.
 */
#include "shell/download_saver.h"

#include <QObject>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <system_error>

#include "base/diag_log.h"
#include "base/utf8.h"
#include "platform/qt/qt_text.h"

namespace tavrin::shell {

namespace {

// `name` within kDownloadNameBytes: the part before the extension is shortened; an extension
// too long to keep is cut with the rest.
std::string shortened(std::string_view name) {
  if (name.size() <= kDownloadNameBytes) return std::string(name);
  const std::size_t dot = name.find_last_of('.');
  // A dot at the very start, as in ".profile", begins the name and not an extension.
  const std::string_view extension =
      dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
  // An extension of exactly the limit counts as too long as well, since it would leave no byte for
  // the stem.
  if (extension.size() >= kDownloadNameBytes) return std::string(base::take_bytes(name, kDownloadNameBytes));
  const std::string_view stem = name.substr(0, name.size() - extension.size());
  // With a limit of 238, a 300-byte name ending in ".png" has its 296-byte stem cut to at most 234
  // bytes, and the 4 bytes of the extension go back on.
  return std::string(base::take_bytes(stem, kDownloadNameBytes - extension.size())).append(extension);
}

}  // namespace

std::string download_file_name(std::string_view suggested) {
  const std::size_t cut = suggested.find_last_of('/');
  const std::string_view name = cut == std::string_view::npos ? suggested : suggested.substr(cut + 1);
  // Tested after the cut, so "a/" and "a/.." also become "download".
  if (name.empty() || name == "." || name == "..") return "download";
  return shortened(name);
}

base::Result<std::filesystem::path> download_target(const std::filesystem::path& folder, std::string_view suggested,
                                                    const FreePath& free_path) {
  if (folder.empty()) return base::Failure{"there is no download folder (no home)"};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that is already there is no error for create_directories, so repeated downloads pass.
  if (ec) return base::Failure{folder.string() + ": " + ec.message()};
  if (!std::filesystem::is_directory(folder, ec)) return base::Failure{folder.string() + ": not a folder"};
  return free_path(folder, download_file_name(suggested));
}

std::filesystem::path user_download_folder() {
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString();
}

// The profile is also the context object, so the connection and the stored free_path go when the
// profile does.
void save_downloads(QWebEngineProfile& profile, FreePath free_path) {
  QObject::connect(&profile, &QWebEngineProfile::downloadRequested, &profile,
                   [free_path = std::move(free_path)](QWebEngineDownloadRequest* download) {
                     const std::string suggested = download->suggestedFileName().toStdString();
                     const auto target = download_target(user_download_folder(), suggested, free_path);
                     if (const auto* failure = std::get_if<base::Failure>(&target)) {
                       base::diag_log("download: " + base::log_escaped(suggested) +
                                      " not saved: " + base::log_escaped(failure->message));
                       download->cancel();
                       return;
                     }
                     const std::filesystem::path& path = std::get<std::filesystem::path>(target);
                     // Folder and name have to be set before accept, as the engine takes no change
                     // to them afterwards.
                     download->setDownloadDirectory(platform::qt::utf8_qstring(path.parent_path().string()));
                     download->setDownloadFileName(platform::qt::utf8_qstring(path.filename().string()));
                     base::diag_log("download: saving " + base::log_escaped(suggested) + " to " +
                                    base::log_escaped(path.string()));
                     // Connected before accept, so the end of even a very short download is
                     // logged. `where` is a copy because `path` refers to a local that is gone by
                     // then.
                     QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download,
                                      [download, where = base::log_escaped(path.string())] {
                                        if (!download->isFinished()) return;
                                        // The other branch covers a cancelled download as well as
                                        // an interrupted one.
                                        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) {
                                          base::diag_log("download: saved " + where);
                                        } else {
                                          base::diag_log("download: " + where + " failed: " +
                                                         download->interruptReasonString().toStdString());
                                        }
                                      });
                     download->accept();
                   });
}

}  // namespace tavrin::shell
