// The drawing-unit names by code and the in-place reversal.
#include <gtest/gtest.h>

#include <string>

#include "runtime/OdUnitNames.h"

TEST(UnitNames, EachCodeHasItsNameAndOthersNone)
{
  EXPECT_STREQ("", unitNameByIndex(0));
  EXPECT_STREQ("Inches", unitNameByIndex(1));
  EXPECT_STREQ("Millimeters", unitNameByIndex(4));
  EXPECT_STREQ("Decameters", unitNameByIndex(15));
  EXPECT_STREQ("Astronomical Units", unitNameByIndex(18));
  EXPECT_STREQ("Parsecs", unitNameByIndex(20));
  EXPECT_STREQ("", unitNameByIndex(21));
  EXPECT_STREQ("", unitNameByIndex(4294967295u));
}

TEST(UnitNames, ReversalInPlace)
{
  char text[] = "abc d";
  EXPECT_EQ(text, reverseStringInPlace(text));
  EXPECT_EQ(std::string("d cba"), text);
  char empty[] = "";
  EXPECT_EQ(empty, reverseStringInPlace(empty));
  EXPECT_EQ(nullptr, reverseStringInPlace(nullptr));
}
