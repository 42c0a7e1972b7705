// OdDbLayerIndex: the layer index of a block, per layer the ids of the block's entities on it
// (each list kept in an id buffer the index owns). With a layer filter it makes the iterator
// that hands out the entities of the filter's layers, layer by layer in the filter's order.
// The kit never rebuilds it: an index is used as it was read or built, while it is current.
#pragma once
#include "database/objects/filters/OdDbIndex.h"
#include "runtime/OdString.h"

class OdDbLayerIndex : public OdDbIndex
{
public:
  KIT_RX_DECLARE(OdDbLayerIndex);

  // An iterator over the id buffers of the filter's layers when the index is current and the
  // filter valid for the index's drawing; null otherwise. Another filter class raises
  // OdError_NotThatKindOfClass; a filter layer the index lacks raises OdError
  // eNullObjectId when the iterator is made.
  OdDbFilteredBlockIteratorPtr newFilteredIterator(const OdDbFilter* filter) const override;

  // The entries (open for read): layer name, id count as filed, id buffer.
  OdUInt32 numEntries() const;
  OdString layerAt(OdUInt32 index) const;
  OdUInt32 idCountAt(OdUInt32 index) const;
  OdDbObjectId bufferIdAt(OdUInt32 index) const;
  // Appends an entry; the index owns the buffer (open for write).
  void addEntry(const OdString& layerName, const OdDbObjectId& bufferId, OdUInt32 idCount);
  // The buffer of the first entry whose layer name equals the name in any letter case, or null.
  OdDbObjectId bufferIdOf(const OdString& layerName) const;

  // The index base; then, in a file or for an id filer only, the entries (count, then per
  // entry id count, name and buffer as a hard owner). Other filers carry the base only.
  // DXF: 100 "AcDbLayerIndex", per entry 8 name, 360 buffer, 90 id count (a 90 ends an entry).
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbLayerIndex(OdDbObjectImpl* impl);
  ~OdDbLayerIndex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLayerIndex> OdDbLayerIndexPtr;
