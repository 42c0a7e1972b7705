// The material items of rendering devices.
#include "graphics/gi/materials/OdGiMaterialItem.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Implements the two device-side material items and registers each with a factory, so that
// instances come from the class registry. Texture entries and the render item's inner item are
// made through their own registered classes, and an unregistered class ends in eNotInitializedYet.
// The render item does not inherit the plain item's code: it owns one and forwards the
// first-channel, attached-object and tag calls to it, adding only its own array of further
// entries.
OdGiMaterialTextureEntryPtr freshEntry()
{
  OdRxClass* cls = OdGiMaterialTextureEntry::desc();
  OdGiMaterialTextureEntryPtr entry =
      cls ? OdGiMaterialTextureEntry::castFrom(cls->createInstance().get()) : OdGiMaterialTextureEntryPtr();
  if (entry.isNull()) throw OdError(eNotInitializedYet);
  return entry;
}

class OdGiMaterialItemImpl : public OdGiMaterialItem
{
public:
  OdGiMaterialTextureEntryPtr textureEntry() const override { return m_entry; }
  OdGiMaterialTextureEntryPtr createTextureEntry() override
  {
    // The old entry goes first, so if freshEntry throws the item is left with no entry rather than
    // the previous one.
    removeTextureEntry();
    m_entry = freshEntry();
    return m_entry;
  }
  void removeTextureEntry() override { m_entry.release(); }
  bool hasTextureEntry() const override { return !m_entry.isNull(); }
  OdRxObjectPtr attachedObject() const override { return m_attached; }
  void setAttachedObject(OdRxObjectPtr object) override
  {
    if (object.get() != m_attached.get()) m_attached = object;
  }
  OdInt32 tag() const override { return m_tag; }
  void setTag(OdInt32 tag) override { m_tag = tag; }
  bool tagDiffers(OdInt32 tag) const override { return tag != m_tag; }

private:
  OdGiMaterialTextureEntryPtr m_entry;
  OdRxObjectPtr m_attached;
  OdInt32 m_tag = 0;
};

class OdGiMaterialRenderItemImpl : public OdGiMaterialRenderItem
{
public:
  // OdGiMaterialItem must be registered before a render item is constructed; the forwarding
  // methods then use m_item without a null check.
  OdGiMaterialRenderItemImpl()
  {
    OdRxClass* cls = OdGiMaterialItem::desc();
    m_item = cls ? OdGiMaterialItem::castFrom(cls->createInstance().get()) : OdGiMaterialItemPtr();
    if (m_item.isNull()) throw OdError(eNotInitializedYet);
  }
  OdGiMaterialTextureEntryPtr textureEntry() const override { return m_item->textureEntry(); }
  OdGiMaterialTextureEntryPtr createTextureEntry() override { return m_item->createTextureEntry(); }
  void removeTextureEntry() override { m_item->removeTextureEntry(); }
  bool hasTextureEntry() const override { return m_item->hasTextureEntry(); }
  OdRxObjectPtr attachedObject() const override { return m_item->attachedObject(); }
  void setAttachedObject(OdRxObjectPtr object) override { m_item->setAttachedObject(object); }
  OdInt32 tag() const override { return m_item->tag(); }
  void setTag(OdInt32 tag) override { m_item->setTag(tag); }
  bool tagDiffers(OdInt32 tag) const override { return m_item->tagDiffers(tag); }
  OdGiMaterialTextureEntryPtr channelEntry(int channel) const override
  {
    return valid(channel) ? m_channels[channel - 1] : OdGiMaterialTextureEntryPtr();
  }
  OdGiMaterialTextureEntryPtr createChannelEntry(int channel) override
  {
    // Channels count from 1 and the array from 0: channel 6 is m_channels[5], while 0 and 7 give a
    // null pointer and change nothing.
    if (!valid(channel)) return OdGiMaterialTextureEntryPtr();
    removeChannelEntry(channel);
    m_channels[channel - 1] = freshEntry();
    return m_channels[channel - 1];
  }
  void removeChannelEntry(int channel) override
  {
    if (valid(channel)) m_channels[channel - 1].release();
  }
  bool hasChannelEntry(int channel) const override { return valid(channel) && !m_channels[channel - 1].isNull(); }

private:
  static bool valid(int channel) { return channel >= 1 && channel <= kChannels; }
  OdGiMaterialItemPtr m_item;
  OdGiMaterialTextureEntryPtr m_channels[kChannels];
};

OdRxObjectPtr createMaterialItem()
{
  // The temporary from createObject lives to the end of the full expression, so the object stays
  // held while the base-typed pointer is built.
  return OdRxObjectPtr(OdRxObjectImpl<OdGiMaterialItemImpl>::createObject().get());
}
OdRxObjectPtr createMaterialRenderItem()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiMaterialRenderItemImpl>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiMaterialItem, OdRxObject, createMaterialItem);
KIT_RX_DEFINE_CONS(OdGiMaterialRenderItem, OdGiMaterialItem, createMaterialRenderItem);
