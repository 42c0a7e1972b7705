// OdDbBlockReference at annotation scales: the position, rotation and transform of the current
// scale's data, the setters that keep every scale's data in step, and the transform of the data.
#include <cmath>
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"

namespace
{
const double kAnnotationTwoPi = 6.283185307179586476925286766559;

OdDbContextDataSubManager* scalesOf(const OdDbObject* reference)
{
  OdDbContextDataManager* map = OdDbObjectImpl::getImpl(reference)->contextDataManager();
  return map ? map->getSubManager(OdString(kOdDbAnnotationScalesCollection)) : nullptr;
}

// Runs edit on the block-reference data of the annotation scales, each open for write while it
// runs (only the given one when only is set).
template <class Edit>
void editContexts(const OdDbObject* reference, const OdDbObjectContextData* only, Edit edit)
{
  OdDbContextDataSubManager* scales = scalesOf(reference);
  if (!scales) return;
  for (unsigned i = 0; i < scales->getDataCount(); ++i) {
    if (only && scales->entryAt(i).m_pData.get() != only) continue;
    {
      OdDbBlkRefObjectContextDataPtr data = OdDbBlkRefObjectContextData::castFrom(scales->writableAt(i).get());
      if (data.isNull()) continue;
      edit(data.get());
    }
    scales->closeAt(i);
  }
}

// The current scale's data, found without holding a reference to it: the data that an edit
// opens for write closes again only once no reference but the map's is left.
struct CurrentContext
{
  const OdDbObjectContextData* data = nullptr;  // kept alive by the map
  bool isDefault = false;
  explicit CurrentContext(const OdDbBlockReference* reference)
  {
    OdDbBlkRefObjectContextDataPtr found = OdDbBlockReferenceImpl::currentContext(reference);
    data = found.get();
    isDefault = data && found->isDefaultContext();
  }
};

bool differ(double a, double b) { return std::fabs(std::fabs(a) - std::fabs(b)) > 1e-10; }
}  // namespace

bool odGeDecomposeBlockTransform(const OdGeMatrix3d& xform, OdGePoint3d& origin, OdGeScale3d& scale,
                                 OdGeVector3d& normal, double& rotation)
{
  const OdGeVector3d z = xform.getCsZAxis();
  const double zLength = z.length();
  if (xform.getCsXAxis().length() == 0.0 || xform.getCsYAxis().length() == 0.0 || zLength == 0.0) return false;
  const OdGeVector3d unitZ = z / zLength;
  // The matrix seen from the plane of its Z axis: the X axis then lies in the plane.
  const OdGeMatrix3d inPlane = OdGeMatrix3d::worldToPlane(unitZ) * xform;
  OdGeScale3d lengths(inPlane.getCsXAxis().length(), inPlane.getCsYAxis().length(), inPlane.getCsZAxis().length());
  if (inPlane.det() <= 0.0) lengths.sx = -lengths.sx;
  const OdGeVector3d x = inPlane.getCsXAxis() / lengths.sx;
  double angle = std::atan2(x.y, x.x);
  if (angle < 0.0) angle += kAnnotationTwoPi;
  origin = xform.getCsOrigin();
  scale = lengths;
  normal = unitZ;
  rotation = angle;
  return true;
}

// ---- the implementation -----------------------------------------------------------------------

OdDbBlkRefObjectContextDataPtr OdDbBlockReferenceImpl::currentContext(const OdDbBlockReference* reference)
{
  return OdDbBlkRefObjectContextData::castFrom(odDbCurrentAnnotationContextData(reference).get());
}

OdGePoint3d OdDbBlockReferenceImpl::contextPosition(const OdDbBlkRefObjectContextData* context) const
{
  const OdGePoint3d inPlane = context->position();
  return odDbIsNonDefaultNormal(m_normal) ? OdGeMatrix3d::planeToWorld(m_normal) * inPlane : inPlane;
}

void OdDbBlockReferenceImpl::loadFromContextData(const OdDbBlkRefObjectContextData* context)
{
  if (!context) return;
  double rotation = context->rotation();
  odDbNormalizeAngle(rotation);
  m_rotation = rotation;
  m_position = contextPosition(context);
  m_scale = context->scaleFactors();
}

bool OdDbBlockReferenceImpl::isAnnotative() const
{
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForRead);
  return !block.isNull() && odDbIsAnnotativeByXData(block.get());
}

void OdDbBlockReferenceImpl::transformContexts(const OdDbObject* reference, const OdGeMatrix3d& xform) const
{
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForRead);
  const OdGePoint3d base = block.isNull() ? OdGePoint3d::kOrigin : block->origin();
  editContexts(reference, nullptr, [&](OdDbBlkRefObjectContextData* data) {
    // The block's base point is taken back out, so that the origin is the insertion point.
    const OdGeMatrix3d moved =
        xform * computeBlockTransform(data) * OdGeMatrix3d::translation(base - OdGePoint3d::kOrigin);
    OdGePoint3d origin;
    OdGeScale3d scale;
    OdGeVector3d normal;
    double rotation = 0.0;
    if (!odGeDecomposeBlockTransform(moved, origin, scale, normal, rotation)) return;
    data->setPosition(odDbIsNonDefaultNormal(normal) ? OdGeMatrix3d::worldToPlane(normal) * origin : origin);
    data->setRotation(rotation);
    data->setScaleFactors(scale);
  });
}

// ---- the public operations ----------------------------------------------------------------

OdGePoint3d OdDbBlockReference::position() const
{
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  OdDbBlkRefObjectContextDataPtr context = OdDbBlockReferenceImpl::currentContext(this);
  return context.isNull() ? impl->m_position : impl->contextPosition(context.get());
}

void OdDbBlockReference::setPosition(const OdGePoint3d& position)
{
  OdDbBlockReferenceImpl* impl = writeImpl(this);
  const CurrentContext current(this);
  if (current.data) {
    const OdGePoint3d inPlane =
        odDbIsNonDefaultNormal(impl->m_normal) ? OdGeMatrix3d::worldToPlane(impl->m_normal) * position : position;
    editContexts(this, current.data, [&](OdDbBlkRefObjectContextData* data) { data->setPosition(inPlane); });
  }
  if (!current.data || current.isDefault) impl->m_position = position;
}

double OdDbBlockReference::rotation() const
{
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  OdDbBlkRefObjectContextDataPtr context = OdDbBlockReferenceImpl::currentContext(this);
  return context.isNull() ? impl->m_rotation : context->rotation();
}

void OdDbBlockReference::setRotation(double rotation)
{
  odDbNormalizeAngle(rotation);
  OdDbBlockReferenceImpl* impl = writeImpl(this);
  const CurrentContext current(this);
  if (current.data)
    editContexts(this, current.data, [&](OdDbBlkRefObjectContextData* data) { data->setRotation(rotation); });
  if (!current.data || current.isDefault) impl->m_rotation = rotation;
}

void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
  if (!isWriteEnabled()) throw OdError(eNotOpenedForWrite);
  if (!OdDbBlockReferenceImpl::scaleValid(scale)) throw OdError(eInvalidInput);
  if (implOf(this)->uniformOnly() && (differ(scale.sx, scale.sy) || differ(scale.sx, scale.sz) || differ(scale.sy, scale.sz)))
    throw OdError(eCannotTransformByNonUniformScalingMatrix);
  writeImpl(this)->m_scale = scale;
  // Each scale's data shows the reference at that scale: the scale over the scale's factor. A
  // factor that cannot be had, or is about zero, leaves that data as it is.
  editContexts(this, nullptr, [&](OdDbBlkRefObjectContextData* data) {
    double factor = 0.0;
    if (data->getScale(factor) != eOk || std::fabs(factor) <= 1e-10) return;
    data->setScaleFactors(OdGeScale3d(scale.sx / factor, scale.sy / factor, scale.sz / factor));
  });
}

OdGeMatrix3d OdDbBlockReference::blockTransform() const
{
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  return impl->computeBlockTransform(OdDbBlockReferenceImpl::currentContext(this).get());
}
