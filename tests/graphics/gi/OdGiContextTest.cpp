// odGiOpenDrawable: the open of a drawable by id that tolerates a missing context or id.
#include <gtest/gtest.h>
#include <cstdint>
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiDrawableImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
OdDbStub* contextTestId(int n) { return reinterpret_cast<OdDbStub*>(static_cast<intptr_t>(n)); }

class OpenedDrawable : public OdGiDrawableImpl<>
{
public:
  OdUInt32 setAttributes(OdGiDrawableTraits*) const override { return 0; }
  bool worldDraw(OdGiWorldDraw*) const override { return true; }
};

// A context that opens the same drawable for every id, the null id too, and counts its opens.
class OpeningEveryId : public TestGiContext
{
public:
  OdStaticRxObject<OpenedDrawable> m_drawn;
  mutable int m_opens = 0;
  OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override
  {
    ++m_opens;
    return OdSmartPtr<OdGiDrawable>(&m_drawn);
  }
};
}  // namespace

// Only a context and an id are asked; anything else is null without asking.
TEST(OdGiContext, OpenDrawableAsksTheContextOnlyForAnId)
{
  OdStaticRxObject<OpeningEveryId> context;
  struct Case
  {
    const char* name;
    const OdGiContext* context;
    OdDbStub* id;
    bool opens;
  };
  const Case cases[] = {
      {"context and id", &context, contextTestId(1), true},
      {"no id", &context, nullptr, false},
      {"no context", nullptr, contextTestId(1), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    context.m_opens = 0;
    const OdSmartPtr<OdGiDrawable> drawable = odGiOpenDrawable(k.context, k.id);
    EXPECT_EQ(k.opens ? &context.m_drawn : nullptr, drawable.get());
    EXPECT_EQ(k.opens ? 1 : 0, context.m_opens);
  }
}
