// rename_files of 1000 pairs through its command (arguments read, every rule checked, result
// built), beside 1000 plain rename(2) calls on files of the same names, runs alternated.
// The command holds the event loop while it runs: target at most 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bridge/args.h"
#include "rename/rename_commands.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPairs = 1000;
constexpr int kRuns = 15;
constexpr double kTargetMs = 100;

// Pads to four digits, so 7 with the stem IMG_ gives IMG_0007.jpg. The buffer has room for seven
// characters and the closing zero.
std::string numbered(const char* stem, int i) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", i);
  return std::string(stem) + digits + ".jpg";
}

// The two names each file takes in turn: a camera name and the panel's numbered form.
std::string name_of(int i, bool renamed) { return renamed ? numbered("旅行_IMG_", i) : numbered("IMG_", i); }

// Files start under their camera names, which is the state main assumes with renamed set to false.
void make_files(const fs::path& folder) {
  fs::create_directories(folder);
  for (int i = 0; i < kPairs; ++i) std::ofstream(folder / name_of(i, false)) << i;
}

// The clock stops before the result is looked at. A failure ends the program, since later rounds
// count on all files having changed names.
double millis_of(const std::function<bool()>& run) {
  const auto start = Clock::now();
  const bool ok = run();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!ok) {
    std::fprintf(stderr, "a rename failed\n");
    std::exit(1);
  }
  return ms;
}

// Takes the middle element alone, which is the true median only for an odd count: 15 runs give
// index 7. The list must not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);  // takes scripts/bench's flags; the runs are our own
  std::string tmpl = (fs::temp_directory_path() / "tavrin-bench-rename-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return 1;
  const fs::path ours = fs::path(tmpl) / "ours";
  const fs::path plain = fs::path(tmpl) / "plain";
  make_files(ours);
  make_files(plain);

  const std::vector<tavrin::bridge::CommandSpec> table = tavrin::rename::commands();
  // A reference into the table, which therefore has to outlive the loop.
  const auto& command = table.front();
  std::vector<double> ours_ms, plain_ms;
  // Tells which of its two names each file has now. Both folders switch in every round, so nothing
  // has to be renamed back: round 0 turns IMG_0000.jpg into 旅行_IMG_0000.jpg and round 1 reverses
  // it.
  bool renamed = false;
  for (int run = 0; run < kRuns; ++run) {
    nlohmann::json pairs = nlohmann::json::array();
    for (int i = 0; i < kPairs; ++i) {
      // The source is a full path, the target a bare file name. The pairs are built before either
      // clock starts, so their cost is not measured.
      pairs.push_back({{"from", (ours / name_of(i, renamed)).string()}, {"to", name_of(i, !renamed)}});
    }
    const nlohmann::json args{{"pairs", std::move(pairs)}};
    plain_ms.push_back(millis_of([&] {
      bool ok = true;
      for (int i = 0; i < kPairs; ++i) {
        ok &= std::rename((plain / name_of(i, renamed)).c_str(), (plain / name_of(i, !renamed)).c_str()) == 0;
      }
      return ok;
    }));
    ours_ms.push_back(millis_of([&] {
      // Calls the command's body directly, without a dispatcher, so the time covers reading the
      // arguments, the renames and building the reply.
      const auto reply = command.body(tavrin::bridge::Args(command.name, args));
      const auto* results = std::get_if<tavrin::bridge::Json>(&reply);
      // The size is checked too, because all_of is true for an empty list. A reply of another type
      // gives a null pointer and counts as failed.
      return results && results->size() == kPairs &&
             std::all_of(results->begin(), results->end(), [](const tavrin::bridge::Json& r) { return r["ok"] == true; });
    }));
    renamed = !renamed;
  }
  fs::remove_all(tmpl);

  const double ours_median = median(ours_ms), plain_median = median(plain_ms);
  std::printf("rename_files, %d pairs: median %.1f ms over %d runs (target %.0f ms)\n", kPairs, ours_median, kRuns,
              kTargetMs);
  std::printf("rename(2), %d calls:    median %.1f ms\n", kPairs, plain_median);
  std::printf("ratio: %.2fx the plain renames\n", ours_median / plain_median);
  // The exit status reports the target to the calling script: a median of exactly 100 ms still
  // passes.
  return ours_median <= kTargetMs ? 0 : 1;
}
