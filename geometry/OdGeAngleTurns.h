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
  // A wide gap is closed by the remainder of the turns, which fmod gives exactly: adding the
  // turns counted would leave a gap of the product's rounding, as wide as the angle's last digit
  // (1e14 for an angle of 1e30), for single turns to close.
  if (low - angle > kStepGap) {
    const double below = std::fmod(angle - low, kTurn);  // in (-kTurn, 0]
    return below == 0.0 ? low : low + (below + kTurn);
  }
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
  if (angle - high > kStepGap) {
    const double above = std::fmod(angle - high, kTurn);  // in [0, kTurn)
    return above == 0.0 ? high : high - (kTurn - above);
  }
  while (angle > high) {
    const double next = angle - kTurn;
    if (next == angle) return high;
    angle = next;
  }
  return angle;
}

// A sweep of at most one turn: one above a turn (by more than 1e-10) becomes its remainder, a
// whole number of turns one turn; one that is not finite a whole turn. Arcs are drawn and sampled
// over their sweep, so one of 1e20 would never be done.
inline double odGeSweepWithinATurn(double sweep)
{
  using namespace odGeTurns;
  if (!std::isfinite(sweep)) return kTurn;
  if (sweep <= kTurn + 1e-10) return sweep;
  const double m = std::fmod(sweep, kTurn);
  return m <= 1e-10 ? m + kTurn : m;
}

// An angle within kStepGap of zero as it is; a larger one by its remainder of a turn (exact), one
// that is not finite zero.
inline double odGeAngleWithinTurns(double angle)
{
  using namespace odGeTurns;
  if (!std::isfinite(angle)) return 0.0;
  return std::fabs(angle) <= kStepGap ? angle : std::fmod(angle, kTurn);
}

// An arc's start and the sweep from it to the end raised by turns above the start, both brought
// into range in constant time: start and end within kStepGap of zero first (far beyond, the
// difference of the two is all rounding), then the sweep within a turn. An angle that is not
// finite gives a whole turn from zero.
inline void odGeArcAngles(double& start, double end, double& sweep)
{
  if (!std::isfinite(start) || !std::isfinite(end)) {
    start = 0.0;
    sweep = odGeTurns::kTurn;
    return;
  }
  start = odGeAngleWithinTurns(start);
  end = odGeAngleWithinTurns(end);
  sweep = odGeSweepWithinATurn(odGeRaiseByTurns(end, start) - start);
}
