/*
 * Writes report lines to out_, or gathers them in lines_ when it is null; Stamped adds the game
 * time and goes through Line.
 */
#include "app/headless/ReportLog.h"

#include "engine/scene/Scene.h"

void ReportLog::Line(const std::string& text) {
  if (out_ == nullptr) {
    lines_ += text;
    lines_ += '\n';
    return;
  }
  std::fputs(text.c_str(), out_);
  std::fputc('\n', out_);
}

void ReportLog::Stamped(const std::string& text) {
  char stamp[32];
  std::snprintf(stamp, sizeof(stamp), "[%9.2f s] ", scene_.GetTime().GameTime());
  Line(stamp + text);
}
