// Looking names up in a listing of the game directory: a hash table over the names,
// built once a few questions were asked, so that a million lookups cost well under a
// second.
#include "files/directory_listing.h"

#include <algorithm>
#include <functional>

namespace kubo {
namespace {

// The position a slot holds, plus one; 0 for an empty slot.
uint32_t PlaceIn(uint64_t slot) { return static_cast<uint32_t>(slot); }
uint32_t TagIn(uint64_t slot) { return static_cast<uint32_t>(slot >> 32); }
uint64_t Slot(uint32_t tag, std::size_t position) {
  return (uint64_t{tag} << 32) | static_cast<uint32_t>(position + 1);
}

// The questions answered by looking through the names before the table is built.
constexpr int kQuestionsBeforeTable = 4;

}  // namespace

uint32_t DirectoryListing::TagOf(std::string_view name) {
  const uint64_t hash = std::hash<std::string_view>{}(name);
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

std::size_t DirectoryListing::SlotOf(std::string_view name, uint32_t tag) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = tag & mask;
  for (;;) {
    const uint64_t held = slots_[slot];
    if (held == 0) return slot;
    if (TagIn(held) == tag && names_[PlaceIn(held) - 1] == name) return slot;
    slot = (slot + 1) & mask;
  }
}

void DirectoryListing::Index() const {
  // At most half full, so that a probe ends soon.
  std::size_t size = 16;
  while (size < 2 * (names_.size() + 1)) size *= 2;
  slots_.assign(size, 0);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const uint32_t tag = TagOf(names_[i]);
    const std::size_t slot = SlotOf(names_[i], tag);
    // A name listed twice (a directory changing while it was read) keeps its first
    // place only, so that a removal takes it for good.
    if (slots_[slot] == 0) {
      slots_[slot] = Slot(tag, i);
    } else {
      names_[i].clear();
    }
  }
}

bool DirectoryListing::Indexed() const {
  if (slots_.empty() && ++questions_ > kQuestionsBeforeTable) Index();
  return !slots_.empty();
}

bool DirectoryListing::Holds(std::string_view name) const {
  if (name.empty()) return false;
  if (!Indexed()) return std::find(names_.begin(), names_.end(), name) != names_.end();
  return slots_[SlotOf(name, TagOf(name))] != 0;
}

void DirectoryListing::Add(std::string_view name) {
  if (name.empty() || Holds(name)) return;
  names_.emplace_back(name);
  if (slots_.empty()) return;
  if (2 * names_.size() >= slots_.size()) {
    Index();
  } else {
    const uint32_t tag = TagOf(name);
    slots_[SlotOf(name, tag)] = Slot(tag, names_.size() - 1);
  }
}

void DirectoryListing::Remove(std::string_view name) {
  if (name.empty()) return;
  if (!Indexed()) {
    for (std::string& listed : names_) {
      if (listed == name) listed.clear();
    }
    return;
  }
  const uint64_t held = slots_[SlotOf(name, TagOf(name))];
  if (held != 0) names_[PlaceIn(held) - 1].clear();
}

}  // namespace kubo
