// Hatches through releases without hatches (R13 and older): the reference that stands for a
// hatch with its extended data, the hatch made again from those data (also from chains that
// are cut short or claim more than they hold), the extended-data filer, the marking of
// repeated loops after a load, and whole drawings saved to R13, R14 and 2000 and read back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbCircle.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdResBuf.h"
#include "database/hatches/HatchXDataFiler.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchEdges.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdDbHatchR14.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/hatches/HatchDrawingSupport.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// Named apart: the folder's tests build as one unit.
namespace hatch_r14_test
{
// The cast is unchecked, so the object passed in must be a hatch. A const hatch still yields an
// impl that can be changed; the tests need this to call setFromR14HatchData and completeLoad on
// it.
OdDbHatchImpl* implOf(const OdDbHatch* hatch) { return static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch)); }

// Gives the corners counter-clockwise from the lower left without repeating the first one, so the
// closing side is implied. square(20, 0, 10) gives (20,0), (30,0), (30,10), (20,10). The tests
// that reverse or rotate a loop build on this order.
OdArray<OdGePoint2d> square(double x, double y, double side)
{
  OdArray<OdGePoint2d> points;
  for (const OdGePoint2d& p : {OdGePoint2d(x, y), OdGePoint2d(x + side, y), OdGePoint2d(x + side, y + side),
                               OdGePoint2d(x, y + side)})
    points.push_back(p);
  return points;
}

// A loop of every edge kind: a line, a circular arc, an elliptical arc and a spline.
OdArray<OdGeCurve2d*> mixedEdges()
{
  // The edges are plain new allocations and nothing here frees them. Both callers pass the array
  // straight to appendLoop.
  OdArray<OdGeCurve2d*> edges;
  edges.push_back(new OdGeLineSeg2d(OdGePoint2d(2, 2), OdGePoint2d(4, 2)));
  // The edges must join end to end to form a closed loop. The line ends at (4,2), where this arc
  // about (4,3) starts at minus a quarter turn; it ends at (4,4). The elliptical arc runs from
  // there over (3,4.5) to (2,4), and the spline leads back to (2,2).
  edges.push_back(new OdGeCircArc2d(OdGePoint2d(4, 3), 1.0, -1.5707963267948966, 1.5707963267948966));
  edges.push_back(new OdGeEllipArc2d(OdGePoint2d(3, 4), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 1.0, 0.5, 0.0,
                                     3.141592653589793));
  OdGePoint2dArray points;
  for (const OdGePoint2d& p : {OdGePoint2d(2, 4), OdGePoint2d(1.5, 3.5), OdGePoint2d(1.5, 2.5), OdGePoint2d(2, 2)})
    points.push_back(p);
  // A cubic with four control points needs 4 + 3 + 1 = 8 knots. The fourfold knots at both ends
  // make the curve start and end exactly on its first and last control point, which closes the
  // loop.
  OdGeDoubleArray knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.push_back(k);
  edges.push_back(new OdGeNurbCurve2d(3, OdGeKnotVector(knots, 1e-9), points, OdGeDoubleArray(), false));
  return edges;
}

// What a test compares of a hatch: pattern, fill, gradient, style, loops with their type
// words and edge kinds (or vertex counts), pattern lines and seed points.
std::string summary(const OdDbHatch* hatch)
{
  // Coordinates are left out on purpose of the comparison: a hatch that came back moved by its
  // reference still has an equal summary. Tests that care about placement must look at the
  // vertices themselves.
  std::ostringstream out;
  out << hatch->patternName().ansiChars() << " solid " << hatch->isSolidFill() << " type " << hatch->patternType()
      << " style " << hatch->hatchStyle() << " gradient " << hatch->isGradient();
  if (hatch->isGradient()) out << ":" << hatch->gradientName().ansiChars();
  out << " loops";
  for (int i = 0; i < hatch->numLoops(); ++i) {
    // The duplicate bit is masked out because a load may set it on a repeated loop of a solid
    // fill, and the hatch before the save would then differ from the one read back.
    out << " " << (hatch->loopTypeAt(i) & ~OdDbHatch::kDuplicate) << ":";
    // The type word decides which getLoopAt overload fits: a polyline loop yields vertices and
    // bulges, any other loop yields curves.
    if (hatch->loopTypeAt(i) & OdDbHatch::kPolyline) {
      OdArray<OdGePoint2d> vertices;
      OdArray<double> bulges;
      hatch->getLoopAt(i, vertices, bulges);
      out << "v" << vertices.size();
    } else {
      OdArray<OdGeCurve2d*> edges;
      hatch->getLoopAt(i, edges);
      // The edge kinds follow one another without a separator, so the order of the edges counts as
      // well as their kinds. A single line edge gives "1".
      for (const OdGeCurve2d* edge : edges) out << odDbHatchEdgeType(*edge);
    }
  }
  out << " lines " << hatch->numPatternDefinitions() << " seeds " << hatch->numSeedPoints();
  // Twelve digits instead of the stream's default six let a real change of scale or angle show,
  // while rounding in the last places of a double does not.
  out.precision(12);
  out << " scale " << hatch->patternScale() << " angle " << hatch->patternAngle();
  return out.str();
}

// ---- the reference and its extended data --------------------------------------------------

class HatchR14Test : public DbModuleTest
{
protected:
  // The module has to be up before a database can be made in it, so the base class goes first.
  // TearDown runs the other way round and destroys the database while the module still stands.
  void SetUp() override
  {
    DbModuleTest::SetUp();
    m_db.reset(new RealDb(true));
  }
  void TearDown() override
  {
    m_db.reset();
    DbModuleTest::TearDown();
  }
  RealDb& db() { return *m_db; }
  std::unique_ptr<RealDb> m_db;
  // A hatch of model space.
  OdDbHatchPtr addHatch(bool solid)
  {
    // Builds a hatch of two loops, a square of side 10 and inside it a hole of every edge kind, so
    // that one record exercises both the polyline and the edge form. It is returned still open for
    // write, and several tests go on to change it.
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setDatabaseDefaults(db().db());
    if (solid) hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
    else hatch->setPattern(OdDbHatch::kPreDefined, OD_T("ANSI31"));
    // Without associativity the record carries no boundary handles and no seed-point group, which
    // the tests of the plain record rely on. The associative case builds its own hatch around a
    // circle.
    hatch->setAssociative(false);
    hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, square(0, 0, 10), OdArray<double>());
    hatch->appendLoop(OdDbHatch::kDefault, mixedEdges());
    OdDbBlockTableRecordPtr space = db().db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    // Appending gives the hatch its object id and handle. The record names the hatch by that
    // handle, and the save preparation swaps objects under that id.
    space->appendOdDbEntity(hatch.get());
    return hatch;
  }
  std::vector<OdResBufPtr> groups(const OdDbObject* object)
  {
    // Flattens the linked chain into a vector so that tests can index groups from either end.
    // Index 0 is the 1001 group with the application name; an object without such data gives an
    // empty vector.
    std::vector<OdResBufPtr> items;
    for (OdResBufPtr item = object->xData(OD_T("ACAD")); !item.isNull(); item = item->next()) items.push_back(item);
    return items;
  }
  OdString blockName(const OdDbBlockReference* reference)
  {
    OdDbBlockTableRecordPtr block = reference->blockTableRecord().openObject();
    return block->getName();
  }
};

bool isText(const OdResBufPtr& item, int code, const char* text)
{
  // The code is tested before the string is fetched, so a group holding a number or a point is
  // rejected without being read as text. A null item counts as no match.
  return !item.isNull() && item->restype() == code && item->getString() == OdString(text);
}

// Release number 20 still lies below R14, so the hatch has to be replaced. For a solid fill the
// marker stands at index 2, directly after the application name and the opening brace; a pattern
// has a head of its own before it.
TEST_F(HatchR14Test, ASolidFillStandsAsAReferenceToAUBlockWithTheRecordFirst)
{
  OdDbHatchPtr hatch = addHatch(true);
  OdDbObjectId replaceId;
  // Starts as true so that the expectation below proves the call resets it; a call that left the
  // argument alone would fail.
  bool exchange = true;
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(hatch->decomposeForSave(20, replaceId, exchange).get());
  ASSERT_FALSE(reference.isNull());
  EXPECT_TRUE(replaceId.isNull());
  EXPECT_FALSE(exchange);
  EXPECT_TRUE(blockName(reference.get()).left(2) == OdString(OD_T("*U")));
  const std::vector<OdResBufPtr> items = groups(reference.get());
  ASSERT_GT(items.size(), 20u);
  EXPECT_TRUE(isText(items[0], 1001, "ACAD"));
  EXPECT_TRUE(isText(items[1], 1002, "{"));
  EXPECT_TRUE(isText(items[2], 1000, "R14_HATCH_DATA"));
  // The hatch's handle is filed as text in a 1000 group, not as a 1005 handle group. The fixed
  // form has the marker at index 2 and this text right behind it.
  EXPECT_TRUE(isText(items[3], 1000, OdString(hatch->objectId().getHandle().ascii()).ansiChars()));
  EXPECT_TRUE(isText(items.back(), 1002, "}"));
  // The block holds the fill's drawing.
  OdDbBlockTableRecordPtr block = reference->blockTableRecord().openObject();
  EXPECT_FALSE(block->newIterator()->done());
  // Nothing of the pattern after the second pattern-type group: the loops' groups, style,
  // type, then the seed count and the brace.
  const OdResBufPtr& seedCount = items[items.size() - 2];
  // The codes show the widths: 1071 holds 32 bits and 1070 holds 16. Counted back from the brace
  // come the seed count (1071), the pattern type (1070), the style (1070) and the boundary count
  // (1071). A pattern line or scale written for a solid fill would shift this row.
  EXPECT_EQ(1071, seedCount->restype());
  EXPECT_EQ(0, seedCount->getInt32());
  EXPECT_EQ(1070, items[items.size() - 3]->restype());
  EXPECT_EQ(1070, items[items.size() - 4]->restype());
  EXPECT_EQ(1071, items[items.size() - 5]->restype());  // the last loop's boundary count
}

// Runs the whole replacement through prepareForSave instead of calling decomposeForSave directly,
// so that the exchange of the objects under one id is tested too.
TEST_F(HatchR14Test, TheSavePreparationGivesTheHatchsIdentityAndExtensionDictionaryToItsStandIn)
{
  const struct
  {
    // The rows sit on both sides of the limit: 20 is the last release number that replaces the
    // hatch and 21, R14, the first that keeps it.
    int version;
    bool replaced;
  } rows[] = {{19, true}, {20, true}, {21, false}, {23, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.version);
    OdDbHatchPtr hatch = addHatch(true);
    hatch->createExtensionDictionary();
    const OdDbObjectId id = hatch->objectId();
    const OdDbObjectId extension = hatch->extensionDictionary();
    // Creating the extension dictionary needed the hatch open for write; that access is given up
    // before the save preparation runs and the id is opened again.
    hatch->downgradeOpen();
    OdDbObjectImpl::getImpl(hatch.get())->prepareForSave(hatch.get(), 0, row.version);
    OdDbObjectPtr standing = id.openObject();
    ASSERT_FALSE(standing.isNull());
    // castFrom gives null for an object of another class, so this asks whether a block reference
    // now answers to the hatch's id. The next check is its counterpart: the hatch object itself
    // still exists through the smart pointer but has left the database.
    EXPECT_EQ(row.replaced, !OdDbBlockReference::castFrom(standing.get()).isNull());
    EXPECT_EQ(row.replaced, !hatch->isDatabaseResident());
    EXPECT_EQ(extension, standing->extensionDictionary());
    // Once per save: a second preparation of what stands there does nothing more.
    OdDbObjectImpl::getImpl(standing.get())->prepareForSave(standing.get(), 0, row.version);
    // The same pointer means that the second preparation did not put yet another object under the
    // id.
    EXPECT_EQ(standing.get(), id.openObject().get());
  }
}

// A pattern's record has a longer head than a solid fill's: "HATCH", the brace, the number 19, the
// pattern name and two more groups. The marker therefore stands at index 7 here, where a solid
// fill has it at index 2.
TEST_F(HatchR14Test, APatternWithoutAssociativityStandsAsAnXBlockWithoutBounds)
{
  OdDbHatchPtr hatch = addHatch(false);
  OdDbObjectId replaceId;
  bool exchange = false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(hatch->decomposeForSave(19, replaceId, exchange).get());
  ASSERT_FALSE(reference.isNull());
  EXPECT_TRUE(blockName(reference.get()).left(2) == OdString(OD_T("*X")));
  const std::vector<OdResBufPtr> items = groups(reference.get());
  ASSERT_GT(items.size(), 10u);
  EXPECT_TRUE(isText(items[1], 1000, "HATCH"));
  EXPECT_TRUE(isText(items[2], 1002, "{"));
  EXPECT_EQ(19, items[3]->getInt16());
  EXPECT_TRUE(isText(items[4], 1000, "ANSI31"));
  EXPECT_TRUE(isText(items[7], 1000, "R14_HATCH_DATA"));
  for (const OdResBufPtr& item : items) {
    EXPECT_FALSE(isText(item, 1000, "ASC_BOUNDS"));
    EXPECT_FALSE(isText(item, 1000, "ASC_SEEDPOINT"));
  }
  // Made again from the data: the same hatch, placed by the reference.
  OdDbHatchPtr again = OdDbHatch::createObject();
  // The chain is held in a variable of its own because the impl gets a bare pointer and reads
  // along the chain during the call.
  OdResBufPtr chain = reference->xData(OD_T("ACAD"));
  ASSERT_TRUE(implOf(again.get())->setFromR14HatchData(again.get(), chain.get(), reference.get()));
  EXPECT_EQ(summary(hatch.get()), summary(again.get()));
  EXPECT_FALSE(again->associative());
  // A spline edge in the record: its degree is a 1070 group and it has no fit data.
  bool degreeSeen = false;
  // Looks for two neighbouring 1070 groups holding 4 and 3, the edge kind of a spline and the
  // degree of the cubic from mixedEdges. The bound is written as i + 1 < size because size - 1
  // would wrap round for an empty vector.
  for (size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i]->restype() == 1070 && items[i]->getInt16() == 4 && items[i + 1]->restype() == 1070 &&
        items[i + 1]->getInt16() == 3)
      degreeSeen = true;
  EXPECT_TRUE(degreeSeen);
}

// The number filed for the pattern type need not be the enum's value, so the test checks both the
// raw group and the type of the hatch made from it.
TEST_F(HatchR14Test, AUserDefinedPatternIsOneInTheFirstTypeGroupAndZeroInTheSecond)
{
  OdDbHatchPtr hatch = addHatch(false);
  hatch->setPattern(OdDbHatch::kUserDefined, OD_T("_USER"));
  OdDbObjectId replaceId;
  bool exchange = false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(hatch->decomposeForSave(20, replaceId, exchange).get());
  ASSERT_FALSE(reference.isNull());
  const std::vector<OdResBufPtr> items = groups(reference.get());
  // The marker is searched for because its index depends on the head before it. With the marker at
  // 7, as for a pattern without associativity, the type stands at 16. If the marker is absent the
  // search ends at the size, and the assertion below stops the test before any access.
  size_t at = 0;
  while (at < items.size() && !isText(items[at], 1000, "R14_HATCH_DATA")) ++at;
  // After the marker: the handle, three axes, elevation, normal, name, solid flag, type.
  ASSERT_LT(at + 9, items.size());
  EXPECT_EQ(1, items[at + 9]->getInt16());
  OdDbHatchPtr again = OdDbHatch::createObject();
  ASSERT_TRUE(implOf(again.get())->setFromR14HatchData(again.get(), reference->xData(OD_T("ACAD")).get(), reference.get()));
  EXPECT_EQ(OdDbHatch::kUserDefined, again->patternType());
}

TEST_F(HatchR14Test, R14AndNewerKeepTheHatchAndOnlyAGradientBefore2004GetsItsRecord)
{
  OdDbHatchPtr hatch = addHatch(true);
  OdDbObjectId replaceId;
  bool exchange = false;
  // A null result means that the hatch is saved as it is. All four releases are asked on one
  // hatch, so the missing extension dictionary afterwards shows that none of the calls added to
  // it.
  for (int version : {21, 23, 25, 29}) EXPECT_TRUE(hatch->decomposeForSave(version, replaceId, exchange).isNull());
  EXPECT_TRUE(hatch->extensionDictionary().isNull());
  hatch->setHatchObjectType(OdDbHatch::kGradientObject);
  hatch->setGradient(OdDbHatch::kPreDefinedGradient, OD_T("LINEAR"));
  OdCmColor colors[2];
  colors[0].setRGB(1, 2, 3);
  colors[1].setRGB(4, 5, 6);
  const double values[2] = {0.0, 1.0};
  hatch->setGradientColors(2, colors, values);
  // Release 25 has to be asked before 23. The call for 23 creates the extension dictionary on the
  // hatch itself, and the check that 25 adds nothing could not hold after that.
  EXPECT_TRUE(hatch->decomposeForSave(25, replaceId, exchange).isNull());
  EXPECT_TRUE(hatch->extensionDictionary().isNull());
  EXPECT_TRUE(hatch->decomposeForSave(23, replaceId, exchange).isNull());
  EXPECT_FALSE(hatch->extensionDictionary().isNull());
}

// The circle starts with a back-link group from another hatch, so the test can tell a handle
// merged into that group from a second group beside it. The save is tried with the round trip off
// and then on, because the second run changes the circle.
TEST_F(HatchR14Test, AnAssociativeHatchLinksItsBoundaryAndTheRoundTripOffLeavesThemAlone)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(5.0);
  {
    OdDbBlockTableRecordPtr space = db().db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->appendOdDbEntity(circle.get());
  }
  // The circle's own back-link group of an earlier hatch gets one more handle.
  OdResBufPtr own = OdResBuf::newRb(1001);
  own->setString(OD_T("ACAD"));
  {
    // The filer appends behind the 1001 head, giving "ASC_BOUNDS", a brace, the number 19, the
    // handle 777 and the closing brace. The inner scope ends the filer before the chain is handed
    // to the circle.
    OdStaticRxObject<HatchXDataFiler> out(own.get());
    out.append(1000)->setString(OD_T("ASC_BOUNDS"));
    out.append(1002)->setString(OD_T("{"));
    out.writeInt16(19);
    out.writeHandle(0x777);
    out.append(1002)->setString(OD_T("}"));
  }
  circle->setXData(own.get());
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(db().db());
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("ANSI31"));
  OdDbBlockTableRecordPtr space = db().db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
  space->appendOdDbEntity(hatch.get());
  space.release();
  // The hatch is already in model space here, so it has an id by the time its loop is tied to the
  // circle and the circle gets it as a reactor.
  hatch->setAssociative(true);
  OdDbObjectIdArray ids;
  ids.push_back(circle->objectId());
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, ids));
  circle->addPersistentReactor(hatch->objectId());
  // The save below changes the circle's extended data and its reactors and has to open it for
  // that, so the test lets go of its own write access first.
  circle.release();

  db().host()->setSAVEROUNDTRIP(false);
  OdDbObjectId replaceId;
  bool exchange = false;
  OdDbObjectPtr plain = hatch->decomposeForSave(20, replaceId, exchange);
  ASSERT_FALSE(plain.isNull());
  EXPECT_TRUE(plain->xData().isNull());
  {
    OdDbObjectPtr boundary = ids[0].openObject();
    EXPECT_TRUE(boundary->getPersistentReactors().contains(hatch->objectId()));
  }
  db().host()->setSAVEROUNDTRIP(true);
  OdDbObjectPtr linked = hatch->decomposeForSave(20, replaceId, exchange);
  const std::vector<OdResBufPtr> items = groups(linked.get());
  bool bounds = false, seed = false;
  for (size_t i = 0; i < items.size(); ++i) {
    bounds = bounds || isText(items[i], 1000, "ASC_BOUNDS");
    if (isText(items[i], 1000, "ASC_SEEDPOINT") && i + 1 < items.size()) {
      seed = true;
      EXPECT_EQ(1011, items[i + 1]->restype());
      // No seed point was given to this hatch; the marker must still be followed by a 1011 point
      // group, and that point is the origin.
      EXPECT_TRUE(items[i + 1]->getPoint3d().isEqualTo(OdGePoint3d(0, 0, 0)));
    }
  }
  EXPECT_TRUE(bounds);
  EXPECT_TRUE(seed);
  OdDbObjectPtr boundary = ids[0].openObject();
  // Unlike the run with the round trip off, the link from circle to hatch now lives in the
  // extended data, and the reactor is taken off.
  EXPECT_FALSE(boundary->getPersistentReactors().contains(hatch->objectId()));
  // One "ASC_BOUNDS" with both handles before its brace.
  int markers = 0;
  std::vector<OdUInt64> handles;
  for (OdResBufPtr item = boundary->xData(OD_T("ACAD")); !item.isNull(); item = item->next()) {
    if (isText(item, 1000, "ASC_BOUNDS")) ++markers;
    if (item->restype() == 1005) handles.push_back(item->getHandle());
  }
  EXPECT_EQ(1, markers);
  // The order matters as well as the count: the old handle 777 stays first and the hatch's own is
  // put behind it, before the closing brace of the same group.
  EXPECT_EQ((std::vector<OdUInt64>{0x777, OdUInt64(hatch->objectId().getHandle())}), handles);
}

TEST_F(HatchR14Test, AHatchTooLargeForExtendedDataStandsAsItsBlockAloneWithAWarning)
{
  OdDbHatchPtr hatch = addHatch(true);
  OdArray<OdGePoint2d> many;
  // 2000 steps of 0.00314 make 6.28, just short of a full turn, so no vertex repeats. Two 8-byte
  // reals for each vertex come to 32,000 bytes, about twice the 16K of extended data an object can
  // hold.
  for (int i = 0; i < 2000; ++i) many.push_back(OdGePoint2d(std::cos(i * 0.00314), std::sin(i * 0.00314)));
  hatch->appendLoop(OdDbHatch::kPolyline, many, OdArray<double>());
  // Clears what building the hatch may have reported, so that a warning found below comes from the
  // save.
  db().warnings.clear();
  OdDbObjectId replaceId;
  bool exchange = false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(hatch->decomposeForSave(20, replaceId, exchange).get());
  ASSERT_FALSE(reference.isNull());
  // The record is dropped as a whole instead of being cut at the limit, since a partial chain
  // could not be turned back into a hatch. The drawing in the block still shows the fill.
  EXPECT_TRUE(reference->xData(OD_T("ACAD")).isNull());
  EXPECT_FALSE(reference->blockTableRecord().isNull());
  bool warned = false;
  for (const std::string& text : db().warnings) warned = warned || text.find("Cannot save Hatch roundtrip data") != std::string::npos;
  EXPECT_TRUE(warned);
}

// ---- made again from extended data ---------------------------------------------------------

// A chain built group by group.
class Chain
{
public:
  // The filer works on the chain that starts at the head and appends behind it. The calls return
  // the object itself, so a record reads from left to right in the order of its groups.
  Chain() : m_head(OdResBuf::newRb(1001)), m_filer(m_head.get()) { m_head->setString(OD_T("ACAD")); }
  Chain& text(int code, const char* value)
  {
    m_filer.append(code)->setString(OdString(value));
    return *this;
  }
  // The three number calls differ by group code: i16 gives 1070, i32 gives 1071 and real gives
  // 1040. The reader takes groups by code, so a count written with the wrong width makes the chain
  // invalid.
  Chain& i16(OdInt16 v) { m_filer.writeInt16(v); return *this; }
  Chain& i32(OdInt32 v) { m_filer.writeInt32(v); return *this; }
  Chain& real(double v) { m_filer.writeDouble(v); return *this; }
  // A 3D point takes one group of the code given, whereas the vertices of loops and the seed
  // points are filed as two separate reals.
  Chain& point(int code, double x, double y, double z)
  {
    m_filer.append(code)->setPoint3d(OdGePoint3d(x, y, z));
    return *this;
  }
  // The record of a solid fill up to its loop count.
  Chain& solidHead(const char* name = "SOLID")
  {
    // The brace comes first because a marker outside braces is not accepted. Then follow the
    // handle as text, the three axes, the elevation, the normal, the name, the solid flag and the
    // pattern type. The loop count is left to the caller.
    text(1002, "{").text(1000, "R14_HATCH_DATA").text(1000, "2A");
    point(1011, 1, 0, 0).point(1011, 0, 1, 0).point(1011, 0, 0, 1);
    real(0.0).point(1010, 0, 0, 1).text(1000, name).i16(1).i16(1);
    return *this;
  }
  // One polyline loop of a triangle without bulges and without boundary ids.
  Chain& triangle()
  {
    // The groups are the type word, two 16-bit flags and the vertex count, then six reals for
    // (0,0), (5,0) and (0,5). The last group is a boundary count of 0, so no handles follow it.
    i32(OdDbHatch::kPolyline).i16(0).i16(1).i32(3);
    for (double v : {0.0, 0.0, 5.0, 0.0, 0.0, 5.0}) real(v);
    return i32(0);
  }
  OdResBuf* head() const { return m_head.get(); }

private:
  // Must stay declared before the filer: members are built in the order of declaration, and the
  // filer is constructed from this head.
  OdResBufPtr m_head;
  OdStaticRxObject<HatchXDataFiler> m_filer;
};

// Every chain here has to be refused with a plain false. The inflated counts would ask for
// gigabytes if the reader reserved memory by them, so a count has to be measured against the
// groups that really follow.
TEST_F(HatchR14Test, ChainsThatAreShortOrWithoutMarkersOrClaimTooMuchGiveNoHatch)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  std::vector<std::pair<const char*, Chain*>> cases;
  // Only the handle and one axis follow the marker, two groups where at least five are needed.
  Chain shortChain;
  shortChain.text(1002, "{").text(1000, "R14_HATCH_DATA").text(1000, "2A").point(1011, 1, 0, 0);
  // Has no opening brace, so the marker stands at depth 0 and must be passed over like any other
  // text.
  Chain atDepthZero;
  atDepthZero.text(1000, "R14_HATCH_DATA").text(1000, "2A");
  Chain tooManyLoops;
  tooManyLoops.solidHead().i32(1000000000).triangle();
  // Claims two billion vertices, which would be 32 GB as pairs of doubles, and supplies half of
  // one.
  Chain tooManyVertices;
  tooManyVertices.solidHead().i32(1).i32(OdDbHatch::kPolyline).i16(0).i16(1).i32(2000000000).real(0.0);
  Chain tooManyEdges;
  tooManyEdges.solidHead().i32(1).i32(0).i32(500000000).i16(1);
  Chain badType;
  badType.solidHead();
  // Three vertices need six reals. After two of them comes a 16-bit group, which must end the
  // reading and not be converted to a coordinate.
  Chain wrongCode;
  wrongCode.solidHead().i32(1).i32(OdDbHatch::kPolyline).i16(0).i16(1).i32(3).real(0).real(0).i16(5);
  cases = {{"fewer than five groups after the marker", &shortChain},
           {"the marker at depth 0", &atDepthZero},
           {"a loop count of 10^9", &tooManyLoops},
           {"a vertex count of 2*10^9", &tooManyVertices},
           {"an edge count of 5*10^8", &tooManyEdges},
           {"a chain that ends after the loop count", &badType},
           {"a group of another code", &wrongCode}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    EXPECT_FALSE(implOf(hatch.get())->setFromR14HatchData(hatch.get(), c.second->head(), reference.get()));
  }
  // A pattern type outside 0 to 2.
  Chain outOfRange;
  // The head is spelled out group by group because solidHead fixes the pattern type at 1, and this
  // chain needs a 3 in that place.
  outOfRange.text(1002, "{").text(1000, "R14_HATCH_DATA").text(1000, "2A");
  outOfRange.point(1011, 1, 0, 0).point(1011, 0, 1, 0).point(1011, 0, 0, 1);
  outOfRange.real(0.0).point(1010, 0, 0, 1).text(1000, "SOLID").i16(1).i16(3);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  EXPECT_FALSE(implOf(hatch.get())->setFromR14HatchData(hatch.get(), outOfRange.head(), reference.get()));
}

// Two rules that depend on the order of reading: a later style group wins over the suffix of the
// name, and an edge of unknown kind uses up its place in the count but no further groups.
TEST_F(HatchR14Test, TheNameSetsTheStyleUntilTheStyleGroupAndAnUnknownEdgeKindReadsNothing)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  // An edge loop whose first edge has kind 5: the next group is the line's kind.
  Chain chain;
  // The loop announces two edges. Kind 5 is the first and takes no data; the 1 after it is read as
  // the kind of the second, a line with the four reals below it. The loop therefore ends up with
  // one edge.
  chain.solidHead("SOLID,_O").i32(1).i32(0).i32(2).i16(5).i16(1);
  for (double v : {0.0, 0.0, 1.0, 0.0}) chain.real(v);
  // In order: no boundary, style 2, pattern type 1, one seed point at (3,4). The real 99 belongs
  // to no count and must not spoil the result. Style 2 is read as kIgnore and replaces the outer
  // style that the name had set.
  chain.i32(0).i16(2).i16(1).i32(1).real(3).real(4).real(99).text(1002, "}");
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  ASSERT_TRUE(implOf(hatch.get())->setFromR14HatchData(hatch.get(), chain.head(), reference.get()));
  EXPECT_TRUE(hatch->patternName() == OdString(OD_T("SOLID,_O")));
  EXPECT_EQ(OdDbHatch::kIgnore, hatch->hatchStyle());
  OdArray<OdGeCurve2d*> edges;
  hatch->getLoopAt(0, edges);
  ASSERT_EQ(1u, edges.size());
  EXPECT_EQ(1, odDbHatchEdgeType(*edges[0]));
  OdGePoint2d seed;
  ASSERT_EQ(eOk, hatch->getSeedPointAt(0, seed));
  EXPECT_TRUE(seed.isEqualTo(OdGePoint2d(3, 4)));
  // Without the style group the name's style stays: the chain ends early and nothing is made.
  Chain cut;
  cut.solidHead("SOLID,_O").i32(1).triangle();
  OdDbHatchPtr other = OdDbHatch::createObject();
  // A false result does not mean an untouched hatch. The name has been read and has set the outer
  // style before the missing style group stops the reading, so a caller should discard the object
  // after a failure.
  EXPECT_FALSE(implOf(other.get())->setFromR14HatchData(other.get(), cut.head(), reference.get()));
  EXPECT_EQ(OdDbHatch::kOuter, other->hatchStyle());
}

// One resolvable and one unresolvable boundary in the same record: associativity is given up for
// the hatch as a whole, not loop by loop.
TEST_F(HatchR14Test, AHatchWithAMissingBoundaryComesBackWithoutAssociativity)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  OdDbBlockTableRecordPtr space = db().db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
  space->appendOdDbEntity(circle.get());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  // The reference joins the drawing because handles in the record can be resolved only in a
  // database, and the extended-data filer has none of its own.
  space->appendOdDbEntity(reference.get());
  space.release();
  Chain chain;
  chain.solidHead().i32(2);
  chain.i32(OdDbHatch::kPolyline).i16(0).i16(1).i32(3);
  for (double v : {0.0, 0.0, 5.0, 0.0, 0.0, 5.0}) chain.real(v);
  // Announces one boundary for the first loop before its handle exists in the chain; the handle
  // group is linked in behind this count further down.
  chain.i32(1);
  OdResBufPtr found = OdResBuf::newRb(1005);
  chain.triangle();
  // The first loop names the circle, the second a handle nothing has.
  OdResBufPtr items = chain.head();
  std::vector<OdResBufPtr> all;
  // This snapshot is taken before the tail is appended, so its last element is the second loop's
  // boundary count. Appending the tail first would make the later all.back() point at the closing
  // brace.
  for (OdResBufPtr it = items; !it.isNull(); it = it->next()) all.push_back(it);
  OdStaticRxObject<HatchXDataFiler> tail(OdResBuf::last(chain.head()).get());
  tail.writeInt16(0);
  tail.writeInt16(1);
  tail.writeInt32(0);
  tail.append(1002)->setString(OD_T("}"));
  // Put the circle's handle after the first loop's count, and a missing one into the second.
  for (size_t i = 0; i < all.size(); ++i) {
    // The loop count is 2 and the vertex count 3, so the first 1071 group holding 1 is the
    // boundary count of the first loop. Changing either number to 1 would put the handle in the
    // wrong place.
    if (all[i]->restype() == 1071 && all[i]->getInt32() == 1) {
      OdResBufPtr handle = OdResBuf::newRb(1005);
      handle->setHandle(OdUInt64(circle->objectId().getHandle()));
      // The new group takes over the rest of the chain before the count is pointed at it. The
      // other way round the rest would be cut off.
      handle->setNext(all[i]->next().get());
      all[i]->setNext(handle.get());
      break;
    }
  }
  OdResBufPtr last = all.back();  // the second loop's boundary count (0)
  // The triangle was written with no boundary; raising its count to 1 makes the reader expect the
  // handle linked in next, one that no object of this drawing has.
  last->setInt32(1);
  OdResBufPtr missing = OdResBuf::newRb(1005);
  missing->setHandle(0xFFFFF);
  missing->setNext(last->next().get());
  last->setNext(missing.get());
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  ASSERT_TRUE(implOf(hatch.get())->setFromR14HatchData(hatch.get(), chain.head(), reference.get()));
  // The first loop's circle exists, yet its ids must be gone as well: a hatch tied to only part of
  // its boundary could not follow it.
  EXPECT_FALSE(hatch->associative());
  for (int i = 0; i < hatch->numLoops(); ++i) {
    OdArray<OdDbObjectId> ids;
    hatch->getAssocObjIdsAt(i, ids);
    EXPECT_TRUE(ids.isEmpty());
  }
}

// Takes the way of a save and a load within one database: the hatch is decomposed, the reference
// gets its id, and the restoring turns the reference back into a hatch under that same id.
TEST_F(HatchR14Test, TheReferenceBecomesTheHatchWithItsPlacementAndItsBlockGoes)
{
  OdDbHatchPtr hatch = addHatch(false);
  const std::string expected = summary(hatch.get());
  const OdDbObjectId id = hatch->objectId();
  OdDbObjectId replaceId;
  bool exchange = false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(hatch->decomposeForSave(20, replaceId, exchange).get());
  ASSERT_FALSE(reference.isNull());
  reference->setPosition(OdGePoint3d(100, 0, 0));
  hatch->handOverTo(reference.get(), false, true);
  // The block's id is noted now because the reference is about to be replaced, and the last check
  // needs the id to see that the anonymous block was erased with it.
  const OdDbObjectId blockId = reference->blockTableRecord();
  hatch.release();
  ASSERT_TRUE(odDbRestoreR14Hatch(reference.get()));
  reference.release();
  OdDbHatchPtr again = OdDbHatch::castFrom(id.openObject().get());
  ASSERT_FALSE(again.isNull());
  EXPECT_EQ(expected, summary(again.get()));
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  again->getLoopAt(0, vertices, bulges);
  ASSERT_EQ(4u, vertices.size());
  EXPECT_TRUE(vertices[0].isEqualTo(OdGePoint2d(100, 0)));
  EXPECT_TRUE(again->xData(OD_T("ACAD")).isNull());
  EXPECT_TRUE(blockId.isErased());
}

// ---- repeated loops ------------------------------------------------------------------------

TEST_F(HatchR14Test, ARepeatedLoopOfASolidFillBefore2004IsMarkedWhicheverWayItRuns)
{
  // Each row changes one condition for marking: the shape of the second loop, the release read,
  // the kind of fill, or an extension dictionary on the hatch.
  struct Case
  {
    const char* what;
    std::vector<OdGePoint2d> second;
    int version;
    bool solid;
    bool dictionary;
    bool marked;
  };
  const std::vector<OdGePoint2d> same = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The same four corners from last to first, which turns the direction of every side. The rotated
  // list below keeps the direction and starts at the opposite corner, and the last list moves one
  // corner from (10,10) to (10,11).
  const std::vector<OdGePoint2d> reversed = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const std::vector<OdGePoint2d> rotated = {{10, 10}, {0, 10}, {0, 0}, {10, 0}};
  const std::vector<OdGePoint2d> other = {{0, 0}, {10, 0}, {10, 11}, {0, 10}};
  const Case cases[] = {
      {"the same loop", same, 23, true, false, true},
      {"run the other way", reversed, 23, true, false, true},
      {"from another corner", rotated, 21, true, false, true},
      {"one side differs", other, 23, true, false, false},
      {"read from 2004", same, 25, true, false, false},
      {"a pattern", same, 23, false, false, false},
      {"an extension dictionary without the record", same, 23, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbHatchPtr hatch = addHatch(c.solid);
    while (hatch->numLoops() > 0) hatch->removeLoopAt(0);
    OdArray<OdGePoint2d> first, second;
    for (const OdGePoint2d& p : same) first.push_back(p);
    for (const OdGePoint2d& p : c.second) second.push_back(p);
    hatch->appendLoop(OdDbHatch::kPolyline, first, OdArray<double>());
    hatch->appendLoop(OdDbHatch::kPolyline, second, OdArray<double>());
    // A third loop as edges repeats the first too.
    OdArray<OdGeCurve2d*> edges;
    // Each side is laid down backwards while the sides keep their order: first (10,0) to (0,0),
    // then (10,10) to (10,0). Neighbouring edges thus do not join head to tail, and the loop still
    // has to be recognised as the same set of sides.
    for (unsigned i = 0; i < 4; ++i) edges.push_back(new OdGeLineSeg2d(first[(i + 1) % 4], first[i]));
    hatch->appendLoop(OdDbHatch::kDefault, edges);
    // An empty dictionary is enough. Its presence without the round-trip record stops the marking
    // although everything else matches the first row.
    if (c.dictionary) hatch->createExtensionDictionary();
    implOf(hatch.get())->completeLoad(hatch.get(), 0, c.version);
    // Of equal loops the earliest stays unmarked and the later ones get the flag, so one copy
    // still counts.
    EXPECT_FALSE(hatch->loopTypeAt(0) & OdDbHatch::kDuplicate);
    EXPECT_EQ(c.marked, (hatch->loopTypeAt(1) & OdDbHatch::kDuplicate) != 0);
    // The third loop does not depend on the shape of the second. In the row with the moved corner
    // the second stays unmarked, but the third still repeats the first and is marked.
    EXPECT_EQ(c.solid && c.version < 24 && !c.dictionary, (hatch->loopTypeAt(2) & OdDbHatch::kDuplicate) != 0);
  }
}

// Writes one value of each sort and reads them back through a second filer over the same chain.
// The head with code 5000 is neither written nor read; the data begins with the group after it.
TEST_F(HatchR14Test, TheExtendedDataFilerTakesItsGroupsByCode)
{
  OdResBufPtr head = OdResBuf::newRb(5000);
  OdStaticRxObject<HatchXDataFiler> out(head.get());
  out.writeBool(true);
  out.writeInt16(7);
  out.writeInt32(70000);
  out.writePoint2d(OdGePoint2d(1, 2));
  // Strings are not filed: six groups come out of six other values, the 2D point giving two of
  // them. Reading a string likewise yields an empty one and takes no group, so the handle after it
  // is still found.
  out.writeString(OD_T("nothing"));
  out.writeHandle(0x2A);
  EXPECT_THROW(out.writeInt64(1), OdError);
  std::vector<int> codes;
  for (OdResBufPtr item = head->next(); !item.isNull(); item = item->next()) codes.push_back(item->restype());
  EXPECT_EQ((std::vector<int>{1070, 1070, 1071, 1040, 1040, 1005}), codes);
  OdStaticRxObject<HatchXDataFiler> in(head.get());
  EXPECT_TRUE(in.readBool());
  EXPECT_EQ(7, in.readInt16());
  EXPECT_EQ(70000, in.readInt32());
  EXPECT_TRUE(in.readPoint2d().isEqualTo(OdGePoint2d(1, 2)));
  EXPECT_TRUE(in.readString().isEmpty());
  EXPECT_EQ(0x2Au, in.readHandle());
  try {
    // All six groups are used up by now. A read at the end has to throw, since a silent zero would
    // let a chain that was cut short pass as a valid record.
    in.readDouble();
    ADD_FAILURE() << "a read past the chain's end went through";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidResBuf, e.code());
  }
  EXPECT_EQ(OdDbFiler::kCopyFiler, in.filerKind());
  EXPECT_EQ(29, in.fileVersion());
  EXPECT_TRUE(odDbIsHatchXDataFiler(&in));
  // A 1005 group read as an id needs a database, which the filer has not.
  OdStaticRxObject<HatchXDataFiler> ids(head.get());
  // Steps over the flag, the two integers and the two reals of the point whatever their codes are,
  // so that the next group is the 1005 handle.
  for (int i = 0; i < 5; ++i) ids.take(-1);
  try {
    ids.readSoftPointerId();
    ADD_FAILURE() << "an id was read without a database";
  } catch (const OdError& e) {
    EXPECT_EQ(eNoDatabase, e.code());
  }
}

// ---- whole drawings ------------------------------------------------------------------------

class HatchDrawingTest : public HatchDrawingFixture
{
protected:
  // The summaries of the hatches of model space, in order.
  std::vector<std::string> hatches() const
  {
    // The order of model space is kept, so a result can be compared place by place; several tests
    // use index 2 for the third hatch.
    std::vector<std::string> found;
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbHatchPtr hatch = OdDbHatch::castFrom(it->objectId().openObject().get())) found.push_back(summary(hatch.get()));
    return found;
  }
  // The summaries of the hatches of every block, by block name (anonymous names without
  // their numbers); the style a solid fill's name may carry after a comma is left out, as a
  // DXF save writes a solid fill's name as "SOLID".
  std::multiset<std::string> allHatches() const
  {
    // A multiset, because the blocks need not come back in the same order and equal hatches in
    // different blocks must still be counted one by one.
    std::multiset<std::string> found;
    eachHatch([&](const std::string& block, const OdDbHatch* hatch) {
      std::string text = summary(hatch);
      // For "SOLID,_O solid 1" the comma is at 5 and the first space at 8, so three characters go
      // and "SOLID solid 1" is left. Patterns with another name keep their text.
      const size_t comma = text.find(',');
      if (comma != std::string::npos && text.compare(0, 5, "SOLID") == 0) text.erase(comma, text.find(' ') - comma);
      found.insert(block + ": " + text);
    });
    return found;
  }
  // Calls back with every hatch of every block and the block's name (in capitals, as R13 writes
  // the names of the spaces; anonymous names without their numbers).
  void eachHatch(const std::function<void(const std::string&, const OdDbHatch*)>& take) const
  {
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr record = blocks->newIterator(); !record->done(); record->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(record->getRecord().get());
      if (block.isNull()) continue;
      // Upper case is made on a copy of the name. An anonymous name such as "*U12" is cut to "*U",
      // because the numbers may be given out anew in the drawing read back.
      std::string name = OdString(block->getName()).makeUpper().ansiChars();
      if (block->isAnonymous()) name = name.substr(0, 2);
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbHatchPtr hatch = OdDbHatch::castFrom(it->objectId().openObject().get());
        if (!hatch.isNull()) take(name, hatch.get());
      }
    }
  }
  // The hatches of model space, in order.
  std::vector<OdDbObjectId> modelSpaceHatchIds() const
  {
    // Ids are collected instead of open objects, so nothing stays open after the call and the
    // callers open each hatch when they need it.
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (!OdDbHatch::castFrom(it->objectId().openObject().get()).isNull()) ids.push_back(it->objectId());
    return ids;
  }
  // Saves the source drawing (given back to source afterwards) and reads what was written into
  // drawing; false, with the failure noted, when the save or the read fails.
  bool saveAndRead(std::unique_ptr<RealDb>& source, int type, int version, std::string& written)
  {
    // saved() works on the fixture's drawing, so the source is moved in for the save and moved out
    // again before the result is judged. A failed save therefore still returns the source to the
    // caller, and the load can fill the fixture's drawing anew.
    drawing = std::move(source);
    int code = 0;
    written = saved(type, version, code);
    source = std::move(drawing);
    // Uses EXPECT and a return value because the ASSERT macros can be used only in functions that
    // return void. Callers wrap the call in ASSERT_TRUE to stop there.
    EXPECT_EQ(0, code);
    if (code != 0) return false;
    code = load(written);
    EXPECT_EQ(0, code) << warnings();
    return code == 0;
  }
  // The gradients of the hatches of every block; a hatch that still holds its round-trip record
  // is named so.
  std::multiset<std::string> allGradients() const;
  // A pattern hatch with a hole of every edge kind, a solid fill and a gradient.
  void addHatches()
  {
    // The three hatches lie side by side from x = 0, 20 and 40. Their order, pattern, solid,
    // gradient, is what the tests rely on when they index the summaries or list what ezdxf should
    // report.
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    OdDbHatchPtr pattern = OdDbHatch::createObject();
    pattern->setDatabaseDefaults(drawing->db());
    pattern->setAssociative(false);
    pattern->setPattern(OdDbHatch::kPreDefined, OD_T("ANSI31"));
    pattern->setPatternScale(2.0);
    pattern->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, square(0, 0, 10), OdArray<double>());
    pattern->appendLoop(OdDbHatch::kDefault, mixedEdges());
    pattern->appendSeedPoint(OdGePoint2d(1, 1));
    space->appendOdDbEntity(pattern.get());
    OdDbHatchPtr solid = OdDbHatch::createObject();
    solid->setDatabaseDefaults(drawing->db());
    solid->setAssociative(false);
    solid->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
    solid->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, square(20, 0, 10), OdArray<double>());
    solid->appendLoop(OdDbHatch::kPolyline, square(22, 2, 2), OdArray<double>());
    space->appendOdDbEntity(solid.get());
    OdDbHatchPtr gradient = OdDbHatch::createObject();
    gradient->setDatabaseDefaults(drawing->db());
    gradient->setAssociative(false);
    gradient->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, square(40, 0, 10), OdArray<double>());
    gradient->setHatchObjectType(OdDbHatch::kGradientObject);
    gradient->setGradient(OdDbHatch::kPreDefinedGradient, OD_T("INVSPHERICAL"));
    OdCmColor colors[2];
    colors[0].setRGB(200, 10, 10);
    colors[1].setRGB(10, 10, 200);
    const double values[2] = {0.0, 1.0};
    gradient->setGradientColors(2, colors, values);
    space->appendOdDbEntity(gradient.get());
  }
};

// An associative pattern hatch and an associative solid fill of a circle come back from R13
// associative: their loops name the circle, which notifies them again.
TEST_F(HatchDrawingTest, AssociativeHatchesComeBackFromR13WithTheirBoundary)
{
  drawing.reset(new RealDb(true));
  OdDbObjectId circleId;
  std::vector<OdDbObjectId> hatchIds;
  {
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(5.0);
    circleId = space->appendOdDbEntity(circle.get());
    // Lets go of the circle before the hatches take their loops from its id.
    circle.release();
    for (bool solid : {false, true}) {
      OdDbHatchPtr hatch = OdDbHatch::createObject();
      hatch->setDatabaseDefaults(drawing->db());
      hatch->setPattern(OdDbHatch::kPreDefined, OdString(solid ? OD_T("SOLID") : OD_T("ANSI31")));
      // The hatch is appended before it gets its loop, so that it has an id the circle can notify.
      // No reactor is added by hand here; the check after the save expects both hatches among the
      // circle's reactors all the same.
      hatchIds.push_back(space->appendOdDbEntity(hatch.get()));
      hatch->setAssociative(true);
      OdDbObjectIdArray ids;
      ids.push_back(circleId);
      ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, ids));
    }
  }
  std::unique_ptr<RealDb> source = std::move(drawing);
  for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    SCOPED_TRACE(type);
    int code = 0;
    // The source goes into the fixture for the save and comes back out before the load, so both
    // file types start from the same unsaved drawing.
    drawing = std::move(source);
    const std::string written = saved(type, 19, code);
    source = std::move(drawing);
    ASSERT_EQ(0, code);
    {
      // The save leaves the circle as it was: it notifies both hatches and has no back-links.
      OdDbObjectPtr before = circleId.openObject();
      for (const OdDbObjectId& id : hatchIds) EXPECT_TRUE(before->getPersistentReactors().contains(id));
      EXPECT_TRUE(before->xData(OD_T("ACAD")).isNull());
    }
    ASSERT_EQ(0, load(written)) << warnings();
    // The old ids belong to the source database. Handles survive the file, so the circle and the
    // hatches are looked up in the new drawing by handle.
    const OdDbObjectId circle = drawing->stubOf(OdUInt64(circleId.getHandle()), false);
    ASSERT_FALSE(circle.isNull());
    OdDbObjectPtr boundary = circle.openObject();
    for (const OdDbObjectId& id : hatchIds) {
      OdDbHatchPtr hatch = OdDbHatch::castFrom(drawing->stubOf(OdUInt64(id.getHandle()), false).openObject().get());
      ASSERT_FALSE(hatch.isNull());
      SCOPED_TRACE(hatch->patternName().ansiChars());
      EXPECT_TRUE(hatch->associative());
      OdArray<OdDbObjectId> ids;
      hatch->getAssocObjIdsAt(0, ids);
      ASSERT_EQ(1u, ids.size());
      EXPECT_EQ(circle, ids[0]);
      // Both directions of the link are checked: the loop names the circle, and the circle
      // notifies the hatch. An edit of the circle would not reach the hatch without the second.
      EXPECT_TRUE(boundary->getPersistentReactors().contains(hatch->objectId()));
    }
    // The back-link groups are taken out of the circle's extended data.
    EXPECT_TRUE(boundary->xData(OD_T("ACAD")).isNull());
  }
}

TEST_F(HatchDrawingTest, PatternSolidAndGradientHatchesComeBackFromR12R13R14And2000)
{
  drawing.reset(new RealDb(true));
  addHatches();
  const std::vector<std::string> expected = hatches();
  ASSERT_EQ(3u, expected.size());
  std::unique_ptr<RealDb> source = std::move(drawing);
  const std::string folder = testing::TempDir();
  std::vector<std::string> dxfFiles;
  for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    for (int release : {16, 19, 21, 23}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
      drawing = std::move(source);
      int code = 0;
      const std::string written = saved(type, release, code);
      // The save leaves the drawing as it was.
      EXPECT_EQ(expected, hatches());
      source = std::move(drawing);
      ASSERT_EQ(0, code);
      if (type == int(kDbSaveDxf)) {
        // R12 and R13 hold the hatches as references with their record; R14 and later as
        // hatches.
        EXPECT_EQ(release <= 20, written.find("R14_HATCH_DATA") != std::string::npos);
        // Group 0 opens an entity in DXF, so this finds a real hatch and not the word inside some
        // text. Both line endings are accepted.
        EXPECT_EQ(release > 20, written.find("  0\r\nHATCH\r\n") != std::string::npos ||
                                    written.find("  0\nHATCH\n") != std::string::npos);
      }
      ASSERT_EQ(0, load(written)) << warnings();
      // R12 holds no extension dictionary for the gradient's record: a solid fill of the
      // first gradient colour comes back.
      std::vector<std::string> back = expected;
      // "gradient 1:INVSPHERICAL" is 9 + 2 + 12 = 23 characters long, and exactly these are
      // exchanged; the loops, style and scale of the third hatch must still agree.
      if (release == 16) back[2].replace(back[2].find("gradient 1:INVSPHERICAL"), 23, "gradient 0");
      EXPECT_EQ(back, hatches());
      if (type != int(kDbSaveDxf)) continue;
      // The process id keeps test runs that go on side by side from writing to the same file. The
      // release at the end of the name is read again below to choose what ezdxf should find.
      const std::string path = folder + "hatches-" + std::to_string(getpid()) + "-" + std::to_string(release) + ".dxf";
      // The temporary stream is closed at the end of the statement, so the whole file is on disk
      // before another process reads it. Binary mode keeps the line ends as they were saved.
      std::ofstream(path, std::ios::binary) << written;
      dxfFiles.push_back(path);
    }
  }
  // Stands before the skip below, which leaves the function at once, so that the files are removed
  // in that case too.
  RemoveFilesAtEnd removeFiles{dxfFiles};
  if (!mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written are not read by ezdxf";
  int status = 0;
  const auto reports = ezdxfReports(dxfFiles, "HATCH", status);
  // The exit status has meaning only for a process that ended by itself, so that is asked first; a
  // reader killed by a signal counts as a failure.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const std::string& path : dxfFiles) {
    SCOPED_TRACE(path);
    const auto found = reports.find(path);
    ASSERT_NE(reports.end(), found);
    EXPECT_EQ(0, found->second.errors);
    // ezdxf reads the R14 and 2000 hatches; R12 and R13 hold block references in their place.
    if (path.find("-19.dxf") != std::string::npos || path.find("-16.dxf") != std::string::npos) {
      EXPECT_TRUE(found->second.entities.empty());
    } else {
      // Each entry is the pattern name and the number of loops. The gradient appears as "SOLID 1",
      // because in these releases it is stored as a solid fill with its gradient in a separate
      // record.
      EXPECT_EQ((std::vector<std::string>{"ANSI31 2", "SOLID 2", "SOLID 1"}), found->second.entities);
    }
  }
}

// Real drawings with hatches keep them, with their loops, through R13 and 2000 saves; ezdxf
// reads as many hatches of model space, with their patterns and loop counts, from the 2000 DXF.
TEST_F(HatchDrawingTest, SampleHatchesComeBackFromR13AndR2000Saves)
{
  MC_REQUIRE_DATA();
  const char* const files[] = {"dxf/ascii/r14/example_r14.dxf", "dxf/ascii/r12/sample_AC1009_ascii.dxf",
                               "dwg/r2000/TS1.dwg", "dxf/ascii/r2000/sample_AC1015_ascii.dxf"};
  std::vector<std::string> dxfFiles;
  RemoveFilesAtEnd removeFiles{dxfFiles};
  std::map<std::string, std::vector<std::string>> modelSpace;  // per DXF written: pattern and loop count
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const std::string input = dxfFileBytes(mc_data_path(file));
    // A sample that yields no bytes is passed over. The assertion before the ezdxf run makes sure
    // that at least one drawing was written.
    if (input.empty()) continue;
    ASSERT_EQ(0, load(input)) << warnings();
    const std::multiset<std::string> expected = allHatches();
    EXPECT_FALSE(expected.empty());
    // Builds the list in the form ezdxf reports, pattern name and loop count. Any solid fill is
    // entered as "SOLID" because a DXF save writes that name whatever suffix the hatch has.
    std::vector<std::string> ours;
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbHatchPtr hatch = OdDbHatch::castFrom(it->objectId().openObject().get()))
        ours.push_back(std::string(hatch->isSolidFill() ? "SOLID" : hatch->patternName().ansiChars()) + " " +
                       std::to_string(hatch->numLoops()));
    space.release();
    std::unique_ptr<RealDb> source = std::move(drawing);
    for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
      for (int release : {19, 23}) {
        SCOPED_TRACE(std::to_string(type) + " " + std::to_string(release));
        drawing = std::move(source);
        int code = 0;
        const std::string written = saved(type, release, code);
        source = std::move(drawing);
        ASSERT_EQ(0, code);
        ASSERT_EQ(0, load(written)) << warnings();
        EXPECT_EQ(expected, allHatches());
        // Of the four saves only the DXF of release 2000 goes to ezdxf, since the R13 files hold
        // references where the hatches were.
        if (type != int(kDbSaveDxf) || release != 23) continue;
        // The number of files so far makes the name unique for each sample and also keeps the
        // entries of modelSpace apart.
        const std::string path = testing::TempDir() + "hatch-samples-" + std::to_string(getpid()) + "-" +
                                 std::to_string(dxfFiles.size()) + ".dxf";
        std::ofstream(path, std::ios::binary) << written;
        dxfFiles.push_back(path);
        modelSpace[path] = ours;
      }
    }
  }
  if (!mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written are not read by ezdxf";
  ASSERT_FALSE(dxfFiles.empty());
  int status = 0;
  const auto reports = ezdxfReports(dxfFiles, "HATCH", status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const std::string& path : dxfFiles) {
    SCOPED_TRACE(path);
    const auto found = reports.find(path);
    ASSERT_NE(reports.end(), found);
    EXPECT_EQ(modelSpace[path], found->second.entities);
  }
}
// The gradient of a hatch as a test compares it: name, angle, shift, tint, one-colour mode, and
// each colour's red, green and blue with its value; empty for a hatch without gradient.
std::string gradientOf(const OdDbHatch* hatch)
{
  // The name comes first and is followed by a space, which lets a caller cut it off again. A plain
  // two-colour gradient reads like "CURVED angle 0 shift 0 tint 0 one 0 (200,10,10)@0
  // (10,10,200)@1".
  if (!hatch->isGradient()) return std::string();
  std::ostringstream out;
  out.precision(12);
  out << hatch->gradientName().ansiChars() << " angle " << hatch->gradientAngle() << " shift " << hatch->gradientShift()
      << " tint " << hatch->getShadeTintValue() << " one " << hatch->getGradientOneColorMode();
  OdArray<OdCmColor> colors;
  OdArray<double> values;
  hatch->getGradientColors(colors, values);
  for (unsigned i = 0; i < colors.size() && i < values.size(); ++i)
    out << " (" << int(colors[i].red()) << "," << int(colors[i].green()) << "," << int(colors[i].blue()) << ")@"
        << values[i];
  return out.str();
}

// Whether the hatch still holds the gradient's round-trip record in its extension dictionary.
bool holdsRoundTripRecord(const OdDbHatch* hatch)
{
  // A null or erased id counts as no record and is sorted out before the dictionary is opened. A
  // dictionary that holds other entries only gives false as well.
  const OdDbObjectId id = hatch->extensionDictionary();
  if (id.isNull() || id.isErased()) return false;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(id.openObject().get());
  return !dictionary.isNull() && dictionary->has(OD_T("ACAD_XREC_ROUNDTRIP"));
}

// Defined outside the class because it needs gradientOf and holdsRoundTripRecord, which are
// declared after it.
std::multiset<std::string> HatchDrawingTest::allGradients() const
{
  std::multiset<std::string> found;
  eachHatch([&](const std::string&, const OdDbHatch* hatch) {
    // The suffix makes a record that was left behind show up as a difference in an ordinary
    // comparison, without a check of its own.
    if (hatch->isGradient()) found.insert(gradientOf(hatch) + (holdsRoundTripRecord(hatch) ? " with its record" : ""));
  });
  return found;
}

// A drawing saved to R14 keeps its hatches as hatches: a gradient goes through the round-trip
// record (split when its name is long) and comes back whole, the record gone; the entity colour
// is the gradient's first colour, as an index colour in DWG; a solid fill's loop that repeats an
// earlier one comes back marked as a duplicate.
TEST_F(HatchDrawingTest, GradientsAndRepeatedLoopsComeBackFromR14AsTheyWere)
{
  drawing.reset(new RealDb(true));
  {
    OdDbBlockTableRecordPtr space = drawing->db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    // The first row has a 16-letter name and a value other than zero in every field, so that a
    // lost field or a wrongly joined name shows. The second has a short name and zeros, the case
    // without splitting.
    struct Gradient
    {
      const OdChar* name;
      double angle, shift, tint;
      bool one;
    };
    for (const Gradient& g : {Gradient{OD_T("INVHEMISPHERICAL"), 0.5, 0.25, 0.75, true},
                              Gradient{OD_T("CURVED"), 0.0, 0.0, 0.0, false}}) {
      OdDbHatchPtr gradient = OdDbHatch::createObject();
      gradient->setDatabaseDefaults(drawing->db());
      gradient->setAssociative(false);
      gradient->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, square(0, 0, 10), OdArray<double>());
      gradient->setHatchObjectType(OdDbHatch::kGradientObject);
      gradient->setGradient(OdDbHatch::kPreDefinedGradient, g.name);
      OdCmColor colors[2];
      colors[0].setRGB(200, 10, 10);
      colors[1].setRGB(10, 10, 200);
      const double values[2] = {0.0, 1.0};
      gradient->setGradientColors(2, colors, values);
      gradient->setGradientAngle(g.angle);
      gradient->setGradientShift(g.shift);
      gradient->setShadeTintValue(g.tint);
      gradient->setGradientOneColorMode(g.one);
      space->appendOdDbEntity(gradient.get());
    }
    OdDbHatchPtr solid = OdDbHatch::createObject();
    solid->setDatabaseDefaults(drawing->db());
    solid->setAssociative(false);
    solid->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
    solid->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, square(20, 0, 10), OdArray<double>());
    const OdArray<OdGePoint2d> corners = square(20, 0, 10);
    OdArray<OdGePoint2d> backwards;
    // Counts from size down to 1 and takes corner i - 1. An unsigned index tested for i >= 0 would
    // wrap round and not end.
    for (unsigned i = corners.size(); i > 0; --i) backwards.push_back(corners[i - 1]);
    solid->appendLoop(OdDbHatch::kPolyline, backwards, OdArray<double>());
    // A real hole, which must come back unmarked beside the repeated square. It shows that the
    // comparison looks at the shape and does not mark every later loop.
    solid->appendLoop(OdDbHatch::kPolyline, square(22, 2, 2), OdArray<double>());
    space->appendOdDbEntity(solid.get());
  }
  // The solid fill contributes an empty string, so the list has three entries and its indices
  // agree with those of the hatches read back.
  std::vector<std::string> gradients;
  for (const OdDbObjectId& id : modelSpaceHatchIds())
    gradients.push_back(gradientOf(OdDbHatch::castFrom(id.openObject().get()).get()));
  ASSERT_EQ(3u, gradients.size());
  std::unique_ptr<RealDb> source = std::move(drawing);
  for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
    SCOPED_TRACE(type == int(kDbSaveDwg) ? "DWG" : "DXF");
    std::string written;
    ASSERT_TRUE(saveAndRead(source, type, 21, written));
    if (type == int(kDbSaveDxf)) {
      // The text of a DXF can be searched for the names of the record's entries. For DWG the proof
      // is the gradient that comes back below.
      EXPECT_NE(std::string::npos, written.find("ACAD_XREC_ROUNDTRIP"));
      EXPECT_NE(std::string::npos, written.find("Gradient4")) << "the long name's second chunk";
    }
    const std::vector<OdDbObjectId> ids = modelSpaceHatchIds();
    ASSERT_EQ(3u, ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE(i);
      OdDbHatchPtr hatch = OdDbHatch::castFrom(ids[i].openObject().get());
      EXPECT_EQ(gradients[i], gradientOf(hatch.get()));
      EXPECT_FALSE(holdsRoundTripRecord(hatch.get()));
      if (!hatch->isGradient()) continue;
      EXPECT_TRUE(hatch->extensionDictionary().isNull() || hatch->extensionDictionary().isErased())
          << "the emptied dictionary goes";
      const OdCmColor colour = hatch->color();
      if (type == int(kDbSaveDwg)) {
        EXPECT_TRUE(colour.isByACI()) << "DWG files the first colour as its nearest index colour";
      } else {
        // DXF keeps the true colour, so the first gradient colour (200,10,10) returns exactly; the
        // red and the blue channel together tell it from the second colour (10,10,200).
        EXPECT_EQ(200, int(colour.red()));
        EXPECT_EQ(10, int(colour.blue()));
      }
    }
    OdDbHatchPtr solid = OdDbHatch::castFrom(ids[2].openObject().get());
    EXPECT_EQ(0, solid->loopTypeAt(0) & OdDbHatch::kDuplicate);
    // This is the square that was appended backwards. The loops before and after it must stay
    // unmarked.
    EXPECT_NE(0, solid->loopTypeAt(1) & OdDbHatch::kDuplicate);
    EXPECT_EQ(0, solid->loopTypeAt(2) & OdDbHatch::kDuplicate);
  }
}

// The R14 samples holding hatches: sample_AC1014.dwg's two gradient fills come back from their
// round-trip records (the records gone), and every hatch of every sample keeps its pattern, loops,
// gradient and seed points through R14 DWG and DXF saves.
TEST_F(HatchDrawingTest, R14SamplesReadTheirHatchesAndKeepThemThroughR14Saves)
{
  MC_REQUIRE_DATA();
  struct Sample
  {
    // The count covers the hatches of all blocks, not of model space alone, because it is compared
    // with allHatches.
    const char* file;
    size_t hatches;
    std::vector<std::string> gradients;  // names, sorted
  };
  const Sample samples[] = {
      {"dwg/r14/sample_AC1014.dwg", 8, {"LINEAR", "SPHERICAL"}},
      {"dwg/r14/example_r14.dwg", 1, {}},
      {"dxf/ascii/r14/example_r14.dxf", 1, {}},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    const std::string input = dxfFileBytes(mc_data_path(sample.file));
    ASSERT_FALSE(input.empty());
    ASSERT_EQ(0, load(input)) << warnings();
    const std::multiset<std::string> expected = allHatches();
    EXPECT_EQ(sample.hatches, expected.size());
    const std::multiset<std::string> gradients = allGradients();
    std::vector<std::string> names;
    // Each text is cut at its first space, which leaves the gradient's name. The multiset hands
    // the texts out in sorted order, so the names in the table have to be sorted as well.
    for (const std::string& g : gradients) names.push_back(g.substr(0, g.find(' ')));
    EXPECT_EQ(sample.gradients, names);
    std::unique_ptr<RealDb> source = std::move(drawing);
    for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
      SCOPED_TRACE(type == int(kDbSaveDwg) ? "DWG" : "DXF");
      std::string written;
      ASSERT_TRUE(saveAndRead(source, type, 21, written));
      EXPECT_EQ(expected, allHatches());
      // Compares the full texts, including the suffix for a record still held, with those from the
      // first load. A save to R14 that lost a colour, or a load that left the record behind, would
      // fail here.
      EXPECT_EQ(gradients, allGradients());
    }
  }
}
}  // namespace hatch_r14_test
