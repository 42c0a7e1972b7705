// showPdfSnaps and showPdfGrips through the scripted host: without the module "PdfModuleVI"
// they say so; with a module of that name, the snap geometry it reports becomes entities of
// the model space, and the PDF underlays of the current space are made monochrome when asked
// and their failures are printed one by one.
#include <string>
#include <vector>
#include "commands/excustobjs/OdPdfModuleVI.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbUnderlayReference.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiGeometry.h"
#include "runtime/OdRxStaticModule.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace pdfUnderlayCommandsTestFile
{
using Lines = std::vector<std::string>;
class PdfUnderlayCommandsTest : public ExCustObjsTest
{
};

// A module that only answers to its name.
class NamedModule : public OdRxModule
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
};

TEST_F(PdfUnderlayCommandsTest, ShowPdfGripsNeedsTheModule)
{
  EXPECT_EQ(Lines{"PdfUnderlay support module missed."}, run("showPdfGrips", {"Y"}));
  EXPECT_TRUE(host->io.prompts.empty());
}

TEST_F(PdfUnderlayCommandsTest, ShowPdfGripsMakesTheUnderlaysMonochrome)
{
  ASSERT_NE(nullptr, odRuntimeLinker()->registerModule(OdRxStaticModule<NamedModule>::createModule(OdString(u"PdfModuleVI"))));
  OdDbPdfReferencePtr underlay = OdDbPdfReference::createObject();
  underlay->setContrast(70);
  const OdDbObjectId id = append(underlay.get(), db->getModelSpaceId());
  underlay.release();
  const Lines printed = run("showPdfGrips", {"Y"});
  underlay = OdDbPdfReference::castFrom(id.openObject().get());
  EXPECT_EQ(0, underlay->contrast());
  EXPECT_TRUE(underlay->isMonochrome());
  // An underlay without its file has no extents: its grips are not marked.
  ASSERT_EQ(1u, printed.size());
  EXPECT_EQ(0u, printed[0].find("pPdfRef->")) << printed[0];
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"PdfModuleVI")));
}
// A module that reports, for every underlay, a circle, two half circles, a polyline and a line
// as a NURBS curve, in underlay coordinates.
class SnapModule : public OdPdfModuleVI
{
public:
  void initApplication() override {}
  void uninitApplication() override {}
  void getSnapGeometry(const OdDbPdfReference*, OdGiGeometry* geometry) override
  {
    geometry->circle(OdGePoint3d(1, 0, 0), 1.0, OdGeVector3d::kZAxis);
    geometry->circularArc(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0));
    geometry->circularArc(OdGePoint3d(1, 0, 0), OdGePoint3d(0, -1, 0), OdGePoint3d(-1, 0, 0));
    const OdGePoint3d corners[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0)};
    geometry->polyline(3, corners);
    const double knots[] = {0, 0, 1, 1};
    OdGePoint3dArray points;
    points.append(OdGePoint3d(0, 0, 0));
    points.append(OdGePoint3d(0, 3, 0));
    geometry->nurbs(OdGeNurbCurve3d(1, OdGeKnotVector(4, knots), points));
  }
};

TEST_F(PdfUnderlayCommandsTest, ShowPdfSnapsDrawsTheModulesSnapGeometryWhereTheUnderlayIs)
{
  // No underlay: the module is not asked for.
  EXPECT_TRUE(run("showPdfSnaps").empty());
  OdDbPdfReferencePtr underlay = OdDbPdfReference::createObject();
  underlay->setPosition(OdGePoint3d(10, 0, 0));
  append(underlay.get(), db->getModelSpaceId());
  underlay.release();
  EXPECT_EQ(Lines{"PdfUnderlay support module missed."}, run("showPdfSnaps"));
  ASSERT_EQ(1u, modelSpaceIds().size());
  ASSERT_NE(nullptr, odRuntimeLinker()->registerModule(OdRxStaticModule<SnapModule>::createModule(OdString(u"PdfModuleVI"))));
  EXPECT_TRUE(run("showPdfSnaps").empty());
  const std::vector<OdDbObjectId> ids = modelSpaceIds();
  ASSERT_EQ(6u, ids.size());
  std::vector<OdDbEntityPtr> made;
  for (size_t i = 1; i < ids.size(); ++i) made.push_back(OdDbEntity::castFrom(ids[i].openObject().get()));
  const int colours[] = {2, 3, 3, 1, 1};
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(colours[i], made[i]->colorIndex()) << i;
    EXPECT_EQ(30, int(made[i]->lineWeight())) << i;
  }
  OdDbCirclePtr circle = OdDbCircle::castFrom(made[0].get());
  ASSERT_FALSE(circle.isNull());
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(11, 0, 0)));
  // The upper half runs from 0 to pi, the lower from pi to 2 pi (0).
  OdDbArcPtr upper = OdDbArc::castFrom(made[1].get()), lower = OdDbArc::castFrom(made[2].get());
  ASSERT_FALSE(upper.isNull());
  ASSERT_FALSE(lower.isNull());
  EXPECT_TRUE(upper->center().isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_NEAR(0.0, upper->startAngle(), 1e-9);
  EXPECT_NEAR(3.14159265358979, upper->endAngle(), 1e-9);
  EXPECT_NEAR(3.14159265358979, lower->startAngle(), 1e-9);
  EXPECT_NEAR(0.0, lower->endAngle(), 1e-9);
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::castFrom(made[3].get());
  ASSERT_FALSE(polyline.isNull());
  std::vector<OdGePoint3d> vertices;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    vertices.push_back(OdDb3dPolylineVertex::castFrom(it->entity().get())->position());
  ASSERT_EQ(3u, vertices.size());
  EXPECT_TRUE(vertices[2].isEqualTo(OdGePoint3d(12, 2, 0)));
  OdDbSplinePtr spline = OdDbSpline::castFrom(made[4].get());
  ASSERT_FALSE(spline.isNull());
  OdGePoint3d end;
  spline->getEndPoint(end);
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(10, 3, 0)));
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"PdfModuleVI")));
}
}  // namespace pdfUnderlayCommandsTestFile
}  // namespace
