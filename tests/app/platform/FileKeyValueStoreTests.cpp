/*
 * Runs a key-value store on real files: the store file, its backup, its lock file and its
 * temporaries, in a folder made fresh for each test. Opening a store takes the lock, reads the
 * store file or falls back to the backup, and records where the values came from; a save then puts
 * the current values on disk. Two stores open at once stand for two running games, of which only
 * the holder of the lock may write. Many tests plant bytes or odd files first, then check the
 * values, the files left behind and the log lines together.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/FileKeyValueStore.h"
#include "app/platform/KeyValueFileCodec.h"
#include "engine/core/LogCapture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Origin = FileKeyValueStore::Origin;

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A fresh folder under the system's temporary directory for each test.
class FileKeyValueStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Made());
    dir = folder.Path();
    path = dir / FileKeyValueStore::kDefaultFileName;
    backup = path.string() + ".bak";
  }

  // Loading happens in the constructor, so start-up log lines are there once this returns. The
  // pointer lets a test end a store, and with it the lock, by reset() or by leaving a block.
  std::unique_ptr<FileKeyValueStore> Open() {
    return std::make_unique<FileKeyValueStore>(dir.string());
  }
  // A store file holding {"save": text}, written through a store.
  std::string GoodFile(const std::string& text) {
    // Only encodes and touches no disk: the bytes serve as input for WriteBytes and as the
    // expected content of a saved file.
    KeyValueFileCodec::Entries entries{{"save", text}};
    return KeyValueFileCodec::Encode(entries);
  }
  // The default prefix does not match copies of the backup, which start with
  // "preferences.kv.bak.corrupt-", so the two kinds are counted apart.
  std::vector<fs::path> CorruptFiles(std::string_view prefix = "preferences.kv.corrupt-") const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().starts_with(prefix)) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  testsupport::TempDir folder{"hexhold-kv"};
  // Built before any store in a test body, so it catches what they log while opening.
  engine::LogCapture log;
  fs::path dir;
  fs::path path;
  fs::path backup;
};

TEST_F(FileKeyValueStoreTest, ValuesSurviveAReopenWhateverBytesTheyHold) {
  // The length is given because a plain C string would end at the null byte after "a".
  const std::string binary("a\0b\n\xff\"}", 7);
  {
    auto store = Open();
    EXPECT_EQ(store->StartedFrom(), Origin::NoFile);
    store->Set("_playerSave", R"({"x":1})");
    store->Set("empty", "");
    store->Set("key\nwith newline", binary);
    store->Set("gone", "soon");
    store->Delete("gone");
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_EQ(store->StartedFrom(), Origin::Loaded);
  EXPECT_EQ(store->GetString("_playerSave"), R"({"x":1})");
  EXPECT_TRUE(store->Has("empty"));
  EXPECT_EQ(store->GetString("key\nwith newline"), binary);
  EXPECT_FALSE(store->Has("gone"));
  EXPECT_FALSE(store->Get("never").has_value());
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
  // Neither a first start without files nor a clean reopen is worth a log line.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileKeyValueStoreTest, EachSaveKeepsThePreviousGoodFileAsBackup) {
  auto store = Open();
  store->Set("save", "one");
  ASSERT_TRUE(store->Save());
  // The first save finds no earlier file to keep, so a backup appears only with the second.
  EXPECT_FALSE(fs::exists(backup));
  const std::string first = ReadBytes(path);

  store->Set("save", "two");
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadBytes(backup), first);
  const std::string second = ReadBytes(path);

  store->Set("save", "three");
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadBytes(backup), second);
  EXPECT_EQ(ReadBytes(path), GoodFile("three"));
}

struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> spoil;  // from a good file's bytes
};

// Flips one bit and keeps the length, so a check of the size alone cannot notice it. The input
// must not be empty, since back() needs a last byte.
std::string FlipLastByte(const std::string& bytes) {
  std::string spoiled = bytes;
  spoiled.back() ^= 0x20;
  return spoiled;
}

class FileKeyValueStoreDamageTest : public FileKeyValueStoreTest,
                                    public testing::WithParamInterface<Damage> {};

// Opening moves the damaged file aside, so the next save finds no store file to turn into a
// backup. That is what keeps the good backup in place until a good store stands beside it.
TEST_P(FileKeyValueStoreDamageTest, IsMovedAsideAndTheBackupTakesOver) {
  const std::string good = GoodFile("from backup");
  const std::string damaged = GetParam().spoil(GoodFile("latest"));
  WriteBytes(backup, good);
  WriteBytes(path, damaged);
  {
    auto store = Open();
    EXPECT_EQ(store->StartedFrom(), Origin::Damaged);
    EXPECT_FALSE(store->ReadOnly());
    EXPECT_EQ(store->GetString("save"), "from backup");
    // Damage and rescue are told in a single line, not one each.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_TRUE(log.Contains("restored from the backup"));

    const std::vector<fs::path> aside = CorruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damaged);  // kept exactly as it was
    EXPECT_FALSE(fs::exists(path));

    store->Set("save", "played on");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(ReadBytes(backup), good);  // the damaged file never becomes the backup
  }
  EXPECT_EQ(Open()->GetString("save"), "played on");
}

// With both files bad, both are moved aside at the start. A damaged backup left under its own name
// would be lost at the second save, which writes the first save's file there.
TEST_P(FileKeyValueStoreDamageTest, WithoutAGoodBackupStartsEmptyAndKeepsTheBackupAsideToo) {
  const std::string damaged = GetParam().spoil(GoodFile("latest"));
  const std::string badBackup = FlipLastByte(GoodFile("nearly intact"));
  WriteBytes(path, damaged);
  WriteBytes(backup, badBackup);
  auto store = Open();
  EXPECT_FALSE(store->Has("save"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("starting empty"));
  EXPECT_TRUE(log.Contains("moved to " + backup.string() + ".corrupt-"));
  const std::vector<fs::path> keptBackup = CorruptFiles("preferences.kv.bak.corrupt-");
  ASSERT_EQ(keptBackup.size(), 1u);
  for (const char* text : {"new game", "played on"}) {  // the second save writes a backup
    store->Set("save", text);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(ReadBytes(keptBackup[0]), badBackup);
  // Saving adds no further copies: only the store file moved at the start is there.
  EXPECT_EQ(CorruptFiles().size(), 1u);
}

// The spoilers cover lost, changed and added bytes as well as files of another format. The names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileKeyValueStoreDamageTest,
    testing::Values(
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"TruncatedBody", [](const std::string& b) { return b.substr(0, b.size() - 3); }},
        Damage{"TruncatedHeader", [](const std::string& b) { return b.substr(0, 9); }},
        Damage{"Garbage",
               [](const std::string&) {
                 // The literal is split because a hex escape takes every hex digit that follows:
                 // the E of "ELF" would become part of \x7f.
                 return std::string(
                     "\x7f"
                     "ELF junk");
               }},
        Damage{"FlippedByte", FlipLastByte},
        Damage{"ExtraBytes", [](const std::string& b) { return b + "x"; }},
        Damage{"PlainJson", [](const std::string&) { return std::string(R"({"save":"x"})"); }}),
    [](const testing::TestParamInfo<Damage>& test) { return test.param.name; });

// The origin stays NoFile, since neither file gave any values, but the bad backup is still kept
// under another name.
TEST_F(FileKeyValueStoreTest, AMissingFileWithADamagedBackupKeepsTheBackupAside) {
  WriteBytes(backup, "HXKV1 garbage");
  auto store = Open();
  EXPECT_EQ(store->StartedFrom(), Origin::NoFile);
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(CorruptFiles("preferences.kv.bak.corrupt-").size(), 1u);
  EXPECT_TRUE(log.Contains("is missing and the backup is damaged too"));
}

TEST_F(FileKeyValueStoreTest, TemporariesOfACutShortSaveAreRemovedAtTheNextStart) {
  // A leftover is known by its whole name: the store's or backup's name, then ".tmp", alone or
  // with a dash and six characters. "notours" has seven, so that file stays, as does notes.tmp,
  // which lacks the store's name.
  const fs::path ours[] = {path.string() + ".tmp", backup.string() + ".tmp",
                           path.string() + ".tmp-a1B2c3", backup.string() + ".tmp-Zz9_x0"};
  const fs::path others[] = {dir / "notes.tmp", dir / "client-settings.json",
                             path.string() + ".tmp-notours"};
  for (const fs::path& file : ours) {
    WriteBytes(file, "half a store");
  }
  for (const fs::path& file : others) {
    WriteBytes(file, "not the store's");
  }
  auto store = Open();
  for (const fs::path& file : ours) {
    EXPECT_FALSE(fs::exists(file)) << file;
  }
  for (const fs::path& file : others) {
    EXPECT_TRUE(fs::exists(file)) << file;
  }
  // One line for each of the four removed files.
  EXPECT_EQ(log.Count("left by a save that was cut short"), 4u);
}

// What someone may plant where the store keeps its files.
enum class Plant { LinkToAFile, Fifo };

// One case: what is planted, and the ending that picks the file it takes the place of.
struct Planted {
  const char* name;
  const char* file;  // after "preferences.kv"
  Plant what;
};

class FileKeyValueStorePlantedTest : public FileKeyValueStoreTest,
                                     public testing::WithParamInterface<Planted> {
 protected:
  fs::path At() const { return path.string() + GetParam().file; }
  // Removes what the first store left under that name, because neither a link nor a FIFO can be
  // created over an existing file. A failed ASSERT in here leaves this function only, not the test
  // that called it.
  void PlantIt() {
    fs::remove(At());
    if (GetParam().what == Plant::LinkToAFile) {
      WriteBytes(victim, "someone else's file");
      fs::create_symlink(victim, At());
    } else {
      ASSERT_EQ(::mkfifo(At().c_str(), 0600), 0);
    }
  }
  // The folder belongs to the base class and is built first, so its path can be used here, before
  // SetUp() fills in dir.
  fs::path victim = folder.Path() / "victim.txt";
};

// A link or a FIFO at the store's files, its temporaries included, is never written through,
// read from or waited on: the file it points at keeps its bytes, what was planted stays as it
// was, and a store that cannot use its own file says so and saves nothing.
TEST_P(FileKeyValueStorePlantedTest, IsNeverFollowedOrReplaced) {
  {
    // An ordinary save first, so that the planted file meets a store that already has data and a
    // lock file.
    auto first = Open();
    first->Set("save", "first");
    ASSERT_TRUE(first->Save());
  }
  PlantIt();
  {
    // Saves twice so that replacing the store and renewing its backup both get their chance to hit
    // the planted file. The results go unchecked because they depend on the case: beside a planted
    // temporary the saves succeed.
    auto store = Open();
    store->Set("save", "second");
    store->Save();
    store->Set("save", "third");
    store->Save();
  }
  if (GetParam().what == Plant::LinkToAFile) {
    EXPECT_TRUE(fs::is_symlink(At()));
    EXPECT_EQ(ReadBytes(victim), "someone else's file");
  } else {
    EXPECT_TRUE(fs::is_fifo(At()));
  }
  const std::string own = GetParam().file;
  // Matches ".tmp" and ".bak.tmp". Here the store must work as if nothing were planted, so the
  // last value is read back.
  if (own.ends_with("tmp")) {  // never used: the temporaries have names of their own
    EXPECT_EQ(Open()->GetString("save"), "third");
    EXPECT_FALSE(log.Contains("not a regular file"));
  } else {
    EXPECT_TRUE(log.Contains(At().string())) << "the line names what is in the way";
    EXPECT_TRUE(log.Contains("not a regular file") || log.Contains("not a file the game made"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileKeyValueStorePlantedTest,
    testing::Values(Planted{"LinkAtTemporary", ".tmp", Plant::LinkToAFile},
                    Planted{"LinkAtBackupTemporary", ".bak.tmp", Plant::LinkToAFile},
                    Planted{"LinkAtStore", "", Plant::LinkToAFile},
                    Planted{"LinkAtBackup", ".bak", Plant::LinkToAFile},
                    Planted{"LinkAtLock", ".lock", Plant::LinkToAFile},
                    Planted{"FifoAtTemporary", ".tmp", Plant::Fifo},
                    Planted{"FifoAtStore", "", Plant::Fifo},
                    Planted{"FifoAtBackup", ".bak", Plant::Fifo},
                    Planted{"FifoAtLock", ".lock", Plant::Fifo}),
    [](const testing::TestParamInfo<Planted>& test) { return test.param.name; });

// The lock is the lock file the store holds open: when someone removes the file while the game
// runs, a second Hexhold takes a new one, and from then on only that one writes.
TEST_F(FileKeyValueStoreTest, ARemovedLockFileNeverLetsTwoStoresWrite) {
  auto first = Open();
  first->Set("save", "first's");
  ASSERT_TRUE(first->Save());
  // Removing the name does not close the file: the first store keeps its lock on a file that no
  // longer has a name, while the second creates and locks a new one.
  fs::remove(path.string() + ".lock");

  auto second = Open();
  ASSERT_FALSE(second->ReadOnly());
  second->Set("save", "second's");
  ASSERT_TRUE(second->Save());

  // The first store notices only when it saves. Direct and background saves must both refuse, or
  // it would write over the second's data.
  first->Set("save", "first's again");
  EXPECT_FALSE(first->Save());
  first->SaveInBackground();
  EXPECT_FALSE(first->Save());
  EXPECT_TRUE(log.Contains("another Hexhold has taken"));
  // The first store closes last, so anything it wrote on its way out would show in the value read
  // below.
  second.reset();
  first.reset();
  EXPECT_EQ(Open()->GetString("save"), "second's");
}

// With nobody else there, a store whose lock file was removed takes the lock again and goes on
// saving, and a Hexhold that starts later finds it taken.
TEST_F(FileKeyValueStoreTest, ARemovedLockFileIsTakenAgainWhenNobodyElseHasIt) {
  auto store = Open();
  fs::remove(path.string() + ".lock");
  store->Set("save", "still saved");
  // The save itself finds the lock file gone and takes a new one, which the read-only store opened
  // below confirms.
  ASSERT_TRUE(store->Save());
  EXPECT_TRUE(fs::exists(path.string() + ".lock"));
  EXPECT_TRUE(Open()->ReadOnly());
}

// The store never writes a file it would refuse to read back (larger than kMaxFileBytes): the
// save fails with one line and the file on disk stays as it was.
TEST_F(FileKeyValueStoreTest, NeverWritesAFileLargerThanItReads) {
  auto store = Open();
  store->Set("save", "small");
  ASSERT_TRUE(store->Save());
  const std::string onDisk = ReadBytes(path);
  // The value alone is as long as the largest file allowed, so the key and the format around it
  // push the store over.
  store->Set("save", std::string(KeyValueFileCodec::kMaxFileBytes, 'x'));
  log.Clear();
  EXPECT_FALSE(store->Save());
  store->SaveInBackground();
  EXPECT_FALSE(store->Save());
  // Save, background save and save again are each refused with a line of their own, and each
  // counts as a failed write; the one write done is "small".
  EXPECT_EQ(log.Count("more than the"), 3u);
  EXPECT_EQ(ReadBytes(path), onDisk);
  EXPECT_EQ(store->WritesDone(), 1);
  EXPECT_EQ(store->WritesFailed(), 3);
}

// A run says at its end when none of its saves reached the disk, and only then.
TEST_F(FileKeyValueStoreTest, SaysWhenEverySaveFailed) {
  auto store = Open();
  EXPECT_EQ(store->NothingSaved(), "") << "nothing tried";
  EXPECT_NE(store->NothingSaved(1).find("every save of this run failed"), std::string::npos);
  store->Set("save", std::string(KeyValueFileCodec::kMaxFileBytes, 'x'));
  EXPECT_FALSE(store->Save());
  const std::string lost = store->NothingSaved();
  EXPECT_NE(lost.find("every save of this run failed (the last: not saved: the store would"),
            std::string::npos)
      << lost;
  store->Set("save", "small");
  ASSERT_TRUE(store->Save());
  // One save that reached the disk is enough for silence, although an earlier one failed.
  EXPECT_EQ(store->NothingSaved(), "");
}

TEST_F(FileKeyValueStoreTest, BackgroundSavesWriteTheNewestAndASaveOrTheEndWaitsForThem) {
  {
    auto store = Open();
    for (int i = 0; i < 50; ++i) {
      store->Set("save", "autosave " + std::to_string(i));
      store->SaveInBackground();
    }
    // Opened while the first store holds the lock, so it can only look. It may come before the
    // first write or between two, but must never find half a file.
    const Origin meanwhile = Open()->StartedFrom();  // not yet written, or written whole
    EXPECT_TRUE(meanwhile == Origin::NoFile || meanwhile == Origin::Loaded);
    store->Set("save", "quit");
    // Has to outlast the autosaves still waiting: an older one landing afterwards would undo
    // "quit".
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(FileKeyValueStore(dir.string()).GetString("save"), "quit");
    store->Set("save", "last autosave");
    // No save follows this one, so the store's end at the closing brace has to wait for it.
    store->SaveInBackground();
  }
  EXPECT_EQ(Open()->GetString("save"), "last autosave");
  // The stores opened beside the first may log that the file is in use, so only a failed save is
  // ruled out.
  EXPECT_TRUE(log.Lines().empty() || !log.Contains("not saved"));
}

TEST_F(FileKeyValueStoreTest, OnTheCallersThreadEverySaveIsOnDiskAtOnceAndAnnounced) {
  auto store = Open();
  store->Set("save", "before");
  store->SaveInBackground();  // handed to the writer thread, written before the switch returns
  int announced = 0;
  // The switch first lets the pending "before" reach the disk. That write is not announced: the
  // count of 2 further down comes from the two autosaves alone.
  store->WriteOnCallerThread([&] { ++announced; });
  EXPECT_EQ(Open()->GetString("save"), "before");
  for (const char* text : {"autosave 1", "autosave 2"}) {
    store->Set("save", text);
    store->SaveInBackground();
    EXPECT_EQ(FileKeyValueStore(dir.string()).GetString("save"), text) << "no thread to wait for";
  }
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(ReadBytes(backup), GoodFile("autosave 1")) << "the previous good save is kept";
  store->Set("save", std::string(KeyValueFileCodec::kMaxFileBytes, 'x'));
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(announced, 2) << "a refused save announces nothing";
  EXPECT_EQ(Open()->GetString("save"), "autosave 2");
}

TEST_F(FileKeyValueStoreTest, MissingFileWithAGoodBackupUsesTheBackup) {
  WriteBytes(backup, GoodFile("older"));
  auto store = Open();
  // A missing store file is told apart from a damaged one, though the backup supplies the values
  // in both cases.
  EXPECT_EQ(store->StartedFrom(), Origin::FromBackup);
  EXPECT_EQ(store->GetString("save"), "older");
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(FileKeyValueStoreTest, SecondStoreOnTheSameFileIsReadOnly) {
  auto owner = Open();
  owner->Set("save", "owner's");
  ASSERT_TRUE(owner->Save());
  const std::string onDisk = ReadBytes(path);

  // Both stores live in one process, so the lock has to hold between two openings of the file, not
  // only between processes.
  auto second = Open();
  EXPECT_TRUE(second->ReadOnly());
  EXPECT_EQ(second->GetString("save"), "owner's");
  EXPECT_TRUE(log.Contains("in use by another running Hexhold"));
  second->Set("save", "intruder's");
  // Drops the line about the file being in use, so the one counted next comes from the refused
  // save.
  log.Clear();
  EXPECT_FALSE(second->Save());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(ReadBytes(path), onDisk);

  owner->Set("save", "owner's again");
  EXPECT_TRUE(owner->Save());

  owner.reset();  // the lock goes with its store
  second.reset();
  auto next = Open();
  EXPECT_FALSE(next->ReadOnly());
  EXPECT_EQ(next->GetString("save"), "owner's again");
}

TEST_F(FileKeyValueStoreTest, ReadOnlyStoreLeavesADamagedFileInPlace) {
  auto owner = Open();
  // Spoiled after the owner has loaded and locked it. The second store sees the damage but may not
  // move a file that another store is using.
  WriteBytes(path, "garbage");
  auto second = Open();
  EXPECT_TRUE(second->ReadOnly());
  EXPECT_TRUE(CorruptFiles().empty());
  EXPECT_EQ(ReadBytes(path), "garbage");
  EXPECT_TRUE(log.Contains("left in place"));
}

TEST_F(FileKeyValueStoreTest, UnreadableFileIsNeverOverwritten) {
  // A folder under the store's name says nothing about the data being damaged, so it is not moved
  // aside: the store turns read-only and leaves it there.
  fs::create_directory(path);  // something that cannot be read as a file
  auto store = Open();
  EXPECT_EQ(store->StartedFrom(), Origin::Unreadable);
  EXPECT_TRUE(store->ReadOnly());
  store->Set("save", "x");
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
