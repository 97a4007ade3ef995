/*
 * Covers three steps of receiving an upload over HTTP: finding where the body begins, parsing the
 * head before it, and deciding whether to refuse the request. All work on plain text and values,
 * so no socket is needed. A malformed head fails in parsing, while a well-formed but unacceptable
 * one gets an HTTP status.
 */
#include "shell/upload_request.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin::shell {
namespace {

constexpr std::string_view kSecret = "0123456789abcdef0123456789abcdef";

TEST(UploadRequest, TheBodyBeginsAfterTheBlankLineOnceItHasCome) {
  // One line break ends the Host line but not the head, so the offset is still unknown.
  EXPECT_EQ(upload_body_offset("POST / HTTP/1.1\r\nHost: x\r\n"), std::nullopt);
  EXPECT_EQ(upload_body_offset("POST / HTTP/1.1\r\nHost: x\r\n\r\n"), 28u);
  EXPECT_EQ(upload_body_offset("POST / HTTP/1.1\r\n\r\n{\"a\":1}"), 19u);
}

TEST(UploadRequest, ReadsTheRequestLineAndTheStatedLength) {
  // Header names match in any case, spaces around the value are dropped, and a repeated length is
  // accepted when both values agree.
  const auto head = parse_upload_head(
      "POST /abc HTTP/1.1\r\nHost: 127.0.0.1:1\r\ncontent-length:  42 \r\nOrigin: app://localhost\r\nContent-Length: 42");
  ASSERT_FALSE(base::failed(head));
  const auto& h = std::get<UploadHead>(head);
  EXPECT_EQ(h.method, "POST");
  EXPECT_EQ(h.path, "/abc");
  EXPECT_EQ(h.content_length, 42u);
  EXPECT_FALSE(h.chunked);

  const auto chunked = parse_upload_head("POST /abc HTTP/1.1\r\nTransfer-Encoding: chunked");
  ASSERT_FALSE(base::failed(chunked));
  EXPECT_TRUE(std::get<UploadHead>(chunked).chunked);
  // An absent length stays distinct from a stated 0, which refuse_upload accepts.
  EXPECT_EQ(std::get<UploadHead>(chunked).content_length, std::nullopt);
}

TEST(UploadRequest, RefusesMalformedHeads) {
  const std::string heads[] = {
      "",
      "POST",
      "POST /abc",
      "POST /abc FTP/1.0",
      "POST /abc HTTP/1.1\r\nno colon here",
      "POST /abc HTTP/1.1\r\n: empty name",
      "POST /abc HTTP/1.1\r\nContent-Length: -1",
      "POST /abc HTTP/1.1\r\nContent-Length: 12x",
      "POST /abc HTTP/1.1\r\nContent-Length: 99999999999999999999999",
      "POST /abc HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2",
  };
  for (const auto& head : heads) EXPECT_TRUE(base::failed(parse_upload_head(head))) << head;
}

TEST(UploadRequest, TakesOnlyAPostWithTheSecretAndAStatedLengthWithinTheLimit) {
  struct Case {
    std::string method;
    std::string path;
    std::optional<std::uint64_t> length;
    bool chunked;
    int status;  // 0: taken
  };
  const std::string good = "/" + std::string(kSecret);
  std::string near = good;
  // Same length as the good path and different only in its last character, so a prefix or length
  // comparison would not be enough.
  near.back() = 'e';
  // The limit of 1000 is inclusive: 1000 passes and 1001 gets 413. A GET without a length gets 405
  // rather than 411, so the method is judged before the length.
  const Case cases[] = {
      {"POST", good, 10, false, 0},
      {"POST", good, 0, false, 0},
      {"POST", good, 1000, false, 0},
      {"POST", good, 1001, false, 413},
      {"POST", near, 10, false, 403},
      {"POST", "/", 10, false, 403},
      {"POST", good + "x", 10, false, 403},
      {"POST", good + "/", 10, false, 403},
      {"GET", good, std::nullopt, false, 405},
      {"OPTIONS", good, std::nullopt, false, 405},
      {"POST", good, std::nullopt, false, 411},
      {"POST", good, std::nullopt, true, 411},
  };
  for (const auto& c : cases) {
    const auto refusal = refuse_upload(UploadHead{c.method, c.path, c.length, c.chunked}, kSecret, 1000);
    EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.method << " " << c.path;
  }
  // With no secret nothing is taken.
  EXPECT_EQ(refuse_upload(UploadHead{"POST", "/", 1, false}, "", 1000)->status, 403);
}

}  // namespace
}  // namespace tavrin::shell
