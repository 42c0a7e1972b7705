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

OdDbBlockTableRecordPtr openBlock(const OdDbObjectId& id, OdDbObject::OpenMode mode, bool openErased = false)
{
  OdDbObjectPtr object;
  if (id.isNull() || id.openObjectResult(object, mode, openErased) != eOk) return OdDbBlockTableRecordPtr();
  return OdDbBlockTableRecord::castFrom(object.get());
}

bool scaleComponentValid(double value)
{
  const double size = std::fabs(value);
  return size > 1e-15 && size < 1e99;
}

bool differ(double a, double b) { return std::fabs(std::fabs(a) - std::fabs(b)) > 1e-10; }

bool isZAxis(const OdGeVector3d& v)
{
  return std::fabs(v.x) <= 1e-10 && std::fabs(v.y) <= 1e-10 && std::fabs(v.z - 1.0) <= 1e-10;
}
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

void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId)
{
  OdDbBlockReferenceImpl* impl = writeImpl(this);
  if (impl->m_blockId == blockId) return;
  const OdDbObjectId self = impl->m_id;
  if (impl->m_registered && !self.isNull()) {
    OdDbBlockTableRecordPtr old = openBlock(impl->m_blockId, kForWrite, true);
    if (!old.isNull()) old->removeBlockReferenceId(self);
    impl->m_registered = false;
  }
  impl->m_blockId = blockId;
  if (self.isNull()) return;
  OdDbBlockTableRecordPtr block = openBlock(blockId, kForWrite);
  if (!block.isNull()) impl->m_registered = block->addBlockReferenceId(self);
}

OdGePoint3d OdDbBlockReference::position() const { return readImpl(this)->m_position; }
void OdDbBlockReference::setPosition(const OdGePoint3d& position) { writeImpl(this)->m_position = position; }
OdGeScale3d OdDbBlockReference::scaleFactors() const { return readImpl(this)->m_scale; }

void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
  if (!isWriteEnabled()) throw OdError(eNotOpenedForWrite);
  if (!scaleComponentValid(scale.sx) || !scaleComponentValid(scale.sy) || !scaleComponentValid(scale.sz))
    throw OdError(eInvalidInput);
  OdDbBlockTableRecordPtr block = openBlock(implOf(this)->m_blockId, kForRead);
  if (!block.isNull() && block->blockScaling() == 1 &&
      (differ(scale.sx, scale.sy) || differ(scale.sx, scale.sz) || differ(scale.sy, scale.sz)))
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
  OdGePoint3d inPlane = impl->m_position;
  if (!isZAxis(impl->m_normal)) inPlane = OdGeMatrix3d::worldToPlane(impl->m_normal) * inPlane;
  impl->m_normal = unit;
  impl->m_position = isZAxis(unit) ? inPlane : OdGeMatrix3d::planeToWorld(unit) * inPlane;
}

void OdDbBlockReference::subClose()
{
  OdDbEntity::subClose();
  OdDbBlockReferenceImpl* impl = implOf(this);
  if (impl->m_registered || impl->m_id.isNull() || impl->m_blockId.isNull()) return;
  if (!isModified() && !isModifiedGraphics()) return;
  OdDbBlockTableRecordPtr block = openBlock(impl->m_blockId, kForWrite);
  if (!block.isNull()) impl->m_registered = block->addBlockReferenceId(impl->m_id);
}
