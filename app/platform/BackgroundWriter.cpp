/*
 * Hands bytes from the game's thread to one writer thread through a single waiting slot guarded by
 * a mutex. Queue() fills the slot and numbers the write, Loop() empties it and records the result,
 * and Wait() sleeps until that number is reached. One condition variable serves both directions,
 * so every change notifies all waiters.
 */
#include "app/platform/BackgroundWriter.h"

#include <utility>

BackgroundWriter::BackgroundWriter(WriteFunction write) : write_(std::move(write)) {}

BackgroundWriter::~BackgroundWriter() {
  Stop();
}

void BackgroundWriter::Start() {
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { Loop(); });
  }
}

uint64_t BackgroundWriter::Queue(std::string& bytes) {
  uint64_t number = 0;
  {
    std::lock_guard lock(mutex_);
    pending_.swap(bytes);
    hasPending_ = true;
    number = ++queued_;
  }
  changed_.notify_all();
  return number;
}

bool BackgroundWriter::Wait(uint64_t number) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return done_ >= number; });
  return lastWriteOk_;
}

std::string BackgroundWriter::TakeError() {
  std::lock_guard lock(mutex_);
  return std::exchange(lastError_, std::string());
}

void BackgroundWriter::Stop() {
  if (!thread_.joinable()) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();  // the newest bytes handed over are written first
}

void BackgroundWriter::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return hasPending_ || stopping_; });
    if (!hasPending_) {
      return;  // stopping, and everything handed over is written
    }
    writing_.swap(pending_);
    hasPending_ = false;
    // If writes 3, 4 and 5 arrive before the thread wakes, only the bytes of 5 are written, and
    // done_ becomes 5, which also releases waits for 3 and 4.
    const uint64_t number = queued_;
    // Unlocked during the write so that Queue() need not wait for the disk.
    lock.unlock();
    std::string error;
    const bool ok = write_(writing_, error);
    lock.lock();
    lastWriteOk_ = ok;
    if (!ok) {
      lastError_ = std::move(error);
    }
    done_ = number;
    changed_.notify_all();
  }
}
