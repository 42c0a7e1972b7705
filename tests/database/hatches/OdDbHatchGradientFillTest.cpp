// A gradient hatch's fill: vertex colours, the splitting of triangles where the gradient
// bends, the budget, and the coloured shell it draws.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/OdCmColor.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/RecordingGiDraw.h"

// Named apart: the folder's tests build as one unit.
namespace gradient_fill_test
{
class GradientFillTest : public DbModuleTest
{
};

OdDbHatchImpl* implOf(const OdDbHatchPtr& hatch) { return static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch.get())); }

// A square gradient hatch of side 10 from red to blue of the named kind.
OdDbHatchPtr gradientSquare(const OdChar* name, bool sameColours = false)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdArray<OdGePoint2d> points;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)})
    points.push_back(p);
  hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, points, OdArray<double>());
  hatch->setHatchObjectType(OdDbHatch::kGradientObject);
  hatch->setGradient(OdDbHatch::kPreDefinedGradient, name);
  OdCmColor colors[2];
  colors[0].setRGB(255, 0, 0);
  colors[1].setRGB(sameColours ? 255 : 0, 0, sameColours ? 0 : 255);
  const double values[2] = {0.0, 1.0};
  hatch->setGradientColors(2, colors, values);
  return hatch;
}

double meshArea(const OdDbHatchImpl& d)
{
  double area = 0.0;
  const OdArray<OdGePoint3d>& v = *d.m_pFillCache;
  for (unsigned at = 0; at + 3 < d.m_fillFaces.size(); at += 4) {
    const OdGePoint3d& a = v[unsigned(d.m_fillFaces[at + 1])];
    const OdGePoint3d& b = v[unsigned(d.m_fillFaces[at + 2])];
    const OdGePoint3d& c = v[unsigned(d.m_fillFaces[at + 3])];
    area += std::fabs((b - a).crossProduct(c - a).z) / 2.0;
  }
  return area;
}

// Replaces the hatch's fill by the vertices and the triangles (three indices each).
void setFill(OdDbHatchImpl* d, const std::vector<OdGePoint3d>& points, const std::vector<OdInt32>& triangles)
{
  d->dropFill();
  d->m_pFillCache = new OdArray<OdGePoint3d>();
  d->m_pFillCacheUses = new int(1);
  for (const OdGePoint3d& p : points) d->m_pFillCache->push_back(p);
  for (size_t at = 0; at + 2 < triangles.size(); at += 3)
    for (OdInt32 v : {3, triangles[at], triangles[at + 1], triangles[at + 2]}) d->m_fillFaces.push_back(v);
}

// Every face a triangle of valid indices; a colour per vertex.
void expectWellFormed(const OdDbHatchImpl& d)
{
  ASSERT_NE(nullptr, d.m_pFillCache);
  EXPECT_EQ(d.m_pFillCache->size(), d.m_fillColors.size());
  ASSERT_EQ(0u, d.m_fillFaces.size() % 4);
  for (unsigned at = 0; at < d.m_fillFaces.size(); at += 4) {
    EXPECT_EQ(3, d.m_fillFaces[at]);
    for (unsigned k = 1; k <= 3; ++k) EXPECT_LT(unsigned(d.m_fillFaces[at + k]), d.m_pFillCache->size());
  }
}

TEST_F(GradientFillTest, ALinearGradientIsColouredButNotSplit)
{
  OdDbHatchPtr plain = gradientSquare(OD_T("LINEAR"));
  OdDbHatchImpl* d = implOf(plain);
  ASSERT_EQ(eOk, plain->evaluateHatch());
  expectWellFormed(*d);
  EXPECT_EQ(8u, d->m_fillFaces.size()) << "the two triangles of the square";
  // Left red, right blue.
  for (unsigned i = 0; i < d->m_pFillCache->size(); ++i) {
    const OdGePoint3d& p = (*d->m_pFillCache)[i];
    const OdCmEntityColor& c = d->m_fillColors[i];
    EXPECT_EQ(p.x < 5 ? 255 : 0, int(OdCmColorValue::red(c.color()))) << i;
    EXPECT_EQ(p.x < 5 ? 0 : 255, int(OdCmColorValue::blue(c.color()))) << i;
  }
}

TEST_F(GradientFillTest, EqualColoursNeverSplitAndASteepGradientSplitsWithoutLosingArea)
{
  OdDbHatchPtr flat = gradientSquare(OD_T("SPHERICAL"), true);
  ASSERT_EQ(eOk, flat->evaluateHatch());
  EXPECT_EQ(8u, implOf(flat)->m_fillFaces.size());

  for (const OdChar* name : {OD_T("SPHERICAL"), OD_T("INVHEMISPHERICAL"), OD_T("CURVED"), OD_T("CYLINDER")}) {
    SCOPED_TRACE(std::string(OdString(name).ansiChars()));
    OdDbHatchPtr round = gradientSquare(name);
    OdDbHatchImpl* d = implOf(round);
    ASSERT_EQ(eOk, round->evaluateHatch());
    expectWellFormed(*d);
    EXPECT_GT(d->m_fillFaces.size(), 8u);
    EXPECT_NEAR(100.0, meshArea(*d), 1e-6);
  }
}

TEST_F(GradientFillTest, TheBudgetIsFiveTimesTheFaceListAndIsTestedFirst)
{
  OdDbHatchPtr hatch = gradientSquare(OD_T("SPHERICAL"));
  OdDbHatchImpl* d = implOf(hatch);
  ASSERT_EQ(eOk, hatch->evaluateHatch());
  // Ten triangles of a strip: forty entries.
  std::vector<OdGePoint3d> strip;
  std::vector<OdInt32> triangles;
  for (int i = 0; i <= 5; ++i) {
    strip.push_back(OdGePoint3d(2.0 * i, 0, 0));
    strip.push_back(OdGePoint3d(2.0 * i, 10, 0));
  }
  for (OdInt32 i = 0; i < 10; ++i)
    for (OdInt32 v : {i, i + 1, i + 2}) triangles.push_back(v);
  setFill(d, strip, triangles);
  const OdArray<OdInt32> before = d->m_fillFaces;
  EXPECT_TRUE(d->refineGradientFill(199));
  EXPECT_EQ(before, d->m_fillFaces);
  EXPECT_TRUE(d->m_fillColors.isEmpty());
  EXPECT_FALSE(d->refineGradientFill(200));
  expectWellFormed(*d);
  // The hatch's own limit gives the "too dense" result and no fill.
  OdDbHatchImpl* fresh = implOf(hatch);
  fresh->invalidateCache();
  EXPECT_EQ(eHatchIsTooDenseIgnoring, fresh->evaluateHatch(7));
  EXPECT_EQ(nullptr, fresh->m_pFillCache);
}

TEST_F(GradientFillTest, ATriangleWhoseFirstTwoCornersMeetIsDropped)
{
  OdDbHatchPtr hatch = gradientSquare(OD_T("SPHERICAL"));
  OdDbHatchImpl* d = implOf(hatch);
  ASSERT_EQ(eOk, hatch->evaluateHatch());
  setFill(d, {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0)}, {0, 1, 2});
  EXPECT_FALSE(d->refineGradientFill(1000));
  EXPECT_TRUE(d->m_fillFaces.isEmpty());
}

// A draw that notes whether a shell came with vertex colours.
class ShellDraw : public RecordingWorldDraw
{
public:
  void shell(OdInt32 n, const OdGePoint3d* points, OdInt32 faces, const OdInt32* list, const OdGiEdgeData* edges,
             const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    RecordingWorldDraw::shell(n, points, faces, list, edges, faceData, vertexData);
    log.push_back(vertexData && vertexData->trueColors() ? "coloured" : "plain");
  }
};

TEST_F(GradientFillTest, AGradientDrawsAColouredShellAndASolidFillAPlainOne)
{
  for (bool gradient : {true, false}) {
    OdDbHatchPtr hatch = gradientSquare(OD_T("CYLINDER"));
    if (!gradient) hatch->setHatchObjectType(OdDbHatch::kHatchObject);
    OdStaticRxObject<ShellDraw> draw;
    hatch->worldDraw(&draw);
    ASSERT_FALSE(draw.log.empty());
    EXPECT_EQ(gradient ? "coloured" : "plain", draw.log.back());
  }
}
// Before a save to 2000 or older the entity colour takes the first gradient colour, and a true
// colour goes to DWG as its nearest index colour; later releases keep the colour.
TEST_F(GradientFillTest, ASaveToAnOlderReleaseColoursTheHatchWithItsFirstGradientColour)
{
  TestDatabase db(true);
  struct Case
  {
    int saveType, version;
    OdUInt32 expected;
  };
  const OdUInt32 red = OdCmEntityColor(255, 0, 0).color(), byLayer = OdCmEntityColor().color();
  const Case cases[] = {{0, 23, OdCmEntityColor::fromIndex(1).color()}, {1, 23, red}, {0, 25, byLayer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    OdDbHatchPtr hatch = gradientSquare(OD_T("LINEAR"));
    db.add(hatch.get());
    OdDbObjectImpl::getImpl(hatch.get())->prepareForSave(hatch.get(), c.saveType, c.version);
    EXPECT_EQ(c.expected, hatch->entityColor());
  }
  // A true-coloured pattern hatch goes to DWG 2000 as an index colour.
  OdDbHatchPtr patterned = gradientSquare(OD_T("LINEAR"));
  patterned->setHatchObjectType(OdDbHatch::kHatchObject);
  db.add(patterned.get());
  OdCmColor blue;
  blue.setRGB(0, 0, 255);
  patterned->setColor(blue);
  OdDbObjectImpl::getImpl(patterned.get())->prepareForSave(patterned.get(), 0, 23);
  EXPECT_EQ(OdCmEntityColor::fromIndex(5).color(), patterned->entityColor());
}
}  // namespace gradient_fill_test
