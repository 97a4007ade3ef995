#include "shell/download_saver.h"

#include <QObject>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <system_error>

#include "base/diag_log.h"
#include "platform/qt/qt_text.h"

namespace tavrin::shell {

std::string download_file_name(std::string_view suggested) {
  const std::size_t cut = suggested.find_last_of('/');
  const std::string name(cut == std::string_view::npos ? suggested : suggested.substr(cut + 1));
  if (name.empty() || name == "." || name == "..") return "download";
  return name;
}

base::Result<std::filesystem::path> download_target(const std::filesystem::path& folder, std::string_view suggested,
                                                    const FreePath& free_path) {
  if (folder.empty()) return base::Failure{"there is no download folder (no home)"};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return base::Failure{folder.string() + ": " + ec.message()};
  if (!std::filesystem::is_directory(folder, ec)) return base::Failure{folder.string() + ": not a folder"};
  return free_path(folder, download_file_name(suggested));
}

std::filesystem::path user_download_folder() {
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString();
}

void save_downloads(QWebEngineProfile& profile, FreePath free_path) {
  QObject::connect(&profile, &QWebEngineProfile::downloadRequested, &profile,
                   [free_path = std::move(free_path)](QWebEngineDownloadRequest* download) {
                     const std::string suggested = download->suggestedFileName().toStdString();
                     const auto target = download_target(user_download_folder(), suggested, free_path);
                     if (const auto* failure = std::get_if<base::Failure>(&target)) {
                       base::diag_log("download: " + suggested + " not saved: " + failure->message);
                       download->cancel();
                       return;
                     }
                     const std::filesystem::path& path = std::get<std::filesystem::path>(target);
                     download->setDownloadDirectory(platform::qt::utf8_qstring(path.parent_path().string()));
                     download->setDownloadFileName(platform::qt::utf8_qstring(path.filename().string()));
                     base::diag_log("download: saving " + suggested + " to " + path.string());
                     QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download,
                                      [download, where = path.string()] {
                                        if (!download->isFinished()) return;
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
