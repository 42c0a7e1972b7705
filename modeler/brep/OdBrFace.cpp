// OdBrFace: a face handle: its surface, sense, colour and material.
#include "modeler/brep/OdBrFace.h"
#include <memory>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbSurface.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrShell.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrShell.h"
#include "modeler/brep/OdBrSurfaceNurbs.h"
#include "runtime/color/OdCmEntityColor.h"

// Each query narrows the handle's entity to OdIBrFace with dynamic_cast and passes the question on
// to it. Most reach the entity through checked(), which throws on a null handle; getSurfaceType
// and queryFacePair read modelEntity() and report null as a status. An entity that is not a face
// gives a failure value, except in isSameSenseAsSurface, which answers true. Results go to the
// caller's arguments, to a new surface the caller owns, or to a shell handle that inherits this
// handle's object-id path.
OdBrFace::~OdBrFace() = default;

bool OdBrFace::isSameSenseAsSurface() const
{
  const auto* face = dynamic_cast<const OdIBrFace*>(checked());
  return !face || face->sameSenseAsSurface();
}

int OdBrFace::getSurfaceType(int& kind) const
{
  // Set before any check, so the caller reads kExternal even when the status is an error.
  kind = ACIS::SurfaceGeometry::kExternal;
  const auto* face = dynamic_cast<const OdIBrFace*>(modelEntity());
  if (!modelEntity()) return odbrUninitialisedObject;
  if (!face || !face->surfaceKind(kind)) return odbrWrongObjectType;
  return odbrOK;
}

int OdBrFace::queryFacePair(int first, int second) const
{
  if (!modelEntity()) return odbrUninitialisedObject;
  const auto* face = dynamic_cast<const OdIBrFace*>(modelEntity());
  return face && face->faceQueryFalse(first, second) ? odbrOK : odbrWrongObjectType;
}

bool OdBrFace::getSurface(ACIS::SurfaceGeometry& surface) const
{
  const auto* face = dynamic_cast<const OdIBrFace*>(checked());
  return face && face->surfaceGeometry(surface);
}

bool OdBrFace::getColor(OdCmEntityColor& color) const
{
  const auto* face = dynamic_cast<const OdIBrFace*>(checked());
  if (!face) return false;
  std::uint32_t packed = 0;
  // A true colour wins; the index is asked for only when there is none.
  if (face->trueColor(packed)) {
    color.setColor(packed);
    return true;
  }
  std::uint16_t index = 0;
  // Index 256 still passes; 257 gives false and leaves color as it was.
  if (!face->colorIndex(index) || index > 256) return false;
  color = OdCmEntityColor::fromIndex(OdInt16(index));
  return true;
}

bool OdBrFace::getMaterialId(std::uint64_t& id) const
{
  const auto* face = dynamic_cast<const OdIBrFace*>(checked());
  std::uint32_t low = 0, high = 0;
  if (!face || !face->material(low, high)) return false;
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 2
  // give 4294967298.
  id = std::uint64_t(high) << 32 | low;
  return true;
}

bool OdBrFace::getMaterialMapper(OdGeMatrix3d& matrix, int& projection, int& tiling, int& autoTransform) const
{
  const auto* face = dynamic_cast<const OdIBrFace*>(checked());
  double values[16];
  std::uint8_t settings[3];
  if (!face || !face->materialMapping(values, settings)) return false;
  // The values are stored row by row: i = 6 lands in row 1, column 2.
  for (unsigned i = 0; i < 16; ++i) matrix(i / 4, i % 4) = values[i];
  projection = settings[0];
  tiling = settings[1];
  autoTransform = settings[2];
  return true;
}

int OdBrFace::getSurfaceAsNurbs(OdGeNurbSurface& surface) const
{
  const auto* face = dynamic_cast<const OdIBrFace*>(checked());
  if (!face) return odbrWrongObjectType;
  // A spline face hands on its own NURBS surface, an analytic one its NURBS form; the caller's
  // surface stays as it was when there is neither.
  int kind = ACIS::SurfaceGeometry::kExternal;
  if (face->surfaceKind(kind) && kind == ACIS::SurfaceGeometry::kNurbs) {
    const std::unique_ptr<OdGeSurface> own(face->newBoundedSurface());
    // The type test is what permits the static_cast below; own deletes the surface once it has
    // been copied out.
    if (!own || own->type() != OdGe::kNurbSurface) return odbrWrongObjectType;
    surface = static_cast<const OdGeNurbSurface&>(*own);
    return odbrOK;
  }
  OdGeNurbSurface form;
  if (!analyticSurfaceAsNurbs(*face, form)) return odbrWrongObjectType;
  surface = form;
  return odbrOK;
}

OdGeSurface* OdBrFace::createSurface() const
{
  const auto* face = dynamic_cast<const OdIBrFace*>(checked());
  return face ? face->newBoundedSurface() : nullptr;
}

OdBrShell OdBrFace::getShell() const
{
  OdBrShell shell;
  // When the entity is not a face the shell handle gets no entity, yet it still receives the path.
  if (const auto* face = dynamic_cast<const OdIBrFace*>(checked())) shell.setModelEntity(face->owningShell());
  shell.setObjectIdPath(objectIdPath());
  return shell;
}
