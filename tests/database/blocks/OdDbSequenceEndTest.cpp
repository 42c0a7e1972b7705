// The sequence end and the owned list it closes: what a sequence end refuses, the list's
// append and insert checks, and the list read from DXF with a refused record reported.
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/filing/OdBagFiler.h"
#include "database/filing/OdResBuf.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/database/blocks/BlockReferenceFixture.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSequenceEndTestFile {

namespace
{
bool attributesOnly(const OdRxClass* cls) { return cls->isDerivedFrom(OdDbAttribute::desc()); }

// A list of its own for an owner (none by default) that takes attributes only, or with
// anyClass every class.
struct TestList : OdEntitySeqEndContainer
{
  // Without an owner, ownerImpl() returns null. The chain test builds such lists, because it only
  // resolves links between ids that it pushes in by hand.
  explicit TestList(OdDbObject* owner = nullptr, bool anyClass = false, bool needsEnd = true)
      : m_owner(owner ? OdDbObjectImpl::getImpl(owner) : nullptr), m_anyClass(anyClass), m_needsEnd(needsEnd)
  {
  }
  OdDbObjectImpl* ownerImpl() override { return m_owner; }
  // With anyClass left false, a line is refused with eIllegalEntityType on append and reported by
  // the audit as an invalid subentity type.
  bool isValidSubentityClass(const OdRxClass* cls) const override { return m_anyClass || attributesOnly(cls); }
  // False lets auditContainer accept a list that has no sequence end. With true, a missing end
  // counts as one more error.
  bool needsSeqEnd() const override { return m_needsEnd; }

  OdDbObjectImpl* m_owner;
  bool m_anyClass, m_needsEnd;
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
  // Only the erasing itself is refused: erase(false) on an end that was never erased still answers
  // eOk.
  EXPECT_EQ(eOk, end->erase(false));
}

TEST_F(SequenceEndTest, AppendAndInsertCheckTheEntityAndKeepTheOrder)
{
  OdDbBlockReferencePtr owner = reference();
  TestList list(owner.get());
  EXPECT_EQ(eNullObjectPointer, codeOf([&] { list.appendSubentity(nullptr); }));
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(eIllegalEntityType, codeOf([&] { list.appendSubentity(line.get()); }));
  // The class is checked before the entity goes into the database, so a refused line still has a
  // null id and leaves no stray object behind.
  EXPECT_TRUE(line->objectId().isNull());
  const OdDbObjectId b = list.appendSubentity(attribute(OD_T("B")).get());
  // A null predecessor means the front of the list. B is appended first, A goes in front of it and
  // C behind it, which gives A, B, C.
  const OdDbObjectId a = list.insertSubentityAfter(OdDbObjectId(), attribute(OD_T("A")).get());
  const OdDbObjectId c = list.insertSubentityAfter(b, attribute(OD_T("C")).get());
  ASSERT_EQ(3u, list.entityIds().size());
  EXPECT_EQ(a, list.entityIds()[0]);
  EXPECT_EQ(b, list.entityIds()[1]);
  EXPECT_EQ(c, list.entityIds()[2]);
  EXPECT_EQ(a, list.firstSubentityId());
  OdDbObjectPtr first = a.openObject(OdDbObject::kForWrite);
  // Erasing an entity does not take its id out of the list. The id stays, and firstSubentityId()
  // and the iterators have to step over it.
  first->erase(true);
  first.release();
  EXPECT_EQ(b, list.firstSubentityId());
  EXPECT_EQ(b, list.newIterator()->objectId());
  // An iterator made with false starts from the back, so it stands on C, the last live entry.
  EXPECT_EQ(c, list.newIterator(false)->objectId());

  // An owner outside the database takes nothing once it lists ids.
  OdDbBlockReferencePtr loose = OdDbBlockReference::createObject();
  TestList looseList(loose.get());
  // The id is pushed in directly, past the checks of appendSubentity. An attribute is a class the
  // list takes, so the refusal below can only come from the owner having no database.
  looseList.entityIds().push_back(a);
  EXPECT_EQ(eObjectNotInDatabase, codeOf([&] { looseList.appendSubentity(attribute(OD_T("D")).get()); }));
}

TEST_F(SequenceEndTest, RemoveWalkToTheSequenceEndCopyAndClone)
{
  OdDbBlockReferencePtr owner = reference();
  TestList list(owner.get());
  const OdDbObjectId a = list.appendSubentity(attribute(OD_T("A")).get());
  const OdDbObjectId b = list.appendSubentity(attribute(OD_T("B")).get());
  const OdDbObjectId c = list.appendSubentity(attribute(OD_T("C")).get());
  ASSERT_TRUE(list.createSeqEnd());
  // createSeqEnd keeps the id of the new end in m_sequenceEndId, apart from the entity ids. The
  // end therefore never counts in entityIds().size().
  const OdDbObjectId end = list.m_sequenceEndId;
  OdDbObjectPtr erased = b.openObject(OdDbObject::kForWrite);
  erased->erase(true);
  erased.release();
  // The walk passes the erased entry and ends at the sequence end.
  EXPECT_EQ(c, list.nextSubentityOrSeqEnd(a));
  EXPECT_EQ(end, list.nextSubentityOrSeqEnd(c));
  // Neither the sequence end nor an id that the list does not hold has a successor. Both give a
  // null id and no exception, so a loop can stop on null.
  EXPECT_TRUE(list.nextSubentityOrSeqEnd(end).isNull());
  EXPECT_TRUE(list.nextSubentityOrSeqEnd(owner->objectId()).isNull());

  // Copies take the live ids; clones are new entities of the owner.
  TestList ids(owner.get());
  // B is erased but still listed in the source, so the copy filters it out: three entries become
  // two.
  ids.copyIdsFrom(list);
  EXPECT_EQ((std::vector<OdDbObjectId>{a, c}), std::vector<OdDbObjectId>(ids.entityIds().begin(), ids.entityIds().end()));
  TestList clones(owner.get());
  // Cloning skips the erased B as well. The tags checked below, A and then C, show that the clones
  // keep the order of the source.
  clones.cloneSubentitiesFrom(list);
  ASSERT_EQ(2u, clones.entityIds().size());
  for (OdUInt32 i = 0; i < 2; ++i) {
    EXPECT_NE(ids.entityIds()[i], clones.entityIds()[i]);
    OdDbAttributePtr clone = OdDbAttribute::castFrom(clones.entityIds()[i].openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(clone.isNull());
    EXPECT_EQ(owner->objectId(), clone->ownerId());
    EXPECT_EQ(0, clone->tag().compare(i == 0 ? OD_T("A") : OD_T("C")));
  }

  EXPECT_EQ(a, list.removeSubentity(a));
  // Two ids are left, not one: the list held A, the erased B and C, and only A was taken out.
  EXPECT_EQ(2u, list.entityIds().size());
  // Removing an id a second time is an error and not a silent no-op, so callers must know that the
  // id is in the list.
  EXPECT_EQ(eInvalidIndex, codeOf([&] { list.removeSubentity(a); }));
}

TEST_F(SequenceEndTest, AChainOfLinksBecomesTheListALoopEndsTheWalkAndTheAuditJoinsABrokenChain)
{
  const int count = 2000;
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < count; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    ids.push_back(db->add(line.get()));
  }
  // An index of -1 stands for no neighbour and becomes a null id. The call sets both links of one
  // entity and leaves its neighbours alone, so a chain can be broken in one direction only.
  const auto link = [&](int i, int previous, int next) {
    OdDbObjectPtr object = ids[i].openObject(OdDbObject::kForWrite);
    OdDbEntityImpl::getImpl(OdDbEntity::castFrom(object.get()).get())
        ->setLinks(previous < 0 ? OdDbObjectId() : ids[previous], next < 0 ? OdDbObjectId() : ids[next]);
  };
  // Entity 0 gets no previous link and entity 1999 no next link; each one between points to both
  // neighbours.
  for (int i = 0; i < count; ++i) link(i, i - 1, i + 1 < count ? i + 1 : -1);
  TestList list(nullptr, true);
  // Before it is resolved, the list holds just the first and the last entity of the chain.
  // resolveChain follows the next links from one to the other and turns these 2 ids into 2000.
  list.entityIds().push_back(ids.front());
  list.entityIds().push_back(ids.back());
  list.resolveChain();
  ASSERT_EQ(OdUInt32(count), list.entityIds().size());
  for (int i = 0; i < count; ++i) EXPECT_EQ(ids[i], list.entityIds()[OdUInt32(i)]);

  // A chain whose links turn back on themselves never reaches its last entity: the two ends stay.
  link(2, 1, 0);
  // Entity 2 now points back to entity 0, so the walk runs 0, 1, 2, 0 and would go on for ever if
  // resolveChain did not notice the loop.
  TestList looped(nullptr, true);
  looped.entityIds().push_back(ids.front());
  looped.entityIds().push_back(ids.back());
  looped.resolveChain();
  ASSERT_EQ(2u, looped.entityIds().size());
  EXPECT_EQ(ids.back(), looped.entityIds()[1]);

  // The audit joins what the next links reach with what the previous links reach back from the
  // last entity, and says so.
  link(2, 1, 3);
  link(9, 8, -1);  // the walk forward stops at the tenth entity
  OdDbBlockReferencePtr owner = reference();
  // needsEnd is false here so that the missing sequence end does not add a second error to the
  // count below.
  TestList broken(owner.get(), true, false);
  broken.entityIds().push_back(ids.front());
  broken.entityIds().push_back(ids.back());
  db->real().printed.clear();
  OdDbAuditInfo* info = db->real().restartAudit(false);
  broken.auditContainer(info, owner.get());
  // Forward from the first entity the audit reaches 0 to 9. Back from entity 1999 the previous
  // links, which are intact, lead down to 10. Joined, the two parts give all 2000 in order.
  ASSERT_EQ(OdUInt32(count), broken.entityIds().size());
  for (int i = 0; i < count; ++i) EXPECT_EQ(ids[i], broken.entityIds()[OdUInt32(i)]) << i;
  EXPECT_EQ(1, info->numErrors());
  // The join is made and counted as a fix although the audit was started with false. The repeated
  // and refused entries in the list audit test differ: there such an audit counts no fixes and
  // leaves the list alone.
  EXPECT_EQ(1, info->numFixes());
  ASSERT_EQ(1u, db->real().printed.size());
  EXPECT_NE(std::string::npos, db->real().printed[0].find("Last entity (")) << db->real().printed[0];
  EXPECT_NE(std::string::npos, db->real().printed[0].find("in container | Invalid | Repaired"))
      << db->real().printed[0];
}

TEST_F(SequenceEndTest, DxfListReportsAndDropsRefusedRecords)
{
  OdDbBlockReferencePtr owner = reference();
  TestList list(owner.get());
  const std::string attrib =
      "  0\nATTRIB\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\nV\n"
      "100\nAcDbAttribute\n  2\nTAG\n 70\n0\n";
  // The list takes the ATTRIB and refuses the LINE. The closing record is written in lower case
  // and must still be recognised as the sequence end.
  const std::string text = attrib + "  0\nLINE\n100\nAcDbEntity\n  8\n0\n  0\nseqend\n100\nAcDbEntity\n  8\n0\n  0\nEOF\n";
  TestFiling in = asciiReading(text, 29);
  OdSmartPtr<EntityLoader> loader = OdRxObjectImpl<EntityLoader>::createObject();
  loader->db = db.get();
  loader->setDatabase(db->database());
  loader->setStream(in.stream.get());
  // The audit runs with true, so the dropped LINE counts as a fix and its message lands in
  // printed.
  loader->setAuditInfo(db->real().restartAudit(true));
  in.filer->setController(loader.get());
  // A refused record does not fail the read: the result stays eOk and reading goes on to the
  // sequence end behind it.
  ASSERT_EQ(eOk, odDbReadSubEntitiesDxf(in.filer.get(), list, owner.get()));
  EXPECT_EQ(1u, list.entityIds().size());
  EXPECT_FALSE(list.m_sequenceEndId.isNull());
  ASSERT_EQ(1u, db->real().printed.size());
  EXPECT_NE(std::string::npos, db->real().printed[0].find("Invalid subentity type AcDbLine")) << db->real().printed[0];
  EXPECT_NE(std::string::npos, db->real().printed[0].find("| Invalid | Removed"));
  EXPECT_EQ(1, db->real().auditInfo()->numFixes());

  // A bad group between the records.
  TestList other(owner.get());
  // The text opens with a group 100 where a record has to start with a group 0.
  TestFiling bad = asciiReading("100\nAcDbOther\n  0\nEOF\n", 29);
  loader->setStream(bad.stream.get());
  bad.filer->setController(loader.get());
  // The lambda discards the return value, so this code can only arrive as an exception, unlike the
  // eOk returned above.
  EXPECT_EQ(eBadDxfSequence, codeOf([&] { odDbReadSubEntitiesDxf(bad.filer.get(), other, owner.get()); }));
}

TEST_F(SequenceEndTest, BagFilerNamesTheOwnerAndFillsTheVertexWidths)
{
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  const OdDbObjectId polylineId = db->add(polyline.get());
  polyline->setDefaultStartWidth(0.5);
  polyline->setDefaultEndWidth(1.0);
  OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
  const OdDbObjectId vertexId = polyline->appendVertex(vertex.get());
  // A negative width counts as not set. Reading the sequence end replaces it with the polyline's
  // default start width, 0.5. The end width of 2.0 is set and stays, although the default is 1.0.
  vertex->setStartWidth(-1.0);
  vertex->setEndWidth(2.0);
  // Vertex and polyline are closed here, because reading the sequence end later has to open them
  // itself to fill in the width.
  vertex.release();
  polyline.release();

  // What the bag filer writes: the owner after the entity's groups.
  OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
  db->add(end.get());
  end->setOwnerId(polylineId);
  OdSmartPtr<OdBagFiler> out = OdRxObjectImpl<OdBagFiler>::createObject();
  out->setup(db->database(), 29, nullptr);
  end->writeDxfFields(out.get());
  bool named = false;
  // Group -2 carries the owner's id. The flag is overwritten at each such group, so with several
  // of them the last would decide.
  for (OdResBufPtr rb = out->head(); !rb.isNull(); rb = rb->next())
    if (rb->restype() == -2) named = rb->getObjectId(db->database()) == polylineId;
  EXPECT_TRUE(named);

  // Read back into a sequence end that has no owner yet.
  OdDbSequenceEndPtr other = OdDbSequenceEnd::createObject();
  db->add(other.get());
  // The list as the result-buffer module hands it over: the record name first.
  OdResBufPtr chain = OdResBuf::newRb(0);
  chain->setString(OD_T("SEQEND"));
  OdResBufPtr marker = OdResBuf::newRb(100);
  marker->setString(OD_T("AcDbEntity"));
  // The groups are linked in reading order: 0 with the record name, 100, 8, and then -2 with the
  // owner.
  chain->setNext(marker.get());
  OdResBufPtr layer = OdResBuf::newRb(8);
  layer->setString(OD_T("0"));
  marker->setNext(layer.get());
  OdResBufPtr owner = OdResBuf::newRb(-2);
  owner->setObjectId(polylineId);
  layer->setNext(owner.get());
  OdSmartPtr<OdBagFiler> in = OdRxObjectImpl<OdBagFiler>::createObject();
  in->setup(db->database(), 29, chain.get());
  // This steps past the record name, so that readDxfFields meets the subclass marker first.
  in->nextCode();
  ASSERT_EQ(eOk, other->readDxfFields(in.get()));
  EXPECT_EQ(polylineId, other->ownerId());
  OdDb2dVertexPtr read = OdDb2dVertex::castFrom(vertexId.openObject(OdDbObject::kForRead).get());
  EXPECT_EQ(0.5, read->startWidth());
  EXPECT_EQ(2.0, read->endWidth());
}

TEST_F(SequenceEndTest, ListAuditDropsRepeatedAndRefusedEntriesAndMakesTheSequenceEnd)
{
  OdDbBlockReferencePtr owner = reference();
  TestList list(owner.get());
  const OdDbObjectId a = list.appendSubentity(attribute(OD_T("A")).get());
  OdDbLinePtr line = OdDbLine::createObject();
  // The line goes into the database on its own, since appendSubentity would refuse it. Pushing its
  // id and a second copy of A gives the list A, A, line.
  db->add(line.get());
  list.entityIds().push_back(a);
  list.entityIds().push_back(line->objectId());
  line.release();
  // The same list is audited twice, first only reporting and then fixing. The first pass must
  // change nothing, or the second would not find the same three errors: the repeated A, the line
  // and the missing sequence end.
  for (bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    db->real().printed.clear();
    OdDbAuditInfo* info = db->real().restartAudit(fix);
    list.auditContainer(info, owner.get());
    EXPECT_EQ(3, info->numErrors());
    EXPECT_EQ(fix ? 3 : 0, info->numFixes());
    ASSERT_EQ(3u, db->real().printed.size());
    EXPECT_NE(std::string::npos, db->real().printed[0].find("Multiple entries of reference (")) << db->real().printed[0];
    EXPECT_NE(std::string::npos, db->real().printed[1].find("Invalid subentity type AcDbLine | Invalid | Removed"))
        << db->real().printed[1];
    EXPECT_NE(std::string::npos, db->real().printed[2].find("Entry object SEQEND | Invalid | Created"))
        << db->real().printed[2];
    // Fixing drops the second A and the line, so 3 entries become 1. Without fixing all three stay
    // and no sequence end is made.
    EXPECT_EQ(fix ? 1u : 3u, list.entityIds().size());
    EXPECT_EQ(fix, !list.m_sequenceEndId.isNull());
  }
  EXPECT_EQ(a, list.entityIds()[0]);
  OdDbObjectPtr end = list.m_sequenceEndId.openObject(OdDbObject::kForRead);
  EXPECT_EQ(owner->objectId(), end->ownerId());
  // Without attributes a block reference needs no sequence end.
  TestList empty(owner.get(), false, false);
  db->real().printed.clear();
  OdDbAuditInfo* info = db->real().restartAudit(true);
  empty.auditContainer(info, owner.get());
  EXPECT_EQ(0, info->numErrors());
  EXPECT_TRUE(empty.m_sequenceEndId.isNull());
}

// The sequence end completes a load as every entity does: an R14 file's round-trip lineweight
// comes back to it through its owner's completion; and it goes only with its owner.
TEST_F(SequenceEndTest, CompletesALoadAsAnEntityAndGoesWithItsOwner)
{
  OdDbBlockReferencePtr ref = reference();
  ref->appendAttribute(attribute(OD_T("A")).get());
  const OdDbObjectId refId = ref->objectId();
  ref.release();  // closing makes the sequence end
  ref = OdDbBlockReference::castFrom(refId.openObject(OdDbObject::kForWrite).get());
  OdDbSequenceEndPtr end = ref->openSequenceEnd(OdDbObject::kForWrite);
  ASSERT_FALSE(end.isNull());
  // Extended data is filed under a registered application name, so the name is registered before
  // setXData uses it.
  db->real().addRegApp(OD_T("ACAD"));
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(OD_T("ACAD"));
  OdResBufPtr marker = OdResBuf::newRb(1000);
  marker->setString(OD_T("RTLwPs"));
  OdResBufPtr index = OdResBuf::newRb(1070);
  index->setInt16(128 + 8);  // 0.30 mm
  head->setNext(marker.get());
  marker->setNext(index.get());
  ASSERT_EQ(eOk, end->setXData(head.get()));
  const OdDbObjectId endId = end->objectId();
  // The end is closed before its owner completes the load, because that step has to open it and
  // change it.
  end.release();
  OdDbObjectImpl::getImpl(ref.get())->completeLoad(ref.get(), 1, 21);
  end = OdDbSequenceEnd::castFrom(endId.openObject(OdDbObject::kForWrite).get());
  // Lineweights are held in hundredths of a millimetre, so 0.30 mm reads as 30.
  EXPECT_EQ(30, end->lineWeight());
  // The extended data is used up: once the lineweight is back in the property, the ACAD entry is
  // gone.
  EXPECT_TRUE(end->xData(OD_T("ACAD")).isNull());
  EXPECT_EQ(eObjectCantBeErased, end->erase(true));
  // erase(true) refuses even with the owner present. odDbEraseWithOwner is the call that does
  // erase a sequence end.
  EXPECT_EQ(eOk, odDbEraseWithOwner(end.get()));
  EXPECT_TRUE(endId.isErased());
}

}  // namespace odDbSequenceEndTestFile
}  // namespace
