// Message panel and trace file.
#include <unistd.h>

#include "glyphwright/app/trace.h"
#include "tests/glyphwright/app/app_fixture.h"

namespace {

using Panel = AppFixture;

TEST_F(Panel, LineFeedsBecomeCrLf)
{
  EXPECT_EQ(panel_print("first\nsecond %d\n", 2), 1);
  EXPECT_STREQ(panel_text(), "first\r\nsecond 2\r\n");
  panel_print_w(u"caf\u00e9\n");
  EXPECT_STREQ(panel_text(), "first\r\nsecond 2\r\ncaf\xc3\xa9\r\n");
  EXPECT_EQ(panel_count(), 2);
}

TEST_F(Panel, TrimClearsAfterTwoThousandWrites)
{
  for (int i = 0; i < 2000; ++i) panel_print("x");
  panel_trim();
  EXPECT_EQ(panel_count(), 2000);
  panel_print("y");
  panel_trim();
  EXPECT_EQ(panel_count(), 0);
  EXPECT_STREQ(panel_text(), "");
}

TEST_F(Panel, PrintTrimsBeyondFourThousand)
{
  for (int i = 0; i <= 4000; ++i) panel_print("z");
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
  void SetUp() override
  {
    AppFixture::SetUp();
    ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
    ASSERT_EQ(chdir(m_tmp.path().c_str()), 0);
  }
  void TearDown() override
  {
    close_trace();
    ASSERT_EQ(chdir(m_cwd), 0);
    AppFixture::TearDown();
  }
  bool file_exists_here() const { return access("trace", F_OK) == 0; }
  char m_cwd[1024];
};

TEST_F(Trace, OffMeansNoFile)
{
  g_settings.trace = 0;
  trace_printf("nothing %d\n", 1);
  EXPECT_FALSE(file_exists_here());
}

TEST_F(Trace, OnWritesHeaderAndLines)
{
  g_settings.trace = 1;
  ASSERT_EQ(init_trace(), 0);
  trace_printf("iacadver==%d\n", 5);
  EXPECT_EQ(read_file(m_tmp.file("trace")), "Glyphwright init_trace() :\nszVersion==4.0\nszRevision==A.20\niacadver==5\n");
  close_trace();
  EXPECT_EQ(trace_is_open(), 0);
  trace_printf("late\n");
}

}  // namespace
