// The bytes of a frame as they are written, or only their count: an alternative is
// costed by the same code that would write it, without building its bytes.
#ifndef KUBO_TERMINAL_FRAME_BYTES_H_
#define KUBO_TERMINAL_FRAME_BYTES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kubo {

class FrameBytes {
 public:
  // Counts only.
  FrameBytes() = default;
  // Appends to `out` as well.
  explicit FrameBytes(std::string& out) : out_(&out) {}

  void Add(std::string_view bytes) {
    count_ += bytes.size();
    if (out_ != nullptr) out_->append(bytes);
  }
  void Add(char byte) {
    ++count_;
    if (out_ != nullptr) out_->push_back(byte);
  }
  // The bytes added so far.
  std::size_t size() const { return count_; }

 private:
  std::string* out_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_FRAME_BYTES_H_
