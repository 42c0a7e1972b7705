// The one-pointer array the drawing's records keep their bytes and handles in: it behaves as
// a std::vector does for what the toolkit asks of it, including a range taken from itself.
#include <gtest/gtest.h>

#include <vector>

#include "glyphwright/toolkit/model/compact_vector.h"

TEST(CompactVector, HoldsWhatAVectorHoldsThroughEveryEdit)
{
  static_assert(sizeof(compact_vector<uint64_t>) == sizeof(void*), "one pointer in the record");
  compact_vector<uint8_t> c;
  std::vector<uint8_t> v;
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.data(), nullptr);
  for (uint8_t i = 0; i < 40; ++i) {
    c.push_back(i);
    v.push_back(i);
  }
  const uint8_t more[] = {200, 201, 202};
  c.insert(c.begin() + 5, more, more + 3);
  v.insert(v.begin() + 5, more, more + 3);
  // A range of the array itself, inserted where it must grow.
  c.shrink_to_fit();
  c.insert(c.end(), c.begin(), c.begin() + 10);
  v.insert(v.end(), v.begin(), v.begin() + 10);
  c.erase(c.begin() + 1, c.begin() + 4);
  v.erase(v.begin() + 1, v.begin() + 4);
  c.resize(60, 7);
  v.resize(60, 7);
  c.pop_back();
  v.pop_back();
  EXPECT_TRUE(c == v);
  EXPECT_EQ(std::vector<uint8_t>(c.begin(), c.end()), v);

  compact_vector<uint8_t> copy = c;
  copy[0] = 99;
  EXPECT_NE(c[0], 99) << "copies are deep";
  compact_vector<uint8_t> moved = std::move(copy);
  EXPECT_EQ(moved[0], 99);
  EXPECT_TRUE(copy.empty());
  moved.swap(c);
  EXPECT_EQ(c[0], 99);
  c.clear();
  EXPECT_TRUE(c.empty());
  c.shrink_to_fit();
  EXPECT_EQ(c.capacity(), 0u);
  c = {1, 2, 3};
  EXPECT_TRUE(c == (std::vector<uint8_t>{1, 2, 3}));
}
