// Hostile names and hand-edited files: player names that look like paths or hold
// control characters, an index that names files outside the saves, a high-score file
// with an over-long name or scores too wide for the board, files with line feeds
// alone; and a shared directory's hazards: links planted at temporary names, FIFOs,
// devices and directories under the game's names, and modes and groups that a
// rewrite must keep.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "files/high_score_file.h"
#include "files/save_file.h"
#include "files/temporary_file.h"
#include "files/text_writer.h"
#include "flow/main_flow.h"
#include "flow/name_entry.h"
#include "flow/resume_saved_game.h"
#include "rules/sheet.h"
#include "support/failure_of.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/game_directory.h"
#include "support/run_files.h"
#include "support/screen_text.h"
#include "support/test_context.h"
#include "turn/top_players_screen.h"

namespace kubo {
namespace {

using testing::FailureOf;
using testing::ReadBestScores;
using testing::SaveGame;
using testing::UpdateHighScores;

using testing::PaddedName;

using testing::Crlf;
using testing::SaveFileText;
using testing::ScoreFileText;

using testing::FsCall;
using testing::RowText;
using testing::TestContext;

// The real calls, with every path that is opened, renamed or removed written down.
class RecordingFileSystem : public PosixFileSystem {
 public:
  int Open(const std::string& path, int flags, int mode) override {
    paths.push_back(path);
    return PosixFileSystem::Open(path, flags, mode);
  }
  int Rename(const std::string& from, const std::string& to) override {
    paths.push_back(from);
    paths.push_back(to);
    return PosixFileSystem::Rename(from, to);
  }
  int Unlink(const std::string& path) override {
    paths.push_back(path);
    unlinked.push_back(path);
    return PosixFileSystem::Unlink(path);
  }
  std::vector<std::string> paths;
  std::vector<std::string> unlinked;
};

// A game directory one level down in the test's directory, so that a path leading out
// of it ("../x") lands somewhere the test can look.
class HostileInputTest : public ::testing::Test {
 protected:
  HostileInputTest() {
    EXPECT_EQ(mkdir(t_.dir.PathOf("game").c_str(), 0777), 0);
    game_.flow.failure_handling = FailureHandling::kErrorScreen;
    ResetSheet(game_.flow.game);
  }
  std::string GameFile(const std::string& name) { return "game/" + name; }
  // Every path used lies in the game directory.
  void ExpectOnlyGameDirectoryPaths() {
    const std::string prefix = t_.dir.PathOf("game") + "/";
    for (const std::string& path : recording_.paths) {
      EXPECT_TRUE(path.starts_with(prefix)) << path;
      EXPECT_EQ(path.find('/', prefix.size()), std::string::npos) << path;
      EXPECT_EQ(path.find(".."), std::string::npos) << path;
    }
  }
  // Start-up of `game` as the step loop runs it, with a roster whose number names the
  // upload file 1234.UPL: it ends counting that file's records.
  void StartUp(testing::TestGame& game) {
    t_.dir.Write(GameFile("KUBOLAN.KEY"), testing::ShippedFile("KUBOLAN.KEY"));
    t_.dir.Write(GameFile("KUBOLAN.CFG"), "AL/1234\r\n");
    RunStep(Step::kStartUp, game.services, game.flow);
  }
  void StartUp() { StartUp(game_); }

  TestContext t_;
  RecordingFileSystem recording_;
  testing::TestGame game_{t_.console, t_.random, t_.dates, t_.dir.PathOf("game"), recording_};
};

TEST_F(HostileInputTest, NamesLikePathsOrWithControlsSaveAndResumeInTheGameDirectory) {
  struct Case {
    std::string typed;
    std::string stem;
  };
  // Typed names cannot hold control characters (the line input drops them); the
  // last cases put them into player_name directly, as a changed input could.
  const std::vector<Case> cases = {
      {"../XY", "@@@XY"},     {"A/B C", "A@B@C"}, {"..\\..\\x", "@@@@@"}, {"/ETC/P", "@ETC@"},
      {"\\\\SRV\\", "@@SRV"}, {"..", "@@@@@"},    {"\x1b[2J", "@@2J@"},   {"A\x01\x7f\tB", "A@@@B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    game_.flow.run.player_name = PlayerNameOf(c.typed);
    ResetSheet(game_.flow.game);
    game_.flow.game.score_sheet.Box(Category::kFours, GameColumn::kGame2) = 12;
    t_.random.QueueValue((457 + 0.5) / 999);
    SaveGame(game_.services, game_.flow);
    const std::string file = c.stem + "457.SAV";
    EXPECT_TRUE(IsSaveFileName(file));
    EXPECT_EQ(t_.dir.Names(), std::vector<std::string>{"game"});
    ASSERT_TRUE(t_.dir.Exists(GameFile(file)));

    ResetSheet(game_.flow.game);
    EXPECT_EQ(ResumeSavedGame(game_.services.console, game_.files, game_.flow.run.player_name,
                              game_.flow.game, game_.flow.game_progress),
              Step::kFullRedraw);
    EXPECT_EQ(game_.flow.game.score_sheet.Box(Category::kFours, GameColumn::kGame2), 12);
    EXPECT_FALSE(t_.dir.Exists(GameFile(file)));
    EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")), "");
  }
  ExpectOnlyGameDirectoryPaths();
}

TEST_F(HostileInputTest, NamesLikePathsEnterTheHighScoresAsText) {
  t_.dir.Write(GameFile("KUBOLAN.SCO"), ScoreFileText({}));
  // A name that reads back as ".." would be taken for an empty entry: sign-in
  // refuses those, and every other name is plain text in the file.
  EXPECT_EQ(CheckTypedName("../XY"), NameRefusal::kForm);
  EXPECT_EQ(CheckTypedName(" .."), NameRefusal::kForm);
  for (const std::string typed : {"./XY", "A/B C", "X/../Y", "\\\\SRV\\", "\x1b[2J"}) {
    ASSERT_EQ(CheckTypedName(typed), std::nullopt);
    SCOPED_TRACE(typed);
    game_.flow.run.player_name = PlayerNameOf(typed);
    t_.terminal.Type("N");
    UpdateHighScores(game_.services, game_.flow, 100);
    game_.flow.run.personal_best_text.clear();
    ReadBestScores(game_.services, game_.flow);
    EXPECT_EQ(game_.flow.run.personal_best_text, " 100");
  }
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.SCO"))->substr(0, 36), PaddedName("./XY") + ", 100 ");
  EXPECT_EQ(t_.dir.Names(), std::vector<std::string>{"game"});
  ExpectOnlyGameDirectoryPaths();
}

TEST_F(HostileInputTest, IndexNamingOtherFilesNeverOpensOrDeletesThem) {
  t_.dir.Write("x", "outside");
  const std::string scores = ScoreFileText({PaddedName("ZED") + ", 900 "});
  t_.dir.Write(GameFile("KUBOLAN.SCO"), scores);
  t_.dir.Write(GameFile("AL@@@457.SAV"), SaveFileText(" 5"));
  const std::vector<std::string> hostile = {
      "AL,../x,911220",        "AL,/etc/passwd,911220",          "AL,KUBOLAN.SCO,911220",
      "AL,KUBOLAN.INX,911220", "AL,../game/AL@@@457.SAV,911220", "AL,al@@@457.sav,911220",
  };
  t_.dir.Write(GameFile("KUBOLAN.INX"), Crlf(hostile));
  game_.flow.run.player_name = PlayerNameOf("al");

  // Only hostile entries: nothing is loaded and the index stays as it was.
  EXPECT_EQ(ResumeSavedGame(game_.services.console, game_.files, game_.flow.run.player_name,
                            game_.flow.game, game_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(game_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), std::nullopt);
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")), Crlf(hostile));
  EXPECT_TRUE(recording_.unlinked.empty());
  const std::string index_path = t_.dir.PathOf("game/KUBOLAN.INX");
  const std::string lock_path = t_.dir.PathOf("game/KUBOLAN.LCK");
  for (const std::string& path : recording_.paths) {
    if (path != lock_path) {
      EXPECT_EQ(path, index_path);
    }
  }

  // With the player's real save behind them, that one is loaded and the rewritten
  // index drops the entries that name no save file.
  std::vector<std::string> with_save = hostile;
  with_save.push_back("AL,AL@@@457.SAV,911220");
  t_.dir.Write(GameFile("KUBOLAN.INX"), Crlf(with_save));
  EXPECT_EQ(ResumeSavedGame(game_.services.console, game_.files, game_.flow.run.player_name,
                            game_.flow.game, game_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(game_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")), "");
  // The save file, and the resume's intent once it is done.
  EXPECT_EQ(recording_.unlinked,
            (std::vector<std::string>{t_.dir.PathOf("game/AL@@@457.SAV"),
                                      t_.dir.PathOf("game/KUBOLAN.SVP.DONE")}));
  EXPECT_EQ(t_.dir.Read("x"), "outside");
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.SCO")), scores);
  ExpectOnlyGameDirectoryPaths();
}

TEST_F(HostileInputTest, SaveOverAHostileIndexKeepsOnlyRealSaves) {
  t_.dir.Write("x", "outside");
  t_.dir.Write(GameFile("KUBOLAN.SCO"), ScoreFileText({}));
  t_.dir.Write(GameFile("KUBOLAN.INX"),
               Crlf({"BOB,../x,911220", "BOB,KUBOLAN.SCO,911220", "BOB,/etc/passwd,911220"}));
  game_.flow.run.player_name = PlayerNameOf("AL");
  t_.random.QueueValue((457 + 0.5) / 999);
  SaveGame(game_.services, game_.flow);
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")),
            Crlf({PaddedName("AL") + ",AL@@@457.SAV,911221"}));
  EXPECT_EQ(t_.dir.Read("x"), "outside");
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.SCO")), ScoreFileText({}));
  // Only the save's own intent, once it is done.
  EXPECT_EQ(recording_.unlinked, std::vector<std::string>{t_.dir.PathOf("game/KUBOLAN.SVP.DONE")});
  ExpectOnlyGameDirectoryPaths();
}

TEST_F(HostileInputTest, NameOfThirtyOneCharactersFailsWithFive) {
  const std::string scores = ScoreFileText({std::string(31, 'A') + ", 500 "});
  t_.dir.Write(GameFile("KUBOLAN.SCO"), scores);
  game_.flow.run.player_name = PlayerNameOf("AL");
  EXPECT_EQ(FailureOf([&] { ReadBestScores(game_.services, game_.flow); }),
            std::make_pair(ErrorValue::kIllegalFunctionCall, 999));
  game_.files.Abandon();
  EXPECT_EQ(FailureOf([&] { UpdateHighScores(game_.services, game_.flow, 100); }),
            std::make_pair(ErrorValue::kIllegalFunctionCall, 20));
  game_.files.Abandon();
  EXPECT_EQ(FailureOf([&] { ShowTopPlayers(game_.services.console, game_.files); }),
            std::make_pair(ErrorValue::kIllegalFunctionCall, 20));
  game_.files.Abandon();
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.SCO")), scores);
  // Thirty characters are a name like any other.
  t_.dir.Write(GameFile("KUBOLAN.SCO"), ScoreFileText({std::string(30, 'A') + ", 500 "}));
  ReadBestScores(game_.services, game_.flow);
  EXPECT_EQ(game_.flow.run.top_score_text, " 500");
}

TEST_F(HostileInputTest, ScoresWiderThanTheBoardsFieldStayOffTheFrame) {
  t_.dir.Write(GameFile("KUBOLAN.SCO"),
               ScoreFileText({PaddedName("ZED") + ", 32767 ", PaddedName("AL") + ", 10000 "}));
  game_.flow.run.player_name = PlayerNameOf("AL");
  ReadBestScores(game_.services, game_.flow);
  EXPECT_EQ(game_.flow.run.top_score_text, "32767");
  EXPECT_EQ(game_.flow.run.personal_best_text, "10000");
  DrawBoard(t_.console, " 412", " 275");
  const std::vector<std::string> usual = testing::ScreenRows(t_.screen());
  DrawBoard(t_.console, game_.flow.run.top_score_text, game_.flow.run.personal_best_text);
  // Five digits take the blank column after the field; the frame and the rest of the
  // board stay as they were.
  std::vector<std::string> expected = usual;
  expected[3].replace(expected[3].find(" 412 "), 5, "32767");
  expected[6].replace(expected[6].find(" 275 "), 5, "10000");
  EXPECT_EQ(testing::ScreenRows(t_.screen()), expected);
}

TEST_F(HostileInputTest, ScoresBeyondSixteenBitsFailAsOverflowNotACrash) {
  game_.flow.run.player_name = PlayerNameOf("AL");
  for (const std::string score : {"32768", "99999", "1D+300", "-40000"}) {
    SCOPED_TRACE(score);
    t_.dir.Write(GameFile("KUBOLAN.SCO"), ScoreFileText({PaddedName("ZED") + ", " + score + " "}));
    EXPECT_EQ(FailureOf([&] { ReadBestScores(game_.services, game_.flow); }),
              std::make_pair(ErrorValue::kOverflow, 999));
    game_.files.Abandon();
  }
  // A negative score of 16 bits cannot be put in the field either.
  t_.dir.Write(GameFile("KUBOLAN.SCO"), ScoreFileText({PaddedName("ZED") + ", -5 "}));
  EXPECT_EQ(FailureOf([&] { ReadBestScores(game_.services, game_.flow); }).first,
            ErrorValue::kIllegalFunctionCall);
  game_.files.Abandon();
  // Each names the file and the score, for the error screen's file line.
  t_.dir.Write(GameFile("KUBOLAN.SCO"), ScoreFileText({PaddedName("ZED") + ", 99999999 "}));
  try {
    ReadBestScores(game_.services, game_.flow);
    ADD_FAILURE() << "read";
  } catch (const GameError& error) {
    EXPECT_EQ(error.file(), "KUBOLAN.SCO");
    EXPECT_EQ(error.detail(), "KUBOLAN.SCO: the score 99999999 cannot be shown on the board");
  }
}

TEST_F(HostileInputTest, TopPlayersListWithHugeScoresStaysOnItsRows) {
  std::vector<std::string> lines;
  for (int i = 0; i < 15; ++i) lines.push_back(PaddedName(std::string(1, 'A' + i)) + ", 500 ");
  lines.push_back(PaddedName("ZED") + ", 123456789012345 ");
  lines.push_back(PaddedName("AL") + ", 1D+300 ");
  t_.dir.Write(GameFile("KUBOLAN.SCO"), ScoreFileText(lines));
  t_.terminal.KeepHistory();
  t_.terminal.Type("x");
  ShowTopPlayers(game_.services.console, game_.files);
  ASSERT_EQ(t_.terminal.history().size(), 1u);
  const Screen& list = t_.terminal.history().back();
  const std::string dots = std::string(27, '.');
  EXPECT_EQ(RowText(list, 6).substr(0, 40), "A" + std::string(29, '.') + "     500  ");
  // The list's numbers are not bound to 16 bits; a score wider than its column runs
  // on past the row's end (a hand-edited file only: no game scores that much).
  EXPECT_EQ(RowText(list, 6).substr(40), "ZED" + dots + "   1234567");
  EXPECT_EQ(RowText(list, 7).substr(40), "AL" + dots + ".   1D+300 ");
}

TEST_F(HostileInputTest, FilesWithLineFeedsAloneLoad) {
  std::string scores = PaddedName("ZED") + ", 900 \n" + PaddedName("AL") + ", 120 \n";
  for (int i = 3; i <= 50; ++i) scores += std::string(30, '.') + ", 0 \n";
  t_.dir.Write(GameFile("KUBOLAN.SCO"), scores);
  std::string save;
  for (const std::string& line : testing::SaveFileLines({" 5"}, testing::kTestCounterLines)) {
    save += line + "\n";
  }
  t_.dir.Write(GameFile("AL@@@457.SAV"), save);
  t_.dir.Write(GameFile("BOB@@300.SAV"), save);
  t_.dir.Write(GameFile("KUBOLAN.INX"), "BOB,BOB@@300.SAV,911220\nAL,AL@@@457.SAV,911220\n");
  game_.flow.run.player_name = PlayerNameOf("AL");
  ReadBestScores(game_.services, game_.flow);
  EXPECT_EQ(game_.flow.run.top_score_text, " 900");
  EXPECT_EQ(game_.flow.run.personal_best_text, " 120");
  EXPECT_EQ(ResumeSavedGame(game_.services.console, game_.files, game_.flow.run.player_name,
                            game_.flow.game, game_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(game_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  // Written back with the game's own line ends.
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")),
            Crlf({PaddedName("BOB") + ",BOB@@300.SAV,911220"}));
}

TEST_F(HostileInputTest, UploadFileThatCannotBeWrittenStopsTheStartUp) {
  // Refuses every open of the upload file for writing, as a protected file does even
  // for root.
  class ProtectedUpload : public PosixFileSystem {
   public:
    int Open(const std::string& path, int flags, int mode) override {
      if (path.ends_with("1234.UPL") && (flags & O_ACCMODE) != O_RDONLY) return -EACCES;
      return PosixFileSystem::Open(path, flags, mode);
    }
  } file_system;
  testing::TestGame game(t_.console, t_.random, t_.dates, t_.dir.PathOf("game"), file_system);
  game.flow.failure_handling = FailureHandling::kErrorScreen;
  t_.dir.Write(GameFile("1234.UPL"), std::string(74, 'r'));
  EXPECT_EQ(FailureOf([&] { StartUp(game); }), std::make_pair(ErrorValue::kPermissionDenied, 0));
}

// A shared game directory: another user may plant links and special files under the
// names the game uses. Every case must fail at once or pass them by, never block: the
// alarm ends a test that hangs.
class SharedDirectoryTest : public ::testing::Test {
 protected:
  SharedDirectoryTest() { alarm(20); }
  ~SharedDirectoryTest() override { alarm(0); }

  // The temporary name of `name` that this process draws with random number `number`.
  std::string TemporaryName(const std::string& name, uint64_t number) {
    char random[17];
    std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(number));
    return name + ".kubo-" + std::to_string(getpid()) + "-" + random;
  }
  // Rewrites the file through `files`, this game's layer unless given another.
  void Rewrite(const std::string& name, const std::string& text) { Rewrite(files_, name, text); }
  static void Rewrite(FileLayer& files, const std::string& name, const std::string& text) {
    TextWriter writer;
    writer.WriteTextItem(text);
    writer.EndLine();
    files.ReplaceFile(name, writer.text());
  }
  struct stat StatOf(const std::string& name) {
    struct stat st {};
    EXPECT_EQ(lstat(dir_.PathOf(name).c_str(), &st), 0) << name;
    return st;
  }

  testing::TempDirectory dir_;
  testing::FaultyFileSystem faulty_;
  FileLayer files_{dir_.path(), faulty_};
};

TEST_F(SharedDirectoryTest, LinksAtTemporaryNamesAreNeverWrittenThrough) {
  dir_.Write("outside", "not the game's");
  dir_.Write("KUBOLAN.SCO", "old\r\n");
  const std::string first = TemporaryName("KUBOLAN.SCO", 1);
  const std::string second = TemporaryName("KUBOLAN.SCO", 2);
  // The fixed name of earlier builds, and the first two names this run will draw.
  for (const std::string& name : {std::string("KUBOLAN.SCO.kubo-new"), first}) {
    ASSERT_EQ(symlink(dir_.PathOf("outside").c_str(), dir_.PathOf(name).c_str()), 0);
  }
  ASSERT_EQ(mkfifo(dir_.PathOf(second).c_str(), 0666), 0);
  faulty_.QueueRandom(1);
  faulty_.QueueRandom(2);
  faulty_.QueueRandom(3);
  Rewrite("KUBOLAN.SCO", "new");
  EXPECT_EQ(dir_.Read("KUBOLAN.SCO"), "new\r\n");
  EXPECT_TRUE(S_ISREG(StatOf("KUBOLAN.SCO").st_mode));
  EXPECT_EQ(dir_.Read("outside"), "not the game's");
  EXPECT_TRUE(S_ISLNK(StatOf(first).st_mode));
  EXPECT_TRUE(S_ISLNK(StatOf("KUBOLAN.SCO.kubo-new").st_mode));
  EXPECT_TRUE(S_ISFIFO(StatOf(second).st_mode));
  EXPECT_EQ(dir_.Names().size(), 5u) << "a temporary file was left";

  // A new file is made the same way, and so is the record file.
  ASSERT_EQ(
      symlink(dir_.PathOf("outside").c_str(), dir_.PathOf(TemporaryName("1234.UPL", 4)).c_str()),
      0);
  faulty_.QueueRandom(4);
  files_.OpenRecordFile("1234.UPL");
  files_.WriteRecord(1, "rec");
  files_.CloseAll();
  EXPECT_EQ(dir_.Read("1234.UPL"), "rec");
  EXPECT_EQ(dir_.Read("outside"), "not the game's");
}

TEST_F(SharedDirectoryTest, TemporaryNamesAreTheirOwnAndRecognisable) {
  // Two rewrites of one file draw different names, each of the fixed form.
  std::vector<std::string> seen;
  class Watching : public PosixFileSystem {
   public:
    explicit Watching(std::vector<std::string>& seen) : seen_(seen) {}
    int Open(const std::string& path, int flags, int mode) override {
      if ((flags & O_CREAT) != 0) {
        EXPECT_EQ(flags & (O_EXCL | O_NOFOLLOW), O_EXCL | O_NOFOLLOW) << path;
        seen_.push_back(path.substr(path.rfind('/') + 1));
      }
      return PosixFileSystem::Open(path, flags, mode);
    }

   private:
    std::vector<std::string>& seen_;
  } watching(seen);
  FileLayer files(dir_.path(), watching);
  Rewrite(files, "KUBOLAN.SCO", "a");
  Rewrite(files, "KUBOLAN.SCO", "b");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], seen[1]);
  for (const std::string& name : seen) {
    EXPECT_TRUE(IsTemporaryName(name)) << name;
    EXPECT_TRUE(name.starts_with("KUBOLAN.SCO.kubo-" + std::to_string(getpid()) + "-")) << name;
  }
  EXPECT_FALSE(IsTemporaryName("KUBOLAN.SCO"));
  EXPECT_FALSE(IsTemporaryName("KUBOLAN.SCO.kubo-new"));
}

TEST_F(SharedDirectoryTest, SpecialFilesUnderTheGamesNamesFailAtOnce) {
  // The call the game makes on each kind of file.
  struct Use {
    const char* what;
    std::function<void(FileLayer&, const std::string&)> run;
  };
  const std::vector<Use> uses = {
      {"probe", [](FileLayer& f, const std::string& n) { f.ProbeFile(n); }},
      {"input", [](FileLayer& f, const std::string& n) { f.OpenForInput(n); }},
      {"output", [](FileLayer& f, const std::string& n) { f.ReplaceFile(n, ""); }},
      {"records", [](FileLayer& f, const std::string& n) { f.OpenRecordFile(n); }},
      {"lock", [](FileLayer& f, const std::string&) { (void)f.LockDirectory(); }},
  };
  struct Case {
    std::string name;
    std::vector<const char*> uses;
  };
  const std::vector<Case> cases = {
      {"KUBOLAN.SCO", {"probe", "input", "output"}},
      {"KUBOLAN.INX", {"probe", "input", "output"}},
      {"AL@@@457.SAV", {"probe", "input", "output"}},
      {"KUBOLAN.CFG", {"input"}},
      {"KUBOLAN.KEY", {"input"}},
      {"1234.UPL", {"records"}},
      {"KUBOLAN.INS", {"input"}},
      {"KUBOLAN.LCK", {"lock"}},
  };
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> kinds = {
      {"FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); }},
      {"directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
  };
  for (const auto& [kind, make] : kinds) {
    for (const Case& c : cases) {
      make(dir_.PathOf(c.name));
      for (const char* what : c.uses) {
        SCOPED_TRACE(std::string(kind) + " " + c.name + " " + what);
        const Use& use = *std::find_if(uses.begin(), uses.end(),
                                       [&](const Use& u) { return std::string(u.what) == what; });
        try {
          use.run(files_, c.name);
          ADD_FAILURE() << "no failure";
        } catch (const GameError& error) {
          EXPECT_EQ(error.value(), ErrorValue::kPathFileAccessError);
          EXPECT_TRUE(error.detail().starts_with(c.name + ": ")) << error.detail();
        }
        files_.Abandon();
      }
      std::filesystem::remove(dir_.PathOf(c.name));
    }
  }
  // A device named by a full path, as the configuration's may be.
  for (const Use& use : uses) {
    if (std::string(use.what) == "lock") continue;
    SCOPED_TRACE(std::string("/dev/null ") + use.what);
    try {
      use.run(files_, "/dev/null");
      ADD_FAILURE() << "no failure";
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), ErrorValue::kPathFileAccessError);
      EXPECT_EQ(error.detail(), "/dev/null: not a regular file");
    }
    files_.Abandon();
  }
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{}) << "a temporary file was left";
}

// A link planted at a name the game rewrites or deletes is never followed, neither to
// read it nor to write it: it fails with 75 where the game first touches the name,
// and what it points at is neither read, nor replaced, nor copied, nor lends its mode.
// The files the game only reads may be links.
TEST_F(SharedDirectoryTest, LinksAtTheSharedNamesAreNeverFollowed) {
  dir_.Write("outside", "another user's notes\r\n");
  ASSERT_EQ(chmod(dir_.PathOf("outside").c_str(), 0640), 0);
  const std::vector<std::pair<const char*, std::function<void(FileLayer&, const std::string&)>>>
      uses = {
          {"probe", [](FileLayer& f, const std::string& n) { f.ProbeFile(n); }},
          {"input", [](FileLayer& f, const std::string& n) { f.OpenForInput(n); }},
          {"whole", [](FileLayer& f, const std::string& n) { f.ReadWholeFile(n); }},
          {"output", [](FileLayer& f, const std::string& n) { f.ReplaceFile(n, "new\r\n"); }},
          {"records", [](FileLayer& f, const std::string& n) { f.OpenRecordFile(n); }},
      };
  for (const char* name :
       {"KUBOLAN.SCO", "KUBOLAN.INX", "AL@@@457.SAV", "1234.UPL", "12345678.UPL", "KUBOLAN.PND"}) {
    // A link to a file, and a dangling one, which must not be taken for a missing file.
    for (const std::string& target : {dir_.PathOf("outside"), dir_.PathOf("nowhere")}) {
      ASSERT_EQ(symlink(target.c_str(), dir_.PathOf(name).c_str()), 0);
      for (const auto& [what, use] : uses) {
        SCOPED_TRACE(std::string(name) + " -> " + target + ": " + what);
        try {
          use(files_, name);
          ADD_FAILURE() << "no failure";
        } catch (const GameError& error) {
          EXPECT_EQ(error.value(), ErrorValue::kPathFileAccessError);
          EXPECT_EQ(error.detail(), std::string(name) + ": a link, not a regular file");
        }
        files_.Abandon();
      }
      struct stat st {};
      ASSERT_EQ(lstat(dir_.PathOf(name).c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << name << " was replaced";
      std::filesystem::remove(dir_.PathOf(name));
    }
  }
  EXPECT_EQ(dir_.Read("outside"), "another user's notes\r\n");
  EXPECT_EQ(StatOf("outside").st_mode & 07777, 0640u);
  EXPECT_FALSE(dir_.Exists("nowhere"));
  // The lock file, as ever.
  ASSERT_EQ(symlink(dir_.PathOf("outside").c_str(), dir_.PathOf("KUBOLAN.LCK").c_str()), 0);
  EXPECT_EQ(FailureOf([&] { (void)files_.LockDirectory(); }).first,
            ErrorValue::kPathFileAccessError);
  std::filesystem::remove(dir_.PathOf("KUBOLAN.LCK"));

  // The configuration, the instructions and the key are only read: links are fine.
  for (const char* name : {"KUBOLAN.CFG", "KUBOLAN.INS", "KUBOLAN.KEY"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(symlink(dir_.PathOf("outside").c_str(), dir_.PathOf(name).c_str()), 0);
    EXPECT_EQ(files_.OpenForInput(name).ReadLine(), "another user's notes");
    files_.CloseAll();
    EXPECT_EQ(files_.ReadWholeFile(name), "another user's notes\r\n");
  }
}

TEST_F(HostileInputTest, FifosUnderTheGamesFilesStopTheGameAtOnce) {
  alarm(20);  // ends the test should an open block
  ASSERT_EQ(mkfifo(t_.dir.PathOf(GameFile("KUBOLAN.SCO")).c_str(), 0666), 0);
  game_.flow.run.player_name = PlayerNameOf("AL");
  EXPECT_EQ(FailureOf([&] { ReadBestScores(game_.services, game_.flow); }).first,
            ErrorValue::kPathFileAccessError);
  game_.files.Abandon();
  ASSERT_EQ(mkfifo(t_.dir.PathOf(GameFile("1234.UPL")).c_str(), 0666), 0);
  EXPECT_EQ(FailureOf([&] { StartUp(); }), std::make_pair(ErrorValue::kPathFileAccessError, 0));
  alarm(0);
}

TEST_F(SharedDirectoryTest, RewritesKeepTheModeAndGroup) {
  const bool root = geteuid() == 0;
  // A group this process may give its files: any group for root, its own otherwise.
  const gid_t group = root ? 4242 : getegid();
  for (const mode_t mode : {mode_t{0664}, mode_t{0640}, mode_t{0600}, mode_t{0666}}) {
    SCOPED_TRACE(mode);
    dir_.Write("KUBOLAN.SCO", "old\r\n");
    ASSERT_EQ(chmod(dir_.PathOf("KUBOLAN.SCO").c_str(), mode), 0);
    ASSERT_EQ(chown(dir_.PathOf("KUBOLAN.SCO").c_str(), static_cast<uid_t>(-1), group), 0);
    Rewrite("KUBOLAN.SCO", "new");
    EXPECT_EQ(StatOf("KUBOLAN.SCO").st_mode & 07777, mode);
    EXPECT_EQ(StatOf("KUBOLAN.SCO").st_gid, group);
  }
  dir_.Write("1234.UPL", "");
  ASSERT_EQ(chmod(dir_.PathOf("1234.UPL").c_str(), 0664), 0);
  files_.OpenRecordFile("1234.UPL");
  files_.WriteRecord(1, "rec");
  files_.CloseAll();
  EXPECT_EQ(StatOf("1234.UPL").st_mode & 07777, 0664u);

  // Where the system does not allow it, the rewrite goes on without.
  faulty_.Fail(FsCall::kChangeGroup, EPERM);
  faulty_.Fail(FsCall::kChangeMode, EPERM);
  Rewrite("KUBOLAN.SCO", "newer");
  EXPECT_EQ(dir_.Read("KUBOLAN.SCO"), "newer\r\n");
  // Any other failure of them is a failure, and the old file stays.
  faulty_.Fail(FsCall::kChangeMode, EIO);
  EXPECT_EQ(FailureOf([&] { Rewrite("KUBOLAN.SCO", "lost"); }).first, ErrorValue::kDeviceIoError);
  EXPECT_EQ(dir_.Read("KUBOLAN.SCO"), "newer\r\n");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"1234.UPL", "KUBOLAN.SCO"}));
}

TEST_F(SharedDirectoryTest, NewFilesTakeTheDirectorysRules) {
  const mode_t old_mask = umask(002);
  Rewrite("A.TXT", "a");
  umask(022);
  Rewrite("B.TXT", "b");
  umask(old_mask);
  EXPECT_EQ(StatOf("A.TXT").st_mode & 07777, 0664u);
  EXPECT_EQ(StatOf("B.TXT").st_mode & 07777, 0644u);
  if (geteuid() != 0) return;  // only root can give the directory a foreign group
  // A setgid directory gives its group to every new file.
  ASSERT_EQ(mkdir(dir_.PathOf("shared").c_str(), 0775), 0);
  ASSERT_EQ(chown(dir_.PathOf("shared").c_str(), static_cast<uid_t>(-1), 4343), 0);
  ASSERT_EQ(chmod(dir_.PathOf("shared").c_str(), 02775), 0);
  Rewrite("shared/C.TXT", "c");
  EXPECT_EQ(StatOf("shared/C.TXT").st_gid, 4343u);
}

}  // namespace
}  // namespace kubo
