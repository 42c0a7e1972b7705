// OdDbBlockReference: run-time class, construction, the inserted block with its reference
// list entry, position, scale, rotation and normal.
#include "database/blocks/OdDbBlockReference.h"
#include <cmath>
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockReference, OdDbBlockReferenceImpl)

OdDbBlockReference::OdDbBlockReference(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBlockReference::~OdDbBlockReference() = default;

namespace
{
const double kTwoPi = 6.283185307179586476925286766559;

bool differ(double a, double b) { return std::fabs(std::fabs(a) - std::fabs(b)) > 1e-10; }
}  // namespace

bool odDbNormalizeAngle(double& angle)
{
  if (!std::isfinite(angle) || std::fabs(angle) > 1e15) {
    angle = 0.0;
    return false;
  }
  if (angle > kTwoPi)
    angle = std::fmod(angle, kTwoPi);
  else if (angle < 0.0)
    angle = std::fmod(angle, kTwoPi) + kTwoPi;
  return true;
}

OdDbObjectId OdDbBlockReference::blockTableRecord() const { return readImpl(this)->m_blockId; }

void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId) { writeImpl(this)->setBlockRecordId(blockId); }

OdGePoint3d OdDbBlockReference::position() const { return readImpl(this)->m_position; }
void OdDbBlockReference::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }
OdGeScale3d OdDbBlockReference::scaleFactors() const { return readImpl(this)->m_scale; }

void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
  if (!isWriteEnabled()) throw OdError(eNotOpenedForWrite);
  if (!OdDbBlockReferenceImpl::scaleValid(scale)) throw OdError(eInvalidInput);
  if (implOf(this)->uniformOnly() && (differ(scale.sx, scale.sy) || differ(scale.sx, scale.sz) || differ(scale.sy, scale.sz)))
    throw OdError(eCannotTransformByNonUniformScalingMatrix);
  writeImpl(this)->m_scale = scale;
}

double OdDbBlockReference::rotation() const { return readImpl(this)->m_rotation; }

void OdDbBlockReference::setRotation(double rotation)
{
  odDbNormalizeAngle(rotation);
  writeImpl(this)->m_rotation = rotation;
}

OdGeVector3d OdDbBlockReference::normal() const { return readImpl(this)->m_normal; }

void OdDbBlockReference::setNormal(const OdGeVector3d& normal)
{
  OdGeVector3d unit = normal;
  int status = 0;
  unit.normalize(odGeDefaultTolerance, status);
  if (status != 0) throw OdError(eInvalidInput);
  OdDbBlockReferenceImpl* impl = writeImpl(this);
  const OdGePoint3d inPlane = impl->positionInEcs();
  impl->m_normal = unit;
  impl->setPositionFromEcs(inPlane);
}
