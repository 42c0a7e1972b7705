// Profile functions: the Windows behaviour the settings code relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/ini/profile.h"

namespace {

// Each test gets its own temporary directory, made in SetUp and deleted in TearDown, and m_file
// names a t.ini inside it that does not exist until something writes it. A test lays down raw
// bytes with write, calls the profile functions on the same path, and checks the outcome through
// get for values or read for exact bytes. The profile functions keep parsed files between calls,
// so a test that rewrites the file behind them has to flush before it reads again.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // mkdtemp overwrites the X characters in place, so the template has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/profileXXXXXX";
    m_dir = mkdtemp(tmpl);
    m_file = m_dir + "/t.ini";
  }
  void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }
  void write(const std::string& text)
  {
    FILE* f = std::fopen(m_file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  std::string read()
  {
    std::string s;
    FILE* f = std::fopen(m_file.c_str(), "rb");
    // A missing file reads as an empty string, the same as an empty file.
    if (!f) return s;
    // An int keeps the byte 0xFF apart from EOF, which a char could not.
    int c;
    while ((c = std::fgetc(f)) != EOF) s += char(c);
    std::fclose(f);
    return s;
  }
  std::string get(const char* section, const char* key, const char* def = "DEF")
  {
    // Values over 255 characters would come back cut, and the conversion to std::string stops at
    // the first NUL, so lists of names need their own buffer.
    char buf[256];
    profile_get_string(section, key, def, buf, sizeof buf, m_file.c_str());
    return buf;
  }
  std::string m_dir, m_file;
};

TEST_F(Profile, ValuesAreTrimmedUnquotedAndNamesIgnoreCase)
{
  write("; comment\r\n[Sect]\r\n  Key  =  spaced value  \r\nq=\"quoted \"\r\n[other]\nkey=2\n");
  EXPECT_EQ(get("sect", "KEY"), "spaced value");
  EXPECT_EQ(get("SECT", "q"), "quoted ");
  EXPECT_EQ(get("Sect", "missing"), "DEF");
  EXPECT_EQ(get("nosection", "key"), "DEF");
  EXPECT_EQ(get("other", "key"), "2");
  char small[4];
  // Four bytes hold three characters and the terminator, and the result counts only the
  // characters: "spaced value" gives "spa" and 3.
  EXPECT_EQ(profile_get_string("Sect", "Key", "", small, sizeof small, m_file.c_str()), 3);
  EXPECT_STREQ(small, "spa");
}

TEST_F(Profile, IntegersTakeTheLeadingNumber)
{
  write("[S]\na=42\nb=-17xyz\nc=abc\nd=\ne=0x1F\n");
  const char* f = m_file.c_str();
  EXPECT_EQ(profile_get_int("S", "a", 5, f), 42);
  EXPECT_EQ(profile_get_int("S", "b", 5, f), -17);
  // A key that is present but has no leading number gives 0; the default 5 is kept for a key or
  // file that is absent.
  EXPECT_EQ(profile_get_int("S", "c", 5, f), 0);
  EXPECT_EQ(profile_get_int("S", "d", 5, f), 0);
  EXPECT_EQ(profile_get_int("S", "e", 5, f), 31);
  EXPECT_EQ(profile_get_int("S", "none", 5, f), 5);
  EXPECT_EQ(profile_get_int("S", "a", 5, (m_dir + "/absent.ini").c_str()), 5);
}

TEST_F(Profile, IntegersAtTheEdgesOfTheRange)
{
  write("[S]\nmin=-2147483648\nmax=2147483647\nover=4294967297\nneg_over=-2147483649\n");
  const char* f = m_file.c_str();
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
  // an int constant.
  EXPECT_EQ(profile_get_int("S", "min", 5, f), -2147483647 - 1);
  EXPECT_EQ(profile_get_int("S", "max", 5, f), 2147483647);
  EXPECT_EQ(profile_get_int("S", "over", 5, f), 1);                // kept to 32 bits, as Windows does
  // One below the minimum keeps its low 32 bits, 0x7FFFFFFF, which is the maximum.
  EXPECT_EQ(profile_get_int("S", "neg_over", 5, f), 2147483647);
}

// Every key of a large file looked up once: the file is parsed once, not once per key.
TEST_F(Profile, LookupsParseTheFileOnce)
{
  const int sections = 200, keys = 20;
  std::string text = "; settings\n";
  for (int s = 0; s < sections; ++s) {
    text += "[Section" + std::to_string(s) + "]\n";
    for (int k = 0; k < keys; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(s * keys + k) + "\n";
  }
  write(text);
  // One comment line and 200 sections of 21 lines make 4201, so the limit is 16804 lines; parsing
  // anew for each of the 4000 keys would cost millions.
  const long long lines = 1 + sections * (keys + 1);
  // The counter already holds the lines of earlier tests, so only the difference counts.
  const long long before = profile_lines_parsed();
  for (int s = 0; s < sections; ++s)
    for (int k = 0; k < keys; ++k) {
      const std::string section = "section" + std::to_string(s), key = "KEY" + std::to_string(k);
      ASSERT_EQ(profile_get_int(section.c_str(), key.c_str(), -1, m_file.c_str()), s * keys + k);
    }
  EXPECT_EQ(get("Section7", "missing"), "DEF");
  EXPECT_LE(profile_lines_parsed() - before, 4 * lines);  // each line a few times at most
}

TEST_F(Profile, WritesKeepOtherLinesAndUseCrLf)
{
  write("; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
  const char* f = m_file.c_str();
  ASSERT_EQ(profile_write_string("a", "X", "10", f), 1);
  ASSERT_EQ(profile_write_string("A", "z", "3", f), 1);
  ASSERT_EQ(profile_write_string("C", "w", "4", f), 1);
  // The rewritten file shows the rules: LF becomes CRLF, a replaced key takes the caller's
  // spelling, a new key goes before the blank line that ends its section, and a new section goes
  // last.
  EXPECT_EQ(read(), "; keep me\r\n[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n");
  ASSERT_EQ(profile_write_string("A", "z", nullptr, f), 1);
  EXPECT_EQ(get("A", "z"), "DEF");
  ASSERT_EQ(profile_write_string("B", nullptr, nullptr, f), 1);
  EXPECT_EQ(get("B", "y"), "DEF");
  EXPECT_EQ(get("C", "w"), "4");
}

TEST_F(Profile, ChangesMadeBehindTheCacheAreSeen)
{
  const char* f = m_file.c_str();
  profile_write_string("S", "k", "first", f);
  EXPECT_EQ(get("S", "k"), "first");
  write("[S]\nk=changed on disk, longer\n");
  profile_write_string(nullptr, nullptr, nullptr, f);  // flush
  EXPECT_EQ(get("S", "k"), "changed on disk, longer");
}

TEST_F(Profile, ListsOfSectionsAndKeys)
{
  write("[A]\nx=1\ny=2\n[B]\n");
  char buf[64];
  int n = profile_get_string("A", nullptr, "", buf, sizeof buf, m_file.c_str());
  // Each name is counted with its terminator, so two one-letter keys make 4.
  EXPECT_EQ(n, 4);
  EXPECT_EQ(std::string(buf, 4), std::string("x\0y\0", 4));
  n = profile_get_string(nullptr, nullptr, "", buf, sizeof buf, m_file.c_str());
  EXPECT_EQ(std::string(buf, size_t(n)), std::string("A\0B\0", 4));
}

TEST_F(Profile, FailedWriteLeavesTheFileAlone)
{
  std::string bad = m_dir + "/missing/t.ini";
  EXPECT_EQ(profile_write_string("S", "k", "v", bad.c_str()), 0);
  write("[S]\nk=old\n");
  std::system(("chmod 555 '" + m_dir + "'").c_str());
  int r = profile_write_string("S", "k", "new", m_file.c_str());
  // The mode is restored before anything is checked, since TearDown could not empty a read-only
  // directory.
  std::system(("chmod 755 '" + m_dir + "'").c_str());
  if (r == 0) {
    EXPECT_EQ(get("S", "k"), "old");  // root may write anyway
  }
}

}  // namespace
