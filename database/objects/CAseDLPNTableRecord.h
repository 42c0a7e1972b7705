// CAseDLPNTableRecord: a record of the old database-link tables ("OBJECT_PTR"). It holds no
// data of its own: it files the common object part alone, so that such records are read and
// written as objects of a known class.
#pragma once
#include "database/objects/OdDbObject.h"

class CAseDLPNTableRecord : public OdDbObject
{
public:
  KIT_RX_DECLARE(CAseDLPNTableRecord);

protected:
  explicit CAseDLPNTableRecord(OdDbObjectImpl* impl);
  ~CAseDLPNTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<CAseDLPNTableRecord> CAseDLPNTableRecordPtr;
