// Angles moved by whole turns, from ordinary gaps to gaps no loop of single turns would close.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/OdGeAngleTurns.h"
#include "geometry/OdGeEllipArc3d.h"

namespace {
const double kTurn = 6.283185307179586;

TEST(AngleTurns, OrdinaryGapsGiveWhatSingleTurnsGive)
{
  for (double angle : {-20.0, -7.0, -0.5, 0.0, 3.0, 9.0, 40.0})
    for (double bound : {-3.0, 0.0, 1.0, 12.5}) {
      double up = angle, down = angle;
      while (up < bound) up += kTurn;
      while (down > bound) down -= kTurn;
      EXPECT_EQ(up, odGeRaiseByTurns(angle, bound)) << angle << " " << bound;
      EXPECT_EQ(down, odGeLowerByTurns(angle, bound)) << angle << " " << bound;
    }
}

TEST(AngleTurns, HugeAndEndlessGapsEndAtOnce)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double r = odGeRaiseByTurns(0.5, 1e12);
  EXPECT_GE(r, 1e12);
  EXPECT_LT(r, 1e12 + kTurn);
  EXPECT_NEAR(std::remainder(r - 0.5, kTurn), 0.0, 1e-3);
  EXPECT_EQ(1e300, odGeRaiseByTurns(0.5, 1e300));
  EXPECT_EQ(-1e300, odGeLowerByTurns(0.5, -1e300));
  EXPECT_EQ(2.0, odGeRaiseByTurns(-inf, 2.0));
  EXPECT_EQ(inf, odGeRaiseByTurns(1.0, inf));
  EXPECT_TRUE(std::isnan(odGeRaiseByTurns(std::nan(""), 1.0)));
  // An elliptic arc whose start lies a billion turns above its end is set in no time, its sweep
  // within a turn.
  OdGeEllipArc3d arc;
  arc.setAngles(1e300, 0.0);
  EXPECT_GE(arc.endAng() - arc.startAng(), 0.0);
  arc.setAngles(6.0e9, 1.0);
  EXPECT_LT(arc.endAng() - arc.startAng(), kTurn);
}
}  // namespace
