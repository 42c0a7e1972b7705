// Tests of OdArray: growth, copy on write, index checks and element lifetimes.
#include <gtest/gtest.h>
#include <vector>
#include "runtime/OdArray.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdString.h"
#if defined(MC_SANITIZED_BUILD)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{
struct GrowCase
{
  const char* name;
  int growStep;  // 1 = default-constructed array
  int appends;
  unsigned capacity;
};
const GrowCase kGrowCases[] = {
    {"default, 1 element", 1, 1, 1},
    {"default, 2 elements", 1, 2, 3},
    {"default, 4 elements", 1, 4, 9},
    {"grow step 0 means 8", 0, 5, 8},
    {"grow step 10, 11 elements", 10, 11, 20},
    {"percent 100", -100, 3, 4},
};

template <class Array>
void checkGrowth()
{
  for (const GrowCase& c : kGrowCases) {
    SCOPED_TRACE(c.name);
    Array a = c.growStep == 1 ? Array() : Array(0, c.growStep);
    for (int i = 0; i < c.appends; ++i) a.append(i);
    EXPECT_EQ(c.capacity, a.physicalLength());
    for (int i = 0; i < c.appends; ++i) EXPECT_EQ(i, a[i]);
  }
}

// The capacity after each table row's appends, with the default allocator and the plain
// memory one, and the elements in order (checkGrowth asserts both).
TEST(OdArray, CapacityFollowsGrowStep)
{
  ASSERT_GT(std::size(kGrowCases), 0u);
  checkGrowth<OdArray<int, OdMemoryAllocator<int>>>();
  checkGrowth<OdArray<int>>();
}

TEST(OdArray, SharedBufferDetachesOnFirstWrite)
{
  OdArray<int> a;
  a.append(1).append(2).append(3);
  OdArray<int> b = a;
  EXPECT_TRUE(a.isShared());
  EXPECT_EQ(a.getPtr(), b.getPtr());
  b[0] = 9;
  EXPECT_EQ(1, a[0]);
  EXPECT_EQ(9, b[0]);
  EXPECT_FALSE(a.isShared());
  OdArray<int> c = a;
  c.clear();
  EXPECT_EQ(3u, a.length());
  EXPECT_TRUE(c.isEmpty());
  OdArray<int> d = a;
  d.resize(1);
  EXPECT_EQ(3u, a.length());
}

TEST(OdArray, InsertingOwnElementSurvivesGrowthAndShift)
{
  for (int reserve : {0, 16}) {
    SCOPED_TRACE(reserve);
    OdArray<OdString> a(reserve, -200);
    a.append(OdString(OD_T("x"))).append(OdString(OD_T("y")));
    a.insertAt(0, a[1]);
    a.insertAt(0, a[2]);
    ASSERT_EQ(4u, a.length());
    EXPECT_EQ(OdString(OD_T("y")), a[0]);
    EXPECT_EQ(OdString(OD_T("y")), a[1]);
    EXPECT_EQ(OdString(OD_T("x")), a[2]);
    EXPECT_EQ(OdString(OD_T("y")), a[3]);
    OdArray<int, OdMemoryAllocator<int>> m;
    m.append(5);
    for (int i = 0; i < 6; ++i) m.insertAt(0, m[m.length() - 1]);
    for (unsigned i = 0; i < m.length(); ++i) EXPECT_EQ(5, m[i]);
  }
}

TEST(OdArray, IndexErrors)
{
  OdArray<int> a;
  a.append(1);
  EXPECT_THROW(a.at(1), OdError_InvalidIndex);
  EXPECT_THROW(static_cast<const OdArray<int>&>(a).getAt(1), OdError_InvalidIndex);
  a.insertAt(1, 2);  // equal to the length: appends
  EXPECT_EQ(2, a[1]);
  try {
    a.insertAt(3, 0);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  EXPECT_THROW(a.removeSubArray(2, 2), OdError);
  EXPECT_THROW(a.removeSubArray(1, 0), OdError);
  const int range[] = {7, 8};
  try {
    a.insertRange(3, range, range + 2);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_THROW(a.insertRange(0, range + 2, range), OdError);
  unsigned found = 0;
  EXPECT_THROW(a.find(1, found, 2), OdError_InvalidIndex);
  EXPECT_FALSE(OdArray<int>().find(1, found, 5));
  EXPECT_EQ(2u, a.length());  // nothing changed by the failures
}

TEST(OdArray, RangeOperationsMatchAVector)
{
  std::vector<int> ref = {0, 1, 2, 3, 4};
  OdArray<int> a;
  for (int v : ref) a.append(v);
  const int extra[] = {10, 11, 12};
  for (unsigned at : {0u, 2u, 5u}) {
    OdArray<int> b = a;
    std::vector<int> r = ref;
    b.insertRange(at, extra, extra + 3);
    r.insert(r.begin() + at, extra, extra + 3);
    ASSERT_EQ(r.size(), b.length());
    for (unsigned i = 0; i < b.length(); ++i) EXPECT_EQ(r[i], b[i]) << "at " << at << " i " << i;
  }
  a.removeSubArray(1, 2);
  EXPECT_EQ((std::vector<int>{0, 3, 4}), std::vector<int>(a.begin(), a.end()));
  a.removeSubArray(1, 99);  // a last index past the end is cut there
  EXPECT_EQ(1u, a.length());
  OdArray<int> e;
  for (int v : ref) e.append(v);
  int* where = e.erase(e.begin() + 1, e.begin() + 3);
  EXPECT_EQ(3, *where);
  EXPECT_EQ(3u, e.length());
  unsigned index = 0;
  EXPECT_TRUE(e.find(4, index));
  EXPECT_EQ(2u, index);
}

TEST(OdArray, PhysicalLengthAndEmptyBuffer)
{
  OdArray<double> a;
  EXPECT_EQ(nullptr, a.getPtr());
  EXPECT_EQ(nullptr, a.begin());
  a.resizeWithValue(4, 1.5);
  a.setPhysicalLength(2);
  EXPECT_EQ(2u, a.length());
  EXPECT_EQ(2u, a.physicalLength());
  a.setPhysicalLength(0);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(OdArray<double>().getPtr(), a.getPtr());
  EXPECT_TRUE(a.isShared());  // the shared empty buffer always counts as shared
  EXPECT_EQ(-200, a.growLength());
}

std::vector<int> g_destroyOrder;
struct Tracked
{
  int id = -1;
  Tracked() = default;
  explicit Tracked(int i) : id(i) {}
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked&) = default;
  ~Tracked()
  {
    if (id >= 0) g_destroyOrder.push_back(id);
  }
  bool operator==(const Tracked& o) const { return id == o.id; }
};

TEST(OdArray, LastHolderDestroysObjectsFromLastToFirst)
{
  {
    OdArray<Tracked> a(3, 8);
    for (int i = 0; i < 3; ++i) a.append(Tracked(i));
    OdArray<Tracked> b = a;
    g_destroyOrder.clear();
    a = OdArray<Tracked>();
    EXPECT_TRUE(g_destroyOrder.empty());  // b still holds the buffer
  }
  EXPECT_EQ((std::vector<int>{2, 1, 0}), g_destroyOrder);
}

TEST(OdArray, HugeRequestsGiveOutOfMemory)
{
  OdArray<double, OdMemoryAllocator<double>> a;
  try {
    a.resize(0x7FFFFFF0u);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eOutOfMemory, e.code());
  }
  EXPECT_TRUE(a.isEmpty());
}
}  // namespace

// An array whose buffer holds no element points just past the buffer's header; the block must
// reach past that point, or the leak checker takes a live buffer for a leak.
// Clearing an array that holds the shared empty buffer keeps it: no buffer is made for nothing.
TEST(OdArray, ClearingAnEmptyArrayMakesNoBuffer)
{
  OdArray<int> a;
  a.clear();
  EXPECT_TRUE(a.isShared());  // still the shared empty buffer
  EXPECT_EQ(0u, a.physicalLength());
  a.append(3);
  ASSERT_EQ(1u, a.size());
  EXPECT_EQ(3, a[0]);
  a.clear();
  EXPECT_TRUE(a.isEmpty());
  EXPECT_FALSE(a.isShared());  // an own buffer keeps its room
}

TEST(OdArray, EmptyOwnBufferIsSeenAsReferenced)
{
#if !defined(MC_SANITIZED_BUILD)
  GTEST_SKIP() << "needs the leak checker of the sanitizer build";
#else
  static OdArray<int>* s_kept = new OdArray<int>;  // reachable from a static while the check runs
  s_kept->setGrowLength(5);                          // an own buffer of capacity 0
  ASSERT_FALSE(s_kept->isShared());
  EXPECT_EQ(0, __lsan_do_recoverable_leak_check());
#endif
}

// Growing for overwrite keeps the elements there were, cuts like resize, and gives a copy that
// shares the buffer a buffer of its own (the other keeps its elements).
TEST(OdArray, ResizeForOverwriteKeepsTheElementsAndDetachesAShare)
{
  OdArray<OdUInt8> a;
  for (OdUInt8 v : {1, 2, 3}) a.append(v);
  OdArray<OdUInt8> shared = a;
  a.resizeForOverwrite(6);
  ASSERT_EQ(6u, a.length());
  EXPECT_EQ(3u, shared.length());
  for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(OdUInt8(i + 1), a[i]);
  OdUInt8* p = a.begin();
  p[3] = 4;
  p[4] = 5;
  p[5] = 6;
  EXPECT_EQ((std::vector<OdUInt8>{1, 2, 3}), std::vector<OdUInt8>(shared.begin(), shared.end()));
  a.resizeForOverwrite(2);
  EXPECT_EQ((std::vector<OdUInt8>{1, 2}), std::vector<OdUInt8>(a.begin(), a.end()));
  OdArray<OdUInt8> empty;
  empty.resizeForOverwrite(0);
  EXPECT_TRUE(empty.isEmpty());
}
