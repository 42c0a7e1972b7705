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

// A refinement that would outgrow the limit leaves the whole fill as it came, coloured at its
// corners; one within the limit splits every quarter of the square (both of its first triangles).
TEST_F(GradientFillTest, AMeshOverTheLimitStaysAsItCameAndOneWithinIsSplitAllOver)
{
  for (OdUInt32 maximum : {10000u, 400u}) {
    SCOPED_TRACE(maximum);
    OdDbHatchPtr hatch = gradientSquare(OD_T("SPHERICAL"));
    OdDbHatchImpl* d = implOf(hatch);
    d->m_evaluationMark = 0.0;
    ASSERT_EQ(eOk, d->evaluateHatch(maximum));
    expectWellFormed(*d);
    EXPECT_NEAR(100.0, meshArea(*d), 1e-6);
    if (maximum == 400u) {
      EXPECT_EQ(8u, d->m_fillFaces.size());
      EXPECT_EQ(4u, d->m_pFillCache->size());
      continue;
    }
    EXPECT_LE(d->m_fillFaces.size(), maximum);
    int quarters[4] = {0, 0, 0, 0};
    for (unsigned at = 0; at + 3 < d->m_fillFaces.size(); at += 4) {
      double x = -5.0, y = -5.0;
      for (unsigned k = 1; k <= 3; ++k) {
        x += (*d->m_pFillCache)[unsigned(d->m_fillFaces[at + k])].x / 3.0;
        y += (*d->m_pFillCache)[unsigned(d->m_fillFaces[at + k])].y / 3.0;
      }
      ++quarters[std::fabs(y) >= std::fabs(x) ? (y < 0 ? 0 : 2) : (x > 0 ? 1 : 3)];
    }
    for (int q = 0; q < 4; ++q) EXPECT_GT(quarters[q], 10) << "quarter " << q;
  }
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

// A draw that keeps the shell the hatch sends (vertices, faces, vertex colours) and answers a
// fixed deviation.
class ShellKeeper : public RecordingWorldDraw
{
public:
  double m_deviation = 0.0;
  std::vector<OdGePoint3d> points;
  std::vector<OdInt32> faces;
  std::vector<OdCmEntityColor> colours;
  double deviation(OdGiDeviationType, const OdGePoint3d&) const override { return m_deviation; }
  void shell(OdInt32 n, const OdGePoint3d* vertices, OdInt32 size, const OdInt32* list, const OdGiEdgeData*,
             const OdGiFaceData*, const OdGiVertexData* vertexData) override
  {
    points.assign(vertices, vertices + n);
    faces.assign(list, list + size);
    colours.clear();
    if (vertexData && vertexData->trueColors()) colours.assign(vertexData->trueColors(), vertexData->trueColors() + n);
  }
};

int channelDistance(OdUInt32 a, OdUInt32 b)
{
  const int db = int(OdCmColorValue::blue(a)) - int(OdCmColorValue::blue(b));
  const int dr = int(OdCmColorValue::red(a)) - int(OdCmColorValue::red(b));
  const int dg = int(OdCmColorValue::green(a)) - int(OdCmColorValue::green(b));
  return 11 * db * db + 30 * dr * dr + 59 * dg * dg;
}

// Every gradient kind drawn over a square in a drawing: the drawn shell's vertices carry the
// gradient's own colour, and in each quarter of the square (each lies in one of the square's two
// first triangles, whichever diagonal cuts it) the colour blended at every triangle's middle
// stays near the gradient there. A half drawn in one colour fails this.
TEST_F(GradientFillTest, EveryKindIsRefinedOverTheWholeSquare)
{
  TestDatabase db(true);
  const OdChar* names[] = {OD_T("SPHERICAL"),    OD_T("HEMISPHERICAL"),    OD_T("CURVED"),    OD_T("LINEAR"),
                           OD_T("CYLINDER"),     OD_T("INVSPHERICAL"),     OD_T("INVHEMISPHERICAL"),
                           OD_T("INVCURVED"),    OD_T("INVLINEAR"),        OD_T("INVCYLINDER")};
  for (const OdChar* name : names)
    for (double deviation : {0.0, 0.05}) {
      SCOPED_TRACE(std::string(OdString(name).ansiChars()) + " deviation " + std::to_string(deviation));
      OdDbHatchPtr hatch = gradientSquare(name);
      db.add(hatch.get());
      int kind = 0;
      bool inverted = false;
      odDbHatchGradientKind(OdString(name), kind, inverted);
      OdStaticRxObject<ShellKeeper> draw;
      draw.m_context.m_database = db.database();
      draw.m_deviation = deviation;
      hatch->worldDraw(&draw);
      ASSERT_EQ(draw.points.size(), draw.colours.size()) << "a coloured shell";
      ASSERT_FALSE(draw.points.empty());
      auto exact = [&](const OdGePoint3d& p) {
        const double t =
            hatch->gradientValue(OdGePoint2d(0, 0), OdGePoint2d(10, 10), OdGePoint2d(p.x, p.y), kind, inverted);
        const int red = int(std::floor((1.0 - t) * 255.0 + 0.5)), blue = int(std::floor(t * 255.0 + 0.5));
        return OdCmEntityColor(OdUInt8(red), 0, OdUInt8(blue)).color();
      };
      for (size_t i = 0; i < draw.points.size(); ++i)
        ASSERT_EQ(exact(draw.points[i]), draw.colours[i].color()) << "vertex " << i;
      // Every sample point of a grid over the square lies in a drawn triangle; the colour drawn
      // there (the blend of the corners) stays near the gradient's own.
      int worst = 0;
      for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
          const OdGePoint2d p(0.26 + 0.5 * i, 0.24 + 0.5 * j);
          bool inside = false;
          for (size_t at = 0; at + 3 < draw.faces.size() && !inside; at += 4) {
            ASSERT_EQ(3, draw.faces[at]);
            const OdInt32* v = &draw.faces[at + 1];
            const OdGePoint3d& a = draw.points[size_t(v[0])];
            const OdGePoint3d& b = draw.points[size_t(v[1])];
            const OdGePoint3d& c = draw.points[size_t(v[2])];
            const double whole = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::fabs(whole) < 1e-12) continue;
            const double u = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / whole;
            const double w = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / whole;
            const double weights[3] = {u, w, 1.0 - u - w};
            if (weights[0] < -1e-9 || weights[1] < -1e-9 || weights[2] < -1e-9) continue;
            inside = true;
            double channels[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k) {
              const OdUInt32 colour = draw.colours[size_t(v[k])].color();
              channels[0] += weights[k] * OdCmColorValue::red(colour);
              channels[1] += weights[k] * OdCmColorValue::green(colour);
              channels[2] += weights[k] * OdCmColorValue::blue(colour);
            }
            const OdUInt32 drawn = OdCmEntityColor(OdUInt8(channels[0] + 0.5), OdUInt8(channels[1] + 0.5),
                                                   OdUInt8(channels[2] + 0.5)).color();
            worst = std::max(worst, channelDistance(drawn, exact(OdGePoint3d(p.x, p.y, 0.0))));
          }
          EXPECT_TRUE(inside) << p.x << "," << p.y;
        }
      EXPECT_LE(worst, 12000);
    }
}
}  // namespace gradient_fill_test
