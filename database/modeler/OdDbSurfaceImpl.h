// The implementation of the surface: the modeler part and the two isoline counts. Internal to
// database/.
#pragma once
#include <functional>
#include "database/modeler/OdDbModelerGeometryImpl.h"

class OdDbSurfaceImpl;
ODDB_IMPL_OF(OdDbSurface, OdDbSurfaceImpl);

// The groups of a surface kind's DXF subclass: each code in turn, up to the end of the object
// data, handed to group, which reads its value or leaves it to be skipped; a result other than
// eOk ends the reading with it, and an OdError raised on the way gives eBadDxfSequence.
OdResult odDbReadSurfaceGroups(OdDbDxfFiler* filer, const std::function<OdResult(int code)>& group);

class OdDbSurfaceImpl : public OdDbModelerGeometryImpl
{
public:
  // 16-bit values in 32-bit words: files give them sign-extended, the setters zero-extended.
  OdInt32 m_uIsolines = 6;
  OdInt32 m_vIsolines = 6;

  // A surface shows its own isolines, not the drawing's ISOLINES: the two words as they are
  // (a count below zero draws none that way).
  unsigned drawingMode() const override { return OdModelerGeometry::kDrawIsolinePair; }
  bool isolinePair(OdInt32 pair[2]) const override
  {
    pair[0] = m_uIsolines;
    pair[1] = m_vIsolines;
    return true;
  }
};

// The surfaces whose records a save to a release before 2007 marks as saved by an older object
// version (extruded and swept): the mark goes on at the save and comes off at the load.
class OdDbMarkedSurfaceImpl : public OdDbSurfaceImpl
{
public:
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
};
