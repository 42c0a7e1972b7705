// Message panel and trace file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "glyphwright/app/trace.h"
#include "tests/glyphwright/app/app_fixture.h"

namespace {

using Panel = AppFixture;

TEST_F(Panel, LineFeedsBecomeCrLf)
{
  EXPECT_EQ(panel_print("first\nsecond %d\n", 2), 1);
  EXPECT_STREQ(panel_text(), "first\r\nsecond 2\r\n");
  // The UTF-16 text is appended to the same buffer as UTF-8: U+00E9 becomes the two bytes C3 A9.
  panel_print_w(u"caf\u00e9\n");
  EXPECT_STREQ(panel_text(), "first\r\nsecond 2\r\ncaf\xc3\xa9\r\n");
  // The count goes up once per print call, not per line: two calls left three lines here.
  EXPECT_EQ(panel_count(), 2);
}

TEST_F(Panel, TrimClearsAfterTwoThousandWrites)
{
  for (int i = 0; i < 2000; ++i) panel_print("x");
  panel_trim();
  // Exactly 2000 writes are still within the limit; the 2001st makes the next trim empty the
  // panel.
  EXPECT_EQ(panel_count(), 2000);
  panel_print("y");
  panel_trim();
  EXPECT_EQ(panel_count(), 0);
  EXPECT_STREQ(panel_text(), "");
}

TEST_F(Panel, PrintTrimsBeyondFourThousand)
{
  for (int i = 0; i <= 4000; ++i) panel_print("z");
  // The loop prints 4001 times and nothing is cleared yet, so print tests the count before it
  // appends. The next call finds 4001, empties the panel and then adds its own text.
  EXPECT_EQ(panel_count(), 4001);
  EXPECT_EQ(panel_print("after"), 1);
  EXPECT_STREQ(panel_text(), "after");
}

TEST_F(Panel, BoundDialogMirrorsControl141)
{
  ui_window dlg = ui_create_window("main", 0, 0, 10, 10, nullptr);
  panel_print("before\n");
  panel_bind(dlg);
  panel_print("after");
  char text[64];
  ui_item_get_text(dlg, GW_PANEL_CONTROL, text, sizeof text);
  EXPECT_STREQ(text, "before\r\nafter");
  // Unbinding comes first, so the panel holds no handle to a destroyed window.
  panel_bind(nullptr);
  ui_destroy_window(dlg);
}

TEST_F(Panel, LongMessageIsCut)
{
  std::string big(10000, 'q');
  panel_print("%s", big.c_str());
  EXPECT_LT(std::string(panel_text()).size(), 10000u);
}

class Trace : public AppFixture {
 protected:
  // The current folder and TMPDIR both belong to the whole process, so each is saved before it is
  // changed and TearDown puts it back.
  void SetUp() override
  {
    AppFixture::SetUp();
    ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
    ASSERT_EQ(chdir(m_tmp.path().c_str()), 0);
    const char* t = std::getenv("TMPDIR");
    m_had_tmpdir = t != nullptr;
    // The value is copied because a later setenv may invalidate the pointer getenv returned.
    if (t) m_old_tmpdir = t;
    m_tmpdir = m_tmp.file("tmp");
    ASSERT_EQ(mkdir(m_tmpdir.c_str(), 0700), 0);
    setenv("TMPDIR", m_tmpdir.c_str(), 1);
  }
  void TearDown() override
  {
    close_trace();
    if (m_had_tmpdir) setenv("TMPDIR", m_old_tmpdir.c_str(), 1);
    else unsetenv("TMPDIR");
    ASSERT_EQ(chdir(m_cwd), 0);
    AppFixture::TearDown();
  }
  // The name carries the numeric user id: user 1000 gets glyphwright-trace-1000.txt.
  std::string temp_trace() const
  {
    return m_tmpdir + "/glyphwright-trace-" + std::to_string(long(getuid())) + ".txt";
  }
  char m_cwd[1024];
  std::string m_tmpdir, m_old_tmpdir;
  bool m_had_tmpdir = false;
};

TEST_F(Trace, OffMeansNoFile)
{
  g_settings.trace = 0;
  trace_printf("nothing %d\n", 1);
  EXPECT_EQ(access(GW_TRACE_FILE, F_OK), -1);
  EXPECT_EQ(access(temp_trace().c_str(), F_OK), -1);
}

TEST_F(Trace, OnWritesHeaderAndLinesIntoTheUserFolder)
{
  write_file(m_tmp.file("trace"), "a file of the user");  // in the current folder: never touched
  // This must precede init_trace, which picks its path when it opens; the next test leaves the
  // call out and gets the temporary folder.
  ASSERT_EQ(locate_user_folder(m_program.c_str(), nullptr), 0);
  g_settings.trace = 1;
  ASSERT_EQ(init_trace(), 0);
  trace_printf("iacadver==%d\n", 5);
  std::string expected_path = m_config + "/Brenwick/GW4.0/" GW_TRACE_FILE;
  EXPECT_EQ(std::string(trace_path()), expected_path);
  // The file is read while the trace is still open, so each line must reach it without waiting for
  // the close.
  EXPECT_EQ(read_file(expected_path), "Glyphwright init_trace() :\nszVersion==4.0\nszRevision==A.20\niacadver==5\n");
  close_trace();
  EXPECT_EQ(trace_is_open(), 0);
  trace_printf("late\n");
  EXPECT_EQ(read_file(m_tmp.file("trace")), "a file of the user");
  EXPECT_EQ(access(m_tmp.file(GW_TRACE_FILE).c_str(), F_OK), -1);
}

TEST_F(Trace, WithoutAUserFolderTheTraceGoesToTheTemporaryFolder)
{
  g_settings.trace = 1;
  ASSERT_EQ(init_trace(), 0);
  EXPECT_EQ(std::string(trace_path()), temp_trace());
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(read_file(temp_trace()).rfind("Glyphwright init_trace() :\n", 0), 0u);
  close_trace();

  // A link put in its place is not followed: the file it names stays whole.
  write_file(m_tmp.file("other"), "keep");
  ASSERT_EQ(unlink(temp_trace().c_str()), 0);
  ASSERT_EQ(symlink(m_tmp.file("other").c_str(), temp_trace().c_str()), 0);
  EXPECT_NE(init_trace(), 0);
  EXPECT_EQ(read_file(m_tmp.file("other")), "keep");
}

}  // namespace
