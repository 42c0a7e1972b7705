// The spatial filter: its clip definition, the record it hands to drawing, and its DWG and
// DXF filing (the sample drawings' filters read and write back with equal group values).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "database/entities/clip/OdDbInvertedClip.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/entities/clip/OdDbSpatialFilterImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSpatialFilterTestFile {

namespace
{
// Follows a spatial filter from its definition through drawing, filing, saving and loading.
// Helpers send a filter through a DWG memory filer or DXF text, and the tests compare what comes
// back. An inverted clip needs its calls in order: prepareForSave puts the keyhole in place of the
// boundary and the true boundary in a record of the extension dictionary, the fields are filed and
// read, and completeLoad then turns the filter inverted again from that record. The closing test
// spoils the record in two ways and expects a plain clip.
class SpatialFilter : public DbModuleTest
{
};

OdGePoint2dArray triangle()
{
  OdGePoint2dArray points;
  points.append(OdGePoint2d(0, 0));
  points.append(OdGePoint2d(4, 0));
  points.append(OdGePoint2d(0, 3));
  return points;
}

// The filter's DWG fields through a memory filer of the kind, read back into a new filter.
OdDbSpatialFilterPtr throughDwg(const OdDbSpatialFilter* filter, OdDbFiler::FilerType kind, size_t* size = nullptr)
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  // The kind has to be set before writing, since the filter decides by it whether the inverted
  // flag is filed. The same filer then reads, so both directions agree on kind and version.
  filer.setFilerKind(kind);
  filer.setVersion(23);
  filer.setDatabase(filter->database());
  filter->writeDwgFields(&filer);
  // Taken before the rewind and only when asked for; callers compare the sizes of two writes to
  // see how many bytes a field costs.
  if (size) *size = filer.bytes().size();
  filer.rewind();
  OdDbSpatialFilterPtr back = OdDbSpatialFilter::createObject();
  EXPECT_EQ(eOk, back->readDwgFields(&filer));
  return back;
}

OdResult readFilterText(OdDbSpatialFilter* filter, const std::string& text, int version)
{
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
  const OdResult read = filter->readDxfFields(in.filer.get());
  // The next code must be the 0 of ENDSEC. Anything else means that the filter stopped early or
  // read past its own groups, which an eOk result alone would not show.
  EXPECT_EQ(0, in.filer->nextCode()) << text;
  return read;
}

std::string writtenText(const OdDbSpatialFilter* filter, int version)
{
  TestFiling out = makeAsciiFiling(version);
  filter->writeDxfFields(out.filer.get());
  return out.bytes();
}

// The numbers of the filter's groups by code. The boundary points are 2D: a z (30) that the
// binary samples' conversion to text adds is left out.
std::map<int, std::vector<double>> numbersByCode(const std::vector<DxfGroup>& groups)
{
  std::map<int, std::vector<double>> lists;
  // The codes left out hold subclass names, brackets and handles, for which atof would give
  // meaningless numbers. Comparing doubles instead of text lets "0" and "0.0" count as equal.
  // Order is kept within a code but not between codes, so a group moved among other codes goes
  // unnoticed here.
  for (const DxfGroup& g : groups)
    if (g.code != 100 && g.code != 102 && g.code != 5 && g.code != 330 && g.code != 360 && g.code != 30)
      lists[g.code].push_back(std::atof(g.value.c_str()));
  return lists;
}

// The groups of the sample's filter (without the object part), as the sample writes them.
const char* kSampleFilter =
    "100\nAcDbFilter\n100\nAcDbSpatialFilter\n70\n2\n10\n46.4\n20\n-35.9\n10\n49.2\n20\n-32.6\n"
    "210\n0.0\n220\n0.0\n230\n1.0\n11\n0.0\n21\n0.0\n31\n0.0\n71\n1\n72\n0\n73\n0\n"
    "40\n25.4\n40\n0.0\n40\n0.0\n40\n-1087.9\n40\n0.0\n40\n25.4\n40\n0.0\n40\n942.6\n40\n0.0\n40\n0.0\n40\n25.4\n40\n0.0\n"
    "40\n1.0\n40\n0.0\n40\n0.0\n40\n0.0\n40\n0.0\n40\n1.0\n40\n0.0\n40\n0.0\n40\n0.0\n40\n0.0\n40\n1.0\n40\n0.0\n";
}  // namespace

TEST_F(SpatialFilter, ANewFilterClipsNothingYetAndIsEnabled)
{
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  OdGeMatrix3d inverseBlock, clipSpace;
  filter->transforms(inverseBlock, clipSpace);
  EXPECT_TRUE(clipSpace.isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_TRUE(inverseBlock.isEqualTo(OdGeMatrix3d::kIdentity));
  // 1e300 is the distance that stands for no plane. Zero could not serve, because a plane at
  // distance 0 is a real one, as the next test shows.
  EXPECT_EQ(1e300, filter->frontClipDistance());
  EXPECT_EQ(1e300, filter->backClipDistance());
  EXPECT_FALSE(filter->frontClipEnabled());
  EXPECT_FALSE(filter->backClipEnabled());
  EXPECT_TRUE(filter->isClipEnabled());
  EXPECT_FALSE(filter->isInverted());
  EXPECT_TRUE(filter->boundaryPoints().empty());
}

TEST_F(SpatialFilter, APlaneIsOnExactlyWhenItsDistanceIsGiven)
{
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  struct Case
  {
    double front, back;
    bool frontOn, backOn;
  };
  // The middle case is the telling one: a front distance of 0.0 turns the plane on, so "off" has
  // to be decided by 1e300 and not by a zero or negative distance.
  for (const Case& c : {Case{1e300, 1e300, false, false}, Case{0.0, 1e300, true, false}, Case{2.0, -1.0, true, true}}) {
    filter->defineClip(triangle(), OdGeVector3d(0, 1, 0), 2.0, c.front, c.back, false);
    EXPECT_EQ(c.frontOn, filter->frontClipEnabled()) << c.front;
    EXPECT_EQ(c.backOn, filter->backClipEnabled()) << c.back;
    OdGePoint2dArray points;
    OdGeVector3d normal;
    double elevation = 0, front = 0, back = 0;
    // Starts as true although false is expected, so the check fails if queryClip does not write
    // it.
    bool enabled = true;
    filter->queryClip(points, normal, elevation, front, back, enabled);
    EXPECT_EQ(3u, points.size());
    EXPECT_TRUE(normal.isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_NEAR(2.0, elevation, 1e-12);
    EXPECT_EQ(c.front, front);
    EXPECT_EQ(c.back, back);
    EXPECT_FALSE(enabled);
    // The clip plane lies at the elevation along the normal.
    EXPECT_TRUE(filter->origin().isEqualTo(OdGePoint3d(0, 2, 0))) << filter->origin().y;
  }
}

TEST_F(SpatialFilter, TheDrawnRecordShowsItsFrameByXclipframeAndNeverASingularTransform)
{
  TestDatabase db(true);
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  // The filter must belong to the database: the XCLIPFRAME set below is the drawing's, and the
  // filter can reach it only through its own database.
  db.add(filter.get());
  filter->defineClip(triangle(), OdGeVector3d(0, 0, 1), 0.0, 1e300, 1e300, true);
  struct Case
  {
    OdInt16 frame;
    bool plot, drawn;
  };
  // 0 hides the frame, 1 shows it on screen and in plots, 2 shows it on screen but not in plots.
  const Case cases[] = {{0, false, false}, {0, true, false}, {1, false, true},
                        {1, true, true},   {2, false, true}, {2, true, false}};
  for (const Case& c : cases) {
    db.database()->setXCLIPFRAME(c.frame);
    OdGiClipBoundary boundary;
    // Preset to the opposite of the expected value, so a record that is left untouched fails.
    boundary.m_bDrawBoundary = !c.drawn;
    bool enabled = false;
    filter->fillClipBoundary(boundary, enabled, c.plot);
    EXPECT_EQ(c.drawn, boundary.m_bDrawBoundary) << "XCLIPFRAME " << c.frame << " plot " << c.plot;
    // Clipping does not depend on the frame: the clip stays enabled and keeps its three points
    // even where no frame is drawn.
    EXPECT_TRUE(enabled);
    EXPECT_EQ(3u, boundary.m_Points.size());
  }
  // A clip-space transform of zeros is drawn with the identity; the getter keeps it.
  OdGeMatrix3d zeros;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) zeros.entry[r][c] = 0.0;
  // The inverse block transform comes first and the clip-space transform second. A matrix of zeros
  // has no inverse, so only the second is replaced in the drawn record; the scaling by 2 must
  // arrive unchanged.
  filter->setTransforms(OdGeMatrix3d::scaling(2.0), zeros);
  OdGiClipBoundary boundary;
  bool enabled = false;
  filter->fillClipBoundary(boundary, enabled, false);
  EXPECT_TRUE(boundary.m_xToClipSpace.isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_TRUE(boundary.m_xInverseBlockRefXForm.isEqualTo(OdGeMatrix3d::scaling(2.0)));
  OdGeMatrix3d inverseBlock, clipSpace;
  filter->transforms(inverseBlock, clipSpace);
  EXPECT_EQ(0.0, clipSpace.entry[3][3]);
}

TEST_F(SpatialFilter, DwgCarriesAPlaneDistanceOnlyWhileThePlaneIsOn)
{
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  OdGiClipBoundary record;
  record.m_Points = triangle();
  record.m_bClippingFront = false;
  record.m_dFrontClipZ = 5.0;  // not filed: the plane is off
  record.m_bClippingBack = true;
  record.m_dBackClipZ = -2.0;
  record.m_xToClipSpace = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
  filter->setFromClipBoundary(record, true);
  size_t offSize = 0, onSize = 0;
  OdDbSpatialFilterPtr back = throughDwg(filter.get(), OdDbFiler::kFileFiler, &offSize);
  EXPECT_FALSE(back->frontClipEnabled());
  // The 5.0 set on the record was never filed, so the reader falls back to the no-plane distance
  // instead of finding a stale value.
  EXPECT_EQ(1e300, back->frontClipDistance());
  EXPECT_TRUE(back->backClipEnabled());
  EXPECT_EQ(-2.0, back->backClipDistance());
  EXPECT_EQ(3u, back->boundaryPoints().size());
  OdGeMatrix3d inverseBlock, clipSpace;
  back->transforms(inverseBlock, clipSpace);
  EXPECT_TRUE(clipSpace.isEqualTo(record.m_xToClipSpace));
  record.m_bClippingFront = true;
  filter->setFromClipBoundary(record, true);
  throughDwg(filter.get(), OdDbFiler::kFileFiler, &onSize);
  // Turning the front plane on adds exactly one raw double, 8 bytes. The flag itself is filed in
  // both cases and so does not change the size.
  EXPECT_EQ(offSize + 8, onSize);
}

TEST_F(SpatialFilter, OnlyFilersOtherThanFilesCarryTheInvertedFlag)
{
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  filter->defineClip(triangle(), OdGeVector3d(0, 0, 1), 0.0, 1e300, 1e300, true);
  filter->setInverted(true);
  // A file filer leaves the flag out because a saved drawing carries the inversion as a keyhole
  // boundary and a record. Copy and undo filers have no such step, so they must carry the flag
  // themselves or a copied or undone clip would turn plain.
  EXPECT_FALSE(throughDwg(filter.get(), OdDbFiler::kFileFiler)->isInverted());
  EXPECT_TRUE(throughDwg(filter.get(), OdDbFiler::kCopyFiler)->isInverted());
  EXPECT_TRUE(throughDwg(filter.get(), OdDbFiler::kUndoFiler)->isInverted());
  EXPECT_EQ(std::string::npos, writtenText(filter.get(), 23).find("280\n"));
}

TEST_F(SpatialFilter, DxfReadsTheSampleFormAndWritesItBack)
{
  TestDatabase db(true);
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  db.add(filter.get());
  ASSERT_EQ(eOk, readFilterText(filter.get(), kSampleFilter, 23));
  ASSERT_EQ(2u, filter->boundaryPoints().size());
  EXPECT_EQ(OdGePoint2d(49.2, -32.6), filter->boundaryPoints()[1]);
  EXPECT_TRUE(filter->isClipEnabled());
  EXPECT_EQ(1e300, filter->frontClipDistance());
  OdGeMatrix3d inverseBlock, clipSpace;
  filter->transforms(inverseBlock, clipSpace);
  // The twelve 40 groups run row by row, four to a row. The fourth, -1087.9, is therefore
  // entry[0][3] and the eighth, 942.6, is entry[1][3], the translation column; the bottom row is
  // not among them.
  EXPECT_EQ(25.4, inverseBlock.entry[0][0]);
  EXPECT_EQ(-1087.9, inverseBlock.entry[0][3]);
  EXPECT_EQ(942.6, inverseBlock.entry[1][3]);
  EXPECT_TRUE(clipSpace.isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_EQ(numbersByCode(dxfGroupsOfText(kSampleFilter)), numbersByCode(dxfGroupsOfText(writtenText(filter.get(), 23))));

  // With the front plane on, the first 40 is its distance and the matrices follow the 73.
  filter->defineClip(triangle(), OdGeVector3d(0, 0, 1), 1.0, 4.0, 1e300, true);
  OdDbSpatialFilterPtr back = OdDbSpatialFilter::createObject();
  db.add(back.get());
  ASSERT_EQ(eOk, readFilterText(back.get(), writtenText(filter.get(), 23), 23));
  EXPECT_TRUE(back->frontClipEnabled());
  EXPECT_EQ(4.0, back->frontClipDistance());
  back->transforms(inverseBlock, clipSpace);
  // The elevation of 1 appears in the clip-space matrix as a shift of -1 in z, which brings the
  // clip plane to 0. If the reader took the front distance for a matrix value, every later number
  // would move one place and this entry would be wrong.
  EXPECT_NEAR(-1.0, clipSpace.entry[2][3], 1e-12);
}

TEST_F(SpatialFilter, DxfPointsBeyondTheirCountAreRefused)
{
  const std::string text = "100\nAcDbFilter\n100\nAcDbSpatialFilter\n70\n1\n10\n1.0\n20\n2.0\n10\n3.0\n20\n4.0\n";
  const std::string negative = "100\nAcDbFilter\n100\nAcDbSpatialFilter\n70\n-5\n10\n1.0\n20\n2.0\n";
  // Group 70 announces the number of points. The first text promises one and gives two, so its
  // second point is refused; with -5 there is no room even for the first. Both must end in the
  // same error instead of growing the array.
  for (const std::string& t : {text, negative}) {
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
    try {
      TestFiling in = asciiReading(t + "  0\nENDSEC\n", 23);
      filter->readDxfFields(in.filer.get());
      ADD_FAILURE() << "no error for\n" << t;
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidIndex, e.code());
    }
  }
}

TEST_F(SpatialFilter, EveryFilterOfTheSampleDxfFilesFilesBackItsValues)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf"))) GTEST_SKIP() << "no DXF folder in the sample data";
  TestDatabase db(true);
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "SPATIAL_FILTER"; },
      [&](const std::string& where, const std::string&, const std::string& text, int version) {
        SCOPED_TRACE(where);
        OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
        db.add(filter.get());
        // A failed ASSERT returns from the lambda only, so the walk goes on to the next filter and
        // one bad sample does not hide the others.
        ASSERT_EQ(eOk, readFilterText(filter.get(), text, version));
        // The filter's own groups follow "AcDbFilter".
        const size_t own = text.find("100\nAcDbFilter\n");
        ASSERT_NE(std::string::npos, own) << text;
        EXPECT_EQ(numbersByCode(dxfGroupsOfText(text.substr(own))),
                  numbersByCode(dxfGroupsOfText(writtenText(filter.get(), version))))
            << text;
      });
  // Without these two checks a walk that found nothing would pass. Binary files are counted
  // separately because their groups reach the test through a conversion to text.
  EXPECT_LT(0, walk.records);
  EXPECT_LT(0, walk.binaryFiles);
  std::printf("spatial filters: %d\n", walk.records);
}

namespace
{
OdGePoint2dArray keyholeOf(const OdGePoint2dArray& hole)
{
  // Any polygon of three points or more stands for the keyhole here.
  OdGePoint2dArray keyhole;
  keyhole.append(OdGePoint2d(-10, -10));
  for (const OdGePoint2d& p : hole) keyhole.append(p);
  keyhole.append(OdGePoint2d(-10, 10));
  return keyhole;
}

// The cast is not checked at run time, so the caller must pass a real spatial filter.
// prepareForSave and completeLoad are called on this object directly, without saving or loading a
// drawing.
OdDbSpatialFilterImpl* filterImpl(OdDbSpatialFilter* filter)
{
  return static_cast<OdDbSpatialFilterImpl*>(OdDbObjectImpl::getImpl(filter));
}
}  // namespace

TEST_F(SpatialFilter, AnInvertedClipIsSavedAsItsKeyholeAndComesBackInverted)
{
  TestDatabase db(true);
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  db.add(filter.get());
  filter->defineClip(triangle(), OdGeVector3d(0, 0, 1), 0.0, 1e300, 1e300, true);
  filter->setInverted(true);
  OdDbSpatialFilterImpl* impl = filterImpl(filter.get());
  // At version 16 nothing is swapped: the filter keeps its triangle and gains no dictionary. The
  // call for version 23 below can therefore start from the same, unchanged filter.
  impl->prepareForSave(filter.get(), 0, 16);
  EXPECT_TRUE(filter->extensionDictionary().isNull()) << "no record for R12";
  EXPECT_EQ(triangle(), filter->boundaryPoints());
  // Without a reference the keyhole is built around the boundary's own box: the file gets the
  // keyhole (three corners, the bridge and the rectangle) as the boundary and the record the
  // true one.
  impl->prepareForSave(filter.get(), 0, 23);
  const OdGePoint2dArray keyhole = filter->boundaryPoints();
  EXPECT_EQ(3u + 7u, keyhole.size());
  ASSERT_FALSE(filter->extensionDictionary().isNull());

  // Loading: the record makes it inverted again, with the keyhole drawn; the record goes.
  OdDbSpatialFilterPtr loaded = OdDbSpatialFilter::createObject();
  db.add(loaded.get());
  {
    OdStaticRxObject<OdDbDwgMemoryFiler> copy;
    // The file kind matters here: a copy filer would carry the inverted flag itself, and
    // completeLoad would have nothing to prove.
    copy.setFilerKind(OdDbFiler::kFileFiler);
    copy.setVersion(23);
    copy.setDatabase(db.database());
    filter->writeDwgFields(&copy);
    copy.rewind();
    loaded->readDwgFields(&copy);
  }
  // Before completeLoad the loaded filter is a plain clip whose boundary is the keyhole, which is
  // what a reader that ignores the record would see.
  EXPECT_FALSE(loaded->isInverted());
  filterImpl(loaded.get())->completeLoad(loaded.get(), 0, 23);
  EXPECT_TRUE(loaded->isInverted());
  EXPECT_EQ(triangle(), loaded->boundaryPoints());
  OdGiClipBoundary boundary;
  bool enabled = false;
  loaded->fillClipBoundary(boundary, enabled, false);
  // The two views differ on purpose: boundaryPoints gives the true triangle, while drawing
  // receives the keyhole, which clips like an ordinary boundary.
  EXPECT_EQ(keyhole, boundary.m_Points);
  // Either outcome will do, no dictionary at all or an empty one; what must not remain is the
  // record.
  EXPECT_TRUE(loaded->extensionDictionary().isNull() ||
              OdDbDictionary::castFrom(loaded->extensionDictionary().openObject().get())->numEntries() == 0);
}

TEST_F(SpatialFilter, ARecordThatDoesNotMatchIsDroppedAndTheClipStaysPlain)
{
  TestDatabase db(true);
  struct Case
  {
    const char* name;
    bool firstMarker;
    bool compareMatches;
  };
  for (const Case& c : {Case{"first item not the marker", false, true}, Case{"keyhole changed since", true, false}}) {
    SCOPED_TRACE(c.name);
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
    db.add(filter.get());
    // The filter already has the keyhole as its boundary, the state it would be in just after its
    // fields were read from a file.
    filter->defineClip(keyholeOf(triangle()), OdGeVector3d(0, 0, 1), 0.0, 1e300, 1e300, true);
    OdGePoint2dArray compare = keyholeOf(triangle());
    // Index 1 is the triangle's first corner, (0, 0), since keyholeOf puts one point before it.
    // Moved to (7, 7), the stored keyhole no longer equals the boundary, so the record must not be
    // believed.
    if (!c.compareMatches) compare[1] = OdGePoint2d(7, 7);
    ASSERT_TRUE(odDbWriteInvertedClipRoundTrip(filter.get(), triangle(), compare));
    if (!c.firstMarker) {
      OdDbDictionaryPtr extension = OdDbDictionary::castFrom(filter->extensionDictionary().openObject().get());
      OdDbXrecordPtr record = OdDbXrecord::castFrom(extension->openAt(OD_T("ACAD_XREC_ROUNDTRIP"), OdDbObject::kForWrite).get());
      OdResBufPtr chain = record->rbChain();
      OdResBufPtr other = OdResBuf::newRb(1);
      other->setString(OD_T("something else"));
      // The new item goes in front and the old chain hangs on behind it, so the marker is still
      // present but no longer first. The pointers end with this block, which closes the record
      // again before completeLoad runs.
      other->setNext(chain.get());
      record->setFromRbChain(other.get());
    }
    filterImpl(filter.get())->completeLoad(filter.get(), 0, 23);
    EXPECT_FALSE(filter->isInverted());
    EXPECT_EQ(keyholeOf(triangle()), filter->boundaryPoints());
    OdDbObjectId extension = filter->extensionDictionary();
    EXPECT_TRUE(extension.isNull() || OdDbDictionary::castFrom(extension.openObject().get())->numEntries() == 0);
  }
  // Too few points: nothing written.
  OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
  db.add(filter.get());
  OdGePoint2dArray one;
  one.append(OdGePoint2d(1, 1));
  EXPECT_FALSE(odDbWriteInvertedClipRoundTrip(filter.get(), one, keyholeOf(triangle())));
  EXPECT_FALSE(odDbWriteInvertedClipRoundTrip(filter.get(), triangle(), one));
  // A refused write must leave no trace: the point counts are checked before an extension
  // dictionary is made, whichever of the two lists is too short.
  EXPECT_TRUE(filter->extensionDictionary().isNull());
}

}  // namespace odDbSpatialFilterTestFile
}  // namespace
