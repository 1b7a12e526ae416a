// Choosing how the bottom-right cell is written from the terminal's capabilities.
#include "terminal/bottom_right_cell.h"

namespace kubo {

BottomRightWay ChooseBottomRightWay(const TerminfoCaps& caps) {
  if (!caps.auto_margins) return BottomRightWay::kPlain;
  if (!caps.rmam.empty() && !caps.smam.empty()) return BottomRightWay::kMarginsOff;
  if (!caps.ich1.empty() || !caps.ich.empty() || (!caps.smir.empty() && !caps.rmir.empty())) {
    return BottomRightWay::kInsert;
  }
  if (caps.background_erase && !caps.el.empty()) return BottomRightWay::kBackgroundErase;
  return BottomRightWay::kNone;
}

}  // namespace kubo
