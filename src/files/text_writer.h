// Writing the game's text files as their bytes, with no system call: lines of items,
// each line ended by carriage return and line feed. An item is written as it is,
// without quotes, separators or blanks of the writer's own; a number as its NumberText
// and one blank. The file layer then puts the bytes in the file's place at once
// (FileLayer::ReplaceFile).
#ifndef KUBO_FILES_TEXT_WRITER_H_
#define KUBO_FILES_TEXT_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace kubo {

class TextWriter {
 public:
  // Writes a text item as it is, trailing blanks included.
  void WriteTextItem(std::string_view text) { text_.append(text); }
  // Writes a number item: its NumberText and one blank.
  void WriteNumberItem(int16_t value);
  void WriteNumberItem(double value);
  // Ends the line with carriage return and line feed.
  void EndLine() { text_.append("\r\n"); }

  // The bytes written so far.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace kubo

#endif  // KUBO_FILES_TEXT_WRITER_H_
