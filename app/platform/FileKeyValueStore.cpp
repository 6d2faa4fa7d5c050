/*
 * The entries live in a sorted map, are read from disk once at construction, and are written out
 * whole by each save. Both kinds of save encode on the calling thread; the bytes then pass through
 * Write, directly or on the writer's thread, and Write checks the lock before the file is touched.
 * The steps of opening set readOnly_ when writing could destroy something, and both kinds of save
 * test it before they encode.
 */
#include "app/platform/FileKeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "app/platform/RegularFile.h"
#include "engine/core/Log.h"

using ReadStatus = AtomicStoreFile::ReadStatus;

FileKeyValueStore::FileKeyValueStore(std::string directory, std::string_view fileName)
    : directory_(std::move(directory)),
      file_(directory_, directory_ + "/" + std::string(fileName)),
      writer_(
          [this](const std::string& bytes, std::string& error) { return Write(bytes, error); }) {
  // The error is not looked at: without the folder the lock file cannot be opened, and that makes
  // the store read-only with a log line.
  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  // The lock comes before the steps that remove or rename files, since only its holder may do
  // that.
  AcquireLock();
  if (!readOnly_) {
    RefusePlantedBackup();
  }
  // Tested again because RefusePlantedBackup may just have set it.
  if (!readOnly_) {
    file_.RemoveStaleTemporaries();
  }
  Load();
}

FileKeyValueStore::~FileKeyValueStore() {
  if (writer_.Started()) {
    writer_.Stop();  // the newest bytes handed over are written first
    ReportBackgroundFailure();
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);  // releases the lock
  }
}

void FileKeyValueStore::AcquireLock() {
  const std::string lockPath = LockPath();
  std::string error;
  lockFd_ = RegularFile::Open(lockPath, O_RDWR | O_CREAT, error);
  if (lockFd_ < 0) {
    readOnly_ = true;
    engine::Log::Warning("Preferences: cannot open " + lockPath + " (" + error +
                         "); running read-only");
    return;
  }
  // LOCK_NB makes flock return at once instead of waiting for the other process to finish.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    readOnly_ = true;
    engine::Log::Warning("Preferences: " + Path() +
                         " is in use by another running Hexhold; running read-only");
  }
}

void FileKeyValueStore::RefusePlantedBackup() {
  // The next save would rename a new backup over it; the store's own file is refused by Load.
  if (const std::string kind = RegularFile::NotRegular(BackupPath()); !kind.empty()) {
    readOnly_ = true;
    engine::Log::Error("Preferences: " + BackupPath() + " is " + kind +
                       ", not a file the game made; it is left alone and this run saves nothing");
  }
}

// An flock belongs to the opened file, not to its name. If the lock file were deleted and made
// again, two processes could each hold a lock under the same name, so the device and inode of the
// held descriptor are compared with what the name points at now.
bool FileKeyValueStore::HoldsLock(std::string& error) {
  if (!lockLost_) {
    struct stat held {};
    struct stat named {};
    if (::fstat(lockFd_, &held) == 0 && ::lstat(LockPath().c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      return true;
    }
    // The lock file was removed or replaced: take the lock at its name again, unless another
    // Hexhold started meanwhile and holds it.
    std::string openError;
    const int fd = RegularFile::Open(LockPath(), O_RDWR | O_CREAT, openError);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::close(lockFd_);
      lockFd_ = fd;
      return true;
    }
    if (fd >= 0) {
      ::close(fd);
    }
    // Never reset: from here on each write skips the checks above and fails with the same reason.
    lockLost_ = true;
  }
  error = "not saved: another Hexhold has taken " + Path() +
          " (its lock file was removed while this one ran)";
  return false;
}

// With the lock lost, the && keeps file_ from being touched at all. This may run on the writer's
// thread, so it returns the reason through `error` and leaves Fail, which changes lastFailure_, to
// the game's thread.
bool FileKeyValueStore::Write(const std::string& bytes, std::string& error) {
  const bool written = HoldsLock(error) && file_.Write(bytes, error);
  ++(written ? writesDone_ : writesFailed_);
  return written;
}

// The limit itself still fits: 67108864 bytes are written, 67108865 are refused. A refusal counts
// as a failed write, although Write is never reached.
bool FileKeyValueStore::FitsTheLimit() {
  if (encoded_.size() <= KeyValueFileCodec::kMaxFileBytes) {
    return true;
  }
  ++writesFailed_;
  Fail("not saved: the store would take " + std::to_string(encoded_.size()) +
       " bytes, more than the " + std::to_string(KeyValueFileCodec::kMaxFileBytes) +
       " it reads back");
  return false;
}

std::string FileKeyValueStore::NothingSaved(int refusedElsewhere) const {
  // One successful write silences the message, however many failed: 1 done and 5 failed gives an
  // empty text, while 0 done, 0 failed and 2 refused elsewhere gives the message.
  if (writesDone_ > 0 || writesFailed_ + refusedElsewhere == 0) {
    return {};
  }
  const std::string last =
      lastFailure_.empty() ? std::string() : " (the last: " + lastFailure_ + ")";
  return "hexhold: every save of this run failed" + last + "; its progress is not on disk";
}

void FileKeyValueStore::Fail(const std::string& error) {
  lastFailure_ = error;
  engine::Log::Error("Preferences: " + error);
}

bool FileKeyValueStore::LoadBackup(std::string& note) {
  std::string bytes;
  std::string error;
  const ReadStatus status =
      AtomicStoreFile::Read(BackupPath(), KeyValueFileCodec::kMaxFileBytes, bytes, error);
  if (status == ReadStatus::Missing) {
    note = "no backup; starting empty";
    return false;
  }
  KeyValueFileCodec::Entries entries;
  if (status != ReadStatus::Ok || !KeyValueFileCodec::Decode(bytes, entries, error)) {
    note = "the backup is damaged too (" + error + ")";
    // Only a backup that was read but did not decode is moved aside; one that could not be read
    // stays where it is.
    if (status == ReadStatus::Ok && !readOnly_) {
      // The first save would write over it: keep it for a person to recover by hand.
      const std::string aside = file_.MoveAside(BackupPath());
      note +=
          aside.empty() ? ", could not be moved aside; running read-only" : ", moved to " + aside;
      // If the move failed, a save would destroy the damaged backup, so saving is turned off.
      readOnly_ = aside.empty();
    }
    note += "; starting empty";
    return false;
  }
  entries_ = std::move(entries);
  // The backup's bytes stand for the store as well, since the entries now come from them. The call
  // that moves `bytes` away has to be the second one.
  file_.KnowStore(bytes);
  file_.KnowBackup(std::move(bytes));
  note = "restored from the backup";
  return true;
}

// Sorts the store's file into four cases: missing, unreadable, good and damaged. Missing and
// damaged both fall back to the backup, but origin_ becomes FromBackup only when the file was
// missing; a damaged file stays Damaged even if the backup restored the entries.
void FileKeyValueStore::Load() {
  std::string bytes;
  std::string error;
  const ReadStatus status =
      AtomicStoreFile::Read(Path(), KeyValueFileCodec::kMaxFileBytes, bytes, error);
  std::string note;
  if (status == ReadStatus::Missing) {
    origin_ = Origin::NoFile;
    if (LoadBackup(note)) {
      origin_ = Origin::FromBackup;
      engine::Log::Warning("Preferences: " + Path() + " is missing; " + note);
    } else if (note.starts_with("the backup")) {
      engine::Log::Error("Preferences: " + Path() + " is missing and " + note);
    }
    return;
  }
  if (status == ReadStatus::Failed) {
    // Never write over a file that could not even be read.
    origin_ = Origin::Unreadable;
    readOnly_ = true;
    engine::Log::Error("Preferences: cannot read " + Path() + " (" + error +
                       "); starting empty and read-only");
    return;
  }
  if (KeyValueFileCodec::Decode(bytes, entries_, error)) {
    origin_ = Origin::Loaded;
    file_.KnowStore(std::move(bytes));
    return;
  }
  entries_.clear();
  origin_ = Origin::Damaged;
  std::string where = "left in place (another Hexhold owns it)";
  // The damaged file is moved away before the backup is tried; when that fails, the store turns
  // read-only so that no save replaces it.
  if (!readOnly_) {
    const std::string aside = file_.MoveAside(Path());
    where = aside.empty() ? "could not be moved aside; running read-only" : "moved to " + aside;
    readOnly_ = aside.empty();
  }
  LoadBackup(note);
  engine::Log::Error("Preferences: " + Path() + " is damaged (" + error + "); " + where + "; " +
                     note);
}

std::optional<std::string> FileKeyValueStore::Get(std::string_view key) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) {
    return std::nullopt;
  }
  return found->second;
}

// Changes memory only; nothing reaches the disk until a save. Looking up by view first avoids
// building a key string when the entry already exists.
void FileKeyValueStore::Set(std::string_view key, std::string_view value) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), std::string(value));
  } else {
    found->second.assign(value);
  }
}

std::vector<std::string> FileKeyValueStore::KeysStartingWith(std::string_view prefix) const {
  std::vector<std::string> keys;
  // Keys sharing a prefix are neighbours in the sorted map, so the walk starts at the first
  // possible one and stops at the first mismatch. With "a", "a.1", "a.2" and "b", the prefix "a."
  // gives "a.1" and "a.2". An empty prefix gives every key.
  for (auto at = entries_.lower_bound(prefix);
       at != entries_.end() && at->first.starts_with(prefix); ++at) {
    keys.push_back(at->first);
  }
  return keys;
}

bool FileKeyValueStore::Has(std::string_view key) const {
  return entries_.contains(key);
}

void FileKeyValueStore::Delete(std::string_view key) {
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    entries_.erase(found);
  }
}

bool FileKeyValueStore::Save() {
  if (readOnly_) {
    engine::Log::WarningOnce("Preferences: " + Path() + " is read-only for this run; not saved");
    return false;
  }
  KeyValueFileCodec::EncodeTo(entries_, encodeBody_, encoded_);
  if (!FitsTheLimit()) {
    return false;
  }
  // Without a running writer thread the bytes are written right here, and this is the one path
  // that calls afterWrite_.
  if (!writer_.Started()) {
    std::string error;
    if (!Write(encoded_, error)) {
      Fail(error);
      return false;
    }
    if (afterWrite_) {
      afterWrite_();
    }
    return true;
  }
  // The writer owns the disk now: hand the bytes over and wait for them.
  const bool ok = writer_.Wait(writer_.Queue(encoded_));
  ReportBackgroundFailure();
  return ok;
}

// Stopping the writer first keeps an older background write from landing after a newer one made on
// this thread. callerThread_ is never reset, so the switch is final.
void FileKeyValueStore::WriteOnCallerThread(std::function<void()> afterWrite) {
  writer_.Stop();  // what it was handed is written first
  ReportBackgroundFailure();
  callerThread_ = true;
  afterWrite_ = std::move(afterWrite);
}

void FileKeyValueStore::SaveInBackground() {
  if (callerThread_) {
    Save();
    return;
  }
  if (readOnly_) {
    engine::Log::WarningOnce("Preferences: " + Path() + " is read-only for this run; not saved");
    return;
  }
  // A failure of an earlier write is logged before new bytes are queued. The result of this save
  // is not known here; it surfaces at the next save or in the destructor.
  ReportBackgroundFailure();
  KeyValueFileCodec::EncodeTo(entries_, encodeBody_, encoded_);
  if (!FitsTheLimit()) {
    return;
  }
  writer_.Start();
  writer_.Queue(encoded_);
}

void FileKeyValueStore::ReportBackgroundFailure() {
  if (const std::string error = writer_.TakeError(); !error.empty()) {
    Fail(error);
  }
}
