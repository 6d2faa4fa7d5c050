#pragma once

#include <string>
#include <vector>

#include "engine/platform/AnalyticsSink.h"

// The desktop analytics service: every event becomes one JSON line,
//   {"event":"level_start","utc":"2026-01-02T03:04:05Z","parameters":{"level_number":"3",...}}
// kept in memory until SendEventsBuffer (or destruction) appends the buffered lines to the file.
// A file that cannot be written loses the buffered lines with one log line; the game goes on.
class FileAnalyticsSink : public engine::AnalyticsSink {
 public:
  explicit FileAnalyticsSink(std::string path);
  ~FileAnalyticsSink() override;
  FileAnalyticsSink(const FileAnalyticsSink&) = delete;
  FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

  // The file name inside the data directory.
  static constexpr const char* kFileName = "analytics.jsonl";

  void ReportEvent(std::string_view name, const Parameters& parameters) override;
  void SendEventsBuffer() override;
  // Events never leave this machine, so the desktop reports no network.
  bool IsNetworkReachable() const override { return false; }

  const std::string& Path() const { return path_; }
  size_t BufferedCount() const { return buffer_.size(); }

 private:
  std::string path_;
  std::vector<std::string> buffer_;
  bool reportedFailure_ = false;
};
