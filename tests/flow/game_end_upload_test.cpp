// Upload records written by the real end of a game: one 74-byte record for a roster
// player whose score entered the high-score table, at the position the file's length
// gives, and none for other players or for a score already in the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/upload_file.h"
#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/quick_game.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::ScoreFileOf;
using testing::TestContext;

// The three constants of the shipped key file, read here on their own.
UploadKey ShippedKey() {
  std::istringstream in(testing::ShippedFile("KUBOLAN.KEY"));
  UploadKey key;
  char comma = 0;
  in >> key.code_multiplier >> comma >> key.name_code_multiplier >> comma >> key.name_code_start;
  EXPECT_TRUE(in) << "unreadable shipped key file";
  return key;
}

// Plays one quick game (600 points) for `typed_name` under `config`, in a directory
// that may hold an upload file already; no list, no other game.
struct GameEnd {
  testing::FlowOutcome outcome;
  std::optional<std::string> upload;
};

GameEnd PlayQuickGame(std::string_view config, std::string_view typed_name,
                      const std::optional<std::string>& upload_before = std::nullopt,
                      const std::optional<std::string>& scores_before = std::nullopt) {
  TestContext t;
  testing::PrepareGameDirectory(t.dir, config);
  if (upload_before) t.dir.Write(testing::kDefaultUploadFile, *upload_before);
  if (scores_before) t.dir.Write("KUBOLAN.SCO", *scores_before);
  testing::ScriptSignIn(t, typed_name);
  testing::ScriptQuickGame(t);
  if (!scores_before) t.terminal.Type("n");  // the offer after the rewrite
  t.terminal.Type("n");
  GameEnd end{testing::RunWholeFlow(t), t.dir.Read(testing::kDefaultUploadFile)};
  EXPECT_EQ(t.terminal.keys_left(), 0u);
  return end;
}

TEST(GameEndUploadTest, ARosterPlayersGameAddsOneRecord) {
  const GameEnd end = PlayQuickGame("PLAYER/1234\r\n", "Player");
  ASSERT_TRUE(end.outcome.ended_normally()) << end.outcome.Describe();
  ASSERT_TRUE(end.upload.has_value());
  const std::string& record = *end.upload;
  ASSERT_EQ(record.size(), 74u);
  // The game ended on 21 December (the test's date).
  EXPECT_EQ(record.substr(0, 4), "1221");
  EXPECT_EQ(record.substr(4, 30), "PLAYER" + std::string(24, ' '));
  EXPECT_EQ(record.substr(34, 10), " 600      ");
  // The codes, as the receiving program checks them with the shipped key.
  const UploadKey key = ShippedKey();
  EXPECT_TRUE(CheckUploadRecord(record, key));
  // An edited score no longer passes.
  std::string edited = record;
  edited.replace(34, 10, " 900      ");
  EXPECT_FALSE(CheckUploadRecord(edited, key));
}

TEST(GameEndUploadTest, TheRecordGoesAfterTheRecordsCountedAtStartUp) {
  struct Case {
    std::size_t length_before;
    std::size_t offset;  // where the record goes
  };
  const Case cases[] = {{0, 0}, {100, 74}, {111, 148}, {120, 148}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length_before);
    const std::string before(c.length_before, 'x');
    const GameEnd end = PlayQuickGame("PLAYER/1234\r\n", "PLAYER", before);
    ASSERT_TRUE(end.outcome.ended_normally()) << end.outcome.Describe();
    ASSERT_TRUE(end.upload.has_value());
    const std::string& file = *end.upload;
    ASSERT_EQ(file.size(), c.offset + 74);
    // What stood before the record is kept; a partial tail under it is written over.
    const std::size_t kept = std::min(c.length_before, c.offset);
    EXPECT_EQ(file.substr(0, kept), before.substr(0, kept));
    const std::string record = file.substr(c.offset);
    EXPECT_EQ(record.substr(0, 34), "1221PLAYER" + std::string(24, ' '));
    EXPECT_TRUE(CheckUploadRecord(record, ShippedKey()));
  }
}

TEST(GameEndUploadTest, TheRosterMatchIgnoresCaseAndTrailingBlanksOnly) {
  struct Case {
    const char* config;
    const char* typed_name;
    bool recorded;
  };
  const Case cases[] = {
      {"PLAYER/1234\r\n", "PLAYER", true},    {"player/1234\r\n", "PLAYER", true},
      {"PLAYER/1234\r\n", "pLaYeR", true},    {"PLAYER    /1234\r\n", "Player", true},
      {"PLAYER/1234\r\n", "Player   ", true}, {"ALICE/1234\r\nplayer  /99\r\n", "Player", true},
      {" PLAYER/1234\r\n", "Player", false},  {"PLAYER/1234\r\n", " Player", false},
      {"ALICE/1234\r\n", "Player", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.config) + " with " + c.typed_name);
    const GameEnd end = PlayQuickGame(c.config, c.typed_name);
    ASSERT_TRUE(end.outcome.ended_normally()) << end.outcome.Describe();
    ASSERT_TRUE(end.upload.has_value());
    EXPECT_EQ(end.upload->size(), c.recorded ? 74u : 0u);
  }
}

TEST(GameEndUploadTest, AScoreAlreadyInTheTableWritesNoRecord) {
  const std::string scores = ScoreFileOf({{"PLAYER", 600}});
  const GameEnd end = PlayQuickGame("PLAYER/1234\r\n", "Player", std::nullopt, scores);
  ASSERT_TRUE(end.outcome.ended_normally()) << end.outcome.Describe();
  EXPECT_EQ(end.upload, "");
}

TEST(GameEndUploadTest, AFullTableOfHigherScoresWritesNoRecord) {
  std::vector<testing::Standing> champions;
  for (int i = 1; i <= 50; ++i) champions.push_back({"CHAMPION " + std::to_string(i), 1000 - i});
  const std::string scores = ScoreFileOf(champions);
  const GameEnd end = PlayQuickGame("PLAYER/1234\r\n", "Player", std::nullopt, scores);
  ASSERT_TRUE(end.outcome.ended_normally()) << end.outcome.Describe();
  EXPECT_EQ(end.upload, "");
}

TEST(GameEndUploadTest, EachQualifyingGameOfARunAddsTheNextRecord) {
  TestContext t;
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Player");
  testing::ScriptQuickGame(t);
  t.terminal.Type("ny");  // no list; another game
  // Three 1s as aces instead of one: 2 more points, 602, a new entry.
  testing::ScriptQuickTurn(t, {1, 1, 1, 2, 3}, '1', '1');
  testing::ScriptQuickTurns(t, testing::kBoxesPerGame - 1, 1);
  t.terminal.Type("nn");
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t.terminal.keys_left(), 0u);
  const std::string file = t.dir.Read(testing::kDefaultUploadFile).value_or("");
  ASSERT_EQ(file.size(), 148u);
  EXPECT_EQ(file.substr(34, 10), " 600      ");
  EXPECT_EQ(file.substr(74 + 34, 10), " 602      ");
  EXPECT_TRUE(CheckUploadRecord(file.substr(0, 74), ShippedKey()));
  EXPECT_TRUE(CheckUploadRecord(file.substr(74), ShippedKey()));
}

}  // namespace
}  // namespace kubo
