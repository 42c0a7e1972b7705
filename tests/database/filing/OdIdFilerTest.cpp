// The id filer: neutral reads, dropped writes, and a derived filer that collects what an
// object owns.
#include <gtest/gtest.h>
#include <vector>
#include "filers/dwg/OdDwgCopyFiler.h"
#include "database/filing/OdIdFiler.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace {
// Collects the ownership references written to it, in order, null ids included.
class OwnershipCollector : public OdIdFiler
{
public:
  // Soft and hard ownership go into one list, so the order of the calls is kept across both kinds
  // but the kind itself is not.
  void writeSoftOwnershipId(const OdDbObjectId& id) override { owned.push_back(id); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { owned.push_back(id); }
  // Pointer references are dropped here, so the list holds ownership references only.
  void writeSoftPointerId(const OdDbObjectId&) override {}
  void writeHardPointerId(const OdDbObjectId&) override {}
  std::vector<OdDbObjectId> owned;
};
}  // namespace

TEST(OdIdFiler, ReadsAreNeutralAndNeverFail)
{
  OdStaticRxObject<OwnershipCollector> filer;
  EXPECT_EQ(OdDbFiler::kIdFiler, filer.filerKind());
  OdInt32 maintenance = 0;
  EXPECT_EQ(29, filer.fileVersion(&maintenance));
  EXPECT_EQ(1, maintenance);
  EXPECT_EQ(eOk, filer.status());
  EXPECT_TRUE(filer.usesReferences());
  // A seek leaves no trace: tell still answers 0 after a move to 100.
  filer.seek(100, 0);
  EXPECT_EQ(0u, filer.tell());
  EXPECT_FALSE(filer.readBool());
  EXPECT_EQ(0, filer.readInt8() + filer.readUInt8() + filer.readInt16() + filer.readInt32() + filer.readRawInt32());
  EXPECT_EQ(0, filer.readInt64());
  EXPECT_EQ(0.0, filer.readDouble());
  EXPECT_EQ(0u, filer.readHandle());
  EXPECT_TRUE(filer.readString().isEmpty());
  // The bytes start as 7 so that a read which filled the buffer with zeros would show. The
  // caller's buffer must come back as it was.
  OdUInt8 untouched[2] = {7, 7};
  filer.readBytes(untouched, 2);
  EXPECT_EQ(7, untouched[0]);
  EXPECT_TRUE(filer.readSoftOwnershipId().isNull());
  EXPECT_TRUE(filer.readHardPointerId().isNull());
  EXPECT_EQ(0.0, filer.readPoint2d().x);
  EXPECT_EQ(0.0, filer.readVector3d().z);
  // The neutral scale is 1 on the axes, not 0 as for points and vectors, since a scale of 0 would
  // collapse what it is applied to.
  const OdGeScale3d scale = filer.readScale3d();
  EXPECT_EQ(1.0, scale.sx);
  EXPECT_EQ(1.0, scale.sz);
}

typedef ObjectModelTest OdIdFilerInADrawing;

TEST_F(OdIdFilerInADrawing, DerivedFilerSeesEveryOwnedIdInOrder)
{
  FakeDatabase fake;
  ObjTestThingPtr a = newThing(), b = newThing();
  OdDbObjectId ia = fake.add(a.get());
  OdDbObjectId ib = fake.add(b.get());
  OdStaticRxObject<OwnershipCollector> filer;
  filer.writeInt32(5);
  filer.writeHardOwnershipId(ia);
  filer.writeSoftPointerId(ib);
  filer.writeSoftOwnershipId(OdDbObjectId());
  filer.writeSoftOwnershipId(ib);
  // Of the five writes, the integer and the soft pointer leave nothing, so ia, the null id and ib
  // remain. The assertion stops the test before the indexing below could run past the end.
  ASSERT_EQ(3u, filer.owned.size());
  EXPECT_EQ(ia, filer.owned[0]);
  EXPECT_TRUE(filer.owned[1].isNull());
  EXPECT_EQ(ib, filer.owned[2]);

  // An object's own output through it: the test class owns one object.
  ObjTestThingPtr thing = newThing();
  thing->setOwned(ia);
  thing->setPointer(ib);
  // Empties the list of the direct writes above, so that what follows comes from the object's own
  // output.
  filer.owned.clear();
  thing->writeDwgFields(&filer);
  ASSERT_FALSE(filer.owned.empty());
  // Only the last entry is compared, so ownership ids that the object writes before its own owned
  // id do not disturb the test.
  EXPECT_EQ(ia, filer.owned.back());
}

// A copy filer holds an object's fields for its database and reads them back in order.
TEST_F(OdIdFilerInADrawing, CopyFilerCopiesAnObjectThroughMemory)
{
  FakeDatabase fake;
  ObjTestThingPtr a = newThing();
  const OdDbObjectId ia = fake.add(a.get());
  OdDbDwgFilerPtr filer = createDwgCopyFiler(fake.db());
  ASSERT_FALSE(filer.isNull());
  EXPECT_EQ(fake.db(), filer->database());
  EXPECT_EQ(OdDbFiler::kCopyFiler, filer->filerKind());
  EXPECT_EQ(0u, filer->tell());
  filer->writeInt32(1234);
  filer->writeHardOwnershipId(ia);
  filer->writeString(OdString(u"text"));
  // Back to the start before reading. The reads must then follow the writes in order and type:
  // integer, hard ownership id, string.
  filer->seek(0, 0);
  EXPECT_EQ(1234, filer->readInt32());
  EXPECT_EQ(ia, filer->readHardOwnershipId());
  EXPECT_EQ("text", narrow(filer->readString()));
  // The local pointer holds the sole reference, so neither the writes nor the reads left another
  // one on the filer.
  EXPECT_EQ(1, filer->numRefs());
}
