// Helpers of the 2D polyline vertex-cache tests: the 2D polylines of a drawing, their vertex
// values and how many of their vertices the cache holds unloaded.
#pragma once
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dPolylineImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"

struct Vertex2dRow
{
  OdGePoint3d position;
  double start, end, bulge, tangent;
  OdInt32 identifier;
  int type;
  bool operator==(const Vertex2dRow& o) const
  {
    return position == o.position && start == o.start && end == o.end && bulge == o.bulge && tangent == o.tangent &&
           identifier == o.identifier && type == o.type;
  }
};

// The values of the polyline's vertices in list order (opening each one).
inline std::vector<Vertex2dRow> vertex2dRows(const OdDbObjectId& polylineId)
{
  std::vector<Vertex2dRow> rows;
  OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(polylineId.openObject().get());
  if (p.isNull()) return rows;
  for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr v = OdDb2dVertex::castFrom(it->entity().get());
    if (v.isNull()) continue;
    rows.push_back(Vertex2dRow{v->position(), v->startWidth(), v->endWidth(), v->bulge(), v->tangent(),
                               v->vertexIdentifier(), int(v->vertexType())});
  }
  return rows;
}

// Vertex ids that hold the cache's stand-in instead of their object.
inline int unloaded2dVertices(const OdDbObjectId& polylineId)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(polylineId.openObject().get());
  int n = 0;
  if (p.isNull()) return n;
  for (const OdDbObjectId& id : implOf(p.get())->entityIds()) n += id.stub()->flagsSet(kOdDbStubNotLoaded2) ? 1 : 0;
  return n;
}

// The 2D polylines of every block, model and paper space included.
inline std::vector<OdDbObjectId> polylines2dOf(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> out;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr b = blocks->newIterator(); !b->done(); b->step()) {
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(b->getRecordId().openObject().get());
    if (owner.isNull()) continue;
    for (OdDbObjectIteratorPtr e = owner->createEntityIterator(); !e->done(); e->step())
      if (!OdDb2dPolyline::castFrom(e->objectId().openObject().get()).isNull()) out.push_back(e->objectId());
  }
  return out;
}
