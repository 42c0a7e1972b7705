// Tests of the design-file linetype definition: completing it after its record's set-up.
#include <gtest/gtest.h>
#include "graphics/gi/linetyper/OdGiDgLinetypeDefinition.h"
#include "graphics/gi/linetyper/OdGiLinetyper.h"
#include "runtime/OdRxClass.h"
#include "tests/graphics/GraphicsTestSupport.h"

TEST(DgLinetypeDefinition, CompletionMarksEmptyDefinitionsAndGathersSymbols)
{
  GraphicsKitScope kit;
  DgLinetypeDefinition definition;
  definition.complete(0, nullptr);
  EXPECT_EQ(OdUInt32(DgLinetypeDefinition::kNoComponent), definition.m_flags) << "no component";

  DgLinetypeComponent component;
  DgLinetypeStroke stroke;
  stroke.m_flags = DgLinetypeStroke::kDash;
  stroke.m_length = 1.0;
  stroke.m_symbolId = reinterpret_cast<OdDbStub*>(intptr_t(5));
  component.m_strokes.append(stroke);
  component.m_strokes.append(stroke);   // the same symbol twice
  stroke.m_symbolId = nullptr;
  component.m_strokes.append(stroke);
  definition.m_components.append(component);
  // A continuous linetype keeps no symbols.
  definition.complete(OdGiLinetyper::kContinuous, nullptr);
  EXPECT_EQ(0u, definition.m_flags);
  EXPECT_TRUE(definition.m_symbols.empty());
  definition.complete(0, nullptr);
  EXPECT_EQ(1u, definition.m_symbols.size()) << "one entry per symbol id";
  EXPECT_EQ(nullptr, definition.symbol(stroke.m_symbolId));
}

// The traits face a record fills is a class of its own: it gives no ordinary linetype traits.
TEST(DgLinetypeDefinition, TraitsClassIsRegistered)
{
  GraphicsKitScope kit;
  ASSERT_NE(nullptr, OdGiDgLinetypeTraits::desc());
  EXPECT_EQ(OdGiDrawableTraits::desc(), OdGiDgLinetypeTraits::desc()->getParentClass());
}
