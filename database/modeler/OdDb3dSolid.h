// OdDb3dSolid: the 3D solid entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDb3dSolid : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDb3dSolid);
  ODDB_DECLARE_FILING;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  OdSmartPtr<OdDbObject> decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3dSolid(OdDbObjectImpl* impl);
  ~OdDb3dSolid() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3dSolid> OdDb3dSolidPtr;
