// Reading, closing and moving aside the intent files.
#include "files/intent_file.h"

#include <cctype>

#include "files/directory_listing.h"

namespace kubo {
namespace {

constexpr std::string_view kDoneMark = ".DONE";
constexpr std::string_view kDamagedMark = ".DAMAGED";
// The damaged names looked at before the move aside gives up: each one taken is an
// intent moved aside before and still kept, so this many mean nobody looks at them.
constexpr int kMostMovedAside = 9999;

}  // namespace

std::string DoneIntentName(std::string_view intent) {
  return std::string(intent) + std::string(kDoneMark);
}

std::string MovedAsideIntentName(std::string_view intent, int n) {
  std::string name = std::string(intent) + std::string(kDamagedMark);
  if (n > 1) name += "." + std::to_string(n);
  return name;
}

bool IsMovedAsideIntentName(std::string_view name, std::string_view intent) {
  const std::string first = MovedAsideIntentName(intent, 1);
  if (!name.starts_with(first)) return false;
  std::string_view rest = name.substr(first.size());
  if (rest.empty()) return true;
  if (!rest.starts_with('.') || rest.size() < 2 || rest[1] == '0') return false;
  rest.remove_prefix(1);
  for (const char c : rest) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::optional<std::string> ReadIntentFile(FileLayer& files, std::string_view intent) {
  // The lock's listing tells without a system call that there is none, as normally.
  if (const DirectoryListing* listing = files.ListingUnderLock();
      listing != nullptr && !listing->Holds(intent)) {
    return std::nullopt;
  }
  try {
    return files.ReadWholeFile(intent);
  } catch (const GameError& error) {
    // Gone since the listing (another game that lost its lock finished it) or never
    // there.
    if (error.value() == ErrorValue::kFileNotFound) return std::nullopt;
    throw;
  }
}

bool IsUnreadableIntent(const GameError& error) {
  return error.value() == ErrorValue::kPathFileAccessError ||
         error.value() == ErrorValue::kOutOfMemory;
}

std::string MoveIntentAside(FileLayer& files, std::string_view intent) {
  for (int n = 1; n <= kMostMovedAside; ++n) {
    std::string name = MovedAsideIntentName(intent, n);
    try {
      if (files.RenameToFreeName(intent, name)) return name;
    } catch (const GameError& error) {
      // Gone meanwhile: another game that lost its lock dealt with it.
      if (error.value() == ErrorValue::kFileNotFound) return {};
      throw;
    }
  }
  throw GameError(
      ErrorValue::kTooManyFiles, intent,
      "all " + std::to_string(kMostMovedAside) + " names to move it aside to are taken");
}

void CloseIntent(FileLayer& files, std::string_view intent) {
  const std::string done = DoneIntentName(intent);
  // Durably done before it goes: should the removal be lost, or never made (a kill,
  // a lock lost right before it), the next game only removes it and applies nothing
  // again. Missing: another game finished it.
  if (!files.RenameFile(intent, done)) return;
  files.DeleteIfPresent(done);
}

void RemoveDoneIntent(FileLayer& files, std::string_view intent) {
  const std::string done = DoneIntentName(intent);
  if (const DirectoryListing* listing = files.ListingUnderLock();
      listing != nullptr && !listing->Holds(done)) {
    return;
  }
  files.DeleteIfPresent(done);
}

}  // namespace kubo
