// OCR: ocr_image on a 1920x1080 image of 40 lines of DejaVu Sans 20 pt, in English and in
// Chinese+English, against the tesseract command on the same image in the same run: as it
// starts by default (OpenMP teams) and with OMP_THREAD_LIMIT=1, the way ocr_image runs. The
// runs alternate (the order turns each round); prints medians and the ratios. Rounds: $REPS
// (default 5).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/base64.h"
#include "ocr/ocr_image.h"

namespace {

namespace fs = std::filesystem;

// Runs a program with arguments (no shell); its standard output goes to `out` when given.
bool run(const std::vector<std::string>& args, const char* out = "/dev/null", bool one_thread = false) {
  std::fflush(nullptr);  // else the child's copy of our buffered output is written twice
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (one_thread) ::setenv("OMP_THREAD_LIMIT", "1", 1);
    if (std::freopen(out, "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(127);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// 40 lines of ordinary English prose with digits and punctuation.
std::string page_text() {
  const char* words[] = {"toolbox", "reads", "the", "text", "of", "an", "image", "quickly", "and", "offline",
                         "every", "line", "keeps", "its", "order", "numbers", "like", "2026", "or", "42.5",
                         "stay", "exact", "while", "clipboard", "history", "files", "archives", "settings"};
  std::string text;
  unsigned seed = 7;
  for (int line = 0; line < 40; ++line) {
    std::string l;
    while (l.size() < 110) {
      seed = seed * 1103515245u + 12345u;
      if (!l.empty()) l += ' ';
      l += words[(seed >> 16) % (sizeof words / sizeof *words)];
    }
    text += "Line " + std::to_string(line + 1) + ": " + l + ".\n";
  }
  return text;
}

double seconds(const std::function<bool()>& fn, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = fn() && ok;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main() {
  std::string tmpl = (fs::temp_directory_path() / "tavrin-bench-ocr-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return 1;
  const fs::path dir = tmpl;
  const fs::path image = dir / "page.png";
  const fs::path font_file = dir / "font.txt";
  run({"fc-match", "-f", "%{file}", "DejaVu Sans"}, font_file.c_str());
  if (!run({"convert", "-size", "1920x1080", "xc:white", "-font", read_all(font_file), "-pointsize", "20", "-fill", "black",
            "-annotate", "+40+40", page_text(), image.string()})) {
    std::fprintf(stderr, "ImageMagick could not draw the page\n");
    return 1;
  }
  const std::string encoded = tavrin::base::base64_encode(read_all(image));

  int reps = 5;
  if (const char* r = std::getenv("REPS")) reps = std::max(1, std::atoi(r));

  struct Case {
    const char* name;
    const char* data;                  // the command's -l
    std::optional<std::string> tag;    // ocr_image's language
    std::vector<std::string> locales;  // the user's languages when no tag is given
  };
  const Case cases[] = {
      {"English", "eng", std::string("en-US"), {}},
      {"Chinese+English", "chi_sim+eng", std::nullopt, {"zh_CN.UTF-8", "en_US.UTF-8"}},
  };

  std::printf("ocr_image against the tesseract command: 1920x1080 PNG, 40 lines of DejaVu Sans 20 pt, %d rounds alternated\n",
              reps);
  std::printf("%-16s %11s %11s %7s %13s %7s %6s\n", "languages", "ocr_image", "tesseract", "ratio", "tesseract 1t",
              "ratio", "lines");
  for (const Case& c : cases) {
    tavrin::ocr::OcrEnvironment env = tavrin::ocr::current_environment();
    env.user_locales = c.locales;
    std::vector<double> ours, theirs, theirs_one;
    std::size_t lines = 0;
    bool ok = true;
    auto ours_once = [&] {
      auto result = tavrin::ocr::ocr_image(encoded, c.tag, env);
      if (tavrin::base::failed(result)) return false;
      lines = std::get<tavrin::ocr::OcrResult>(result).lines.size();
      return true;
    };
    auto theirs_once = [&] { return run({"tesseract", image.string(), "stdout", "-l", c.data}); };
    auto theirs_one_once = [&] { return run({"tesseract", image.string(), "stdout", "-l", c.data}, "/dev/null", true); };
    const std::function<bool()> runs[] = {ours_once, theirs_once, theirs_one_once};
    std::vector<double>* times[] = {&ours, &theirs, &theirs_one};
    for (int i = 0; i < reps; ++i) {
      for (int k = 0; k < 3; ++k) {
        const int which = (i + k) % 3;
        times[which]->push_back(seconds(runs[which], ok));
      }
    }
    if (!ok) {
      std::printf("%-16s failed (is tesseract-ocr with its %s data installed?)\n", c.name, c.data);
      continue;
    }
    const double a = median(ours), b = median(theirs), b1 = median(theirs_one);
    std::printf("%-16s %9.2f s %9.2f s %6.2fx %11.2f s %6.2fx %6zu\n", c.name, a, b, a / b, b1, a / b1, lines);
  }
  std::printf("target: ocr_image at most 1.00x the tesseract command\n");
  fs::remove_all(dir);
  return 0;
}
