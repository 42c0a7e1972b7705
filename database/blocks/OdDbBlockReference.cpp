// OdDbBlockReference: run-time class, construction, the inserted block with its reference
// list entry, the stored scale and the normal.
#include "database/blocks/OdDbBlockReference.h"
#include <cmath>
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

// Reads and changes the inserted block, scale and normal held in the implementation object,
// reached through readImpl for queries and writeImpl for setters. Changing the normal also moves
// the stored position, so the two are updated together. The angle helper is free-standing and
// works on its argument in place.
ODDB_DEFINE_MAP_CLASS(OdDbBlockReference, OdDbBlockReferenceImpl)

OdDbBlockReference::OdDbBlockReference(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBlockReference::~OdDbBlockReference() = default;

namespace
{
const double kTwoPi = 6.283185307179586476925286766559;
}  // namespace

bool odDbNormalizeAngle(double& angle)
{
  if (!std::isfinite(angle) || std::fabs(angle) > 1e15) {
    angle = 0.0;
    return false;
  }
  // Both ends of the range can come out: 5 pi/2 gives pi/2 and -pi/2 gives 3 pi/2, but -2 pi gives
  // 2 pi, not 0.
  if (angle > kTwoPi)
    angle = std::fmod(angle, kTwoPi);
  else if (angle < 0.0)
    angle = std::fmod(angle, kTwoPi) + kTwoPi;
  return true;
}

OdDbObjectId OdDbBlockReference::blockTableRecord() const { return readImpl(this)->m_blockId; }

void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId) { writeImpl(this)->setBlockRecordId(blockId); }

// The stored scale, even where position() and rotation() answer from the current annotation
// scale's data.
OdGeScale3d OdDbBlockReference::scaleFactors() const { return readImpl(this)->m_scale; }

OdGeVector3d OdDbBlockReference::normal() const { return readImpl(this)->m_normal; }

void OdDbBlockReference::setNormal(const OdGeVector3d& normal)
{
  OdGeVector3d unit = normal;
  int status = 0;
  unit.normalize(odGeDefaultTolerance, status);
  // Thrown before writeImpl, so a zero-length normal leaves the reference untouched.
  if (status != 0) throw OdError(eInvalidInput);
  OdDbBlockReferenceImpl* impl = writeImpl(this);
  // Must be taken while m_normal is still the old one; the same plane coordinates are then placed
  // under the new normal.
  const OdGePoint3d inPlane = impl->positionInEcs();
  impl->m_normal = unit;
  impl->setPositionFromEcs(inPlane);
}
