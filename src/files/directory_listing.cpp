// Looking names up in a listing of the game directory.
#include "files/directory_listing.h"

#include <algorithm>

namespace kubo {

void DirectoryListing::Sort() const {
  if (sorted_) return;
  std::sort(names_.begin(), names_.end());
  names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
  sorted_ = true;
}

bool DirectoryListing::Holds(std::string_view name) const {
  Sort();
  return std::binary_search(names_.begin(), names_.end(), name,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

void DirectoryListing::Add(std::string_view name) {
  Sort();
  const auto at = std::lower_bound(names_.begin(), names_.end(), name,
                                   [](const std::string& a, std::string_view b) { return a < b; });
  if (at == names_.end() || *at != name) names_.insert(at, std::string(name));
}

void DirectoryListing::Remove(std::string_view name) {
  Sort();
  const auto at = std::lower_bound(names_.begin(), names_.end(), name,
                                   [](const std::string& a, std::string_view b) { return a < b; });
  if (at != names_.end() && *at == name) names_.erase(at);
}

}  // namespace kubo
