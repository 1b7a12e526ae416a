// A whole program context for tests: a console over the scripted terminal, a virtual
// clock, dice and dates the test decides, and a fresh temporary game directory.
#ifndef KUBO_TESTS_SUPPORT_PROGRAM_HARNESS_H_
#define KUBO_TESTS_SUPPORT_PROGRAM_HARNESS_H_

#include <deque>
#include <string>

#include "console/console.h"
#include "console/date_source.h"
#include "console/random_source.h"
#include "flow/program_context.h"
#include "support/scripted_terminal.h"

namespace kubo::testing {

// Random values chosen by the test; once they run out, 0.
class QueuedRandom : public RandomSource {
 public:
  double Next() override {
    if (values_.empty()) return 0;
    const double value = values_.front();
    values_.pop_front();
    return value;
  }
  void Add(double value) { values_.push_back(value); }
  // Queues the value that makes a die roll show `face` (1-6).
  void AddFace(int face) { Add((face - 1) / 6.0 + 1.0 / 12); }
  std::size_t left() const { return values_.size(); }

 private:
  std::deque<double> values_;
};

class FixedDate : public DateSource {
 public:
  Date Today() override { return date; }
  Date date{1991, 12, 21};
};

// A temporary directory removed with everything in it at the end of the test.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file of the given bytes into the directory.
  void Write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in the directory; empty when it does not exist.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

struct ProgramHarness {
  ProgramHarness();

  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  Console console{terminal, clock};
  QueuedRandom random;
  FixedDate dates;
  TemporaryDirectory directory;
  ProgramContext ctx;

  const Screen& screen() const { return console.screen(); }
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_PROGRAM_HARNESS_H_
