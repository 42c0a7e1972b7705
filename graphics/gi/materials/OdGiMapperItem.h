// OdGiMapperItem: what a rendering device keeps per material for texture mapping: the mapper
// item entry of the material's first channel (made when a material using the channel arrives,
// dropped when one without it does), with the entity record, key and matrix of the last mapping
// so that the device can ask whether a cached mapping still fits. OdGiMapperRenderItem adds one
// entry for each of six further channels (channel flags 0x02 to 0x40: specular, reflection,
// opacity, bump, refraction and normal maps after the diffuse one).
#pragma once
#include "graphics/conveyor/vectorizer/OdGiMaterialTraitsData.h"
#include "graphics/gi/materials/OdGiMapperItemEntry.h"

class OdGiMapperItem : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMapperItem);
  // With the channel's flag set in the material: its entry (made when there is none) takes the
  // channel's mapper record (under the entity's record, when given), then updates its transforms;
  // without the flag the entry is dropped. entity and autoTransform may be null.
  virtual void setMaterialMapper(const OdGiMapperData* entity, const OdGiMaterialTraitsData& material,
                                 const OdGeMatrix3d* autoTransform) = 0;
  virtual OdGiMapperItemEntryPtr entry() const = 0;
  // setMaterialMapper, then the entity record, key and matrix (identity when none) are kept.
  virtual void setMapping(const OdGiMapperData* entity, const OdGiMaterialTraitsData& material,
                          const OdGeMatrix3d* matrix, OdUInt32 key) = 0;
  // Each only for an entry that depends on it; update: updateTransforms after.
  virtual void setModelMatrix(const OdGeMatrix3d& matrix, bool update) = 0;
  virtual void setObjectExtents(const OdGeExtents3d& extents, bool update) = 0;
  virtual void setObjectExtents(OdUInt32 count, const OdGePoint3d* points, bool update) = 0;
  virtual void setObjectMatrix(const OdGeMatrix3d& matrix, bool update) = 0;
  virtual void setBaseTransform(const OdGeMatrix3d& matrix, bool update) = 0;
  // The kept matrix within 1e-10.
  virtual bool isSameMatrix(const OdGeMatrix3d& matrix) const = 0;
  // The kept entity record (both null, or both given and equal), key and, when given, matrix.
  virtual bool isSameMapping(const OdGiMapperData* entity, OdUInt32 key, const OdGeMatrix3d* matrix) const = 0;
  virtual bool isSameKey(OdUInt32 key) const = 0;
  // The entry's answers; without an entry true for hasEntityMapper, false for the others.
  virtual bool hasEntityMapper() const = 0;
  virtual bool usesObjectMatrix() const = 0;
  virtual bool usesModelMatrix() const = 0;
  virtual bool dependsOnObject() const = 0;
  virtual bool dependsOnVertices() const = 0;
  virtual void setVertexExtents(const OdGeExtents3d& extents) = 0;
  virtual void setVertices(OdUInt32 count, const OdGePoint3d* points) = 0;
  virtual void setVertexTransform(const OdGeMatrix3d& matrix, bool onlyIfVertexDependent) = 0;
};
typedef OdSmartPtr<OdGiMapperItem> OdGiMapperItemPtr;

class OdGiMapperRenderItem : public OdGiMapperItem
{
public:
  KIT_RX_DECLARE(OdGiMapperRenderItem);
  enum { kChannels = 6 };
  // Channel 1 to 6 (flag 2^channel): as setMaterialMapper for that channel's entry.
  virtual void setChannelMaterialMapper(int channel, const OdGiMapperData* entity,
                                        const OdGiMaterialTraitsData& material, const OdGeMatrix3d* autoTransform) = 0;
  // The channel's entry, or null (also for a channel out of 1 to 6).
  virtual OdGiMapperItemEntryPtr channelEntry(int channel) const = 0;
};
typedef OdSmartPtr<OdGiMapperRenderItem> OdGiMapperRenderItemPtr;
