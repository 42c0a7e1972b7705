// OdDbMLeader: the multileader, one content (a multiline text or a block reference) joined to
// any number of leaders, each leader root with its leader lines. Its scale-dependent geometry
// lives in its context record (OdDbMLeaderImpl.h).
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdGiWorldDraw;

class OdDbMLeader : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbMLeader);

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // Draws the graphics its file stored with it (a multileader made in memory has none).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // A new multileader is marked with the "ACAD_MLEADERVER" data at its first close.
  void subClose() override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMLeader(OdDbObjectImpl* impl);
  ~OdDbMLeader() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMLeader> OdDbMLeaderPtr;

// Sets the extended data "ACAD_MLEADERVER" (one 1070 item, 2) on a multileader or a multileader
// style: an item holding 1 becomes 2, another value is left alone, an object without the data
// gets it and the application is registered in its drawing.
void stampMLeaderVersion(OdDbObject* object);
