// The real terminal: output through the renderer, keys through the decoder, the
// window size and the signals of the process.
#include "terminal/real_terminal.h"

#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/game_error.h"
#include "terminal/keyboard_input_ended.h"
#include "terminal/process_terminal_state.h"

namespace kubo {
namespace {

constexpr std::size_t kReadChunk = 256;

std::string SizeNotice(int rows, int columns) {
  return "KUBOLANDIA needs an 80x25 window (this one is " + std::to_string(columns) + "x" +
         std::to_string(rows) + ")";
}

// Whether a read of `fd` would not wait.
bool InputReady(int fd) {
  struct pollfd input {
    fd, POLLIN, 0
  };
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace

bool LocaleUsesUtf8() {
  // Asked through a locale object of its own, so the process's locale (and with it
  // the decimal point of number conversions) stays "C".
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  const std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset == "UTF-8" || codeset == "utf8";
}

std::unique_ptr<RealTerminal> RealTerminal::Open(Clock& clock, SmallWindow small_window) {
  if (!isatty(STDOUT_FILENO)) {
    throw TerminalUnavailable("KUBOLANDIA must be run in a terminal: its output is not one.");
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    throw TerminalUnavailable("KUBOLANDIA cannot tell the terminal type: TERM is not set.");
  }
  std::optional<TerminfoCaps> caps = TerminfoCaps::Load(type);
  if (!caps) {
    throw TerminalUnavailable(std::string("KUBOLANDIA does not know the terminal type \"") + type +
                              "\" (it has no terminfo entry).");
  }
  if (caps->cup.empty() || caps->clear.empty()) {
    throw TerminalUnavailable(std::string("The terminal type \"") + type +
                              "\" cannot place the cursor or clear the screen.");
  }
  // Any value but none, an empty one or 0 turns them off.
  if (const char* plain = std::getenv(kNoRepeatOrEraseSetting);
      plain != nullptr && *plain != '\0' && std::string_view(plain) != "0") {
    caps->rep.clear();
    caps->ech.clear();
  }
  auto terminal =
      std::make_unique<RealTerminal>(clock, *caps, LocaleUsesUtf8(), STDIN_FILENO,
                                     std::make_unique<TerminalSink>(), true, small_window);
  terminal->terminal_type_ = type;
  if (WorthAskingForRepeats(type, *caps, terminal->KeysAreTyped())) terminal->AskAboutRepeats();
  return terminal;
}

RealTerminal::RealTerminal(Clock& clock, const TerminfoCaps& caps, bool utf8, int input_fd,
                           std::unique_ptr<OutputSink> sink, bool owns_process_terminal,
                           SmallWindow small_window)
    : clock_(clock),
      caps_(caps),
      renderer_(caps, utf8),
      decoder_(caps),
      input_fd_(input_fd),
      sink_(std::move(sink)),
      owns_process_terminal_(owns_process_terminal),
      small_window_(small_window) {
  input_is_terminal_ = isatty(input_fd_) != 0;
  if (!owns_process_terminal_) return;
  process_terminal::Install(ResetBytes());
  // Started in the background (`kubolan KUBOLAN.CFG &`), it waits for `fg` as a
  // stopped job before it touches the terminal.
  TakeTerminal();
}

RealTerminal::~RealTerminal() { Restore(); }

void RealTerminal::AskAboutRepeats() {
  if (repeat_query_) return;
  decoder_.ExpectAnswers();
  repeat_query_.emplace(clock_.NowMs());
  Send(std::string(kRepeatQuestion));
}

void RealTerminal::TakeAnswers() {
  for (const TerminalAnswer& answer : decoder_.TakeAnswers()) {
    if (repeat_query_ && repeat_query_->Take(answer)) renderer_.SetRepeatsAnyCharacter(true);
  }
}

void RealTerminal::Restore() {
  if (restored_) return;
  restored_ = true;
  if (!owns_process_terminal_) {
    try {
      sink_->Write(LeaveBytes() + ResetBytes());
    } catch (const GameError&) {
      // The output is gone; there is nothing left to give back on it.
    }
    return;
  }
  // Written only while the terminal is the game's, and without waiting once an end
  // signal has come; a terminal that is gone takes nothing.
  process_terminal::RestoreTerminal(LeaveBytes());
  process_terminal::Uninstall();
}

std::string ModeResetBytes(const TerminfoCaps& caps) {
  std::string bytes = caps.sgr0;
  // Every attribute off does not always take the alternate character set with it.
  if (caps.sgr0.find(caps.rmacs) == std::string::npos) bytes += caps.rmacs;
  // The bottom-right cell is written with automatic margins off or in insert mode; an
  // end that drops the rest of a stalled write may come between the two halves.
  if (!caps.rmam.empty()) bytes += caps.smam;
  bytes += caps.rmir;
  return bytes + caps.cnorm + caps.rmkx;
}

std::string RealTerminal::ResetBytes() const { return ModeResetBytes(caps_); }

std::string RealTerminal::LeaveBytes() {
  if (notice_shown_) return caps_.cr + (caps_.nel.empty() ? "\n" : caps_.nel);
  return renderer_.LeaveBelow(renderer_.LastShownRow());
}

void RealTerminal::Send(const std::string& bytes) {
  if (bytes.empty()) return;
  try {
    sink_->Write(bytes);
  } catch (const GameError&) {
    // A hang-up breaks the terminal before its signal is seen, or even before it is
    // sent: a terminal that refuses output is gone, and the run ends as a hang-up.
    if (owns_process_terminal_) throw EndRequested::ForSignal(EndSignalOrHangUp());
    throw;
  }
}

int RealTerminal::EndSignalOrHangUp() {
  const int pending = process_terminal::PendingEndSignal();
  return pending != 0 ? pending : SIGHUP;
}

void RealTerminal::Show(const Screen& screen, bool last) {
  last_ = screen;
  presented_ = true;
  last_presented_ = last;
  // Nothing is drawn from the background: the terminal is the shell's. Back in the
  // foreground, the whole picture is painted again.
  if (owns_process_terminal_ &&
      process_terminal::Owner() != process_terminal::TerminalOwner::kForeground) {
    TakeTerminal();
    return;
  }
  if (ShowsNotice()) return;
  Send(last ? renderer_.RenderLast(screen) : renderer_.Render(screen));
}

void RealTerminal::Repaint() {
  renderer_.Invalidate();
  Send(last_presented_ ? renderer_.RenderLast(last_) : renderer_.Render(last_));
}

void RealTerminal::RefreshSize() {
  if (!owns_process_terminal_) return;
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    size_changed_ = size_changed_ || size.ws_row != rows_ || size.ws_col != columns_;
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  if (ShowsNotice()) {
    Send(caps_.sgr0 + caps_.clear + SizeNotice(rows_, columns_));
    notice_shown_ = true;
    renderer_.Invalidate();
    return;
  }
  notice_shown_ = false;
  renderer_.SetWindow(rows_, columns_);
  renderer_.SetExactWidth(columns_ == kScreenColumns);
  // Before the first frame there is nothing to paint; that frame clears anyway.
  if (presented_) Repaint();
}

void RealTerminal::HandleSignals() {
  if (!owns_process_terminal_) return;
  process_terminal::DrainWake();
  if (const int signal_number = process_terminal::PendingEndSignal()) {
    throw EndRequested::ForSignal(signal_number);
  }
  if (process_terminal::TakeStopRequest()) {
    // Leave the shell a sane terminal below the game while it is stopped.
    process_terminal::Suspend(LeaveBytes());
    TakeTerminal();
  }
  if (process_terminal::TakeContinued()) {
    // Continued after a stop we did not see coming: the shell may have changed the
    // terminal settings and the screen.
    TakeTerminal();
  }
  if (process_terminal::TakeResized()) RefreshSize();
}

void RealTerminal::TakeTerminal() {
  switch (process_terminal::WaitForForeground()) {
    case process_terminal::ForegroundWait::kForeground:
      break;
    case process_terminal::ForegroundWait::kEndSignal:
      throw EndRequested::ForSignal(process_terminal::PendingEndSignal());
    case process_terminal::ForegroundWait::kGone:
      throw GameError(ErrorValue::kDeviceIoError, "the terminal is gone");
  }
  // Whatever continued the game meanwhile is dealt with here.
  process_terminal::TakeContinued();
  // Keys from a pipe or a file are read as they come, without raw mode.
  if (isatty(input_fd_)) process_terminal::EnterRawMode(input_fd_);
  // Raw mode leaves line feeds alone on the terminal the keys come from, which is
  // usually the one the game draws on; the shell may have changed that meanwhile.
  renderer_.SetBareLineFeed(!process_terminal::OutputAddsCarriageReturns());
  Send(caps_.smkx);
  RefreshSize();
}

void RealTerminal::Deliver(KeyQueue& keys, std::size_t limit) {
  if (ShowsNotice()) {
    decoded_.clear();
    return;
  }
  for (; limit > 0 && !decoded_.empty(); --limit) {
    keys.push_back(std::move(decoded_.front()));
    decoded_.pop_front();
  }
}

std::optional<std::size_t> RealTerminal::ReadInput(std::size_t max_bytes) {
  char buffer[kReadChunk];
  const ssize_t got = read(input_fd_, buffer, std::clamp<std::size_t>(max_bytes, 1, sizeof buffer));
  if (got > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), clock_.NowMs(),
                  decoded_);
    TakeAnswers();
    return static_cast<std::size_t>(got);
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  // A read from the background fails where SIGTTIN is ignored (elsewhere the terminal
  // stops the game): the keys wait for the game to have the terminal again.
  if (got < 0 && errno == EIO && owns_process_terminal_ &&
      process_terminal::Owner() == process_terminal::TerminalOwner::kBackground) {
    TakeTerminal();
    return 0;
  }
  if (owns_process_terminal_ && process_terminal::PendingEndSignal() != 0) {
    throw EndRequested::ForSignal(process_terminal::PendingEndSignal());
  }
  // Raw keys from a terminal never end: the terminal hung up, and its SIGHUP comes
  // only after the read saw it gone.
  if (owns_process_terminal_ && input_is_terminal_) throw EndRequested::ForSignal(SIGHUP);
  // The end of input: what the decoder still holds is the last of the keys.
  decoder_.Finish(decoded_);
  TakeAnswers();
  input_ended_ = true;
  return std::nullopt;
}

void RealTerminal::ReadReady(std::size_t limit) {
  // Each key takes one byte at least, so a read of no more bytes than the keys still
  // asked for leaves the rest in the terminal.
  while (!input_ended_ && decoded_.size() < limit && InputReady(input_fd_)) {
    if (!ReadInput(limit - decoded_.size())) break;
  }
}

void RealTerminal::TakePending(KeyQueue& keys, std::size_t limit) {
  // Keys that are always there (a long paste, a client that sends without end into a
  // stalled terminal) never make the game wait, so a hang-up or Ctrl-C is seen here,
  // at the next key, as in a wait.
  HandleSignals();
  decoder_.Tick(clock_.NowMs(), decoded_);
  ReadReady(limit);
  Deliver(keys, limit);
}

void RealTerminal::DropPending() {
  decoder_.Tick(clock_.NowMs(), decoded_);
  // What has arrived by now, and no more: a terminal that goes on sending does not
  // hold the program here.
  int waiting = 0;
  if (!input_ended_ && ioctl(input_fd_, FIONREAD, &waiting) == 0) {
    for (std::size_t left = static_cast<std::size_t>(std::max(waiting, 0)); left > 0;) {
      const std::optional<std::size_t> got = ReadInput(left);
      decoded_.clear();
      if (!got || *got == 0) break;
      left -= std::min(left, *got);
    }
  }
  decoded_.clear();
}

bool RealTerminal::WaitForKeys(KeyQueue& keys, std::optional<int64_t> deadline_ms,
                               std::size_t limit) {
  for (;;) {
    HandleSignals();
    if (size_changed_ && small_window_ == SmallWindow::kWhatFits) {
      size_changed_ = false;
      return false;
    }
    const int64_t now = clock_.NowMs();
    if (limit > 0) {
      decoder_.Tick(now, decoded_);
      if (!decoded_.empty()) {
        const bool shown = !ShowsNotice();
        Deliver(keys, limit);
        if (shown) return true;
      }
      // Without input a wait for a key can never end, but a timed pause runs out as
      // usual: the keys still queued before the end are read after it.
      if (input_ended_ && !deadline_ms) throw KeyboardInputEnded();
    }
    if (deadline_ms && now >= *deadline_ms) return false;

    // Wait for input, a signal, the deadline, or the moment a held Escape counts.
    // A wait that takes no key watches signals only.
    const bool reading = limit > 0 && !input_ended_;
    int64_t wake_at = deadline_ms.value_or(INT64_MAX);
    if (const std::optional<int64_t> escape = decoder_.Deadline(); escape && limit > 0)
      wake_at = std::min(wake_at, *escape);
    const int timeout =
        wake_at == INT64_MAX ? -1 : static_cast<int>(std::clamp<int64_t>(wake_at - now, 0, 60'000));
    struct pollfd fds[2] = {{reading ? input_fd_ : -1, POLLIN, 0}, {-1, POLLIN, 0}};
    nfds_t count = 1;
    if (owns_process_terminal_ && process_terminal::WakeDescriptor() >= 0) {
      fds[1].fd = process_terminal::WakeDescriptor();
      count = 2;
    }
    const int ready = poll(fds, count, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw GameError(ErrorValue::kDeviceIoError,
                      std::string("waiting for a key: ") + std::strerror(errno));
    }
    if (ready == 0 || (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    // As much of a burst as the keys asked for; the rest stays in the terminal.
    if (ReadInput(limit)) ReadReady(limit);
  }
}

}  // namespace kubo
