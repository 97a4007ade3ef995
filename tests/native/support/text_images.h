#pragma once
// Images of text drawn at test time by ImageMagick, for the recognition tests.
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

namespace tavrin::testing {

// The file of a font family as fontconfig matches it ("DejaVu Sans", "Noto Sans CJK SC").
inline std::string font_file(const std::string& family) {
  QProcess fc;
  fc.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), QString::fromStdString(family)});
  fc.waitForFinished(30000);
  return fc.readAllStandardOutput().toStdString();
}

// Draws `text` (lines split by "\n"; no "%", "\\" or leading "@", which ImageMagick reads as
// escapes) in black on white with the font file, and writes it to `out`, whose extension chooses
// the format (png, jpg, bmp, gif, tif, webp). Answers whether ImageMagick succeeded.
inline bool render_text(const std::filesystem::path& out, const std::string& text, const std::string& font,
                        int point_size = 32) {
  QProcess convert;
  convert.start(QStringLiteral("convert"),
                {QStringLiteral("-background"), QStringLiteral("white"), QStringLiteral("-fill"), QStringLiteral("black"),
                 QStringLiteral("-font"), QString::fromStdString(font), QStringLiteral("-pointsize"),
                 QString::number(point_size), QStringLiteral("label:") + QString::fromStdString(text),
                 QStringLiteral("-bordercolor"), QStringLiteral("white"), QStringLiteral("-border"), QStringLiteral("40"),
                 QStringLiteral("-alpha"), QStringLiteral("off"), QString::fromStdString(out.string())});
  return convert.waitForFinished(60000) && convert.exitStatus() == QProcess::NormalExit && convert.exitCode() == 0;
}

// A blank white image of this size in the format of `out`'s extension.
inline bool render_blank(const std::filesystem::path& out, int width, int height) {
  QProcess convert;
  convert.start(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(width).arg(height),
                                            QStringLiteral("xc:white"), QString::fromStdString(out.string())});
  return convert.waitForFinished(60000) && convert.exitStatus() == QProcess::NormalExit && convert.exitCode() == 0;
}

}  // namespace tavrin::testing
