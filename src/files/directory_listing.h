// The names in the game directory, as one listing made under its lock found them and
// as the file layer's own changes have changed them since. While the lock is held no
// other game changes the directory, so the listing answers "is a file of this name
// there?" for every entry of a large save index without a system call per entry.
#ifndef KUBO_FILES_DIRECTORY_LISTING_H_
#define KUBO_FILES_DIRECTORY_LISTING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kubo {

class DirectoryListing {
 public:
  explicit DirectoryListing(std::vector<std::string> names) : names_(std::move(names)) {}

  // Whether an entry of this name is there, whatever it is (a file, a link, a FIFO).
  bool Holds(std::string_view name) const;
  // Notes a name that was put in place.
  void Add(std::string_view name);
  // Notes a name that was removed.
  void Remove(std::string_view name);

 private:
  // A name's hash, folded to 32 bits: where its probe starts, and the tag its slot
  // keeps.
  static uint32_t TagOf(std::string_view name);
  // The slot of `name` (with its tag) in the table: the one holding it, or the empty
  // one where it would go.
  std::size_t SlotOf(std::string_view name, uint32_t tag) const;
  // Builds the table once the questions are more than a few: a listing asked about
  // once or twice (most takings of the lock ask only for the intent file) is looked
  // through instead, which costs less than the table.
  void Index() const;
  // Whether the table is there, building it when this is the question that makes the
  // questions too many.
  bool Indexed() const;

  // Removed names stay in their place as empty ones, so that the table's probes still
  // find the names after them; no name of the directory is empty.
  mutable std::vector<std::string> names_;
  // Open addressing over the names: a slot holds the name's tag in its upper half and
  // its position plus one in the lower, or 0. The tag spares most probes a look at a
  // name, which is what costs on a large table.
  mutable std::vector<uint64_t> slots_;
  mutable int questions_ = 0;  // asked before the table was built
};

}  // namespace kubo

#endif  // KUBO_FILES_DIRECTORY_LISTING_H_
