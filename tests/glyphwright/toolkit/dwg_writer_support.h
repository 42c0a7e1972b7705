// Test support of the R13-R2000 DWG writers: a bit-stream reader (most significant bit of
// each byte first) and a fixture with a drawing and a DWG save target in the scratch folder.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "glyphwright/toolkit/save_target.h"
#include "glyphwright/toolkit/toolkit.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"

struct dwg_bit_reader {
  std::vector<uint8_t> b;
  size_t pos;
  uint32_t bits(int n)
  {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i, ++pos) v = (v << 1) | ((b.at(pos / 8) >> (7 - pos % 8)) & 1);
    return v;
  }
  uint8_t rc() { return uint8_t(bits(8)); }
  uint16_t rs()
  {
    uint16_t lo = rc();
    return uint16_t(lo | rc() << 8);
  }
  uint32_t rl()
  {
    uint32_t lo = rs();
    return lo | uint32_t(rs()) << 16;
  }
  double rd()
  {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(rc()) << (8 * i);
    double x;
    std::memcpy(&x, &v, 8);
    return x;
  }
  int32_t bs()
  {
    switch (bits(2)) {
      case 0: return int16_t(rs());
      case 1: return rc();
      case 2: return 0;
      default: return 256;
    }
  }
  int32_t bl()
  {
    switch (bits(2)) {
      case 0: return int32_t(rl());
      case 1: return rc();
      default: return 0;
    }
  }
  double bd()
  {
    switch (bits(2)) {
      case 0: return rd();
      case 1: return 1.0;
      default: return 0.0;
    }
  }
  std::string t()
  {
    int32_t n = bs();
    std::string s;
    for (int32_t i = 0; i < n; ++i) s += char(rc());
    return s;
  }
  // First byte (code << 4 | size) in `first`, the handle as returned value.
  uint64_t h(uint8_t* first)
  {
    *first = rc();
    uint64_t v = 0;
    for (int i = 0; i < (*first & 15); ++i) v = v << 8 | rc();
    return v;
  }
  // The reference code alone in `code`.
  uint64_t h(int* code)
  {
    uint8_t first;
    uint64_t v = h(&first);
    *code = first >> 4;
    return v;
  }
};

class DwgWriterTest : public ToolkitTest {
 protected:
  void SetUp() override
  {
    ToolkitTest::SetUp();
    d_ = create_drawing(nullptr, nullptr, 0, 7);
    ASSERT_NE(d_, nullptr);
  }
  void TearDown() override
  {
    free_drawing(d_);
    ToolkitTest::TearDown();
  }
  // A save target of release `v` with the drawing's header.
  save_target* open(int16_t v, const std::string& name)
  {
    path_ = scratch(name);
    save_target* t = save_target_open(path_.c_str(), v, OUT_DWG);
    if (t) {
      *t->header = d_->header;
      save_target_set_release(t, v, t->header);
    }
    return t;
  }
  // Closes and frees the target; the bytes written.
  std::vector<uint8_t> close(save_target* t)
  {
    EXPECT_EQ(save_target_close(t), 1);
    save_target_free(t);
    std::string s = read_file(path_);
    return std::vector<uint8_t>(s.begin(), s.end());
  }
  tk_drawing* d_ = nullptr;
  std::string path_;
};
