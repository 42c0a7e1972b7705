// Dimension associativity: the association object and its snap references, their DWG and
// DXF records, bad input, the geometry links, audit and what older releases keep.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbDimAssoc.h"
#include "database/dimensions/OdDbOsnapPointRef.h"
#include "database/entities/OdDbLine.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbProxyObject.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"
#include "tests/filers/dwg/DwgFilersLoadTest.h"

namespace
{
using Entity = OdDbOsnapPointRef::PointRefEntity;

// Works on an association object that no drawing owns: references are built from handles, and
// records go through a memory filer or a piece of DXF text. Two association objects count as equal
// here when text() gives the same string for both, so a field that DXF does not file would go
// unnoticed by the comparisons.
class DimAssocTest : public DbModuleTest
{
protected:
  // Turns handles into ids of the fixture's database, where the readers resolve them too, so that
  // an id read back can match the one written. With no handles the entity still gets its type and
  // index but has an empty id list, a case the records treat specially.
  Entity entityOf(std::initializer_list<OdUInt64> handles, OdInt32 type = 0, OdInt32 index = 0)
  {
    Entity entity;
    for (OdUInt64 handle : handles) entity.objectIds.append(db.idOf(handle));
    entity.subentType = type;
    entity.subentIndex = index;
    return entity;
  }
  // The main entity gets type 2 and index 7, the intersect entity 3 and 9, and the parameter and
  // point are not zero. A reader that swaps the two entities or skips a field therefore changes
  // the text. The intersect entity is set whatever the mode is, which lets a test see which modes
  // leave it out of the record.
  OdDbOsnapPointRefPtr snap(OdInt32 mode, std::initializer_list<OdUInt64> main, std::initializer_list<OdUInt64> other = {})
  {
    OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
    ref->setOsnapMode(mode);
    ref->setMainEntity(entityOf(main, 2, 7));
    ref->setIntersectEntity(entityOf(other, 3, 9));
    ref->setNearOsnap(0.25);
    ref->setOsnapPoint(OdGePoint3d(1, 2, 3));
    return ref;
  }
  // The object's DWG fields read back into a new association object.
  OdDbDimAssocPtr dwgTrip(const OdDbDimAssoc* assoc, int version)
  {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    // The release is set before anything is written, and the same filer serves the reading, so
    // both directions follow one record layout.
    filer.setVersion(version);
    filer.setDatabase(db.database());
    assoc->writeDwgFields(&filer);
    filer.rewind();
    OdDbDimAssocPtr back = OdDbDimAssoc::createObject();
    EXPECT_EQ(eOk, back->readDwgFields(&filer));
    // Nothing may be left over: a reader that skips a field the writer files could still return
    // eOk, and the unread bytes give it away.
    EXPECT_EQ(0u, filer.bytesLeft());
    return back;
  }
  // The release goes both to the writer and to the reader, because a text written for one release
  // has to be read by the same release's rules.
  OdDbDimAssocPtr dxfTrip(const OdDbDimAssoc* assoc, int version)
  {
    OdDbDimAssocPtr back = OdDbDimAssoc::createObject();
    EXPECT_EQ(eOk, readDxfFieldsText(back.get(), dxfFieldsFrom(assoc, "AcDbDimAssoc", version), version));
    return back;
  }
  // The DXF fields from the marker on, each line without its padding.
  static std::string text(const OdDbDimAssoc* assoc)
  {
    std::string out;
    bool lineStart = true;
    for (char c : dxfFieldsFrom(assoc, "AcDbDimAssoc")) {
      // Drops spaces only while still at the start of a line, so padding goes and spaces inside a
      // value stay. For example "  90\n     5\n" becomes "90\n5\n", and the tests can search for
      // "90\n5\n" without knowing the padding widths.
      if (lineStart && c == ' ') continue;
      out += c;
      lineStart = c == '\n';
    }
    return out;
  }

  TestDatabase db{true};
};

TEST_F(DimAssocTest, ANewObjectHasNoDimensionNoReferencesAndRotatedType1)
{
  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  EXPECT_TRUE(assoc->dimensionId().isNull());
  // The rotated type starts at 1 and not at 0, and the filing test below expects that 1 in the
  // record of an object nobody has touched.
  EXPECT_EQ(1, assoc->rotatedType());
  EXPECT_FALSE(assoc->isTransSpatial());
  EXPECT_EQ(0, assoc->associativityFlags());
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  EXPECT_EQ(1, ref->osnapMode());
  EXPECT_EQ(eNotImplementedYet, ref->updateXrefSubentPath());
  EXPECT_FALSE(ref->isGeomErased());
}

// The geometry operations an osnap reference does not carry out answer "not implemented yet"
// or false, and leave what they are given as it was.
TEST_F(DimAssocTest, TheOsnapReferenceLeavesItsGeometryOperationsUndone)
{
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  OdGePoint3d point(1, 2, 3);
  EXPECT_EQ(eNotImplementedYet, ref->evalPoint(point));
  // A failed evaluation must not write a half result into the caller's point, so the point starts
  // with values other than zero that would show a reset.
  EXPECT_TRUE(point.isEqualTo(OdGePoint3d(1, 2, 3)));
  OdArray<OdDbObjectId> ids, xrefIds;
  EXPECT_EQ(eNotImplementedYet, ref->getEntities(ids, true));
  EXPECT_EQ(eNotImplementedYet, ref->getEntities(ids, false));
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_FALSE(ref->isGeomErased());
  EXPECT_FALSE(ref->isXrefObj(ids, xrefIds, true));
  EXPECT_FALSE(ref->isXrefObj(ids, xrefIds, false));
  EXPECT_TRUE(ids.isEmpty() && xrefIds.isEmpty());
  EXPECT_EQ(eNotImplementedYet, ref->updateXrefSubentPath());
  OdSmartPtr<OdDbIdMappingImpl> mapping = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
  EXPECT_EQ(eNotImplementedYet, ref->updateSubentPath(*mapping));
  // Pins the number as well as the name, so a value inserted before it in the enumeration shows
  // here.
  EXPECT_EQ(3, int(eNotImplementedYet));
}

TEST_F(DimAssocTest, ReferencesFollowTheirSlotsAndIndexesAboveThreeAreRefused)
{
  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  // The flags are a bit for each slot: 5 is binary 101, so slots 0 and 2 get a reference made for
  // them and slot 1 stays empty. The references made this way are osnap references, as the cast
  // below shows.
  assoc->setAssociativityFlags(5);
  EXPECT_EQ(5, assoc->associativityFlags());
  EXPECT_FALSE(OdDbOsnapPointRef::castFrom(assoc->pointRef(0).get()).isNull());
  EXPECT_TRUE(assoc->pointRef(1).isNull());
  OdDbPointRefPtr kept = assoc->pointRef(2);
  assoc->setPointAssociative(2, true);  // already on: the same reference stays
  EXPECT_EQ(kept.get(), assoc->pointRef(2).get());
  // Switching slot 0 off takes away bit 1, and 5 becomes 4. Removing slot 2 then takes away bit 4
  // and leaves 0, so the flags follow the slots with no separate update.
  assoc->setPointAssociative(0, false);
  EXPECT_EQ(4, assoc->associativityFlags());
  // Slots run from 0 to 3, so 4 is the first index refused. This method returns the error, while
  // the three calls at the end of the test throw it; callers have to handle both ways.
  EXPECT_EQ(eInvalidIndex, assoc->removePointRef(4));
  EXPECT_EQ(eOk, assoc->removePointRef(2));
  EXPECT_EQ(0, assoc->associativityFlags());
  // Runs a step and gives the code of the error it throws, or 0 when it throws nothing. A step
  // that wrongly succeeds then fails the comparison with eInvalidIndex instead of passing
  // silently.
  auto code = [](auto step) {
    try {
      step();
    } catch (const OdError& e) {
      return int(e.code());
    }
    return 0;
  };
  EXPECT_EQ(int(eInvalidIndex), code([&] { assoc->setPointRef(4, nullptr); }));
  EXPECT_EQ(int(eInvalidIndex), code([&] { assoc->pointRef(4); }));
  // A negative index is refused as well, so the check has a lower bound and not just an upper one.
  EXPECT_EQ(int(eInvalidIndex), code([&] { assoc->isPointAssociative(-1); }));
}

// Each case: the references put into the slots, and a piece its DXF text must hold or lack.
struct FilingCase
{
  const char* name;
  // The slots decide the flags that are filed: {0, 2} gives 1 + 4 = 5, and an empty list gives 0.
  std::vector<int> slots;
  // The osnap mode decides whether the intersect entity is filed. In the cases below modes 6 and
  // 11 write its group 332, and modes 1 and 5 do not, although snap() sets that entity for all of
  // them.
  OdInt32 mode;
  bool intersect;
  int chained;  // references chained behind each slot's one
  const char* holds;
  // Null when the case has nothing that must be absent; the test checks for that before it
  // searches.
  const char* lacks;
};

TEST_F(DimAssocTest, EveryRecordComesBackFromDwgAndDxfOfEveryRelease)
{
  // The pieces are runs of code and value. "90\n0\n70\n0\n71\n1\n" is flags 0, not trans-spatial,
  // rotated type 1. "74\n3\n92\n9\n" is the intersect entity's type 3 and index 9 from snap(),
  // which proves that the second entity was filed and not the first one twice. "75\n1\n" says that
  // a chained reference follows.
  const FilingCase cases[] = {
      {"no references", {}, 1, false, 0, "90\n0\n70\n0\n71\n1\n", "AcDbOsnapPointRef"},
      {"slots 0 and 2", {0, 2}, 1, false, 0, "90\n5\n", "332\n"},
      {"intersection kind 6", {1}, 6, true, 0, "332\n", nullptr},
      {"intersection kind 11", {3}, 11, true, 0, "74\n3\n92\n9\n", nullptr},
      {"kind 5 keeps its intersect entity out", {0}, 5, true, 0, "331\n", "332\n"},
      {"two chained behind one", {0}, 1, false, 2, "75\n1\n", nullptr},
  };
  for (const FilingCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
    assoc->setDimensionId(db.idOf(0x40));
    assoc->setTransSpatial(false);
    for (int slot : c.slots) {
      // Two ids in the main entity make the record carry a list with a count, not just a single
      // id.
      OdDbOsnapPointRefPtr ref = snap(c.mode, {0x41, 0x42}, {0x43});
      // Points at the tail of the chain while it grows. The reference before it holds each new
      // one, so the plain pointer stays good after the smart pointer of the loop body is gone.
      OdDbOsnapPointRef* last = ref.get();
      for (int i = 0; i < c.chained; ++i) {
        // The chained references get modes 2 and 3, so a chain that comes back in another order
        // has a different text.
        OdDbOsnapPointRefPtr next = snap(2 + i, {0x44});
        last->setLastPointRef(next.get());
        last = next.get();
      }
      assoc->setPointRef(slot, ref.get());
    }
    // This text is made once, in the default release of dxfFieldsFrom, and the objects read back
    // are turned into text in that same release. Only the trip between them varies, so a
    // difference comes from the trip and not from the way the text is laid out.
    const std::string expected = text(assoc.get());
    EXPECT_NE(std::string::npos, expected.find(c.holds)) << expected;
    if (c.lacks) {
      EXPECT_EQ(std::string::npos, expected.find(c.lacks)) << expected;
    }
    for (int version : {19, 21, 23, 25, 27, 29}) {
      SCOPED_TRACE(version);
      EXPECT_EQ(expected, text(dwgTrip(assoc.get(), version).get()));
      EXPECT_EQ(expected, text(dxfTrip(assoc.get(), version).get()));
    }
  }
}

TEST_F(DimAssocTest, AnEntityWithoutIdsFilesOnlyItsCount)
{
  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  Entity empty;
  // A type without ids is put in on purpose. Since the record stops after the count 0, the 5 is
  // not filed and the object read back has type 0.
  empty.subentType = 5;
  ref->setMainEntity(empty);
  assoc->setPointRef(0, ref.get());
  const std::string fields = text(assoc.get());
  // These are the groups of the id, type, index and xref handle of the main entity. None may
  // appear, since a reader that meets them without an id has nothing to attach them to.
  for (const char* code : {"331\n", "73\n", "91\n", "301\n"}) EXPECT_EQ(std::string::npos, fields.find(code)) << code;
  // In DWG: the dimension's reference, then the name, mode and a count 0 before the parameter.
  OdDbDimAssocPtr back = dwgTrip(assoc.get(), 23);
  const OdDbOsnapPointRefPtr read = OdDbOsnapPointRef::castFrom(back->pointRef(0).get());
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(0, read->mainEntity().subentType);
}

TEST_F(DimAssocTest, XrefHandlesReadInEitherCaseAndAreWrittenInUpperCase)
{
  // 1 times 16 plus 10 gives 26 for either spelling.
  EXPECT_EQ(26u, odDbParseHexHandle(OdString(OD_T("1a"))));
  EXPECT_EQ(26u, odDbParseHexHandle(OdString(OD_T("1A"))));
  EXPECT_EQ(0x10u, odDbParseHexHandle(OdString(OD_T("1x"))));  // another character counts as 0
  // The groups in order: dimension handle 40, flags 1 (slot 0), trans-spatial 1, rotated type 3.
  // Group 1 with the class name then opens the reference: mode 1, main id 41 with type 0 and index
  // 0, its xref handle "1a", the parameter, the point, and 75 with 0 for no chained reference.
  const std::string in =
      "100\nAcDbDimAssoc\n330\n40\n90\n1\n70\n1\n71\n3\n1\nAcDbOsnapPointRef\n72\n1\n331\n41\n73\n0\n91\n0\n"
      "301\n1a\n40\n0.0\n10\n0.0\n20\n0.0\n30\n0.0\n75\n0\n";
  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  ASSERT_EQ(eOk, readDxfFieldsText(assoc.get(), in));
  EXPECT_TRUE(assoc->isTransSpatial());
  EXPECT_EQ(3, assoc->rotatedType());
  const std::string out = text(assoc.get());
  EXPECT_NE(std::string::npos, out.find("301\n1A\n")) << out;
  const OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::castFrom(dwgTrip(assoc.get(), 27)->pointRef(0).get());
  // The handle has to survive as a number through DWG too: it is read from DXF text, filed in a
  // binary record and read again, and still is 26.
  ASSERT_EQ(1u, ref->xrefHandles(true).size());
  EXPECT_EQ(26u, ref->xrefHandles(true)[0]);
}

TEST_F(DimAssocTest, BadDxfStopsWithInvalidInputAndKeepsWhatCameBefore)
{
  // A good beginning shared by the first four cases: dimension handle 40 and flags 1, which leaves
  // room for one top-level reference.
  const std::string head = "100\nAcDbDimAssoc\n330\n40\n90\n1\n";
  // The body of a reference without its class name: mode, parameter, point and the closing 75 with
  // 0. Each case puts its own group 1 in front, so the name is the part that varies.
  const std::string ref = "72\n1\n40\n0.0\n10\n0.0\n20\n0.0\n30\n0.0\n75\n0\n";
  // The class name must match exactly, in case and in length. The flags limit how many references
  // are taken: with flags 1 a second one is refused. Order counts too: group 72 has no meaning
  // until a group 1 has opened a reference, and references that come before group 90 find no slot
  // announced for them.
  const struct
  {
    const char* name;
    std::string text;
  } cases[] = {
      {"class name in lower case", head + "1\nacdbosnappointref\n" + ref},
      {"class name with one more character", head + "1\nAcDbOsnapPointRefX\n" + ref},
      {"more references than set flags", head + "1\nAcDbOsnapPointRef\n" + ref + "1\nAcDbOsnapPointRef\n" + ref},
      {"a reference's group before the first reference", head + "72\n1\n"},
      {"references before their flags", "100\nAcDbDimAssoc\n330\n40\n1\nAcDbOsnapPointRef\n" + ref + "90\n1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
    EXPECT_EQ(eInvalidInput, readDxfFieldsText(assoc.get(), c.text));
    // The dimension was read before the bad group. The reader does not roll back, so after
    // eInvalidInput the object holds part of the record.
    EXPECT_EQ(db.idOf(0x40), assoc->dimensionId());
  }
}

TEST_F(DimAssocTest, AChainedReferenceTakesNoSlot)
{
  const std::string ref = "72\n1\n40\n0.0\n10\n0.0\n20\n0.0\n30\n0.0\n";
  // Flags 2 announce slot 1 alone, yet three class names follow. A 75 with 1 says that the next
  // class name belongs behind the current reference, and the 75 with 0 after the third ends the
  // chain. Without that rule the second name would count as one reference too many and the text
  // would be refused.
  const std::string in = "100\nAcDbDimAssoc\n90\n2\n1\nAcDbOsnapPointRef\n" + ref + "75\n1\n1\nAcDbOsnapPointRef\n" +
                         ref + "75\n1\n1\nAcDbOsnapPointRef\n" + ref + "75\n0\n";
  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  ASSERT_EQ(eOk, readDxfFieldsText(assoc.get(), in));
  EXPECT_EQ(2, assoc->associativityFlags());
  OdDbOsnapPointRefPtr first = OdDbOsnapPointRef::castFrom(assoc->pointRef(1).get());
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(first->lastPointRef().isNull());
  ASSERT_FALSE(first->lastPointRef()->lastPointRef().isNull());
  // The third reference is the end of the chain, so three in a row are reached from slot 1 and
  // there is no fourth.
  EXPECT_TRUE(first->lastPointRef()->lastPointRef()->lastPointRef().isNull());
}

TEST_F(DimAssocTest, DwgCountsPastTheStreamAreRefusedBeforeAnythingIsAllocated)
{
  // A negative count and one of 1073741824 ids. Both have to be refused by comparing them with
  // what the stream still holds, since a list sized by the claimed number would fail or take a
  // huge piece of memory first.
  for (OdInt32 claimed : {-1, 1 << 30}) {
    SCOPED_TRACE(claimed);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setVersion(23);
    filer.setDatabase(db.database());
    // The qualified call writes just the base class's part of the record, without the
    // association's own fields. The lines that follow file those by hand, in the order the reader
    // expects: flags, trans-spatial, rotated type, dimension, then the reference's name, mode and
    // id count.
    OdDbDimAssoc::createObject()->OdDbObject::writeDwgFields(&filer);
    filer.writeInt32(1);  // flags: one reference
    filer.writeBool(false);
    filer.writeUInt8(1);
    filer.writeSoftPointerId(OdDbObjectId());
    filer.writeString(OdString(OD_T("AcDbOsnapPointRef")));
    filer.writeUInt8(1);
    filer.writeInt32(claimed);  // the main entity's id count
    filer.rewind();
    OdDbDimAssocPtr back = OdDbDimAssoc::createObject();
    EXPECT_EQ(eObjectImproperlyRead, back->readDwgFields(&filer));
  }
}

TEST_F(DimAssocTest, ADwgChainPastTheRecordIsRefused)
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(23);
  filer.setDatabase(db.database());
  OdDbDimAssoc::createObject()->OdDbObject::writeDwgFields(&filer);
  filer.writeInt32(1);
  filer.writeBool(false);
  filer.writeUInt8(1);
  filer.writeSoftPointerId(OdDbObjectId());
  filer.writeString(OdString(OD_T("AcDbOsnapPointRef")));
  filer.writeUInt8(1);
  // With a count of 0 the record goes straight on to the parameter and the point, so everything up
  // to the chain flag is well formed and the error can come only from what follows it.
  filer.writeInt32(0);
  filer.writeDouble(0.0);
  filer.writePoint3d(OdGePoint3d());
  filer.writeBool(true);  // a chained reference that the record does not hold
  filer.rewind();
  OdDbDimAssocPtr back = OdDbDimAssoc::createObject();
  EXPECT_EQ(eObjectImproperlyRead, back->readDwgFields(&filer));
}
}  // namespace

// A dimension tied to a line and a circle-like second line in one drawing.
class DimAssocLinkTest : public DbModuleTest
{
protected:
  // The order matters: the line, the second line and the dimension need their ids before the
  // references can name them, and the association needs its own id before it can become a reactor
  // of the geometry.
  void SetUp() override
  {
    DbModuleTest::SetUp();
    line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(10, 0, 0));
    db.add(line.get());
    other = OdDbLine::createObject();
    other->setStartPoint(OdGePoint3d(0, 5, 0));
    db.add(other.get());
    dimension = OdDbAlignedDimension::createObject();
    dimension->setDatabaseDefaults(db.database());
    dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
    dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
    db.add(dimension.get());
    dimension->createExtensionDictionary();
    assoc = OdDbDimAssoc::createObject();
    {
      // Putting the association into the dimension's extension dictionary makes it an object of
      // the drawing with an id. The block around these lines closes the dictionary again, so later
      // calls can open it.
      OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dimension->extensionDictionary().openObject(OdDbObject::kForWrite).get());
      dictionary->setAt(OdString(OD_T("ACAD_DIMASSOC")), assoc.get());
    }
    assoc->setDimensionId(dimension->objectId());
    for (int slot : {0, 1}) {
      OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
      // Mode 6 is one of the modes whose intersect entity is filed, so both entities of the
      // reference count.
      ref->setOsnapMode(6);
      Entity main, crossing, chained;
      main.objectIds.append(line->objectId());
      // Slot 0 crosses the other line and slot 1 crosses the line with itself. The first line is
      // thus named three times and the second once, which gives the test of geometryIds() its
      // duplicates.
      crossing.objectIds.append(slot == 0 ? other->objectId() : line->objectId());
      ref->setMainEntity(main);
      ref->setIntersectEntity(crossing);
      OdDbOsnapPointRefPtr last = OdDbOsnapPointRef::createObject();
      chained.objectIds.append(dimension->objectId());  // chained references are not geometry
      last->setMainEntity(chained);
      ref->setLastPointRef(last.get());
      assoc->setPointRef(slot, ref.get());
    }
    // The reactors on the geometry are set by hand. The one on the dimension is left to
    // linkToDimension(), and a test below checks that it is there.
    line->addPersistentReactor(assoc->objectId());
    other->addPersistentReactor(assoc->objectId());
    assoc->linkToDimension(true);
  }
  void TearDown() override
  {
    // The pointers are let go before the database is, because the objects they hold belong to it,
    // and the database goes before the module that the base class shuts down.
    line.release();
    other.release();
    dimension.release();
    assoc.release();
    db.reset();
    DbModuleTest::TearDown();
  }

  TestDatabase db{true};
  OdDbLinePtr line, other;
  OdDbAlignedDimensionPtr dimension;
  OdDbDimAssocPtr assoc;
};

TEST_F(DimAssocLinkTest, GeometryIdsAreTheTopLevelReferencesGeometryOnceEachInIdOrder)
{
  OdArray<OdDbObjectId> ids;
  ids.append(dimension->objectId());  // emptied first
  assoc->geometryIds(ids);
  // Five entries go in, counting the dimension put in beforehand, and two come out: that one is
  // cleared away and the three mentions of the first line fall together.
  ASSERT_EQ(2u, ids.size());
  EXPECT_TRUE(ids[0] < ids[1]);
  for (const OdDbObjectId& id : ids) EXPECT_TRUE(id == line->objectId() || id == other->objectId());
  EXPECT_TRUE(dimension->hasPersistentReactor(assoc->objectId()));
}

TEST_F(DimAssocLinkTest, DetachingLeavesTheReactorsAndTheDictionaryEntryAndKeepsTheObject)
{
  assoc->detachFromGeometry();
  EXPECT_FALSE(line->hasPersistentReactor(assoc->objectId()));
  EXPECT_FALSE(other->hasPersistentReactor(assoc->objectId()));
  EXPECT_FALSE(dimension->hasPersistentReactor(assoc->objectId()));
  EXPECT_TRUE(dimension->extensionDictionary().isNull());  // released: it was left empty
  EXPECT_FALSE(assoc->isErased());
  // The two references (flags 1 + 2 = 3) and the dimension's id stay, so detaching undoes the
  // links to other objects and not the association's own contents.
  EXPECT_EQ(3, assoc->associativityFlags());
  EXPECT_EQ(dimension->objectId(), assoc->dimensionId());
}

TEST_F(DimAssocLinkTest, MovingTheGeometryLeavesTheDimensionWhereItIs)
{
  // The association hears its geometry's notifications once everything is closed, but no
  // watcher moves the dimension's points: they stay as they were.
  const OdDbObjectId lineId = line->objectId(), dimensionId = dimension->objectId(), assocId = assoc->objectId();
  line.release();
  other.release();
  dimension.release();
  assoc.release();
  {
    OdDbLinePtr moved = OdDbLine::castFrom(lineId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(moved.isNull());
    // The line now ends at (20, 3, 0) after the move, while the dimension's second point was (10,
    // 0, 0). Either change would show if the dimension followed.
    moved->setEndPoint(OdGePoint3d(20, 0, 0));
    ASSERT_EQ(eOk, moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 3, 0))));
  }
  OdDbAlignedDimensionPtr kept = OdDbAlignedDimension::castFrom(dimensionId.openObject().get());
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(OdGePoint3d(10, 0, 0), kept->xLine2Point());
  OdDbDimAssocPtr still = OdDbDimAssoc::castFrom(assocId.openObject().get());
  ASSERT_FALSE(still.isNull());
  EXPECT_EQ(3, still->associativityFlags());
}

TEST_F(DimAssocLinkTest, RecomputeNeedsADimensionAndLinkingNeedsOneThatOpens)
{
  EXPECT_EQ(eOk, assoc->recomputeDimension(true));
  // The line does open, but it is not a dimension, so recomputing answers with an error code. With
  // a null id, linkToDimension() throws instead. The test asks just for a code other than 0, so
  // the exact one is not promised.
  assoc->setDimensionId(line->objectId());
  EXPECT_EQ(eNullObjectPointer, assoc->recomputeDimension(false));
  assoc->setDimensionId(OdDbObjectId());
  int code = 0;
  try {
    assoc->linkToDimension(true);
  } catch (const OdError& e) {
    code = e.code();
  }
  EXPECT_NE(0, code);
}

TEST_F(DimAssocLinkTest, AuditReportsADimensionThatDoesNotOpenAndErasesWhenFixing)
{
  OdDbAuditInfo clean;
  assoc->audit(&clean);
  EXPECT_EQ(0, clean.numErrors());
  assoc->setDimensionId(db.addEmpty());
  // The run that only reports comes first and must leave the object as it is. The fixing run
  // erases the association, so the other order would leave nothing for the second run to report
  // on.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    OdDbAuditInfo info;
    info.setFixErrors(fix);
    assoc->audit(&info);
    EXPECT_EQ(1, info.numErrors());
    // The erasure is not counted as a fix: the audit reports 1 error and 0 fixes in both runs.
    EXPECT_EQ(0, info.numFixes());
    EXPECT_EQ(fix, assoc->objectId().isErased());
  }
}

// ---- whole drawings ------------------------------------------------------------------------

namespace
{
// What a drawing holds of association objects.
struct Count
{
  int objects = 0;     // association objects
  int references = 0;  // their top-level references
  int proxies = 0;     // proxies of the class
  bool operator==(const Count& o) const { return objects == o.objects && references == o.references && proxies == o.proxies; }
};

// Lets a failed comparison print the three numbers. It stands in the same namespace as Count,
// which is how the test library finds it.
std::ostream& operator<<(std::ostream& out, const Count& c)
{
  return out << c.objects << " objects, " << c.references << " references, " << c.proxies << " proxies";
}

// The DWG filers of every release attached besides the module's own.
class DimAssocDrawingTest : public DwgFilersLoadTest
{
protected:
  Count count() const
  {
    Count found;
    OdDbDatabase* db = drawing->db();
    const OdUInt64 seed = OdUInt64(db->handseed());
    // Goes through the handles from 1 up to the seed, the next handle the drawing would give out,
    // so objects are found wherever they are owned. Handles with no object behind them open as
    // null and are skipped.
    for (OdUInt64 h = 1; h < seed; ++h) {
      OdDbObjectPtr object = db->idFromHandle(OdDbHandle(h)).openObject();
      if (object.isNull()) continue;
      if (OdDbDimAssocPtr assoc = OdDbDimAssoc::castFrom(object.get())) {
        ++found.objects;
        // The answer true or false is added as 1 or 0, so this counts the slots in use. Chained
        // references take no slot and are not counted.
        for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) found.references += assoc->isPointAssociative(i);
      } else if (OdDbProxyObjectPtr proxy = OdDbProxyObject::castFrom(object.get())) {
        found.proxies += proxy->originalClassName() == OD_T("AcDbDimAssoc");
      }
    }
    return found;
  }
  // The source file loaded; false (with a failure) when it does not load.
  bool loadFile(const std::string& file)
  {
    const std::string bytes = dxfFileBytes(mc_data_path(file));
    EXPECT_FALSE(bytes.empty()) << file;
    const int code = load(bytes);
    EXPECT_EQ(0, code) << warnings();
    // The checks above do not end the test, so a file that fails is recorded and the caller can go
    // on with the next one.
    return !bytes.empty() && code == 0;
  }
  // Loads the source anew before each save, so a save never starts from what an earlier one left
  // behind. After the written bytes are loaded, the count is that of the reloaded drawing. A
  // source that does not load gives a Count of zeros, which then fails the comparison too.
  Count afterSave(const std::string& file, int type, int version, bool roundTrip)
  {
    if (!loadFile(file)) return Count();
    drawing->host()->setSAVEROUNDTRIP(roundTrip);
    int code = 0;
    const std::string written = saved(type, version, code);
    EXPECT_EQ(0, code);
    EXPECT_EQ(0, load(written)) << warnings();
    return count();
  }
};


struct Sample
{
  const char* file;
  int release;  // the release of its own saves
  Count held;
};

// The releases are numbered 19 for R13, 21 for R14, 23 for 2000, 25 for 2004, 27 for 2007 and 29
// for 2010. The seven example files hold the same drawing's counts, 8 objects with 17 references,
// so a release that loses one stands out from the others.
const Sample kSamples[] = {
    {"dxf/ascii/r2000/example_2000.dxf", 23, {8, 17, 0}},
    {"dwg/r13/example_r13.dwg", 19, {8, 17, 0}},
    {"dwg/r14/example_r14.dwg", 21, {8, 17, 0}},
    {"dwg/r2000/example_2000.dwg", 23, {8, 17, 0}},
    {"dwg/r2004/example_2004.dwg", 25, {8, 17, 0}},
    {"dwg/r2007/example_2007.dwg", 27, {8, 17, 0}},
    {"dwg/r2010/example_2010.dwg", 29, {8, 17, 0}},
    {"dwg/r2000/sample_AC1015.dwg", 23, {3, 4, 0}},
    {"dwg/r2007/sample_AC1021.dwg", 27, {3, 4, 0}},
    {"dxf/binary/sample_AC1018_binary.dxf", 25, {3, 4, 0}},
    {"dwg/r2000/TS1.dwg", 23, {2, 2, 0}},
};

// Every association object of the samples loads as its class and comes back from DWG and
// DXF of the file's own release. R13 and R14 text DXF hold the arc-length dimension as its
// block's parts, so its association object (one reference of three) does not come back.
TEST_F(DimAssocDrawingTest, SamplesKeepTheirAssociationsThroughOwnReleaseSaves)
{
  MC_REQUIRE_DATA();
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    if (!loadFile(s.file)) continue;
    EXPECT_EQ(s.held, count());
    for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
      SCOPED_TRACE(type);
      Count expected = s.held;
      // For R13 and R14 text the counts become 8 - 1 = 7 objects and 17 - 3 = 14 references. This
      // touches the two example files with releases 19 and 21; the others must come back whole.
      if (type == int(kDbSaveDxf) && s.release <= 21) expected = {s.held.objects - 1, s.held.references - 3, 0};
      EXPECT_EQ(expected, afterSave(s.file, type, s.release, true));
    }
  }
}

// Older releases: R12 drops the objects, R13 and R14 DXF carry them as proxies with
// SAVEROUNDTRIP on (read back as the class; the arc-length dimension's goes with it), and
// without it every release up to 2000 drops them.
TEST_F(DimAssocDrawingTest, OlderReleasesDropThemOrCarryThemAsProxies)
{
  MC_REQUIRE_DATA();
  const char* file = "dwg/r2000/example_2000.dwg";
  const struct
  {
    int type;
    int version;
    bool roundTrip;
    // What a reload of the written file holds. Its proxies are 0 even where the file carries some,
    // because loading turns them back into the class.
    Count held;
    // How many proxies the DXF text must hold at the least. DWG cases give 0 here and are not
    // searched, as their bytes are not text.
    int proxiesWritten;
  } cases[] = {
      {kDbSaveDxf, 16, true, {0, 0, 0}, 0},   {kDbSaveDwg, 16, true, {0, 0, 0}, 0},
      {kDbSaveDxf, 21, true, {7, 14, 0}, 7},  {kDbSaveDxf, 19, true, {7, 14, 0}, 7},
      {kDbSaveDxf, 21, false, {0, 0, 0}, 0},  {kDbSaveDwg, 21, true, {8, 17, 0}, 0},
      {kDbSaveDwg, 21, false, {0, 0, 0}, 0},  {kDbSaveDwg, 23, false, {0, 0, 0}, 0},
      {kDbSaveDxf, 23, false, {0, 0, 0}, 0},  {kDbSaveDwg, 25, false, {8, 17, 0}, 0},
  };
  // From 2004 on the setting makes no difference: DWG 25 keeps all 8 objects with it off. DWG for
  // R14 with it on keeps 8 as well, where DXF for R14 keeps 7, since the loss of the arc-length
  // dimension's object belongs to the text form.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.version) + (c.roundTrip ? " round trip" : ""));
    if (!loadFile(file)) continue;
    drawing->host()->setSAVEROUNDTRIP(c.roundTrip);
    int code = 0;
    const std::string written = saved(c.type, c.version, code);
    ASSERT_EQ(0, code);
    if (c.type == int(kDbSaveDxf)) {
      // Proxies carry the object's data in binary groups: no record of the class is left.
      EXPECT_EQ(c.held.objects > 0 && c.proxiesWritten == 0, written.find("AcDbOsnapPointRef") != std::string::npos);
      size_t proxies = 0;
      // The line break in front makes the search match a whole value line from its start. Moving
      // on by one character past each hit keeps the loop from finding the same one again.
      for (size_t at = written.find("\nACAD_PROXY_OBJECT"); at != std::string::npos; at = written.find("\nACAD_PROXY_OBJECT", at + 1))
        ++proxies;
      // A lower bound and not an equality, because objects of other classes may be written as
      // proxies too.
      EXPECT_LE(size_t(c.proxiesWritten), proxies);
    }
    ASSERT_EQ(0, load(written)) << warnings();
    EXPECT_EQ(c.held, count());
  }
}
}  // namespace
