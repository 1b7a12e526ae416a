// The scripted terminal's key timing.
#include "support/scripted_terminal.h"

#include "core/game_error.h"

namespace kubo::testing {

void ScriptedTerminal::Press(const Key& key, int64_t delay_ms) {
  script_.push_back(Event{key, 0, std::nullopt, delay_ms});
}

void ScriptedTerminal::Type(std::string_view text) {
  for (char c : text) Press(Key(1, c));
}

void ScriptedTerminal::PressAt(const Key& key, int64_t at_ms) {
  script_.push_back(Event{key, 0, at_ms, 0});
}

void ScriptedTerminal::Signal(int signal_number, int64_t delay_ms) {
  script_.push_back(Event{Key(), signal_number, std::nullopt, delay_ms});
}

void ScriptedTerminal::Present(const Screen& screen) {
  presented_ = screen;
  ++presents_;
  if (keep_history_) history_.push_back(screen);
}

void ScriptedTerminal::TakePending(KeyQueue& keys) {
  // Every wait for input begins by taking what is pending. A signal is seen only by
  // a wait; the keys behind it stay.
  if (wait_hook_) wait_hook_();
  while (!script_.empty() && script_.front().end_signal == 0 && script_.front().at_ms &&
         *script_.front().at_ms <= clock_.NowMs()) {
    keys.push_back(script_.front().key);
    script_.pop_front();
  }
}

bool ScriptedTerminal::WaitForKeys(KeyQueue& keys, std::optional<int64_t> deadline_ms) {
  if (end_signal_ != 0) throw EndRequested{128 + end_signal_};
  if (script_.empty()) {
    if (!deadline_ms) throw GameError(error_value::kDeviceIoError, "end of scripted input");
    clock_.AdvanceTo(*deadline_ms);
    return false;
  }
  Event& next = script_.front();
  if (!next.at_ms) next.at_ms = clock_.NowMs() + next.delay_ms;
  if (deadline_ms && *next.at_ms > *deadline_ms) {
    clock_.AdvanceTo(*deadline_ms);
    return false;
  }
  clock_.AdvanceTo(*next.at_ms);
  if (next.end_signal != 0) {
    end_signal_ = next.end_signal;
    script_.pop_front();
    throw EndRequested{128 + end_signal_};
  }
  keys.push_back(next.key);
  script_.pop_front();
  return true;
}

}  // namespace kubo::testing
