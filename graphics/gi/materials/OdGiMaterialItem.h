// OdGiMaterialItem: what a rendering device keeps for one material: the texture entry of its
// first channel, an object and a tag of the device's own. OdGiMaterialRenderItem adds an entry
// for each of six further channels (the channels of the mapper render item).
#pragma once
#include "graphics/gi/materials/OdGiMaterialTextureEntry.h"

class OdGiMaterialItem : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMaterialItem);
  virtual OdGiMaterialTextureEntryPtr textureEntry() const = 0;
  // A fresh entry (made through its class) in place of the one held.
  virtual OdGiMaterialTextureEntryPtr createTextureEntry() = 0;
  virtual void removeTextureEntry() = 0;
  virtual bool hasTextureEntry() const = 0;
  virtual OdRxObjectPtr attachedObject() const = 0;
  virtual void setAttachedObject(OdRxObjectPtr object) = 0;
  virtual OdInt32 tag() const = 0;
  virtual void setTag(OdInt32 tag) = 0;
  virtual bool tagDiffers(OdInt32 tag) const = 0;
};
typedef OdSmartPtr<OdGiMaterialItem> OdGiMaterialItemPtr;

class OdGiMaterialRenderItem : public OdGiMaterialItem
{
public:
  KIT_RX_DECLARE(OdGiMaterialRenderItem);
  enum { kChannels = 6 };
  // Channel 1 to 6; another channel has no entry and takes none.
  virtual OdGiMaterialTextureEntryPtr channelEntry(int channel) const = 0;
  virtual OdGiMaterialTextureEntryPtr createChannelEntry(int channel) = 0;
  virtual void removeChannelEntry(int channel) = 0;
  virtual bool hasChannelEntry(int channel) const = 0;
};
typedef OdSmartPtr<OdGiMaterialRenderItem> OdGiMaterialRenderItemPtr;
