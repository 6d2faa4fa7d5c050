#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/RunOptions.h"
#include "app/platform/FileKeyValueStore.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// A headless run over a fresh data folder, with what it prints caught in a temporary file.
class HeadlessRunTest : public testing::Test {
 protected:
  static constexpr const char* kSaveKey = "_playerSave";

  void SetUp() override {
    ASSERT_TRUE(folder_.Made());
    dir = folder_.Path();
    options.headless = true;
    options.dataDir = dir.string();
    output_ = std::tmpfile();
  }
  void TearDown() override {
    if (output_ != nullptr) {
      std::fclose(output_);
      output_ = nullptr;
    }
  }

  int Run() {
    HeadlessRunner runner(options);
    runner.SetOutput(output_);
    return runner.Run(nullptr);
  }
  // Where a runner the test makes itself prints.
  std::FILE* OutputFile() const { return output_; }
  // Everything printed so far.
  std::string Output() const {
    std::fflush(output_);
    std::rewind(output_);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), output_)) > 0;) {
      text.append(buffer, n);
    }
    return text;
  }
  // Writes `text` as the save in the data folder's store.
  void StoreSave(const std::string& text) {
    FileKeyValueStore store(dir.string());
    store.Set(kSaveKey, text);
    ASSERT_TRUE(store.Save());
  }

  std::filesystem::path dir;
  RunOptions options;

 private:
  TempDir folder_{"hexhold-run"};
  std::FILE* output_ = nullptr;
};

}  // namespace testsupport
