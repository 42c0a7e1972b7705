// The viewport-bound view entities and the complex view entity: where and what they draw,
// their explode, the head records of the complex entity, and the module that registers them.
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSpline.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/enablers/OdIdBlockReference.h"
#include "modeler/enablers/OdIdComplexEntity.h"
#include "modeler/enablers/OdIdObjectToNotify.h"
#include "modeler/enablers/OdIdVersion.h"
#include "modeler/enablers/OdIdViewArc.h"
#include "modeler/enablers/OdIdViewCircle.h"
#include "modeler/enablers/OdIdViewEllipse.h"
#include "modeler/enablers/OdIdViewLine.h"
#include "modeler/enablers/OdIdViewSpline.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "tests/modeler/enablers/IdViewTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

namespace
{

struct Drawn
{
  bool complete = false;
  std::vector<std::string> log;
};

Drawn worldDrawn(const OdDbEntity* entity)
{
  OdStaticRxObject<RecordingWorldDraw> draw;
  Drawn out;
  out.complete = entity->worldDraw(&draw);
  out.log = draw.log;
  return out;
}

std::vector<std::string> viewportDrawn(const OdDbEntity* entity, const OdDbObjectId& viewport)
{
  OdStaticRxObject<RecordingWorldDraw> world;
  RecordingViewportDraw draw(world);
  draw.m_viewportObject = viewport;
  entity->viewportDraw(&draw);
  return world.log;
}

}  // namespace

class IdViewEntities : public IdViewTest
{
protected:
  OdDbObjectId viewport()
  {
    OdDbViewportPtr made = OdDbViewport::createObject();
    return addTo(db->getPaperSpaceId(), made.get());
  }
  OdIdViewLinePtr viewLine(const OdDbObjectId& spaceId, const OdDbObjectId& vp)
  {
    OdIdViewLinePtr line = OdIdViewLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 2, 0));
    line->setEndPoint(OdGePoint3d(4, 6, 0));
    line->setViewportId(vp);
    addTo(spaceId, line.get());
    return line;
  }
};

// The nine classes as the module registers them.
TEST_F(IdViewEntities, TheModuleRegistersTheNineClasses)
{
  const struct
  {
    OdRxClass* (*desc)();
    const char* name;
    const char* dxf;
    OdRxClass* (*parent)();
    OdUInt32 dwg, maint, proxy;
  } kRows[] = {
      {OdIdComplexEntity::desc, "AcIdComplexEntity", "ACIDCOMPLEXENTITY", OdDbEntity::desc, 27, 1, 1},
      {OdIdBlockReference::desc, "AcIdBlockReference", "ACIDBLOCKREFERENCE", OdDbBlockReference::desc, 27, 1, 1},
      {OdIdViewArc::desc, "AcIdViewArc", "ACIDVIEWARC", OdDbArc::desc, 27, 1, 1},
      {OdIdViewCircle::desc, "AcIdViewCircle", "ACIDVIEWCIRCLE", OdDbCircle::desc, 27, 1, 1},
      {OdIdViewEllipse::desc, "AcIdViewEllipse", "ACIDVIEWELLIPSE", OdDbEllipse::desc, 27, 1, 1},
      {OdIdViewLine::desc, "AcIdViewLine", "ACIDVIEWLINE", OdDbLine::desc, 27, 1, 1},
      {OdIdViewSpline::desc, "AcIdViewSpline", "ACIDVIEWSPLINE", OdDbSpline::desc, 27, 1, 1},
      {OdIdObjectToNotify::desc, "AcIdObjectToNotify", "ACIDOBJECTTONOTIFY", OdDbObject::desc, 29, 4, 1024},
      {OdIdVersion::desc, "AcIdVersion", "ACIDVERSION", OdDbObject::desc, 29, 4, 1024},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    OdRxObjectPtr entry = odRuntimeClassDictionary()->valueByKey(OdString(row.name));
    ASSERT_FALSE(entry.isNull());
    OdRxClass* cls = static_cast<OdRxClass*>(entry.get());
    EXPECT_EQ(row.desc(), cls);
    EXPECT_EQ(row.parent(), cls->getParentClass());
    EXPECT_EQ(row.dxf, idNarrow(cls->getDxfClassName()));
    OdUInt32 maint = 0;
    EXPECT_EQ(row.dwg, cls->getDwgVersion(&maint));
    EXPECT_EQ(row.maint, maint);
    EXPECT_EQ(row.proxy, cls->getProxyFlags());
    EXPECT_EQ(0u, idNarrow(cls->getApplicationName()).rfind("AcIdViewObj|Product: Inventor Drawing Enabler|", 0));
    OdRxObjectPtr made = cls->createInstance();
    EXPECT_EQ(cls, made->isA());
  }
  // The name with ".tx" finds the same module; the lookup is exact, so not in lower case.
  EXPECT_EQ(module.get(), odRuntimeLinker()->acquireModule(OdString(u"AcIdViewObj.tx"), true).get());
  EXPECT_TRUE(odRuntimeLinker()->acquireModule(OdString(u"acidviewobj"), true).isNull());
}

// A second start fails at the first class and keeps the registration; a stop of a stopped
// module fails at its first class; stop and start register all nine again.
TEST_F(IdViewEntities, StartingTwiceOrStoppingTwiceFails)
{
  try {
    module->initApplication();
    ADD_FAILURE() << "a second start succeeded";
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
  }
  EXPECT_NE(nullptr, OdIdVersion::desc());
  module->uninitApplication();
  EXPECT_EQ(nullptr, OdIdViewLine::desc());
  try {
    module->uninitApplication();
    ADD_FAILURE() << "a second stop succeeded";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  module->initApplication();
  EXPECT_NE(nullptr, OdIdViewLine::desc());
  EXPECT_NE(nullptr, OdIdVersion::desc());
}

// In the current paper-space block a view line draws as a line; in model space it leaves the
// world draw to the viewport draw, which draws it only in its own viewport.
TEST_F(IdViewEntities, AViewLineDrawsInPaperSpaceOrInItsOwnViewport)
{
  const OdDbObjectId vp = viewport(), other = viewport();
  OdDbLinePtr plain = OdDbLine::createObject();
  plain->setStartPoint(OdGePoint3d(1, 2, 0));
  plain->setEndPoint(OdGePoint3d(4, 6, 0));
  const Drawn asLine = worldDrawn(plain.get());

  const Drawn inPaper = worldDrawn(viewLine(db->getPaperSpaceId(), vp).get());
  EXPECT_EQ(asLine.complete, inPaper.complete);
  EXPECT_EQ(asLine.log, inPaper.log);

  OdIdViewLinePtr inModel = viewLine(db->getModelSpaceId(), vp);
  const Drawn world = worldDrawn(inModel.get());
  EXPECT_FALSE(world.complete);
  EXPECT_TRUE(world.log.empty());
  EXPECT_EQ(std::vector<std::string>{"polyline 2 (1,2,0) (4,6,0) n(0,0,1)"}, viewportDrawn(inModel.get(), vp));
  EXPECT_TRUE(viewportDrawn(inModel.get(), other).empty());
  EXPECT_TRUE(viewportDrawn(inModel.get(), OdDbObjectId()).empty());
  // Outside a database the world draw is empty as well.
  OdIdViewLinePtr loose = OdIdViewLine::createObject();
  EXPECT_FALSE(worldDrawn(loose.get()).complete);
}

// What each class emits in its own viewport.
TEST_F(IdViewEntities, EachViewEntityDrawsItsGeometryInItsViewport)
{
  const OdDbObjectId vp = viewport();
  OdDbObjectId model = db->getModelSpaceId();

  // An arc whose end angle is below its start angle sweeps through the turn.
  OdIdViewArcPtr arc = OdIdViewArc::createObject();
  arc->setCenter(OdGePoint3d(3, 3, 0));
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(-M_PI / 2);
  arc->setViewportId(vp);
  addTo(model, arc.get());
  EXPECT_EQ(std::vector<std::string>{"arc (3,3,0) r2 n(0,0,1) start(1,0,0) sweep4.71239 type0"}, viewportDrawn(arc.get(), vp));

  OdIdViewCirclePtr circle = OdIdViewCircle::createObject();
  circle->setCenter(OdGePoint3d(-1, 4, 0));
  circle->setRadius(1.5);
  circle->setViewportId(vp);
  addTo(model, circle.get());
  EXPECT_EQ(std::vector<std::string>{"circle (-1,4,0) r1.5 n(0,0,1)"}, viewportDrawn(circle.get(), vp));

  OdIdViewEllipsePtr ellipse = OdIdViewEllipse::createObject();
  ellipse->set(OdGePoint3d(7, 1, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(3, 0, 0), 0.5, 0.25, 3.0);
  ellipse->setViewportId(vp);
  addTo(model, ellipse.get());
  const std::vector<std::string> ellipseLog = viewportDrawn(ellipse.get(), vp);
  ASSERT_EQ(1u, ellipseLog.size());
  EXPECT_EQ(0u, ellipseLog[0].rfind("ellipArc (7,1,0) major(3,0,0) minor(0,1.5,0) from", 0)) << ellipseLog[0];
  EXPECT_NE(std::string::npos, ellipseLog[0].find("type0"));
  EXPECT_EQ(std::string::npos, ellipseLog[0].find("ends"));

  for (const OdDbEntity* entity : {static_cast<const OdDbEntity*>(arc.get()), static_cast<const OdDbEntity*>(circle.get()),
                                   static_cast<const OdDbEntity*>(ellipse.get())}) {
    SCOPED_TRACE(idNarrow(entity->isA()->getClassName()));
    EXPECT_FALSE(worldDrawn(entity).complete);
    EXPECT_TRUE(viewportDrawn(entity, OdDbObjectId()).empty());
  }
}

// A closed view spline draws its curve and, with SPLFRAME on, its control frame back to the
// first control point in the Continuous linetype.
TEST_F(IdViewEntities, AViewSplineDrawsItsFrameWhenTheDrawingAsks)
{
  const OdDbObjectId vp = viewport();
  OdIdViewSplinePtr spline = OdIdViewSpline::createObject();
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(0, 0, 0)})
    points.append(p);
  OdGeDoubleArray knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  spline->setNurbsData(3, false, true, false, points, knots, OdGeDoubleArray(), 1e-10, 1e-9);
  spline->setViewportId(vp);
  addTo(db->getModelSpaceId(), spline.get());
  db->setSPLFRAME(false);
  EXPECT_EQ(std::vector<std::string>{"nurbs"}, viewportDrawn(spline.get(), vp));
  db->setSPLFRAME(true);
  const std::vector<std::string> framed = viewportDrawn(spline.get(), vp);
  ASSERT_EQ(3u, framed.size());
  EXPECT_EQ("nurbs", framed[0]);
  EXPECT_EQ("linetype", framed[1]);
  EXPECT_EQ(0u, framed[2].rfind("polyline ", 0));
  EXPECT_NE(std::string::npos, framed[2].rfind(" (0,0,0)")) << framed[2];
  // In the current paper-space block it draws as a plain spline does.
  OdDbSplinePtr plain = OdDbSpline::createObject();
  plain->setNurbsData(3, false, true, false, points, knots, OdGeDoubleArray(), 1e-10, 1e-9);
  addTo(db->getPaperSpaceId(), plain.get());
  OdIdViewSplinePtr paper = OdIdViewSpline::createObject();
  paper->setNurbsData(3, false, true, false, points, knots, OdGeDoubleArray(), 1e-10, 1e-9);
  addTo(db->getPaperSpaceId(), paper.get());
  EXPECT_EQ(worldDrawn(plain.get()).log, worldDrawn(paper.get()).log);
}

// A view block reference draws its block's entities, under its transform only when that is
// not the identity.
TEST_F(IdViewEntities, AViewBlockReferenceDrawsItsBlock)
{
  const OdDbObjectId vp = viewport();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"ViewPiece"));
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId blockId = table->add(block.get());
  for (int i = 0; i < 2; ++i) {
    OdDbLinePtr inner = OdDbLine::createObject();
    inner->setDatabaseDefaults(db.get());
    inner->setEndPoint(OdGePoint3d(1, i, 0));
    block->appendEntity(inner.get());
  }
  block.release();
  OdIdBlockReferencePtr reference = OdIdBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setViewportId(vp);
  addTo(db->getModelSpaceId(), reference.get());
  EXPECT_EQ((std::vector<std::string>{"draw", "draw"}), viewportDrawn(reference.get(), vp));
  reference->setPosition(OdGePoint3d(10, 10, 0));
  EXPECT_EQ((std::vector<std::string>{"push origin(10,10,0) x(1,0,0)", "draw", "draw", "pop"}),
            viewportDrawn(reference.get(), vp));
  // A block that cannot be opened draws nothing.
  reference->setBlockTableRecord(OdDbObjectId());
  EXPECT_TRUE(viewportDrawn(reference.get(), vp).empty());
}

// Every view entity and the complex entity explode into nothing, successfully.
TEST_F(IdViewEntities, ExplodingGivesAnEmptySet)
{
  const std::vector<OdDbEntityPtr> entities = {
      OdIdViewLine::createObject(),    OdIdViewArc::createObject(),        OdIdViewCircle::createObject(),
      OdIdViewEllipse::createObject(), OdIdViewSpline::createObject(),     OdIdBlockReference::createObject(),
      OdIdComplexEntity::createObject()};
  for (const OdDbEntityPtr& entity : entities) {
    SCOPED_TRACE(idNarrow(entity->isA()->getClassName()));
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(eOk, entity->explode(pieces));
    EXPECT_TRUE(pieces.isEmpty());
  }
}

// The complex entity draws the records behind each head: lines, arcs, circles; a record
// added to a head goes at its end and is not drawn, and moves a drawn record along.
TEST_F(IdViewEntities, TheComplexEntityDrawsWhatFollowsItsHeads)
{
  OdIdComplexEntityPtr complex = OdIdComplexEntity::createObject();
  EXPECT_TRUE(worldDrawn(complex.get()).log.empty());
  for (int i = 0; i < 3; ++i) complex->appendLine(OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0));
  complex->addHeadLine(OdGePoint3d(-1, 0, 0), OdGePoint3d(-1, 1, 0));
  complex->addHeadLine(OdGePoint3d(-2, 0, 0), OdGePoint3d(-2, 1, 0));
  complex->appendCircle(OdGePoint3d(0, 5, 0), OdGeVector3d(0, 0, 1), 0.75);
  OdIdComplexEntity::Arc& arc = complex->appendArc(OdGePoint3d(2, 5, 0), OdGeVector3d(0, 0, 1), 1.25, OdGeVector3d(0, 1, 0), 1.5);
  EXPECT_EQ(1.25, arc.radius);
  complex->addHeadArc(OdGePoint3d(9, 9, 0), OdGeVector3d(0, 0, 1), 3, OdGeVector3d(1, 0, 0), 1);
  EXPECT_EQ(1u, complex->arcHeadCount());
  EXPECT_EQ(1.25, complex->arcAt(1).radius);
  EXPECT_EQ(-2.0, complex->lineAt(1).start.x);
  const Drawn drawn = worldDrawn(complex.get());
  EXPECT_TRUE(drawn.complete);
  EXPECT_EQ((std::vector<std::string>{"polyline 2 (0,0,0) (0,1,0) n(0,0,1)", "polyline 2 (1,0,0) (1,1,0) n(0,0,1)",
                                      "polyline 2 (2,0,0) (2,1,0) n(0,0,1)",
                                      "arc (2,5,0) r1.25 n(0,0,1) start(0,1,0) sweep1.5 type0",
                                      "circle (0,5,0) r0.75 n(0,0,1)"}),
            drawn.log);
  // A translation is not applied: the records stay where they are.
  OdGeMatrix3d shift;
  shift.setToTranslation(OdGeVector3d(5, 0, 0));
  EXPECT_EQ(eNotApplicable, complex->transformBy(shift));
  EXPECT_EQ(drawn.log, worldDrawn(complex.get()).log);
  EXPECT_THROW(complex->lineAt(5), OdError);
}
