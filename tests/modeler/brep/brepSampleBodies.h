// The ACIS bodies of a loaded drawing: every solid, region and body of every block, with the
// handle of its entity; whether a B-rep is closed.
#pragma once
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/symtab/OdDbBlockTable.h"
#include "geometry/OdGeExtents3d.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepEdgeTraverser.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrEdge.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/OdBrFaceLoopTraverser.h"
#include "modeler/brep/OdBrLoop.h"
#include "modeler/brep/OdBrLoopEdgeTraverser.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"

// Closed: every edge of the B-rep bounds two faces (is run by two coedges of face loops);
// faces counts the faces.
inline bool brepIsClosedBody(const OdBrBrep& brep, int& faces)
{
  std::map<const void*, int> uses;
  faces = 0;
  OdBrBrepFaceTraverser faceIt;
  if (faceIt.setBrep(brep) != odbrOK) return false;
  for (; !faceIt.done(); faceIt.next()) {
    ++faces;
    OdBrFaceLoopTraverser loops;
    if (loops.setFace(faceIt.getFace()) != odbrOK) continue;
    for (; !loops.done(); loops.next()) {
      OdBrLoopEdgeTraverser coedges;
      if (coedges.setLoop(loops.getLoop()) != odbrOK) continue;
      for (; !coedges.done(); coedges.next()) ++uses[coedges.getEdge().modelEntity()];
    }
  }
  OdBrBrepEdgeTraverser edges;
  if (edges.setBrep(brep) != odbrOK) return false;
  int count = 0;
  for (; !edges.done(); edges.next()) {
    ++count;
    const auto found = uses.find(edges.getEdge().modelEntity());
    if (found == uses.end() || found->second != 2) return false;
  }
  return count > 0;
}

// Calls visit(entity, model, handle) for each body; the number of bodies visited (-1 without a
// block table).
inline int brepForEachSampleEntity(OdDbDatabase& db,
                                   const std::function<void(OdDbEntity&, ACIS::File&, const std::string&)>& visit)
{
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db.getBlockTableId().openObject().get());
  if (table.isNull()) return -1;
  int bodies = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->createEntityIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      const auto* impl = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get()));
      const auto* model = impl ? dynamic_cast<const OdAcisModelerGeometry*>(impl->modeler()) : nullptr;
      if (!model) continue;
      char handle[32];
      std::snprintf(handle, sizeof(handle), "%llX", static_cast<unsigned long long>(OdUInt64(e->objectId().getHandle())));
      ++bodies;
      visit(*entity, const_cast<ACIS::File&>(model->file()), handle);
    }
  }
  return bodies;
}

// Calls visit(model, handle) for each body; the number of bodies visited (-1 without a block
// table).
inline int brepForEachSampleBody(OdDbDatabase& db, const std::function<void(ACIS::File&, const std::string&)>& visit)
{
  return brepForEachSampleEntity(db, [&](OdDbEntity&, ACIS::File& file, const std::string& handle) { visit(file, handle); });
}

// Calls visit(face, size) for each face of each body, size the diagonal of its entity's extents
// (1 without extents); the number of bodies visited (-1 without a block table).
inline int brepForEachSampleFace(OdDbDatabase& db, const std::function<void(const OdBrFace&, double)>& visit)
{
  return brepForEachSampleEntity(db, [&](OdDbEntity& entity, ACIS::File& file, const std::string&) {
    OdBrBrep brep;
    brep.attachModel(&file);
    OdGeExtents3d extents;
    entity.getGeomExtents(extents);
    const double size = extents.isValidExtents() ? (extents.maxPoint() - extents.minPoint()).length() : 1.0;
    OdBrBrepFaceTraverser faces;
    if (faces.setBrep(brep) != odbrOK) return;
    for (; !faces.done(); faces.next()) visit(faces.getFace(), size);
  });
}
