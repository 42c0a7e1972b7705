// OdDbFaceRecord: one face of a polyface mesh: four vertex numbers counted from 1 (0: no
// corner); a negative number -n names vertex n and hides the edge that starts there.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbFaceRecord : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbFaceRecord);

  // Index 0 to 3; OdError eInvalidIndex beyond.
  OdInt16 getVertexAt(OdUInt16 index) const;
  void setVertexAt(OdUInt16 index, OdInt16 vertexNumber);
  bool isEdgeVisibleAt(OdUInt16 index) const;
  void makeEdgeVisibleAt(OdUInt16 index);
  void makeEdgeInvisibleAt(OdUInt16 index);

  // The owning mesh's face count follows erasing and un-erasing.
  OdResult subErase(bool erasing) override;
  // 35: a face record has no extents of its own.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFaceRecord(OdDbObjectImpl* impl);
  ~OdDbFaceRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFaceRecord> OdDbFaceRecordPtr;
