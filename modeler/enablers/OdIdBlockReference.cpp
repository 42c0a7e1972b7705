// OdIdBlockReference: registration, filing and drawing.
#include "modeler/enablers/OdIdBlockReference.h"
#include <cmath>
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"

// Draws the referenced block's entities in the one viewport that this reference belongs to, with
// the placement held on the geometry's transform stack while they are drawn.
ODID_DEFINE_VIEW_ENTITY(OdIdBlockReference, OdDbBlockReference, OdDbBlockReferenceImpl, u"AcIdBlockReference",
                        u"ACIDBLOCKREFERENCE")

void OdIdBlockReference::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  if (!odIdIsOwnViewport(viewportDraw, readImpl(this)->m_viewportId)) return;
  OdDbObjectPtr object = blockTableRecord().openObject(OdDbObject::kForRead);
  // A block that cannot be opened draws nothing, whereas an object of another class throws.
  if (object.isNull()) return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
  if (block.isNull()) throw OdError(eNotThatKindOfClass);
  // Rounding dust is cleared first, so that a plain placement pushes no transform.
  OdGeMatrix3d xform = blockTransform();
  // The limit is absolute: 1e-21 becomes 0, while 1e-19 stays and is left to the comparison below.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (std::fabs(xform.entry[row][column]) <= 1e-20) xform.entry[row][column] = 0.0;
  const bool pushed = !xform.isEqualTo(OdGeMatrix3d::kIdentity);
  OdGiGeometry& geometry = viewportDraw->geometry();
  if (pushed) geometry.pushModelTransform(xform);
  block->drawEntities(viewportDraw);
  // Goes by the same flag as the push, so the stack is level again afterwards.
  if (pushed) geometry.popModelTransform();
}
