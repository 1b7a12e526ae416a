// The life of an intent file, the same for its two kinds (a finished game's score and
// record, files/score_intent.h; a save or a resume, files/save_intent.h). It is written
// whole under the directory's lock before any change it holds is made, so that a game
// cut short at any point (a full disk, a kill, a power loss) leaves it for whoever takes
// the lock next. Once every change is on the disk, it is renamed to its done name (its
// own and ".DONE", "KUBOLAN.PND.DONE"), durably, and then removed. A game that takes the
// lock finds a done one and only removes it; it finds a pending one and checks it
// before anything in it is applied: one that fails is moved aside, unchanged, to a
// name of its own not yet taken ("KUBOLAN.PND.DAMAGED", then "KUBOLAN.PND.DAMAGED.2",
// ...), nothing in it is applied, and the game goes on.
#ifndef KUBO_FILES_INTENT_FILE_H_
#define KUBO_FILES_INTENT_FILE_H_

#include <optional>
#include <string>
#include <string_view>

#include "core/game_error.h"
#include "files/file_layer.h"

namespace kubo {

// The done name of the intent file `intent`.
std::string DoneIntentName(std::string_view intent);

// The name the intent file `intent` is moved aside to the `n`th time (from 1):
// "KUBOLAN.PND.DAMAGED", "KUBOLAN.PND.DAMAGED.2", ...
std::string MovedAsideIntentName(std::string_view intent, int n);

// Whether `name` is one that the intent file `intent` is moved aside to.
bool IsMovedAsideIntentName(std::string_view name, std::string_view intent);

// The bytes of the intent file `intent`, as a game that takes the lock reads them;
// nothing when there is none. A file the game cannot take for an intent (a link,
// anything but a regular file, one larger than the game reads) fails as any file does,
// and so does a read the system refuses: IsUnreadableIntent tells them apart.
std::optional<std::string> ReadIntentFile(FileLayer& files, std::string_view intent);

// Whether a failure to read an intent file says that what stands there is no intent
// (it is moved aside), not that the directory cannot be read (a refused read, a device
// error: that fails).
bool IsUnreadableIntent(const GameError& error);

// Moves the intent file `intent` aside, unchanged, to the first of its damaged names
// that is free; returns that name (empty when the intent is gone meanwhile).
std::string MoveIntentAside(FileLayer& files, std::string_view intent);

// Once every change the intent file `intent` holds is on the disk: marks it done, then
// removes it. An intent that another game finished meanwhile counts as done.
void CloseIntent(FileLayer& files, std::string_view intent);

// Removes what a game cut short after marking `intent` done left: a done intent.
void RemoveDoneIntent(FileLayer& files, std::string_view intent);

// What a game that takes the lock does with the intent file `intent`: removes a done
// one; reads a pending one and gives its bytes to `parse`, which checks them whole
// before anything is applied and returns what they hold (any GameError: they do not
// pass), and then `apply` makes its changes and closes it. An intent that cannot be
// read as one or fails the parse is moved aside, and nothing of it is applied.
template <typename Parse, typename Apply>
void FinishIntent(FileLayer& files, std::string_view intent, Parse&& parse, Apply&& apply) {
  RemoveDoneIntent(files, intent);
  std::optional<std::string> bytes;
  try {
    bytes = ReadIntentFile(files, intent);
  } catch (const GameError& error) {
    if (!IsUnreadableIntent(error)) throw;
    files.Abandon();
    MoveIntentAside(files, intent);
    return;
  }
  if (!bytes) return;
  std::optional<decltype(parse(*bytes))> parsed;
  try {
    parsed.emplace(parse(*bytes));
  } catch (const GameError&) {
    MoveIntentAside(files, intent);
    return;
  }
  apply(*parsed);
}

}  // namespace kubo

#endif  // KUBO_FILES_INTENT_FILE_H_
