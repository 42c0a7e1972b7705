// OdDbSpatialIndex: the spatial index of a block. The kit answers no spatial queries: the
// index makes no iterator, and a rebuild only notes its block. It carries its stored data
// through filing, and one read from a file (DWG or DXF) removes itself from its dictionary and
// is erased, so that it never reaches the output.
#pragma once
#include "database/objects/filters/OdDbIndex.h"

class OdDbSpatialIndex : public OdDbIndex
{
public:
  KIT_RX_DECLARE(OdDbSpatialIndex);

  // Always null.
  OdDbFilteredBlockIteratorPtr newFilteredIterator(const OdDbFilter* filter) const override;
  // Note the block of the update.
  void rebuildAll(OdDbIndexUpdateData* data) override;
  void rebuildChanged(OdDbBlockChangeIterator* changes) override;
  // The block the last rebuild named (never filed).
  OdDbObjectId indexedBlock() const;

  // The index base, six doubles, the byte count and bytes, the ids (soft pointers), and in a
  // file the bits after them as read. A file's index erases itself (result eObjectWasErased).
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // 100 "AcDbSpatialIndex", six 40, 90 and the ids as 330, 90 and the bytes as 310, then 1
  // "END ACDBSPATIALINDEX BINARY DATA". An index read with its marker erases itself.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbSpatialIndex(OdDbObjectImpl* impl);
  ~OdDbSpatialIndex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSpatialIndex> OdDbSpatialIndexPtr;
