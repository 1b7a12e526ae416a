// The lines of the directory check and their summary.
#include "commands/check_listing.h"

#include <algorithm>

#include "terminal/printable_text.h"

namespace kubo {
namespace {

// The width of the name column: a name of the 8.3 form and one blank.
constexpr std::size_t kNameColumn = 13;

const char* VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::kOk:
      return "ok";
    case Verdict::kNote:
      return "note";
    case Verdict::kDamaged:
      return "damaged";
    case Verdict::kNotChecked:
      break;
  }
  return "not checked";
}

}  // namespace

void CheckListing::Add(std::string_view file, Verdict verdict, std::string_view text) {
  lines_.push_back(Line{std::string(file), verdict, std::string(text)});
}

int CheckListing::Count(Verdict verdict) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const Line& line) { return line.verdict == verdict; }));
}

std::string CheckListing::Text(bool utf8) const {
  std::string text;
  for (const Line& line : lines_) {
    std::string name = PrintableText(line.file, utf8);
    // A long name (a leftover temporary file) keeps two blanks before its verdict.
    name.resize(std::max(kNameColumn, name.size() + 1), ' ');
    text += name + " " + VerdictWord(line.verdict);
    if (!line.text.empty()) text += ": " + PrintableText(line.text, utf8);
    text += "\n";
  }
  const std::size_t files = lines_.size();
  text += std::to_string(files) + (files == 1 ? " file: " : " files: ") +
          std::to_string(Count(Verdict::kOk)) + " ok, " + std::to_string(Count(Verdict::kNote)) +
          " with notes, " + std::to_string(Count(Verdict::kDamaged)) + " damaged";
  if (const int unchecked = Count(Verdict::kNotChecked); unchecked > 0) {
    text += ", " + std::to_string(unchecked) + " not checked";
  }
  return text + "\n";
}

int CheckListing::Status() const {
  if (Count(Verdict::kDamaged) > 0) return kFilesDamaged;
  if (Count(Verdict::kNotChecked) > 0) return kFilesNotChecked;
  return kFilesSound;
}

}  // namespace kubo
