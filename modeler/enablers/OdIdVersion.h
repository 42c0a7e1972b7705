// OdIdVersion: the marker object of the drawing-view data. Its DWG data is one 32-bit version,
// read and dropped, always written as 1; DXF holds only the common object data.
#pragma once
#include "database/objects/OdDbObject.h"

class OdIdVersion : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdIdVersion);
  // The common object fields, then the version (dropped); a failure of the common part
  // passes unchanged.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;

protected:
  explicit OdIdVersion(OdDbObjectImpl* impl);
  ~OdIdVersion() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdIdVersion> OdIdVersionPtr;
