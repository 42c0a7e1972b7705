// The base answers of the B-rep query interfaces.
#include "modeler/acis/OdIBrEntity.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"

OdIBrEntity::~OdIBrEntity() = default;

bool OdIBrEntity::isSame(const OdIBrEntity* other) const { return other == this; }

bool OdIBrEntity::isEmpty() const { return false; }

bool OdIBrEntity::firstFlagQuery() const { return true; }

OdIBrFile* OdIBrEntity::owningBrFile() const { return nullptr; }

bool OdIBrEntity::secondFlagQuery() const { return true; }

int OdIBrEntity::subentityMarker(int&, std::int32_t&) const { return kMarkerNotAvailable; }

OdGeSurface* OdIBrFace::newBoundedSurface() const { return nullptr; }

OdGeCurve3d* OdIBrEdge::newCurve() const { return nullptr; }

OdGeCurve3d* OdIBrLoop::newCoedgeCurve(const OdIBrEdge*) const { return nullptr; }

OdGeNurbCurve2d* OdIBrLoop::newCoedgePcurve(const OdIBrEdge*) const { return nullptr; }
