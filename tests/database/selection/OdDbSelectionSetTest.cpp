// The drawing selection set: entries and their order, methods, sub-entity paths, merging and
// subtracting sets, its iterator, and the selection of a drawing's entities by filter.
#include <gtest/gtest.h>
#include "database/selection/OdDbBaseFullSubentPath.h"
#include "database/selection/OdDbParametrizedSFilter.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/selection/OdDbSelectionSetIterator.h"
#include "database/selection/OdDbVisualSelection.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/selection/SelectionTestSupport.h"

namespace
{
// Checks a selection set from outside: the tests put ids, sub-entity paths or other sets into it
// and compare membership, order and recorded methods with what went in. The fixture's SetUp draws
// lines a, b and c in model space and creates one empty set, so a test begins with a fresh
// drawing. Results are read back through the id array, membership queries or an iterator. The last
// two tests leave that set alone and let select search the drawing itself, where the three lines
// become the entities to be found.
class Method : public OdDbVisualSelection
{
};
// Each call makes a new object, so the tests can tell by pointer which method an entry holds.
OdDbSelectionMethodPtr newMethod() { return OdDbSelectionMethodPtr(OdRxObjectImpl<Method>::createObject()); }

OdArray<OdDbObjectId> idList(std::initializer_list<OdDbObjectId> ids)
{
  OdArray<OdDbObjectId> list;
  for (const OdDbObjectId& id : ids) list.append(id);
  return list;
}

// The ids run from the outer container to the entity itself: {c, a} is an edge of a reached
// through c, while {a} with the same index is a different path.
OdDbFullSubentPath pathTo(std::initializer_list<OdDbObjectId> ids, OdInt32 index = 1)
{
  return OdDbFullSubentPath(idList(ids), OdDbSubentId(OdDb::kEdgeSubentType, index));
}

class SelectionSetTest : public SelectionDrawingTest
{
protected:
  void SetUp() override
  {
    SelectionDrawingTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be tested
    // here before the database is used.
    if (HasFatalFailure()) return;
    a = line();
    b = line();
    c = line();
    set = OdDbSelectionSet::createObject(database);
  }
  OdDbObjectId a, b, c;
  OdDbSelectionSetPtr set;
};

TEST_F(SelectionSetTest, CreationNeedsADatabase)
{
  try {
    OdDbSelectionSet::createObject(nullptr);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNoDatabase, e.code());
  }
  EXPECT_EQ(database, set->database());
  EXPECT_EQ(0u, set->numEntities());
}

TEST_F(SelectionSetTest, AnIdIsHeldOnceWithItsFirstMethod)
{
  OdDbSelectionMethodPtr first = newMethod(), second = newMethod();
  set->append(b, first.get());
  set->append(a, second.get());
  // b comes again with another method; neither its place nor its method may change, so the order
  // stays b, a.
  set->append(b, second.get());
  EXPECT_EQ(2u, set->numEntities());
  EXPECT_EQ(first.get(), set->method(b).get());
  EXPECT_EQ(second.get(), set->method(a).get());
  EXPECT_TRUE(set->method(c).isNull());
  OdArray<OdDbObjectId> order = set->objectIdArray();
  ASSERT_EQ(2u, order.size());
  EXPECT_EQ(b, order[0]);
  EXPECT_EQ(a, order[1]);
}

TEST_F(SelectionSetTest, PathsOfAnEntity)
{
  OdDbFullSubentPath edge1 = pathTo({c, a}, 1), edge2 = pathTo({c, a}, 2);
  // a is entered whole and then gains paths. From then on it lives by its paths, which is why
  // removing both of them below takes a out too.
  set->append(a);
  set->append(edge1);
  set->append(edge1);  // an equal path is not recorded twice
  set->append(edge2);
  set->append(OdDbFullSubentPath());  // an empty path changes nothing
  EXPECT_EQ(1u, set->numEntities());
  EXPECT_TRUE(set->isMember(edge2));
  EXPECT_FALSE(set->isMember(pathTo({a}, 1)));  // a different container path

  // The set hands out the general iterator type; the sub-entity calls need the drawing's own type.
  OdDbSelectionSetIteratorPtr it = OdDbSelectionSetIterator::castFrom(set->newIterator().get());
  ASSERT_FALSE(it.isNull());
  EXPECT_EQ(2u, it->subentCount());
  OdDbFullSubentPath got;
  // Paths count from 0 in the order they were appended, so 1 is edge2 and 2 lies past the end.
  EXPECT_TRUE(it->getSubentity(1, got));
  EXPECT_TRUE(got == edge2);
  EXPECT_FALSE(it->getSubentity(2, got));
  OdDbBaseFullSubentPath generic;
  EXPECT_TRUE(it->getSubentity(0, generic));
  EXPECT_TRUE(generic.toDb() == edge1);

  set->remove(edge1);
  EXPECT_TRUE(set->isMember(a));
  set->remove(edge2);  // the last path takes the entity with it
  EXPECT_FALSE(set->isMember(a));
  EXPECT_EQ(0u, set->numEntities());
}

TEST_F(SelectionSetTest, RemovingAnyPathOfAWholeEntityRemovesIt)
{
  set->append(a);
  set->append(b);
  // b was entered without paths, so a path that names it stands for the whole entity.
  set->remove(pathTo({b}, 7));  // never recorded
  EXPECT_FALSE(set->isMember(b));
  EXPECT_TRUE(set->isMember(a));

  // Subtracting a set follows the same rule: edge 3 of a is enough to take out the whole of a.
  OdDbSelectionSetPtr other = OdDbSelectionSet::createObject(database);
  other->append(pathTo({a}, 3));
  set->remove(other.get());
  EXPECT_EQ(0u, set->numEntities());
}

TEST_F(SelectionSetTest, MergeAndSubtract)
{
  OdDbSelectionMethodPtr how = newMethod();
  set->append(a);
  OdDbSelectionSetPtr other = OdDbSelectionSet::createObject(database);
  // other holds c, b, a. The merge passes over a and appends the rest in that order, which gives
  // a, c, b.
  other->append(c, how.get());
  other->append(pathTo({b}, 4), how.get());
  other->append(a, how.get());
  set->append(other.get());
  OdArray<OdDbObjectId> order = set->objectIdArray();
  ASSERT_EQ(3u, order.size());
  EXPECT_EQ(a, order[0]);
  EXPECT_EQ(c, order[1]);
  EXPECT_EQ(b, order[2]);
  EXPECT_TRUE(set->method(a).isNull());  // held before the merge
  EXPECT_EQ(how.get(), set->method(c).get());
  EXPECT_TRUE(set->isMember(pathTo({b}, 4)));

  set->append(set.get());  // into itself: unchanged
  EXPECT_EQ(3u, set->numEntities());

  OdDbSelectionSetPtr minus = OdDbSelectionSet::createObject(database);
  minus->append(c);
  set->remove(minus.get());
  EXPECT_EQ(odDbSelectionSetObjectIds(set.get()), idList({a, b}));
}

TEST_F(SelectionSetTest, IteratorWalksTheOrderOfItsStart)
{
  // On an empty set the iterator is done at once, and its queries answer zero, false or the null
  // id.
  OdDbSelectionSetIteratorPtr empty = OdDbSelectionSetIterator::castFrom(set->newIterator().get());
  EXPECT_TRUE(empty->done());
  EXPECT_EQ(0u, empty->subentCount());
  OdDbFullSubentPath path;
  EXPECT_FALSE(empty->getSubentity(0, path));
  EXPECT_TRUE(empty->objectId().isNull());

  set->append(idList({a, b, c}));
  // Taken before b is removed, the iterator must still give three ids.
  OdSelectionSetIteratorPtr it = set->newIterator();
  set->remove(b);
  std::vector<OdDbStub*> seen;
  for (; !it->done(); it->next()) seen.push_back(it->id());
  EXPECT_EQ(std::vector<OdDbStub*>({a.stub(), b.stub(), c.stub()}), seen);
  EXPECT_FALSE(it->next());
}

TEST_F(SelectionSetTest, ManyRemovalsKeepTheOrder)
{
  OdArray<OdDbObjectId> ids;
  // Indexes 0, 3, up to 39 are kept, so 14 of the 40 ids remain with removals scattered between
  // them.
  for (int i = 0; i < 40; ++i) ids.append(line());
  set->append(ids);
  OdArray<OdDbObjectId> kept;
  for (OdUInt32 i = 0; i < ids.size(); ++i) {
    if (i % 3 == 0) kept.append(ids[i]);
    else set->remove(ids[i]);
  }
  EXPECT_EQ(kept, set->objectIdArray());
  EXPECT_EQ(kept, odDbSelectionSetObjectIds(set.get()));
  set->clear();
  EXPECT_EQ(0u, set->objectIdArray().size());
}

TEST_F(SelectionSetTest, SelectWalksTheLayoutsOfTheFilteredSpace)
{
  const OdDbObjectId paperLine = line(u"0", 256, true);
  struct Case { const char* name; OdResBufPtr filter; OdUInt32 count; bool paper; };
  // Code 67 picks the space, 0 for model and 1 for paper. With both in one list the paper line
  // alone is expected, not the union of four.
  const Case cases[] = {
      {"no filter", OdResBufPtr(), 4, true},
      {"model only", filterList({{67, nullptr, 0}}), 3, false},
      {"paper only", filterList({{67, nullptr, 1}}), 1, true},
      {"both spaces named", filterList({{67, nullptr, 0}, {67, nullptr, 1}}), 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OdDbSelectionSetPtr got = OdDbSelectionSet::select(database, k.filter.get());
    EXPECT_EQ(k.count, got->numEntities());
    EXPECT_EQ(k.paper, got->isMember(paperLine));
  }
  // Erased entities are not selected.
  a.openObject(OdDbObject::kForWrite)->erase();
  EXPECT_FALSE(OdDbSelectionSet::select(database)->isMember(a));
}

TEST_F(SelectionSetTest, SelectTakesAFilterObjectAndRefusesOtherObjects)
{
  OdDbParametrizedSFilterPtr filter = OdDbParametrizedSFilter::createObject();
  // The lines lie on layer 0, so an empty result shows that the filter object was applied.
  filter->setFilter(filterList({{8, u"none", 0}}).get(), database);
  EXPECT_EQ(0u, OdDbSelectionSet::select(database, filter.get())->numEntities());
  // A valid object of the wrong class must raise an error and not pass as "no filter".
  OdDbSelectionMethodPtr notAFilter = newMethod();
  try {
    OdDbSelectionSet::select(database, notAFilter.get());
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
}
}  // namespace
