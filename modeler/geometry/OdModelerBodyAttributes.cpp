// The body-wide operations of the modeler body: the attribute removals and colour stamps, the
// units scale, the double-sided faces, the placement and the plane of a planar body.
#include <memory>
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/brep/OdBrVertex.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
const int kIndexColour = 1, kTrueColour = 2, kRgbColour = 4;
const int kPlaneSurface = 25;
}  // namespace

bool OdAcisModelerGeometry::removeColorAttributes()
{
  if (isEmpty()) return true;
  if (!m_file.removeColours()) return false;
  restartOnEditedRecords();
  return true;
}

bool OdAcisModelerGeometry::removeMaterialAttributes()
{
  if (isEmpty()) return true;
  if (!m_file.removeMaterials()) return false;
  restartOnEditedRecords();
  return true;
}

bool OdAcisModelerGeometry::removeMapperAttributes()
{
  if (isEmpty()) return true;
  if (!m_file.removeMaterialMappers()) return false;
  restartOnEditedRecords();
  return true;
}

bool OdAcisModelerGeometry::hasTrueColorAttributes() const
{
  if (isEmpty()) return false;
  auto trueColour = [](const auto& entity) {
    OdCmEntityColor colour;
    return entity.getColor(colour) && colour.colorMethod() == OdCmColorValue::kByColor;
  };
  try {
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(m_brep) == odbrOK)
      for (; !faces.done(); faces.next())
        if (trueColour(faces.getFace())) return true;
    OdBrBrepEdgeTraverser edges;
    if (edges.setBrep(m_brep) == odbrOK)
      for (; !edges.done(); edges.next())
        if (trueColour(edges.getEdge())) return true;
  } catch (const OdError&) {
  }
  return false;
}

bool OdAcisModelerGeometry::setUnitsScale(double scale)
{
  if (isEmpty()) return false;
  return m_file.setUnitScale(scale);
}

bool OdAcisModelerGeometry::getUnitsScale(double& scale) const
{
  if (isEmpty()) return false;
  scale = m_file.unitScale();
  return true;
}

bool OdAcisModelerGeometry::getTransformation(OdGeMatrix3d& matrix) const
{
  if (isEmpty()) return false;
  try {
    return m_brep.getTransformation(matrix);
  } catch (const OdError&) {
    return false;
  }
}

OdResult OdAcisModelerGeometry::getRegionPlane(OdGePlane& plane) const
{
  plane = OdGePlane();
  if (isEmpty()) return eDegenerateGeometry;
  try {
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(m_brep) != odbrOK || faces.done()) return eDegenerateGeometry;
    const OdBrFace face = faces.getFace();
    int kind = 0;
    if (face.getSurfaceType(kind) != odbrOK || kind != kPlaneSurface) return eDegenerateGeometry;
    std::unique_ptr<OdGeSurface> surface(face.createSurface());
    if (!surface || !surface->isKindOf(OdGe::kPlane)) throw OdError(eWrongObjectType);
    const OdGePlane* facePlane = static_cast<const OdGePlane*>(surface.get());
    OdGePoint3d origin;
    OdGeVector3d u, v;
    facePlane->getCoordSystem(origin, u, v);
    OdBrFaceLoopTraverser loops;
    OdBrLoopEdgeTraverser coedges;
    if (loops.setFace(face) == odbrOK && coedges.setLoop(loops.getLoop()) == odbrOK) {
      const OdBrEdge edge = coedges.getEdge();
      OdBrVertex start;
      const bool found = coedges.isEdgeSameSenseAsLoop() ? edge.getVertex1(start) : edge.getVertex2(start);
      OdGePoint3d at;
      if (found && start.getPoint(at)) origin = at;
    }
    if (!face.isSameSenseAsSurface()) v = -v;
    OdGePlane result(origin, u, v);
    OdGeMatrix3d placement;
    if (m_brep.getTransformation(placement)) result.transformBy(placement);
    plane = result;
    return eOk;
  } catch (const OdError&) {
    plane = OdGePlane();
    return eGeneralModelingFailure;
  }
}

OdResult OdAcisModelerGeometry::clear()
{
  clearBody();
  return eOk;
}

bool OdAcisModelerGeometry::bindBrep(OdBrBrep& brep) const
{
  try {
    brep.attachModel(isEmpty() ? nullptr : const_cast<ACIS::File*>(&m_file));
    return true;
  } catch (const OdError&) {
    return false;
  }
}

OdResult OdAcisModelerGeometry::setFacesDoubleSided(bool doubleSided)
{
  if (isEmpty() || !m_file.setAllFacesDoubleSided(doubleSided)) return eGeneralModelingFailure;
  restartOnEditedRecords();
  return eOk;
}

bool OdAcisModelerGeometry::applyEntityColorToBody(const OdCmEntityColor& color, bool onlyUncoloured)
{
  if (isEmpty()) return true;
  std::uint32_t word = 0;
  int index = 0, kinds = kIndexColour;
  switch (color.colorMethod()) {
    case OdCmColorValue::kByColor:
      word = color.color();
      index = OdCmColorValue::colorIndex(color.color());
      kinds = kIndexColour | kTrueColour;
      break;
    case OdCmColorValue::kByLayer: index = OdCmColorValue::kACIbyLayer; break;
    case OdCmColorValue::kByBlock: index = OdCmColorValue::kACIbyBlock; break;
    case OdCmColorValue::kByACI:
    case OdCmColorValue::kByDgnIndex: index = OdCmColorValue::colorIndex(color.color()); break;
    default: return true;  // foreground, none: nothing is stamped
  }
  if (!m_file.setColourAll(word, std::uint16_t(index), kinds, onlyUncoloured)) return false;
  restartOnEditedRecords();
  return true;
}

bool OdAcisModelerGeometry::convertColorsToRgb(const OdDbEntity* entity)
{
  if (isEmpty()) return true;
  // The colour of the entity's layer, asked once when a by-layer record needs it.
  bool layerAsked = false, layerKnown = false;
  std::uint32_t layerRgb = 0;
  auto layerColour = [&]() {
    if (!layerAsked && entity) {
      layerAsked = true;
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(entity->layerId().openObject().get());
      if (!layer.isNull()) {
        std::uint32_t value = layer->color().color();
        OdCmColorValue::convertToRGB(value);
        layerRgb = value;
        layerKnown = true;
      }
    }
    return layerKnown;
  };
  // Faces, then edges, by sub-entity number; each record's own colour decides (a face's colour
  // edit does not reach its edges here: each edge's RGB colour is set from its own after).
  struct Stamp
  {
    int kind;
    std::int64_t number;
    std::uint32_t rgb;
  };
  std::vector<Stamp> stamps;
  for (int kind : {1, 2}) {
    for (std::int64_t n = 1; n <= std::int64_t(m_file.subentityCount(kind)); ++n) {
      bool isWord = false;
      OdUInt32 word = 0;
      OdUInt16 index = 0;
      if (getSubentColor(kind, n, isWord, word, index) != eOk) continue;
      // The packed colour by its method (a word without one is a plain RGB value).
      const std::uint32_t value = isWord ? word : OdCmEntityColor::fromIndex(OdInt16(index)).color();
      const OdUInt8 method = OdCmColorValue::colorMethod(value);
      std::uint32_t rgb = 0;
      if (method == OdCmColorValue::kByColor || method < OdCmColorValue::kByLayer || method > OdCmColorValue::kNone) {
        rgb = value;
      } else if (method == OdCmColorValue::kByACI || method == OdCmColorValue::kByDgnIndex) {
        const int aci = OdCmColorValue::colorIndex(value);
        if (aci < 1 || aci > 255) continue;
        rgb = OdCmColorValue::lookUpRGB(OdUInt8(aci));
      } else if (method == OdCmColorValue::kByLayer) {
        if (!layerColour()) continue;
        rgb = layerRgb;
      } else {
        continue;  // by block, by pen, foreground, none
      }
      stamps.push_back(Stamp{kind, n, rgb & 0xFFFFFF});
    }
  }
  if (stamps.empty()) return true;
  std::vector<std::pair<const ACIS::Entity*, std::uint32_t>> colours;
  for (const Stamp& stamp : stamps) colours.emplace_back(m_file.entityBySubNumber(stamp.kind, stamp.number), stamp.rgb);
  if (!m_file.setColoursOf(colours, 0, kRgbColour)) return false;
  restartOnEditedRecords();
  return true;
}
