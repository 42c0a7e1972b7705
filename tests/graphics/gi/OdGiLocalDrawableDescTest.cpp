// OdGiLocalDrawableDesc: levels link onto the stack's top and give it back, and answer as the
// path from the top drawable down.
#include <gtest/gtest.h>
#include "graphics/gi/OdGiLocalDrawableDesc.h"

namespace
{
TEST(GiLocalDrawableDesc, LevelsLinkAndUnlinkAsAPath)
{
  OdGiDrawableDesc* top = nullptr;
  OdDbStub* const outerId = reinterpret_cast<OdDbStub*>(0x10);
  {
    OdGiLocalDrawableDesc outer(top, outerId, nullptr);
    EXPECT_EQ(&outer, top);
    EXPECT_EQ(nullptr, outer.parent());
    EXPECT_EQ(outerId, outer.persistentDrawableId());
    EXPECT_EQ(-1, outer.selectionMarker());
    {
      OdGiLocalDrawableDesc inner(top, nullptr, nullptr);
      EXPECT_EQ(&inner, top);
      EXPECT_EQ(&outer, inner.parent());
      EXPECT_EQ(nullptr, inner.persistentDrawableId());
    }
    EXPECT_EQ(&outer, top) << "the inner level gave the top back";
  }
  EXPECT_EQ(nullptr, top);
}
}  // namespace
