// --record and --replay: a run's inputs and day hashes written, played back from the recording's
// own save and seed, and a replay that no longer matches named by its first differing day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless/RunRecording.h"
#include "app/platform/SaveTransfer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;

// The three helpers share `recording`: Record writes it, Changed derives an altered copy, and
// Replay plays either one, so a test calls Record first.
class RunRecordingTest : public testsupport::HeadlessRunTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because `dir` is needed for the path below; an ASSERT failing in
    // it returns only from that function, so the wrapper is what ends this one too.
    ASSERT_NO_FATAL_FAILURE(HeadlessRunTest::SetUp());
    options.noAnalytics = true;
    options.noAds = true;
    recording = dir / "run.txt";
  }
  // The bot's first days from a save past the tutorial, recorded.
  void Record() {
    ASSERT_EQ(SaveTransfer::Import(
                  dir.string(),
                  (fs::path(HEXHOLD_FIXTURE_DIR) / "scripts" / "tutorial-done.json").string())
                  .exitCode,
              0);
    RunOptions record = options;
    record.autoplay = true;
    // At 0.05 s a step this is about 10,000 steps.
    record.seconds = 500;  // two days
    record.dt = 0.05f;
    record.seed = 11;
    record.record = recording.string();
    options = record;
    ASSERT_EQ(Run(), 0);
    // Options keep the rest of the recorded run's values, but a replay must not be driven by the
    // bot, nor write over the very recording it reads.
    options.autoplay = false;
    options.record.clear();
  }
  // Plays the recording back in a fresh folder; the exit status and what stderr said.
  int Replay(const fs::path& file, std::string& errors) {
    options.replay = file.string();
    // The recorded run left its final save in `dir`; a folder of its own keeps the replay from
    // starting there instead of from the save inside the recording.
    options.dataDir = (dir / "replay").string();
    testing::internal::CaptureStderr();
    const int status = Run();
    errors = testing::internal::GetCapturedStderr();
    return status;
  }
  // Replaces the first occurrence of `from`, which must be in the recording, and leaves the
  // recording itself intact so that a test can derive several variants, each overwriting the last.
  fs::path Changed(const std::string& from, const std::string& to) {
    std::string text = ReadBytes(recording);
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    const fs::path changed = dir / "changed.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(changed, std::ios::binary) << text;
    return changed;
  }

  fs::path recording;
};

TEST_F(RunRecordingTest, AReplayFromTheRecordingsSaveAndSeedAgreesDayByDay) {
  ASSERT_NO_FATAL_FAILURE(Record());
  RunRecording read;
  std::string error;
  ASSERT_TRUE(RunRecording::Read(recording.string(), read, error)) << error;
  EXPECT_EQ(read.seed, 11u);
  EXPECT_TRUE(read.hasSave);
  ASSERT_EQ(read.days.size(), 2u);
  EXPECT_FALSE(read.axes.empty());  // the bot rode

  std::string errors;
  EXPECT_EQ(Replay(recording, errors), 0) << errors;
  EXPECT_NE(Output().find("replay: 2 day hashes agree"), std::string::npos) << Output();
}

TEST_F(RunRecordingTest, AReplayThatPlaysAnotherGameNamesTheFirstDayThatDiffers) {
  ASSERT_NO_FATAL_FAILURE(Record());
  RunRecording read;
  std::string error;
  ASSERT_TRUE(RunRecording::Read(recording.string(), read, error)) << error;
  // Index 1 is day 2. The line is looked up as text in the file, so this relies on the recording
  // holding day lines exactly as DayHasher::Line prints them.
  const std::string second = DayHasher::Line(read.days[1]);
  std::string errors;
  // A hash that no longer matches, and a seed that plays another game from day 1.
  EXPECT_EQ(Replay(Changed(second, second.substr(0, second.size() - 1) + "x"), errors), 1);
  EXPECT_NE(errors.find("day 2 differs"), std::string::npos) << errors;
  // Options still hold seed 11 from Record, so a difference on day 1 also shows that the seed is
  // taken from the file.
  EXPECT_EQ(Replay(Changed("seed 11", "seed 12"), errors), 1);
  EXPECT_NE(errors.find("day 1 differs"), std::string::npos) << errors;
}

// Builds a recording by hand, without running a game: a click added between two steps belongs to
// the later one, and floats are compared with exact equality, so the text form must lose no bits.
TEST(RunRecordingFile, WritesAndReadsBackEveryChangeExactly) {
  RunRecording recording;
  recording.seed = 5;
  recording.hasSave = true;
  recording.save = R"({"a":1})";
  recording.AddStep(1.0f / 60, 1, {0, 0});
  recording.AddClick("CastleUpgradeButton");
  recording.AddStep(1.0f / 60, 4, {0.70710677f, -0.70710677f});
  recording.AddStep(1.0f / 30, 4, {0.70710677f, -0.70710677f});
  recording.days.push_back({1, 0x0123456789abcdefull});
  const fs::path file = fs::temp_directory_path() / "hexhold-recording-test.txt";
  std::string error;
  ASSERT_TRUE(recording.Write(file.string(), error)) << error;
  RunRecording read;
  ASSERT_TRUE(RunRecording::Read(file.string(), read, error)) << error;
  fs::remove(file);
  EXPECT_EQ(read.steps, 3u);
  EXPECT_EQ(read.save, recording.save);
  RunRecording::Cursor cursor(read);
  // The click was added after step 0, so that step's range is empty and step 1's holds exactly
  // one.
  cursor.Seek(0);
  EXPECT_EQ(cursor.EndClick() - cursor.FirstClick(), 0u);
  cursor.Seek(1);
  EXPECT_EQ(cursor.Speed(), 4.0f);
  EXPECT_EQ(cursor.Axis().x, 0.70710677f);
  ASSERT_EQ(cursor.EndClick() - cursor.FirstClick(), 1u);
  EXPECT_EQ(read.clicks[cursor.FirstClick()].name, "CastleUpgradeButton");
  // Only the frame time changed at this step; speed and axis were given again unchanged.
  cursor.Seek(2);
  EXPECT_EQ(cursor.Dt(), 1.0f / 30);
  EXPECT_EQ(read.days.at(0).hash, 0x0123456789abcdefull);
  std::string line;
  // -1 means that no day differs.
  EXPECT_EQ(read.FirstDifference(recording.days, line), -1) << line;
}

// Covers an empty file, another format number, no steps, a frame time that is no number, changes
// at step 5 and then step 2, and a two-digit hash. Each must fail with a message.
TEST(RunRecordingFile, RefusesWhatIsNotARecording) {
  const fs::path file = fs::temp_directory_path() / "hexhold-not-a-recording.txt";
  for (const char* text : {"", "hexhold-recording 2\n", "hexhold-recording 1\nsteps 0\n",
                           "hexhold-recording 1\ndt 0 abc\nsteps 1\n",
                           "hexhold-recording 1\ndt 5 0x1p-6\naxis 2 0 0\nsteps 9\n",
                           "hexhold-recording 1\ndt 0 0x1p-6\nday 1 hash 12\nsteps 1\n"}) {
    // Truncating lets each text fully replace the one before it in the shared file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    RunRecording read;
    std::string error;
    EXPECT_FALSE(RunRecording::Read(file.string(), read, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  fs::remove(file);
}

}  // namespace
