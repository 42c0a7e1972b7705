// Awareness flags by viewport identifier: an entry the array grows by reads as aware of
// everything and is not valid until made so; setting the flags keeps an entry's validity; an
// identifier beyond the array reads as 0xFFFFFFFF, not valid.
#include <gtest/gtest.h>
#include "graphics/gs/OdGsAwareFlagsArray.h"

TEST(OdGsAwareFlagsArray, EntriesGrowInvalidAndKeepTheirValidityAsTheirFlagsChange)
{
  OdGsAwareFlagsArray flags;
  EXPECT_EQ(0xFFFFFFFFu, flags.awareFlags(0)) << "an empty array";
  EXPECT_FALSE(flags.isViewportValid(0));

  flags.setAwareFlags(3, 0x20001u);
  ASSERT_EQ(4u, flags.length());
  EXPECT_EQ(0x20001u, flags.awareFlags(3));
  EXPECT_FALSE(flags.isViewportValid(3)) << "an entry the flags grew the array by is not valid";
  for (OdUInt32 vp = 0; vp < 3; ++vp) {
    EXPECT_EQ(0xFFFFFFFFu, flags[vp]) << vp;
    EXPECT_EQ(0x7FFFFFFFu, flags.awareFlags(vp)) << vp << ": bit 31 left out";
    EXPECT_FALSE(flags.isViewportValid(vp)) << vp;
  }

  flags.setViewportValid(true, 3);
  EXPECT_TRUE(flags.isViewportValid(3));
  flags.setAwareFlags(3, 0x80000004u);
  EXPECT_EQ(4u, flags[3]) << "bit 31 of the flags is no validity";
  EXPECT_TRUE(flags.isViewportValid(3)) << "valid as it was";
  flags.setViewportValid(false, 3);
  EXPECT_EQ(4u, flags.awareFlags(3)) << "the flags stay";
  EXPECT_FALSE(flags.isViewportValid(3));

  flags.setViewportValid(true, 5);
  EXPECT_EQ(6u, flags.length());
  EXPECT_TRUE(flags.isViewportValid(5));
  EXPECT_EQ(0x7FFFFFFFu, flags.awareFlags(5)) << "valid, aware of everything until told";
  EXPECT_FALSE(flags.isViewportValid(4));
  EXPECT_EQ(0xFFFFFFFFu, flags.awareFlags(6)) << "beyond the array";
  EXPECT_FALSE(flags.isViewportValid(6));
}

