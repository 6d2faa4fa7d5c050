/*
 * Reporting an event only formats it and adds it to a buffer in memory; file work happens on a
 * flush, which the caller or the destructor starts. Each flush opens the file afresh, appends the
 * buffered lines in the order they came, closes the file and empties the buffer whether or not the
 * writing worked.
 */
#include "app/platform/FileAnalyticsSink.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/platform/RegularFile.h"
#include "engine/core/Log.h"
#include "engine/core/UtcText.h"

FileAnalyticsSink::FileAnalyticsSink(std::string path) : path_(std::move(path)) {}

FileAnalyticsSink::~FileAnalyticsSink() {
  SendEventsBuffer();
}

void FileAnalyticsSink::ReportEvent(std::string_view name, const Parameters& parameters) {
  nlohmann::ordered_json line;
  line["event"] = name;
  line["utc"] = engine::UtcText::ExtendedNow();
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      values[key] = *text;
    } else {
      // A value that is not a string is read as bool; std::get throws for another alternative, so
      // a new parameter type needs its own branch here.
      values[key] = std::get<bool>(value);
    }
  }
  line["parameters"] = std::move(values);
  // Replacement of invalid UTF-8 keeps a bad text from aborting the dump.
  buffer_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalyticsSink::SendEventsBuffer() {
  if (buffer_.empty()) {
    return;
  }
  // Appended only to a regular file: a link planted at the name would send the lines elsewhere.
  std::string reason;
  const int fd = RegularFile::Open(path_, O_WRONLY | O_APPEND | O_CREAT, reason);
  std::FILE* file = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
  if (fd >= 0 && file == nullptr) {
    // The message is taken before close, which may change errno.
    reason = std::error_code(errno, std::generic_category()).message();
    ::close(fd);
  }
  bool ok = file != nullptr;
  for (size_t i = 0; ok && i < buffer_.size(); ++i) {
    ok = std::fputs(buffer_[i].c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
  }
  if (file != nullptr) {
    // fclose comes first in the expression so that it runs even after a failed write. It also
    // flushes what stdio still holds, so a full disk may show up only here.
    ok = std::fclose(file) == 0 && ok;
  }
  if (!ok && !reportedFailure_) {
    engine::Log::Error("cannot write the analytics file " + path_ +
                       (reason.empty() ? std::string() : " (" + reason + ")"));
    reportedFailure_ = true;
  }
  // Cleared after a failure too, so the buffer cannot grow without end and a partly written batch
  // is not appended twice.
  buffer_.clear();
}
