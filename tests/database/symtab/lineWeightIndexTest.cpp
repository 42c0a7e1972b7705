// The 5-bit DWG index of a lineweight, shared by the header and the layer records.
#include <gtest/gtest.h>
#include "database/symtab/OdDbLineWeightIndex.h"

TEST(LineWeightIndex, EveryStandardWeightRoundTripsAndOthersGoToTheDefault)
{
  const OdInt32 standard[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80,
                              90, 100, 106, 120, 140, 158, 200, 211};
  for (OdUInt32 i = 0; i < 24; ++i) {
    EXPECT_EQ(i, odDbLineWeightIndex(standard[i]));
    EXPECT_EQ(standard[i], odDbLineWeightOfIndex(i));
  }
  EXPECT_EQ(29u, odDbLineWeightIndex(-1));
  EXPECT_EQ(30u, odDbLineWeightIndex(-2));
  EXPECT_EQ(31u, odDbLineWeightIndex(-3));
  // Weights outside the list take the default's index.
  for (OdInt32 odd : {7, -4, 212, 32767, -32768}) EXPECT_EQ(31u, odDbLineWeightIndex(odd)) << odd;
  for (OdUInt32 unused = 24; unused < 28; ++unused) EXPECT_EQ(0, odDbLineWeightOfIndex(unused));
  EXPECT_EQ(-1, odDbLineWeightOfIndex(28));
  EXPECT_EQ(-1, odDbLineWeightOfIndex(29));
  EXPECT_EQ(-2, odDbLineWeightOfIndex(30));
  EXPECT_EQ(-3, odDbLineWeightOfIndex(31));
  EXPECT_EQ(-3, odDbLineWeightOfIndex(40));
}
