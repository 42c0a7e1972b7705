#include "database/modeler/wrSilhouetteCache.h"
#include "geometry/OdGeTolerance.h"

bool wrSilhouette::matchesView(const OdGeVector3d& viewDirection, const OdGeVector3d& up, bool isPerspective) const
{
  const OdGeVector3d direction = cameraLocation - cameraTarget;
  if (direction.isZeroLength()) return false;
  const OdGeTolerance tol = {1e-7, 1e-7};
  OdGeVector3d along = direction, upward = upVector;
  return along.normalize().isEqualTo(viewDirection, tol) && upward.normalize().isEqualTo(up, tol) &&
         perspective == isPerspective;
}

void wrSilhouetteCache::reset()
{
  nothingComputed = unbound = true;
  clear();
}

wrSilhouette* wrSilhouetteCache::findByViewport(const OdDbObjectId& id)
{
  if (id.isNull()) return nullptr;
  for (wrSilhouette& entry : *this)
    if (entry.viewportId == id) return &entry;
  return nullptr;
}

wrSilhouette* wrSilhouetteCache::findByNumber(OdInt64 number)
{
  for (wrSilhouette& entry : *this)
    if (entry.viewportNumber == number) return &entry;
  return nullptr;
}

void wrSilhouetteCache::transformBy(const OdGeMatrix3d& matrix)
{
  for (wrSilhouette& entry : *this) entry.transform.preMultBy(matrix);
}

void wrSilhouetteCache::setPrimitiveColor(OdUInt32 packedColor)
{
  for (wrSilhouette& entry : *this) {
    for (wrWire& wire : entry.wires) wire.color = OdInt32(packedColor);
    entry.coloursApplied = true;
  }
}

void wrSilhouetteCache::unnumberAll()
{
  for (wrSilhouette& entry : *this) entry.viewportNumber = -1;
}

void wrSilhouetteCache::removeUnnumbered()
{
  OdArray<wrSilhouette> kept;
  for (const wrSilhouette& entry : *this)
    if (entry.viewportNumber != -1) kept.append(entry);
  static_cast<OdArray<wrSilhouette>&>(*this) = kept;
}
