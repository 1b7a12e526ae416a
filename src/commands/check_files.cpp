// Checking a game directory file by file with the game's own readers.
#include "commands/check_files.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "core/number_text.h"
#include "files/configuration.h"
#include "files/directory_lock.h"
#include "files/file_layer.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/intent_file.h"
#include "files/name_padding.h"
#include "files/reading_lock.h"
#include "files/save_file.h"
#include "files/save_index.h"
#include "files/save_intent.h"
#include "files/save_layout.h"
#include "files/score_intent.h"
#include "files/system_error_value.h"
#include "files/temporary_file.h"
#include "files/upload_file.h"
#include "files/upload_key.h"
#include "rules/game_state.h"

namespace kubo {
namespace {

// How many findings of one file its line names before it counts the rest.
constexpr std::size_t kShownFindings = 3;
// How much of a text from a file a finding quotes.
constexpr std::size_t kQuotedLength = 30;

// The lines of a text as the game's readers count them (a line ends with CR LF, with
// LF or with CR alone), so that a reader's position becomes a line number.
class TextLines {
 public:
  // `text` is a reader at the start of the text.
  explicit TextLines(TextReader text) {
    starts_.push_back(0);
    while (!text.EndOfFile()) {
      text.ReadLine();
      starts_.push_back(text.position());
    }
  }

  // The line (from 1) that holds the byte at `offset`; at the end of the text, the
  // line after the last.
  int LineAt(std::size_t offset) const {
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                            starts_.begin());
  }
  // How many lines the text has.
  int Count() const { return static_cast<int>(starts_.size()) - 1; }

 private:
  std::vector<std::size_t> starts_;  // the first byte of each line, then the end
};

// "1 player", "2 players".
std::string Counted(std::size_t count, std::string_view word, std::string_view words) {
  return std::to_string(count) + " " + std::string(count == 1 ? word : words);
}

// "line 7".
std::string LinePlace(int line) { return "line " + std::to_string(line); }

// A text from a file, quoted and cut short when it is long.
std::string Quoted(std::string_view text) {
  if (text.size() <= kQuotedLength) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kQuotedLength)) + "...\"";
}

// The findings joined, the first few named and the rest counted.
std::string Joined(const std::vector<std::string>& findings) {
  std::string text;
  for (std::size_t i = 0; i < findings.size() && i < kShownFindings; ++i) {
    text += (i == 0 ? "" : "; ") + findings[i];
  }
  if (findings.size() > kShownFindings) {
    text += "; " + std::to_string(findings.size() - kShownFindings) + " more";
  }
  return text;
}

// What a failure says about `file`, as the game reports it: the cause without the
// file's name (the error value's message when there is none) and the error value.
std::string CauseOf(const GameError& error, std::string_view file) {
  std::string_view detail = error.detail();
  const std::string prefix = std::string(file) + ": ";
  if (detail.starts_with(prefix)) detail.remove_prefix(prefix.size());
  const std::string cause =
      detail.empty() || detail == file ? ErrorMessage(error.value()) : std::string(detail);
  return cause + " (error" + NumberText(Number(error.value())) + ")";
}

// Where a reading that failed at `reader` stopped, as "line N: ": a file that ends
// early lacks the line where the next item would stand; any other failure is about
// the item read last. Nothing for a failure before anything was read.
std::string WhereReadingStopped(const GameError& error, const TextReader& reader,
                                const TextLines& lines) {
  if (error.value() == ErrorValue::kInputPastEndOfFile) {
    return LinePlace(lines.LineAt(reader.position())) + ": ";
  }
  if (reader.position() == 0) return "";
  return LinePlace(lines.LineAt(reader.position() - 1)) + ": ";
}

// What a failure to read a file that is there makes of it: anything but a regular file
// (a link at a name the game never follows one at among them), or a file too large,
// stops the game as well; any other failure (a refused read, a device error) leaves
// it unchecked.
Verdict VerdictOfReadFailure(const GameError& error) {
  if (error.value() == ErrorValue::kPathFileAccessError ||
      error.value() == ErrorValue::kOutOfMemory) {
    return Verdict::kDamaged;
  }
  return Verdict::kNotChecked;
}

// What the check of a file the game needs makes of its absence.
struct IfMissing {
  Verdict verdict;
  std::string text;
};

// What the checks of one directory share: its files, what one check found that a
// later one needs, and the listing.
struct DirectoryCheck {
  DirectoryCheck(FileLayer& files, const std::vector<std::string>& names, CheckListing& listing)
      : files(files), names(names), listing(listing) {}

  FileLayer& files;
  const std::vector<std::string>& names;  // the directory's entries, sorted
  CheckListing& listing;
  std::optional<std::string> upload_file_name;  // named by a sound configuration
  std::optional<UploadKey> key;                 // a sound key
  bool index_read = false;                      // the save index is sound or missing
  std::set<std::string> named_saves;            // the save files the index names
  std::optional<SaveIntent> pending_save;       // a sound pending save intent

  // The listing's line of a file that could not be read: its absence as `missing`
  // says, any other failure as VerdictOfReadFailure.
  void CannotRead(std::string_view file, const GameError& error, const IfMissing& missing) {
    files.Abandon();
    if (error.value() == ErrorValue::kFileNotFound) {
      listing.Add(file, missing.verdict, missing.text);
    } else {
      listing.Add(file, VerdictOfReadFailure(error), CauseOf(error, file));
    }
  }

  // The text of `file` as the game opens it, read whole, with a reader at its start;
  // nothing, its line listed, when it cannot be read.
  std::optional<TextReader> OpenText(std::string_view file, const IfMissing& missing) {
    try {
      TextReader text = files.OpenForInput(file);
      files.CloseAll();
      // The check reads its own copy, which looks for no end signal.
      text.Watch(nullptr, 0);
      return text;
    } catch (const GameError& error) {
      CannotRead(file, error, missing);
      return std::nullopt;
    }
  }
};

// The configuration, read as start-up reads it: the roster and the upload file's name.
void CheckConfiguration(DirectoryCheck& check) {
  const std::string_view file = kConfigurationFileName;
  const std::optional<TextReader> text = check.OpenText(
      file, {Verdict::kDamaged, "missing; the game started with it stops at start-up (error 53)"});
  if (!text) return;
  const TextLines lines(*text);
  TextReader reader = *text;
  Configuration config;
  try {
    config = ReadConfiguration(reader, file);
  } catch (const GameError& error) {
    check.listing.Add(file, Verdict::kDamaged,
                      WhereReadingStopped(error, reader, lines) + CauseOf(error, file));
    return;
  }
  if (config.invalid_line) {
    check.listing.Add(file, Verdict::kDamaged,
                      LinePlace(lines.LineAt(reader.position() - 1)) + ": no \"/\" in " +
                          Quoted(*config.invalid_line) + ": the game stops at start-up");
    return;
  }
  check.upload_file_name = config.upload_file_name;
  const std::string found = Counted(config.roster.size(), "player", "players") + ", upload file " +
                            config.upload_file_name;
  if (lines.Count() > kRosterSize) {
    check.listing.Add(file, Verdict::kNote,
                      found + "; only the first " + std::to_string(kRosterSize) + " of " +
                          std::to_string(lines.Count()) + " lines are kept");
    return;
  }
  check.listing.Add(file, Verdict::kOk, found);
}

// The key of the upload records, read as start-up reads it.
void CheckUploadKey(DirectoryCheck& check) {
  const std::string_view file = kUploadKeyFileName;
  try {
    check.key = ReadUploadKey(check.files, file);
    check.listing.Add(file, Verdict::kOk);
  } catch (const GameError& error) {
    // The key reader's own refusal of what the file holds.
    if (error.value() == ErrorValue::kIllegalFunctionCall) {
      check.listing.Add(file, Verdict::kDamaged, CauseOf(error, file));
      return;
    }
    check.CannotRead(file, error,
                     {Verdict::kDamaged, "missing; the game does not start without it (error 53)"});
  }
}

// The instructions: any text will do, but the viewer must find one.
void CheckInstructions(DirectoryCheck& check) {
  const std::string_view file = kInstructionsFileName;
  const std::optional<TextReader> text = check.OpenText(
      file, {Verdict::kDamaged, "missing; asking for the instructions (I) ends a game (error 53)"});
  if (!text) return;
  check.listing.Add(file, Verdict::kOk, Counted(TextLines(*text).Count(), "line", "lines"));
}

// What the game's readings of a high-score file's text found.
struct HighScoreReading {
  std::size_t listed = 0;             // the scores the top-players list shows
  std::optional<std::string> damage;  // where and why a reading failed
};

// Where the check of the table `text` stopped, which failed with `error` at `reader`:
// where its reading stopped, or, for a table read whole, at the first score the board
// cannot show.
std::string WhereTableCheckStopped(const GameError& error, const TextReader& text,
                                   const TextReader& reader, const TextLines& lines) {
  TextReader whole = text;
  try {
    ReadHighScoreTable(whole);
  } catch (const GameError&) {
    return WhereReadingStopped(error, reader, lines);
  }
  TextReader walk = text;
  HighScoreReader entries(walk, HighScoreReach::kWholeTable);
  while (const std::optional<HighScoreEntry> entry = entries.Next()) {
    try {
      BestScoreText(entry->score, walk.name());
    } catch (const GameError&) {
      return LinePlace(lines.LineAt(walk.position() - 1)) + ": ";
    }
  }
  return WhereReadingStopped(error, reader, lines);
}

// The text of the high-score file `file` read as the game reads it: whole and checked,
// as before every game, so that every later reading (the board's best scores, the
// top-players list, the update at the end of a game) takes it; then the list.
HighScoreReading ReadAsTheGameDoes(const TextReader& text, std::string_view file) {
  const TextLines lines(text);
  TextReader reader = text;
  try {
    ReadCheckedHighScoreTable(reader);
    reader = text;
    return HighScoreReading{ReadListedHighScores(reader).size(), std::nullopt};
  } catch (const GameError& error) {
    return HighScoreReading{
        0, WhereTableCheckStopped(error, text, reader, lines) + CauseOf(error, file)};
  }
}

// The high-score file, read in each way the game reads it.
void CheckHighScores(DirectoryCheck& check) {
  const std::string_view file = kHighScoreFileName;
  const std::optional<TextReader> text =
      check.OpenText(file, {Verdict::kNote, "missing; the first sign-in creates it"});
  if (!text) return;
  const HighScoreReading reading = ReadAsTheGameDoes(*text, file);
  if (reading.damage) {
    check.listing.Add(file, Verdict::kDamaged, *reading.damage);
  } else {
    check.listing.Add(file, Verdict::kOk, Counted(reading.listed, "score", "scores"));
  }
}

// A save file the index names, with its first entry that names it.
struct NamedSave {
  std::string file;
  std::string entry;  // "entry 2 (line 2)"
};

// One field's item of a save file as the game reads it, and the line it stands on.
struct FieldItem {
  const SaveField* field;
  SaveItem item;
  int line;
};

// "line 7 (game 1, row 7)", "line 41 (the QUINZOR state)": where the item stands and
// what it is.
std::string FieldPlace(const FieldItem& read) {
  return LinePlace(read.line) + " (" + FieldName(*read.field) + ")";
}

// A number as a note shows it: its NumberText without the sign's blank.
std::string ShownNumber(double value) {
  std::string shown = NumberText(value);
  if (shown.starts_with(' ')) shown.erase(0, 1);
  return shown;
}

// A saved game, read as a resume reads it, with a note for each field it loads only
// through the lenient reading of numbers.
void CheckSaveFile(DirectoryCheck& check, const NamedSave& save) {
  const std::string& file = save.file;
  const std::optional<TextReader> text =
      check.OpenText(file, {Verdict::kNote, "missing; the game drops " + save.entry});
  if (!text) return;
  const TextLines lines(*text);
  // The fields' items as the game reads them, one after the other: for the place of a
  // refused one and for the notes.
  std::vector<FieldItem> items;
  TextReader walk = *text;
  std::size_t boxes_end = 0;  // the position after the last box read
  try {
    for (const SaveField& field : kSaveLayout) {
      const int line = lines.LineAt(walk.position());
      items.push_back(FieldItem{&field, ReadSaveItem(walk, field), line});
      if (field.form == SaveItemForm::kBoxCell) boxes_end = walk.position();
    }
  } catch (const GameError&) {
    // A file that ends early: the game's reading below fails on it too.
  }

  TextReader reader = *text;
  GameState game;
  try {
    ReadSaveFileContent(reader, file, game);
  } catch (const GameError& error) {
    std::string where;
    if (error.value() == ErrorValue::kInputPastEndOfFile || reader.position() > boxes_end) {
      // The end of the file, or a line after the boxes, whose failure names it.
      where = WhereReadingStopped(error, reader, lines);
    } else {
      // The first box the game refuses; none for a failure of the file as a whole (no
      // open box).
      for (const FieldItem& read : items) {
        if (read.field->form != SaveItemForm::kBoxCell || !where.empty()) break;
        try {
          ValueOfSaveItem(*read.field, read.item, file);
        } catch (const GameError&) {
          where = FieldPlace(read) + ": ";
        }
      }
    }
    check.listing.Add(file, Verdict::kDamaged, where + CauseOf(error, file));
    return;
  }

  // A field the game reads only through the lenient conversion of numbers loads, but
  // not as it stands in the file: a cell "05" or "abc" for 5 or 0, a counter the game
  // rounds to a whole number (" 2.6 " for 3).
  std::vector<std::string> notes;
  int filled = 0;
  for (const FieldItem& read : items) {
    const std::optional<int16_t> value = FieldValue(game, *read.field);
    if (!value) continue;  // an open box
    const std::string taken = std::to_string(*value);
    switch (read.field->form) {
      case SaveItemForm::kBoxCell:
        ++filled;
        if (read.item.text != taken) {
          notes.push_back(FieldPlace(read) + ": " + Quoted(read.item.text) + " is read as " +
                          taken);
        }
        break;
      case SaveItemForm::kCounter:
        if (read.item.number != *value) {
          notes.push_back(FieldPlace(read) + ": " + ShownNumber(read.item.number) + " is read as " +
                          taken);
        }
        break;
    }
  }
  const std::string found =
      std::to_string(filled) + " of " + std::to_string(kSavedBoxes) + " boxes filled";
  if (notes.empty()) {
    check.listing.Add(file, Verdict::kOk, found);
  } else {
    check.listing.Add(file, Verdict::kNote, found + "; " + Joined(notes));
  }
}

// The save index, read and searched as sign-in does, then each save file it names.
void CheckSaveIndexAndSaves(DirectoryCheck& check) {
  const std::string_view file = kSaveIndexFileName;
  const std::optional<TextReader> text =
      check.OpenText(file, {Verdict::kNote, "missing; the first save creates it"});
  if (!text) {
    check.index_read = true;  // no index, so no save file is named
    return;
  }
  const TextLines lines(*text);
  TextReader reader = *text;
  std::vector<SaveIndexEntry> entries;
  try {
    entries = ReadSaveIndex(reader);
  } catch (const GameError& error) {
    check.listing.Add(file, Verdict::kDamaged,
                      WhereReadingStopped(error, reader, lines) + CauseOf(error, file));
    return;
  }
  check.index_read = true;

  // Where each entry begins, read as the game reads the entries.
  std::vector<int> entry_lines;
  TextReader walk = *text;
  while (!walk.EndOfFile()) {
    entry_lines.push_back(lines.LineAt(walk.position()));
    for (int item = 0; item < 3; ++item) walk.ReadTextItem();
  }

  std::optional<std::string> damage;
  std::vector<std::string> notes;
  std::vector<NamedSave> saves;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SaveIndexEntry& entry = entries[i];
    const std::string place =
        "entry " + std::to_string(i + 1) + " (" + LinePlace(entry_lines[i]) + ")";
    try {
      // As the search at sign-in fills each name it looks at.
      PadName(entry.name, ' ', file);
    } catch (const GameError& error) {
      if (!damage) damage = place + ": " + CauseOf(error, file);
    }
    if (!IsSaveFileName(entry.file)) {
      // Never opened, and left out when the index is next written.
      notes.push_back(place + " names " + Quoted(entry.file) + ", no save file: the game drops it");
      continue;
    }
    if (NameKey(entry.name).empty()) {
      notes.push_back(place + " names no player: its game is never loaded");
    } else if (!Rewritable(entry)) {
      notes.push_back(place + " holds a comma, a quote or a line end: the game drops it");
    }
    if (check.named_saves.insert(entry.file).second) saves.push_back(NamedSave{entry.file, place});
  }
  const std::string found = Counted(entries.size(), "saved game", "saved games");
  if (damage) {
    check.listing.Add(file, Verdict::kDamaged, *damage);
  } else if (!notes.empty()) {
    check.listing.Add(file, Verdict::kNote, found + "; " + Joined(notes));
  } else {
    check.listing.Add(file, Verdict::kOk, found);
  }
  for (const NamedSave& save : saves) CheckSaveFile(check, save);
}

// The upload file the configuration names: its count, and each record checked with the
// key as --check-upload checks it.
void CheckUploadRecords(DirectoryCheck& check) {
  // A configuration that names none has its own line already.
  if (!check.upload_file_name) return;
  const std::string& file = *check.upload_file_name;
  std::string bytes;
  try {
    bytes = check.files.ReadWholeFile(file);
  } catch (const GameError& error) {
    check.CannotRead(file, error, {Verdict::kNote, "missing; the game creates it at start-up"});
    return;
  }
  try {
    // The count of start-up and the number of the record a game appends next.
    ToInteger16(RecordCountOf(static_cast<int64_t>(bytes.size())) + 1.0);
  } catch (const GameError& error) {
    check.listing.Add(file, Verdict::kDamaged,
                      "more records than the game can count: " + CauseOf(error, file));
    return;
  }
  if (!check.key) {
    check.listing.Add(file, Verdict::kNotChecked, "no sound key to check its records with");
    return;
  }
  std::vector<std::string> refused;
  std::size_t records = 0;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kUploadRecordSize) {
    ++records;
    const std::string_view record = std::string_view(bytes).substr(offset, kUploadRecordSize);
    if (const UploadRecordState state = ClassifyUploadRecord(record, *check.key);
        state != UploadRecordState::kGenuine) {
      refused.push_back("record " + std::to_string(records) + " " + UploadRecordStateWord(state));
    }
  }
  const std::string found = Counted(records, "record", "records");
  if (!refused.empty()) {
    check.listing.Add(file, Verdict::kDamaged, Joined(refused) + " (of " + found + ")");
  } else {
    check.listing.Add(file, Verdict::kOk, records == 0 ? "no records" : found + ", all genuine");
  }
}

// The bytes of `file` as the next game to take the lock finds them when it finishes an
// intent: empty when it is missing (the game creates it); nothing, the intent's line
// listed, when the game could not read it.
std::optional<std::string> ReadForIntent(DirectoryCheck& check, std::string_view file) {
  try {
    return check.files.ReadWholeFile(file);
  } catch (const GameError& error) {
    check.files.Abandon();
    if (error.value() == ErrorValue::kFileNotFound) return std::string();
    const Verdict verdict = VerdictOfReadFailure(error);
    check.listing.Add(
        kIntentFileName, verdict,
        std::string(verdict == Verdict::kDamaged ? "the next game to take the lock stops on it: "
                                                 : "") +
            std::string(file) + ": " + CauseOf(error, file));
    return std::nullopt;
  }
}

// What a damaged intent's line says after the damage: what the game does with it.
constexpr std::string_view kMovedAsideNext =
    "; the next game to take the lock moves it aside and applies none of it";

// The bytes of the intent file `file` as the next game to take the lock reads them;
// nothing when there is none, or when it cannot be read, its line listed then: what
// the game cannot take for an intent (a link, anything but a regular file) is damage,
// which the game moves aside.
std::optional<std::string> ReadIntentForCheck(DirectoryCheck& check, std::string_view file) {
  if (!std::binary_search(check.names.begin(), check.names.end(), file)) return std::nullopt;
  try {
    return check.files.ReadWholeFile(file);
  } catch (const GameError& error) {
    check.files.Abandon();
    // Gone since the listing: a game finished it while the check, finding no lock
    // file, held no lock.
    if (error.value() == ErrorValue::kFileNotFound) return std::nullopt;
    if (IsUnreadableIntent(error)) {
      check.listing.Add(file, Verdict::kDamaged,
                        CauseOf(error, file) + std::string(kMovedAsideNext));
    } else {
      check.listing.Add(file, Verdict::kNotChecked, CauseOf(error, file));
    }
    return std::nullopt;
  }
}

// The done and the moved-aside files of both intent files: the next game only removes
// a done one; one moved aside is an intent no game applied, for a person to look at.
void ListIntentsLeft(DirectoryCheck& check) {
  struct Intent {
    std::string_view name;
    std::string_view what;
  };
  for (const Intent intent : {Intent{kIntentFileName, "a finished game's score and record"},
                              Intent{kSaveIntentFileName, "a save's or a resume's change"}}) {
    for (const std::string& name : check.names) {
      if (name == DoneIntentName(intent.name)) {
        check.listing.Add(
            name, Verdict::kNote,
            std::string(intent.what) + ", all made; the next game to take the lock removes it");
      } else if (IsMovedAsideIntentName(name, intent.name)) {
        check.listing.Add(name, Verdict::kDamaged,
                          "a damaged intent a game moved aside: none of it was applied; look "
                          "at it, then remove it");
      }
    }
  }
}

// The intent file a finished game left pending, read and checked as the next game to
// take the lock reads and checks it: what that game will add to the high-score file
// and the upload file, or why it moves it aside. A directory without one, as normally,
// has no line.
void CheckPendingScore(DirectoryCheck& check) {
  const std::string_view file = kIntentFileName;
  const auto damaged = [&](const std::string& why) {
    check.listing.Add(file, Verdict::kDamaged, why + std::string(kMovedAsideNext));
  };
  const std::optional<std::string> bytes = ReadIntentForCheck(check, file);
  std::optional<ScoreIntent> intent;
  if (bytes) {
    try {
      intent = ParseIntentFile(*bytes);
    } catch (const GameError& error) {
      damaged(CauseOf(error, file));
    }
  }
  if (!intent) return;

  // What the next game writes must be what the game reads: the table it puts in
  // place, for the upload file of the configuration a record its check accepts.
  const HighScoreReading table =
      ReadAsTheGameDoes(TextReader(intent->high_scores, std::string(file)), file);
  if (table.damage) {
    damaged("its high-score table, " + *table.damage);
    return;
  }
  try {
    TextReader checked(intent->high_scores, std::string(file));
    ReadCheckedHighScoreTable(checked);
  } catch (const GameError& error) {
    damaged("its high-score table: " + CauseOf(error, kHighScoreFileName));
    return;
  }
  if (check.upload_file_name && intent->upload_file != *check.upload_file_name) {
    damaged("it names " + intent->upload_file + ", not the upload file " + *check.upload_file_name +
            " of the configuration");
    return;
  }
  if (check.key) {
    if (const UploadRecordState state = ClassifyUploadRecord(intent->record, *check.key);
        state != UploadRecordState::kGenuine) {
      damaged(std::string("its upload record is ") + UploadRecordStateWord(state));
      return;
    }
  }

  // What is done already, as the next game looks: the table is the new one, the same
  // record stands at its position; otherwise the record goes after the file's records.
  const std::optional<std::string> scores = ReadForIntent(check, kHighScoreFileName);
  if (!scores) return;
  const std::optional<std::string> records = ReadForIntent(check, intent->upload_file);
  if (!records) return;
  const bool table_written = *scores == intent->high_scores;
  const std::size_t offset =
      static_cast<std::size_t>(intent->record_number - 1) * kUploadRecordSize;
  const bool record_written =
      offset < records->size() &&
      std::string_view(*records).substr(offset, kUploadRecordSize) == intent->record;
  int16_t number = intent->record_number;
  if (!record_written) {
    try {
      number = NextRecordNumber(static_cast<int64_t>(records->size()), intent->upload_file);
    } catch (const GameError& error) {
      check.listing.Add(file, Verdict::kDamaged,
                        "the next game to take the lock stops on it: " + intent->upload_file +
                            ": " + CauseOf(error, intent->upload_file));
      return;
    }
  }

  const UploadRecordEntry entry = UploadRecordEntryOf(intent->record);
  const std::string scores_file(kHighScoreFileName);
  const std::string place = "record " + std::to_string(number) + " of " + intent->upload_file;
  std::string text = std::string(entry.name) + "'s " + std::string(entry.score) + " is pending: ";
  if (table_written && record_written) {
    text += scores_file + " and " + place +
            " hold it already; the next game to take the lock removes the file";
  } else if (table_written) {
    text += "the next game to take the lock appends it to " + intent->upload_file + " as record " +
            std::to_string(number) + " (" + scores_file + " holds it already)";
  } else if (record_written) {
    text += "the next game to take the lock enters it in " + scores_file + " (" + place +
            " holds it already)";
  } else {
    text += "the next game to take the lock enters it in " + scores_file + " and appends it to " +
            intent->upload_file + " as record " + std::to_string(number);
  }
  check.listing.Add(file, Verdict::kNote, text);
}

// The intent file a save or a resume left pending, read and checked as the next game
// to take the lock reads and checks it: what that game will do with the save file and
// the index, or why it moves it aside.
void CheckPendingSave(DirectoryCheck& check) {
  const std::string_view file = kSaveIntentFileName;
  const std::optional<std::string> bytes = ReadIntentForCheck(check, file);
  std::optional<SaveIntent> intent;
  if (bytes) {
    try {
      intent = ParseSaveIntent(*bytes);
    } catch (const GameError& error) {
      std::string cause = CauseOf(error, file);
      // The saved game's own failure names the save file.
      if (error.file() && *error.file() != file)
        cause = "its saved game, " + CauseOf(error, *error.file());
      check.listing.Add(file, Verdict::kDamaged, cause + std::string(kMovedAsideNext));
    }
  }
  if (!intent) return;
  check.pending_save = intent;

  const std::string index_file(kSaveIndexFileName);
  if (!check.index_read) {
    check.listing.Add(file, Verdict::kNote,
                      "a change of " + intent->file +
                          " is pending: the next game to take the "
                          "lock finishes it once " +
                          index_file + " is mended");
    return;
  }
  const bool named = check.named_saves.contains(intent->file);
  const bool there = std::binary_search(check.names.begin(), check.names.end(), intent->file);
  std::string text;
  if (intent->kind == SaveIntent::Kind::kTake) {
    text = "the resume of " + intent->file + " ";
    if (named) {
      text += "was never made (" + index_file +
              " still names it): the next game to take the lock removes the file and keeps "
              "the saved game";
    } else if (there) {
      text += "is made: the next game to take the lock deletes the save file";
    } else {
      text += "is made: the next game to take the lock removes the file";
    }
  } else {
    std::optional<std::string> saved;
    if (there) {
      try {
        saved = check.files.ReadWholeFile(intent->file);
      } catch (const GameError&) {
        check.files.Abandon();
      }
    }
    const bool written = saved && *saved == intent->content;
    text = std::string(NameKey(intent->entry.name)) + "'s saved game " + intent->file +
           " is pending: ";
    if (written && named) {
      text += intent->file + " and " + index_file +
              " hold it already; the next game to take the lock removes the file";
    } else if (named) {
      text += "the next game to take the lock writes " + intent->file + " (" + index_file +
              " names it already)";
    } else if (written) {
      text += "the next game to take the lock names it in " + index_file + " (" + intent->file +
              " holds it already)";
    } else {
      text += "the next game to take the lock writes " + intent->file + " and names it in " +
              index_file;
    }
  }
  check.listing.Add(file, Verdict::kNote, text);
}

// Whether `name` ends in ".SAV", in any letter case.
bool EndsInSav(std::string_view name) {
  if (name.size() < kSaveFileExtension.size()) return false;
  const std::string_view end = name.substr(name.size() - kSaveFileExtension.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(end[i])) != kSaveFileExtension[i]) return false;
  }
  return true;
}

// What a killed game can leave: temporary files, and save files no index entry names
// (every name ending in ".SAV", in any case, said whether the game could have made it).
void ListLeftovers(DirectoryCheck& check) {
  for (const std::string& name : check.names) {
    if (IsTemporaryName(name)) {
      check.listing.Add(name, Verdict::kNote, "left by a killed game; a later game removes it");
      continue;
    }
    if (!check.index_read || !EndsInSav(name) || check.named_saves.contains(name)) continue;
    const std::optional<SaveIntent>& pending = check.pending_save;
    if (pending && pending->file == name) {
      check.listing.Add(name, Verdict::kNote,
                        pending->kind == SaveIntent::Kind::kSave
                            ? "no index entry names it yet: the pending save names it"
                            : "no index entry names it: the pending resume deletes it");
    } else if (IsSaveFileName(name)) {
      check.listing.Add(name, Verdict::kNote, "no index entry names it: the game never loads it");
    } else {
      check.listing.Add(name, Verdict::kNote,
                        "no index entry names it: the game never loads it, and never makes such "
                        "a name (five letters, digits or @, three digits, .SAV)");
    }
  }
}

using FileCheck = void (*)(DirectoryCheck&);

// The checks, in the order the listing shows the files. A later check may use what an
// earlier one found (the upload file's name, the key, the save files the index
// names); a new kind of file is one more check here.
constexpr FileCheck kFileChecks[] = {
    CheckConfiguration,     CheckUploadKey,     CheckInstructions, CheckHighScores,
    CheckSaveIndexAndSaves, CheckUploadRecords, CheckPendingScore, CheckPendingSave,
    ListIntentsLeft,        ListLeftovers,
};

// The clock of the wait for the lock, on which the wait sleeps while another game
// holds it: a sleep once the wait has lasted kLockWaitNoticeMs first says
// kCheckWaitLine, once.
class NoticingClock : public Clock {
 public:
  NoticingClock(Clock& clock, const SayNow& say)
      : clock_(clock), say_(say), start_ms_(clock.NowMs()) {}

  int64_t NowMs() override { return clock_.NowMs(); }
  void SleepMs(int64_t ms) override {
    if (!noticed_ && clock_.NowMs() - start_ms_ >= kLockWaitNoticeMs) {
      noticed_ = true;
      say_(kCheckWaitLine);
    }
    clock_.SleepMs(ms);
  }

 private:
  Clock& clock_;
  const SayNow& say_;
  int64_t start_ms_;
  bool noticed_ = false;
};

// The directory's entries, sorted; the negated errno when it cannot be listed.
int ListNames(FileSystem& file_system, const std::string& directory,
              std::vector<std::string>& names) {
  const int listed = file_system.ListDirectory(directory, names);
  std::sort(names.begin(), names.end());
  return listed;
}

}  // namespace

CommandOutput CheckGameFiles(const std::string& directory, FileSystem& file_system, Clock& clock,
                             bool utf8, const SayNow& say) {
  CommandOutput result;
  const auto not_checked = [&](std::string_view file, const GameError& error) {
    result.status = kFilesNotChecked;
    result.err = FailureLine(file, error, utf8);
    return result;
  };
  std::vector<std::string> names;
  // Before the lock, so that a directory that is missing is named as such.
  if (const int listed = ListNames(file_system, directory, names); listed < 0) {
    return not_checked(directory, SystemFailure(-listed, directory));
  }

  CheckListing listing;
  std::optional<ReadingLock> lock;
  bool lock_refused = false;
  try {
    std::optional<ReadingLock> opened = OpenLockForReading(directory, file_system);
    if (opened) lock.emplace(std::move(*opened));
  } catch (const GameError& error) {
    // A lock file that stops every game is damage, and the files are read without it.
    if (error.value() != ErrorValue::kPathFileAccessError) return not_checked(kLockFileName, error);
    listing.Add(kLockFileName, Verdict::kDamaged, CauseOf(error, kLockFileName));
    lock_refused = true;
  }
  if (lock) {
    try {
      NoticingClock waiting(clock, say);
      lock->Take(waiting);
    } catch (const GameError& error) {
      return not_checked(kLockFileName, error);
    }
    listing.Add(kLockFileName, Verdict::kOk, "held while the files were read");
    // Listed again under the lock: a temporary file seen now is no rewrite under way.
    if (const int listed = ListNames(file_system, directory, names); listed < 0) {
      return not_checked(directory, SystemFailure(-listed, directory));
    }
  } else if (!lock_refused) {
    listing.Add(kLockFileName, Verdict::kNote,
                "missing; the first game to change a file creates it");
  }

  FileLayer files(directory, file_system, clock);
  DirectoryCheck check{files, names, listing};
  for (const FileCheck file_check : kFileChecks) file_check(check);
  result.out = listing.Text(utf8);
  result.status = listing.Status();
  return result;
}

}  // namespace kubo
