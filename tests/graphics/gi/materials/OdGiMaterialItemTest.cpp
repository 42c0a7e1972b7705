// The material items: fresh entries in place of the held ones, the attached object and the tag,
// channels kept apart.
#include <gtest/gtest.h>
#include "graphics/gi/materials/OdGiMaterialItem.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
namespace materialItemTestFile
{
// Drives a plain material item and then a render item through their texture entries, attached
// object, tag and channels. Creating an entry replaces the one held, which the reference counts
// make visible. Channel entries are kept separately from the item's own texture entry.
TEST(MaterialItem, EntriesAreFreshTheObjectAndTagAreTheDevicesAndChannelsStayApart)
{
  GraphicsKitScope kit;
  OdGiMaterialItemPtr item = madeByClass<OdGiMaterialItem>();
  ASSERT_FALSE(item.isNull());
  EXPECT_FALSE(item->hasTextureEntry());
  OdGiMaterialTextureEntryPtr first = item->createTextureEntry();
  OdGiMaterialTextureEntryPtr second = item->createTextureEntry();
  ASSERT_FALSE(first.isNull());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(second.get(), item->textureEntry().get());
  // The one reference left is the local pointer's.
  EXPECT_EQ(1, first->numRefs()) << "the first is no longer held by the item";
  OdRxObjectPtr object(madeByClass<OdGiMaterialTextureManager>().get());
  item->setAttachedObject(object);
  // Taken after the first attach, so attaching the same object again must leave the count
  // balanced.
  const OdInt32 refs = object->numRefs();
  item->setAttachedObject(object);
  EXPECT_EQ(refs, object->numRefs());
  EXPECT_EQ(object.get(), item->attachedObject().get());

  OdGiMaterialRenderItemPtr render = madeByClass<OdGiMaterialRenderItem>();
  ASSERT_FALSE(render.isNull());
  render->setTag(5);
  EXPECT_EQ(5, render->tag());
  EXPECT_FALSE(render->tagDiffers(5));
  EXPECT_TRUE(render->tagDiffers(6));
  // Removing an entry that was never created is allowed.
  render->removeChannelEntry(2);
  EXPECT_FALSE(render->hasChannelEntry(2));
  ASSERT_FALSE(render->createChannelEntry(3).isNull());
  for (int channel = 1; channel <= 6; ++channel) EXPECT_EQ(channel == 3, render->hasChannelEntry(channel)) << channel;
  EXPECT_FALSE(render->hasTextureEntry()) << "channel 0 untouched";
  // A channel number past 6 gives a null pointer and raises nothing.
  EXPECT_TRUE(render->createChannelEntry(7).isNull());
  render->createTextureEntry();
  EXPECT_TRUE(render->hasTextureEntry());
}
}  // namespace materialItemTestFile
}  // namespace
