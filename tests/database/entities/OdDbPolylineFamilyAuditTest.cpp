// The audit the polylines and meshes share: the owned list's (a missing sequence end is made);
// owned vertices whose layer, linetype or colour differ from their owner's are reported and,
// when fixing, take the owner's; face records are left alone; a curve or surface type outside
// 0, 5, 6 and 8 becomes 0.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Fixture for audits of entities kept in the inherited drawing `db`. `wall` has no layer until a
// test assigns it, and `stray` reads it, so a test has to call `addLayer` before it builds an
// owner with a stray vertex.
class PolylineFamilyAudit : public SymtabDrawingTest
{
protected:
  PolylineFamilyAudit() : SymtabDrawingTest(true) {}

  // The table is opened for writing because adding a record changes it. The returned id is the one
  // the table gives the record, so callers can put entities on the layer without opening the table
  // again.
  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    OdDbSymbolTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  // A vertex on its own layer, linetype and colour.
  void stray(OdDbEntity* vertex)
  {
    vertex->setLayer(wall, false);
    vertex->setLinetype(db->getLinetypeContinuousId(), false);
    // Colour 3 is chosen to differ from the owner's 256, just as the WALL layer and the Continuous
    // linetype differ from what a new owner has. Each of the three differences makes one audit
    // message.
    vertex->setColorIndex(3, false);
  }
  // A resident polyline of two vertices, the second one stray.
  template <class Polyline, class Vertex>
  OdDbEntityPtr polylineWithStray()
  {
    // The owner joins the model space before its vertices are appended. `stray` runs last, after
    // the append, so nothing the append sets on the vertex can replace the differing layer,
    // linetype and colour.
    OdSmartPtr<Polyline> p = Polyline::createObject();
    add(p.get(), db->getModelSpaceId());
    p->appendVertex(Vertex::createObject().get());
    OdSmartPtr<Vertex> v = Vertex::createObject();
    v->setPosition(OdGePoint3d(1, 0, 0));
    p->appendVertex(v.get());
    stray(v.get());
    // The owner is handed back still open. Its list has had no close to complete it, which is why
    // the audit that follows finds the sequence end missing.
    return OdDbEntityPtr(p);
  }
  OdDbObjectId wall;
};

struct Owner
{
  const char* name;
  // Makes the resident owner with two vertices, the second one stray, and no sequence end; a
  // polyface mesh also gets a stray face record.
  std::function<OdDbEntityPtr()> make;
};

TEST_F(PolylineFamilyAudit, VerticesTakeTheirOwnersLayerLinetypeAndColour)
{
  // The lambdas below capture `this` and read `wall` when they run, not when they are built. It
  // still has to be set before the loop calls `make`.
  wall = addLayer(OD_T("WALL"));
  const Owner owners[] = {
      {"2D polyline", [this] { return polylineWithStray<OdDb2dPolyline, OdDb2dVertex>(); }},
      {"3D polyline", [this] { return polylineWithStray<OdDb3dPolyline, OdDb3dPolylineVertex>(); }},
      {"polyface mesh",
       [this] {
         OdDbPolyFaceMeshPtr m = OdDbPolyFaceMesh::createObject();
         add(m.get(), db->getModelSpaceId());
         OdDbPolyFaceMeshVertexPtr first = OdDbPolyFaceMeshVertex::createObject();
         m->appendVertex(first.get());
         OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
         v->setPosition(OdGePoint3d(1, 0, 0));
         m->appendVertex(v.get());
         stray(v.get());
         // The third vertex gives the face a third corner. It keeps its own defaults and so adds
         // no message: the mesh has one stray vertex, like the other owners.
         OdDbPolyFaceMeshVertexPtr third = OdDbPolyFaceMeshVertex::createObject();
         third->setPosition(OdGePoint3d(0, 1, 0));
         m->appendVertex(third.get());
         OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
         // The first argument is a corner slot counted from 0, the second a vertex number counted
         // from 1. Slots 0, 1 and 2 therefore name the three vertices appended above.
         face->setVertexAt(0, 1);
         face->setVertexAt(1, 2);
         face->setVertexAt(2, 3);
         m->appendFaceRecord(face.get());
         stray(face.get());  // face records keep their own properties
         return OdDbEntityPtr(m);
       }},
      {"polygon mesh",
       [this] {
         OdDbPolygonMeshPtr m = OdDbPolygonMesh::createObject();
         add(m.get(), db->getModelSpaceId());
         // A grid of 2 by 1 asks for exactly the two vertices added below.
         m->setMCount(2);
         m->setNCount(1);
         m->addVertex(OdDbPolygonMeshVertex::createObject().get());
         OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
         v->setPosition(OdGePoint3d(1, 0, 0));
         m->addVertex(v.get());
         stray(v.get());
         return OdDbEntityPtr(m);
       }},
  };
  // One stray vertex gives these three messages, in the order layer, linetype, colour. The list is
  // shared by the four owners, so the polyface mesh's stray face record would show up here as
  // extra messages if the audit looked at it.
  const std::vector<std::string> expected = {
      "Layer WALL doesn't match to owner | Should match to owner | Set to default Layer \"0\"",
      "LineType Continuous doesn't match to owner | Should match to owner | Set to default LineType \"ByLayer\"",
      "Color 3 doesn't match to owner | Should match to owner | Set to 256",
  };
  for (const Owner& o : owners) {
    SCOPED_TRACE(o.name);
    // Both modes build a new owner, since a fixing run repairs the one it gets. The message texts
    // are the same in both; the modes differ in the fixed count and in the state of the vertices.
    for (bool fix : {false, true}) {
      OdDbEntityPtr owner = o.make();
      AuditRun report = auditRun(fix);
      // Messages printed before this point are dropped, so the comparison below covers the owner's
      // audit alone.
      report.clearPrinted();
      owner->audit(report.info());
      std::vector<std::string> want = expected;
      // The list's own check comes before the vertex checks, so the sequence end is reported
      // first. That makes four messages: one for the end and three for the stray vertex.
      want.insert(want.begin(), "Entry object SEQEND | Invalid | Created");
      EXPECT_EQ(want, report.printed());
      EXPECT_EQ(int(want.size()), report.found());
      // With four messages, the found count is 4 in both modes, while the fixed count is 4 when
      // fixing and 0 when just reporting.
      EXPECT_EQ(fix ? int(want.size()) : 0, report.fixed());
      // The list is walked through the implementation object because its iterator also meets the
      // face records, which have to be seen to be left alone.
      OdPolylineBaseImpl* impl = dynamic_cast<OdPolylineBaseImpl*>(OdDbObjectImpl::getImpl(owner.get()));
      ASSERT_TRUE(impl);
      int checked = 0;
      for (OdDbObjectIteratorPtr it = impl->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr part = it->entity();
        if (OdDbFaceRecord::castFrom(part.get()).get()) {
          // Tested in both modes: a face record keeps colour 3 even when the audit fixes its
          // neighbours.
          EXPECT_EQ(3, part->colorIndex());
          continue;
        }
        ++checked;
        // A reporting run counts its vertices but has no repaired properties to compare.
        if (!fix) continue;
        EXPECT_EQ(owner->layerId(), part->layerId());
        EXPECT_EQ(owner->linetypeId(), part->linetypeId());
        EXPECT_EQ(256, part->colorIndex());
      }
      // Guards against a walk that meets no vertices and so passes without comparing anything. The
      // polyface mesh has three vertices, the other owners two.
      EXPECT_LE(2, checked);
      // A second audit finds the repaired list clean.
      if (fix) {
        // The repair has to hold: auditing the same owner again must find nothing, neither a
        // missing sequence end nor a differing vertex.
        AuditRun again = auditRun(true);
        again.clearPrinted();
        owner->audit(again.info());
        EXPECT_EQ(0, again.found());
      }
    }
  }
}

TEST_F(PolylineFamilyAudit, AnUnknownCurveTypeBecomesZero)
{
  // A closed list (it has its sequence end), so only the type can be reported.
  auto finished = [](OdDbObjectId id) { return OdDbEntity::castFrom(id.openObject(OdDbObject::kForWrite).get()); };
  const std::function<OdDbEntityPtr()> owners[] = {
      [&] {
        OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
        add(p.get(), db->getModelSpaceId());
        p->appendVertex(OdDb3dPolylineVertex::createObject().get());
        OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
        v->setPosition(OdGePoint3d(1, 0, 0));
        p->appendVertex(v.get());
        const OdDbObjectId id = p->objectId();
        // Dropping the pointer closes the polyline, and with that its list is completed.
        // `finished` then opens it again by id, which is why the id is taken first. Without the
        // close, the missing sequence end would be reported next to the type.
        p = nullptr;
        return finished(id);
      },
      [&] {
        OdDbPolygonMeshPtr m = OdDbPolygonMesh::createObject();
        add(m.get(), db->getModelSpaceId());
        // 2 by 2 asks for the four vertices the loop below adds, so the mesh's size matches its
        // list.
        m->setMCount(2);
        m->setNCount(2);
        for (int i = 0; i < 4; ++i) m->addVertex(OdDbPolygonMeshVertex::createObject().get());
        const OdDbObjectId id = m->objectId();
        m = nullptr;
        return finished(id);
      },
  };
  for (size_t k = 0; k < 2; ++k)
    for (OdInt16 type : {OdInt16(0), OdInt16(5), OdInt16(6), OdInt16(8), OdInt16(7), OdInt16(-1)}) {
      SCOPED_TRACE(k == 0 ? "3D polyline" : "polygon mesh");
      SCOPED_TRACE(type);
      OdDbEntityPtr owner = owners[k]();
      OdPolylineBaseImpl* impl = dynamic_cast<OdPolylineBaseImpl*>(OdDbObjectImpl::getImpl(owner.get()));
      ASSERT_TRUE(impl);
      // The field is written directly on the implementation object, so 7 and -1 reach the audit
      // whatever the public setters would accept.
      impl->m_curveType = type;
      const bool known = type == 0 || type == 5 || type == 6 || type == 8;
      AuditRun report = auditRun(true);
      report.clearPrinted();
      owner->audit(report.info());
      if (known) {
        // An accepted type leaves no message and keeps its value even though the audit runs in
        // fixing mode.
        EXPECT_TRUE(report.printed().empty());
        EXPECT_EQ(type, impl->m_curveType);
        continue;
      }
      // This check stops the test on a wrong count because the next one reads the first message.
      // For type 7 that message begins "Curves and smooth surface type (7)".
      ASSERT_EQ(1u, report.printed().size());
      EXPECT_EQ("Curves and smooth surface type (" + std::to_string(type) + ") | Not 0, 5, 6, or 8 | Set to 0",
                report.printed()[0]);
      EXPECT_EQ(0, impl->m_curveType);
    }
}

}  // namespace
