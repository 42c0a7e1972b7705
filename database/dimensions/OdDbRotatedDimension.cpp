// OdDbRotatedDimension: run-time class, construction and filing.
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/dimensions/OdDbDimensionR12Dwg.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbRotatedDimensionImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeMatrix3d.h"

// Files a linear dimension to DWG, DXF and R12 and keeps its rotation right under a transform. The
// public class only forwards to the implementation object, which inherits the points and oblique
// angle from the aligned dimension and adds one angle. Each filing form handles the base data
// first and the rotation with or after the aligned part, and reading and writing follow the same
// sequence. A transform likewise runs the aligned step before it maps the angle.
ODDB_DEFINE_MAP_CLASS(OdDbRotatedDimension, OdDbRotatedDimensionImpl)

OdDbRotatedDimension::OdDbRotatedDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbRotatedDimension::~OdDbRotatedDimension() = default;

namespace {

// The aligned part, then the rotation.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRotatedDimensionImpl> fileDwg(Io& io, Self& d)
{
  // The aligned fields come first because DWG values carry no tags: position alone tells the
  // reader which value is the rotation. The template serves both directions, so one order covers
  // reading and writing.
  OdDbRotatedDimensionImpl::fileAlignedDwg(io, d);
  io.real(d.m_rotation);
}

// The rotation goes in the aligned subclass; the rotated subclass holds no group. R12: the
// extension-line points (3D in every version), the rotation and the oblique angle.
using RotatedDimensionRows = DxfRows<OdDbRotatedDimensionImpl>;
// Groups 50 and 52 each have a second row for R12 only, with 0.0 as the optional value, so the two
// record layouts can differ without a second table.
const DxfTable<OdDbRotatedDimensionImpl> kAlignedPartDxf(
    OD_T("AcDbAlignedDimension"),
    {
        RotatedDimensionRows::field(13, &OdDbRotatedDimensionImpl::m_xLine1Point).r12(),
        RotatedDimensionRows::field(14, &OdDbRotatedDimensionImpl::m_xLine2Point).r12(),
        RotatedDimensionRows::field(50, &OdDbRotatedDimensionImpl::m_rotation),
        RotatedDimensionRows::field(50, &OdDbRotatedDimensionImpl::m_rotation).opt(0.0).r12Only(),
        RotatedDimensionRows::field(52, &OdDbRotatedDimensionImpl::m_obliqueAngle).readOnly(),
        RotatedDimensionRows::field(52, &OdDbRotatedDimensionImpl::m_obliqueAngle).opt(0.0).r12Only(),
    });
// The table has no rows but still takes its turn after the aligned part, because the record names
// this subclass too.
const DxfTable<OdDbRotatedDimensionImpl> kRotatedDxf(OD_T("AcDbRotatedDimension"), {});
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbRotatedDimension, OdDbDimension, , DEF, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbRotatedDimension::readDxfFields(OdDbDxfFiler* filer)
{
  // The order is base, aligned, rotated, matching the writer below. The first result other than
  // eOk ends the read, so later parts are not tried on a filer that has already failed.
  const OdResult result = OdDbDimension::readDxfFields(filer);
  if (result != eOk) return result;
  OdDbRotatedDimensionImpl* impl = implOf(this);
  const OdResult aligned = kAlignedPartDxf.read(filer, *impl, this);
  if (aligned != eOk) return aligned;
  return kRotatedDxf.read(filer, *impl, this);
}

void OdDbRotatedDimension::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbRotatedDimensionImpl* impl = readImpl(this);
  OdDbDimension::writeDxfFields(filer);
  kAlignedPartDxf.write(filer, *impl, this);
  kRotatedDxf.write(filer, *impl, this);
}

ODDB_DIMENSION_R12_ROWS(OdDbRotatedDimensionImpl, kAlignedPartDxf)

// ---- accessors ---------------------------------------------------------------------------

ODDB_DIMENSION_ACCESSORS(OdDbRotatedDimension, OdGePoint3d, xLine1Point, setXLine1Point, m_xLine1Point)
ODDB_DIMENSION_ACCESSORS(OdDbRotatedDimension, OdGePoint3d, xLine2Point, setXLine2Point, m_xLine2Point)
ODDB_DIMENSION_ACCESSORS(OdDbRotatedDimension, OdGePoint3d, dimLinePoint, setDimLinePoint, m_defPoint)
ODDB_DIMENSION_ACCESSORS(OdDbRotatedDimension, double, oblique, setOblique, m_obliqueAngle)
ODDB_DIMENSION_ACCESSORS(OdDbRotatedDimension, double, rotation, setRotation, m_rotation)

// ---- transform ------------------------------------------------------------------------------

OdResult OdDbRotatedDimensionImpl::transformBy(const OdGeMatrix3d& xform, bool copy)
{
  // Kept before the aligned step runs, since that step may change m_normal and the angle was
  // measured in the old plane.
  const OdGeVector3d oldNormal = m_normal;
  const OdResult result = OdDbAlignedDimensionImpl::transformBy(xform, copy);
  if (result != eOk) return result;
  // Reached only when the aligned step succeeded, so a refused transform leaves the rotation as it
  // was.
  m_rotation = transformedAngle(m_rotation, planeToPlane(xform, oldNormal));
  return eOk;
}

namespace
{
// R12 DWG: the aligned dimension's fields and the rotation as the angle.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRotatedDimensionImpl> fileR12Dwg(Io& io, Self& d)
{
  // The parts hold pointers into d, so the shared R12 routine reads or writes the members in place
  // and nothing has to be copied back afterwards.
  OdDbR12DwgDimensionParts<Self> parts;
  parts.p13 = &d.m_xLine1Point, parts.p14 = &d.m_xLine2Point, parts.oblique = &d.m_obliqueAngle;
  parts.angle = &d.m_rotation;
  odDbFileR12DwgDimension(io, d, parts);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbRotatedDimension)
