// The intent file of a finished game: writing it, reading it back, finishing it.
#include "files/score_intent.h"

#include <cmath>

#include "core/game_error.h"
#include "core/number_text.h"
#include "core/sections.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/text_reader.h"
#include "files/text_writer.h"
#include "files/upload_file.h"

namespace kubo {
namespace {

// The longest upload file name the game makes: eight characters and ".UPL".
constexpr std::size_t kLongestUploadFileName = 12;

GameError Damaged(std::string_view cause) {
  return GameError(error_value::kIllegalFunctionCall, kIntentFileName, cause);
}

// Whether `name` is an upload file name of the game directory as the game makes one:
// an intent naming any other file (a path, another user's file) is never followed.
bool IsUploadFileName(std::string_view name) {
  return name.size() > kUploadFileExtension.size() && name.size() <= kLongestUploadFileName &&
         name.ends_with(kUploadFileExtension) &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Makes both changes of `intent` and removes it, comparing the table with the file
// first only when it may have been written already; returns the record's number.
int16_t ApplyIntent(FileLayer& files, const ScoreIntent& intent, bool table_may_be_written) {
  if (!table_may_be_written || !files.ProbeFile(kHighScoreFileName) ||
      files.ReadWholeFile(kHighScoreFileName) != intent.high_scores) {
    files.ReplaceFile(kHighScoreFileName, intent.high_scores);
  }
  files.OpenRecordFile(intent.upload_file);
  int16_t number = intent.record_number;
  // Only what is not there yet: the record may have been appended before the game
  // was cut short. A file collected and removed meanwhile starts again at record 1.
  if (files.RecordAt(number, kUploadRecordSize) != intent.record) {
    number = NextRecordNumber(files.RecordFileLength(), intent.upload_file);
    files.WriteRecord(number, intent.record);
  }
  files.CloseAll();
  // Both changes are on the disk now. Should the removal be lost (a power loss before
  // the directory is synced), the next game finds both made and only removes it.
  files.DeleteFile(kIntentFileName);
  return number;
}

}  // namespace

std::string IntentFileText(const ScoreIntent& intent) {
  TextWriter writer;
  writer.WriteTextItem(intent.upload_file);
  writer.EndLine();
  writer.WriteNumberItem(intent.record_number);
  writer.EndLine();
  writer.WriteTextItem(intent.record);
  writer.EndLine();
  return writer.text() + intent.high_scores;
}

ScoreIntent ParseIntentFile(std::string_view bytes) {
  TextReader reader{std::string(bytes), std::string(kIntentFileName)};
  ScoreIntent intent;
  intent.upload_file = reader.ReadLine();
  const double number = NumberFromText(reader.ReadLine());
  intent.record = reader.ReadLine();
  if (!IsUploadFileName(intent.upload_file)) {
    throw Damaged("it names no upload file of the game directory");
  }
  if (!(number >= 1 && number <= 32767 && std::floor(number) == number)) {
    throw Damaged("its record number is no number from 1 to 32767");
  }
  intent.record_number = static_cast<int16_t>(number);
  if (intent.record.size() != kUploadRecordSize) {
    throw Damaged("its upload record is not " + std::to_string(kUploadRecordSize) + " bytes");
  }
  intent.high_scores = std::string(bytes.substr(reader.position()));
  return intent;
}

std::optional<ScoreIntent> ReadPendingScore(FileLayer& files) {
  if (!files.ProbeFile(kIntentFileName)) return std::nullopt;
  return ParseIntentFile(files.ReadWholeFile(kIntentFileName));
}

void FinishPendingScore(FileLayer& files) {
  // The lock's listing tells without a system call that there is nothing to finish.
  if (const DirectoryListing* listing = files.ListingUnderLock();
      listing != nullptr && !listing->Holds(kIntentFileName)) {
    return;
  }
  if (const std::optional<ScoreIntent> intent = ReadPendingScore(files)) {
    // Whichever step takes the lock, finishing a game's score records the section of
    // the end of a game.
    InSection(section::kGame, [&] { ApplyIntent(files, *intent, true); });
  }
}

FinalScoreEntered EnterFinalScore(FileLayer& files, std::string_view player, double score,
                                  const std::optional<UploadAppend>& upload) {
  // One file, one rename: nothing can come between.
  if (!upload) return FinalScoreEntered{UpdateHighScores(files, player, score), std::nullopt};
  // Held from the table's read to the last write, so that no other game's entry or
  // record is lost in between.
  const DirectoryLock lock = files.LockDirectory();
  const std::optional<HighScoreTable> table = TableWithScore(files, player, score);
  if (!table) return {};
  ScoreIntent intent;
  intent.high_scores = HighScoreFileText(*table);
  intent.upload_file = upload->file_name;
  intent.record = upload->record;
  // Opened for writing too, so that an upload file the game cannot write stops it
  // here, before either file changes; nothing is written to it yet.
  files.OpenRecordFile(upload->file_name);
  intent.record_number = NextRecordNumber(files.RecordFileLength(), upload->file_name);
  files.Abandon();
  files.ReplaceFile(kIntentFileName, IntentFileText(intent));
  return FinalScoreEntered{true, ApplyIntent(files, intent, false)};
}

}  // namespace kubo
