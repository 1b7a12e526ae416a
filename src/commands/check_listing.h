// The listing of `kubolan --check-files`: one line per file with what the check found
// in it, then a summary, and the exit status they come to.
#ifndef KUBO_COMMANDS_CHECK_LISTING_H_
#define KUBO_COMMANDS_CHECK_LISTING_H_

#include <string>
#include <string_view>
#include <vector>

namespace kubo {

// The exit statuses: every file sound (notes allowed); some file damaged; some file,
// or the directory, could not be checked and none was found damaged.
inline constexpr int kFilesSound = 0;
inline constexpr int kFilesDamaged = 1;
inline constexpr int kFilesNotChecked = 2;

// What the check found in one file.
enum class Verdict {
  kOk,          // the game reads it as it is
  kNote,        // the game reads it, or makes do without it, but something is worth knowing
  kDamaged,     // the game stops on it
  kNotChecked,  // it could not be read here
};

class CheckListing {
 public:
  // Adds the line of `file`; `text` says what was found (for kOk it may be empty).
  void Add(std::string_view file, Verdict verdict, std::string_view text = {});

  // The lines and the summary. Names and texts are printed as PrintableText, since
  // they may hold any byte a file or a directory does.
  std::string Text(bool utf8) const;
  // kFilesDamaged when a file is damaged, else kFilesNotChecked when one could not be
  // checked, else kFilesSound.
  int Status() const;

 private:
  struct Line {
    std::string file;
    Verdict verdict;
    std::string text;
  };
  int Count(Verdict verdict) const;

  std::vector<Line> lines_;
};

}  // namespace kubo

#endif  // KUBO_COMMANDS_CHECK_LISTING_H_
