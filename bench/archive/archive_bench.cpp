// Extracting 2000 files of 100 KB (half random, half text) from a ZIP (deflate level 6) and a
// tar.gz, against `bsdtar -x` on the same archives in the same run. Page cache warm (one
// unmeasured run of each first), runs alternated, median of 5 (--benchmark_repetitions=N).
// Prints both medians and the speed ratio (bsdtar's time / ours).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "archive/archive_extract.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool run_program(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One timed extraction by us: the archive sits alone in `work`, so the folder is work/bench.
double ours(const fs::path& archive) {
  const auto start = Clock::now();
  const auto outcome = tavrin::archive::extract_archive(archive);
  const double elapsed = seconds_since(start);
  if (auto* failure = std::get_if<tavrin::base::Failure>(&outcome)) {
    std::fprintf(stderr, "extraction failed: %s\n", failure->message.c_str());
    std::exit(1);
  }
  const auto& result = std::get<tavrin::archive::ExtractResult>(outcome);
  if (result.files != 2000) {
    std::fprintf(stderr, "extracted %llu files, expected 2000\n", static_cast<unsigned long long>(result.files));
    std::exit(1);
  }
  fs::remove_all(result.dir);
  return elapsed;
}

double bsdtar(const fs::path& archive, const fs::path& out) {
  fs::create_directory(out);
  const auto start = Clock::now();
  const bool ok = run_program({"bsdtar", "-x", "-f", archive.string(), "-C", out.string()});
  const double elapsed = seconds_since(start);
  if (!ok) {
    std::fprintf(stderr, "bsdtar failed on %s\n", archive.c_str());
    std::exit(1);
  }
  fs::remove_all(out);
  return elapsed;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int repetitions(int argc, char** argv) {
  const std::string flag = "--benchmark_repetitions=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag.c_str(), flag.size()) == 0) return std::max(1, std::atoi(argv[i] + flag.size()));
  }
  return 5;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = repetitions(argc, argv);
  std::string tmpl = (fs::temp_directory_path() / "tavrin-archive-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return 1;
  const fs::path root = tmpl;
  const fs::path script = fs::path(TAVRIN_SOURCE_DIR) / "bench/archive/make_bench_archives.py";
  std::printf("making the archives (2000 files of 100 KB) ...\n");
  std::fflush(stdout);
  if (!run_program({"python3", script.string(), (root / "archives").string()})) {
    std::fprintf(stderr, "could not make the archives\n");
    return 1;
  }

  std::printf("%-8s %12s %12s %10s\n", "format", "ours (s)", "bsdtar (s)", "speed");
  for (const char* name : {"bench.zip", "bench.tar.gz"}) {
    // Each of us extracts from its own copy in its own folder, so the outputs never meet.
    const fs::path our_dir = root / "ours", their_dir = root / "theirs";
    fs::create_directories(our_dir);
    fs::create_directories(their_dir);
    fs::copy_file(root / "archives" / name, our_dir / name, fs::copy_options::overwrite_existing);
    fs::copy_file(root / "archives" / name, their_dir / name, fs::copy_options::overwrite_existing);

    ours(our_dir / name);  // warm the page cache and the allocator
    bsdtar(their_dir / name, their_dir / "out");
    std::vector<double> our_times, their_times;
    for (int run = 0; run < runs; ++run) {
      if (run % 2 == 0) {
        our_times.push_back(ours(our_dir / name));
        their_times.push_back(bsdtar(their_dir / name, their_dir / "out"));
      } else {
        their_times.push_back(bsdtar(their_dir / name, their_dir / "out"));
        our_times.push_back(ours(our_dir / name));
      }
    }
    const double mine = median(our_times), theirs = median(their_times);
    std::printf("%-8s %12.3f %12.3f %9.2fx\n", std::strstr(name, ".zip") ? "zip" : "tar.gz", mine, theirs,
                theirs / mine);
    std::fflush(stdout);
    fs::remove_all(our_dir);
    fs::remove_all(their_dir);
  }
  fs::remove_all(root);
  return 0;
}
