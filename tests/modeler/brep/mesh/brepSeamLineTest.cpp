// Crossing lists of a seam side: identifiers in order of addition, the order along the side
// with entering crossings first at one parameter, the direction repair, partners and the next
// unvisited start that skips corners.
#include <gtest/gtest.h>
#include <vector>
#include "modeler/brep/mesh/wrSeamLine.h"

namespace
{
// Reads the directions in the list's present order, so a test can compare a whole side with one
// expected vector after a sort or a flip.
std::vector<OdInt32> seamDirections(const wrSeamLine& side)
{
  std::vector<OdInt32> d;
  for (const wrSeamCrossing& c : side.crossings()) d.push_back(c.direction);
  return d;
}
std::vector<double> seamParameters(const wrSeamLine& side)
{
  std::vector<double> p;
  for (const wrSeamCrossing& c : side.crossings()) p.push_back(c.parameter);
  return p;
}
}  // namespace

TEST(BrepSeamLine, IdentifiersCountFromTheSideCode)
{
  wrSeamLine side(2000);
  EXPECT_FALSE(side.isKnown());
  side.setValue(3.5);
  EXPECT_TRUE(side.isKnown());
  EXPECT_EQ(side.value(), 3.5);
  EXPECT_TRUE(side.hasNoCrossings());
  EXPECT_EQ(side.firstCrossing(), nullptr);
  EXPECT_EQ(side.lastCrossing(), nullptr);
  EXPECT_EQ(side.addCrossing(0.1, 1, 0, 4, nullptr), 2000);
  EXPECT_EQ(side.addCrossing(0.2, -1, 0, 9, nullptr), 2001);
  EXPECT_EQ(side.addCrossing(0.3, 1, 1, 2, nullptr), 2002);
  // The crossing added last carries the highest identifier so far and starts out unvisited.
  EXPECT_EQ(side.lastCrossing()->identifier, 2002);
  EXPECT_EQ(side.lastCrossing()->visited, 0);
  // Numbering goes on after the call: with 2000 to 2002 taken, the next crossing gets 2003, not
  // 2000 again.
  side.resetCounter();
  EXPECT_EQ(side.addCrossing(0.4, -1, 1, 5, nullptr), 2003);
}

TEST(BrepSeamLine, CrossingsSortAlongTheSideEnteringFirstAtOneParameter)
{
  struct Case
  {
    std::vector<double> parameters;
    std::vector<OdInt32> directions;
    std::vector<double> sortedParameters;
    std::vector<OdInt32> sortedDirections;
  };
  // Parameters 5e-11 apart count as one, so in the second row the entering crossing moves ahead
  // although its parameter is the larger. At 1e-9 apart, in the last row, they are distinct and
  // the parameter alone decides.
  const Case cases[] = {
      {{0.5, 0.1, 0.3}, {-1, 1, 1}, {0.1, 0.3, 0.5}, {1, 1, -1}},
      {{0.5, 0.5 + 5e-11}, {-1, 1}, {0.5 + 5e-11, 0.5}, {1, -1}},
      {{0.5 + 5e-11, 0.5}, {-1, 1}, {0.5, 0.5 + 5e-11}, {1, -1}},
      {{0.5, 0.5, 0.5}, {-1, -1, 1}, {0.5, 0.5, 0.5}, {1, -1, -1}},
      {{0.5, 0.5 + 1e-9}, {-1, 1}, {0.5, 0.5 + 1e-9}, {-1, 1}},
  };
  for (const Case& c : cases) {
    wrSeamLine side(1000);
    for (size_t i = 0; i < c.parameters.size(); ++i) side.addCrossing(c.parameters[i], c.directions[i], 0, 0, nullptr);
    side.sortCrossings();
    EXPECT_EQ(seamParameters(side), c.sortedParameters);
    EXPECT_EQ(seamDirections(side), c.sortedDirections);
  }
}

TEST(BrepSeamLine, PairingRepairsCoincidingDirections)
{
  wrSeamLine side(3000);
  side.addCrossing(0.5, 1, 0, 1, nullptr);
  side.addCrossing(0.2, 1, 0, 2, nullptr);
  side.addCrossing(0.5, -1, 1, 3, nullptr);
  // Sorting alone would give directions 1, 1, -1, with two entering crossings in a row. The repair
  // exchanges the directions of the two crossings at 0.5, so that entering and leaving alternate:
  // 1, -1, 1.
  side.sortAndPair();
  EXPECT_EQ(seamParameters(side), (std::vector<double>{0.2, 0.5, 0.5}));
  EXPECT_EQ(seamDirections(side), (std::vector<OdInt32>{1, -1, 1}));
  // The flip at index 1 negates the entries at 1 and 2 and leaves entry 0, which brings back the
  // order from before the repair.
  side.flipDirections(1);
  EXPECT_EQ(seamDirections(side), (std::vector<OdInt32>{1, 1, -1}));
  EXPECT_TRUE(side.sortedStartsEntering());
  EXPECT_TRUE(side.sortedEndsLeaving());
  wrSeamLine empty(4000);
  // With no crossings there is neither a first nor a last one to ask, so both answers are false.
  EXPECT_FALSE(empty.sortedStartsEntering());
  EXPECT_FALSE(empty.sortedEndsLeaving());
  // Other direction values are kept by a flip.
  empty.addCrossing(0.0, 0, -1, -1, nullptr);
  empty.flipDirections(0);
  EXPECT_EQ(seamDirections(empty), (std::vector<OdInt32>{0}));
}

TEST(BrepSeamLine, PartnersAndUnvisitedStarts)
{
  wrSeamLine side(1000);
  // The corner is the crossing added with -1 for both indices. The four are added in ascending
  // parameter order, so partners can be looked up without a sort.
  const OdInt32 corner = side.addCrossing(0.0, 1, -1, -1, nullptr);
  const OdInt32 leaving = side.addCrossing(0.1, -1, 0, 3, nullptr);
  const OdInt32 entering = side.addCrossing(0.4, 1, 0, 7, nullptr);
  const OdInt32 leaving2 = side.addCrossing(0.6, -1, 1, 2, nullptr);
  // The first unvisited start skips the corner.
  ASSERT_NE(side.firstUnvisitedCrossing(), nullptr);
  EXPECT_EQ(side.firstUnvisitedCrossing()->identifier, leaving);
  // A leaving crossing's partner is the entering one before it.
  wrSeamCrossing* p = side.partnerOf(leaving);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->identifier, corner);
  // Asking for a partner marks the crossing asked about as visited, not the partner handed back.
  EXPECT_EQ(side.crossingAt(1).visited, 1);
  // An entering crossing's partner is the leaving one after it.
  p = side.partnerOf(entering);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->identifier, leaving2);
  // The entering crossing is now visited but its partner leaving2 is not, so leaving2 is the next
  // start.
  EXPECT_EQ(side.firstUnvisitedCrossing()->identifier, leaving2);
  EXPECT_EQ(side.partnerOf(9999), nullptr);
  side.partnerOf(leaving2);
  EXPECT_EQ(side.firstUnvisitedCrossing(), nullptr);

  // Leaving comes first and entering last here, so the search would have to wrap around the side's
  // ends to find a partner; it gives null instead.
  wrSeamLine first(2000);
  const OdInt32 only = first.addCrossing(0.3, -1, 0, 0, nullptr);
  first.addCrossing(0.5, 1, 0, 1, nullptr);
  EXPECT_EQ(first.partnerOf(only), nullptr);  // nothing before it
  EXPECT_EQ(first.partnerOf(first.crossingAt(1).identifier), nullptr);  // nothing after it
}
