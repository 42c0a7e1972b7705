// The base answers of the B-rep query interfaces.
#include "modeler/acis/OdIBrEntity.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include <memory>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGeSurface.h"

namespace {

// The caller's object given the one a new-object form made (deleted after); false for none.
template <class Made, class Out>
bool fillFrom(Made* made, Out& out)
{
  // Ownership is taken before the null test, so the made object is deleted on every way out, even
  // if the assignment throws. Deletion needs Made to be a complete type here.
  const std::unique_ptr<Made> owned(made);
  // The caller's object is left as it was.
  if (!owned) return false;
  out = *owned;
  return true;
}

}  // namespace

OdIBrEntity::~OdIBrEntity() = default;

// Compares addresses, so two interface objects standing for one entity count as different, and
// null never matches.
bool OdIBrEntity::isSame(const OdIBrEntity* other) const { return other == this; }

bool OdIBrEntity::isEmpty() const { return false; }

bool OdIBrEntity::firstFlagQuery() const { return true; }

OdIBrFile* OdIBrEntity::owningBrFile() const { return nullptr; }

bool OdIBrEntity::secondFlagQuery() const { return true; }

// Neither output is written, as the status is not kMarkerOk.
int OdIBrEntity::subentityMarker(int&, std::int32_t&) const { return kMarkerNotAvailable; }

// With this null answer fillBoundedSurface returns false until a derived class overrides the
// new-object form.
OdGeSurface* OdIBrFace::newBoundedSurface() const { return nullptr; }

OdGeCurve3d* OdIBrEdge::newCurve() const { return nullptr; }

OdGeCurve3d* OdIBrLoop::newCoedgeCurve(const OdIBrEdge*) const { return nullptr; }

OdGeNurbCurve2d* OdIBrLoop::newCoedgePcurve(const OdIBrEdge*) const { return nullptr; }

// The virtual call reaches a derived class's newBoundedSurface, so overriding that one method
// serves both forms.
bool OdIBrFace::fillBoundedSurface(OdGeSurface& surface) const { return fillFrom(newBoundedSurface(), surface); }

bool OdIBrEdge::fillCurve(OdGeCurve3d& curve) const { return fillFrom(newCurve(), curve); }

bool OdIBrLoop::fillCoedgeCurve(const OdIBrEdge* edge, OdGeCurve3d& curve) const { return fillFrom(newCoedgeCurve(edge), curve); }

bool OdIBrLoop::fillCoedgePcurve(const OdIBrEdge* edge, OdGeNurbCurve2d& curve) const { return fillFrom(newCoedgePcurve(edge), curve); }
