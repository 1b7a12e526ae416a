// The intent file of a save or a resume ("KUBOLAN.SVP"), so that a kill at any point
// leaves a saved game's file and its index entry together or neither (the life of an
// intent file: files/intent_file.h).
//
// A save writes it first, with all the save holds, then the save file, then the index
// with the new entry: the save is made once the intent is in place, and a game cut
// short after that is finished by whoever takes the lock next. A resume writes it
// before it rewrites the index without the entry, which is the resume's one commit:
// whoever takes the lock next deletes the file when the index no longer names it, and
// only removes the intent while it still does (the resume never happened).
//
// A text file of the game's form, its first line the kind. A save's:
//
//   SAVE
//   ANN@@457.SAV
//   ANN                               (the entry's name, as the index holds it)
//   911221                            (the entry's date)
//   ..                                (the save file's bytes to the end of the file)
//   ...
//
// and a resume's, of two lines:
//
//   TAKE
//   ANN@@457.SAV
#ifndef KUBO_FILES_SAVE_INTENT_H_
#define KUBO_FILES_SAVE_INTENT_H_

#include <string>
#include <string_view>
#include <vector>

#include "files/file_layer.h"
#include "files/save_file_lookups.h"
#include "files/save_index.h"

namespace kubo {

struct SaveIntent {
  enum class Kind { kSave, kTake };
  Kind kind = Kind::kSave;
  std::string file;      // the save file
  SaveIndexEntry entry;  // a save's: the index entry it adds
  std::string content;   // a save's: the save file's bytes
};

// The intent file's bytes.
std::string SaveIntentText(const SaveIntent& intent);

// The intent the file's bytes hold, checked whole before anything in it is applied:
// the kind, a save file name of the game's form, and for a save an entry naming that
// file for a player (a name of at most 30 characters that the index can hold, a date
// of six digits) and a saved game as a resume loads it. Anything else fails with 62
// or 5 (or the saved game's own failure), naming the intent file or the save file.
SaveIntent ParseSaveIntent(std::string_view bytes);

// Whether an entry of `index` names `file`.
bool IndexNames(const std::vector<SaveIndexEntry>& index, std::string_view file);

// Makes a save's changes and closes its intent: the save file written unless it holds
// the bytes already (looked at only when `file_may_be_written`), the entry added to
// `index` (the index as read under this taking of the lock) and the index rewritten,
// unless an entry names the file already.
void ApplySaveIntent(FileLayer& files, const SaveIntent& intent, bool file_may_be_written,
                     std::vector<SaveIndexEntry> index, SaveFileLookups& lookups);

// Finishes a resume's intent for `file`: while the index still names it
// (`index_names_it`), the resume was never made and only the intent goes; once it no
// longer does, the file is deleted and the intent closed. A delete that fails leaves
// the intent, for each later taking of the lock to try again.
void ApplyTakeIntent(FileLayer& files, const std::string& file, bool index_names_it);

// Under the directory's lock: removes a done intent, and finishes a pending one that
// passes ParseSaveIntent (ApplySaveIntent, ApplyTakeIntent); one that does not is
// moved aside with nothing applied. A failure, in the section of saving and resuming
// (999) whichever step took the lock, leaves it for the next taking.
void FinishPendingSave(FileLayer& files);

}  // namespace kubo

#endif  // KUBO_FILES_SAVE_INTENT_H_
