// Sub-entity paths and markers of the curves and meshes.
#include "database/entities/OdDbSubentMarkers.h"

// Converts between selection markers and sub-entity paths, with the plain index as marker or with
// the type packed into its low two bits. Each conversion checks type and index first and appends
// to the caller's array only on success, so a failure leaves that array as it was. Both
// marker-to-path functions build their result through odDbSubentPathOf.
OdDbFullSubentPath odDbSubentPathOf(const OdDbEntity* entity, const OdDbObjectIdArray* containers,
                                    OdDb::SubentType type, OdInt32 index)
{
  // The stack runs from the picked entity out; the path from the outermost reference in.
  OdDbObjectIdArray ids;
  // A stack of entity, inner and outer reference becomes outer, inner, entity; the entity's own id
  // is then already last and is not added twice.
  if (containers)
    for (unsigned i = containers->size(); i-- > 0;) ids.push_back((*containers)[i]);
  const OdDbObjectId own = entity->objectId();
  if (ids.isEmpty() || ids.last() != own) ids.push_back(own);
  return OdDbFullSubentPath(ids, OdDbSubentId(type, index));
}

namespace
{
bool isEdgeOrVertex(OdDb::SubentType type) { return type == OdDb::kEdgeSubentType || type == OdDb::kVertexSubentType; }
bool isMeshType(OdDb::SubentType type) { return type >= OdDb::kFaceSubentType && type <= OdDb::kVertexSubentType; }
}  // namespace

OdResult odDbIndexMarkerToPath(const OdDbEntity* entity, OdDb::SubentType type, OdInt32 marker, OdInt32 count,
                               const OdDbObjectIdArray* containers, OdDbFullSubentPathArray& paths)
{
  if (!isEdgeOrVertex(type) || marker < 1 || marker > count) return eInvalidInput;
  paths.push_back(odDbSubentPathOf(entity, containers, type, marker));
  return eOk;
}

OdResult odDbIndexPathToMarker(const OdDbFullSubentPath& path, OdInt32 count, OdArray<OdInt32>& markers)
{
  const OdDbSubentId& id = path.subentId();
  if (!isEdgeOrVertex(id.type()) || id.index() < 1 || id.index() > count) return eInvalidInput;
  markers.push_back(id.index());
  return eOk;
}

OdResult odDbMeshMarkerToPath(const OdDbEntity* entity, OdDb::SubentType type, OdInt32 marker,
                              const OdInt32 counts[3], const OdDbObjectIdArray* containers,
                              OdDbFullSubentPathArray& paths)
{
  // Index 0 would give markers 1 to 3, so the smallest valid one is 5: face 1.
  if (marker <= 4 || (marker & 3) == 0) return eInvalidInput;
  if (!isMeshType(type) || (marker & 3) != OdInt32(type)) return eWrongSubentityType;
  // Marker 14 is 4 * 3 + 2: its low bits give type 2, an edge, and the shift gives index 3.
  const OdInt32 index = marker >> 2;
  if (index > counts[type - 1]) return eInvalidInput;
  paths.push_back(odDbSubentPathOf(entity, containers, type, index));
  return eOk;
}

OdResult odDbMeshPathToMarker(const OdDbFullSubentPath& path, const OdInt32 counts[3], OdArray<OdInt32>& markers)
{
  const OdDbSubentId& id = path.subentId();
  // The type must be checked before the next line, which uses it to index counts.
  if (!isMeshType(id.type())) return eWrongSubentityType;
  if (id.index() < 1 || id.index() > counts[id.type() - 1]) return eInvalidInput;
  markers.push_back(4 * id.index() + OdInt32(id.type()));
  return eOk;
}
