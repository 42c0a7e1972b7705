// The mapper items: the entry follows the material's channel flag, the mapping kept is compared,
// and the render item keeps one entry per further channel the material uses.
#include <gtest/gtest.h>
#include "graphics/gi/materials/OdGiMapperItem.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
namespace mapperItemTestFile
{
TEST(MapperItem, TheEntryFollowsTheChannelFlagAndTheMappingKeptIsCompared)
{
  GraphicsKitScope kit;
  OdGiMapperItemPtr item = madeByClass<OdGiMapperItem>();
  ASSERT_FALSE(item.isNull());
  EXPECT_TRUE(item->entry().isNull());
  EXPECT_TRUE(item->hasEntityMapper()) << "without an entry";
  EXPECT_FALSE(item->dependsOnVertices());
  OdGiMaterialTraitsData material;
  material.m_channelFlags = 1;
  material.m_diffuseMap.mapper().projection = OdGiMapperItemEntry::kCylinder;
  OdGiMapperData entity;
  entity.projection = OdGiMapperItemEntry::kInheritProjection;
  entity.transform = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 2));
  item->setMapping(&entity, material, nullptr, 7);
  ASSERT_FALSE(item->entry().isNull());
  EXPECT_EQ(OdGiMapperItemEntry::kCylinder, item->entry()->mapper().projection) << "inherited from the material";
  EXPECT_TRUE(item->hasEntityMapper());
  EXPECT_FALSE(item->isSameMapping(nullptr, 7, nullptr)) << "an entity record was kept";
  EXPECT_TRUE(item->isSameMapping(&entity, 7, nullptr));
  EXPECT_TRUE(item->isSameMapping(&entity, 7, &OdGeMatrix3d::kIdentity));
  EXPECT_FALSE(item->isSameKey(8));
  // A clone holds a copy of the entry, not the entry.
  OdGiMapperItemPtr copy = OdGiMapperItem::castFrom(item->clone().get());
  ASSERT_FALSE(copy.isNull());
  ASSERT_FALSE(copy->entry().isNull());
  EXPECT_NE(item->entry().get(), copy->entry().get());
  EXPECT_EQ(OdGiMapperItemEntry::kCylinder, copy->entry()->mapper().projection);
  // A material without the channel drops the entry.
  material.m_channelFlags = 2;
  item->setMaterialMapper(nullptr, material, nullptr);
  EXPECT_TRUE(item->entry().isNull());
}

TEST(MapperItem, TheRenderItemKeepsAnEntryPerFurtherChannelItsMaterialUses)
{
  GraphicsKitScope kit;
  OdGiMapperRenderItemPtr item = madeByClass<OdGiMapperRenderItem>();
  ASSERT_FALSE(item.isNull());
  OdGiMaterialTraitsData material;
  material.m_channelFlags = 1 | 4;   // diffuse and reflection
  material.m_reflectionMap.mapper().projection = OdGiMapperItemEntry::kSphere;
  material.m_reflectionMap.mapper().autoTransform = OdGiMapperItemEntry::kModel;
  item->setMapping(nullptr, material, nullptr, 3);
  EXPECT_FALSE(item->entry().isNull());
  EXPECT_TRUE(item->channelEntry(1).isNull());
  ASSERT_FALSE(item->channelEntry(2).isNull());
  EXPECT_EQ(OdGiMapperItemEntry::kSphere, item->channelEntry(2)->mapper().projection);
  EXPECT_TRUE(item->channelEntry(0).isNull());
  EXPECT_TRUE(item->channelEntry(7).isNull());
  // Any entry that uses the model matrix makes the item use it; the channel takes the matrix.
  EXPECT_TRUE(item->usesModelMatrix());
  EXPECT_FALSE(item->hasEntityMapper());
  const OdGeMatrix3d model = OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0));
  item->setModelMatrix(model, true);
  EXPECT_TRUE(item->channelEntry(2)->autoModelMatrix().isEqualTo(model));
  EXPECT_TRUE(item->channelEntry(2)->vertexTransform().isEqualTo(model.inverse()));
  const OdGeMatrix3d base = OdGeMatrix3d::translation(OdGeVector3d(0, 1, 0));
  item->setBaseTransform(base, false);
  EXPECT_TRUE(item->entry()->baseTransform().isEqualTo(base));
  EXPECT_TRUE(item->channelEntry(2)->baseTransform().isEqualTo(base));
  try {
    item->copyFrom(madeByClass<OdGiMapperItem>().get());
    ADD_FAILURE() << "a plain item was taken for a render item";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotApplicable, e.code());
  }
}
}  // namespace mapperItemTestFile
}  // namespace
