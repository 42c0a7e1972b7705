// Moving texts and attributes with and without annotation context data: which of the text, the
// context data and the embedded multiline text take the new position.
#include <gtest/gtest.h>
#include <cmath>
#include "database/blocks/OdDbAttribute.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextImpl.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The cast is unchecked: the caller has to name the class that the object's implementation really
// has, or one of its bases.
template <class TImpl>
TImpl* implOf(OdDbObject* object)
{
  return static_cast<TImpl*>(OdDbObjectImpl::getImpl(object));
}

// The rotated cases go through a sine and cosine, which don't give exact zeros, so the coordinates
// are compared with a tolerance.
void expectNear(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-12);
  EXPECT_NEAR(expected.y, actual.y, 1e-12);
  EXPECT_NEAR(expected.z, actual.z, 1e-12);
}
}  // namespace

TEST(TextPosition, ContextDataTakesThePositionAndTheTextOnlyForTheDefaultOne)
{
  struct Case { const char* name; bool withContext; bool isDefault; bool textMoves; };
  // Only context data that is not the default keeps the text where it is: the new position then
  // goes into the data alone.
  const Case kCases[] = {
      {"no context", false, false, true},
      {"default context", true, true, true},
      {"other context", true, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbTextPtr text = OdDbText::createObject();
    OdDbTextImpl* impl = implOf<OdDbTextImpl>(text.get());
    // A start away from both the origin and the target shows whether the text moved or kept its
    // place.
    impl->m_position = OdGePoint2d(9, 9);
    // The data exists in the case without context too, though it isn't passed; its position must
    // then still be the origin.
    OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
    data->setIsDefaultContext(c.isDefault);
    impl->setPosition(OdGePoint3d(1, 2, 3), c.withContext ? data.get() : nullptr);
    EXPECT_EQ(c.textMoves ? OdGePoint2d(1, 2) : OdGePoint2d(9, 9), impl->m_position);
    EXPECT_EQ(3.0, impl->m_elevation);  // the elevation follows in every case
    EXPECT_EQ(c.withContext ? OdGePoint2d(1, 2) : OdGePoint2d(), data->position());
  }
}

TEST(TextPosition, ContextDataOfTheWrongKindIsRefused)
{
  OdDbTextPtr text = OdDbText::createObject();
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  OdDbMTextObjectContextDataPtr mtextData = OdDbMTextObjectContextData::createObject();
  OdDbTextObjectContextDataPtr textData = OdDbTextObjectContextData::createObject();
  struct Case { const char* name; OdDbTextImpl* impl; OdDbObjectContextData* data; };
  // Both rows call through the base implementation class, so the refusal has to follow the real
  // kind of the object: plain text data fits a text but not an attribute.
  const Case kCases[] = {
      {"text with multiline-text data", implOf<OdDbTextImpl>(text.get()), mtextData.get()},
      {"attribute with plain text data", implOf<OdDbTextImpl>(attribute.get()), textData.get()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    try {
      c.impl->setPosition(OdGePoint3d(1, 1, 0), c.data);
      // A missing error is recorded without leaving the loop, so the other case still runs.
      ADD_FAILURE() << "no error";
    } catch (const OdError_NotThatKindOfClass& e) {
      EXPECT_EQ(eNotThatKindOfClass, e.code());
    }
  }
}

TEST(TextPosition, MultilineAttributePartsSitOneHeightAlongTheUpDirection)
{
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  OdDbAttributeImpl* impl = implOf<OdDbAttributeImpl>(attribute.get());
  // With a height of 2 and up along the negative X axis, the point (1, 2, 3) puts the multiline
  // parts at (1 - 2, 2, 3) = (-1, 2, 3).
  impl->m_height = 2.0;
  impl->m_rotation = std::acos(0.0);  // a quarter turn: up is the negative X axis
  impl->m_pMText = OdDbMText::createObject();
  OdDbMTextImpl* mtext = implOf<OdDbMTextImpl>(impl->m_pMText.get());
  // One empty fragment stands in for a finished layout, so that it shows whether the cache was
  // dropped or kept.
  mtext->m_fragmentCache.append(MTextItem());

  // Attribute data whose multiline-text data follows; not the default, so the embedded text stays.
  OdDbMTextAttributeObjectContextDataPtr data = OdDbMTextAttributeObjectContextData::createObject();
  data->setMTextContextData(OdDbMTextObjectContextData::createObject());
  const OdGePoint3d p(1, 2, 3);
  impl->setPosition(p, data.get());
  // The nested data takes the shifted point, and its layout flag is set, while the embedded text
  // keeps both its location and its cached fragment.
  expectNear(OdGePoint3d(-1, 2, 3), data->mtextContextData()->location());
  EXPECT_EQ(1, implOf<OdDbMTextObjectContextDataImpl>(data->mtextContextData().get())->m_textGeometry.m_layoutFlag);
  EXPECT_EQ(OdGePoint3d(), mtext->m_location);
  EXPECT_EQ(1u, mtext->m_fragmentCache.size());

  // Without context data the embedded text moves, its fragments are dropped and its layout
  // flag is set.
  impl->setPosition(p);
  expectNear(OdGePoint3d(-1, 2, 3), mtext->m_location);
  EXPECT_TRUE(mtext->m_fragmentCache.isEmpty());
  EXPECT_EQ(1, mtext->m_layoutFlag);
  // The attribute's own position is the given point itself; the shift by one height applies to the
  // multiline part only.
  EXPECT_EQ(OdGePoint2d(1, 2), impl->m_position);
}
