// The scripted terminal's key timing.
#include "support/scripted_terminal.h"

#include "console/game_error.h"

namespace kubo::testing {

void ScriptedTerminal::Press(const Key& key, int64_t delay_ms) {
  script_.push_back(Event{key, std::nullopt, delay_ms});
}

void ScriptedTerminal::Type(std::string_view text) {
  for (char c : text) Press(Key(1, c));
}

void ScriptedTerminal::PressAt(const Key& key, int64_t at_ms) {
  script_.push_back(Event{key, at_ms, 0});
}

void ScriptedTerminal::Present(const Screen& screen) {
  presented_ = screen;
  ++presents_;
  if (keep_history_) history_.push_back(screen);
}

void ScriptedTerminal::TakePending(KeyQueue& keys) {
  // Every wait for input begins by taking what is pending.
  if (wait_hook_) wait_hook_();
  while (!script_.empty() && script_.front().at_ms && *script_.front().at_ms <= clock_.NowMs()) {
    keys.push_back(script_.front().key);
    script_.pop_front();
  }
}

bool ScriptedTerminal::WaitForKeys(KeyQueue& keys, std::optional<int64_t> deadline_ms) {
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
  keys.push_back(next.key);
  script_.pop_front();
  return true;
}

}  // namespace kubo::testing
