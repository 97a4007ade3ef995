// File tools: SHA-256 of a 512 MB file against the system's sha256sum on the same file in the
// same run, and a text operation on a 4 MB file. Prints medians and the speed ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "files/file_hash.h"
#include "files/file_text.h"

namespace {

namespace fs = std::filesystem;
using tavrin::files::Sha256;

// 512 MiB is 536,870,912 bytes, which still fits an unsigned int. The throughput figures are
// worked out from this constant and not from the file, so the file has to be written at exactly
// this size.
constexpr std::size_t kHashFileSize = 512u << 20;

// Benchmark functions receive only the state, so they find the paths through one global that main
// fills before anything runs.
struct Files {
  fs::path folder;
  fs::path big;
  fs::path text;
};
Files g_files;

// The fixed seed gives the same bytes in every run. The buffer's length must stay a multiple of 8,
// or the last memcpy would write past its end. The final write is cut to what is left: a size of
// 1.5 MiB would give one write of 1 MiB and one of 0.5 MiB.
void write_random_file(const fs::path& path, std::size_t size) {
  std::mt19937_64 gen(42);
  std::ofstream out(path, std::ios::binary);
  std::string chunk(1 << 20, '\0');
  for (std::size_t done = 0; done < size; done += chunk.size()) {
    for (std::size_t i = 0; i < chunk.size(); i += 8) {
      const std::uint64_t v = gen();
      std::memcpy(chunk.data() + i, &v, 8);
    }
    out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), size - done)));
  }
}

// Lines with blanks around them, empty lines and some Chinese, up to 4 MiB.
void write_text_file(const fs::path& path) {
  std::mt19937 gen(7);
  const char* words[] = {"alpha", "beta", "gamma", "数据", "文件", "tool", "x", "0123456789"};
  std::string text;
  while (true) {
    std::string line(gen() % 4, ' ');
    const int n = static_cast<int>(gen() % 12);
    for (int i = 0; i < n; ++i) {
      if (i) line += ' ';
      line += words[gen() % 8];
    }
    line += (gen() % 3 == 0) ? "  \t\r\n" : "\n";
    // Stops before the line that would pass the limit, so the file never exceeds it. A line has at
    // most 128 bytes (3 blanks, 11 words of 10 bytes, 10 separators, 5 bytes of ending), so the
    // file is less than 128 bytes short.
    if (text.size() + line.size() > tavrin::files::kTextFileLimit) break;
    text += line;
  }
  // The temporary stream is closed at the end of this statement, so the text has been handed to
  // the system before a benchmark opens the file.
  std::ofstream(path, std::ios::binary) << text;
}

void hash_with(benchmark::State& state, Sha256::Engine engine) {
  for (auto _ : state) {
    auto hash = tavrin::files::hash_file(g_files.big.string(), engine);
    if (tavrin::base::failed(hash)) state.SkipWithError("hash failed");
    benchmark::DoNotOptimize(hash);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHashFileSize));
}

void BM_FileopsHash(benchmark::State& state) { hash_with(state, Sha256::Engine::Best); }
void BM_FileopsHashPortable(benchmark::State& state) { hash_with(state, Sha256::Engine::Portable); }

void BM_Sha256sum(benchmark::State& state) {
  // The quotes keep a temporary path with blanks in it as one shell word. The measured time
  // includes starting the shell and the program.
  const std::string command = "sha256sum '" + g_files.big.string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sha256sum failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHashFileSize));
}

void BM_FileopsTextTrim(benchmark::State& state) {
  for (auto _ : state) {
    auto result = tavrin::files::file_text_op(g_files.text.string(), "trim");
    if (tavrin::base::failed(result)) state.SkipWithError("trim failed");
    benchmark::DoNotOptimize(result);
  }
}

// Keeps the median wall time of each benchmark for the ratios.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> median_seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With five repetitions the library also reports the mean and the deviation; only the median
      // is kept.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        // The adjusted time comes in the run's own unit, so 250 ms divided by the multiplier 1000
        // is stored as 0.25 s. The function name lacks the suffixes for iterations and
        // repetitions, which lets main look results up by their plain names.
        median_seconds[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    // Without this call the console table would stay empty.
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string tmpl = (fs::temp_directory_path() / "tavrin-bench-files-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return 1;
  g_files = {tmpl, fs::path(tmpl) / "big.bin", fs::path(tmpl) / "text.txt"};
  write_random_file(g_files.big, kHashFileSize);
  write_text_file(g_files.text);
  std::printf("SHA extensions: %s\n", Sha256::hardware_available() ? "yes" : "no");

  const struct {
    const char* name;
    void (*fn)(benchmark::State&);
  } hashers[] = {{"BM_Sha256sum", BM_Sha256sum},
                 {"BM_FileopsHash", BM_FileopsHash},
                 {"BM_FileopsHashPortable", BM_FileopsHashPortable}};
  for (const auto& h : hashers) {
    // Each repetition hashes the file once, and the median is taken over five. Wall time is needed
    // because sha256sum works in a child process, whose CPU time is not part of this process's.
    benchmark::RegisterBenchmark(h.name, h.fn)
        ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
        ->UseRealTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_FileopsTextTrim", BM_FileopsTextTrim)
      ->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)
      ->UseRealTime()->Unit(benchmark::kMillisecond);

  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fs::remove_all(g_files.folder);

  auto& m = reporter.median_seconds;
  // A benchmark filter on the command line can leave out any benchmark. Looking up a missing name
  // with [] would insert 0 and the ratios would divide by it, hence the counts first.
  if (m.count("BM_Sha256sum")) {
    const double base = m["BM_Sha256sum"];
    for (const char* name : {"BM_FileopsHash", "BM_FileopsHashPortable"}) {
      if (m.count(name)) {
        // A ratio above 1 means faster than sha256sum. With medians of 0.5 s here and 1 s there,
        // this prints 1074 MB/s, 2.00x and 537 MB/s.
        std::printf("%s: %.0f MB/s, %.2fx sha256sum (%.0f MB/s)\n", name, kHashFileSize / 1e6 / m[name],
                    base / m[name], kHashFileSize / 1e6 / base);
      }
    }
  }
  if (m.count("BM_FileopsTextTrim")) {
    std::printf("BM_FileopsTextTrim: %.1f ms per 4 MiB file (target 60 ms)\n", m["BM_FileopsTextTrim"] * 1e3);
  }
  return 0;
}
