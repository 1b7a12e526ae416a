// The intent file of a save or a resume: a game killed at any write, rename or delete
// of either leaves the saved game's file and its index entry together or neither, and
// the next game to take the lock finishes what was begun; an intent that fails its
// checks is moved aside with nothing of it applied, and the next save is made as ever.
#include "files/save_intent.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/game_file_names.h"
#include "files/save_file.h"
#include "files/temporary_file.h"
#include "rules/category.h"
#include "rules/game_column.h"
#include "rules/sheet.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/next_game.h"
#include "support/scripted_random.h"
#include "support/temp_directory.h"

namespace kubo {
namespace {

using testing::Crlf;
using testing::FsCall;
using testing::PaddedName;
using testing::SaveFileText;
using testing::TempDirectory;

using Files = std::map<std::string, std::string>;

constexpr Date kToday{1991, 12, 21};

// AL's intent: her game saved as AL@@@220.SAV.
SaveIntent AlsSave() {
  SaveIntent intent;
  intent.file = "AL@@@220.SAV";
  intent.entry = SaveIndexEntry{PaddedName("AL"), intent.file, "911221"};
  intent.content = SaveFileText(" 8");
  return intent;
}

class SaveIntentTest : public ::testing::Test {
 protected:
  SaveIntentTest() {
    dir_.Write(kSaveIndexFileName, Crlf({"BOB,BOB@@300.SAV,911220"}));
    dir_.Write("BOB@@300.SAV", SaveFileText(" 3"));
  }

  // The game's files in the directory, without the lock file and the temporary files
  // a killed game leaves (a later game removes those, once they are a minute old).
  Files GameFiles() const {
    Files files;
    for (const std::string& name : dir_.Names()) {
      if (name != kLockFileName && !IsTemporaryName(name)) files[name] = *dir_.Read(name);
    }
    return files;
  }
  void Restore(const Files& files) {
    for (const std::string& name : dir_.Names()) std::filesystem::remove(dir_.PathOf(name));
    for (const auto& [name, bytes] : files) dir_.Write(name, bytes);
  }

  TempDirectory dir_;
};

TEST_F(SaveIntentTest, TheFileReadsBackAsWritten) {
  const std::string text = SaveIntentText(AlsSave());
  EXPECT_EQ(text, Crlf({"SAVE", "AL@@@220.SAV", PaddedName("AL"), "911221"}) + SaveFileText(" 8"));
  const SaveIntent save = ParseSaveIntent(text);
  EXPECT_EQ(save.kind, SaveIntent::Kind::kSave);
  EXPECT_EQ(save.file, "AL@@@220.SAV");
  EXPECT_EQ(save.entry.name, PaddedName("AL"));
  EXPECT_EQ(save.entry.file, "AL@@@220.SAV");
  EXPECT_EQ(save.entry.date, "911221");
  EXPECT_EQ(save.content, SaveFileText(" 8"));

  SaveIntent take;
  take.kind = SaveIntent::Kind::kTake;
  take.file = "BOB@@300.SAV";
  EXPECT_EQ(SaveIntentText(take), Crlf({"TAKE", "BOB@@300.SAV"}));
  EXPECT_EQ(ParseSaveIntent(SaveIntentText(take)).kind, SaveIntent::Kind::kTake);
  EXPECT_EQ(ParseSaveIntent(SaveIntentText(take)).file, "BOB@@300.SAV");
}

// What a save and a resume do, each in a process of its own that a kill may end.
struct Operation {
  const char* name;
  std::function<void(FileLayer&)> run;
  // The commit after which the change is kept: the intent's for a save, the index's
  // for a resume.
  std::function<bool(const Files& left)> committed;
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"save",
       [](FileLayer& files) {
         GameState game;
         ResetSheet(game);
         game.score_sheet.Box(Category::kAces, GameColumn::kGame1) = 8;
         testing::ScriptedRandom random;
         random.QueueValue(0.0);  // drawn as 0, which becomes 220
         SaveGame(files, PaddedName("AL"), game, random, kToday);
       },
       [](const Files& left) {
         return left.contains(std::string(kSaveIntentFileName)) ||
                left.contains(std::string(kDoneSaveIntentFileName));
       }},
      {"resume",
       [](FileLayer& files) {
         GameState game;
         ResetSheet(game);
         if (!TakeSavedGame(files, PaddedName("BOB"), "BOB@@300.SAV", game)) _exit(3);
       },
       [](const Files& left) {
         return left.at(std::string(kSaveIndexFileName)).find("BOB@@300.SAV") == std::string::npos;
       }},
  };
  return operations;
}

// The calls a kill may come before: each write, rename and delete.
constexpr FsCall kKillCalls[] = {FsCall::kWrite, FsCall::kRename, FsCall::kUnlink};

// A save and a resume, each killed with SIGKILL right before each of their writes,
// renames and deletes: the next game to take the lock finds the saved game's file and
// its entry together (the state before) or neither (the state after), never one
// without the other, and nothing of the intent left; once the change's commit is made
// (the save's intent in place, the resume's index rewritten) it is the state after.
TEST_F(SaveIntentTest, AGameKilledAtAnyStepLeavesTheFileAndItsEntryTogetherOrNeither) {
  const Files start = GameFiles();
  for (const Operation& op : Operations()) {
    Restore(start);
    testing::FaultyFileSystem counting;
    {
      FileLayer files(dir_.path(), counting);
      op.run(files);
    }
    const Files done = GameFiles();
    for (const FsCall call : kKillCalls) {
      for (int nth = 1; nth <= counting.calls(call); ++nth) {
        SCOPED_TRACE(std::string(op.name) + " killed at " + testing::FsCallName(call) + " #" +
                     std::to_string(nth));
        Restore(start);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
          testing::FaultyFileSystem killing;
          killing.KillAt(call, nth - 1);
          FileLayer files(dir_.path(), killing);
          op.run(files);
          _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        const Files left = GameFiles();
        testing::NextGameTakesTheLock(dir_.path());
        const Files after = GameFiles();
        if (op.committed(left)) {
          EXPECT_EQ(after, done);
        } else {
          EXPECT_TRUE(after == start || after == done);
        }
      }
    }
  }
}

// A save intent is checked whole before anything in it is applied; one that fails is
// moved aside unchanged, and the next save is made as ever.
TEST_F(SaveIntentTest, DamagedIntentsAreMovedAsideWithNothingApplied) {
  const Files start = GameFiles();
  const auto changed = [](auto change) {
    SaveIntent intent = AlsSave();
    change(intent);
    return SaveIntentText(intent);
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"no kind", "KEEP\r\nAL@@@220.SAV\r\n"},
      {"a file elsewhere", changed([](SaveIntent& i) { i.file = "../AL@@@220.SAV"; })},
      {"another game file", changed([](SaveIntent& i) { i.file = "KUBOLAN.SCO"; })},
      {"a name too long", changed([](SaveIntent& i) { i.entry.name = std::string(31, 'A'); })},
      {"a name with a comma", changed([](SaveIntent& i) { i.entry.name = "AL,BOB"; })},
      {"no name", changed([](SaveIntent& i) { i.entry.name.clear(); })},
      {"a date of another form", changed([](SaveIntent& i) { i.entry.date = "21.12."; })},
      {"a game cut short", changed([](SaveIntent& i) { i.content.resize(60); })},
      {"a game with no open box", changed([](SaveIntent& i) {
         i.content = testing::FullSaveFileText(" 3", {" 0 ", " 0 "});
       })},
      {"a resume of more than two lines", Crlf({"TAKE", "BOB@@300.SAV", "more"})},
      {"a resume of no save file", Crlf({"TAKE", "KUBOLAN.INX"})},
      {"an empty file", ""},
  };
  int moved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write(kSaveIntentFileName, c.bytes);
    testing::NextGameTakesTheLock(dir_.path());
    ++moved;
    const std::string aside =
        "KUBOLAN.SVP.DAMAGED" + (moved > 1 ? "." + std::to_string(moved) : std::string());
    EXPECT_EQ(dir_.Read(aside), c.bytes);
    Files files = GameFiles();
    std::erase_if(files, [](const auto& file) { return file.first.starts_with("KUBOLAN.SVP."); });
    EXPECT_EQ(files, start);
  }

  // The next save is made as ever, with a damaged intent of its own there.
  dir_.Write(kSaveIntentFileName, "");
  FileLayer files(dir_.path());
  GameState game;
  ResetSheet(game);
  game.score_sheet.Box(Category::kAces, GameColumn::kGame1) = 8;
  game.quinzor_state = 1;  // as the saved games of the test's text
  testing::ScriptedRandom random;
  random.QueueValue(0.0);
  EXPECT_EQ(SaveGame(files, PaddedName("AL"), game, random, kToday), "AL@@@220.SAV");
  EXPECT_EQ(dir_.Read("AL@@@220.SAV"), SaveFileText(" 8"));
  EXPECT_EQ(dir_.Read(kSaveIndexFileName),
            Crlf({"BOB,BOB@@300.SAV,911220", PaddedName("AL") + ",AL@@@220.SAV,911221"}));
  EXPECT_EQ(dir_.Read("KUBOLAN.SVP.DAMAGED." + std::to_string(moved + 1)), "");
  EXPECT_FALSE(dir_.Exists(kSaveIntentFileName));
}

// A done intent is only removed: a save file removed by hand since is not written
// again, and its entry not added again.
TEST_F(SaveIntentTest, ADoneIntentIsOnlyRemoved) {
  const Files start = GameFiles();
  dir_.Write(kDoneSaveIntentFileName, SaveIntentText(AlsSave()));
  testing::NextGameTakesTheLock(dir_.path());
  EXPECT_EQ(GameFiles(), start);
}

}  // namespace
}  // namespace kubo
