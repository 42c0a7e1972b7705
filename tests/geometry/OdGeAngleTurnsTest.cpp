// Angles moved by whole turns, from ordinary gaps to gaps no loop of single turns would close.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/OdGeAngleTurns.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc2d.h"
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
// A gap wider than an angle's last digit: counting the turns and adding them left a gap of the
// product's rounding (1e14 for an angle of 1e30) that single turns then closed for hours. The
// result is the bound plus the exact remainder, within a turn above (or below) it.
TEST(AngleTurns, AGapOfRoundingIsNotClosedTurnByTurn)
{
  for (double angle : {-1e30, -1e20, -3.5e17, -1e15, -9e12}) {
    for (double bound : {0.0, 2.0, -7.0}) {
      const double up = odGeRaiseByTurns(angle, bound);
      EXPECT_GE(up, bound) << angle << " " << bound;
      EXPECT_LT(up, bound + kTurn) << angle << " " << bound;
      const double down = odGeLowerByTurns(-angle, bound);
      EXPECT_LE(down, bound) << angle << " " << bound;
      EXPECT_GT(down, bound - kTurn) << angle << " " << bound;
    }
  }
}

// Every arc class's setter brings its angles into range in constant time: the start within 64
// turns of zero, the sweep from 0 to a turn, the end the start plus the sweep; angles within a
// few turns are kept as given (a sweep of two turns is one), and ones that are not finite give
// a whole turn from zero.
TEST(AngleTurns, ArcsOfEveryClassKeepTheirAnglesInRange)
{
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    double start, end, sweep;  // the sweep expected (-1: any within range)
  };
  const Case cases[] = {
      {0.0, 1e20, std::fmod(1e20, kTurn)}, {1e300, 2.0, -1}, {-1e30, 0.5, -1},  {1e15, -1e15, -1},
      {0.5, 2.0, 1.5},                     {2.0, 0.5, kTurn - 1.5},             {0.0, 2 * kTurn, kTurn},
      {0.0, 10.0, 10.0 - kTurn},           {std::nan(""), 1.0, kTurn},          {0.0, inf, kTurn},
  };
  for (const Case& c : cases) {
    OdGeEllipArc3d e3;
    e3.setAngles(c.start, c.end);
    OdGeCircArc3d a3;
    a3.setAngles(c.start, c.end);
    OdGeEllipArc2d e2;
    e2.setAngles(c.start, c.end);
    OdGeCircArc2d a2;
    a2.setAngles(c.start, c.end);
    const double got[4][2] = {{e3.startAng(), e3.endAng()}, {a3.startAng(), a3.endAng()},
                              {e2.startAng(), e2.endAng()}, {a2.startAng(), a2.endAng()}};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(::testing::Message() << "class " << k << ", angles " << c.start << " " << c.end);
      const double start = got[k][0], sweep = got[k][1] - got[k][0];
      ASSERT_TRUE(std::isfinite(start) && std::isfinite(sweep));
      EXPECT_LE(std::fabs(start), 64 * kTurn);
      EXPECT_GE(sweep, 0.0);
      EXPECT_LE(sweep, kTurn + 1e-9);
      if (c.sweep >= 0) {
        EXPECT_NEAR(c.sweep, sweep, 1e-9);
      }
      if (std::fabs(c.start) < kTurn && std::isfinite(c.end)) {
        EXPECT_EQ(c.start, start);
      }
    }
  }
}
}  // namespace
