// Tests of parameter intervals and knot vectors.
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "runtime/OdError.h"
#include <gtest/gtest.h>

// Interval set operations and knot vector edits are checked here against small hand-worked values.
// The interval tests pass result objects in and read them back, so the return value has to be read
// together with the bounds that were written. The knot tests build vectors from plain arrays with
// a tolerance of 1e-9, then query, edit or split them. Failures are expected as OdError with a
// particular code.
TEST(OdGeInterval, BoundsAndContainment)
{
  const OdGeInterval open(1e-12);
  EXPECT_EQ(-1.0, open.length());
  EXPECT_TRUE(open.contains(1e300));
  const OdGeInterval below(true, 5, 1e-12);
  EXPECT_TRUE(below.contains(1e10));
  EXPECT_FALSE(below.contains(4));
  EXPECT_EQ(5.0, below.upperBound());
  EXPECT_FALSE(below.isBoundedAbove());
  const OdGeInterval unit(0.0, 1.0, 1e-12);
  EXPECT_TRUE(unit.contains(1 + 5e-13));
  EXPECT_FALSE(unit.contains(1 + 2e-12));
  EXPECT_TRUE(OdGeInterval(0.0, 10.0, 1e-12).contains(OdGeInterval(2.0, 3.0, 1e-12)));
  EXPECT_FALSE(OdGeInterval(0.0, 10.0, 1e-12).contains(open));
}

TEST(OdGeInterval, IntersectionMergeAndSubtraction)
{
  OdGeInterval r(1e-12);
  // The intervals share only the value 1, and that counts as an intersection: the result is the
  // bounded interval from 1 to 1.
  EXPECT_TRUE(OdGeInterval(0.0, 1.0, 1e-12).intersectWith(OdGeInterval(1.0, 2.0, 1e-12), r));
  EXPECT_EQ(1.0, r.lowerBound());
  EXPECT_EQ(1.0, r.upperBound());
  EXPECT_TRUE(r.isBounded());
  EXPECT_FALSE(OdGeInterval(0.0, 1.0, 1e-12).intersectWith(OdGeInterval(1.5, 2.0, 1e-12), r));
  OdGeInterval left(1e-12), right(1e-12);
  EXPECT_EQ(2, OdGeInterval(0.0, 10.0, 1e-12).subtract(OdGeInterval(2.0, 3.0, 1e-12), left, right));
  EXPECT_TRUE(left == OdGeInterval(0.0, 2.0, 1e-12));
  EXPECT_TRUE(right == OdGeInterval(3.0, 10.0, 1e-12));
  // Only the upper piece remains, yet it is delivered in left; right carries a piece only when the
  // count is 2.
  EXPECT_EQ(1, OdGeInterval(0.0, 10.0, 1e-12).subtract(OdGeInterval(0.0, 3.0, 1e-12), left, right));
  EXPECT_TRUE(left == OdGeInterval(3.0, 10.0, 1e-12));
  EXPECT_EQ(0, OdGeInterval(0.0, 10.0, 1e-12).subtract(OdGeInterval(0.0, 10.0, 1e-12), left, right));
  OdGeInterval merge(1e-12);
  // A merge also spans the gap between its operands: 0 to 1 with 5 upwards gives 0 upwards,
  // including the stretch from 1 to 5.
  OdGeInterval(0.0, 1.0, 1e-12).getMerge(OdGeInterval(true, 5, 1e-12), merge);
  EXPECT_TRUE(merge.isBoundedBelow());
  EXPECT_FALSE(merge.isBoundedAbove());
  EXPECT_EQ(0.0, merge.lowerBound());
  EXPECT_TRUE(OdGeInterval(0.0, 1.0, 1e-12).isDisjoint(OdGeInterval(2.0, 3.0, 1e-12)));
  EXPECT_FALSE(OdGeInterval(0.0, 1.0, 1e-12).isDisjoint(OdGeInterval(0.5, 3.0, 1e-12)));
  OdGeInterval overlap(1e-12);
  EXPECT_TRUE(OdGeInterval(0.0, 2.0, 1e-12).isOverlapAtUpper(OdGeInterval(1.0, 3.0, 1e-12), overlap));
  EXPECT_TRUE(overlap == OdGeInterval(1.0, 2.0, 1e-12));
}

TEST(OdGeInterval, MissingOperationReportsNotImplemented)
{
  OdGeInterval i(0.0, 1.0, 1e-12);
  double value = 0.5;
  try {
    i.isPeriodicallyOn(1.0, value);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotImplementedYet, e.code());
  }
}

TEST(OdGeKnotVector, MultiplicitySpansAndDistinctKnots)
{
  const double k[] = {0, 0, 0, 1, 2, 2, 2};
  const OdGeKnotVector knots(7, k, 1e-9);
  EXPECT_EQ(2, knots.numIntervals());
  // The argument is a knot index, not a parameter: index 1 holds 0, which occurs three times,
  // while the value 1 occurs once. Index 7, one past the end, gives 0 instead of an error.
  EXPECT_EQ(3, knots.multiplicityAt(1));
  EXPECT_EQ(0, knots.multiplicityAt(7));
  OdGeDoubleArray distinct;
  OdArray<int> mult;
  knots.getDistinctKnots(distinct, &mult);
  ASSERT_EQ(3u, distinct.length());
  EXPECT_EQ(2.0, distinct[2]);
  ASSERT_EQ(3u, mult.length());
  EXPECT_EQ(3, mult[0]);
  EXPECT_EQ(1, mult[1]);
  EXPECT_EQ(3, mult[2]);
  OdGeInterval span(1e-12);
  EXPECT_EQ(1, knots.getInterval(3, 1.5, span));
  EXPECT_EQ(1.0, span.lowerBound());
  EXPECT_EQ(2.0, span.upperBound());
  // A parameter on the interior knot 1 belongs to no single span, so the answer is -1, whereas 1.5
  // finds the span from 1 to 2.
  EXPECT_EQ(-1, knots.getInterval(3, 1, span));
}

TEST(OdGeKnotVector, ReverseRangeAndSearch)
{
  const double k[] = {0, 1, 3};
  OdGeKnotVector knots(3, k, 1e-9);
  OdGeKnotVector reversed(knots);
  // Reversal negates the values as well as their order, which keeps the knots ascending: 0, 1, 3
  // becomes -3, -1, 0.
  reversed.reverse();
  EXPECT_EQ(-3.0, reversed[0]);
  EXPECT_EQ(-1.0, reversed[1]);
  EXPECT_EQ(0.0, reversed[2]);
  EXPECT_EQ(1.0, knots[1]);  // the copy detached on its first write
  // The knots are mapped linearly from 0..3 to 10..20, so the middle one becomes 10 + 1 * 10 / 3.
  knots.setRange(10, 20);
  EXPECT_DOUBLE_EQ(13.333333333333334, knots[1]);
  EXPECT_EQ(20.0, knots.endParam());
  const double two[] = {0, 1};
  const OdGeKnotVector unit(2, two, 1e-9);
  EXPECT_FALSE(unit.isOn(-100));
  EXPECT_TRUE(unit.isOn(1 + 5e-10));
  OdGeKnotVector ordered(3, k, 1e-9);
  ordered.insert(2);
  ordered.insert(-1);
  ordered.insert(5);
  const double expected[] = {-1, 0, 1, 2, 3, 5};
  ASSERT_EQ(6, ordered.length());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], ordered[i]);
}

TEST(OdGeKnotVector, SplitAndIndexErrors)
{
  const double k[] = {0, 0, 1, 2, 3, 3};
  const OdGeKnotVector knots(6, k, 1e-9);
  OdGeKnotVector head, tail;
  // The number after each output is how often the split knot appears in it: head is 0, 0, 1, 2, 2
  // and tail is 2, 3, 3.
  EXPECT_EQ(3, knots.split(2, &head, 2, &tail, 1));
  ASSERT_EQ(5, head.length());
  EXPECT_EQ(2.0, head[4]);
  ASSERT_EQ(3, tail.length());
  EXPECT_EQ(2.0, tail[0]);
  EXPECT_EQ(3.0, tail[2]);
  EXPECT_EQ(0, knots.split(2, nullptr, 1, &tail, 1));
  try {
    knots.knotAt(6);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  EXPECT_THROW(OdGeKnotVector().endParam(), OdError);
  const OdGeKnotVector doubled(2, knots);
  EXPECT_EQ(12, doubled.length());
}
