// `kubolan --check-files`: game directories with each kind of damage and of leftover,
// links at the names the game never follows one at, a pending intent file, the lines
// and the status they give, and a check that writes nothing, holds the lock while it
// reads and says so when it waits for it.
#include "commands/check_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_layer.h"
#include "files/high_score_file.h"
#include "files/save_file.h"
#include "files/save_intent.h"
#include "files/score_intent.h"
#include "files/upload_file.h"
#include "files/upload_key.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/game_directory.h"
#include "support/next_game.h"
#include "support/temp_directory.h"
#include "support/virtual_clock.h"

namespace kubo {
namespace {

using testing::Crlf;
using testing::PaddedName;
using testing::SaveFileText;
using testing::ScoreFileOf;
using testing::ScoreLine;
using testing::TempDirectory;

// A file descriptor of the test's own, closed at the end.
class OwnDescriptor {
 public:
  explicit OwnDescriptor(int fd) : fd_(fd) {}
  // Copying is deleted because two owners would close the same descriptor. Closing also gives back
  // a flock taken through it.
  OwnDescriptor(const OwnDescriptor&) = delete;
  OwnDescriptor& operator=(const OwnDescriptor&) = delete;
  ~OwnDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Whether another open file could take the flock of `path` now (it is given back at
// once).
bool LockIsFree(const std::string& path) {
  // flock belongs to the open file, not to the process, so a fresh open conflicts with a lock held
  // elsewhere in this same test. LOCK_NB makes a taken lock an answer rather than a wait, and a
  // missing file also counts as not free.
  const OwnDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return fd.get() >= 0 && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0;
}

class CheckFilesTest : public ::testing::Test {
 protected:
  // A sound game directory: every file the game keeps, one saved game, one record.
  CheckFilesTest() {
    testing::PrepareGameDirectory(dir_);
    dir_.Write("KUBOLAN.INS", "Roll the dice.\r\n");
    dir_.Write("KUBOLAN.SCO", ScoreFileOf({{"ANN", 250}, {"BOB", 120}}));
    dir_.Write("KUBOLAN.INX", PaddedName("ANN") + ",ANN@@457.SAV,911221\r\n");
    dir_.Write("ANN@@457.SAV", SaveFileText(" 5"));
    // Record reads KUBOLAN.KEY, which PrepareGameDirectory must have put there first.
    dir_.Write("1234.UPL", Record("ANN", 250));
    dir_.Write("KUBOLAN.LCK", "");
  }

  // A record of the game's own making, with the shipped key.
  std::string Record(std::string_view name, double score) const {
    // The key is read anew on each call, so a record has to be built while KUBOLAN.KEY is still
    // whole.
    FileLayer files(dir_.path());
    const UploadKey key = ReadUploadKey(files, kUploadKeyFileName);
    return BuildUploadRecord(Date{2026, 12, 21}, PaddedName(name), score, key);
  }

  // The intent of CAROL's 300 that a game cut short left: the fixture's table with her
  // entry, and her record as record 2 of 1234.UPL.
  ScoreIntent CarolsIntent() const {
    // The table is held whole, not as one new entry: finishing the intent leaves KUBOLAN.SCO equal
    // to this text.
    return ScoreIntent{"1234.UPL", 2, Record("CAROL", 300),
                       ScoreFileOf({{"CAROL", 300}, {"ANN", 250}, {"BOB", 120}})};
  }

  // The save intent of ANN's game that a save cut short left: her entry and her game,
  // in a file of the next free name.
  SaveIntent AnnsSaveIntent() const {
    SaveIntent intent;
    intent.file = "ANN@@458.SAV";
    intent.entry = SaveIndexEntry{PaddedName("ANN"), intent.file, "911222"};
    intent.content = SaveFileText(" 7");
    return intent;
  }

  // What the next game to take the lock does, with the fixture's configuration and key.
  void NextGameTakesTheLock() const {
    FileLayer files(dir_.path());
    testing::NextGameTakesTheLock(dir_.path(), "1234.UPL",
                                  ReadUploadKey(files, kUploadKeyFileName));
  }

  CommandOutput Check(FileSystem& file_system = DefaultFileSystem()) {
    return CheckGameFiles(dir_.path(), file_system, clock_, true, Recorder());
  }

  // What the check says while it runs goes into said_, with the clock's time.
  SayNow Recorder() {
    // The time is taken when the line is said, so a test can tell a notice given during the wait
    // from one given after it.
    return [this](std::string_view line) { said_.emplace_back(clock_.NowMs(), line); };
  }

  // The line of `file` in the listing; empty when it has none.
  static std::string LineOf(const CommandOutput& output, std::string_view file) {
    std::size_t at = 0;
    while (at < output.out.size()) {
      const std::size_t end = output.out.find('\n', at);
      const std::string line = output.out.substr(at, end - at);
      // The blank after the name keeps KUBOLAN.SCO from matching the longer
      // KUBOLAN.SCO.kubo-4711-0123456789abcdef.
      if (line.starts_with(std::string(file) + " ")) return line;
      at = end + 1;
    }
    return "";
  }

  // The name column of a line: the name and the blanks up to its verdict.
  static std::string Named(std::string_view file) {
    std::string name(file);
    // KUBOLAN.LCK (11 characters) and ANN@@457.SAV (12) are both padded to 14; a name of 38
    // characters gets two blanks and takes 40.
    name.resize(std::max<std::size_t>(14, name.size() + 2), ' ');
    return name;
  }

  TempDirectory dir_;
  testing::VirtualClock clock_;
  std::vector<std::pair<int64_t, std::string>> said_;
};

TEST_F(CheckFilesTest, ASoundDirectoryIsOneOkLinePerFile) {
  const CommandOutput output = Check();
  // The whole text is compared, so the order of the lines is fixed too. The 39 boxes are 13 rows
  // in each of three games.
  EXPECT_EQ(output.out,
            "KUBOLAN.LCK   ok: held while the files were read\n"
            "KUBOLAN.CFG   ok: 1 player, upload file 1234.UPL\n"
            "KUBOLAN.KEY   ok\n"
            "KUBOLAN.INS   ok: 1 line\n"
            "KUBOLAN.SCO   ok: 2 scores\n"
            "KUBOLAN.INX   ok: 1 saved game\n"
            "ANN@@457.SAV  ok: 1 of 39 boxes filled\n"
            "1234.UPL      ok: 1 record, all genuine\n"
            "8 files: 8 ok, 0 with notes, 0 damaged\n");
  EXPECT_EQ(output.err, "");
  EXPECT_EQ(output.status, kFilesSound);
}

TEST_F(CheckFilesTest, FilesTheGameWouldCreateAreNotesAndStayMissing) {
  // The save goes together with the index; left alone it would get a line as a file that no index
  // entry names. Without both, seven lines remain.
  for (const char* name :
       {"KUBOLAN.LCK", "KUBOLAN.SCO", "KUBOLAN.INX", "ANN@@457.SAV", "1234.UPL"}) {
    std::filesystem::remove(dir_.PathOf(name));
  }
  const std::vector<std::string> before = dir_.Names();
  const CommandOutput output = Check();
  EXPECT_EQ(output.out,
            "KUBOLAN.LCK   note: missing; the first game to change a file creates it\n"
            "KUBOLAN.CFG   ok: 1 player, upload file 1234.UPL\n"
            "KUBOLAN.KEY   ok\n"
            "KUBOLAN.INS   ok: 1 line\n"
            "KUBOLAN.SCO   note: missing; the first sign-in creates it\n"
            "KUBOLAN.INX   note: missing; the first save creates it\n"
            "1234.UPL      note: missing; the game creates it at start-up\n"
            "7 files: 3 ok, 4 with notes, 0 damaged\n");
  EXPECT_EQ(output.status, kFilesSound);
  // Not even the lock file may appear: a missing one is reported, and the check goes on without
  // creating it.
  EXPECT_EQ(dir_.Names(), before);
}

TEST_F(CheckFilesTest, EachKindOfDamageIsNamedWithItsPlace) {
  const std::string full_save = testing::FullSaveFileText(" 3", {" 0 ", " 1 "});
  const std::string long_name(31, 'L');
  // A save of ANN's with the box " 5" and the counters given.
  const auto counters = [](const std::string& extra_quinzors, const std::string& quinzor_state) {
    return SaveFileText({" 5"}, {extra_quinzors, quinzor_state});
  };
  std::vector<std::string> wide_box(15, "..");
  wide_box.back() = "99999";
  // CAROL's intent with one part changed, and ANN's save intent.
  const auto intent = [&](auto change) {
    ScoreIntent changed = CarolsIntent();
    change(changed);
    return IntentFileText(changed);
  };
  const auto save_intent = [&](auto change) {
    SaveIntent changed = AnnsSaveIntent();
    change(changed);
    return SaveIntentText(changed);
  };
  const std::string moved =
      "; the next game to take the lock moves it aside and applies none of it";
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;  // the file's new content
    std::string line;   // its line in the listing
  };
  const Case cases[] = {
      {"a high-score file cut short", "KUBOLAN.SCO", ScoreLine("ANN", 250) + ScoreLine("BOB", 120),
       "KUBOLAN.SCO   damaged: line 3: the file ends early (error 62)"},
      {"a high-score name too long", "KUBOLAN.SCO",
       testing::ScoreFileText({testing::ScoreEntry("ANN", 250), testing::ScoreEntry("BOB", 120),
                               long_name + ", 100 "}),
       "KUBOLAN.SCO   damaged: line 3: the name \"" + long_name +
           "\" is longer than 30 characters (error 5)"},
      // Every game reads the whole table before it is played.
      {"a high-score file of 49 lines", "KUBOLAN.SCO", testing::ShortScoreFile(49),
       "KUBOLAN.SCO   damaged: line 50: the file ends early (error 62)"},
      {"a high-score file of 20 lines", "KUBOLAN.SCO", testing::ShortScoreFile(20),
       "KUBOLAN.SCO   damaged: line 21: the file ends early (error 62)"},
      {"bytes that are no table", "KUBOLAN.SCO", testing::GarbageScoreFile(),
       "KUBOLAN.SCO   damaged: line 2: the file ends early (error 62)"},
      // Every score must be one the board's best score can be: a 16-bit number, not
      // below 0, wherever it stands.
      {"a best score too large", "KUBOLAN.SCO", ScoreFileOf({{"ANN", 99999999}}),
       "KUBOLAN.SCO   damaged: line 1: the score 99999999 cannot be shown on the board (error 6)"},
      {"a hidden score too large", "KUBOLAN.SCO", testing::HiddenScoreFile(" 99999999"),
       "KUBOLAN.SCO   damaged: line 3: the score 99999999 cannot be shown on the board (error 6)"},
      {"a hidden negative score", "KUBOLAN.SCO", testing::HiddenScoreFile("-5"),
       "KUBOLAN.SCO   damaged: line 3: the score -5 cannot be shown on the board (error 5)"},
      {"a configuration line without a slash", "KUBOLAN.CFG", "PLAYER/1234\r\nBOB\r\n",
       "KUBOLAN.CFG   damaged: line 2: no \"/\" in \"BOB\": the game stops at start-up"},
      {"an empty configuration", "KUBOLAN.CFG", "",
       "KUBOLAN.CFG   damaged: the file holds no player line (error 52)"},
      {"a roster name too long", "KUBOLAN.CFG", "PLAYER/1234\r\n" + long_name + "/1\r\n",
       "KUBOLAN.CFG   damaged: line 2: the name \"" + long_name +
           "\" is longer than 30 characters (error 5)"},
      {"a key of two numbers", "KUBOLAN.KEY", "2.5,1.75\r\n",
       "KUBOLAN.KEY   damaged: 2 numbers (it needs one line of three positive numbers "
       "separated by commas) (error 5)"},
      {"an index entry cut short", "KUBOLAN.INX", "ANN,ANN@@457.SAV\r\n",
       "KUBOLAN.INX   damaged: line 2: the file ends early (error 62)"},
      {"an index name too long", "KUBOLAN.INX",
       Crlf({"ANN,ANN@@457.SAV,911221", long_name + ",LLLLL300.SAV,911221"}),
       "KUBOLAN.INX   damaged: entry 2 (line 2): the name \"" + long_name +
           "\" is longer than 30 characters (error 5)"},
      {"a box that no score can be", "ANN@@457.SAV",
       SaveFileText({" 5", "100"}, testing::kTestCounterLines),
       "ANN@@457.SAV  damaged: line 2 (game 1, row 2): a box holds \"100\" (error 5)"},
      {"a box beyond 16 bits", "ANN@@457.SAV", SaveFileText(wide_box, testing::kTestCounterLines),
       "ANN@@457.SAV  damaged: line 15 (game 2, row 2): a box holds \"99999\" (error 6)"},
      {"a save without an open box", "ANN@@457.SAV", full_save,
       "ANN@@457.SAV  damaged: no box of the game is open (error 5)"},
      {"a save cut short", "ANN@@457.SAV", SaveFileText(" 5").substr(0, 80),
       "ANN@@457.SAV  damaged: line 21: the file ends early (error 62)"},
      // Counters are numbers as the boxes are: beyond 16 bits is 6.
      {"a counter beyond 16 bits", "ANN@@457.SAV", counters(" 40000 ", " 1 "),
       "ANN@@457.SAV  damaged: line 40: the extra QUINZOR count is 40000, beyond 16 bits "
       "(error 6)"},
      // The counters a game can reach, once rounded, and totals the board can show.
      {"an extra QUINZOR count below 0", "ANN@@457.SAV", counters(" -3 ", " 1 "),
       "ANN@@457.SAV  damaged: line 40: the extra QUINZOR count is -3, not 0 or more (error 5)"},
      {"a QUINZOR state beyond 4", "ANN@@457.SAV", counters(" 0 ", " 7 "),
       "ANN@@457.SAV  damaged: line 41: the QUINZOR state is 7, not from 0 to 4 (error 5)"},
      {"a QUINZOR state rounded beyond 4", "ANN@@457.SAV", counters(" 0 ", " 4.6 "),
       "ANN@@457.SAV  damaged: line 41: the QUINZOR state is 4.6 (read as 5), not from 0 to 4 "
       "(error 5)"},
      {"extra QUINZORs beyond the board's totals", "ANN@@457.SAV", counters(" 400 ", " 4 "),
       "ANN@@457.SAV  damaged: line 41: its totals are more than the board can show (error 5)"},
      {"an edited record", "1234.UPL", Record("ANN", 250) + Record("ANN", 250).replace(35, 1, "9"),
       "1234.UPL      damaged: record 2 edited (of 2 records)"},
      {"a short record", "1234.UPL", Record("ANN", 250) + Record("BOB", 120).substr(0, 40),
       "1234.UPL      damaged: record 2 damaged (of 2 records)"},
      // An intent file the next game to take the lock refuses, or would finish into a
      // file the game then refuses.
      {"an intent naming a file elsewhere", "KUBOLAN.PND",
       intent([](ScoreIntent& i) { i.upload_file = "../1234.UPL"; }),
       "KUBOLAN.PND   damaged: it names no upload file of the game directory (error 5)" + moved},
      {"an intent naming another upload file", "KUBOLAN.PND",
       intent([](ScoreIntent& i) { i.upload_file = "9999.UPL"; }),
       "KUBOLAN.PND   damaged: it names 9999.UPL, not the upload file 1234.UPL of the "
       "configuration" +
           moved},
      {"an intent's record number of 0", "KUBOLAN.PND",
       intent([](ScoreIntent& i) { i.record_number = 0; }),
       "KUBOLAN.PND   damaged: its record number is no number from 1 to 32767 (error 5)" + moved},
      {"an intent's record cut short", "KUBOLAN.PND",
       intent([](ScoreIntent& i) { i.record.resize(40); }),
       "KUBOLAN.PND   damaged: its upload record is not 74 bytes (error 5)" + moved},
      {"an intent's table cut short", "KUBOLAN.PND",
       intent([](ScoreIntent& i) { i.high_scores = ScoreLine("CAROL", 300); }),
       "KUBOLAN.PND   damaged: its high-score table, line 2: the file ends early (error 62)" +
           moved},
      {"an intent's table with a hidden score", "KUBOLAN.PND",
       intent([](ScoreIntent& i) { i.high_scores = testing::HiddenScoreFile(" 99999999"); }),
       "KUBOLAN.PND   damaged: its high-score table, line 3: the score 99999999 cannot be "
       "shown on the board (error 6)" +
           moved},
      {"an intent's record edited", "KUBOLAN.PND",
       intent([](ScoreIntent& i) { i.record.replace(35, 1, "9"); }),
       "KUBOLAN.PND   damaged: its upload record is edited" + moved},
      {"an empty intent", "KUBOLAN.PND", "",
       "KUBOLAN.PND   damaged: the file ends early (error 62)" + moved},
      {"an intent a game moved aside", "KUBOLAN.PND.DAMAGED.2", IntentFileText(CarolsIntent()),
       "KUBOLAN.PND.DAMAGED.2  damaged: a damaged intent a game moved aside: none of it was "
       "applied; look at it, then remove it"},
      {"a save intent of no kind", "KUBOLAN.SVP", "KEEP\r\nANN@@458.SAV\r\n",
       "KUBOLAN.SVP   damaged: its first line is neither SAVE nor TAKE (error 5)" + moved},
      {"a save intent naming no save file", "KUBOLAN.SVP",
       save_intent([](SaveIntent& i) { i.file = "../x"; }),
       "KUBOLAN.SVP   damaged: it names no save file of the game's form (error 5)" + moved},
      {"a save intent's entry without a player", "KUBOLAN.SVP",
       save_intent([](SaveIntent& i) { i.entry.name = "   "; }),
       "KUBOLAN.SVP   damaged: its index entry names no player the index can hold (error 5)" +
           moved},
      {"a save intent's game without an open box", "KUBOLAN.SVP",
       save_intent([&](SaveIntent& i) { i.content = full_save; }),
       "KUBOLAN.SVP   damaged: its saved game, no box of the game is open (error 5)" + moved},
      {"an empty save intent", "KUBOLAN.SVP", "",
       "KUBOLAN.SVP   damaged: the file ends early (error 62)" + moved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> sound = dir_.Read(c.file);
    dir_.Write(c.file, c.bytes);
    const CommandOutput output = Check();
    EXPECT_EQ(LineOf(output, c.file), c.line);
    EXPECT_EQ(output.status, kFilesDamaged);
    if (sound) {
      dir_.Write(c.file, *sound);
    } else {
      std::filesystem::remove(dir_.PathOf(c.file));
    }
  }
  EXPECT_EQ(Check().status, kFilesSound);
}

// What the check calls damaged is what the game stops on, and what it calls sound the
// game loads: the save file as a resume takes it, the high-score file as the board,
// the list and the update read it, and the intent file as the next game to take the
// lock finishes it and then reads the table it wrote.
TEST_F(CheckFilesTest, AgreesWithTheGameOnWhatItLoads) {
  // Whether the check calls `file` damaged, and whether `game` (what the game does
  // with it) fails.
  const auto expect_agreement = [&](std::string_view file, const std::function<void()>& game) {
    const bool damaged = LineOf(Check(), file).find(" damaged: ") != std::string::npos;
    bool refused = false;
    try {
      game();
    } catch (const GameError&) {
      refused = true;
    }
    EXPECT_EQ(damaged, refused);
  };
  const auto resume = [&] {
    FileLayer files(dir_.path());
    GameState game;
    if (!TakeSavedGame(files, "ANN", "ANN@@457.SAV", game))
      throw GameError(ErrorValue::kFileNotFound);
  };
  const auto counters = [](const std::string& extra_quinzors, const std::string& quinzor_state) {
    return SaveFileText({" 5"}, {extra_quinzors, quinzor_state});
  };
  const std::string saves[] = {
      SaveFileText(" 5"),
      SaveFileText("05"),
      SaveFileText("abc"),
      SaveFileText("100"),
      SaveFileText("..x"),
      SaveFileText("99999"),
      testing::WithoutLastLine(SaveFileText(" 5")),
      counters(" -3 ", " 1 "),
      counters(" 0 ", " 7 "),
      counters("0.5", " 1 "),
      counters(" 400 ", " 4 "),
      counters(" 400 ", " 2 "),
      counters(" 40000 ", " 1 "),
      counters(" 0 ", " 2.6 "),
      counters(" 0 ", " 4.5 "),
      counters(" 0 ", " 4.6 "),
  };
  for (const std::string& save : saves) {
    SCOPED_TRACE(save);
    dir_.Write("KUBOLAN.INX", PaddedName("ANN") + ",ANN@@457.SAV,911221\r\n");
    dir_.Write("ANN@@457.SAV", save);
    expect_agreement("ANN@@457.SAV", resume);
  }

  const auto read_scores = [&] {
    FileLayer files(dir_.path());
    for (const char* player : {"ANN", "BOB", "ZED", "NEWCOMER"}) ReadBestScores(files, player);
    ReadListedHighScores(files);
    UpdateHighScores(files, "NEWCOMER", 1);
  };
  const std::string scores[] = {
      ScoreFileOf({{"ANN", 250}}),
      ScoreFileOf({{"ANN", 250}, {"BOB", 99999}}),
      ScoreFileOf({{"ANN", 250}}).substr(0, 1000),
      ScoreLine("ANN", 250) + ScoreLine("ZED", 0) + ScoreLine("BOB", 99999),
      std::string(200, '\x01'),
      testing::ShortScoreFile(49),
      testing::ShortScoreFile(20),
      testing::GarbageScoreFile(),
      testing::HiddenScoreFile(" 99999999"),
  };
  for (const std::string& score_file : scores) {
    SCOPED_TRACE(score_file.substr(0, 80));
    dir_.Write("KUBOLAN.SCO", score_file);
    expect_agreement("KUBOLAN.SCO", read_scores);
  }

  // The next game to take the lock refuses an intent by moving it aside.
  const auto next_game_takes = [&](std::string_view intent) {
    NextGameTakesTheLock();
    const std::string aside = std::string(intent) + ".DAMAGED";
    if (dir_.Exists(aside)) {
      std::filesystem::remove(dir_.PathOf(aside));
      throw GameError(ErrorValue::kIllegalFunctionCall);
    }
  };
  const auto finish_and_read_scores = [&] {
    next_game_takes("KUBOLAN.PND");
    read_scores();
  };
  const ScoreIntent carol = CarolsIntent();
  const std::string old_scores = ScoreFileOf({{"ANN", 250}, {"BOB", 120}});
  const std::string old_records = Record("ANN", 250);
  const std::string intents[] = {
      IntentFileText(carol),
      IntentFileText(ScoreIntent{carol.upload_file, 7, carol.record, carol.high_scores}),
      IntentFileText(ScoreIntent{carol.upload_file, 2, carol.record, ScoreLine("CAROL", 300)}),
      IntentFileText(ScoreIntent{carol.upload_file, 2, carol.record,
                                 ScoreFileOf({{"CAROL", 99999}, {"ANN", 250}})}),
      IntentFileText(ScoreIntent{"/tmp/1234.UPL", 2, carol.record, carol.high_scores}),
      IntentFileText(ScoreIntent{"9999.UPL", 2, carol.record, carol.high_scores}),
      IntentFileText(ScoreIntent{
          carol.upload_file, 2, carol.record,
          testing::ScoreFileText({testing::ScoreEntry("CAROL", 300), testing::EmptyScoreEntry(),
                                  testing::ScoreEntry("B", 99999999)})}),
      IntentFileText(carol).replace(10, 3, "x"),
      "",
  };
  for (const std::string& pending : intents) {
    SCOPED_TRACE(pending.substr(0, 100));
    dir_.Write("KUBOLAN.SCO", old_scores);
    dir_.Write("1234.UPL", old_records);
    dir_.Write("KUBOLAN.PND", pending);
    expect_agreement("KUBOLAN.PND", finish_and_read_scores);
    std::filesystem::remove(dir_.PathOf("KUBOLAN.PND"));
  }

  // A save intent the check calls damaged is one the next game moves aside; one it
  // calls sound is finished, and its game then resumed.
  const auto finish_and_resume = [&] {
    next_game_takes("KUBOLAN.SVP");
    FileLayer files(dir_.path());
    GameState game;
    if (!TakeSavedGame(files, "ANN", "ANN@@458.SAV", game))
      throw GameError(ErrorValue::kFileNotFound);
  };
  const SaveIntent ann = AnnsSaveIntent();
  const auto changed = [&](auto change) {
    SaveIntent intent = ann;
    change(intent);
    return SaveIntentText(intent);
  };
  const std::string save_intents[] = {
      SaveIntentText(ann),
      changed([](SaveIntent& i) { i.content = SaveFileText("05"); }),
      changed([](SaveIntent& i) { i.content = SaveFileText("100"); }),
      changed([](SaveIntent& i) { i.content = SaveFileText(" 5").substr(0, 60); }),
      changed([](SaveIntent& i) { i.entry.date = "1222"; }),
      changed([](SaveIntent& i) { i.entry.name = std::string(31, 'A'); }),
      SaveIntentText(ann).replace(0, 4, "SAVED"),
      "",
  };
  for (const std::string& pending : save_intents) {
    SCOPED_TRACE(pending.substr(0, 100));
    dir_.Write("KUBOLAN.INX", PaddedName("ANN") + ",ANN@@457.SAV,911221\r\n");
    dir_.Write("ANN@@457.SAV", SaveFileText(" 5"));
    dir_.Write("KUBOLAN.SVP", pending);
    expect_agreement("KUBOLAN.SVP", finish_and_resume);
    std::filesystem::remove(dir_.PathOf("KUBOLAN.SVP"));
  }
}

TEST_F(CheckFilesTest, WhatStopsEveryGameAtTheNameIsDamage) {
  std::filesystem::remove(dir_.PathOf("KUBOLAN.KEY"));
  std::filesystem::remove(dir_.PathOf("KUBOLAN.INS"));
  std::filesystem::remove(dir_.PathOf("KUBOLAN.SCO"));
  // An ordinary blocking open of a FIFO for reading waits for a writer, so a check that opened it
  // like a regular file would hang here.
  ASSERT_EQ(::mkfifo(dir_.PathOf("KUBOLAN.SCO").c_str(), 0600), 0);
  std::filesystem::remove(dir_.PathOf("KUBOLAN.LCK"));
  // The link points at nothing, and still counts as a link rather than as a missing lock file,
  // which would only be a note.
  std::filesystem::create_symlink(dir_.PathOf("elsewhere"), dir_.PathOf("KUBOLAN.LCK"));
  const CommandOutput output = Check();
  EXPECT_EQ(LineOf(output, "KUBOLAN.LCK"),
            "KUBOLAN.LCK   damaged: a link, not a regular file (error 75)");
  EXPECT_EQ(LineOf(output, "KUBOLAN.KEY"),
            "KUBOLAN.KEY   damaged: missing; the game does not start without it (error 53)");
  EXPECT_EQ(
      LineOf(output, "KUBOLAN.INS"),
      "KUBOLAN.INS   damaged: missing; asking for the instructions (I) ends a game (error 53)");
  EXPECT_EQ(LineOf(output, "KUBOLAN.SCO"), "KUBOLAN.SCO   damaged: not a regular file (error 75)");
  // Without a key the records cannot be checked.
  EXPECT_EQ(LineOf(output, "1234.UPL"),
            "1234.UPL      not checked: no sound key to check its records with");
  EXPECT_EQ(output.status, kFilesDamaged);
}

TEST_F(CheckFilesTest, WhatTheGameMakesDoWithIsANote) {
  std::vector<std::string> config;
  for (int i = 1; i <= 12; ++i) config.push_back("P" + std::to_string(i) + "/1234");
  dir_.Write("KUBOLAN.CFG", Crlf(config));
  dir_.Write("KUBOLAN.INX", Crlf({PaddedName("ANN") + ",ANN@@457.SAV,911221",
                                  "BOB,BOB@@300.SAV,911221", "CAROL,\x1b[2J,911221"}));
  const std::string ann_save = SaveFileText({"05", " 7 ", "abc", "12"}, {" 0 ", " 1.5 "});
  dir_.Write("ANN@@457.SAV", ann_save);
  dir_.Write("DAVE@222.SAV", SaveFileText(" 5"));
  dir_.Write("KUBOLAN.SCO.kubo-4711-0123456789abcdef", "half");
  dir_.Write("KUBOLAN.PND", IntentFileText(CarolsIntent()));
  dir_.Write("KUBOLAN.PND.DONE", IntentFileText(CarolsIntent()));
  // Save files of names the game never makes, which no entry names either.
  dir_.Write("OLD.SAV", SaveFileText(" 5"));
  dir_.Write("carol221.sav", SaveFileText(" 5"));
  const CommandOutput output = Check();
  const std::string never_made =
      "note: no index entry names it: the game never loads it, and never makes such a name "
      "(five letters, digits or @, three digits, .SAV)\n";
  EXPECT_EQ(
      output.out,
      "KUBOLAN.LCK   ok: held while the files were read\n"
      "KUBOLAN.CFG   note: 10 players, upload file 1234.UPL; only the first 10 of 12 lines "
      "are kept\n"
      "KUBOLAN.KEY   ok\n"
      "KUBOLAN.INS   ok: 1 line\n"
      "KUBOLAN.SCO   ok: 2 scores\n"
      "KUBOLAN.INX   note: 3 saved games; entry 3 (line 3) names \"\\x1B[2J\", no save file: "
      "the game drops it\n"
      "ANN@@457.SAV  note: 4 of 39 boxes filled; line 1 (game 1, row 1): \"05\" is read as 5; "
      "line 3 (game 1, row 3): \"abc\" is read as 0; line 41 (the QUINZOR state): 1.5 is read "
      "as 2\n"
      "BOB@@300.SAV  note: missing; the game drops entry 2 (line 2)\n"
      "1234.UPL      ok: 1 record, all genuine\n"
      "KUBOLAN.PND   note: CAROL's 300 is pending: the next game to take the "
      "lock enters it in KUBOLAN.SCO and appends it to 1234.UPL as record 2\n"
      "KUBOLAN.PND.DONE  note: a finished game's score and record, all made; the next game to "
      "take the lock removes it\n"
      "DAVE@222.SAV  note: no index entry names it: the game never loads it\n"
      "KUBOLAN.SCO.kubo-4711-0123456789abcdef  note: left by a killed game; a later game "
      "removes it\n"
      "OLD.SAV       " +
          never_made + "carol221.sav  " + never_made +
          "15 files: 5 ok, 10 with notes, 0 damaged\n");
  EXPECT_EQ(output.status, kFilesSound);
}

// A pending intent says what the next game to take the lock adds, however far the game
// that left it got, and that game then adds just that.
TEST_F(CheckFilesTest, APendingScoreSaysWhatTheNextGameAdds) {
  const ScoreIntent intent = CarolsIntent();
  const std::string old_scores = *dir_.Read("KUBOLAN.SCO");
  const std::string old_records = *dir_.Read("1234.UPL");
  struct Case {
    const char* left_at;
    const std::string& scores;
    std::optional<std::string> records;  // nothing: removed
    std::string line;                    // the line's text after the score
    int record_number;                   // where the game puts the record
  };
  const Case cases[] = {
      {"before either change", old_scores, old_records,
       "the next game to take the lock enters it in KUBOLAN.SCO and appends it to 1234.UPL as "
       "record 2",
       2},
      {"after the table", intent.high_scores, old_records,
       "the next game to take the lock appends it to 1234.UPL as record 2 (KUBOLAN.SCO holds it "
       "already)",
       2},
      {"after both", intent.high_scores, old_records + intent.record,
       "KUBOLAN.SCO and record 2 of 1234.UPL hold it already; the next game to take the lock "
       "removes the file",
       2},
      {"after the table, the upload file collected since", intent.high_scores, std::nullopt,
       "the next game to take the lock appends it to 1234.UPL as record 1 (KUBOLAN.SCO holds it "
       "already)",
       1},
      {"after the record, an old table put back", old_scores, old_records + intent.record,
       "the next game to take the lock enters it in KUBOLAN.SCO (record 2 of 1234.UPL holds it "
       "already)",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_at);
    dir_.Write("KUBOLAN.PND", IntentFileText(intent));
    dir_.Write("KUBOLAN.SCO", c.scores);
    if (c.records) {
      dir_.Write("1234.UPL", *c.records);
    } else {
      std::filesystem::remove(dir_.PathOf("1234.UPL"));
    }
    const CommandOutput output = Check();
    EXPECT_EQ(LineOf(output, "KUBOLAN.PND"),
              "KUBOLAN.PND   note: CAROL's 300 is pending: " + c.line);
    EXPECT_EQ(output.status, kFilesSound);

    NextGameTakesTheLock();
    EXPECT_FALSE(dir_.Exists("KUBOLAN.PND"));
    EXPECT_EQ(dir_.Read("KUBOLAN.SCO"), intent.high_scores);
    const std::string records = dir_.Read("1234.UPL").value_or("");
    EXPECT_EQ(records.size(), c.record_number * kUploadRecordSize);
    EXPECT_TRUE(records.ends_with(intent.record));
  }
}

// A pending save or resume says what the next game to take the lock does, however far
// the game that left it got, and that game then does just that: the save file and its
// entry end together, or neither.
TEST_F(CheckFilesTest, APendingSaveSaysWhatTheNextGameDoes) {
  const SaveIntent save = AnnsSaveIntent();
  SaveIntent take;
  take.kind = SaveIntent::Kind::kTake;
  take.file = "ANN@@457.SAV";
  const std::string anns = PaddedName("ANN") + ",ANN@@457.SAV,911221\r\n";
  const std::string both = anns + PaddedName("ANN") + ",ANN@@458.SAV,911222\r\n";
  // The index the save rewrites: the entry taken over as it was read.
  const std::string saved =
      "ANN,ANN@@457.SAV,911221\r\n" + PaddedName("ANN") + ",ANN@@458.SAV,911222\r\n";
  struct Case {
    const char* left_at;
    const SaveIntent& intent;
    std::string index;
    bool file_there;  // the intent's save file
    std::string line;
    std::string file_line;  // the save file's line, if any
    std::string index_after;
    bool file_after;
  };
  const Case cases[] = {
      {"a save before its file", save, anns, false,
       "ANN's saved game ANN@@458.SAV is pending: the next game to take the lock writes "
       "ANN@@458.SAV and names it in KUBOLAN.INX",
       "", saved, true},
      {"a save after its file", save, anns, true,
       "ANN's saved game ANN@@458.SAV is pending: the next game to take the lock names it in "
       "KUBOLAN.INX (ANN@@458.SAV holds it already)",
       "ANN@@458.SAV  note: no index entry names it yet: the pending save names it", saved, true},
      {"a save after its entry", save, both, true,
       "ANN's saved game ANN@@458.SAV is pending: ANN@@458.SAV and KUBOLAN.INX hold it already; "
       "the next game to take the lock removes the file",
       "ANN@@458.SAV  ok: 1 of 39 boxes filled", both, true},
      {"a resume before its commit", take, anns, true,
       "the resume of ANN@@457.SAV was never made (KUBOLAN.INX still names it): the next game to "
       "take the lock removes the file and keeps the saved game",
       "ANN@@457.SAV  ok: 1 of 39 boxes filled", anns, true},
      {"a resume after its commit", take, "", true,
       "the resume of ANN@@457.SAV is made: the next game to take the lock deletes the save file",
       "ANN@@457.SAV  note: no index entry names it: the pending resume deletes it", "", false},
      {"a resume after its delete", take, "", false,
       "the resume of ANN@@457.SAV is made: the next game to take the lock removes the file", "",
       "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_at);
    dir_.Write("KUBOLAN.INX", c.index);
    dir_.Write("ANN@@457.SAV", SaveFileText(" 5"));
    std::filesystem::remove(dir_.PathOf("ANN@@458.SAV"));
    if (c.intent.kind == SaveIntent::Kind::kSave && c.file_there) {
      dir_.Write(c.intent.file, c.intent.content);
    } else if (!c.file_there) {
      std::filesystem::remove(dir_.PathOf(c.intent.file));
    }
    dir_.Write("KUBOLAN.SVP", SaveIntentText(c.intent));
    const CommandOutput output = Check();
    EXPECT_EQ(LineOf(output, "KUBOLAN.SVP"), "KUBOLAN.SVP   note: " + c.line);
    if (!c.file_line.empty()) {
      EXPECT_EQ(LineOf(output, c.intent.file), c.file_line);
    }
    EXPECT_EQ(output.status, kFilesSound);

    NextGameTakesTheLock();
    EXPECT_FALSE(dir_.Exists("KUBOLAN.SVP"));
    EXPECT_EQ(dir_.Read("KUBOLAN.INX"), c.index_after);
    EXPECT_EQ(dir_.Exists(c.intent.file), c.file_after);
    if (c.file_after && c.intent.kind == SaveIntent::Kind::kSave) {
      EXPECT_EQ(dir_.Read(c.intent.file), c.intent.content);
    }
  }
}

// The game never follows a link at a name it rewrites or deletes, not even to read it:
// a link there is the game's failure, whatever it points at, and what it points at is
// never read. The files the game only reads may be links.
TEST_F(CheckFilesTest, ALinkAtASharedNameIsDamageWhereverItPoints) {
  dir_.Write("KUBOLAN.PND", IntentFileText(CarolsIntent()));
  dir_.Write("KUBOLAN.SVP", SaveIntentText(AnnsSaveIntent()));
  const TempDirectory elsewhere;
  // Moves the file away and puts a link to `target` in its place, or back again.
  const auto link_away = [&](std::string_view name, std::string_view target) {
    elsewhere.Write(name, *dir_.Read(name));
    std::filesystem::remove(dir_.PathOf(name));
    std::filesystem::create_symlink(elsewhere.PathOf(target), dir_.PathOf(name));
  };
  const auto put_back = [&](std::string_view name) {
    std::filesystem::remove(dir_.PathOf(name));
    dir_.Write(name, *elsewhere.Read(name));
  };
  for (const std::string_view name : {"KUBOLAN.SCO", "KUBOLAN.INX", "KUBOLAN.LCK", "KUBOLAN.PND",
                                      "KUBOLAN.SVP", "ANN@@457.SAV", "1234.UPL"}) {
    // An intent that is no file is moved aside by the next game; the others stop it.
    const std::string after = name.starts_with("KUBOLAN.PND") || name.starts_with("KUBOLAN.SVP")
                                  ? "; the next game to take the lock moves it aside and "
                                    "applies none of it"
                                  : "";
    // To the sound file itself, which the game would read as it is, and to nothing.
    for (const std::string& target : {std::string(name), std::string("nothing")}) {
      SCOPED_TRACE(std::string(name) + " -> " + target);
      link_away(name, target);
      const CommandOutput output = Check();
      EXPECT_EQ(LineOf(output, name),
                Named(name) + "damaged: a link, not a regular file (error 75)" + after);
      EXPECT_EQ(output.status, kFilesDamaged);
      put_back(name);
    }
  }
  for (const char* name : {"KUBOLAN.CFG", "KUBOLAN.KEY", "KUBOLAN.INS"}) link_away(name, name);
  const CommandOutput output = Check();
  EXPECT_EQ(LineOf(output, "KUBOLAN.CFG"), "KUBOLAN.CFG   ok: 1 player, upload file 1234.UPL");
  EXPECT_EQ(LineOf(output, "KUBOLAN.KEY"), "KUBOLAN.KEY   ok");
  EXPECT_EQ(LineOf(output, "KUBOLAN.INS"), "KUBOLAN.INS   ok: 1 line");
  EXPECT_EQ(output.status, kFilesSound);
}

TEST_F(CheckFilesTest, AFileThatCannotBeReadIsNotChecked) {
  struct RefusingFileSystem : testing::FaultyFileSystem {
    int Open(const std::string& path, int flags, int mode) override {
      if (path.ends_with("KUBOLAN.SCO")) return -EACCES;
      return testing::FaultyFileSystem::Open(path, flags, mode);
    }
  } file_system;
  const CommandOutput output = Check(file_system);
  EXPECT_EQ(LineOf(output, "KUBOLAN.SCO"),
            "KUBOLAN.SCO   not checked: Permission denied (error 70)");
  // The sound listing's last line has no such fourth count; here the refused file adds it.
  EXPECT_TRUE(output.out.ends_with("8 files: 7 ok, 0 with notes, 0 damaged, 1 not checked\n"));
  EXPECT_EQ(output.status, kFilesNotChecked);
  // Damage found elsewhere still says damaged.
  dir_.Write("KUBOLAN.CFG", "");
  EXPECT_EQ(Check(file_system).status, kFilesDamaged);
}

// Records every opening, and on the first opening of the high-score file tries the
// lock from a descriptor of its own.
class WatchingFileSystem : public testing::FaultyFileSystem {
 public:
  explicit WatchingFileSystem(std::string lock_path) : lock_path_(std::move(lock_path)) {}

  int Open(const std::string& path, int flags, int mode) override {
    flags_.push_back(flags);
    // Tests whether an answer exists, not what it is, so only the first opening is probed.
    // LockIsFree opens the lock file directly, so its own open is not among flags_.
    if (path.ends_with("/KUBOLAN.SCO") && !lock_free_while_reading_) {
      lock_free_while_reading_ = LockIsFree(lock_path_);
    }
    return testing::FaultyFileSystem::Open(path, flags, mode);
  }

  const std::vector<int>& flags() const { return flags_; }
  const std::optional<bool>& lock_free_while_reading() const { return lock_free_while_reading_; }

 private:
  std::string lock_path_;
  std::vector<int> flags_;
  std::optional<bool> lock_free_while_reading_;
};

TEST_F(CheckFilesTest, WritesNothingAndHoldsTheLockWhileReading) {
  dir_.Write("KUBOLAN.SCO.kubo-4711-0123456789abcdef", "half");
  const std::vector<std::string> before = dir_.Names();
  WatchingFileSystem file_system(dir_.PathOf("KUBOLAN.LCK"));
  EXPECT_EQ(Check(file_system).status, kFilesSound);
  // Fails both when the lock was free and when the high-score file was never opened, since an
  // empty optional does not equal false.
  EXPECT_EQ(file_system.lock_free_while_reading(), false);
  EXPECT_TRUE(LockIsFree(dir_.PathOf("KUBOLAN.LCK")));
  // Without an opening on record, the loop below would pass having looked at nothing.
  ASSERT_FALSE(file_system.flags().empty());
  for (const int flags : file_system.flags()) {
    // The mask keeps the access mode and the two flags that create or empty a file; others, such
    // as O_CLOEXEC, are let through.
    EXPECT_EQ(flags & (O_ACCMODE | O_CREAT | O_TRUNC), O_RDONLY);
  }
  for (const testing::FsCall call :
       {testing::FsCall::kWrite, testing::FsCall::kRename, testing::FsCall::kUnlink,
        testing::FsCall::kChangeMode, testing::FsCall::kChangeGroup}) {
    EXPECT_EQ(file_system.calls(call), 0) << testing::FsCallName(call);
  }
  // The leftover stays: the clean-up is the next game's.
  EXPECT_EQ(dir_.Names(), before);
}

TEST_F(CheckFilesTest, ALockHeldByAGameIsWaitedForThenNothingIsChecked) {
  // A descriptor of the test's own plays the other game; flock makes two separate opens conflict
  // even inside one process.
  const OwnDescriptor held(::open(dir_.PathOf("KUBOLAN.LCK").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);
  const CommandOutput output = Check();
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err,
            "kubolan: KUBOLAN.LCK: Path/File access error (error 75): held by another game\n");
  EXPECT_EQ(output.status, kFilesNotChecked);
  // The check gives up only after the full wait, counted on the virtual clock.
  EXPECT_GE(clock_.NowMs(), kLockWaitMs);
  // Said once, at the time, after a second of it.
  const decltype(said_) said = {{kLockWaitNoticeMs, std::string(kCheckWaitLine)}};
  EXPECT_EQ(said_, said);
}

// Holds the lock for another game until the clock reaches a time.
class BusyLockFileSystem : public testing::FaultyFileSystem {
 public:
  BusyLockFileSystem(Clock& clock, int64_t free_at_ms) : clock_(clock), free_at_ms_(free_at_ms) {}

  int LockExclusive(int fd) override {
    // Until the set time the answer is the one a held lock gives; from that millisecond on, the
    // real lock is taken.
    if (clock_.NowMs() < free_at_ms_) return -EWOULDBLOCK;
    return testing::FaultyFileSystem::LockExclusive(fd);
  }

 private:
  Clock& clock_;
  int64_t free_at_ms_;
};

TEST_F(CheckFilesTest, AWaitOfMoreThanASecondIsSaidOnceAndTheCheckGoesOn) {
  const std::string sound = Check().out;
  // One wait below the notice time, one exactly at it and one beyond it; only the last is long
  // enough to be mentioned.
  for (const int64_t free_at_ms : {int64_t{500}, kLockWaitNoticeMs, int64_t{2500}}) {
    SCOPED_TRACE(free_at_ms);
    said_.clear();
    // The clock runs on from round to round, so times are taken from each round's start.
    const int64_t start = clock_.NowMs();
    BusyLockFileSystem file_system(clock_, start + free_at_ms);
    const CommandOutput output = Check(file_system);
    EXPECT_EQ(output.out, sound);
    EXPECT_EQ(output.err, "");
    decltype(said_) said;
    // A lock that comes free at the very moment the notice is due gets none, so the comparison is
    // strict.
    if (free_at_ms > kLockWaitNoticeMs)
      said = {{start + kLockWaitNoticeMs, std::string(kCheckWaitLine)}};
    EXPECT_EQ(said_, said);
  }
}

TEST_F(CheckFilesTest, ADirectoryThatCannotBeListedIsNotChecked) {
  const std::string missing = dir_.PathOf("gone");
  // A missing directory and a file given as one fail differently, as error 53 and as error 76, but
  // both leave the files unchecked.
  CommandOutput output = CheckGameFiles(missing, DefaultFileSystem(), clock_, true, Recorder());
  EXPECT_EQ(output.err,
            "kubolan: " + missing + ": File not found (error 53): No such file or directory\n");
  EXPECT_EQ(output.status, kFilesNotChecked);
  output =
      CheckGameFiles(dir_.PathOf("KUBOLAN.CFG"), DefaultFileSystem(), clock_, true, Recorder());
  EXPECT_EQ(output.err, "kubolan: " + dir_.PathOf("KUBOLAN.CFG") +
                            ": Path not found (error 76): Not a directory\n");
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.status, kFilesNotChecked);
}

}  // namespace
}  // namespace kubo
