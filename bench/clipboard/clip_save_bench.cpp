// Saving a full clipboard history: 200 entries of 50000 ASCII characters (about 10 MB),
// formatted, written to a temporary file, flushed to disk and renamed. Target: at most 80 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "clipboard/clip_history.h"
#include "clipboard/clip_store.h"

namespace {

namespace fs = std::filesystem;
using tavrin::clipboard::ClipItem;

std::vector<ClipItem> full_history() {
  std::vector<ClipItem> items;
  for (std::size_t i = 0; i < tavrin::clipboard::kMaxClipItems; ++i) {
    std::string text(tavrin::clipboard::kMaxClipChars, 'a');
    for (std::size_t k = 0; k < text.size(); k += 97) text[k] = static_cast<char>('a' + (i + k) % 26);
    items.push_back({std::move(text), 1700000000000u + i});
  }
  return items;
}

struct BenchDir {
  fs::path path;
  BenchDir() {
    std::string tmpl = (fs::temp_directory_path() / "clip-bench-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The whole save as the history does it after a change.
void BM_SaveFullHistory(benchmark::State& state) {
  const auto items = full_history();
  BenchDir dir;
  const fs::path file = dir.path / "clipboard.json";
  for (auto _ : state) {
    if (tavrin::base::failed(tavrin::clipboard::write_clip_store(file, items))) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_SaveFullHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A repeat copied by the user: move to the front and save, through the history's lock.
void BM_RecordRepeatInFullHistory(benchmark::State& state) {
  BenchDir dir;
  const fs::path file = dir.path / "clipboard.json";
  tavrin::clipboard::write_clip_store(file, full_history());
  tavrin::clipboard::ClipHistory history([file] { return file; });
  history.load();
  const auto texts = history.list();
  std::size_t n = 0;
  for (auto _ : state) {
    history.record(texts[n % texts.size()].text, 1800000000000u + n);
    ++n;
  }
}
BENCHMARK(BM_RecordRepeatInFullHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The formatting alone, to tell it from the disk.
void BM_FormatFullHistory(benchmark::State& state) {
  const auto items = full_history();
  for (auto _ : state) benchmark::DoNotOptimize(tavrin::clipboard::format_clip_store(items));
}
BENCHMARK(BM_FormatFullHistory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
