// OdDbFaceRecord: the face of a polyface mesh, by vertex indices.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbFaceRecord : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbFaceRecord);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFaceRecord(OdDbObjectImpl* impl);
  ~OdDbFaceRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFaceRecord> OdDbFaceRecordPtr;
