// The names in the game directory, as one listing made under its lock found them and
// as the file layer's own changes have changed them since. While the lock is held no
// other game changes the directory, so the listing answers "is a file of this name
// there?" for every entry of a large save index without a system call per entry.
#ifndef KUBO_FILES_DIRECTORY_LISTING_H_
#define KUBO_FILES_DIRECTORY_LISTING_H_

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
  std::size_t size() const { return names_.size(); }

 private:
  // Sorts the names once, at the first question: a listing nobody asks about (most
  // takings of the lock) costs no sort.
  void Sort() const;

  mutable std::vector<std::string> names_;
  mutable bool sorted_ = false;
};

}  // namespace kubo

#endif  // KUBO_FILES_DIRECTORY_LISTING_H_
