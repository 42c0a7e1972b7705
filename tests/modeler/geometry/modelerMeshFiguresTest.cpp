// The figures the modeler measures over face meshes (mass properties, areas, interference of
// solids) stay what they were when they were taken from the renderer's shaded pass: every
// figure of every solid of the sample drawings, written exactly (hexadecimal floating point),
// is digested and compared with the digest recorded then. A changed figure fails the test and
// prints the figures.
#include <gtest/gtest.h>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/modeler/brep/brepClosedSpline.h"
#include "tests/support/test_data.h"

namespace {
namespace modelerMeshFiguresTest {

std::string exact(double value)
{
  char text[40];
  std::snprintf(text, sizeof text, " %a", value);
  return text;
}

std::string exact(const OdGePoint3d& p) { return exact(p.x) + exact(p.y) + exact(p.z); }
std::string exact(const OdGeVector3d& v) { return exact(v.x) + exact(v.y) + exact(v.z); }

// One line per solid: the result codes and the figures of its mass properties, its area and its
// interference with the next solid (and the volume of their common body, when made).
std::string figuresOf(const std::vector<OdSmartPtr<OdAcisModelerGeometry>>& solids, const std::vector<std::string>& names)
{
  std::string out;
  for (std::size_t i = 0; i < solids.size(); ++i) {
    const OdAcisModelerGeometry& solid = *solids[i];
    out += names[i];
    OdModelerGeometry::MassProperties mass;
    const OdResult massResult = solid.getMassProp(mass);
    out += " mass " + std::to_string(int(massResult));
    if (massResult == eOk) {
      out += exact(mass.volume) + exact(mass.centroid) + exact(mass.minPoint) + exact(mass.maxPoint);
      for (int a = 0; a < 3; ++a)
        out += exact(mass.momentsOfInertia[a]) + exact(mass.productsOfInertia[a]) + exact(mass.principalMoments[a]) +
               exact(mass.principalAxes[a]) + exact(mass.radiiOfGyration[a]);
    }
    double area = 0.0;
    const OdResult areaResult = solid.getArea(area);
    out += " area " + std::to_string(int(areaResult)) + exact(area);
    if (i + 1 < solids.size()) {
      bool interfere = false;
      OdSmartPtr<OdModelerGeometry> common;
      std::string reason;
      const OdResult result = solid.checkInterference(solids[i + 1].get(), true, interfere, common, reason);
      out += " interference " + std::to_string(int(result)) + (interfere ? " yes" : " no");
      OdModelerGeometry::MassProperties shared;
      if (common.get() && common->getMassProp(shared) == eOk) out += exact(shared.volume);
    }
    out += "\n";
  }
  return out;
}

std::uint64_t digest(const std::string& text)
{
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

struct Recorded
{
  const char* drawing;
  std::size_t solids;
  std::uint64_t digest;
};

class ModelerMeshFigures : public ::testing::TestWithParam<Recorded>
{
};

TEST_P(ModelerMeshFigures, AreTheFiguresRecordedFromTheShadedPass)
{
  const Recorded& recorded = GetParam();
  MC_REQUIRE_DATA();
  std::vector<AcisSample> samples;
  int skipped = 0;
  std::string reason;
  ASSERT_TRUE(acisSamplesOf(recorded.drawing, samples, skipped, reason)) << reason;
  std::vector<OdSmartPtr<OdAcisModelerGeometry>> solids;
  std::vector<std::string> names;
  for (const AcisSample& sample : samples) {
    if (sample.className != "AcDb3dSolid") continue;
    OdSmartPtr<OdAcisModelerGeometry> solid = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
    std::string why;
    ASSERT_TRUE(solid->read(sample.bytes, why)) << sample.handle << ": " << why;
    solids.push_back(solid);
    names.push_back(sample.handle);
  }
  const std::string figures = figuresOf(solids, names);
  EXPECT_EQ(recorded.solids, solids.size());
  EXPECT_EQ(recorded.digest, digest(figures)) << std::hex << "digest 0x" << digest(figures) << "\n" << figures;
}

INSTANTIATE_TEST_SUITE_P(Samples, ModelerMeshFigures,
                         ::testing::Values(Recorded{"dwg/r2007/ATMOS-DC22S.dwg", 58, 0x7c2e749382e1f914ull},
                                           Recorded{"dxf/ascii/r2010/3dsolids.dxf", 5, 0x61fa532660402d0dull},
                                           Recorded{"dwg/r2000/TS1.dwg", 1, 0xb7b67cd3060f2a4dull}),
                         [](const ::testing::TestParamInfo<Recorded>& info) { return mc_sample_test_name(info.param.drawing); });

// Solids whose figures all come from their meshes: spline-sided cylinders and a cone (mass
// properties and areas over the mesh of two degrees), and boxes and a wedge of planar faces that
// overlap (interference and the common body over the boundary's mesh of 15 degrees).
TEST(ModelerMeshFigures, OfSplineSolidsAndOverlappingPlanarOnesAreTheFiguresRecordedFromTheShadedPass)
{
  std::vector<OdSmartPtr<OdAcisModelerGeometry>> solids;
  std::vector<std::string> names;
  auto add = [&](const std::string& name, OdSmartPtr<OdAcisModelerGeometry> solid) {
    solids.push_back(solid);
    names.push_back(name);
  };
  auto made = [] { return OdRxObjectImpl<OdAcisModelerGeometry>::createObject(); };
  for (bool exchanged : {false, true})
    for (bool cone : {false, true}) {
      OdSmartPtr<OdAcisModelerGeometry> solid = made();
      std::string why;
      ASSERT_TRUE(solid->read(brepClosedSplineCylinderSat(exchanged, cone), why)) << why;
      add(std::string("spline") + (exchanged ? " exchanged" : "") + (cone ? " cone" : ""), solid);
    }
  const struct
  {
    const char* name;
    bool wedge;
    OdGeVector3d move;
  } planar[] = {{"box", false, OdGeVector3d()},
                {"box moved", false, OdGeVector3d(1, 1, 1)},
                {"wedge moved", true, OdGeVector3d(0.5, -0.25, 0.5)}};
  for (const auto& shape : planar) {
    OdSmartPtr<OdAcisModelerGeometry> solid = made();
    ASSERT_EQ(eOk, shape.wedge ? solid->createWedge(2, 2, 2) : solid->createBox(2, 2, 2));
    std::string why;
    ASSERT_EQ(eOk, solid->transformBy(OdGeMatrix3d::translation(shape.move), why)) << why;
    add(shape.name, solid);
  }
  const std::string figures = figuresOf(solids, names);
  EXPECT_EQ(0xd9b9aa7c63af9f88ull, digest(figures)) << std::hex << "digest 0x" << digest(figures) << "\n" << figures;
}

}  // namespace modelerMeshFiguresTest
}  // namespace
