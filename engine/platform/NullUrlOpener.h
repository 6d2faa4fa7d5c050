#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Remembers the links it was allowed to open instead of opening them.
class NullUrlOpener : public UrlOpener {
 public:
  const std::vector<std::string>& Opened() const { return opened_; }

 protected:
  bool OpenAllowed(std::string_view url) override {
    opened_.emplace_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
