// OdDbPlaceHolder: an object that only holds a place in a dictionary.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbPlaceHolder : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbPlaceHolder);

  // DXF of R14 and older holds the subclass marker, newer releases nothing; reading skips
  // whatever follows the marker. DWG holds the object part alone.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPlaceHolder(OdDbObjectImpl* impl);
  ~OdDbPlaceHolder() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPlaceHolder> OdDbPlaceHolderPtr;
