// The application's toolkit glue: start and stop, the glyph drawing, reports and the
// critical-error callback, with the user-interface hooks recorded.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "glyphwright/app/toolkit_glue.h"
#include "glyphwright/toolkit/glyph_blocks.h"

namespace {

// Each box is stored as "id:text" on a line of its own, while panel text is appended unchanged, so
// tests can check the exact line ends the glue produces.
std::string g_boxes, g_panel;
// Holds -1 while the exit hook has not been called; tests put -1 back before checking that a step
// does not exit.
int g_exit_code;
// SetUp does not reset this, so a test that relies on the answer sets it first.
int g_answer_yes;

void box(int id, const char* text) { g_boxes += std::to_string(id) + ":" + text + "\n"; }
int ask(int id, const char*) { return g_answer_yes; }
void panel(const char* text) { g_panel += text; }
// Unlike a real exit this returns, so the glue code after the hook runs on and its state can be
// checked.
void leave(int code) { g_exit_code = code; }

class GlueTest : public ::testing::Test {
 protected:
  // The glue is initialised first, so the hooks and folder written afterwards are the values that
  // stand.
  void SetUp() override
  {
    toolkit_glue_init();
    g_glue.hooks = toolkit_glue_hooks{box, ask, panel, nullptr, leave};
    std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", GW_TOOLKIT_DATA_DIR);
    g_boxes.clear();
    g_panel.clear();
    g_exit_code = -1;
  }
  // Runs even when an ASSERT ends a test early, so tests may leave the toolkit started or a
  // drawing open.
  void TearDown() override { toolkit_glue_free(); }
};


TEST_F(GlueTest, StartsOnceAndStops)
{
  ASSERT_EQ(start_toolkit(), 0);
  entity_header* first = g_glue.write_header;
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(start_toolkit(), 0);
  // The same pointer shows that a second start keeps the existing header instead of making a new
  // one.
  EXPECT_EQ(g_glue.write_header, first);
  stop_toolkit();
  EXPECT_EQ(g_glue.initialised, 0);
  EXPECT_EQ(g_glue.write_header, nullptr);
}

TEST_F(GlueTest, MissingInitialisationFileIsReported)
{
  std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "/nonexistent/folder");
  EXPECT_EQ(start_toolkit(), GLUE_ERR_INIT);
  EXPECT_NE(g_boxes.find("139:Unable to initialise DXF/DWG translation module."), std::string::npos);
  // The code, what it means and the data file it names end a line of their own.
  EXPECT_NE(g_panel.find("\r\nError number 2: Initialisation file not found or unreadable "
                         "(/nonexistent/folder/adinit26.dat)\n"),
            std::string::npos)
      << g_panel;
  EXPECT_EQ(g_glue.initialised, 0);
  // With the toolkit not started, the caller gets this code and not GLUE_ERR_INIT.
  EXPECT_EQ(new_glyph_drawing(), GLUE_ERR_NO_MEMORY);
}

// A toolkit error's text ends its line: what the panel shows next is not glued to it.
TEST_F(GlueTest, AToolkitErrorEndsItsLine)
{
  // Sets the error directly, so the report can be tested without a file that fails to open.
  tk_fail(TKE_OPEN_FAILED);
  report_toolkit_error(1);
  EXPECT_EQ(g_panel, "\r\nUnable to open file\n");
}

TEST_F(GlueTest, GlyphDrawingFollowsTheReleaseSetting)
{
  for (int ver : {4, 6, 7}) {
    g_glue.ver_dxf = ver;
    ASSERT_EQ(new_glyph_drawing(), 0);
    tk_drawing* d = g_glue.dwghandle;
    ASSERT_NE(d, nullptr);
    // Settings 4 and 6 both give a version 6 drawing; only 7 gives version 7.
    EXPECT_EQ(d->file_version, ver <= 6 ? 6 : 7);
    EXPECT_EQ(int(d->classes.size()), 19);
    ASSERT_NE(g_glue.model_list, nullptr);
    EXPECT_EQ(g_glue.layer0, find_layer_by_name(d, "0")->base.handle);
    EXPECT_EQ(new_glyph_drawing(), 0);  // already open
    EXPECT_EQ(g_glue.dwghandle, d);
    tk_handle a = 0, b = 0;
    ASSERT_EQ(next_entity_handle(&a), 0);
    ASSERT_EQ(next_entity_handle(&b), 0);
    EXPECT_EQ(b, a + 1);
    ASSERT_EQ(set_codepage_1252(), 0);
    EXPECT_EQ(d->header.DWGCODEPAGE, 30);
    // The list need not start empty, so growth is measured from its present size.
    size_t before = g_glue.model_list->size();
    EXPECT_EQ(write_endblk(g_glue.model_list), 0);
    EXPECT_EQ(g_glue.model_list->size(), before + 1);
    // An open drawing is kept by new_glyph_drawing, so without this close the next release setting
    // would have no effect.
    close_drawing();
    EXPECT_EQ(g_glue.dwghandle, nullptr);
  }
  EXPECT_EQ(next_entity_handle(nullptr), GLUE_ERR_FAILED_HANDLE);
}

TEST_F(GlueTest, AddEntityReportsFailures)
{
  ASSERT_EQ(new_glyph_drawing(), 0);
  entity_header h;
  entity_body b;
  h.type = ET_LINE;
  init_entity(g_glue.dwghandle, &h, &b);
  // Cleared after init_entity, so the handle is the one thing wrong with an otherwise prepared
  // entity.
  h.handle = 0;  // a null handle is refused
  EXPECT_EQ(add_entity_or_report(g_glue.model_list, 77, &h, &b), GLUE_ERR_ADD_ENTITY);
  EXPECT_NE(g_panel.find("Null handle"), std::string::npos);
}

TEST_F(GlueTest, CriticalErrorCallback)
{
  ASSERT_EQ(start_toolkit(), 0);
  g_answer_yes = 1;
  EXPECT_EQ(critical_error_callback(1), 0);
  EXPECT_EQ(g_exit_code, -1);
  g_answer_yes = 0;
  // Kind 1 follows the user's answer: yes returned 0 and went on, no calls the exit hook with code
  // 1.
  critical_error_callback(1);
  EXPECT_EQ(g_exit_code, 1);
  g_exit_code = -1;
  // The answer is still no here, yet kind 3 returns 2 and does not exit.
  EXPECT_EQ(critical_error_callback(3), 2);  // a failed write is given up; the program goes on
  EXPECT_EQ(g_exit_code, -1);
  critical_error_callback(2);
  EXPECT_EQ(g_exit_code, 3);
  EXPECT_NE(g_boxes.find("136:Critical error 2, AD error"), std::string::npos);
  g_exit_code = -1;
  EXPECT_NE(critical_error_callback(4), 0);
  EXPECT_EQ(g_exit_code, -1);
  // fatal_disk_error shows whatever this buffer holds, so it is filled first.
  std::snprintf(g_glue.message, sizeof g_glue.message, "cannot write");
  fatal_disk_error();
  EXPECT_EQ(g_exit_code, 1);
  EXPECT_NE(g_boxes.find("143:cannot write"), std::string::npos);
  EXPECT_EQ(g_glue.initialised, 0);
}

TEST_F(GlueTest, WithoutAnExitHookFailuresReturnToTheCaller)
{
  ASSERT_EQ(start_toolkit(), 0);
  g_glue.hooks.exit_program = nullptr;
  // A no sends kind 1 down its exit path, which now has no hook to call.
  g_answer_yes = 0;
  // In a child: the callbacks must come back (2, give up) and the child ends with 77 itself.
  auto run = [] {
    // A wrong answer ends the child with 10 plus the kind, so exit code 13 would point to kind 3.
    for (int kind : {1, 2, 3, 6})
      if (critical_error_callback(kind) != 2) std::_Exit(10 + kind);
    fatal_disk_error();
    // Code 77 also requires the toolkit to be stopped; 20 means it was still initialised.
    std::_Exit(g_glue.initialised == 0 ? 77 : 20);
  };
  // The lambda runs in a child process, so neither _Exit nor the stopped toolkit touches the test
  // program itself.
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(77), "");
}

}  // namespace
