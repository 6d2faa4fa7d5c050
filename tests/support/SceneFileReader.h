#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "tests/support/FileBytes.h"

namespace testsupport {

// A shipped scene file (path inside the asset folder), parsed, with a JSON patch applied, read
// by `read` with the problems in `errors`.
template <typename Read>
auto ReadPatchedSceneFile(const std::string& relative, const std::string& patch,
                          Common::AssetErrors& errors, const Read& read) {
  nlohmann::json document;
  Common::AssetReader::ParseJson(ReadBytes(std::string(HEXHOLD_ASSET_DIR) + "/" + relative),
                                 relative, document, errors);
  if (!patch.empty()) {
    document = document.patch(nlohmann::json::parse(patch));
  }
  Common::AssetReader file(document, errors, relative, "");
  auto result = read(file);
  file.Finish();
  return result;
}

}  // namespace testsupport
