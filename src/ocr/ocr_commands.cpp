/*
 * Binds the ocr_image command to the recognition function: arguments go in, and either the failure
 * or a JSON object comes back as the reply.
 */
#include "ocr/ocr_commands.h"

#include "bridge/command_manifest.h"
#include "ocr/ocr_image.h"

namespace tavrin::ocr {

std::vector<bridge::CommandSpec> commands() {
  return {
      bridge::manifest::command(bridge::manifest::ocr_image,
       [](const bridge::Args& args) -> bridge::Reply {
         // The environment is read on every call: nothing is kept between calls.
         auto result = ocr_image(args.text("pngBase64"), args.opt_text("language"), current_environment());
         // The failure is moved out of the variant, which is not used afterwards.
         if (auto* failure = std::get_if<base::Failure>(&result)) return std::move(*failure);
         const OcrResult& ocr = std::get<OcrResult>(result);
         bridge::Json out;
         out["text"] = ocr.text;
         out["lines"] = ocr.lines;
         // Both branches are Json so that the conditional has one type; a missing tag becomes
         // null.
         out["language"] = ocr.language ? bridge::Json(*ocr.language) : bridge::Json(nullptr);
         return out;
       }),
  };
}

}  // namespace tavrin::ocr
