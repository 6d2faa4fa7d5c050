/*
 * Runs save exports and imports against a real store in a temporary folder, then checks the exit
 * code, the message and what is left on disk. A test usually writes a save with StoreSave, calls
 * SaveTransfer with paths, and reads the result back through StoredSave, KeptSaves or the raw
 * bytes. The helpers open a store only for the length of their own call, because an import is
 * refused while another store object holds the folder. Tests of refused imports compare the save,
 * or the whole store file, with its state before the call. Parameterised fixtures built on the
 * same base cover bad imports and odd export targets.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/platform/FileKeyValueStore.h"
#include "app/platform/KeyValueFileCodec.h"
#include "app/platform/SaveTransfer.h"
#include "engine/core/LogCapture.h"
#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The helpers read and write the store directly under this key, so it has to be the one
// SaveTransfer uses; otherwise an export would not find the save that StoreSave wrote.
constexpr const char* kKey = "_playerSave";

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Builds the text with the game's own writer, so tests can compare whole strings with what a
// transfer stored or exported. The day count is what tells one save from another.
std::string SaveWithDays(int days) {
  Common::Player player{Common::Player::QuietTag{}};
  player.SetSurvivalDays(days);
  return Common::SaveGameWriter::Write(player);
}

// gtest builds a new fixture for each test, so no store or file carries over. SetUp only names the
// data folder and does not create it: a test that skips StoreSave starts without a store. The
// helpers read `data` at each call, so a test may point it at another folder midway.
class SaveTransferTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, which would otherwise work
    // on paths under a folder that was never made.
    ASSERT_TRUE(folder.Made());
    root = folder.Path();
    data = root / "data";
  }

  // The store is a local, so it is gone before the caller goes on to an import. A failed
  // ASSERT_TRUE here leaves only this helper; the test is marked as failed but its body continues.
  void StoreSave(const std::string& text) {
    FileKeyValueStore store(data.string());
    store.Set(kKey, text);
    ASSERT_TRUE(store.Save());
  }
  // Opens a new store on each call, so the answer comes from the disk and not from an object that
  // a test still holds.
  std::string StoredSave() const { return FileKeyValueStore(data.string()).GetString(kKey); }
  // The saves kept under the store's before-import keys, in key order.
  std::vector<std::string> KeptSaves() const {
    KeyValueFileCodec::Entries entries;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a failed decode is recorded
    // as a failure and the loop below runs over whatever `entries` holds.
    EXPECT_TRUE(KeyValueFileCodec::Decode(ReadBytes(data / FileKeyValueStore::kDefaultFileName),
                                          entries, error))
        << error;
    std::vector<std::string> kept;
    for (const auto& [key, value] : entries) {
      // The suffix in the prefix matters: the current save sits under the bare key, which does not
      // start with it and so is not counted as a kept one.
      if (key.starts_with(std::string(kKey) + ".before-import-")) {
        kept.push_back(value);
      }
    }
    return kept;
  }

  testsupport::TempDir folder{"hexhold-transfer"};
  engine::LogCapture log;
  fs::path root;
  fs::path data;
};

TEST_F(SaveTransferTest, ExportThenImportElsewhereMovesTheSave) {
  const std::string save = SaveWithDays(8);
  StoreSave(save);
  const fs::path file = root / "backup.json";
  const SaveTransfer::Outcome exported = SaveTransfer::Export(data.string(), file.string());
  EXPECT_EQ(exported.exitCode, 0) << exported.message;
  // Compares bytes, so an added newline or any reformatting by the export would fail here.
  EXPECT_EQ(ReadBytes(file), save);

  // From here the helpers look at a folder that does not exist yet, so the import has to set up a
  // store from nothing.
  data = root / "other-machine";
  const SaveTransfer::Outcome imported = SaveTransfer::Import(data.string(), file.string());
  EXPECT_EQ(imported.exitCode, 0) << imported.message;
  EXPECT_EQ(StoredSave(), save);
}

// The save a start finds is the game's own text of what was imported, whitespace and all
// dropped; the save it replaces sits under a backup key of the store.
TEST_F(SaveTransferTest, ImportStoresTheGamesTextAndKeepsTheSaveItReplaces) {
  StoreSave(SaveWithDays(3));
  const fs::path file = root / "incoming.json";
  // Indentation and a final newline make these bytes differ from the writer's text, and
  // nlohmann::json sorts object keys by default, so their order may differ too. Only the values
  // are the same, which is why the check below fails if the import stores its input as it came.
  WriteBytes(file,
             nlohmann::json::parse(SaveWithDays(20)).dump(2) + "\n");  // as an editor shows it
  ASSERT_EQ(SaveTransfer::Import(data.string(), file.string()).exitCode, 0);

  EXPECT_EQ(StoredSave(), SaveWithDays(20));
  const std::vector<std::string> kept = KeptSaves();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], SaveWithDays(3));
}

// Imports keep the last three saves they replaced, however many come in one second, and no more:
// the store never grows past what it reads back.
TEST_F(SaveTransferTest, ImportKeepsOnlyTheLastThreeSavesItReplaced) {
  StoreSave(SaveWithDays(3));
  const fs::path file = root / "incoming.json";
  // Twelve imports replace twelve saves: the first replaces day 3, the next day 10, and the one of
  // day 21 replaces day 20. The last three replaced are therefore 18, 19 and 20.
  for (int days = 10; days <= 21; ++days) {
    WriteBytes(file, SaveWithDays(days));
    ASSERT_EQ(SaveTransfer::Import(data.string(), file.string()).exitCode, 0);
  }
  EXPECT_EQ(StoredSave(), SaveWithDays(21));
  std::vector<std::string> kept = KeptSaves();
  // Sorting makes the check independent of the order of the backup keys. The expected day counts
  // all have two digits, so their text order is also their number order.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{SaveWithDays(18), SaveWithDays(19), SaveWithDays(20)}));
}

// A file that reads as a save but that the game would write as a text larger than a start reads
// back (tile entries without their fields, which the game writes in full) is refused: imported,
// it would have been lost at the next start.
TEST_F(SaveTransferTest, ImportRefusesASaveTheGameWouldWriteTooLargeToRead) {
  StoreSave(SaveWithDays(5));
  const std::string storeBytes = ReadBytes(data / FileKeyValueStore::kDefaultFileName);
  std::string text = R"({"<Hexs>k__BackingField":[)";
  constexpr int kTiles = 90000;  // about 4.5 MB as given, over 17 MB as the game writes it
  // The remainder and quotient by 300 give 300 x 300 = 90000 different positions, so no tile
  // repeats another: i = 299 is (299, 0), i = 300 is (0, 1) and i = 301 is (1, 1).
  for (int i = 0; i < kTiles; ++i) {
    text += (i > 0 ? "," : "");
    text += R"({"<GetHexPosition>k__BackingField":{"x":)" + std::to_string(i % 300) + R"(,"y":)" +
            std::to_string(i / 300) + "}}";
  }
  text += "]}";
  // The input itself has to be within the reader's limit, or the import could be refused for the
  // size of the file and not for the size of the text the game would write.
  ASSERT_LT(text.size(), Common::SaveGameReader::kMaxTextBytes);
  const fs::path file = root / "huge.json";
  WriteBytes(file, text);
  // An island that has every one of those tiles.
  std::string island = R"({"tiles": [{"position": [0, 0], "type": "Castle", "state": "Open"})";
  // Starts at 1 because tile 0, the castle at (0, 0), is already in the text. The island needs all
  // these positions: an import drops tiles that are off the island, and with them gone the
  // rewritten save would no longer be too large.
  for (int i = 1; i < kTiles; ++i) {
    island += R"(,{"position": [)" + std::to_string(i % 300) + ", " + std::to_string(i / 300) +
              R"(], "type": "None", "state": "Hidden"})";
  }
  const fs::path assets = root / "assets";
  fs::create_directories(assets / "scene");
  WriteBytes(assets / "scene" / "island.json", island + "]}");
  const SaveTransfer::Outcome outcome =
      SaveTransfer::Import(data.string(), file.string(), assets.string());
  EXPECT_EQ(outcome.exitCode, 1);
  // 16777216 is 16 x 1024 x 1024 bytes. Looking for this wording makes sure the refusal came from
  // the size check and not from some other fault in the input.
  EXPECT_NE(outcome.message.find("more than the 16777216 it reads back"), std::string::npos)
      << outcome.message;
  EXPECT_EQ(ReadBytes(data / FileKeyValueStore::kDefaultFileName), storeBytes);
}

// The name becomes part of the test's name, so gtest needs it to be unique and made of letters,
// digits or underscores. The marker for a missing file is needed because empty bytes are a case of
// their own.
struct BadImport {
  const char* name;
  std::string bytes;  // written to the file; "<none>" for a missing file
};

// The base already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test.
class SaveTransferBadImportTest : public SaveTransferTest,
                                  public testing::WithParamInterface<BadImport> {};

TEST_P(SaveTransferBadImportTest, IsRefusedAndTheCurrentSaveIsKept) {
  const std::string current = SaveWithDays(5);
  StoreSave(current);
  const std::string storeBytes = ReadBytes(data / FileKeyValueStore::kDefaultFileName);
  const fs::path file = root / "bad.json";
  if (GetParam().bytes != "<none>") {
    WriteBytes(file, GetParam().bytes);
  }
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), file.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.message.find('\n'), std::string::npos);
  EXPECT_NE(outcome.message.find("the current save game is kept"), std::string::npos)
      << outcome.message;
  // The whole store file is compared, not just the save, so a backup entry added before the
  // refusal would fail here too.
  EXPECT_EQ(ReadBytes(data / FileKeyValueStore::kDefaultFileName), storeBytes);
}

// gtest evaluates these values when it registers the tests, before any fixture exists, so
// SaveWithDays has to work without one. The cases go from no file, through text that is not JSON,
// to valid JSON that is not a save. The deep nesting is 100000 arrays, enough to exhaust the stack
// of a reader that recurses once per level. The repeated key gives 3 and 9 for one field, where a
// plain parse would quietly keep one of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTransferBadImportTest,
    testing::Values(BadImport{"Missing", "<none>"}, BadImport{"Empty", ""},
                    BadImport{"NotJson", "<html>saved game</html>"},
                    BadImport{"Truncated", SaveWithDays(4).substr(0, 60)},
                    BadImport{"WrongShape", "[1,2,3]"},
                    BadImport{"ForeignObject", R"({"level":3})"},
                    BadImport{"DeeplyNested", R"({"<Hexs>k__BackingField":)" +
                                                  std::string(100000, '[') +
                                                  std::string(100000, ']') + "}"},
                    BadImport{"KeyGivenTwice", R"({"<SurvivalDays>k__BackingField":3,)"
                                               R"("<SurvivalDays>k__BackingField":9})"}),
    [](const testing::TestParamInfo<BadImport>& test) { return test.param.name; });

TEST_F(SaveTransferTest, ImportIsRefusedWhileTheGameHoldsTheStore) {
  StoreSave(SaveWithDays(5));
  // Has to stay in scope across the import, since its being open is what causes the refusal.
  // Afterwards both this object and a fresh one must still give the five-day save.
  const FileKeyValueStore running(data.string());
  const fs::path file = root / "incoming.json";
  WriteBytes(file, SaveWithDays(9));
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), file.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(running.GetString(kKey), SaveWithDays(5));
  EXPECT_EQ(StoredSave(), SaveWithDays(5));
}

// Run takes the data folder, the export path and then the import path. With both paths given
// neither action may happen, so the test checks that no file was written and that the stored save
// is unchanged.
TEST_F(SaveTransferTest, ExportAndImportAtOnceAreRefused) {
  StoreSave(SaveWithDays(5));
  const fs::path file = root / "incoming.json";
  WriteBytes(file, SaveWithDays(9));
  const SaveTransfer::Outcome outcome =
      SaveTransfer::Run(data.string(), (root / "out.json").string(), file.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_FALSE(fs::exists(root / "out.json"));
  EXPECT_EQ(StoredSave(), SaveWithDays(5));
}

// No save is stored first. The failed export must not leave an empty file that could pass for a
// backup.
TEST_F(SaveTransferTest, ExportWithoutASaveFails) {
  const fs::path file = root / "out.json";
  const SaveTransfer::Outcome outcome = SaveTransfer::Export(data.string(), file.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SaveTransferTest, ExportOntoTheGamesOwnFilesIsRefused) {
  StoreSave(SaveWithDays(5));
  const std::string storeBytes = ReadBytes(data / FileKeyValueStore::kDefaultFileName);
  // The last two entries reach the data folder through `..` and `.`, which joining paths does not
  // remove. A plain comparison of path texts would let them through.
  for (const fs::path& target :
       {data / "preferences.kv", data / "preferences.kv.bak", data / "preferences.kv.lock",
        data / ".." / "data" / "preferences.kv", data / "." / "preferences.kv.tmp"}) {
    const SaveTransfer::Outcome outcome = SaveTransfer::Export(data.string(), target.string());
    EXPECT_EQ(outcome.exitCode, 1) << target;
    EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("one of the game's own files"), std::string::npos);
  }
  EXPECT_EQ(ReadBytes(data / FileKeyValueStore::kDefaultFileName), storeBytes);
  // The refusal goes by the file's name, not by its folder: another name inside the data folder is
  // a valid target.
  EXPECT_EQ(SaveTransfer::Export(data.string(), (data / "my-save.json").string()).exitCode, 0);
}

// What an export may find at its target.
enum class Target { Fifo, LinkToAFile, Device };

// `kind` is the wording expected in the refusal, between "it is " and ", not a regular file".
struct OddTarget {
  const char* name;
  Target what;
  const char* kind;
};

class SaveTransferOddTargetTest : public SaveTransferTest,
                                  public testing::WithParamInterface<OddTarget> {};

// An export writes a new regular file or nothing: a FIFO, a link or a device node at the name
// (as root, /dev/null) is refused with one line and stays what it was.
TEST_P(SaveTransferOddTargetTest, ExportRefusesATargetThatIsNotARegularFile) {
  StoreSave(SaveWithDays(5));
  const fs::path target = root / "out.json";
  const fs::path victim = root / "victim.txt";
  switch (GetParam().what) {
    case Target::Fifo:
      ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
      break;
    case Target::LinkToAFile:
      WriteBytes(victim, "someone else's");
      fs::create_symlink(victim, target);
      break;
    case Target::Device:
      // Making a device node usually needs root, so a failure skips the case; a FIFO or a link
      // needs no such right, and their failure is an error.
      if (::mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "cannot make a device node here";
      }
      break;
  }
  // symlink_status looks at the link itself. Plain status would follow it to the victim and report
  // a regular file, and a replaced link would go unnoticed.
  const fs::file_status before = fs::symlink_status(target);
  const SaveTransfer::Outcome outcome = SaveTransfer::Export(data.string(), target.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find(std::string("it is ") + GetParam().kind + ", not a regular file"),
            std::string::npos)
      << outcome.message;
  EXPECT_EQ(fs::symlink_status(target).type(), before.type());
  if (GetParam().what == Target::LinkToAFile) {
    EXPECT_EQ(ReadBytes(victim), "someone else's");
  }
  // Counts the direct children of the root: the data folder and the target make 2, and the link
  // case adds victim.txt for 3. One more would be a leftover temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()),
            GetParam().what == Target::LinkToAFile ? 3 : 2)
      << "no temporary is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTransferOddTargetTest,
    testing::Values(OddTarget{"Fifo", Target::Fifo, "a FIFO"},
                    OddTarget{"LinkToAFile", Target::LinkToAFile, "a symbolic link"},
                    OddTarget{"Device", Target::Device, "a device"}),
    [](const testing::TestParamInfo<OddTarget>& test) { return test.param.name; });

TEST_F(SaveTransferTest, AByteOrderMarkIsDroppedOnTheWayInAndNeverWrittenOut) {
  const std::string bom = "\xEF\xBB\xBF";
  const fs::path file = root / "from-an-editor.json";
  WriteBytes(file, bom + SaveWithDays(6));
  ASSERT_EQ(SaveTransfer::Import(data.string(), file.string()).exitCode, 0);
  EXPECT_EQ(StoredSave(), SaveWithDays(6));

  // StoreSave goes round the import, which would have dropped the mark, so here the export is the
  // one that has to remove it.
  StoreSave(bom + SaveWithDays(7));  // stored by an earlier version as it came
  const fs::path out = root / "out.json";
  ASSERT_EQ(SaveTransfer::Export(data.string(), out.string()).exitCode, 0);
  EXPECT_EQ(ReadBytes(out), SaveWithDays(7));
}

TEST_F(SaveTransferTest, ImportSaysWhatItRepairedThenThatItImported) {
  const fs::path file = root / "edited.json";
  WriteBytes(file,
             R"({"<SurvivalDays>k__BackingField":1000000000000,"<TutorialStep>k__BackingField":-3,)"
             R"("<Hexs>k__BackingField":[{"foo":1}]})");
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), file.string());
  EXPECT_EQ(outcome.exitCode, 0);
  // Repairs do not make the import fail: the exit code stays 0, each repair gets a line, and the
  // success line comes last without a newline after it. The repairs come in key order, Hexs,
  // SurvivalDays, TutorialStep, although the input gives Hexs last.
  EXPECT_EQ(outcome.message,
            "hexhold: repaired <Hexs>k__BackingField: entry 0 ({\"foo\":1}) is not a tile record; "
            "dropped, its tile starts as the island has it\n"
            "hexhold: repaired <SurvivalDays>k__BackingField: 1000000000000 is above 1000000; set "
            "to 1000000\n"
            "hexhold: repaired <TutorialStep>k__BackingField: -3 is below 0; set to 0\n"
            "hexhold: save game imported from " +
                file.string());
}

// A tile the island does not have is dropped at the import, so that no start warns of it again;
// a number beyond a double's range is repaired as any number out of its field's range is.
TEST_F(SaveTransferTest, ImportDropsTilesOffTheIslandAndRepairsNumbersBeyondADouble) {
  const fs::path file = root / "edited.json";
  WriteBytes(file,
             R"({"<SurvivalDays>k__BackingField":1e400,"<Hexs>k__BackingField":[)"
             R"({"<GetHexPosition>k__BackingField":{"x":0,"y":0},"<GetHexType>k__BackingField":1},)"
             R"({"<GetHexPosition>k__BackingField":{"x":50,"y":-50}}]})");
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), file.string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  // 1e400 is above a double's largest value, about 1.8e308. The message shows it as
  // 9223372036854775807, the largest 64-bit signed integer, and the field's own limit then brings
  // it down to 1000000. Entry 0 at (0, 0) is on the island and draws no line.
  EXPECT_EQ(
      outcome.message,
      "hexhold: repaired <Hexs>k__BackingField: entry 1 "
      "({\"<GetHexPosition>k__BackingField\":{\"x\":...) is at no tile of the island; "
      "dropped\n"
      "hexhold: repaired <SurvivalDays>k__BackingField: 9223372036854775807 is above 1000000; "
      "set to 1000000\n"
      "hexhold: save game imported from " +
          file.string());
  // Reads the stored text back, so the repairs are shown to be in the save itself and not just in
  // the message.
  Common::Player stored{Common::Player::QuietTag{}};
  ASSERT_TRUE(Common::SaveGameReader::Read(StoredSave(), stored).Ok());
  ASSERT_EQ(stored.Hexs().size(), 1u);
  EXPECT_EQ(stored.Hexs()[0]->GetHexPosition(), glm::ivec2(0, 0));
  EXPECT_EQ(stored.SurvivalDays(), Common::Player::kMaxSurvivalDays);
}

TEST_F(SaveTransferTest, ImportWithoutAnIslandToCheckAgainstIsRefused) {
  StoreSave(SaveWithDays(4));
  const fs::path file = root / "save.json";
  WriteBytes(file, SaveWithDays(9));
  const fs::path assets = root / "assets";
  fs::create_directories(assets / "scene");
  // The first pass has the scene folder but no island.json; the second puts a FIFO there. Both
  // must give the same message, so the missing-file pass has to come before the FIFO is made.
  for (const bool fifo : {false, true}) {
    // A FIFO without a writer in the island's place is refused at once, never waited on.
    if (fifo) {
      ASSERT_EQ(::mkfifo((assets / "scene" / "island.json").c_str(), 0600), 0);
    }
    const SaveTransfer::Outcome outcome =
        SaveTransfer::Import(data.string(), file.string(), assets.string());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message,
              "hexhold: the island to check the save against cannot be read (scene/island.json: "
              "cannot be read); the current save game is kept");
    EXPECT_EQ(StoredSave(), SaveWithDays(4));
  }
}

// Here the data path itself is a plain file. The expected line is built once and compared with
// both outcomes, and the file's content must survive both calls.
TEST_F(SaveTransferTest, ADataFolderThatIsAFileGetsTheSameLineInBothDirections) {
  WriteBytes(data, "not a folder");
  const fs::path file = root / "save.json";
  WriteBytes(file, SaveWithDays(4));
  const std::string line =
      "hexhold: cannot use the data folder " + data.string() + ": it is a file, not a folder";
  const SaveTransfer::Outcome exported = SaveTransfer::Export(data.string(), file.string());
  const SaveTransfer::Outcome imported = SaveTransfer::Import(data.string(), file.string());
  EXPECT_EQ(exported.exitCode, 1);
  EXPECT_EQ(exported.message, line);
  EXPECT_EQ(imported.exitCode, 1);
  EXPECT_EQ(imported.message, line);
  EXPECT_EQ(ReadBytes(data), "not a folder");
}

TEST_F(SaveTransferTest, EndlessInputIsRefused) {
  StoreSave(SaveWithDays(5));
  // /dev/zero never reaches an end of file, so an import that read until the end would not return.
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), "/dev/zero");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(StoredSave(), SaveWithDays(5));
}

// A FIFO nobody writes to would block an ordinary open for ever.
TEST_F(SaveTransferTest, AFifoWithoutAWriterIsReadAsEmptyAtOnce) {
  StoreSave(SaveWithDays(5));
  const fs::path fifo = root / "incoming.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A non-blocking open of a FIFO for reading returns at once, and with no writer the first read
  // reports the end of the data. The import then has empty input, which is refused like an empty
  // file.
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), fifo.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.message.find("the current save game is kept"), std::string::npos);
  EXPECT_EQ(StoredSave(), SaveWithDays(5));
}

// The one line names the file the player gave and what is wrong with its folder.
TEST_F(SaveTransferTest, AnExportWhoseFolderCannotHoldItSaysWhy) {
  StoreSave(SaveWithDays(5));
  WriteBytes(root / "plain", "not a folder");
  // The reason names the direct parent of the target, even when a folder further up is missing as
  // well, as in the second case.
  const struct {
    fs::path file;
    std::string why;
  } cases[] = {
      {root / "missing" / "out.json", (root / "missing").string() + " does not exist"},
      {root / "missing" / "deeper" / "out.json",
       (root / "missing" / "deeper").string() + " does not exist"},
      {root / "plain" / "out.json", (root / "plain").string() + " is not a folder"},
  };
  for (const auto& c : cases) {
    const SaveTransfer::Outcome outcome = SaveTransfer::Export(data.string(), c.file.string());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message, "hexhold: cannot export the save game to " + c.file.string() + ": " +
                                   c.why + "; nothing exported");
    // For the target under `plain`, the path runs through a regular file; fs::exists reports that
    // as not found and does not throw.
    EXPECT_FALSE(fs::exists(c.file));
  }
}

}  // namespace
