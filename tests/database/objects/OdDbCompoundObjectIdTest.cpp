// Compound object ids: paths through block references, their origins, queries, equality,
// translation, the combined block transform and the DWG and DXF forms.
#include <gtest/gtest.h>
#include <string>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbCompoundObjectId.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbImpBlockRefPathObjectId.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/NewDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbCompoundObjectIdTestFile {

namespace
{
// OdRxObjectImpl supplies the reference counting that the OdRxObject interface leaves open, which
// lets the tests declare compound ids as plain local variables.
typedef OdRxObjectImpl<OdDbCompoundObjectId> CompoundId;

OdArray<OdDbObjectId> pathIds(std::initializer_list<OdDbObjectId> ids)
{
  OdArray<OdDbObjectId> list;
  for (const OdDbObjectId& id : ids) list.append(id);
  return list;
}

// dynamic_cast gives null both for a null implementation and for one of another class, so a test
// asserts the pointer before it reads the entries.
const OdDbImpBlockRefPathObjectId* entriesOf(const OdDbCompoundObjectId& id)
{
  return dynamic_cast<const OdDbImpBlockRefPathObjectId*>(id.implementation());
}

class CompoundIdTest : public NewDrawingTest
{
protected:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone. Without this check the
    // lines below would go on with a database and drawing that may not exist.
    if (HasFatalFailure()) return;
    // The two positions lie on different axes, so a reference left out of a combined transform
    // shows up as a zero in its own coordinate.
    outer = reference(OdGePoint3d(1, 0, 0));
    inner = reference(OdGePoint3d(0, 2, 0));
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(database);
    leaf = drawing->add(line.get());
  }
  OdDbObjectId reference(const OdGePoint3d& at)
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setDatabaseDefaults(database);
    ref->setPosition(at);
    // Model space serves as the referenced block, which saves building a separate one; the tests
    // look at ids and transforms, not at block contents.
    ref->setBlockTableRecord(database->getModelSpaceId());
    return drawing->add(ref.get());
  }
  OdDbObjectId outer, inner, leaf;
};

TEST_F(CompoundIdTest, PathsAndTheirQueries)
{
  CompoundId id;
  EXPECT_TRUE(id.isEmpty());
  EXPECT_TRUE(id.isSimpleObjectId());
  EXPECT_TRUE(id.leafId().isNull());
  OdGeMatrix3d m;
  // The matrix starts as a translation, so finding the identity afterwards proves that
  // getTransform wrote to it.
  m.setTranslation(OdGeVector3d(5, 5, 5));
  EXPECT_EQ(eOk, id.getTransform(m));
  EXPECT_TRUE(m.isEqualTo(OdGeMatrix3d::kIdentity));

  id.set(leaf);
  ASSERT_TRUE(entriesOf(id));
  // One id stored with set() gets an implementation object with a single entry, yet the compound
  // id still counts as simple.
  ASSERT_EQ(1u, entriesOf(id)->entries().size());
  EXPECT_EQ(1, entriesOf(id)->entries()[0].origin);
  EXPECT_TRUE(id.isSimpleObjectId());
  m.setTranslation(OdGeVector3d(5, 5, 5));
  id.getTransform(m);
  EXPECT_TRUE(m.isEqualTo(OdGeMatrix3d::kIdentity));

  // The leaf is passed apart from its containers, which run from the outermost inward. In the full
  // path it comes last.
  id.setPath(leaf, pathIds({outer, inner}));
  EXPECT_FALSE(id.isSimpleObjectId());
  EXPECT_EQ(outer, id.topId());
  EXPECT_EQ(leaf, id.leafId());
  OdArray<OdDbObjectId> ids;
  id.getPath(ids);
  EXPECT_EQ(pathIds({outer, inner}), ids);
  id.getFullPath(ids);
  EXPECT_EQ(pathIds({outer, inner, leaf}), ids);
  // The block references alone make up the product: (1, 0, 0) and (0, 2, 0) carry the origin to
  // (1, 2, 0). The leaf is a line and adds nothing.
  EXPECT_EQ(eOk, id.getTransform(m));
  OdGePoint3d origin(0, 0, 0);
  EXPECT_EQ(OdGePoint3d(1, 2, 0), origin.transformBy(m));

  // A leaf in the path's place is no block reference.
  id.setFullPath(pathIds({leaf, inner, outer}));
  try {
    // setFullPath took this order without complaint; the kind of each container is tested when the
    // transform is built, and the failure is thrown, not returned. FAIL() catches the case where
    // nothing is thrown.
    id.getTransform(m);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
  id.setFullPath(OdArray<OdDbObjectId>());
  EXPECT_TRUE(id.isEmpty());
}

TEST_F(CompoundIdTest, OriginsFollowTheReferenceDatabase)
{
  TestDatabase other(true);
  OdDbLinePtr foreign = OdDbLine::createObject();
  const OdDbObjectId away = other.add(foreign.get());
  CompoundId id;
  // The third argument is the database that origins are measured against. The leaf belongs to
  // another one here and still gets origin 1.
  id.setPath(away, pathIds({outer, inner}), database);
  ASSERT_EQ(3u, entriesOf(id)->entries().size());
  EXPECT_EQ(1, entriesOf(id)->entries()[0].origin);
  EXPECT_EQ(1, entriesOf(id)->entries()[2].origin);  // the leaf of setPath is always 1
  // setFullPath treats the last id like the rest, so the same foreign object now gets origin 2.
  id.setFullPath(pathIds({outer, away}), database);
  EXPECT_EQ(1, entriesOf(id)->entries()[0].origin);
  EXPECT_EQ(2, entriesOf(id)->entries()[1].origin);

  // Same ids, different origins: not equal.
  CompoundId same;
  same.setFullPath(pathIds({outer, away}), other.database());
  EXPECT_FALSE(id.isEqualTo(same));
  same.setFullPath(pathIds({outer, away}), database);
  EXPECT_TRUE(id.isEqualTo(same));
  CompoundId empty;
  EXPECT_FALSE(id.isEqualTo(empty));
  EXPECT_TRUE(empty.isEqualTo(OdDbCompoundObjectId::empty()));
  other.reset();
}

TEST_F(CompoundIdTest, CopyAndRemap)
{
  CompoundId id;
  id.setPath(leaf, pathIds({outer, inner}));
  CompoundId copy;
  // Assigning through a base reference selects the operator of OdDbCompoundObjectId itself and not
  // one belonging to the OdRxObjectImpl wrapper.
  OdDbCompoundObjectId& assigned = copy;
  assigned = id;
  EXPECT_TRUE(copy.isEqualTo(id));
  assigned = OdDbCompoundObjectId::empty();
  EXPECT_TRUE(copy.isEmpty());

  OdDbIdMappingPtr mapping = odDbCreateIdMapping(0);
  mapping->assign(OdDbIdMapEntry(inner, inner));
  EXPECT_FALSE(id.remap(*mapping));  // an entry mapped to itself changes nothing
  mapping->assign(OdDbIdMapEntry(leaf, outer));
  // The result tells whether an id was replaced. With leaf mapped to outer the path becomes outer,
  // inner, outer.
  EXPECT_TRUE(id.remap(*mapping));
  EXPECT_EQ(outer, id.leafId());
  // The copy was emptied above, so it has no id that the mapping could replace.
  EXPECT_FALSE(copy.remap(*mapping));
}

TEST_F(CompoundIdTest, DwgFormRoundTrips)
{
  struct Case { const char* name; bool empty; };
  for (const Case& c : {Case{"path", false}, Case{"empty", true}}) {
    SCOPED_TRACE(c.name);
    CompoundId id;
    if (!c.empty) id.setPath(leaf, pathIds({outer, inner}));
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setDatabase(database);
    EXPECT_EQ(eOk, id.dwgOutFields(&filer));
    filer.rewind();
    CompoundId back;
    EXPECT_EQ(eOk, back.dwgInFields(&filer));
    EXPECT_TRUE(back.isEqualTo(id));
    // Zero bytes left shows that the reader consumed exactly what the writer produced, for the
    // empty form as well.
    EXPECT_EQ(0u, filer.bytesLeft());
  }
  CompoundId id;
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  // The filer is still empty, so this result does not come from reading data. The same filer is
  // then filled by hand.
  EXPECT_EQ(eMakeMeProxy, id.dwgInFields(&filer, -1));
  // A count larger than the bytes that follow is refused before anything is made.
  filer.writeBool(true);
  filer.writeString(OdString(u"AcDbImpBlockRefPathObjectId"));
  filer.writeInt16(0);
  // The hand-made record ends with this count, so a million entries are announced and no bytes
  // follow.
  filer.writeInt32(1000000);
  filer.rewind();
  EXPECT_EQ(eObjectImproperlyRead, id.dwgInFields(&filer));
  // An unknown implementation class.
  OdStaticRxObject<OdDbDwgMemoryFiler> unknown;
  unknown.writeBool(true);
  unknown.writeString(OdString(u"NoSuchPathClass"));
  unknown.rewind();
  // Both failures use eObjectImproperlyRead, but the bad count arrives as a return value and the
  // unknown class as an exception.
  try {
    id.dwgInFields(&unknown);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eObjectImproperlyRead, e.code());
  }
}

// Carriage returns are dropped so that the expected text can be written with plain line feeds.
std::string dxfText(const OdDbCompoundObjectId& id)
{
  TestFiling out = makeAsciiFiling(29);
  EXPECT_EQ(eOk, id.dxfOutFields(out.filer.get()));
  std::string text;
  for (char ch : out.bytes())
    if (ch != '\r') text += ch;
  return text;
}

OdResult readDxf(OdDbCompoundObjectId& id, const std::string& text)
{
  // The appended group 0 gives the reader a group to stop at. The code 290 is taken here first,
  // because dxfInFields expects to start at the value of a flag whose code has been read.
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", 29);
  EXPECT_EQ(290, in.filer->nextCode());
  return id.dxfInFields(in.filer.get());
}

TEST_F(CompoundIdTest, DxfFormRoundTripsAndKeepsItsOrder)
{
  CompoundId empty;
  EXPECT_EQ("290\n     0\n", dxfText(empty));

  CompoundId id;
  id.setPath(leaf, pathIds({outer, inner}));
  const std::string text = dxfText(id);
  // The count under 91 is 3: two references and the leaf. The first entry follows at once with its
  // 281 group.
  EXPECT_NE(std::string::npos, text.find("  1\nAcDbImpBlockRefPathObjectId\n 90\n        0\n 91\n        3\n281\n"));
  CompoundId back;
  EXPECT_EQ(eOk, readDxf(back, text));
  EXPECT_TRUE(back.isEqualTo(id));

  // An empty one read into a set id keeps it.
  EXPECT_EQ(eOk, readDxf(back, dxfText(empty)));
  EXPECT_TRUE(back.isEqualTo(id));

  // 280 before 281 breaks the sequence; the entries read so far are kept.
  std::string swapped = text;
  // The second search starts one character past the first match, so it finds the 281 of the second
  // entry. The first entry stays intact, which is why one entry survives below.
  const size_t second = swapped.find("281\n", swapped.find("281\n") + 1);
  ASSERT_NE(std::string::npos, second);
  swapped.replace(second, 3, "280");
  CompoundId broken;
  EXPECT_EQ(eBadDxfSequence, readDxf(broken, swapped));
  ASSERT_TRUE(entriesOf(broken));
  EXPECT_EQ(1u, entriesOf(broken)->entries().size());
  // The class name must follow the flag.
  EXPECT_EQ(eBadDxfSequence, readDxf(broken, "290\n     1\n 90\n        0\n"));
}
}  // namespace

}  // namespace odDbCompoundObjectIdTestFile
}  // namespace
