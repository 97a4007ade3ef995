/*
 * Builds the failure sentences of the engine code, joining in the number or system detail the
 * caller passes. Texts that go through localized are handed over in both languages on each call.
 */
#include "engine/messages.h"

#include "base/language.h"

namespace tavrin::engine::messages {

using base::localized;

std::string not_found() {
  return localized("找不到电脑控制引擎（vorl.exe）", "Computer control engine (vorl.exe) not found");
}
// Names the request as given: 200 reads "200ms" although run_deadline allows that run 1000.
std::string timed_out(std::uint64_t requested_ms) {
  const std::string ms = std::to_string(requested_ms);
  return localized("引擎超时（" + ms + "ms）", "Engine timed out (" + ms + "ms)");
}
std::string no_output() { return localized("引擎没有输出", "The engine returned nothing"); }
// The size is fixed text, so a change of kOutputLimit in engine_process.h needs both wordings
// changed too.
std::string too_much_output() {
  return localized("引擎输出超过 64 MiB，已经停止", "The engine printed more than 64 MiB — stopped");
}
// append takes the view by its length, so detail needs no terminating null.
std::string image_read_failed(std::string_view detail) {
  return localized(std::string("读不到图片：").append(detail), std::string("Failed to read the image: ").append(detail));
}
std::string image_too_large() { return localized("图片过大", "The image is too large"); }

std::string start_failed(std::string_view detail) { return std::string("无法启动引擎：").append(detail); }
std::string wait_failed(std::string_view detail) { return std::string("等待引擎失败：").append(detail); }
std::string thread_failed(std::string_view detail) { return std::string("引擎线程异常：").append(detail); }
std::string workdir_failed(std::string_view detail) { return std::string("建不了工作目录：").append(detail); }

}  // namespace tavrin::engine::messages
