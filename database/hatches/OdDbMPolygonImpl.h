// The implementation of the MPolygon entity: its record version, the private hatch and the
// count it only files. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/hatches/OdDbHatch.h"

class OdDbMPolygon;
class OdDbHatchImpl;

class OdDbMPolygonImpl : public OdDbEntityImpl
{
public:
  OdInt32 m_version = 1;     // DXF 70; an int16 in DWG
  OdDbHatchPtr m_hatch;      // owned; in no database; every loop a polyline loop
  OdInt32 m_storedCount = 0; // DXF 99, the DWG record's last field

  OdDbMPolygonImpl();
  ~OdDbMPolygonImpl() override;

  // The private hatch's implementation.
  OdDbHatchImpl* hatchImpl() const;

  // R12 and older hold no MPolygon: a save to them erases it.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;

  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d, const OdDbObject* polygon);
};
ODDB_IMPL_OF(OdDbMPolygon, OdDbMPolygonImpl);
