#pragma once
// The OCR command.
#include <vector>

#include "bridge/command.h"

namespace tavrin::ocr {

// ocr_image {pngBase64, language} -> {text, lines, language}, a task: recognition blocks its
// worker from start to end.
std::vector<bridge::CommandSpec> commands();

}  // namespace tavrin::ocr
