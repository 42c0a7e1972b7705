// The geographic data object: its defaults and the two filing layouts (version 2 from R2010,
// version 1 before) in DWG and DXF, the north direction kept as an angle by the older layout,
// the mesh and its index checks, and bad input (unknown versions, unequal point lists, a
// mesh count the stream cannot hold).
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbGeoData.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// Round-trips a geographic data object through the DWG and DXF filers and compares what comes
// back. Tests fill an object with sample() or take a new one from added(), file it at a version
// number, read it into a second object and compare the two through kept(), which flattens the
// values to one string. Filer version 29 gives the newer layout, 27 and lower the older one. Bad
// input is made by editing DXF text or by overwriting bytes inside a memory filer. The fixture
// owns the drawing, so it must exist before an object is added and go before the module is shut
// down.
class GeoDataTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // a database would be built on a module that failed to start.
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // The database goes first, while the module that its objects depend on is still loaded.
    drawing.reset();
    DbModuleTest::TearDown();
  }
  // Hands out a new object that already belongs to the drawing and is still open, so a test can
  // set values or read into it at once.
  OdDbGeoDataPtr added()
  {
    OdDbGeoDataPtr object = OdDbGeoData::createObject();
    drawing->add(object.get());
    return object;
  }
  std::string dxf(const OdDbObject* object, int version) { return dxfFieldsFrom(object, "AcDbGeoData", version); }
  OdResult readDxf(OdDbObject* object, const std::string& text, int version) { return readDxfFieldsText(object, text, version); }
  // The filer carries the database, which the handles of the host block need, and the version,
  // which decides the layout a write produces. Both are set before the first use.
  OdDbDwgMemoryFilerPtr dwgFiler(int version)
  {
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(OdDbFiler::kFileFiler);
    filer->setDatabase(drawing->database());
    filer->setVersion(version);
    return filer;
  }
  // Writes the object as DWG of the version and reads it into into; every byte is read.
  void throughDwg(const OdDbObject* object, OdDbObject* into, int version)
  {
    OdDbDwgMemoryFilerPtr filer = dwgFiler(version);
    object->writeDwgFields(filer.get());
    // Writing leaves the position at the end, so the read has to start over from the first byte.
    filer->rewind();
    EXPECT_EQ(eOk, into->readDwgFields(filer.get()));
    // An equal position and size show that reader and writer agree on the length of the record. A
    // field skipped on one side would leave the two apart even if the values looked right.
    EXPECT_EQ(filer->bytes().size(), filer->tell());
  }
  // Sets values that differ from those of a new object where that matters, for instance units of 4
  // where a new object writes 6, so a field lost on the way shows as a difference. The north
  // vector has length one and no negative x because the older layout can only return such a
  // vector.
  OdDbGeoDataPtr sample()
  {
    OdDbGeoDataPtr g = added();
    g->setBlockTableRecordId(drawing->database()->getModelSpaceId());
    g->setCoordinateType(2);
    g->setDesignPoint(OdGePoint3d(10.0, 20.0, 0.5));
    g->setReferencePoint(OdGePoint3d(8.5, 47.25, 410.0));
    g->setHorizontalUnitScale(0.001);
    g->setHorizontalUnits(4);
    g->setVerticalUnitScale(0.001);
    g->setVerticalUnits(4);
    g->setUpDirection(OdGeVector3d(0.0, 0.0, 1.0));
    g->setNorthDirectionVector(OdGeVector2d(0.0, 1.0));
    g->setScaleEstimationMethod(2);
    g->setScaleFactor(0.9996);
    g->setDoSeaLevelCorrection(true);
    g->setSeaLevelElevation(12.5);
    g->setCoordinateProjectionRadius(6378137.0);
    g->setCoordinateSystem(OD_T("<Dictionary>CH1903</Dictionary>"));
    g->setGeoRSSTag(OD_T("<georss:point>47.25 8.5</georss:point>"));
    g->setObservationFromTag(OD_T("from"));
    g->setObservationToTag(OD_T("to"));
    g->setObservationCoverageTag(OD_T("coverage"));
    // Points go in by ascending index, as an index may be at most the current count. The face then
    // names its corners by these point indexes 0, 1 and 2.
    g->addMeshPointMap(0, OdGePoint2d(0.0, 0.0), OdGePoint2d(100.0, 200.0));
    g->addMeshPointMap(1, OdGePoint2d(1.0, 0.0), OdGePoint2d(101.0, 200.0));
    g->addMeshPointMap(2, OdGePoint2d(0.0, 1.0), OdGePoint2d(100.0, 201.0));
    g->addMeshFace(0, 0, 1, 2);
    return g;
  }
  // The values a layout keeps, as one text.
  static std::string kept(const OdDbGeoData* g)
  {
    std::string out;
    auto add = [&](const std::string& s) { out += s + ";"; };
    // Rounds to six decimals, so the small error of a double written as text or of a direction
    // turned into an angle and back does not count as a difference.
    auto num = [](double v) { return std::to_string(std::round(v * 1e6) / 1e6); };
    // Narrows each character to a char, which is enough for the plain ASCII strings of sample().
    auto text = [](const OdString& s) {
      std::string t;
      for (int i = 0; i < s.getLength(); ++i) t += char(s[i]);
      return t;
    };
    // The handle stands for the host block, so a reference that comes back null or to another
    // block changes the text.
    add(std::to_string(g->blockTableRecordId().getHandle()));
    add(std::to_string(g->coordinateType()));
    const OdGePoint3d d = g->designPoint(), r = g->referencePoint();
    add(num(d.x) + "," + num(d.y) + "," + num(d.z) + " " + num(r.x) + "," + num(r.y) + "," + num(r.z));
    add(num(g->horizontalUnitScale()) + " " + std::to_string(g->horizontalUnits()));
    add(num(g->verticalUnitScale()) + " " + std::to_string(g->verticalUnits()));
    add(num(g->upDirection().z) + " " + num(g->northDirectionVector().x) + "," + num(g->northDirectionVector().y));
    add(std::to_string(g->scaleEstimationMethod()) + " " + num(g->scaleFactor()) + " " +
        std::to_string(g->doSeaLevelCorrection()) + " " + num(g->seaLevelElevation()) + " " +
        num(g->coordinateProjectionRadius()));
    add(text(g->coordinateSystem()) + "|" + text(g->geoRSSTag()) + "|" + text(g->observationFromTag()) + "|" +
        text(g->observationToTag()) + "|" + text(g->observationCoverageTag()));
    OdArray<OdGePoint2d> source, destination;
    g->getMeshPoints(source, destination);
    // Runs by the source count and reads the destination at the same index, so both lists must be
    // equally long here.
    for (unsigned i = 0; i < source.size(); ++i)
      add(num(source[i].x) + "," + num(source[i].y) + ">" + num(destination[i].x) + "," + num(destination[i].y));
    for (int i = 0; i < g->numMeshFaces(); ++i) {
      OdInt32 a = 0, b = 0, c = 0;
      g->getMeshFace(i, a, b, c);
      add(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    return out;
  }
  std::unique_ptr<TestDatabase> drawing;
};

bool has(const std::string& text, const std::string& groups) { return text.find(groups) != std::string::npos; }

TEST_F(GeoDataTest, ANewObjectWritesTheVersion2LayoutWithItsDefaultsFromR2010)
{
  OdDbGeoDataPtr g = added();
  const std::string text = dxf(g.get(), 29);
  EXPECT_TRUE(has(text, "100\nAcDbGeoData\n 90\n        2\n")) << text;
  EXPECT_TRUE(has(text, " 70\n     1\n")) << text;
  // The reference point holds the longitude as x and the latitude as y. The tag checked below
  // names the same place with the latitude first.
  EXPECT_TRUE(has(text, " 11\n-122.394\n 21\n37.795\n 31\n1.0\n")) << text;
  EXPECT_TRUE(has(text, " 91\n        6\n")) << text;
  EXPECT_TRUE(has(text, " 92\n        6\n")) << text;
  EXPECT_TRUE(has(text, " 12\n0.0\n 22\n1.0\n")) << text;
  EXPECT_TRUE(has(text, " 95\n        3\n")) << text;
  EXPECT_TRUE(has(text, "302\n<georss:point>37.7950 -122.3940</georss:point>\n")) << text;
  // The two counts stand next to each other, so an empty mesh writes zeros and no point groups
  // between them.
  EXPECT_TRUE(has(text, " 93\n        0\n 96\n        0\n")) << text;
}

TEST_F(GeoDataTest, ANewObjectWritesTheVersion1LayoutUpToR2007)
{
  OdDbGeoDataPtr g = added();
  const std::string text = dxf(g.get(), 27);
  EXPECT_TRUE(has(text, "100\nAcDbGeoData\n 90\n        1\n")) << text;
  EXPECT_TRUE(has(text, " 40\n-122.394\n 41\n37.795\n 42\n1.0\n")) << text;
  EXPECT_TRUE(has(text, " 52\n0.0\n")) << text;
  EXPECT_TRUE(has(text, "  3\nCIVIL3D_DATA_BEGIN\n")) << text;
  // These two points hold the latitude as x and the longitude as y, the reverse of the 40 and 41
  // groups above.
  EXPECT_TRUE(has(text, " 14\n37.795\n 24\n-122.394\n 15\n37.795\n 25\n-122.394\n")) << text;
  EXPECT_TRUE(has(text, "  4\nCIVIL3D_DATA_END\n")) << text;
  EXPECT_FALSE(has(text, "330\n")) << "a null host block writes no 330 in the older layout";
}

TEST_F(GeoDataTest, EveryValueComesBackThroughDwgAndDxfOfBothLayouts)
{
  OdDbGeoDataPtr g = sample();
  const std::string want = kept(g.get());
  // 21 to 27 take the older layout and 29 the newer one. Each pass reads into new objects, so no
  // value can be left over from the pass before.
  for (int version : {21, 23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    OdDbGeoDataPtr viaDwg = added();
    throughDwg(g.get(), viaDwg.get(), version);
    EXPECT_EQ(want, kept(viaDwg.get()));
    OdDbGeoDataPtr viaDxf = added();
    EXPECT_EQ(eOk, readDxf(viaDxf.get(), dxf(g.get(), version), version));
    EXPECT_EQ(want, kept(viaDxf.get()));
  }
}

TEST_F(GeoDataTest, TheOlderLayoutKeepsTheNorthDirectionAsAnUnsignedAngle)
{
  struct Case
  {
    OdGeVector2d north;
    double degrees;
    OdGeVector2d back;
  };
  // The angle is measured from the y axis and comes back as (sin, cos): (1, 1) gives 45 degrees
  // and returns with length one. The sign of x is lost, so (-1, 0) gives 90 degrees and returns as
  // (1, 0). The length is lost too, so (0, -2) returns as (0, -1).
  const Case cases[] = {
      {OdGeVector2d(1.0, 1.0), 45.0, OdGeVector2d(std::sqrt(0.5), std::sqrt(0.5))},
      {OdGeVector2d(-1.0, 0.0), 90.0, OdGeVector2d(1.0, 0.0)},
      {OdGeVector2d(0.0, -2.0), 180.0, OdGeVector2d(0.0, -1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    OdDbGeoDataPtr g = added();
    g->setNorthDirectionVector(c.north);
    EXPECT_NEAR(c.degrees * M_PI / 180.0, g->northDirection(), 1e-12);
    for (bool viaDwg : {true, false}) {
      OdDbGeoDataPtr back = added();
      if (viaDwg)
        throughDwg(g.get(), back.get(), 27);
      else
        ASSERT_EQ(eOk, readDxf(back.get(), dxf(g.get(), 27), 27));
      EXPECT_NEAR(c.back.x, back->northDirectionVector().x, 1e-9) << viaDwg;
      EXPECT_NEAR(c.back.y, back->northDirectionVector().y, 1e-9) << viaDwg;
    }
  }
}

TEST_F(GeoDataTest, AnOlderLayoutWithoutItsExtraDataKeepsTheScaleAndSeaLevelFields)
{
  OdDbGeoDataPtr g = sample();
  OdDbDwgMemoryFilerPtr cut = dwgFiler(27);
  g->writeDwgFields(cut.get());
  // The extra data close the record: their flag, then 119 bytes here (the memory filer
  // files a bool as a byte, a 32-bit value as four, a double as eight). The flag is cleared.
  const size_t size = cut->bytes().size();
  // The sizes are unsigned, so a shorter record would make the subtraction below wrap round to a
  // huge offset.
  ASSERT_GT(size, 120u);
  cut->seek(OdInt64(size - 120), 0);
  cut->writeBool(false);
  cut->rewind();
  OdDbGeoDataPtr back = added();
  // These values differ from those in the filed sample, such as 7 against 2 for the method, so the
  // checks can tell a field left alone from one that was read.
  back->setScaleEstimationMethod(7);
  back->setScaleFactor(3.0);
  back->setDoSeaLevelCorrection(false);
  back->setSeaLevelElevation(-4.0);
  back->setCoordinateProjectionRadius(9.0);
  ASSERT_EQ(eOk, back->readDwgFields(cut.get()));
  // The flag sits at size - 120 and takes one byte, which puts the end of the read at size - 119.
  EXPECT_EQ(size - 119, cut->tell()) << "reading ends after the flag";
  EXPECT_EQ(7, back->scaleEstimationMethod());
  EXPECT_EQ(3.0, back->scaleFactor());
  EXPECT_FALSE(back->doSeaLevelCorrection());
  EXPECT_EQ(-4.0, back->seaLevelElevation());
  EXPECT_EQ(9.0, back->coordinateProjectionRadius());
  // The mesh is filed ahead of the flag, so it arrives even when the extra data do not.
  EXPECT_EQ(g->numMeshFaces(), back->numMeshFaces());
}

TEST_F(GeoDataTest, MeshIndexesOutOfRangeRaiseInvalidIndex)
{
  OdDbGeoDataPtr g = sample();
  OdGePoint2d s, d;
  OdInt32 a = 0, b = 0, c = 0;
  // Turns a thrown error into its code and a normal return into eOk, so refusals and successes are
  // checked in the same way.
  auto code = [](auto step) {
    try {
      step();
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  };
  // With three points the valid indexes to read are 0 to 2. Adding also takes 3, the count itself,
  // which appends, while 4 would leave a gap.
  EXPECT_EQ(eInvalidIndex, code([&] { g->getMeshPointMap(3, s, d); }));
  EXPECT_EQ(eInvalidIndex, code([&] { g->getMeshPointMap(-1, s, d); }));
  EXPECT_EQ(eInvalidIndex, code([&] { g->addMeshPointMap(4, s, d); }));
  EXPECT_EQ(eOk, code([&] { g->addMeshPointMap(3, OdGePoint2d(5, 5), OdGePoint2d(6, 6)); }));
  EXPECT_EQ(eInvalidIndex, code([&] { g->getMeshFace(1, a, b, c); }));
  EXPECT_EQ(eInvalidIndex, code([&] { g->addMeshFace(2, 0, 1, 2); }));
  // Adding at an index in use inserts instead of overwriting: the new face is read back at 0 and
  // the count checked below has grown from one to two.
  EXPECT_EQ(eOk, code([&] { g->addMeshFace(0, 3, 2, 1); }));
  g->getMeshFace(0, a, b, c);
  EXPECT_EQ(3, a);
  EXPECT_EQ(4, g->numMeshPoints());
  g->resetMeshPointMaps();
  EXPECT_EQ(0, g->numMeshPoints());
  EXPECT_EQ(2, g->numMeshFaces()) << "the faces stay";

  // Fewer destination than source points: nothing is written.
  OdArray<OdGePoint2d> two, one;
  two.push_back(OdGePoint2d());
  two.push_back(OdGePoint2d());
  one.push_back(OdGePoint2d());
  // The setter takes lists of unequal length without an error; the mismatch is raised only when
  // the object is written.
  g->setMeshPoints(two, one);
  EXPECT_EQ(eInvalidIndex, code([&] { dxf(g.get(), 29); }));
  OdDbDwgMemoryFilerPtr filer = dwgFiler(29);
  EXPECT_EQ(eInvalidIndex, code([&] { g->writeDwgFields(filer.get()); }));
  // The lengths are compared before the first byte goes out, so a refused write leaves no partial
  // record.
  EXPECT_TRUE(filer->bytes().empty());
}

TEST_F(GeoDataTest, BadDxfInputGivesItsCodeOrDropsTheMesh)
{
  const std::string head = "100\nAcDbGeoData\n";
  struct Case
  {
    const char* what;
    std::string body;
    OdResult result;
    int points;
    int faces;
  };
  // The 90 group in the text picks the layout, not the filer version: the last case is read at 29
  // and still takes its points from 12/22 and 13/23. A point without its partner drops the whole
  // mesh, faces included, yet the read returns eOk. A 98 ahead of the first 97 has no face to go
  // to and is skipped.
  const Case cases[] = {
      {"no version group", " 70\n1\n", eInvalidGroupCode, 0, 0},
      {"version 3", " 90\n3\n", eMakeMeProxy, 0, 0},
      {"three sources, two destinations",
       " 90\n2\n 93\n3\n 13\n1\n 23\n1\n 14\n2\n 24\n2\n 13\n1\n 23\n1\n 14\n2\n 24\n2\n 13\n1\n 23\n1\n"
       " 96\n1\n 97\n0\n 98\n1\n 99\n2\n",
       eOk, 0, 0},
      {"a 98 before any 97", " 90\n2\n 98\n5\n 97\n1\n 98\n2\n 99\n3\n", eOk, 0, 1},
      {"a huge count and no points", " 90\n2\n 93\n1000000000\n 96\n1000000000\n", eOk, 0, 0},
      {"version 1 points", " 90\n1\n 12\n1\n 22\n1\n 13\n2\n 23\n2\n", eOk, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with three points and one face, so the zeros expected below also show that a read
    // discards the old mesh, even when it ends in an error.
    OdDbGeoDataPtr g = sample();
    EXPECT_EQ(c.result, readDxf(g.get(), head + c.body, 29));
    EXPECT_EQ(c.points, g->numMeshPoints());
    EXPECT_EQ(c.faces, g->numMeshFaces());
  }
  OdDbGeoDataPtr g = added();
  ASSERT_EQ(eOk, readDxf(g.get(), head + " 90\n2\n 98\n5\n 97\n1\n 98\n2\n 99\n3\n", 29));
  OdInt32 a = 0, b = 0, c = 0;
  g->getMeshFace(0, a, b, c);
  EXPECT_EQ(1, a);
  EXPECT_EQ(2, b);
  EXPECT_EQ(3, c);
}

TEST_F(GeoDataTest, BadDwgInputEndsTheReadBeforeAnythingIsAllocated)
{
  // A version 2 object without a mesh ends with its two counts (32 bits each here).
  OdDbGeoDataPtr g = added();
  OdDbDwgMemoryFilerPtr filer = dwgFiler(29);
  g->writeDwgFields(filer.get());
  const OdInt64 size = OdInt64(filer->bytes().size());
  // Steps back over both counts, four bytes each, so the next two writes replace the point count
  // and then the face count in place.
  filer->seek(size - 8, 0);
  filer->writeInt32(1000000000);  // a billion point pairs claimed
  filer->writeInt32(0);
  filer->rewind();
  OdDbGeoDataPtr back = sample();
  EXPECT_NE(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(0, back->numMeshPoints());
  EXPECT_EQ(0, back->numMeshFaces());

  // An unknown object version: the object is kept as a proxy.
  OdDbDwgMemoryFilerPtr other = dwgFiler(29);
  OdDbGeoDataPtr probe = added();
  probe->writeDwgFields(other.get());
  other->rewind();
  OdDbGeoDataPtr reader = added();
  // The object part, then the version 3 in place of the real one.
  {
    OdDbDwgMemoryFilerPtr head = dwgFiler(29);
    OdDbObject* base = probe.get();
    // The qualified call bypasses the virtual override and writes the base class part alone. Its
    // length is the offset at which the version number stands in the full record.
    base->OdDbObject::writeDwgFields(head.get());
    const OdInt64 at = OdInt64(head->bytes().size());
    other->seek(at, 0);
    other->writeInt32(3);
    other->rewind();
  }
  EXPECT_EQ(eMakeMeProxy, reader->readDwgFields(other.get()));
}
}  // namespace
