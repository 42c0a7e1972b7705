// Settings file access over the profile functions.
#include <gtest/gtest.h>

#include <string>

#include "glyphwright/util/gw_ini.h"
#include "tests/glyphwright/util/temp_folder.h"

namespace {

class GwIni : public ::testing::Test {
 protected:
  void SetUp() override
  {
    m_file = m_tmp.file("s.ini");
    ini_set_file(m_file.c_str());
    ini_set_section("S");
  }
  TempFolder m_tmp;
  std::string m_file;
};

TEST_F(GwIni, EmptyValueReadsAsDefault)
{
  write_file(m_file, "[S]\r\nempty=\r\nset=value\r\n");
  char out[64];
  ini_get_string("empty", "dflt", out, sizeof out);
  EXPECT_STREQ(out, "dflt");
  EXPECT_EQ(ini_get_string("missing", "dflt", out, sizeof out), 4);
  EXPECT_STREQ(out, "dflt");
  ini_get_string("set", "dflt", out, 4);
  EXPECT_STREQ(out, "val");
}

TEST_F(GwIni, DoublesTable)
{
  write_file(m_file, "[S]\nletters=abc\nmixed=2.5xyz\nzero=0\nneg=-3\nlong=1.2345678901234567\n");
  EXPECT_DOUBLE_EQ(ini_get_double("letters", 7.0), 7.0);
  EXPECT_DOUBLE_EQ(ini_get_double("mixed", 7.0), 2.5);
  EXPECT_DOUBLE_EQ(ini_get_double("missing", 7.0), 7.0);
  EXPECT_DOUBLE_EQ(ini_get_nonzero_double("zero", 7.0), 7.0);
  EXPECT_DOUBLE_EQ(ini_get_nonzero_double("neg", 7.0), -3.0);
  EXPECT_DOUBLE_EQ(ini_get_double("long", 0), 1.2345678901234);  // at most 15 characters
}

TEST_F(GwIni, FineDoubleFormats)
{
  ini_put_double_fine("a", 0.0000005);
  ini_put_double_fine("b", 0.5);
  ini_put_double_fine("c", -1);
  ini_put_double("d", 0.25);
  char out[64];
  ini_get_string("a", "", out, sizeof out);
  EXPECT_STREQ(out, "0.000000500");  // padded to twelve, the blank trimmed on reading
  EXPECT_NE(read_file(m_file).find("a= 0.000000500"), std::string::npos);
  ini_get_string("b", "", out, sizeof out);
  EXPECT_STREQ(out, "0.500000");
  ini_get_string("c", "", out, sizeof out);
  EXPECT_STREQ(out, "-1.000000000");
  ini_get_string("d", "", out, sizeof out);
  EXPECT_STREQ(out, "0.250000");
}

TEST_F(GwIni, PutStringDeletesSectionOrWritesEmpty)
{
  ini_put_string("k", "v");
  ini_put_string("e", "");
  EXPECT_NE(read_file(m_file).find("e="), std::string::npos);
  ini_put_string("", "");
  EXPECT_EQ(read_file(m_file).find("[S]"), std::string::npos);
  ini_put_int("n", 42);
  EXPECT_EQ(ini_get_int("n", 0), 42);
  ini_put_string("n", nullptr);
  EXPECT_EQ(ini_get_int("n", -5), -5);
}

TEST_F(GwIni, NumberedKeysAndLists)
{
  ini_put_int_n(0, 7);
  ini_put_string_n(1, "x");
  ini_put_double_n(2, 1.5);
  EXPECT_EQ(ini_get_int_n(0, 0), 7);
  char out[16];
  ini_get_string_n(1, "", out, sizeof out);
  EXPECT_STREQ(out, "x");
  EXPECT_DOUBLE_EQ(ini_get_double_n(2, 0), 1.5);

  write_file(m_file, "[L]\nnum=3\n0=SIMPLEX\n1=ROMANS\n2=TXT\n[M]\n1=ROMANS\n");
  EXPECT_EQ(ini_find_in_list(m_file.c_str(), "L", "romans"), 1);
  EXPECT_EQ(ini_find_in_list(m_file.c_str(), "L", "other"), -1);
  EXPECT_EQ(ini_find_in_list(m_file.c_str(), "M", "romans"), -1);
  EXPECT_STREQ(ini_current_section(), "M");
}

TEST_F(GwIni, MissingFileGivesDefaults)
{
  ini_set_file(m_tmp.file("absent/none.ini").c_str());
  EXPECT_EQ(ini_get_int("k", 3), 3);
  EXPECT_EQ(ini_put_int("k", 1), 0);  // no folder: the write fails quietly
}

}  // namespace
