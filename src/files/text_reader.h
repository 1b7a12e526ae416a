// Reading the game's text files from their bytes: items, lines and the end of the
// file, with no system call. A line ends with carriage return and line feed, or with
// a line feed alone (a carriage return alone ends one too); a byte 26 ends the file
// for every read; a byte 0 is dropped wherever it stands.
#ifndef KUBO_FILES_TEXT_READER_H_
#define KUBO_FILES_TEXT_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace kubo {

// Looked at by a reader after each stretch of bytes it read: the file layer gives way
// to an end signal there, so that even a long file's reading is soon abandoned.
class ReadingWatch {
 public:
  virtual ~ReadingWatch() = default;
  // May end the reading by throwing.
  virtual void Look() = 0;
};

class TextReader {
 public:
  // Nothing to read: every read fails, EndOfFile is true.
  TextReader() = default;
  // Reads `text`; `name` is the file's name for the failures (62 past the end).
  TextReader(std::string text, std::string name) : text_(std::move(text)), name_(std::move(name)) {}

  // Reads a text item: a quoted one up to its closing quote (line ends inside it
  // included), or one up to the next "," or line end, without its leading and
  // trailing blanks.
  std::string ReadTextItem();
  // Reads a number item up to the next ",", blank or line end, as NumberFromText.
  double ReadNumberItem();
  // Reads the rest of the line.
  std::string ReadLine();
  // Whether nothing more can be read: the end of the text or a byte 26.
  bool EndOfFile() const { return AtEnd(); }

  // How many bytes are read so far.
  std::size_t position() const { return position_; }
  // The file's name, as its failures name it.
  const std::string& name() const { return name_; }

  // Makes every read look at `watch` first once `stretch` more bytes were read since
  // the last look; the reader does not own the watch.
  void Watch(ReadingWatch* watch, std::size_t stretch) {
    watch_ = watch;
    stretch_ = stretch;
    next_look_ = position_ + stretch;
  }

 private:
  // Looks at the watch when a stretch was read since the last look.
  void LookIfDue() {
    if (watch_ == nullptr || position_ < next_look_) return;
    next_look_ = position_ + stretch_;
    watch_->Look();
  }
  bool AtEnd() const;
  void SkipBlanks();
  // Takes the line end at the position: CR with an LF after it, or LF with a CR.
  void TakeLineEnd();
  // After an item: blanks, then a "," or a line end is taken.
  void EndItem();
  // Fails with 62 when nothing more can be read.
  void RequireMore() const;

  std::string text_;
  std::string name_;
  std::size_t position_ = 0;
  ReadingWatch* watch_ = nullptr;
  std::size_t stretch_ = 0;
  std::size_t next_look_ = 0;
};

}  // namespace kubo

#endif  // KUBO_FILES_TEXT_READER_H_
