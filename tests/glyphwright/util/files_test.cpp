// Files, folders, the temporary folder and copies, and the basic file tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "glyphwright/gw_errors.h"
#include "glyphwright/util/gw_filetest.h"
#include "glyphwright/util/gw_files.h"
#include "glyphwright/util/gw_ini.h"
#include "glyphwright/util/gw_text.h"
#include "platform/fs/fs.h"
#include "platform/ui/ui.h"
#include "tests/glyphwright/util/temp_folder.h"

namespace {

const char* table(int number)
{
  return number == 177 ? "Error: Unable to write to directory %s"
       : number == 78  ? "Error: Could not open output file %s"
                       : nullptr;
}

class GwFiles : public ::testing::Test {
 protected:
  void SetUp() override
  {
    util_set_string_source(table);
    ui_reset();
  }
  void TearDown() override { util_set_string_source(nullptr); }
  TempFolder m_tmp;
};

TEST_F(GwFiles, ReadTextLineCutsLongLines)
{
  std::string path = m_tmp.file("lines.txt");
  write_file(path, std::string(600, 'x') + "\nnext\r\n\nlast");
  FILE* f = host_fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[512];
  EXPECT_EQ(read_text_line(buf, f), 10);
  EXPECT_EQ(std::string(buf), std::string(511, 'x'));
  EXPECT_EQ(read_text_line(buf, f), 10);
  EXPECT_STREQ(buf, "next");
  EXPECT_EQ(read_text_line(buf, f), 10);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(read_text_line(buf, f), 10);
  EXPECT_STREQ(buf, "last");
  EXPECT_EQ(read_text_line(buf, f), -1);
  std::fclose(f);
}

TEST_F(GwFiles, ProbeShapeFileKind)
{
  write_file(m_tmp.file("a.shp"), ";comment");
  write_file(m_tmp.file("b.shx"), std::string("\0\0\x27\x0a", 4));
  write_file(m_tmp.file("c.bin"), "AutoCAD");
  EXPECT_EQ(probe_shape_file_kind(m_tmp.file("a.shp").c_str()), -1);
  EXPECT_EQ(probe_shape_file_kind(m_tmp.file("b.shx").c_str()), 1);
  EXPECT_EQ(probe_shape_file_kind(m_tmp.file("c.bin").c_str()), 0);
  EXPECT_EQ(probe_shape_file_kind(m_tmp.file("none").c_str()), -2);
}

TEST_F(GwFiles, GuessSeparator)
{
  std::string csv;
  for (int i = 0; i < 100; ++i) csv += "1,2,3\n";
  csv += "a;b\n";
  write_file(m_tmp.file("c.csv"), csv);
  write_file(m_tmp.file("s.csv"), "a;b;c\n1;2;3,4\n");
  EXPECT_EQ(guess_separator(m_tmp.file("c.csv").c_str()), ',');
  EXPECT_EQ(guess_separator(m_tmp.file("s.csv").c_str()), ';');
  ui_log_clear();
  EXPECT_EQ(guess_separator(m_tmp.file("none.csv").c_str()), ',');
  ASSERT_EQ(ui_log_count(), 1);
  EXPECT_EQ(ui_log_kind_at(0), UI_LOG_BEEP);
}

TEST_F(GwFiles, OpenOrWarnNamesPathAndReason)
{
  FILE* f = open_or_warn(m_tmp.file("no/such").c_str(), "rb", 78, nullptr, 1);
  EXPECT_EQ(f, nullptr);
  ASSERT_EQ(ui_log_count(), 2);
  std::string text = ui_log_text(1);
  EXPECT_NE(text.find("Could not open output file " + m_tmp.file("no/such")), std::string::npos);
  EXPECT_NE(text.find("No such file"), std::string::npos);
}

TEST_F(GwFiles, MakeFolder)
{
  EXPECT_EQ(make_folder("", 1), 0);
  EXPECT_EQ(make_folder(m_tmp.path().c_str(), 1), 0);
  EXPECT_EQ(make_folder(m_tmp.file("a/b").c_str(), 0), -1);
  EXPECT_EQ(ui_log_count(), 0);
  EXPECT_EQ(make_folder(m_tmp.file("a/b").c_str(), 1), -1);
  EXPECT_EQ(ui_log_count(), 1);
  EXPECT_EQ(make_folder(m_tmp.file("a").c_str(), 1), 0);
  EXPECT_EQ(is_folder(m_tmp.file("a").c_str()), 1);
}

TEST_F(GwFiles, CopyIntoFolderRefusesExistingTarget)
{
  std::string src = m_tmp.file("src"), dst = m_tmp.file("dst");
  make_folder(src.c_str(), 0);
  make_folder(dst.c_str(), 0);
  write_file(src + "/f.ini", "new");
  write_file(dst + "/f.ini", "old");
  EXPECT_EQ(copy_into_folder("f.ini", dst.c_str(), src.c_str(), 0), GW_ERR_TARGET_EXISTS);
  EXPECT_EQ(read_file(dst + "/f.ini"), "old");
  EXPECT_EQ(copy_into_folder("f.ini", dst.c_str(), src.c_str(), 1), 0);
  EXPECT_EQ(read_file(dst + "/f.ini"), "new");
  write_file(src + "/g.shx", "g");
  EXPECT_EQ(copy_into_folder("g.shx", (dst + "\\").c_str(), (src + "\\").c_str(), 0), 0);
  EXPECT_EQ(read_file(dst + "/g.shx"), "g");
  EXPECT_NE(copy_into_folder("absent", dst.c_str(), src.c_str(), 0), 0);
}

TEST_F(GwFiles, WalkersMatchWithoutCase)
{
  std::string src = m_tmp.file("w");
  make_folder(src.c_str(), 0);
  write_file(src + "/A.SHX", "1");
  write_file(src + "/b.shx", "2");
  write_file(src + "/c.txt", "3");
  make_folder((src + "/sub").c_str(), 0);
  write_file(src + "/sub/d.shx", "4");
  EXPECT_EQ(count_matching(src.c_str(), "*.shx"), 2);
  EXPECT_EQ(count_matching(src.c_str(), "*.*"), 4);
  EXPECT_EQ(scan_matching(src.c_str(), "*.dwg"), -1);
  std::string dst = m_tmp.file("copy");
  EXPECT_EQ(copy_tree(dst.c_str(), src.c_str(), "*.*", 0), 1);
  EXPECT_EQ(read_file(dst + "/sub/d.shx"), "4");
  std::string flat = m_tmp.file("flat");
  make_folder(flat.c_str(), 0);
  EXPECT_EQ(copy_matching(flat.c_str(), src.c_str(), "*.SHX", 0), 1);
  EXPECT_EQ(count_matching(flat.c_str(), "*.*"), 2);
  delete_matching(src.c_str(), "*.shx");
  EXPECT_EQ(count_matching(src.c_str(), "*.*"), 2);
  EXPECT_EQ(clear_folder(flat.c_str()), 0);
  EXPECT_EQ(is_folder(flat.c_str()), 0);
  EXPECT_EQ(clear_folder("C:"), 0);
  EXPECT_EQ(remove_tree(dst.c_str()), 0);
  EXPECT_EQ(is_folder(dst.c_str()), 0);
}

// Links inside a removed tree are removed as links; what they point at stays, whether
// the link names a folder or a file, and whether it stands inside the tree or is the tree.
TEST_F(GwFiles, RemoveTreeRemovesLinksWithoutFollowingThem)
{
  std::string outside = m_tmp.file("outside");
  make_folder(outside.c_str(), 0);
  write_file(outside + "/keep.txt", "kept");
  std::string tree = m_tmp.file("tree");
  make_folder(tree.c_str(), 0);
  make_folder((tree + "/sub").c_str(), 0);
  write_file(tree + "/sub/own.txt", "own");
  ASSERT_EQ(symlink(outside.c_str(), (tree + "/sub/to_folder").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/keep.txt").c_str(), (tree + "/to_file").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), m_tmp.file("top_link").c_str()), 0);

  EXPECT_EQ(remove_tree(tree.c_str()), 0);
  struct stat st;
  EXPECT_NE(lstat(tree.c_str(), &st), 0);
  EXPECT_EQ(read_file(outside + "/keep.txt"), "kept");

  EXPECT_EQ(remove_tree(m_tmp.file("top_link").c_str()), 0);
  EXPECT_NE(lstat(m_tmp.file("top_link").c_str(), &st), 0);
  EXPECT_EQ(read_file(outside + "/keep.txt"), "kept");
  EXPECT_EQ(is_folder(outside.c_str()), 1);
}

TEST_F(GwFiles, CanWriteFolderLeavesNoProbe)
{
  EXPECT_EQ(can_write_folder(m_tmp.path().c_str()), 1);
  write_file(m_tmp.file("file.txt"), "x");
  EXPECT_EQ(can_write_folder(m_tmp.file("file.txt").c_str()), 1);  // tests the file's folder
  EXPECT_EQ(is_plain_file(m_tmp.file("MAPWR.CAD").c_str()), 0);
  EXPECT_EQ(can_write_to(m_tmp.file("out.dxf").c_str()), 1);
  EXPECT_EQ(ui_log_count(), 0);
  EXPECT_EQ(can_write_folder(m_tmp.file("missing/").c_str()), 0);
  ASSERT_EQ(ui_log_count(), 2);
  EXPECT_NE(std::string(ui_log_text(1)).find("Unable to write to directory"), std::string::npos);
}

// A link planted at the probe's name is neither written through nor taken for the folder.
TEST_F(GwFiles, CanWriteFolderNeverFollowsAPlantedProbe)
{
  write_file(m_tmp.file("victim"), "victim's own text");
  ASSERT_EQ(symlink(m_tmp.file("victim").c_str(), m_tmp.file("MAPWR.CAD").c_str()), 0);
  EXPECT_EQ(can_write_folder(m_tmp.path().c_str()), 1);
  EXPECT_EQ(read_file(m_tmp.file("victim")), "victim's own text");
  EXPECT_EQ(fs_is_link(m_tmp.file("MAPWR.CAD").c_str()), 1) << "the planted link is left alone";
}

TEST_F(GwFiles, TempFolderFallsBackToSystemOne)
{
  std::string ini = m_tmp.file("t.ini");
  ini_set_file(ini.c_str());
  ini_set_section("S");
  char out[260];
  get_temp_folder("", out);
  EXPECT_EQ(out[std::strlen(out) - 1], '/');
  ini_put_string("TmpDir", m_tmp.file("gone").c_str());
  ui_log_clear();
  get_temp_folder("", out);
  EXPECT_NE(std::string(out), m_tmp.file("gone") + "\\");
  EXPECT_EQ(ui_log_count(), 2);  // text 177 once, with its beep
  ini_put_string("TmpDir", m_tmp.path().c_str());
  get_temp_folder("", out);
  EXPECT_EQ(std::string(out), m_tmp.path() + "\\");
}

TEST_F(GwFiles, BasicTests)
{
  write_file(m_tmp.file("f.bin"), "12345");
  EXPECT_EQ(file_exists(""), 0);
  EXPECT_EQ(file_exists(m_tmp.path().c_str()), 0);
  EXPECT_EQ(file_exists(m_tmp.file("f.bin").c_str()), 1);
  EXPECT_EQ(is_folder(m_tmp.file("nothing").c_str()), 0);
  EXPECT_EQ(path_is_folder(m_tmp.file("nothing").c_str()), 0);
  EXPECT_EQ(file_size(m_tmp.file("f.bin").c_str()), 5);
  EXPECT_EQ(file_size(m_tmp.file("nothing").c_str()), 0);
  gw_wchar w[300];
  utf8_to_wide(m_tmp.file("f.bin").c_str(), w, 300);
  EXPECT_EQ(file_exists_w(w), 1);
  EXPECT_EQ(file_size64_w(w), 5);
  EXPECT_EQ(access_w(w, 4), 0);
  unsigned lo = 0, hi = 0;
  EXPECT_EQ(get_file_time_w(w, &lo, &hi), 0);
  EXPECT_GT(hi, 0x01000000u);  // after 1601 by centuries
  char rel[260];
  EXPECT_EQ(file_exists_rel(m_tmp.file("f.bin").c_str(), rel), 1);
  EXPECT_STREQ(rel, "");
}

}  // namespace
