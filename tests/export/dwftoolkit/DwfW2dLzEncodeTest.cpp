// The LZ scheme of compressed W2D streams, written: the example of the scheme comes out byte
// for byte, and every kind of input (empty, runs that copy over themselves, literal runs longer
// than one code byte holds, copies from the far end of the window, bytes that do not repeat)
// expands back to itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "export/dwftoolkit/DwfW2dLz.h"

namespace {

std::string expanded(const std::string& encoded, bool& ok)
{
  std::string out;
  const DwfW2dLzResult r = dwfW2dLzDecode(encoded.data(), encoded.size(), out, 1u << 26);
  ok = r.ok && r.consumed == encoded.size();
  return out;
}

TEST(DwfW2dLzEncode, TheSchemesExampleComesOutByteForByte)
{
  const std::string text = "SHE SELLS SEASHELLS BY THE SEASHORE";
  const std::string expected = std::string("\x2F\x00", 2) + "SHE SELLS SEASH" + std::string("\x09\x00", 2) + "\x24" +
                               "BY T" + std::string("\x16\x00", 2) + "\x06" + "ASHORE" + std::string(1, '\0');
  EXPECT_EQ(expected, dwfW2dLzEncode(text.data(), text.size()));
}

TEST(DwfW2dLzEncode, EveryInputExpandsBackToItself)
{
  std::uint32_t seed = 12345;
  const auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return char(seed >> 24);
  };
  std::string noise;
  for (int i = 0; i < 300000; ++i) noise += next();
  // A block of noise again 65,536 bytes after its start: the copy reaches back the whole window.
  std::string far;
  for (int i = 0; i < 1000; ++i) far += next();
  far += std::string(65536 - 1000, 'x');
  far += far.substr(0, 1000);
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "L 100," + std::to_string(i % 977) + " 200," + std::to_string(i % 313) + "\n";
  const struct Case
  {
    const char* what;
    std::string input;
    double atMost;  // the encoded size over the input's
  } cases[] = {
      {"nothing", "", 0},
      {"one byte", "a", 0},
      {"three bytes, shorter than any copy", "abc", 0},
      {"a run that copies over itself", std::string(5000, 'a'), 0.02},
      {"noise: literal runs longer than one code byte", noise, 1.01},
      {"copies from the far end of the window", far, 0.1},
      {"stream text", lines, 0.4},
  };
  for (const Case& c : cases) {
    const std::string encoded = dwfW2dLzEncode(c.input.data(), c.input.size());
    bool ok = false;
    EXPECT_EQ(c.input, expanded(encoded, ok)) << c.what;
    EXPECT_TRUE(ok) << c.what;
    ASSERT_FALSE(encoded.empty()) << c.what;
    EXPECT_EQ('\0', encoded.back()) << c.what << ": the end code";
    if (c.atMost > 0) {
      EXPECT_LE(double(encoded.size()), c.atMost * double(c.input.size()) + 16) << c.what;
    }
  }
}

}  // namespace
