// STRETCH and PEDIT through the scripted host.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbEntityOverrule.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolyline.h"
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace polylineEditCommandsTestFile
{
// The kit's lines have no stretch points of their own: this extension gives them their two
// end points, moved as the indices say.
class LineEndsStretch : public OdDbGripPointsPE
{
public:
  OdResult getStretchPoints(const OdDbEntity* entity, OdGePoint3dArray& points) override
  {
    const OdDbLine* line = static_cast<const OdDbLine*>(entity);
    points.append(line->startPoint());
    points.append(line->endPoint());
    return eOk;
  }
  OdResult moveStretchPointsAt(OdDbEntity* entity, const OdIntArray& indices,
                               const OdGeVector3d& offset) override
  {
    OdDbLine* line = static_cast<OdDbLine*>(entity);
    for (unsigned i = 0; i < indices.size(); ++i) {
      if (indices[i] == 0)
        line->setStartPoint(line->startPoint() + offset);
      else
        line->setEndPoint(line->endPoint() + offset);
    }
    return eOk;
  }
};

class PolylineEditCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId append(OdDbEntity* entity, OdDbObjectId space = OdDbObjectId())
  {
    entity->setDatabaseDefaults(db.get());
    if (space.isNull()) space = db->getModelSpaceId();
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::castFrom(space.openObject(OdDbObject::kForWrite).get());
    return block->appendEntity(entity);
  }
  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return append(line.get());
  }
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  static OdDbLinePtr line(const OdDbObjectId& id) { return OdDbLine::castFrom(id.openObject().get()); }
  // The command's error code, 0 when it ends without one.
  int runFor(const char* command, std::initializer_list<const char*> answers = {})
  {
    try {
      run(command, answers);
    } catch (const OdError& e) {
      return int(e.code());
    }
    return 0;
  }
};

TEST_F(PolylineEditCommandsTest, StretchMovesTheWindowsPointsOfTheFirstEntity)
{
  // Without stretch points nothing qualifies: only the last selection is asked after the corners.
  select({addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0))});
  run("STRETCH", {"-1,-1", "2,2"});
  EXPECT_EQ(
      (std::vector<std::string>{"Select entities", "Select stretch points", "Select stretch points", ""}),
      host->io.prompts);

  OdStaticRxObject<LineEndsStretch> extension;
  OdDbLine::desc()->attachExtension(OdDbGripPointsPE::desc(), &extension);
  struct Detach
  {
    ~Detach() { OdDbLine::desc()->detachExtension(OdDbGripPointsPE::desc()); }
  } detach;
  const struct
  {
    const char* first;
    const char* second;
    OdGePoint3d start, end;  // of the first line after the move by (1,2,0)
  } cases[] = {
      // The end point on the window's right edge is inside; corners in any order.
      {"5,-1", "10,1", OdGePoint3d(0, 0, 0), OdGePoint3d(11, 2, 0)},
      {"10,1", "5,-1", OdGePoint3d(0, 0, 0), OdGePoint3d(11, 2, 0)},
      {"10,-1", "5,0", OdGePoint3d(0, 0, 0), OdGePoint3d(11, 2, 0)},
      // A window round the whole line moves all of it.
      {"-1,-1", "11,1", OdGePoint3d(1, 2, 0), OdGePoint3d(11, 2, 0)},
      // Nothing inside: no displacement is asked.
      {"20,20", "30,30", OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdDbObjectId b = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    host->io.selections.clear();
    select({a, b});
    const size_t asked = host->io.prompts.size();
    // The displacement is picked from the base point (the first point inside) to base + (1,2).
    const bool moved = c.start != OdGePoint3d(0, 0, 0) || c.end != OdGePoint3d(10, 0, 0);
    const std::string to = c.start == OdGePoint3d(1, 2, 0) ? "1,2" : "11,2";
    if (moved)
      EXPECT_TRUE(run("STRETCH", {c.first, c.second, to.c_str()}).empty());
    else
      EXPECT_TRUE(run("STRETCH", {c.first, c.second}).empty());
    std::vector<std::string> prompts{"Select entities", "Select stretch points", "Select stretch points"};
    if (moved) prompts.push_back("Enter displacement");
    prompts.push_back("");
    EXPECT_EQ(prompts,
              std::vector<std::string>(host->io.prompts.begin() + long(asked), host->io.prompts.end()));
    EXPECT_TRUE(line(a)->startPoint().isEqualTo(c.start));
    EXPECT_TRUE(line(a)->endPoint().isEqualTo(c.end))
        << line(a)->endPoint().x << "," << line(a)->endPoint().y;
    // Only the first entity with points inside is stretched.
    EXPECT_TRUE(line(b)->endPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
  }
}

TEST_F(PolylineEditCommandsTest, PeditFitsWhatItSelects)
{
  auto addPolyline2d = [this]() {
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    const OdDbObjectId id = append(polyline.get());
    const OdGePoint3d corners[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                                   OdGePoint3d(8, 4, 0)};
    for (const OdGePoint3d& corner : corners) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(corner);
      polyline->appendVertex(vertex.get());
    }
    return id;
  };
  auto type = [](const OdDbObjectId& id) {
    return OdDb2dPolyline::castFrom(id.openObject().get())->polyType();
  };
  // SPLINETYPE picks the fit: 5 quadratic, 6 cubic.
  for (const OdInt16 splineType : {OdInt16(5), OdInt16(6)}) {
    db->setSPLINETYPE(splineType);
    const OdDbObjectId id = addPolyline2d();
    select({id});
    EXPECT_EQ(0, runFor("PEDIT"));
    EXPECT_EQ(splineType == 5 ? k2dQuadSplinePoly : k2dCubicSplinePoly, type(id));
  }
  // A lightweight polyline in paper space becomes a curve-fitted 2D polyline in model space.
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  light->addVertexAt(0, OdGePoint2d(0, 0));
  light->addVertexAt(1, OdGePoint2d(3, 1));
  light->addVertexAt(2, OdGePoint2d(6, 0));
  const OdDbObjectId lightId = append(light.get(), db->getPaperSpaceId());
  light.release();
  select({lightId});
  EXPECT_EQ(0, runFor("PEDIT"));
  EXPECT_TRUE(lightId.isErased());
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbObjectId last;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) last = it->objectId();
  ASSERT_FALSE(OdDb2dPolyline::castFrom(last.openObject().get()).isNull());
  EXPECT_EQ(k2dFitCurvePoly, type(last));
  model.release();

  // A non-entity ends the command with the class error, a polygon mesh with "Not implemented
  // yet"; what follows is not fitted.
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  const OdDbObjectId meshId = append(mesh.get());
  mesh.release();
  const struct
  {
    OdDbObjectId stop;
    int code;
  } stops[] = {{db->getLayerZeroId(), int(eNotThatKindOfClass)}, {meshId, int(eNotImplementedYet)}};
  for (const auto& stop : stops) {
    const OdDbObjectId after = addPolyline2d();
    select({stop.stop, after});
    EXPECT_EQ(stop.code, runFor("PEDIT"));
    EXPECT_EQ(k2dSimplePoly, type(after));
  }
}
}  // namespace polylineEditCommandsTestFile
}  // namespace
