// The selection markers of a body's faces and edges, and the faces, edges and vertices a
// marker picks: the marker of index i (from 1) of type t (1 face, 2 edge, 3 vertex) is 4 x i + t,
// as the renderer draws them, the index the number the model gives the sub-entity. The binding
// of B-rep handles to the sub-entities of drawing entities.
#include <cstdint>
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/modeler/OdDbAcisEntities.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrVertex.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "modeler/acis/OdIBrEntity.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrEdgeLoopTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"

namespace
{
const int kFace = 1, kEdge = 2, kVertex = 3;
// Indices whose markers still fit in 32 bits.
const OdInt64 kLargestIndex = (OdInt64(INT32_MAX) - kVertex) / 4;

// The number the model gives the entity among the sub-entities of the kind; 0 for none.
OdInt64 numberOf(const OdBrEntity& entity, int kind)
{
  int found = 0;
  std::int32_t number = 0;
  if (!entity.modelEntity() || entity.modelEntity()->subentityMarker(found, number) != OdIBrEntity::kMarkerOk ||
      found != kind)
    return 0;
  return number;
}

OdInt32 markerOf(OdInt64 index, int type) { return OdInt32(4 * index + type); }
}  // namespace

OdResult OdAcisModelerGeometry::getMarkersAtSubent(int type, OdInt64 index, OdArray<OdInt32>& markers) const
{
  if (type != kFace && type != kEdge) return eWrongSubentityType;
  OdIBrEntity* found = index >= 1 && index <= kLargestIndex ? m_file.brEntityBySubNumber(type, index) : nullptr;
  if (!found) return eInvalidIndex;
  OdArray<OdInt32> out;
  out.push_back(markerOf(index, type));
  if (type == kFace) {
    OdBrFace face;
    face.setModelEntity(found);
    OdBrFaceLoopTraverser loops;
    // (A face without loops, a whole sphere's, has no edges to mark.)
    if (loops.setFace(face) == odbrOK) {
      for (; !loops.done(); loops.next()) {
        OdBrLoopEdgeTraverser coedges;
        const int status = coedges.setLoop(loops.getLoop());
        if (status == odbrMissingGeometry) return eWrongSubentityType;
        // A loop of one vertex (a cone's apex) has no edge.
        if (status != odbrOK) continue;
        for (; !coedges.done(); coedges.next()) {
          const OdInt64 edge = numberOf(coedges.getEdge(), kEdge);
          if (!edge || edge > kLargestIndex) return eInvalidObjectId;
          out.push_back(markerOf(edge, kEdge));
        }
      }
    }
  }
  markers = out;
  return eOk;
}

OdResult OdAcisModelerGeometry::getSubentsAtMarker(int type, OdInt32 marker, OdArray<OdInt64>& indices) const
{
  if (marker < 5 || marker % 4 == 0) return eInvalidInput;
  if (type == kFace && marker % 4 == kEdge) {
    OdIBrEntity* found = m_file.brEntityBySubNumber(kEdge, (marker - kEdge) / 4);
    if (!found) return eInvalidIndex;
    OdBrEdge edge;
    edge.setModelEntity(found);
    OdBrEdgeLoopTraverser loops;
    if (loops.setEdge(edge) != odbrOK) return eWrongSubentityType;
    OdArray<OdInt64> faces;
    for (; !loops.done(); loops.next()) {
      const OdInt64 face = numberOf(loops.getLoop().getFace(), kFace);
      if (!face) return eInvalidObjectId;
      // A seam runs twice through the loop of one face.
      if (!faces.contains(face)) faces.push_back(face);
    }
    indices.append(faces);
    return eOk;
  }
  if (type < kFace || type > kVertex || marker % 4 != type) return eWrongSubentityType;
  const OdInt64 index = (marker - type) / 4;
  if (!m_file.brEntityBySubNumber(type, index)) return eInvalidIndex;
  indices.push_back(index);
  return eOk;
}

OdResult OdAcisModelerGeometry::bindSubentity(OdBrEntity& entity, const OdDbFullSubentPath& path) const
{
  const OdDbObjectIdArray& ids = path.objectIds();
  if (ids.isEmpty()) return eInvalidInput;
  OdDbObjectPtr object = ids.last().openObject(OdDbObject::kForRead);
  if (object.isNull()) return eInvalidInput;
  OdDbEntityPtr owner = OdDbEntity::castFrom(object.get());
  if (owner.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  const int type = int(path.subentId().type());
  int wanted = -1;
  if (dynamic_cast<OdBrFace*>(&entity)) wanted = kFace;
  else if (dynamic_cast<OdBrEdge*>(&entity)) wanted = kEdge;
  else if (dynamic_cast<OdBrVertex*>(&entity)) wanted = kVertex;
  else if (dynamic_cast<OdBrBrep*>(&entity)) wanted = path.subentId().index() == 0 ? 0 : type;
  if (wanted < 0 || type != wanted) return eInvalidInput;
  const OdAcisModelerGeometry* body = dynamic_cast<const OdAcisModelerGeometry*>(odDbAcisBodyOf(owner.get(), false));
  if (!body) return eInvalidInput;
  OdBrBrep root;
  if (!body->bindBrep(root) || root.isNull()) return eInvalidInput;
  return entity.setSubentPath(root, path) == odbrOK ? eOk : eInvalidInput;
}
