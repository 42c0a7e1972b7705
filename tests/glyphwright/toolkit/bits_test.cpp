// DWG bit writer, CRC, modular chars, proxy streams, extended data and reading helpers.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>
#include "glyphwright/toolkit/load/proxy_stream.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "toolkit_fixture.h"

namespace {

// Bits written by `put` on a fresh writer, as a string of 0 and 1.
template <class F>
std::string bits_of(F put)
{
  bit_writer w = bit_writer();
  uint8_t buffer[BW_BUFFER_SIZE];
  w.buffer = buffer;
  // The bits_put_* calls in `put` name no writer. They reach `w` through g_bits_active, so the
  // reset has to come after the buffer is set and before `put` runs.
  bits_reset(&w);
  put();
  int64_t n = bits_written(&w);
  std::string s;
  // Bit i sits in byte i / 8, high bit first: i = 10 is byte 1, shifted right by 5. Only the work
  // buffer is read, so `put` must write no more than BW_BUFFER_SIZE bytes here; bytes_of covers
  // longer output.
  for (int64_t i = 0; i < n; ++i) s += (buffer[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
  delete w.spill;
  // `w` and its buffer end with this function, so the global must not keep pointing at them.
  g_bits_active = nullptr;
  return s;
}

// The bits of each byte, high bit first, through bits_put_bit: what the byte writers must leave.
void put_bit_by_bit(std::initializer_list<uint8_t> bytes)
{
  for (uint8_t b : bytes)
    for (int i = 7; i >= 0; --i) bits_put_bit((b >> i) & 1);
}

// Every byte a writer holds after `put`: its spilled buffers, then its work buffer.
template <class F>
std::vector<uint8_t> bytes_of(F put)
{
  bit_writer w = bit_writer();
  std::vector<uint8_t> buffer(BW_BUFFER_SIZE);
  w.buffer = buffer.data();
  bits_reset(&w);
  put();
  std::vector<uint8_t> all;
  if (w.spill) all = std::vector<uint8_t>(w.spill->bytes.begin(), w.spill->bytes.end());
  // The spilled bytes were written first, so they go in front. The work buffer adds just its used
  // bytes, the last of which may be partly filled.
  all.insert(all.end(), buffer.begin(), buffer.begin() + long(bits_used_bytes(&w)));
  delete w.spill;
  g_bits_active = nullptr;
  return all;
}

}  // namespace

TEST_F(ToolkitTest, RawValuesAtEveryBitPositionAreTheirBitsInOrder)
{
  // Leads 0 to 7 put the values at each bit position within a byte; 8 and 9 repeat the first two
  // positions one byte further on.
  for (int lead = 0; lead <= 9; ++lead) {
    SCOPED_TRACE("bits before the values: " + std::to_string(lead));
    auto before = [lead] {
      // The lead alternates 1, 0, 1, ..., so a value that overwrites or shifts the bits already in
      // its first byte changes the result.
      for (int i = 0; i < lead; ++i) bits_put_bit(i % 2 == 0);
    };
    EXPECT_EQ(bits_of([&] {
                before();
                bits_put_rc(0xA5);
                bits_put_rs(0x1234);
                bits_put_rl(0x12345678);
                bits_put_rd(1.0);
                // The second argument carries the code in its high four bits. The writer adds the
                // byte count in the low four: 0x50 with two bytes of handle gives 0x52.
                bits_put_handle(0x1234, 0x50);
              }),
              bits_of([&] {
                before();
                put_bit_by_bit({0xA5, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12});
                put_bit_by_bit({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // 1.0, low byte first
                put_bit_by_bit({0x52, 0x12, 0x34});               // code 5, two bytes, high first
              }));
  }
}

TEST_F(ToolkitTest, RawValuesAcrossAFullBufferAreTheirBitsInOrder)
{
  // A value whose bytes straddle the end of the work buffer, at a bit position that is not a
  // byte's start: its first bits end one buffer, the rest start the next.
  for (int short_of_full : {3, 8, 11}) {
    // With 3 bits left, the 32-bit value splits 3 and 29. With 8 its first byte exactly ends the
    // buffer, and with 11 it splits inside the second byte, 8 + 3 bits before and 21 after.
    SCOPED_TRACE("bits short of a full buffer: " + std::to_string(short_of_full));
    auto fill = [short_of_full] {
      for (int64_t i = 0; i < int64_t(BW_BUFFER_SIZE) * 8 - short_of_full; ++i) bits_put_bit(i % 3 == 0);
    };
    EXPECT_EQ(bytes_of([&] {
                fill();
                bits_put_rl(int32_t(0x89ABCDEF));
                // One more bit after the value shows that the write position is right as well as
                // the bytes.
                bits_put_bit(1);
              }),
              bytes_of([&] {
                fill();
                put_bit_by_bit({0xEF, 0xCD, 0xAB, 0x89});
                bits_put_bit(1);
              }));
  }
}

TEST_F(ToolkitTest, BitCodes)
{
  // Two bits choose the form of a short: 10 is 0, 11 is 256, 01 is followed by one byte, and 00 by
  // two bytes, low byte first. So 255 takes 10 bits, while 257 and -1 fit no shorter form and take
  // 18.
  EXPECT_EQ(bits_of([] { bits_put_bs(0); }), "10");
  EXPECT_EQ(bits_of([] { bits_put_bs(256); }), "11");
  EXPECT_EQ(bits_of([] { bits_put_bs(255); }), "0111111111");
  EXPECT_EQ(bits_of([] { bits_put_bs(257); }), "00" "00000001" "00000001");
  EXPECT_EQ(bits_of([] { bits_put_bs(-1); }), "00" "11111111" "11111111");
  // There is no short form for -1: 2 code bits and all 32 value bits.
  EXPECT_EQ(bits_of([] { bits_put_bl(-1); }).size(), 34u);
  EXPECT_EQ(bits_of([] { bits_put_bd(1.0); }), "01");
  EXPECT_EQ(bits_of([] { bits_put_bd(0.0); }), "10");
  // -0.0 compares equal to 0.0, so a plain comparison would pick the two-bit code and lose the
  // sign. It must take the full form, 2 + 64 bits.
  EXPECT_EQ(bits_of([] { bits_put_bd(-0.0); }).size(), 66u);
  // An empty text is just its length, the short 0, with no characters after it.
  EXPECT_EQ(bits_of([] { bits_put_text(""); }), "10");
  // A handle one above the reference (0x21 against 0x20) is code 6 with a byte count of 0, and one
  // below (0x1F) is code 8. Neither stores handle bytes, and the 0x40 passed in does not show in
  // the result.
  EXPECT_EQ(bits_of([] { bits_put_rel_handle(0x21, 0x20, 0x40); }), "01100000");
  EXPECT_EQ(bits_of([] { bits_put_rel_handle(0x1F, 0x20, 0x40); }), "10000000");
  const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(bits_of([&] { bits_put_bytes(bytes, 6); }), bits_of([&] {
              for (uint8_t b : bytes) bits_put_rc(b);
            }));
  // A single leading bit puts the block off a byte boundary, where its bytes cannot be copied
  // straight into the buffer.
  EXPECT_EQ(bits_of([&] { bits_put_bit(1); bits_put_bytes(bytes, 6); }), bits_of([&] {
              bits_put_bit(1);
              for (uint8_t b : bytes) bits_put_rc(b);
            }));
}

TEST_F(ToolkitTest, FullBufferSpillsOnlyWithTheNextBit)
{
  bit_writer w = bit_writer();
  static uint8_t buffer[BW_BUFFER_SIZE];
  w.buffer = buffer;
  bits_reset(&w);
  std::vector<uint8_t> block(BW_BUFFER_SIZE, 0xA5);
  // This fills the buffer to its last bit. It must stay in place until another bit needs room, so
  // full_count is still 0 and all bytes count as used.
  bits_put_bytes(block.data(), block.size());
  EXPECT_EQ(w.full_count, 0);
  EXPECT_EQ(bits_used_bytes(&w), size_t(BW_BUFFER_SIZE));
  bits_put_bit(1);
  EXPECT_EQ(w.full_count, 1);
  ASSERT_NE(w.spill, nullptr);
  EXPECT_EQ(w.spill->bytes.size(), size_t(BW_BUFFER_SIZE));
  // The total covers the spilled buffer as well as the one bit in the fresh buffer.
  EXPECT_EQ(bits_written(&w), int64_t(BW_BUFFER_SIZE) * 8 + 1);
  delete w.spill;
  g_bits_active = nullptr;
}

TEST_F(ToolkitTest, CrcAndModularChars)
{
  const uint8_t text[9] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(dwg_crc16(0, text, 9), 0xBB3D);  // CRC-16/ARC check value
  uint8_t out[12];
  // A handle delta is stored 7 bits to a byte, low group first, with 0x80 set on bytes that have
  // another after them. 0x80 becomes 0x80 0x01, and 0x4000, which is 1 shifted left by 14, needs a
  // third byte.
  EXPECT_EQ(mc_encode_handle_delta(out, 1), 1);
  EXPECT_EQ(out[0], 0x01);
  EXPECT_EQ(mc_encode_handle_delta(out, 0x80), 2);
  EXPECT_EQ(out[0], 0x80);
  EXPECT_EQ(out[1], 0x01);
  EXPECT_EQ(mc_encode_handle_delta(out, 0x4000), 3);
  EXPECT_EQ(out[2], 0x01);
  // In an offset delta the last byte gives up 0x40 for the sign and keeps 6 value bits. So -1 is
  // 0x41, while 64 needs a second byte, 0xC0 0x00, and -64 differs only in that byte, 0x40.
  EXPECT_EQ(mc_encode_offset_delta(out, -1), 1);
  EXPECT_EQ(out[0], 0x41);
  EXPECT_EQ(mc_encode_offset_delta(out, 64), 2);
  EXPECT_EQ(out[0], 0xC0);
  EXPECT_EQ(out[1], 0x00);
  EXPECT_EQ(mc_encode_offset_delta(out, -64), 2);
  EXPECT_EQ(out[1], 0x40);
  // The signed reader takes back what the encoder wrote.
  for (int32_t v : {0, 1, -1, 63, 64, -64, 1000, -100000, 0x7FFFFFF}) {
    // The values sit on both sides of the one-byte limit, 63 and 64. 0x7FFFFFF is the largest that
    // fits four bytes: 7 + 7 + 7 + 6 = 27 bits.
    int n = mc_encode_offset_delta(out, v);
    FILE* f = std::tmpfile();
    std::fwrite(out, 1, size_t(n), f);
    // The stream was just written, so it must be repositioned before it can be read.
    std::rewind(f);
    int32_t back = 0;
    ASSERT_EQ(mc_read_signed(f, &back), 1);
    EXPECT_EQ(back, v);
    std::fclose(f);
  }
  uint8_t h[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  handle_reverse(h);
  EXPECT_EQ(h[0], 8);
  EXPECT_EQ(h[7], 1);
}

TEST_F(ToolkitTest, ProxyStreamLengths)
{
  byte_store out;
  proxy_stream* s = proxy_stream_open(nullptr);
  ASSERT_NE(s, nullptr);
  // Closing returns the length in bits, not bytes; a stream with nothing written gives 0 and
  // leaves the store empty.
  EXPECT_EQ(proxy_stream_close(s, &out), 0);
  EXPECT_TRUE(out.bytes.empty());
  s = proxy_stream_open(nullptr);
  std::vector<uint8_t> block(16384, 7);
  bits_put_bytes(block.data(), block.size());
  // 16384 bytes * 8 = 131072 bits.
  EXPECT_EQ(proxy_stream_close(s, &out), 131072);
  EXPECT_EQ(out.bytes.size(), 16384u);
  s = proxy_stream_open(nullptr);
  proxy_put_bs(0);
  proxy_put_text("AB");
  // The short 0 takes 2 bits, the text length 2 takes 10, and the two characters take 16.
  EXPECT_EQ(proxy_stream_close(s, &out), 2 + 10 + 16);
}

TEST_F(ToolkitTest, ExtendedDataReaderForms)
{
  byte_store s;
  const double p[3] = {1, 2, 3};
  ASSERT_TRUE(xdata_add_app(&s, "APP") && xdata_add_brace(&s, 1) && xdata_add_string(&s, "hi") &&
              xdata_add_point(&s, 1011, p) && xdata_add_real(&s, 1040, 2.5) && xdata_add_int32(&s, -5) &&
              xdata_add_handle(&s, 0xAB) && xdata_add_brace(&s, 0));
  // xdata_read_item is given only the item to fill, so the store and its format come from the
  // latest rewind. Each buffer needs its own rewind before reading.
  xdata_read_rewind(&s, XD_DXF);
  xdata_item it;
  std::vector<int> codes;
  while (xdata_read_item(&it)) codes.push_back(it.code);
  EXPECT_EQ(codes, (std::vector<int>{1001, 1002, 1000, 1011, 1040, 1071, 1005, 1002}));
  // Brace bytes: 0 opens, anything else closes; an unknown type byte ends the data.
  byte_store r12;
  // Type byte 2 is a brace with one value byte after it, so this reads as 2 0, then 2 9, then the
  // unknown type 99.
  const uint8_t raw[] = {2, 0, 2, 9, 99};
  store_append(&r12, raw, sizeof raw);
  xdata_read_rewind(&r12, XD_R12_DWG);
  ASSERT_EQ(xdata_read_item(&it), 1);
  EXPECT_EQ(it.ch, '{');
  ASSERT_EQ(xdata_read_item(&it), 1);
  EXPECT_EQ(it.ch, '}');
  EXPECT_EQ(xdata_read_item(&it), 0);
  // An R13 buffer that starts with a group size of 0 has no items.
  byte_store r13;
  const uint8_t zero[] = {0, 0};
  store_append(&r13, zero, 2);
  xdata_read_rewind(&r13, XD_R13_DWG);
  EXPECT_EQ(xdata_read_item(&it), 0);
  // An R13 group: size, application handle, items.
  byte_store g;
  // The size 3 counts the item bytes alone: type 70 and its two-byte value 5. The handle between
  // them, one byte long with value 0x12, is not counted. The closing 0 0 is a group size of 0,
  // which ends the data.
  const uint8_t grp[] = {3, 0, 0x01, 0x12, 70, 5, 0, 0, 0};
  store_append(&g, grp, sizeof grp);
  xdata_read_rewind(&g, XD_R13_DWG);
  ASSERT_EQ(xdata_read_item(&it), 1);
  EXPECT_EQ(it.code, 1001);
  EXPECT_EQ(it.handle, 0x12u);
  ASSERT_EQ(xdata_read_item(&it), 1);
  EXPECT_EQ(it.code, 1070);
  EXPECT_EQ(it.i, 5);
  EXPECT_EQ(xdata_read_item(&it), 0);
}

TEST_F(ToolkitTest, GroupReaderLinesAndValues)
{
  std::string path = scratch("r.dxf");
  FILE* f = std::fopen(path.c_str(), "wb");
  // The 999 comment group is skipped, the spaces after NAME are dropped, and 1A is read as a
  // hexadecimal handle. The last code is a digit 1 and a letter O, so that read fails with an
  // error rather than as an end of file.
  std::fputs(" 10\r\n1.5\r\n999\r\ncomment\r\n  2\r\nNAME   \r\n  5\r\n1A\r\n1O\r\nx\r\n", f);
  std::fclose(f);
  dxf_reader r;
  ASSERT_EQ(dxf_reader_open(&r, path.c_str()), 1);
  ASSERT_EQ(dxf_read_group(&r), 1);
  EXPECT_EQ(r.group.code, 10);
  EXPECT_DOUBLE_EQ(r.group.real_value, 1.5);
  ASSERT_EQ(dxf_read_group(&r), 1);
  EXPECT_EQ(r.group.code, 2);
  EXPECT_STREQ(r.group.text, "NAME");
  ASSERT_EQ(dxf_read_group(&r), 1);
  EXPECT_EQ(r.group.handle, 0x1Au);
  EXPECT_EQ(dxf_read_group(&r), 0);
  EXPECT_EQ(toolkit_last_error(), TKE_DXF_NOT_NUMBER);
  dxf_reader_close(&r);
  // Binary R12: the byte 255 announces a two-byte code.
  f = std::fopen(path.c_str(), "wb");
  // 22 bytes of signature, then 255 and the code 0xE8 0x03, low byte first: 0x03E8 = 1000. The
  // text ends at its zero byte.
  const uint8_t bin[] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'B', 'i', 'n', 'a', 'r', 'y', ' ', 'D', 'X', 'F',
                         '\r', '\n', 0x1A, 0, 255, 0xE8, 0x03, 'h', 'i', 0};
  std::fwrite(bin, 1, sizeof bin, f);
  std::fclose(f);
  ASSERT_EQ(dxf_reader_open(&r, path.c_str()), 1);
  // The file holds a single group and no header that could state its release, so the release is
  // set by hand before the first read.
  r.release = 4;
  ASSERT_EQ(dxf_read_group(&r), 1);
  EXPECT_EQ(r.group.code, 1000);
  EXPECT_STREQ(r.group.text, "hi");
  dxf_reader_close(&r);
  EXPECT_EQ(valid_double(INFINITY), 0.0);
  EXPECT_EQ(valid_double(NAN), 0.0);
  // 5e-324 is finite but denormal, and it is turned into 0 just as infinity and NaN are.
  EXPECT_EQ(valid_double(5e-324), 0.0);
  EXPECT_EQ(valid_double(-2.5), -2.5);
  EXPECT_EQ(count_low_bits(5), 2);
  // 0x1F has five bits set, yet the answer is 4: bit 4 adds nothing.
  EXPECT_EQ(count_low_bits(0x1F), 4);
  tk_handle out;
  // The result is 0 when the handle is in the list and the handle itself when it is not.
  handle_in_list(0x10, {0x5, 0x10}, &out);
  EXPECT_EQ(out, 0u);
  handle_in_list(0x11, {0x5, 0x10}, &out);
  EXPECT_EQ(out, 0x11u);
}

// Two files read side by side: each reader keeps its own line and group, so the text of one
// file's group stays as it was while the other file is read.
TEST_F(ToolkitTest, TwoGroupReadersKeepTheirOwnGroups)
{
  const char* texts[2] = {"  0\r\nSECTION\r\n  2\r\nFIRST\r\n 40\r\n2.5\r\n",
                          "  0\r\nTABLE\r\n  2\r\nSECOND\r\n 70\r\n7\r\n"};
  dxf_reader r[2];
  for (int k = 0; k < 2; ++k) {
    // Each reader has its own file, since both stay open at once.
    std::string path = scratch(k ? "two.dxf" : "one.dxf");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(texts[k], f);
    std::fclose(f);
    ASSERT_EQ(dxf_reader_open(&r[k], path.c_str()), 1);
  }
  const char* names[2][2] = {{"SECTION", "FIRST"}, {"TABLE", "SECOND"}};
  for (int step = 0; step < 2; ++step) {
    // Both readers advance before either text is compared, so the first reader's text is checked
    // after the second has read its group.
    ASSERT_EQ(dxf_read_group(&r[0]), 1);
    ASSERT_EQ(dxf_read_group(&r[1]), 1);
    EXPECT_STREQ(r[0].group.text, names[0][step]);
    EXPECT_STREQ(r[1].group.text, names[1][step]);
  }
  ASSERT_EQ(dxf_read_group(&r[0]), 1);
  ASSERT_EQ(dxf_read_group(&r[1]), 1);
  EXPECT_EQ(r[0].group.code, 40);
  EXPECT_DOUBLE_EQ(r[0].group.real_value, 2.5);
  EXPECT_EQ(r[1].group.code, 70);
  EXPECT_EQ(r[1].group.int_value, 7);
  dxf_reader_close(&r[0]);
  dxf_reader_close(&r[1]);
}
