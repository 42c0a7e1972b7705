// Opening documents and starting viewers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "glyphwright/util/gw_text.h"
#include "glyphwright/util/gw_viewer.h"
#include "platform/ui/ui.h"
#include "tests/glyphwright/util/temp_folder.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace viewer_testFile {

namespace {

const char* table(int number)
{
  switch (number) {
  case 10: return "Glyphforge";
  case 1492: return "No viewer for %s (key %sViewer)";
  case 1493: return "No DXF/DWG viewer";
  case 1494: return "Could not open this file using file association";
  case 1497: return "Access denied";
  case 1495: return "File not found";
  default: return nullptr;
  }
}

class GwViewer : public ::testing::Test {
 protected:
  void SetUp() override
  {
    util_set_string_source(table);
    ui_reset();
    const char* p = std::getenv("PATH");
    m_path = p ? p : "";
  }
  void TearDown() override
  {
    setenv("PATH", m_path.c_str(), 1);
    util_set_string_source(nullptr);
  }
  std::string m_path;
  TempFolder m_tmp;
};

TEST_F(GwViewer, AssociationMessages)
{
  char msg[512];
  association_message(31, "C:\\a\\x.DWG", msg, sizeof msg);
  EXPECT_STREQ(msg, "No DXF/DWG viewer");
  association_message(31, "x.pdf", msg, sizeof msg);
  EXPECT_STREQ(msg, "No viewer for pdf (key pdfViewer)");
  association_message(5, "x.pdf", msg, sizeof msg);
  EXPECT_STREQ(msg, "Could not open this file using file association\n\n( Access denied. )");
  association_message(99, "x.pdf", msg, sizeof msg);
  EXPECT_STREQ(msg, "Could not open this file using file association");
}

TEST_F(GwViewer, EmptyDocumentShowsNothing)
{
  EXPECT_EQ(open_by_association(nullptr, "", ""), 0);
  EXPECT_EQ(ui_log_count(), 0);
}

TEST_F(GwViewer, NoDesktopOpenerGivesTheNoAssociationBox)
{
  setenv("PATH", m_tmp.path().c_str(), 1);
  write_file(m_tmp.file("doc.pdf"), "%PDF");
  EXPECT_EQ(open_by_association(nullptr, m_tmp.file("doc.pdf").c_str(), ""), 31);
  ASSERT_EQ(ui_log_count(), 1);
  EXPECT_STREQ(ui_log_text(0), "No viewer for pdf (key pdfViewer)");
  EXPECT_STREQ(ui_log_caption(0), "Glyphforge");
  EXPECT_EQ(ui_log_flags(0), UI_MB_ICONINFORMATION);
}

TEST_F(GwViewer, ViewerWithBlanksIsStartedWithoutShell)
{
  // A viewer whose name holds a blank and a shell character runs as itself.
  std::string viewer = m_tmp.file("my viewer;x");
  std::string marker = m_tmp.file("ran");
  write_file(viewer, "#!/bin/sh\necho \"$1\" > '" + marker + "'\n");
  chmod(viewer.c_str(), 0755);
  write_file(m_tmp.file("d.shp"), "*1,4,A");
  EXPECT_NE(start_viewer(nullptr, viewer.c_str(), m_tmp.file("d.shp").c_str(), ""), 0);
  for (int i = 0; i < 200 && read_file(marker).empty(); ++i) usleep(10000);
  EXPECT_EQ(read_file(marker), m_tmp.file("d.shp") + "\n");
  EXPECT_EQ(ui_log_count(), 0);
}

TEST_F(GwViewer, MissingViewerIsReported)
{
  EXPECT_EQ(start_viewer(nullptr, m_tmp.file("none").c_str(), "doc", ""), 0);
  ASSERT_EQ(ui_log_count(), 1);
  EXPECT_NE(std::string(ui_log_text(0)).find(m_tmp.file("none")), std::string::npos);
  EXPECT_STREQ(ui_log_caption(0), "Glyphforge");
}

TEST_F(GwViewer, DocumentWithoutFolderComesFromProgramFolder)
{
  std::string viewer = m_tmp.file("v");
  std::string marker = m_tmp.file("arg");
  write_file(viewer, "#!/bin/sh\necho \"$1\" > '" + marker + "'\n");
  chmod(viewer.c_str(), 0755);
  util_set_program_folder((m_tmp.path() + "/").c_str());
  EXPECT_NE(open_in_viewer(nullptr, viewer.c_str(), "help.txt", ""), 0);
  for (int i = 0; i < 200 && read_file(marker).empty(); ++i) usleep(10000);
  EXPECT_EQ(read_file(marker), m_tmp.path() + "/help.txt\n");
  util_set_program_folder("");
}

TEST_F(GwViewer, OwnViewerNames)
{
  EXPECT_EQ(is_own_viewer("C:\\Program Files\\Brenwick\\BRVIEW.EXE"), 1);
  EXPECT_EQ(is_own_viewer("notepad.exe"), 0);
}

}  // namespace

}  // namespace viewer_testFile
}  // namespace
