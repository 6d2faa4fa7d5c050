#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/platform/FileKeyValueStore.h"
#include "app/platform/KeyValueFileCodec.h"
#include "app/platform/SaveTransfer.h"
#include "engine/core/LogCapture.h"
#include "game/core/Player.h"
#include "game/core/SaveGameWriter.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "_playerSave";

using testsupport::ReadBytes;
using testsupport::WriteBytes;

std::string SaveWithDays(int days) {
  Common::Player player{Common::Player::QuietTag{}};
  player.SetSurvivalDays(days);
  return Common::SaveGameWriter::Write(player);
}

class SaveTransferTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Made());
    root = folder.Path();
    data = root / "data";
  }

  void StoreSave(const std::string& text) {
    FileKeyValueStore store(data.string());
    store.Set(kKey, text);
    ASSERT_TRUE(store.Save());
  }
  std::string StoredSave() const { return FileKeyValueStore(data.string()).GetString(kKey); }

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
  EXPECT_EQ(ReadBytes(file), save);

  data = root / "other-machine";
  const SaveTransfer::Outcome imported = SaveTransfer::Import(data.string(), file.string());
  EXPECT_EQ(imported.exitCode, 0) << imported.message;
  EXPECT_EQ(StoredSave(), save);
}

TEST_F(SaveTransferTest, ImportKeepsTheSaveItReplaces) {
  StoreSave(SaveWithDays(3));
  const fs::path file = root / "incoming.json";
  WriteBytes(file, SaveWithDays(20) + "\n");  // editors add a final newline
  ASSERT_EQ(SaveTransfer::Import(data.string(), file.string()).exitCode, 0);

  const FileKeyValueStore store(data.string());
  EXPECT_EQ(store.GetString(kKey), SaveWithDays(20) + "\n");
  std::string kept;
  // The earlier save sits under a backup key of the store.
  KeyValueFileCodec::Entries entries;
  std::string error;
  ASSERT_TRUE(KeyValueFileCodec::Decode(ReadBytes(store.Path()), entries, error)) << error;
  for (const auto& [key, value] : entries) {
    if (key.starts_with(std::string(kKey) + ".before-import-")) {
      kept = value;
    }
  }
  EXPECT_EQ(kept, SaveWithDays(3));
}

struct BadImport {
  const char* name;
  std::string bytes;  // written to the file; "<none>" for a missing file
};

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
  EXPECT_EQ(ReadBytes(data / FileKeyValueStore::kDefaultFileName), storeBytes);
}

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
  const FileKeyValueStore running(data.string());
  const fs::path file = root / "incoming.json";
  WriteBytes(file, SaveWithDays(9));
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), file.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(running.GetString(kKey), SaveWithDays(5));
  EXPECT_EQ(StoredSave(), SaveWithDays(5));
}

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

TEST_F(SaveTransferTest, ExportWithoutASaveFails) {
  const fs::path file = root / "out.json";
  const SaveTransfer::Outcome outcome = SaveTransfer::Export(data.string(), file.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SaveTransferTest, ExportOntoTheGamesOwnFilesIsRefused) {
  StoreSave(SaveWithDays(5));
  const std::string storeBytes = ReadBytes(data / FileKeyValueStore::kDefaultFileName);
  for (const fs::path& target :
       {data / "preferences.kv", data / "preferences.kv.bak", data / "preferences.kv.lock",
        data / ".." / "data" / "preferences.kv", data / "." / "preferences.kv.tmp"}) {
    const SaveTransfer::Outcome outcome = SaveTransfer::Export(data.string(), target.string());
    EXPECT_EQ(outcome.exitCode, 1) << target;
    EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("one of the game's own files"), std::string::npos);
  }
  EXPECT_EQ(ReadBytes(data / FileKeyValueStore::kDefaultFileName), storeBytes);
  EXPECT_EQ(SaveTransfer::Export(data.string(), (data / "my-save.json").string()).exitCode, 0);
}

TEST_F(SaveTransferTest, AByteOrderMarkIsDroppedOnTheWayInAndNeverWrittenOut) {
  const std::string bom = "\xEF\xBB\xBF";
  const fs::path file = root / "from-an-editor.json";
  WriteBytes(file, bom + SaveWithDays(6));
  ASSERT_EQ(SaveTransfer::Import(data.string(), file.string()).exitCode, 0);
  EXPECT_EQ(StoredSave(), SaveWithDays(6));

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
  EXPECT_EQ(outcome.message,
            "hexhold: repaired <Hexs>k__BackingField: entry 0 ({\"foo\":1}) is not a tile record; "
            "dropped, its tile starts as the island has it\n"
            "hexhold: repaired <SurvivalDays>k__BackingField: 1000000000000 is above 1000000; set "
            "to 1000000\n"
            "hexhold: repaired <TutorialStep>k__BackingField: -3 is below 0; set to 0\n"
            "hexhold: save game imported from " +
                file.string());
}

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
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), "/dev/zero");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(StoredSave(), SaveWithDays(5));
}

// A FIFO nobody writes to would block an ordinary open for ever.
TEST_F(SaveTransferTest, AFifoWithoutAWriterIsReadAsEmptyAtOnce) {
  StoreSave(SaveWithDays(5));
  const fs::path fifo = root / "incoming.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const SaveTransfer::Outcome outcome = SaveTransfer::Import(data.string(), fifo.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.message.find("the current save game is kept"), std::string::npos);
  EXPECT_EQ(StoredSave(), SaveWithDays(5));
}

TEST_F(SaveTransferTest, AnExportThatCannotBeWrittenSaysWhy) {
  StoreSave(SaveWithDays(5));
  const fs::path file = root / "missing" / "out.json";
  const SaveTransfer::Outcome outcome = SaveTransfer::Export(data.string(), file.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.message.find("No such file or directory"), std::string::npos)
      << outcome.message;
}

}  // namespace
