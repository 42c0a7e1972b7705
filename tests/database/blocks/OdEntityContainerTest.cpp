// The owned entity list through real owners: a mesh outside the database holds its vertices
// until it joins one, the pages of blocks and polylines, property changes handed on to every
// vertex and the sequence end, the kept walk of nextSubentityId, inserts, the refusals, and
// the ids through copy filers, and the owner's reactors told of a modified vertex.
#include "database/blocks/OdEntitySeqEndContainer.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbObjectReactor.h"
#include "tests/database/blocks/BlockReferenceFixture.h"

#include <vector>

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odEntityContainerTestFile {

namespace
{
OdEntitySeqEndContainer* listOf(const OdDbObject* owner)
{
  return OdDbObjectImpl::getImpl(owner)->subEntityList(true);
}

OdDbPolygonMeshVertexPtr vertexAt(double x)
{
  OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
  vertex->setPosition(OdGePoint3d(x, 0, 0));
  return vertex;
}

class EntityContainerTest : public BlockReferenceTest
{
protected:
  // A resident mesh with n vertices, closed by its sequence end.
  OdDbObjectId mesh(int n, std::vector<OdDbObjectId>& vertices)
  {
    OdDbPolygonMeshPtr made = OdDbPolygonMesh::createObject();
    const OdDbObjectId id = db->add(made.get());
    for (int i = 0; i < n; ++i) vertices.push_back(made->addVertex(vertexAt(i).get()));
    made.release();  // the close makes the sequence end
    return id;
  }
};
}  // namespace

TEST_F(EntityContainerTest, AMeshOutsideTheDatabaseHoldsItsVerticesUntilItJoinsOne)
{
  OdDbPolygonMeshPtr loose = OdDbPolygonMesh::createObject();
  OdEntitySeqEndContainer* list = listOf(loose.get());
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(8u, list->pageSize());
  EXPECT_TRUE(loose->addVertex(vertexAt(1).get()).isNull());
  EXPECT_TRUE(loose->addVertex(vertexAt(2).get()).isNull());
  EXPECT_FALSE(list->isResolved());
  EXPECT_TRUE(list->isEmpty());
  EXPECT_TRUE(list->firstSubentityId().isNull());
  // A vertex with an id cannot join an owner outside the database; a line joins no mesh.
  OdDbPolygonMeshVertexPtr resident = vertexAt(3);
  db->add(resident.get());
  EXPECT_EQ(eOwnerNotInDatabase, codeOf([&] { list->appendSubentity(resident.get()); }));
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(eIllegalEntityType, codeOf([&] { list->appendSubentity(line.get()); }));
  EXPECT_EQ(eNullObjectPointer, codeOf([&] { list->appendSubentity(nullptr); }));

  const OdDbObjectId meshId = db->add(loose.get());
  EXPECT_TRUE(list->isResolved());
  ASSERT_EQ(2u, list->size());
  for (const OdDbObjectId& id : list->entityIds()) {
    OdDbObjectPtr vertex = id.openObject(OdDbObject::kForRead);
    ASSERT_FALSE(vertex.isNull());
    EXPECT_EQ(meshId, vertex->ownerId());
  }
  EXPECT_EQ(list->first(), list->firstSubentityId());
  // A block keeps its entities on pages of 16.
  OdDbBlockTableRecordPtr record = block();
  EXPECT_EQ(16u, dynamic_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()))->pageSize());
}

TEST_F(EntityContainerTest, PropertyChangesReachEveryVertexAndTheSequenceEnd)
{
  std::vector<OdDbObjectId> vertices;
  const OdDbObjectId meshId = mesh(3, vertices);
  OdDbObjectPtr erased = vertices[1].openObject(OdDbObject::kForWrite);
  erased->erase(true);
  erased.release();
  const auto colorOf = [](const OdDbObjectId& id) {
    OdDbObjectPtr object;
    const OdResult opened = id.openObjectResult(object, OdDbObject::kForRead, true);
    OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
    EXPECT_FALSE(entity.isNull()) << opened;
    return entity.isNull() ? -1 : int(entity->colorIndex());
  };
  OdDbObjectId end;
  {
    OdDbPolygonMeshPtr owner = OdDbPolygonMesh::castFrom(meshId.openObject(OdDbObject::kForWrite).get());
    end = listOf(owner.get())->m_sequenceEndId;
    ASSERT_FALSE(end.isNull());
    owner->setColorIndex(3, true);
  }
  for (const OdDbObjectId& id : vertices) {
    if (!id.isErased()) {
      EXPECT_EQ(3, colorOf(id));
    }
  }
  EXPECT_EQ(3, colorOf(end));
  {
    OdDbPolygonMeshPtr owner = OdDbPolygonMesh::castFrom(meshId.openObject(OdDbObject::kForWrite).get());
    owner->setColorIndex(5, false);
    EXPECT_EQ(5, owner->colorIndex());
  }
  EXPECT_EQ(3, colorOf(vertices[0]));
  EXPECT_EQ(3, colorOf(end));
}

TEST_F(EntityContainerTest, WalksInsertsAndRemovalsAcrossPages)
{
  std::vector<OdDbObjectId> vertices;
  const OdDbObjectId meshId = mesh(20, vertices);
  OdDbPolygonMeshPtr owner = OdDbPolygonMesh::castFrom(meshId.openObject(OdDbObject::kForWrite).get());
  OdEntitySeqEndContainer* list = listOf(owner.get());
  EXPECT_EQ(3u, list->numPages());
  OdDbObjectPtr erased = vertices[9].openObject(OdDbObject::kForWrite);
  erased->erase(true);
  erased.release();
  std::vector<OdDbObjectId> walked;
  for (OdDbObjectId id = list->firstSubentityId(); !id.isNull(); id = list->nextSubentityId(id)) walked.push_back(id);
  std::vector<OdDbObjectId> live = vertices;
  live.erase(live.begin() + 9);
  EXPECT_EQ(live, walked);
  EXPECT_TRUE(list->nextSubentityId(owner->objectId()).isNull());
  // Behind the eighth vertex (the end of a full page), at the front and behind an id the list
  // does not hold (at the end).
  const OdDbObjectId behind = list->insertSubentityAfter(vertices[7], vertexAt(100).get());
  const OdDbObjectId front = list->insertSubentityAfter(OdDbObjectId(), vertexAt(101).get());
  const OdDbObjectId last = list->insertSubentityAfter(owner->objectId(), vertexAt(102).get());
  std::vector<OdDbObjectId> expected = vertices;
  expected.insert(expected.begin() + 8, behind);
  expected.insert(expected.begin(), front);
  expected.push_back(last);
  EXPECT_EQ(expected, std::vector<OdDbObjectId>(list->begin(), list->end()));
  EXPECT_EQ(behind, list->nextSubentityId(vertices[7]));
  // A walk resumed after an append finds the new entry.
  EXPECT_EQ(last, list->nextSubentityId(expected[expected.size() - 2]));
  const OdDbObjectId appended = list->appendSubentity(vertexAt(103).get());
  ASSERT_FALSE(appended.isNull());
  expected.push_back(appended);
  EXPECT_EQ(appended, list->nextSubentityId(last));
  EXPECT_EQ(vertices[0], list->removeSubentity(vertices[0]));
  EXPECT_EQ(eInvalidIndex, codeOf([&] { list->removeSubentity(vertices[0]); }));
  EXPECT_EQ(expected.size() - 1, size_t(list->size()));
  // A vertex of another mesh is not taken over.
  std::vector<OdDbObjectId> others;
  mesh(1, others);
  OdDbObjectPtr foreign = others[0].openObject(OdDbObject::kForWrite);
  EXPECT_EQ(eAlreadyInDatabase, codeOf([&] { list->appendSubentity(OdDbEntity::castFrom(foreign.get()).get()); }));
}

TEST_F(EntityContainerTest, CopyFilersCarryTheIdsAndLeaveTheTargetsList)
{
  std::vector<OdDbObjectId> vertices, targetVertices;
  const OdDbObjectId sourceId = mesh(3, vertices);
  const OdDbObjectId targetId = mesh(2, targetVertices);
  OdSmartPtr<OdDbMemoryCopyFiler> filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  filer->setDatabase(db->database());
  OdDbPolygonMeshPtr source = OdDbPolygonMesh::castFrom(sourceId.openObject(OdDbObject::kForRead).get());
  source->writeDwgFields(filer.get());
  OdDbPolygonMeshPtr target = OdDbPolygonMesh::castFrom(targetId.openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId targetEnd = listOf(target.get())->m_sequenceEndId;
  filer->seek(0, 0);
  ASSERT_EQ(eOk, target->readDwgFields(filer.get()));
  EXPECT_EQ(targetVertices, std::vector<OdDbObjectId>(listOf(target.get())->begin(), listOf(target.get())->end()));
  EXPECT_EQ(targetEnd, listOf(target.get())->m_sequenceEndId);

  // Every id, erased ones too, after the count.
  OdDbObjectPtr erased = vertices[1].openObject(OdDbObject::kForWrite);
  erased->erase(true);
  erased.release();
  OdSmartPtr<OdDbMemoryCopyFiler> all = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
  all->setDatabase(db->database());
  listOf(source.get())->writeAllIds(all.get());
  all->seek(0, 0);
  listOf(target.get())->readAllIds(all.get());
  EXPECT_EQ(vertices, std::vector<OdDbObjectId>(listOf(target.get())->begin(), listOf(target.get())->end()));
  listOf(target.get())->copyIdsFrom(*listOf(source.get()));
  EXPECT_EQ((std::vector<OdDbObjectId>{vertices[0], vertices[2]}),
            std::vector<OdDbObjectId>(listOf(target.get())->begin(), listOf(target.get())->end()));
}

namespace
{
// Counts the sub-object events it hears, with the last sub-object.
class SubObjectReactor : public OdDbObjectReactor
{
public:
  void subObjModified(const OdDbObject* object, const OdDbObject* subObject) override
  {
    ++heard;
    owner = object ? object->objectId() : OdDbObjectId();
    sub = subObject ? subObject->objectId() : OdDbObjectId();
  }
  int heard = 0;
  OdDbObjectId owner, sub;
};
}  // namespace

TEST_F(EntityContainerTest, TheOwnersReactorsHearOfAModifiedVertex)
{
  std::vector<OdDbObjectId> vertices;
  const OdDbObjectId meshId = mesh(2, vertices);
  OdSmartPtr<SubObjectReactor> reactor = OdRxObjectImpl<SubObjectReactor>::createObject();
  OdDbObjectPtr(meshId.openObject(OdDbObject::kForWrite))->addReactor(reactor.get());
  {
    OdDbPolygonMeshVertexPtr vertex =
        OdDbPolygonMeshVertex::castFrom(vertices[1].openObject(OdDbObject::kForWrite).get());
    vertex->setPosition(OdGePoint3d(7, 7, 0));
  }
  EXPECT_EQ(1, reactor->heard);
  EXPECT_EQ(meshId, reactor->owner);
  EXPECT_EQ(vertices[1], reactor->sub);
  // An erased owner tells nobody.
  OdDbObjectPtr(meshId.openObject(OdDbObject::kForWrite))->erase(true);
  {
    OdDbPolygonMeshVertexPtr vertex =
        OdDbPolygonMeshVertex::castFrom(vertices[0].openObject(OdDbObject::kForWrite).get());
    if (!vertex.isNull()) vertex->setPosition(OdGePoint3d(8, 8, 0));
  }
  EXPECT_EQ(1, reactor->heard);
}

}  // namespace odEntityContainerTestFile
}  // namespace
