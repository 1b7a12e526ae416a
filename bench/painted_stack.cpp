// The painted stack: a mapped region filled with a pattern, given to a POSIX thread.
#include "bench/painted_stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <fstream>
#include <stdexcept>

namespace kubo::bench {
namespace {

constexpr unsigned char kPaint = 0xA5;

struct ThreadWork {
  const std::function<void()>* body;
  std::exception_ptr failure;
};

// The thread's entry: runs the body and keeps its exception.
void* RunWork(void* argument) {
  auto* work = static_cast<ThreadWork*>(argument);
  try {
    (*work->body)();
  } catch (...) {
    work->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

PaintedStack::PaintedStack(std::size_t bytes) : bytes_(bytes) {
  void* region = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) throw std::runtime_error("painted stack: mmap failed");
  base_ = static_cast<unsigned char*>(region);
  std::memset(base_, kPaint, bytes_);
}

PaintedStack::~PaintedStack() { munmap(base_, bytes_); }

void PaintedStack::Run(const std::function<void()>& body) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstack(&attributes, base_, bytes_);
  ThreadWork work{&body, nullptr};
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, RunWork, &work);
  pthread_attr_destroy(&attributes);
  if (created != 0) throw std::runtime_error("painted stack: no thread");
  pthread_join(thread, nullptr);
  if (work.failure) std::rethrow_exception(work.failure);
}

std::size_t PaintedStack::DeepestUse() const {
  // The stack grows down from the top of the region; the lowest byte that lost its
  // paint is the deepest point reached.
  std::size_t untouched = 0;
  while (untouched < bytes_ && base_[untouched] == kPaint) ++untouched;
  return bytes_ - untouched;
}

long ResidentKib() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace kubo::bench
