// Runs work on a thread of its own whose stack is painted with a pattern first, so
// that the deepest the stack has ever reached can be read while the work goes on.
#ifndef KUBO_BENCH_PAINTED_STACK_H_
#define KUBO_BENCH_PAINTED_STACK_H_

#include <cstddef>
#include <functional>

namespace kubo::bench {

class PaintedStack {
 public:
  explicit PaintedStack(std::size_t bytes);
  ~PaintedStack();
  PaintedStack(const PaintedStack&) = delete;
  PaintedStack& operator=(const PaintedStack&) = delete;

  // Runs `body` on the painted stack and waits for it to end; an exception of the
  // body is thrown again here.
  void Run(const std::function<void()>& body);

  // The bytes of the stack used so far, at its deepest.
  std::size_t DeepestUse() const;

 private:
  unsigned char* base_;
  std::size_t bytes_;
};

// The resident memory of the process in KiB.
long ResidentKib();

}  // namespace kubo::bench

#endif  // KUBO_BENCH_PAINTED_STACK_H_
