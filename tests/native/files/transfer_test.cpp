/*
 * Checks writing base64 data to a file and reading a file back as base64. The write tests cover
 * what the decoder lets through, that bad data is refused before a file appears, that old content
 * is replaced, and what a write that breaks off part way leaves behind. Both directions must
 * refuse FIFOs and devices without blocking, so a mistake there may show as a hanging test rather
 * than a failed one. The fixture sets the message language and gives each test its own folder.
 */
#include "files/file_transfer.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/language.h"

namespace tavrin::files {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using tavrin::testing::TempDir;
using tavrin::testing::read_file;

class FileTransferTest : public ::testing::Test {
 protected:
  void SetUp() override { base::set_ui_english(true); }
  void TearDown() override { base::set_ui_english(false); }
  TempDir dir;
};

TEST_F(FileTransferTest, WriteDecodesLeniently) {
  const struct {
    const char* name;
    std::string data;
    std::string bytes;
  } cases[] = {
      {"padded", "aGVsbG8=", "hello"},
      {"blank inside, no padding", "aGVs bG8", "hello"},
      {"tabs and line breaks", "aGVs\tbG8\r\n", "hello"},
      {"stops at the first =", "aGVsbG8=!!!", "hello"},
      {"missing padding", "aGVsbG8", "hello"},
      {"a trailing single character adds no byte", "aGVsb", "hel"},
      {"empty", "", ""},
      {"binary", "AP8A", "\0\xFF\0"s},
  };
  // Every case writes to the same path, so each also has to replace the bytes of the one before.
  // In "aGVsb" the first four characters give "hel", and the fifth carries only 6 bits, too few
  // for a byte.
  for (const auto& c : cases) {
    const fs::path path = dir.path / "out.bin";
    const auto written = write_file_base64(path.string(), c.data);
    ASSERT_FALSE(failed(written)) << c.name;
    EXPECT_EQ(std::get<std::string>(written), path.string()) << c.name;
    EXPECT_EQ(read_file(path), c.bytes) << c.name;
  }
}

TEST_F(FileTransferTest, WriteRefusesDataOutsideTheAlphabetAndWritesNothing) {
  const fs::path path = dir.path / "never.bin";
  // The first three begin with a valid group that decodes to "hel", so the whole text must be
  // checked before the file is created. The - and _ of the URL-safe alphabet are refused too.
  for (const char* data : {"aGVs*bG8=", "aGVs-bG8", "aGVs_bG8", "é"}) {
    EXPECT_EQ(std::get<base::Failure>(write_file_base64(path.string(), data)).message,
              "Data is not valid base64")
        << data;
  }
  EXPECT_FALSE(fs::exists(path));
  base::set_ui_english(false);
  EXPECT_EQ(std::get<base::Failure>(write_file_base64(path.string(), "*")).message, "数据不是合法的 base64");
}

TEST_F(FileTransferTest, WriteReplacesWholeContent) {
  const fs::path path = dir.path / "a.txt";
  // The earlier text is longer on purpose: without truncation its tail would follow "hi".
  std::ofstream(path) << "a much longer earlier content";
  ASSERT_FALSE(failed(write_file_base64(path.string(), "aGk=")));
  EXPECT_EQ(read_file(path), "hi");
}

TEST_F(FileTransferTest, WriteIntoAMissingFolderFails) {
  // The missing parent folder is not created on the way.
  const auto result = write_file_base64((dir.path / "no" / "x.bin").string(), "aGk=");
  EXPECT_EQ(std::get<base::Failure>(result).message, "Failed to write the file: No such file or directory");
  base::set_ui_english(false);
  // A folder gives the system's own error here, unlike the FIFOs and devices below, which give
  // "not a regular file".
  EXPECT_EQ(std::get<base::Failure>(write_file_base64(dir.path.string(), "aGk=")).message,
            "写文件失败：Is a directory");
}

// Caps the size of files this process writes, so that a write fails part way the way a full
// disk makes it fail; restores the cap and the signal on leaving.
class FileSizeCap {
 public:
  // The cap holds for the whole process, so keep the object's scope down to the one write under
  // test.
  explicit FileSizeCap(rlim_t bytes) {
    // By default this signal ends the process. Once it is ignored, a write past the cap fails with
    // "File too large" instead, so this must come before the cap is set.
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit cap = old_;
    // Only the soft limit is lowered. The hard limit stays, because an unprivileged process could
    // not raise it again afterwards.
    cap.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &cap);
  }
  // The limit goes back before the signal handler, so the default action is never in force while
  // the cap is still low.
  ~FileSizeCap() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }
  // A copy would restore the limit and the handler a second time, perhaps undoing a later change.
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

TEST_F(FileTransferTest, AFailedWriteLeavesNoNewFileBehind) {
  const fs::path fresh = dir.path / "result (1).png";
  const fs::path earlier = dir.path / "earlier.txt";
  std::ofstream(earlier) << "kept";
  for (const fs::path& path : {fresh, earlier}) {
    // Declared outside the block so that the cap is lifted before the result is checked and a
    // failure might be printed.
    base::Result<std::string> result;
    {
      // "hello world" is 11 bytes, so the write gets 4 bytes in and then fails.
      const FileSizeCap cap(4);
      result = write_file_base64(path.string(), "aGVsbG8gd29ybGQ=");  // "hello world"
    }
    EXPECT_EQ(std::get<base::Failure>(result).message, "Failed to write the file: File too large") << path;
  }
  EXPECT_FALSE(fs::exists(fresh)) << "a half-written new file is not left looking like a result";
  EXPECT_TRUE(fs::exists(earlier)) << "a file that was there before is never removed";
}

TEST_F(FileTransferTest, WriteRefusesWhatIsNotARegularFileWithoutBlocking) {
  // A FIFO with no reader (an open for writing would wait forever), a FIFO with a reader, a
  // listening socket and devices: none is written to, none blocks.
  const fs::path fifo = dir.path / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path read_fifo = dir.path / "read-pipe";
  ASSERT_EQ(::mkfifo(read_fifo.c_str(), 0600), 0);
  // O_NONBLOCK lets this open return without a writer. With a reader present, even a non-blocking
  // open for writing would succeed, so the refusal has to rest on the file type.
  const int reader = ::open(read_fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const fs::path socket_path = dir.path / "sock";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and at most size - 1 bytes are copied, so the path stays
  // zero-terminated.
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);

  for (const std::string& path : {fifo.string(), read_fifo.string(), socket_path.string(), "/dev/full"s, "/dev/null"s}) {
    EXPECT_EQ(std::get<base::Failure>(write_file_base64(path, "aGk=")).message,
              "Failed to write the file: not a regular file")
        << path;
  }
  char byte;
  // Zero means end of file: no byte is waiting and no writer still holds the FIFO open.
  EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing reached the FIFO's reader";
  ::close(reader);
  ::close(listener);
  base::set_ui_english(false);
  EXPECT_EQ(std::get<base::Failure>(write_file_base64(fifo.string(), "aGk=")).message, "写文件失败：not a regular file");

  // A new file is still created, and a link to a regular file writes that file.
  const fs::path fresh = dir.path / "fresh.bin";
  ASSERT_FALSE(failed(write_file_base64(fresh.string(), "aGk=")));
  EXPECT_EQ(read_file(fresh), "hi");
  fs::create_symlink(fresh, dir.path / "link");
  ASSERT_FALSE(failed(write_file_base64((dir.path / "link").string(), "aG8=")));
  // The new text is read through the target's own path, which shows that the link was followed and
  // not replaced.
  EXPECT_EQ(read_file(fresh), "ho");
}

TEST_F(FileTransferTest, ReadRoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Lengths 0 to 3 cover each padding case, and the last string holds every byte value, so nothing
  // may be treated as text.
  for (const std::string& bytes : {""s, "h"s, "he"s, "hel"s, all}) {
    const fs::path path = dir.path / "in.bin";
    std::ofstream(path, std::ios::binary) << bytes;
    const auto read = read_file_base64(path.string());
    ASSERT_FALSE(failed(read));
    const std::string& text = std::get<std::string>(read);
    // Each group of up to three bytes takes four characters: 5 bytes would give 8, and the
    // 256-byte string gives 4 * 86 = 344.
    EXPECT_EQ(text.size(), 4 * ((bytes.size() + 2) / 3));
    ASSERT_FALSE(failed(write_file_base64((dir.path / "back.bin").string(), text)));
    EXPECT_EQ(read_file(dir.path / "back.bin"), bytes);
  }
  std::ofstream(dir.path / "hello", std::ios::binary) << "hello";
  EXPECT_EQ(std::get<std::string>(read_file_base64((dir.path / "hello").string())), "aGVsbG8=");
}

TEST_F(FileTransferTest, ReadRefusesWhatIsNotARegularFile) {
  const fs::path fifo = dir.path / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Neither blocks waiting for a writer nor reads an endless device.
  for (const std::string& path : {fifo.string(), "/dev/zero"s, dir.path.string()}) {
    // A folder gets the same message as a FIFO here, while writing to one reports "Is a
    // directory".
    EXPECT_EQ(std::get<base::Failure>(read_file_base64(path)).message,
              "Failed to read the file: not a regular file")
        << path;
  }
  EXPECT_EQ(std::get<base::Failure>(read_file_base64((dir.path / "missing").string())).message,
            "Failed to read the file: No such file or directory");
  base::set_ui_english(false);
  EXPECT_EQ(std::get<base::Failure>(read_file_base64(fifo.string())).message, "读文件失败：not a regular file");
}

}  // namespace
}  // namespace tavrin::files
