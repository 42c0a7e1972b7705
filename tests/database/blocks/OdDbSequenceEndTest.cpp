// mc-own-unit: compiled on its own, its helpers share names with other tests in this folder.
// The sequence end and the owned list it closes: what a sequence end refuses, the list's
// append and insert checks, and the list read from DXF with a refused record reported.
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/filers/OdBagFiler.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/database/blocks/BlockReferenceFixture.h"

namespace
{
template <class F>
OdResult codeThrown(F call)
{
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

bool attributesOnly(const OdRxClass* cls) { return cls->isDerivedFrom(OdDbAttribute::desc()); }

// A list of its own, owned by a plain entity of the database.
struct TestList : OdEntitySeqEndContainer
{
  OdDbObjectImpl* ownerImpl() override { return nullptr; }
};

using SequenceEndTest = BlockReferenceTest;
}  // namespace

TEST_F(SequenceEndTest, HasNoExtentsNoCopyAndGoesOnlyWithItsOwner)
{
  OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
  OdGeExtents3d extents;
  EXPECT_EQ(eInvalidExtents, end->getGeomExtents(extents));
  OdDbEntityPtr copy;
  EXPECT_EQ(eNotApplicable, end->getTransformedCopy(OdGeMatrix3d(), copy));
  db->add(end.get());
  EXPECT_EQ(eObjectCantBeErased, end->erase(true));
  EXPECT_FALSE(end->isErased());
  EXPECT_EQ(eOk, end->erase(false));
}

TEST_F(SequenceEndTest, AppendAndInsertCheckTheEntityAndKeepTheOrder)
{
  TestList list;
  OdDbBlockReferencePtr owner = reference();
  EXPECT_EQ(eNullObjectPointer, codeThrown([&] { odDbAddSubEntity(list, owner.get(), nullptr, &attributesOnly, true); }));
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(eIllegalEntityType, codeThrown([&] { odDbAddSubEntity(list, owner.get(), line.get(), &attributesOnly, true); }));
  EXPECT_TRUE(line->objectId().isNull());
  const OdDbObjectId b = odDbAddSubEntity(list, owner.get(), attribute(OD_T("B")).get(), &attributesOnly, true);
  const OdDbObjectId a = odDbAddSubEntity(list, owner.get(), attribute(OD_T("A")).get(), &attributesOnly, false);
  const OdDbObjectId c = odDbAddSubEntity(list, owner.get(), attribute(OD_T("C")).get(), &attributesOnly, false, b);
  ASSERT_EQ(3u, list.m_entityIds.size());
  EXPECT_EQ(a, list.m_entityIds[0]);
  EXPECT_EQ(b, list.m_entityIds[1]);
  EXPECT_EQ(c, list.m_entityIds[2]);
  EXPECT_EQ(a, odDbFirstLiveSubEntity(list));
  OdDbObjectPtr first = a.openObject(OdDbObject::kForWrite);
  first->erase(true);
  first.release();
  EXPECT_EQ(b, odDbFirstLiveSubEntity(list));
  EXPECT_EQ(b, odDbSubEntityIterator(list)->objectId());
  EXPECT_EQ(c, odDbSubEntityIterator(list, false)->objectId());

  // An owner outside the database takes nothing once it lists ids.
  OdDbBlockReferencePtr loose = OdDbBlockReference::createObject();
  EXPECT_EQ(eObjectNotInDatabase,
            codeThrown([&] { odDbAddSubEntity(list, loose.get(), attribute(OD_T("D")).get(), &attributesOnly, true); }));
}

TEST_F(SequenceEndTest, DxfListReportsAndDropsRefusedRecords)
{
  TestList list;
  OdDbBlockReferencePtr owner = reference();
  const std::string attrib =
      "  0\nATTRIB\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nV\n"
      "100\nAcDbAttribute\n  2\nTAG\n 70\n0\n";
  const std::string text = attrib + "  0\nLINE\n100\nAcDbEntity\n  8\n0\n  0\nseqend\n100\nAcDbEntity\n  8\n0\n  0\nEOF\n";
  TestFiling in = asciiReading(text, 29);
  OdSmartPtr<EntityLoader> loader = OdRxObjectImpl<EntityLoader>::createObject();
  loader->db = db.get();
  loader->setDatabase(db->database());
  loader->setStream(in.stream.get());
  loader->setAuditInfo(db->real().restartAudit(true));
  in.filer->setController(loader.get());
  ASSERT_EQ(eOk, odDbReadSubEntitiesDxf(in.filer.get(), list, owner.get(), &attributesOnly));
  EXPECT_EQ(1u, list.m_entityIds.size());
  EXPECT_FALSE(list.m_sequenceEndId.isNull());
  ASSERT_EQ(1u, db->real().printed.size());
  EXPECT_NE(std::string::npos, db->real().printed[0].find("Invalid subentity type AcDbLine")) << db->real().printed[0];
  EXPECT_NE(std::string::npos, db->real().printed[0].find("| Invalid | Removed"));
  EXPECT_EQ(1, db->real().auditInfo()->numFixes());

  // A bad group between the records.
  TestList other;
  TestFiling bad = asciiReading("100\nAcDbOther\n  0\nEOF\n", 29);
  loader->setStream(bad.stream.get());
  bad.filer->setController(loader.get());
  EXPECT_EQ(eBadDxfSequence, codeThrown([&] { odDbReadSubEntitiesDxf(bad.filer.get(), other, owner.get(), &attributesOnly); }));
}
