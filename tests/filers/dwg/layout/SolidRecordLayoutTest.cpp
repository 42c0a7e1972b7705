// The 3D solid records of 2010 files read from their bits: the SAB data of a file runs to its
// end marker, and the fields after it (the wireframe flag, the edges body when it is set, the
// count of subentity references with their two values each) end where the record's data ends.
// The original program's 2010 files show the form; our 2010 saves of a 2010 DXF must hold it.
// Every body of those files carries the wire part (reference point, 4 isolines, wires present,
// an empty edges body where no wires name edges), and so do our saves of bodies that had none.
// The R13 and R14 files carry the part too (R13 with the wires-present flag clear): our saves
// in those releases give it to bodies read without one, and keep the one read.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbBodyImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/layout/SolidRecordFields.h"

namespace
{
using namespace solid_fields;

class SolidRecordLayout : public DwgWriterTest
{
};

TEST_F(SolidRecordLayout, FieldsAfterTheSabDataEndWithTheRecord)
{
  MC_REQUIRE_DATA();
  int genuine = 0;
  for (const std::string& path : r18SampleFiles("dwg/r2010")) {
    for (const SolidTail& t : solidTails(dwgFileBytes(path))) {
      EXPECT_EQ(0, t.bitsLeft) << path << " solid " << std::hex << t.handle;
      EXPECT_TRUE(t.wireframe && t.referencePoint && t.isolines == 4 && t.wires) << path << " solid " << std::hex << t.handle;
      ++genuine;
    }
  }
  std::printf("%d solids of the original program's 2010 files checked\n", genuine);

  EXPECT_GT(genuine, 0);
  for (const char* sample : {"dxf/ascii/r2010/3dsolids.dxf", "dwg/r2010/example_2010.dwg"}) {
    SCOPED_TRACE(sample);
    DwgBytes input = dwgFileBytes(mc_data_path(sample));
    ASSERT_FALSE(input.empty());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
    int ours = 0;
    for (const SolidTail& t : solidTails(dwgSave(loaded.db(), 29))) {
      EXPECT_EQ(0, t.bitsLeft) << "solid " << std::hex << t.handle << " with " << std::dec << t.references
                               << " references";
      EXPECT_TRUE(t.wireframe && t.referencePoint && t.isolines == 4 && t.wires && t.silhouettes == 0 && t.edgesEmpty)
          << "solid " << std::hex << t.handle;
      ++ours;
    }
    EXPECT_GT(ours, 0);
  }
}

// The modeler implementation of a region, 3D solid or body; null for other objects.
OdDbModelerGeometryImpl* modelerOf(OdDbObject* object)
{
  if (OdDb3dSolid* solid = OdDb3dSolid::castFrom(object).get()) return implOf(solid);
  if (OdDbRegion* region = OdDbRegion::castFrom(object).get()) return implOf(region);
  if (OdDbBody* body = OdDbBody::castFrom(object).get()) return implOf(body);
  return nullptr;
}

// Each region, solid and body of the original program's R13 and R14 files beside our save of the
// same drawing in its release: read from that file (the wire part written back as read), from
// the DXF form of the drawing, and from the file with its wire part dropped (both without
// one). The reference point of the last two is the middle of the box of the body's vertices.
TEST_F(SolidRecordLayout, R13AndR14SavesGiveABodyTheWirePartOfTheOriginalProgramsFiles)
{
  MC_REQUIRE_DATA();
  const struct { const char* genuine; const char* dxf; OdInt32 release; } kFiles[] = {
      {"dwg/r13/example_r13.dwg", "dxf/ascii/r13/example_r13.dxf", 19},
      {"dwg/r14/example_r14.dwg", "dxf/ascii/r14/example_r14.dxf", 21},
      {"dwg/r14/sample_AC1014.dwg", nullptr, 21},
  };
  int compared = 0;
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.genuine);
    DwgBytes genuine = dwgFileBytes(mc_data_path(f.genuine));
    ASSERT_FALSE(genuine.empty());
    const std::map<OdUInt64, SolidTail> theirs = r14ModelerTails(genuine);
    ASSERT_FALSE(theirs.empty());
    for (const auto& t : theirs) {
      const SolidTail& g = t.second;
      // The part as these files hold it.
      EXPECT_TRUE(g.wireframe && g.referencePoint && g.isolines == 4 && g.wires == (f.release >= 21) &&
                  g.silhouettes == 0 && g.edgesEmpty)
          << std::hex << t.first;
    }
    for (const char* route : {"as read", "from DXF", "part dropped"}) {
      SCOPED_TRACE(route);
      const std::string how(route);
      if (how == "from DXF" && !f.dxf) continue;
      DwgBytes input = how == "from DXF" ? dwgFileBytes(mc_data_path(f.dxf)) : genuine;
      RealDb loaded(false);
      ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
      if (how == "part dropped") {
        const OdUInt64 seed = OdUInt64(loaded.db()->handseed());
        for (const auto& t : theirs) {
          ASSERT_LT(t.first, seed);
          OdDbObjectPtr object = loaded.db()->idFromHandle(OdDbHandle(t.first)).openObject(OdDbObject::kForWrite);
          OdDbModelerGeometryImpl* d = object.isNull() ? nullptr : modelerOf(object.get());
          ASSERT_NE(nullptr, d) << std::hex << t.first;
          d->clearWireframe();
        }
      }
      const std::map<OdUInt64, SolidTail> ours = r14ModelerTails(dwgSave(loaded.db(), f.release));
      for (const auto& t : theirs) {
        const auto at = ours.find(t.first);
        ASSERT_NE(ours.end(), at) << std::hex << t.first;
        const SolidTail& g = t.second;
        const SolidTail& o = at->second;
        EXPECT_EQ(g.wireframe, o.wireframe) << std::hex << t.first;
        EXPECT_EQ(g.referencePoint, o.referencePoint) << std::hex << t.first;
        // As read: the same bits; worked out here: the same point within the digits of SAT text.
        const double tolerance = how == "as read" ? 0.0 : 1e-9 * (1 + g.point.asVector().length());
        EXPECT_LE(g.point.distanceTo(o.point), tolerance) << std::hex << t.first;
        EXPECT_EQ(g.isolines, o.isolines) << std::hex << t.first;
        EXPECT_EQ(g.wires, o.wires) << std::hex << t.first;
        EXPECT_EQ(g.silhouettes, o.silhouettes) << std::hex << t.first;
        EXPECT_EQ(g.edgesEmpty, o.edgesEmpty) << std::hex << t.first;
        ++compared;
      }
    }
  }
  std::printf("%d modeler records of R13 and R14 compared\n", compared);
}
}  // namespace
