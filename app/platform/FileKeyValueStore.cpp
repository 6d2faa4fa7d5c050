#include "app/platform/FileKeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/UtcText.h"

namespace {

constexpr std::string_view kMagic = "HXKV1 ";

void AppendNumber(std::string& text, size_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) {
        c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

enum class ReadStatus { Ok, Missing, Failed };

// Reads a whole regular file of at most `limit` bytes.
ReadStatus ReadWholeFile(const std::string& path, size_t limit, std::string& bytes,
                         std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText(errno);
    return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return ReadStatus::Failed;
  }
  bytes.clear();
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      error = ErrnoText(errno);
      ::close(fd);
      return ReadStatus::Failed;
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
    if (bytes.size() > limit) {
      break;  // the caller sees a file too large to be a store
    }
  }
  ::close(fd);
  return ReadStatus::Ok;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Replaces `path` with `bytes` so that the file is always either the old or the new one.
bool WriteAtomically(const std::string& directory, const std::string& path, std::string_view bytes,
                     std::string& error) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + temporary + ": " + ErrnoText(errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = "cannot write " + temporary + ": " + ErrnoText(written ? errno : writeError);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + ErrnoText(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (!SyncDirectory(directory)) {
    error = "cannot sync the folder " + directory + ": " + ErrnoText(errno);
    return false;
  }
  return true;
}

// Reads "<digits><terminator>" at `pos`; false unless the number fits `limit`.
bool ReadLength(std::string_view bytes, size_t& pos, char terminator, size_t limit, size_t& out) {
  const char* begin = bytes.data() + pos;
  const char* end = bytes.data() + bytes.size();
  uint64_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop == begin || stop == end || *stop != terminator ||
      value > limit || (*begin == '0' && stop - begin > 1)) {
    return false;
  }
  out = static_cast<size_t>(value);
  pos = static_cast<size_t>(stop - bytes.data()) + 1;
  return true;
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(std::string directory, std::string_view fileName)
    : directory_(std::move(directory)), path_(directory_ + "/" + std::string(fileName)) {
  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  AcquireLock();
  if (!readOnly_) {
    RemoveStaleTemporaries();
  }
  Load();
}

FileKeyValueStore::~FileKeyValueStore() {
  if (writer_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();  // the newest bytes handed over are written first
    ReportBackgroundFailure();
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);  // releases the lock
  }
}

void FileKeyValueStore::AcquireLock() {
  const std::string lockPath = path_ + ".lock";
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) {
    readOnly_ = true;
    engine::Log::Warning("Preferences: cannot open " + lockPath + " (" + ErrnoText(errno) +
                         "); running read-only");
    return;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    readOnly_ = true;
    engine::Log::Warning("Preferences: " + path_ +
                         " is in use by another running Hexhold; running read-only");
  }
}

void FileKeyValueStore::RemoveStaleTemporaries() {
  for (const std::string& file : {path_ + ".tmp", BackupPath() + ".tmp"}) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(file.c_str()) == 0) {
      engine::Log::Info("Preferences: removed " + file + ", left by a save that was cut short");
    }
  }
}

bool FileKeyValueStore::LoadBackup(std::string& note) {
  std::string bytes;
  std::string error;
  const ReadStatus status = ReadWholeFile(BackupPath(), kMaxFileBytes, bytes, error);
  if (status == ReadStatus::Missing) {
    note = "no backup; starting empty";
    return false;
  }
  Entries entries;
  if (status != ReadStatus::Ok || !Decode(bytes, entries, error)) {
    note = "the backup is damaged too (" + error + ")";
    if (status == ReadStatus::Ok && !readOnly_) {
      // The first save would write over it: keep it for a person to recover by hand.
      const std::string aside = MoveAside(BackupPath());
      note +=
          aside.empty() ? ", could not be moved aside; running read-only" : ", moved to " + aside;
      readOnly_ = aside.empty();
    }
    note += "; starting empty";
    return false;
  }
  entries_ = std::move(entries);
  diskBytes_ = bytes;
  backupBytes_ = std::move(bytes);
  note = "restored from the backup";
  return true;
}

std::string FileKeyValueStore::MoveAside(const std::string& file) {
  const std::string base = file + ".corrupt-" + engine::UtcText::CompactNow();
  std::string target = base;
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error); ++n) {
    target = base + "-" + std::to_string(n);
  }
  if (::rename(file.c_str(), target.c_str()) != 0) {
    return {};
  }
  SyncDirectory(directory_);
  return target;
}

void FileKeyValueStore::Load() {
  std::string bytes;
  std::string error;
  const ReadStatus status = ReadWholeFile(path_, kMaxFileBytes, bytes, error);
  std::string note;
  if (status == ReadStatus::Missing) {
    origin_ = Origin::NoFile;
    if (LoadBackup(note)) {
      origin_ = Origin::FromBackup;
      engine::Log::Warning("Preferences: " + path_ + " is missing; " + note);
    } else if (note.starts_with("the backup")) {
      engine::Log::Error("Preferences: " + path_ + " is missing and " + note);
    }
    return;
  }
  if (status == ReadStatus::Failed) {
    // Never write over a file that could not even be read.
    origin_ = Origin::Unreadable;
    readOnly_ = true;
    engine::Log::Error("Preferences: cannot read " + path_ + " (" + error +
                       "); starting empty and read-only");
    return;
  }
  if (Decode(bytes, entries_, error)) {
    origin_ = Origin::Loaded;
    diskBytes_ = std::move(bytes);
    return;
  }
  entries_.clear();
  origin_ = Origin::Damaged;
  std::string where = "left in place (another Hexhold owns it)";
  if (!readOnly_) {
    const std::string aside = MoveAside(path_);
    where = aside.empty() ? "could not be moved aside; running read-only" : "moved to " + aside;
    readOnly_ = aside.empty();
  }
  LoadBackup(note);
  engine::Log::Error("Preferences: " + path_ + " is damaged (" + error + "); " + where + "; " +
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

bool FileKeyValueStore::WriteToDisk(const std::string& bytes, std::string& error) {
  // Keep the previous good store as the backup before it is replaced.
  if (!diskBytes_.empty() && diskBytes_ != backupBytes_) {
    if (!WriteAtomically(directory_, BackupPath(), diskBytes_, error)) {
      error = "backup not written, store not saved: " + error;
      return false;
    }
    backupBytes_ = diskBytes_;
  }
  if (!WriteAtomically(directory_, path_, bytes, error)) {
    error = "not saved: " + error;
    return false;
  }
  diskBytes_ = bytes;
  return true;
}

bool FileKeyValueStore::Save() {
  if (readOnly_) {
    engine::Log::WarningOnce("Preferences: " + path_ + " is read-only for this run; not saved");
    return false;
  }
  EncodeTo(entries_, encodeBody_, encoded_);
  if (!writer_.joinable()) {
    std::string error;
    if (!WriteToDisk(encoded_, error)) {
      engine::Log::Error("Preferences: " + error);
      return false;
    }
    return true;
  }
  // The writer owns the disk now: hand the bytes over and wait for them.
  const uint64_t number = Queue(encoded_);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return done_ >= number; });
  const bool ok = lastWriteOk_;
  lock.unlock();
  ReportBackgroundFailure();
  return ok;
}

void FileKeyValueStore::SaveInBackground() {
  if (readOnly_) {
    engine::Log::WarningOnce("Preferences: " + path_ + " is read-only for this run; not saved");
    return;
  }
  ReportBackgroundFailure();
  if (!writer_.joinable()) {
    writer_ = std::thread([this] { WriterLoop(); });
  }
  EncodeTo(entries_, encodeBody_, encoded_);
  Queue(encoded_);
}

uint64_t FileKeyValueStore::Queue(std::string& bytes) {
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

void FileKeyValueStore::WriterLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return hasPending_ || stopping_; });
    if (!hasPending_) {
      return;  // stopping, and everything handed over is written
    }
    writing_.swap(pending_);
    hasPending_ = false;
    const uint64_t number = queued_;
    lock.unlock();
    std::string error;
    const bool ok = WriteToDisk(writing_, error);
    lock.lock();
    lastWriteOk_ = ok;
    if (!ok) {
      lastError_ = std::move(error);
    }
    done_ = number;
    changed_.notify_all();
  }
}

void FileKeyValueStore::ReportBackgroundFailure() {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    error = std::exchange(lastError_, std::string());
  }
  if (!error.empty()) {
    engine::Log::Error("Preferences: " + error);
  }
}

std::string FileKeyValueStore::Encode(const Entries& entries) {
  std::string body;
  std::string file;
  EncodeTo(entries, body, file);
  return file;
}

void FileKeyValueStore::EncodeTo(const Entries& entries, std::string& body, std::string& file) {
  body.clear();
  for (const auto& [key, value] : entries) {
    AppendNumber(body, key.size());
    body += ' ';
    AppendNumber(body, value.size());
    body += '\n';
    body += key;
    body += value;
    body += '\n';
  }
  char checksum[9];
  std::snprintf(checksum, sizeof(checksum), "%08x", Crc32(body));
  file.assign(kMagic);
  AppendNumber(file, entries.size());
  file += ' ';
  AppendNumber(file, body.size());
  file += ' ';
  file.append(checksum, 8);
  file += '\n';
  file += body;
}

bool FileKeyValueStore::Decode(std::string_view bytes, Entries& entries, std::string& error) {
  if (bytes.empty()) {
    error = "empty file";
    return false;
  }
  if (bytes.size() > kMaxFileBytes) {
    error = "file too large";
    return false;
  }
  if (!bytes.starts_with(kMagic)) {
    error = "not a preference file";
    return false;
  }
  size_t pos = kMagic.size();
  size_t count = 0;
  size_t bodySize = 0;
  if (!ReadLength(bytes, pos, ' ', bytes.size(), count) ||
      !ReadLength(bytes, pos, ' ', bytes.size(), bodySize) || bytes.size() - pos < 9 ||
      bytes[pos + 8] != '\n') {
    error = "broken header";
    return false;
  }
  const std::string_view checksum = bytes.substr(pos, 8);
  pos += 9;
  if (bytes.size() - pos != bodySize) {
    error = bytes.size() - pos < bodySize ? "truncated" : "unexpected bytes at the end";
    return false;
  }
  const std::string_view body = bytes.substr(pos);
  char expected[9];
  std::snprintf(expected, sizeof(expected), "%08x", Crc32(body));
  if (checksum != expected) {
    error = "checksum mismatch";
    return false;
  }
  Entries read;
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t keySize = 0;
    size_t valueSize = 0;
    if (!ReadLength(body, at, ' ', body.size(), keySize) ||
        !ReadLength(body, at, '\n', body.size(), valueSize) ||
        body.size() - at < keySize + valueSize + 1 || body[at + keySize + valueSize] != '\n') {
      error = "broken entry " + std::to_string(i);
      return false;
    }
    read.insert_or_assign(std::string(body.substr(at, keySize)),
                          std::string(body.substr(at + keySize, valueSize)));
    at += keySize + valueSize + 1;
  }
  if (at != body.size()) {
    error = "entry count does not match";
    return false;
  }
  entries = std::move(read);
  return true;
}
