/*
 * Checks SHA-256 against fixed digests, against itself with the input cut into different pieces,
 * and on whole files against the system's sha256sum. The digest tests run once for each engine
 * that engines_here returns, so the portable code is covered even on machines with hardware
 * support. The remaining tests cover refused paths and the stop flag that ends hash_file and
 * read_file_base64 early.
 */
#include "files/sha256.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/language.h"
#include "files/file_hash.h"
#include "files/file_transfer.h"

namespace tavrin::files {
namespace {

namespace fs = std::filesystem;

using tavrin::testing::TempDir;

// The standard fixes the sequence mt19937 gives for a seed, so a failing size or piece can be
// reproduced with the same bytes.
std::string pseudo_random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
  return bytes;
}

void write_file(const fs::path& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of this statement, so the whole content
  // is there for the next reader.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The digest as the system's sha256sum prints it.
std::string sha256sum_of(const fs::path& path) {
  const std::string command = "sha256sum '" + path.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  // The line starts with the digest, 32 bytes as 64 hex digits, followed by the file name, which
  // is cut off here. An empty string means the command gave no line.
  return read ? std::string(line, 64) : std::string();
}

// The piece size must be above zero, or the loop would not advance. substr shortens the last
// piece: 10,000 bytes in pieces of 4096 go in as 4096, 4096 and 1808. Empty input makes no update
// call, so finish then works on a fresh state.
std::string digest_in_pieces(const std::string& bytes, std::size_t piece, Sha256::Engine engine) {
  Sha256 sha(engine);
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    sha.update(std::string_view(bytes).substr(at, piece));
  }
  return to_hex(sha.finish());
}

std::vector<Sha256::Engine> engines_here() {
  std::vector<Sha256::Engine> engines{Sha256::Engine::Portable};
  if (Sha256::hardware_available()) engines.push_back(Sha256::Engine::Best);
  return engines;
}

TEST(Sha256, KnownDigests) {
  for (const auto engine : engines_here()) {
    EXPECT_EQ(digest_in_pieces("", 1, engine),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(digest_in_pieces("abc", 3, engine),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes go in as eight pieces of 7. Padding needs at least 9 more bytes, 65 in all,
    // so it spills into a second 64-byte block.
    EXPECT_EQ(digest_in_pieces("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 7, engine),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  }
}

TEST(Sha256, PiecesOfAnySizeGiveTheSameDigest) {
  const std::string bytes = pseudo_random_bytes(10'000, 7);
  for (const auto engine : engines_here()) {
    const std::string whole = digest_in_pieces(bytes, bytes.size(), engine);
    // The sizes sit just below, at and above one 64-byte block, and just below two, where
    // leftovers between updates are easiest to get wrong.
    for (const std::size_t piece : {1u, 3u, 63u, 64u, 65u, 127u, 4096u}) {
      EXPECT_EQ(digest_in_pieces(bytes, piece, engine), whole) << piece;
    }
  }
}

TEST(FileHash, MatchesSha256sum) {
  TempDir dir;
  // With 55 bytes the padding just fits one block (55 + 1 + 8 = 64), with 56 it needs a second,
  // and 64 fills a block before any padding. The last size leaves 17 bytes after its final full
  // block. Each size also serves as the seed and as part of the file name.
  for (const std::size_t size : {0u, 55u, 56u, 64u, 1000u, 5u * 1024 * 1024 + 17}) {
    const fs::path path = dir.path / ("data-" + std::to_string(size));
    write_file(path, pseudo_random_bytes(size, static_cast<unsigned>(size)));
    const std::string expected = sha256sum_of(path);
    // Stops here if sha256sum gave no output, rather than blaming the hash code.
    ASSERT_EQ(expected.size(), 64u);
    for (const auto engine : engines_here()) {
      const auto hash = hash_file(path.string(), engine);
      ASSERT_FALSE(failed(hash)) << std::get<base::Failure>(hash).message;
      EXPECT_EQ(std::get<FileHash>(hash).hex, expected) << size << " bytes";
      EXPECT_EQ(std::get<FileHash>(hash).size, size);
    }
  }
}

TEST(FileHash, RefusesWhatIsNotAReadableFile) {
  TempDir dir;
  base::set_ui_english(true);
  EXPECT_EQ(std::get<base::Failure>(hash_file(dir.path.string())).message, "This is not a file");
  EXPECT_EQ(std::get<base::Failure>(hash_file((dir.path / "missing").string())).message,
            "Failed to read the file: No such file or directory");
  base::set_ui_english(false);
  EXPECT_EQ(std::get<base::Failure>(hash_file(dir.path.string())).message, "这不是一个文件");
}

TEST(FileHash, AHugeFileStopsOnceTheProgramEnds) {
  // 64 GiB of holes: hashed to the end this takes minutes; the exit must not wait for it.
  TempDir dir;
  const fs::path huge = dir.path / "huge.bin";
  { std::ofstream(huge) << ""; }
  fs::resize_file(huge, std::uint64_t{64} << 30);
  base::set_ui_english(true);
  std::atomic<bool> stop{false};
  // The task uses huge and stop by reference. Both are declared before the future, whose
  // destructor waits for the task, so they outlive it.
  auto hashing = std::async(std::launch::async, [&] { return hash_file(huge.string(), Sha256::Engine::Best, &stop); });
  // A timeout shows that hashing is still under way, so the cancelled result below comes from the
  // flag.
  ASSERT_EQ(hashing.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout) << "still hashing";
  stop = true;
  const auto hash = hashing.get();
  EXPECT_EQ(std::get<base::Failure>(hash).message, "Failed to read the file: Operation canceled");
  // The flag is already set at this call, so the read has to give up without going through the 64
  // GiB.
  EXPECT_EQ(std::get<base::Failure>(read_file_base64(huge.string(), &stop)).message,
            "Failed to read the file: Operation canceled");
  base::set_ui_english(false);
}

}  // namespace
}  // namespace tavrin::files
