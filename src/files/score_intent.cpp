// The intent file of a finished game: writing it, reading and checking it, finishing
// it.
#include "files/score_intent.h"

#include <cmath>

#include "core/game_error.h"
#include "core/number_text.h"
#include "core/sections.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/intent_file.h"
#include "files/text_reader.h"
#include "files/text_writer.h"
#include "files/upload_file.h"

namespace kubo {
namespace {

// The longest upload file name the game makes: eight characters and ".UPL".
constexpr std::size_t kLongestUploadFileName = 12;

GameError Damaged(std::string_view cause) {
  return GameError(ErrorValue::kIllegalFunctionCall, kIntentFileName, cause);
}

// Whether `name` is an upload file name of the game directory as the game makes one:
// an intent naming any other file (a path, another user's file) is never followed.
bool IsUploadFileName(std::string_view name) {
  return name.size() > kUploadFileExtension.size() && name.size() <= kLongestUploadFileName &&
         name.ends_with(kUploadFileExtension) &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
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

void CheckScoreIntent(const ScoreIntent& intent, std::string_view upload_file_name,
                      const UploadKey& key) {
  if (intent.upload_file != upload_file_name) {
    throw Damaged("it names " + intent.upload_file + ", not the upload file " +
                  std::string(upload_file_name) + " of the configuration");
  }
  if (const UploadRecordState state = ClassifyUploadRecord(intent.record, key);
      state != UploadRecordState::kGenuine) {
    throw Damaged(std::string("its upload record is ") + UploadRecordStateWord(state));
  }
  TextReader table{intent.high_scores, std::string(kIntentFileName)};
  ReadCheckedHighScoreTable(table);
}

std::optional<ScoreIntent> ReadPendingScore(FileLayer& files) {
  if (!files.ProbeFile(kIntentFileName)) return std::nullopt;
  return ParseIntentFile(files.ReadWholeFile(kIntentFileName));
}

int16_t ApplyScoreIntent(FileLayer& files, const ScoreIntent& intent, bool table_may_be_written) {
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
  // Both changes are on the disk now: marked done before it goes, so that no later
  // game appends the record again, even to an upload file collected meanwhile.
  CloseIntent(files, kIntentFileName);
  return number;
}

void FinishPendingScore(FileLayer& files, std::string_view upload_file_name, const UploadKey& key) {
  // Whichever step takes the lock, finishing a game's score records the section of
  // the end of a game.
  InSection(section::kGame, [&] {
    if (upload_file_name.empty()) {
      RemoveDoneIntent(files, kIntentFileName);
      return;
    }
    FinishIntent(
        files, kIntentFileName,
        [&](const std::string& bytes) {
          ScoreIntent intent = ParseIntentFile(bytes);
          CheckScoreIntent(intent, upload_file_name, key);
          return intent;
        },
        [&](const ScoreIntent& intent) { ApplyScoreIntent(files, intent, true); });
  });
}

}  // namespace kubo
