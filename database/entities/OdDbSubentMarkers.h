// The two marker schemes the curves and meshes share. Internal to database/.
#pragma once
#include "database/entities/OdDbEntity.h"

// The path of a sub-entity of the entity: the ids of the insert stack it was picked through
// (when given; the stack lists the picked entity or its innermost reference first, the path
// runs from the outermost reference in), then the entity's own id unless they already end
// with it.
OdDbFullSubentPath odDbSubentPathOf(const OdDbEntity* entity, const OdDbObjectIdArray* containers,
                                    OdDb::SubentType type, OdInt32 index);

// Curves and faces: the marker is the index (1 to count) of an edge or a vertex; any other
// type or index gives 5.
OdResult odDbIndexMarkerToPath(const OdDbEntity* entity, OdDb::SubentType type, OdInt32 marker, OdInt32 count,
                               const OdDbObjectIdArray* containers, OdDbFullSubentPathArray& paths);
OdResult odDbIndexPathToMarker(const OdDbFullSubentPath& path, OdInt32 count, OdArray<OdInt32>& markers);

// Meshes: the marker is 4 x index + type (1 face, 2 edge, 3 vertex; index from 1), valid while
// the index does not pass counts[type - 1]. A marker of 4 or less or without type bits, or an
// index out of range, gives eInvalidInput; a type outside 1 to 3 or not the marker's gives eWrongSubentityType.
OdResult odDbMeshMarkerToPath(const OdDbEntity* entity, OdDb::SubentType type, OdInt32 marker,
                              const OdInt32 counts[3], const OdDbObjectIdArray* containers,
                              OdDbFullSubentPathArray& paths);
OdResult odDbMeshPathToMarker(const OdDbFullSubentPath& path, const OdInt32 counts[3], OdArray<OdInt32>& markers);
