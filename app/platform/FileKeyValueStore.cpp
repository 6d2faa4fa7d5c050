#include "app/platform/FileKeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace {

using ReadStatus = AtomicStoreFile::ReadStatus;

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(std::string directory, std::string_view fileName)
    : directory_(std::move(directory)),
      file_(directory_, directory_ + "/" + std::string(fileName)),
      writer_([this](const std::string& bytes, std::string& error) {
        return file_.Write(bytes, error);
      }) {
  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  AcquireLock();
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
  const std::string lockPath = Path() + ".lock";
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) {
    readOnly_ = true;
    engine::Log::Warning("Preferences: cannot open " + lockPath + " (" + ErrnoText(errno) +
                         "); running read-only");
    return;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    readOnly_ = true;
    engine::Log::Warning("Preferences: " + Path() +
                         " is in use by another running Hexhold; running read-only");
  }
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
    if (status == ReadStatus::Ok && !readOnly_) {
      // The first save would write over it: keep it for a person to recover by hand.
      const std::string aside = file_.MoveAside(BackupPath());
      note +=
          aside.empty() ? ", could not be moved aside; running read-only" : ", moved to " + aside;
      readOnly_ = aside.empty();
    }
    note += "; starting empty";
    return false;
  }
  entries_ = std::move(entries);
  file_.KnowStore(bytes);
  file_.KnowBackup(std::move(bytes));
  note = "restored from the backup";
  return true;
}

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

void FileKeyValueStore::Set(std::string_view key, std::string_view value) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), std::string(value));
  } else {
    found->second.assign(value);
  }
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
  if (!writer_.Started()) {
    std::string error;
    if (!file_.Write(encoded_, error)) {
      engine::Log::Error("Preferences: " + error);
      return false;
    }
    return true;
  }
  // The writer owns the disk now: hand the bytes over and wait for them.
  const bool ok = writer_.Wait(writer_.Queue(encoded_));
  ReportBackgroundFailure();
  return ok;
}

void FileKeyValueStore::SaveInBackground() {
  if (readOnly_) {
    engine::Log::WarningOnce("Preferences: " + Path() + " is read-only for this run; not saved");
    return;
  }
  ReportBackgroundFailure();
  writer_.Start();
  KeyValueFileCodec::EncodeTo(entries_, encodeBody_, encoded_);
  writer_.Queue(encoded_);
}

void FileKeyValueStore::ReportBackgroundFailure() {
  const std::string error = writer_.TakeError();
  if (!error.empty()) {
    engine::Log::Error("Preferences: " + error);
  }
}
