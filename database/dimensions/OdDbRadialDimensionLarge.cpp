// OdDbRadialDimensionLarge: run-time class, construction and filing.
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbRadialDimensionLargeImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

// Defines the large radial dimension, which adds an override centre and a jog point to the centre
// and chord point. The points are members of the implementation and are filed in its DWG and DXF
// records, while the jog angle and the extension arc are reached through dimension variables and
// override functions. Saving to an old release replaces the dimension by exploded geometry instead
// of filing it.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRadialDimensionLarge, OdDbRadialDimensionLargeImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRadialDimensionLarge, OdDbRadialDimensionLarge_pseudoConstructor)

OdDbRadialDimensionLarge::OdDbRadialDimensionLarge(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbRadialDimensionLarge::~OdDbRadialDimensionLarge() = default;

namespace {

// The centre (the definition point), the chord point, a leader length the kind does not
// keep (written 0), the override centre and the jog point.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRadialDimensionLargeImpl> fileDwg(Io& io, Self& d)
{
  io.point3d(d.m_defPoint);
  io.point3d(d.m_chordPoint);
  // Holds the place of the leader length between the chord point and the override centre. Without
  // it, the two points after it would be read from the wrong position in existing records.
  io.constReal(0.0);
  io.point3d(d.m_overrideCenter);
  io.point3d(d.m_jogPoint);
}

// Group 40 is always 0 (a value read is dropped).
using RadialDimensionLargeRows = DxfRows<OdDbRadialDimensionLargeImpl>;
// Rows are matched by group number, and their order differs from the DWG record, where the chord
// point comes first. None is marked for R12, as prepareForSave explodes the dimension for that
// release.
const DxfTable<OdDbRadialDimensionLargeImpl> kRadialLargeDxf(
    OD_T("AcDbRadialDimensionLarge"),
    {
        RadialDimensionLargeRows::field(13, &OdDbRadialDimensionLargeImpl::m_overrideCenter),
        RadialDimensionLargeRows::field(14, &OdDbRadialDimensionLargeImpl::m_jogPoint),
        RadialDimensionLargeRows::field(15, &OdDbRadialDimensionLargeImpl::m_chordPoint),
        RadialDimensionLargeRows::computed<double>(40,
                                                   [](const OdDbRadialDimensionLargeImpl&) { return 0.0; }),
    });
}  // namespace

ODDB_DEFINE_FILING(OdDbRadialDimensionLarge, OdDbDimension, kRadialLargeDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDbRadialDimensionLarge, OdGePoint3d, center, setCenter, m_defPoint)
ODDB_DIMENSION_ACCESSORS(OdDbRadialDimensionLarge, OdGePoint3d, chordPoint, setChordPoint, m_chordPoint)
ODDB_DIMENSION_ACCESSORS(OdDbRadialDimensionLarge, OdGePoint3d, overrideCenter, setOverrideCenter,
                         m_overrideCenter)
ODDB_DIMENSION_ACCESSORS(OdDbRadialDimensionLarge, OdGePoint3d, jogPoint, setJogPoint, m_jogPoint)

double OdDbRadialDimensionLarge::jogAngle() const { return dimjogang(); }
// The angle is the dimension's DIMJOGANG value, so changing that variable changes the jog angle
// too.
void OdDbRadialDimensionLarge::setJogAngle(double angle) { setDimjogang(angle); }
double OdDbRadialDimensionLarge::radialExtension1() const { return odDimRadialExtArcStartAngle(this); }
void OdDbRadialDimensionLarge::setRadialExtension1(double angle) { odDimSetRadialExtArcStartAngle(this, angle); }
double OdDbRadialDimensionLarge::radialExtension2() const { return odDimRadialExtArcEndAngle(this); }
void OdDbRadialDimensionLarge::setRadialExtension2(double angle) { odDimSetRadialExtArcEndAngle(this, angle); }
bool OdDbRadialDimensionLarge::hasRadialExtension() const { return odDimRadialExtArcOn(this); }

// ---- saving in older releases --------------------------------------------------------------

void OdDbRadialDimensionLargeImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // R12 and older always explode; with save type 1 the limit rises to R14. A save to R13 therefore
  // explodes with type 1 and keeps the dimension with any other type.
  if (version <= kDbRelease12 || (saveType == 1 && version <= kDbRelease14)) {
    odDbExplodeToAnonymousBlock(static_cast<OdDbEntity*>(object), version, true);
    // The base preparation is skipped for a dimension that has been exploded.
    return;
  }
  OdDbDimensionImpl::prepareForSave(object, saveType, version);
}

// ---- transform ------------------------------------------------------------------------------

OdResult OdDbRadialDimensionLargeImpl::transformBy(const OdGeMatrix3d& xform, bool copy)
{
  // Must be read before the base call, as carryHorizontalRotation compares the plane before the
  // transform with the one after it.
  const OdGeVector3d oldNormal = m_normal;
  const OdResult result = OdDbDimensionImpl::transformBy(xform, copy);
  if (result != eOk) return result;
  // The centre is not in this list because it is the base's definition point. These three points
  // move only once the base has succeeded, so a refused transform leaves them as they were.
  m_chordPoint.transformBy(xform);
  m_overrideCenter.transformBy(xform);
  m_jogPoint.transformBy(xform);
  // Done for a copy only; a transform in place leaves the horizontal rotation to the base call.
  if (copy) carryHorizontalRotation(xform, oldNormal);
  return eOk;
}
