// OdDbBody: the body entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbBody : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBody);
  ODDB_DECLARE_FILING;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  OdSmartPtr<OdDbObject> decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBody(OdDbObjectImpl* impl);
  ~OdDbBody() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBody> OdDbBodyPtr;
