// The paged list: pages fill to their size and split when full, empty pages go, positions
// walk across pages both ways, and a position past its page's count raises 28.
#include "runtime/OdLinkedArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
std::vector<int> elements(const OdLinkedArray<int>& list)
{
  return std::vector<int>(list.begin(), list.end());
}

// Each page's count, first to last, checked against the chain's backward links.
std::vector<OdUInt32> pageCounts(const OdLinkedArray<int>& list)
{
  std::vector<OdUInt32> counts;
  const OdLinkedArray<int>::Page* previous = nullptr;
  for (const OdLinkedArray<int>::Page* page = list.firstPage(); page; page = page->m_next) {
    EXPECT_EQ(previous, page->m_previous);
    counts.push_back(page->m_count);
    previous = page;
  }
  EXPECT_EQ(previous, list.lastPage());
  EXPECT_EQ(counts.size(), size_t(list.numPages()));
  return counts;
}
}  // namespace

TEST(OdLinkedArray, AppendFillsPagesOfTheSizeAndInsertIntoAFullPageSplitsIt)
{
  OdLinkedArray<int> list(4);
  for (int i = 0; i < 9; ++i) list.append(i);
  EXPECT_EQ(9u, list.size());
  EXPECT_EQ((std::vector<OdUInt32>{4, 4, 1}), pageCounts(list));
  // Before element 1 of the first (full) page: elements 1-3 move to a new page.
  list.insertAt(1, 100);
  EXPECT_EQ((std::vector<int>{0, 100, 1, 2, 3, 4, 5, 6, 7, 8}), elements(list));
  EXPECT_EQ((std::vector<OdUInt32>{2, 3, 4, 1}), pageCounts(list));
  // Into a page with room nothing is split; at the end position it is an append.
  list.insertAt(list.positionOf(1), 50);
  list.insertAt(list.finish(), 9);
  EXPECT_EQ((std::vector<int>{0, 50, 100, 1, 2, 3, 4, 5, 6, 7, 8, 9}), elements(list));
  EXPECT_EQ((std::vector<OdUInt32>{3, 3, 4, 2}), pageCounts(list));
  EXPECT_EQ(12u, list.size());
  // Behind the last element of a full inner page: the value opens a new page.
  OdLinkedArray<int> full(2);
  for (int i = 0; i < 4; ++i) full.append(i);
  full.insertAt(OdLinkedArray<int>::Position(full.firstPage(), 2), 7);
  EXPECT_EQ((std::vector<int>{0, 1, 7, 2, 3}), elements(full));
  EXPECT_EQ((std::vector<OdUInt32>{2, 1, 2}), pageCounts(full));
}

// A page and its elements are one block: the elements are made with the page and released
// when they are removed, when their page goes and when the list goes.
TEST(OdLinkedArray, ElementsAreMadeAndReleasedWithTheirPage)
{
  const std::shared_ptr<int> held = std::make_shared<int>(7);
  {
    OdLinkedArray<std::shared_ptr<int>> list(4);
    for (int i = 0; i < 10; ++i) list.append(held);
    EXPECT_EQ(11, held.use_count());
    list.removeAt(0u);
    EXPECT_EQ(10, held.use_count());
    list.insertAt(4u, held);  // into a full page: it splits
    EXPECT_EQ(11, held.use_count());
    while (list.size() > 3) list.removeLast();  // the emptied pages go
    EXPECT_EQ(4, held.use_count());
    for (const std::shared_ptr<int>& value : list) EXPECT_EQ(7, *value);
  }
  EXPECT_EQ(1, held.use_count());
}

TEST(OdLinkedArray, RemovingFreesEmptiedPagesAndFindResizeAndClearKeepTheChain)
{
  OdLinkedArray<int> list(2);
  for (int i = 0; i < 6; ++i) list.append(i);
  list.removeAt(list.find(2));
  list.removeAt(list.find(3));  // the middle page is empty and goes
  EXPECT_EQ((std::vector<int>{0, 1, 4, 5}), elements(list));
  EXPECT_EQ((std::vector<OdUInt32>{2, 2}), pageCounts(list));
  EXPECT_FALSE(list.find(3).valid());
  EXPECT_TRUE(list.find(3) == list.finish());
  EXPECT_EQ(5, list.last());
  list.removeLast();
  EXPECT_EQ(4, list.last());
  list.resize(5);
  EXPECT_EQ((std::vector<int>{0, 1, 4, 0, 0}), elements(list));
  list.resize(1);
  EXPECT_EQ((std::vector<int>{0}), elements(list));
  EXPECT_EQ((std::vector<OdUInt32>{1}), pageCounts(list));
  OdLinkedArray<int> copy(list);
  list.clear();
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(0u, list.numPages());
  EXPECT_TRUE(list.start() == list.finish());
  EXPECT_EQ((std::vector<int>{0}), elements(copy));
  list.assign(OdArray<int>(copy.toArray()));
  EXPECT_EQ((std::vector<int>{0}), elements(list));
}

TEST(OdLinkedArray, PositionsWalkAcrossPagesBothWaysAndAPositionPastItsCountRaises)
{
  OdLinkedArray<int> list(3);
  for (int i = 0; i < 7; ++i) list.append(i);
  std::vector<int> forward, backward;
  for (OdLinkedArray<int>::Position at = list.start(); at.valid(); at.forward()) forward.push_back(at.value());
  OdLinkedArray<int>::Position at = list.finish();
  for (at.backward(); at.valid(); at.backward()) backward.push_back(at.value());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), forward);
  EXPECT_EQ((std::vector<int>{6, 5, 4, 3, 2, 1, 0}), backward);
  // Stepping back from the first element leaves an invalid position.
  EXPECT_FALSE(at.valid());
  OdLinkedArray<int>::Position jump = list.start();
  jump.forward(5);
  EXPECT_EQ(5, jump.value());
  jump.backward(4);
  EXPECT_EQ(1, jump.value());
  const OdLinkedArray<int>::Position past(list.firstPage(), 3);
  EXPECT_THROW(past.value(), OdError_InvalidIndex);
  EXPECT_THROW(list.at(7), OdError_InvalidIndex);
  EXPECT_THROW(list.insertAt(8, 1), OdError_InvalidIndex);
  OdLinkedArray<int> empty;
  EXPECT_THROW(empty.removeLast(), OdError_InvalidIndex);
  EXPECT_THROW(empty.last(), OdError_InvalidIndex);
}

namespace
{
// A walk registered over a list: what it was handed when the list changed.
struct RecordingWalk : OdLinkedArray<int>::Walk
{
  std::shared_ptr<const OdLinkedArray<int>> copy;
  int frozen = 0;
  void freeze(const std::shared_ptr<const OdLinkedArray<int>>& c) override
  {
    copy = c;
    ++frozen;
  }
};
}  // namespace

// Every kind of change counts and first hands the registered walks one shared copy of the
// elements as they were; a walk that ended, or one already handed its copy, gets nothing more.
TEST(OdLinkedArray, AChangeCountsAndFirstHandsTheRegisteredWalksTheElementsAsTheyWere)
{
  const struct
  {
    const char* what;
    void (*change)(OdLinkedArray<int>&);
  } cases[] = {
      {"append", [](OdLinkedArray<int>& l) { l.append(9); }},
      {"insert", [](OdLinkedArray<int>& l) { l.insertAt(1u, 9); }},
      {"remove", [](OdLinkedArray<int>& l) { l.removeAt(0u); }},
      {"set", [](OdLinkedArray<int>& l) { l.setAt(l.start(), 9); }},
      {"clear", [](OdLinkedArray<int>& l) { l.clear(); }},
      {"assign", [](OdLinkedArray<int>& l) { l.assign(OdArray<int>()); }},
      {"copy assignment", [](OdLinkedArray<int>& l) { l = OdLinkedArray<int>(3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OdLinkedArray<int> list(2);
    for (int i = 0; i < 5; ++i) list.append(i);
    RecordingWalk first, second, ended;
    list.startWalk(&first);
    list.startWalk(&second);
    list.startWalk(&ended);
    list.endWalk(&ended);
    const OdUInt32 before = list.changeCount();
    c.change(list);
    EXPECT_LT(before, list.changeCount());
    EXPECT_EQ(1, first.frozen);
    ASSERT_TRUE(first.copy);
    EXPECT_EQ(first.copy, second.copy);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), elements(*first.copy));
    EXPECT_EQ(0, ended.frozen);
    list.append(7);
    EXPECT_EQ(1, first.frozen);
  }
  // A list that goes hands its walks their copy as well.
  RecordingWalk walk;
  {
    OdLinkedArray<int> list;
    list.append(1);
    list.startWalk(&walk);
  }
  ASSERT_TRUE(walk.copy);
  EXPECT_EQ((std::vector<int>{1}), elements(*walk.copy));
}

// The page size and the change count share one word (the list is embedded in many objects):
// a page size is 1 to 65535, and the changes counted leave it as it was.
TEST(OdLinkedArray, ThePageSizeIsKeptBesideTheChangeCount)
{
  const struct
  {
    OdUInt32 given;
    OdUInt32 kept;
  } cases[] = {{0, 1}, {1, 1}, {16, 16}, {65535, 65535}, {70000, 65535}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    OdLinkedArray<int> list(c.given);
    EXPECT_EQ(c.kept, list.pageSize());
    for (int i = 0; i < 3; ++i) list.append(i);
    list.removeAt(0u);
    EXPECT_EQ(4u, list.changeCount());
    EXPECT_EQ(c.kept, list.pageSize());
    EXPECT_EQ(c.kept, OdLinkedArray<int>(list).pageSize());
    EXPECT_EQ((std::vector<int>{1, 2}), elements(list));
  }
  EXPECT_LE(sizeof(OdLinkedArray<int>), 3 * sizeof(void*));
}

// Assigning a list of another page size moves its elements one by one: the list counts the
// emptying and the move, one change each, however many elements come.
TEST(OdLinkedArray, AnAssignmentAcrossPageSizesCountsOneChangeForTheMove)
{
  OdLinkedArray<int> source(3);
  for (int i = 0; i < 7; ++i) source.append(i);
  OdLinkedArray<int> list(2);
  list.append(9);
  const OdUInt32 before = list.changeCount();
  list = source;
  EXPECT_EQ(before + 2, list.changeCount());
  EXPECT_EQ(2u, list.pageSize());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), elements(list));
}
