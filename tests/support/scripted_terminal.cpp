// The scripted terminal's key timing.
#include "support/scripted_terminal.h"

#include "core/game_error.h"
#include "support/screen_text.h"
#include "terminal/keyboard_input_ended.h"

namespace kubo::testing {

void ScriptedTerminal::Press(const Key& key, int64_t delay_ms) {
  // The arrival time stays unset until TimeFront meets the event at the front of the script, so
  // the delay counts from that wait and not from this call.
  script_.push_back(Event{key, 0, std::nullopt, delay_ms});
}

void ScriptedTerminal::Type(std::string_view text) {
  for (char c : text) Press(Key(c));
}

void ScriptedTerminal::PressAt(const Key& key, int64_t at_ms) {
  script_.push_back(Event{key, 0, at_ms, 0});
}

void ScriptedTerminal::Paste(std::string_view text, int64_t delay_ms) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the first character carries its own timing; the others are marked to take over its
    // arrival time.
    script_.push_back(Event{Key(text[i]), 0, std::nullopt, delay_ms, i > 0});
  }
}

void ScriptedTerminal::EndInput(int64_t delay_ms) {
  script_.push_back(Event{Key(), 0, std::nullopt, delay_ms, false, true});
}

void ScriptedTerminal::Signal(int signal_number, int64_t delay_ms) {
  script_.push_back(Event{Key(), signal_number, std::nullopt, delay_ms});
}

void ScriptedTerminal::Present(const Screen& screen) {
  if (fail_showing_) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (RowText(screen, row).find(*fail_showing_) == std::string::npos) continue;
      // Clearing the text before the throw makes the failure happen once. The failed screen is
      // neither counted nor kept in the history.
      fail_showing_.reset();
      throw GameError(ErrorValue::kDeviceIoError, "the terminal cannot be written");
    }
  }
  presented_ = screen;
  presented_last_ = false;
  ++presents_;
  if (keep_history_) history_.push_back(screen);
}

bool ScriptedTerminal::KeyPending() const {
  // A key whose time is not yet fixed is not pending, since its delay starts with a wait. A signal
  // or the end of input at the front also holds back the keys behind it.
  return !script_.empty() && script_.front().end_signal == 0 && !script_.front().input_end &&
         script_.front().at_ms && *script_.front().at_ms <= clock_.NowMs();
}

void ScriptedTerminal::TakePending(KeyQueue& keys, std::size_t limit) {
  // Every wait for input begins by taking what is pending. A signal is seen only by
  // a wait; the keys behind it stay.
  if (wait_hook_) wait_hook_();
  for (; limit > 0 && KeyPending(); --limit) {
    keys.push_back(script_.front().key);
    script_.pop_front();
  }
}

void ScriptedTerminal::DropPending() {
  while (KeyPending()) {
    script_.pop_front();
    ++dropped_;
  }
}

void ScriptedTerminal::TimeFront() {
  Event& next = script_.front();
  // A time once fixed stays: with a delay of 50 first met at 100, the key is due at 150 even if a
  // wait ends at 120 in between.
  if (!next.at_ms) next.at_ms = clock_.NowMs() + next.delay_ms;
  for (auto it = script_.begin() + 1; it != script_.end() && it->with_previous; ++it) {
    it->at_ms = next.at_ms;
  }
}

bool ScriptedTerminal::WaitForKeys(KeyQueue& keys, std::optional<int64_t> deadline_ms,
                                   std::size_t limit) {
  // The signal number is kept, so each later wait ends here too; signal 15 gives 143.
  if (end_signal_ != 0) throw EndRequested{128 + end_signal_};
  // With a limit of 0 the caller must pass a deadline, as it is read unchecked below. Keys and an
  // end of input stay in the script.
  if (limit == 0) {
    // A wait that takes no key: only a signal comes through before the deadline.
    if (!script_.empty() && script_.front().end_signal != 0) {
      TimeFront();
      if (*script_.front().at_ms <= *deadline_ms) {
        clock_.AdvanceTo(*script_.front().at_ms);
        end_signal_ = script_.front().end_signal;
        script_.pop_front();
        throw EndRequested{128 + end_signal_};
      }
    }
    clock_.AdvanceTo(*deadline_ms);
    return false;
  }
  // Once the input has ended, keys still in the script are not delivered: a wait with a deadline
  // runs out, one without throws.
  if (script_.empty() || input_ended_) {
    if (!deadline_ms) {
      if (input_ended_) throw KeyboardInputEnded();
      throw GameError(ErrorValue::kDeviceIoError, "end of scripted input");
    }
    clock_.AdvanceTo(*deadline_ms);
    return false;
  }
  TimeFront();
  Event& next = script_.front();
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
  if (next.input_end) {
    input_ended_ = true;
    script_.pop_front();
    // The second call finds input_ended_ set and so ends the wait by its deadline or by the throw.
    return WaitForKeys(keys, deadline_ms, limit);
  }
  // The keys that come together arrive in one wait, as far as the limit goes; the
  // rest are pending from then on.
  do {
    // A paste of five keys with a limit of 2 gives two here; the other three already have their
    // time from TimeFront, so KeyPending finds them at once.
    keys.push_back(script_.front().key);
    script_.pop_front();
  } while (--limit > 0 && !script_.empty() && script_.front().with_previous);
  return true;
}

}  // namespace kubo::testing
