#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// One writer thread that writes bytes handed to it by the game's thread, through `write`. It
// always writes the newest bytes it was given: older ones still waiting are dropped. A failed
// write keeps its reason until the game's thread takes it.
//
// The buffers trade places (the caller's, the waiting one, the one being written), so writes of
// the same size allocate nothing on the game's thread. Stop() and the end write what was handed
// over first.
class BackgroundWriter {
 public:
  // Writes the bytes; false with a reason.
  using WriteFunction = std::function<bool(const std::string& bytes, std::string& error)>;

  explicit BackgroundWriter(WriteFunction write);
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Starts the thread (once); until then nothing writes in the background.
  void Start();
  bool Started() const { return thread_.joinable(); }
  // Hands the bytes in `bytes` to the thread (swapped out: `bytes` comes back holding an older
  // buffer, with its room); the number of that write. The thread must have started.
  uint64_t Queue(std::string& bytes);
  // Waits until write `number` (or a newer one) is done; whether the last write done succeeded.
  bool Wait(uint64_t number);
  // The reason of a failed write not yet taken; empty when there is none.
  std::string TakeError();
  // Writes what was handed over, then ends the thread for good.
  void Stop();

 private:
  void Loop();

  WriteFunction write_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Shared with the thread, under mutex_.
  std::string pending_;  // the newest bytes not yet taken by the thread, when hasPending_
  bool hasPending_ = false;
  uint64_t queued_ = 0;  // writes handed over
  uint64_t done_ = 0;    // the last write finished
  bool stopping_ = false;
  bool lastWriteOk_ = true;
  std::string lastError_;  // of a failed write, not yet taken
  // The thread's own: the bytes being written.
  std::string writing_;
};
