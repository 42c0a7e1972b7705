// An angle moved by whole turns to a side of a bound, in time that does not grow with the gap:
// angles read from files can be as large as a double, where adding a turn at a time would never
// end (and, past 2^53 turns, adding one changes nothing).
#pragma once
#include <cmath>

namespace odGeTurns {
const double kTurn = 6.283185307179586;
// Beyond this many turns the gap is closed in one step before the last turns are added.
const double kStepGap = 64.0 * kTurn;
}  // namespace odGeTurns

// The angle plus whole turns, the first such value not below `low` (the angle itself when it is
// not below). A gap too wide to close or not finite gives `low`.
inline double odGeRaiseByTurns(double angle, double low)
{
  using namespace odGeTurns;
  if (!(angle < low)) return angle;
  if (!std::isfinite(angle) || !std::isfinite(low)) return low;
  if (low - angle > kStepGap) angle += std::floor((low - angle) / kTurn) * kTurn;
  while (angle < low) {
    const double next = angle + kTurn;
    if (next == angle) return low;
    angle = next;
  }
  return angle;
}

// The angle minus whole turns, the first such value not above `high` (the angle itself when it
// is not above). A gap too wide to close or not finite gives `high`.
inline double odGeLowerByTurns(double angle, double high)
{
  using namespace odGeTurns;
  if (!(angle > high)) return angle;
  if (!std::isfinite(angle) || !std::isfinite(high)) return high;
  if (angle - high > kStepGap) angle -= std::floor((angle - high) / kTurn) * kTurn;
  while (angle > high) {
    const double next = angle - kTurn;
    if (next == angle) return high;
    angle = next;
  }
  return angle;
}
