// Dialog and window helpers on the headless control model.
#include <gtest/gtest.h>

#include "glyphwright/util/gw_dialog.h"
#include "platform/ui/ui.h"

namespace {

class GwDialog : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ui_reset();
    dialog_units_reset();
    m_dlg = ui_create_window("d", 0, 0, 400, 300, nullptr);
  }
  void TearDown() override { ui_destroy_window(m_dlg); }
  ui_window m_dlg;
};

TEST_F(GwDialog, NumberReaders)
{
  int i = -1;
  ui_item_set_text(m_dlg, 5, "  12.9 ");
  EXPECT_EQ(get_item_int(m_dlg, 5, &i), 1);
  EXPECT_EQ(i, 12);
  ui_item_set_text(m_dlg, 5, "   ");
  i = -1;
  EXPECT_EQ(get_item_int(m_dlg, 5, &i), 0);
  EXPECT_EQ(i, -1);
  ui_item_set_text(m_dlg, 5, "1e30");
  EXPECT_EQ(get_item_int(m_dlg, 5, &i), 0);
  double d = 7;
  ui_item_set_text(m_dlg, 6, "0");
  EXPECT_EQ(get_item_double_above(m_dlg, 6, 0, &d), 0);
  EXPECT_EQ(d, 7);
  ui_item_set_text(m_dlg, 6, "0.5x");
  EXPECT_EQ(get_item_double_above(m_dlg, 6, 0, &d), 1);
  EXPECT_EQ(d, 0.5);
  ui_item_set_text(m_dlg, 6, "abc");
  EXPECT_EQ(get_item_double(m_dlg, 6, &d), 0);
}

TEST_F(GwDialog, UnitConversions)
{
  set_working_dialog_units(8, 16);
  int x, y;
  units_to_pixels(4, 8, &x, &y);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 16);
  units_to_pixels(1, 1, &x, &y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
  pixels_to_units(8, 16, &x, &y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 8);
}

TEST_F(GwDialog, MeasuringTheAboutBox)
{
  // A client area of 656 by 428 pixels for 328 by 214 units.
  struct measure {
    static long long proc(ui_window w, const ui_event* e)
    {
      if (e->kind == UI_EV_INIT) {
        init_dialog_units(w, 328, 214);
        ui_dialog_end(w, 0);
      }
      return 0;
    }
  };
  ui_dialog_run(100, nullptr, measure::proc, 0);
  int bx, by;
  get_measured_dialog_units(&bx, &by);
  EXPECT_EQ(bx, 8);
  EXPECT_EQ(by, 16);
  dialog_units_use_measured();
  int x, y;
  units_to_pixels(4, 8, &x, &y);
  EXPECT_EQ(x, 8);
}

TEST_F(GwDialog, HeightRatioBounds)
{
  EXPECT_EQ(set_height_ratio(5, m_dlg), 0);
  EXPECT_EQ(set_height_ratio(0.1, m_dlg), 0);
  ui_rect r;
  ui_get_window_rect(m_dlg, &r);
  EXPECT_EQ(r.bottom, 300);
  EXPECT_EQ(set_height_ratio(0.5, m_dlg), 1);
  ui_get_window_rect(m_dlg, &r);
  EXPECT_EQ(r.bottom - r.top, 200);
}

TEST_F(GwDialog, FitItemToParent)
{
  const int frame = ui_system_metric(UI_SM_CYDLGFRAME), caption = ui_system_metric(UI_SM_CYCAPTION);
  for (int left_below : {5, 15}) {
    ui_window parent = ui_create_window("p", 0, 0, 600, 0, nullptr);
    ui_window child = ui_create_window("c", 0, 0, 600, 400, nullptr);
    ui_set_window_parent(child, parent);
    // After the move the control's bottom is 100 pixels lower than its top on screen.
    ui_rect c{50, 100 + caption + frame, 150, 200 + caption + frame};
    ui_item_set_rect(child, 9, &c);
    ui_set_window_rect(parent, 0, 0, 600, 200 + left_below);
    fit_item_to_parent(0, child, 9);
    ui_rect p, moved;
    ui_get_window_rect(parent, &p);
    ui_item_get_rect(child, 9, &moved);
    EXPECT_EQ(moved.right - moved.left, 550);
    EXPECT_EQ(moved.bottom, 200);
    if (left_below == 5) EXPECT_EQ(p.bottom - moved.bottom, 12);
    else EXPECT_EQ(p.bottom - moved.bottom, 15);
    ui_destroy_window(child);
    ui_destroy_window(parent);
  }
}

TEST_F(GwDialog, BusyTimer)
{
  busy_timer(m_dlg, 1, 0);
  EXPECT_EQ(busy_timer_running(), 1);
  EXPECT_EQ(ui_timer_active(m_dlg, GW_BUSY_TIMER_ID), 1);
  busy_timer(m_dlg, 0, 12);
  EXPECT_EQ(busy_timer_running(), 1);
  ui_event click{UI_EV_COMMAND, 1, 0, 0};
  ui_post(m_dlg, &click);
  busy_timer(m_dlg, 0, GW_BUSY_TIMER_ID);
  EXPECT_EQ(busy_timer_running(), 0);
  EXPECT_EQ(ui_timer_active(m_dlg, GW_BUSY_TIMER_ID), 0);
  EXPECT_EQ(ui_drain(m_dlg), 0);  // input that came while busy was dropped
}

TEST_F(GwDialog, ListsAndPlacement)
{
  ui_item_add_string(m_dlg, 3, "Romans", 11);
  ui_item_add_string(m_dlg, 3, "Simplex", 22);
  EXPECT_EQ(listbox_find(m_dlg, 3, "SIMPLEX"), 1);
  EXPECT_EQ(listbox_find(m_dlg, 3, "txt"), -1);
  ui_item_set_cursel(m_dlg, 3, 1);
  EXPECT_EQ(combo_selected_data(m_dlg, 3), 22);
  char out[32];
  EXPECT_EQ(combo_selected_text(m_dlg, 3, out, sizeof out), 1);
  EXPECT_STREQ(out, "Simplex");

  set_working_dialog_units(8, 16);
  ui_rect r{10, 10, 30, 20};
  ui_item_set_rect(m_dlg, 4, &r);
  move_item_by_units(m_dlg, 4, 2, 4);
  ui_item_get_rect(m_dlg, 4, &r);
  EXPECT_EQ(r.left, 14);
  EXPECT_EQ(r.top, 18);
  size_item_in_units(m_dlg, 4, 10, 8);
  scale_item_width(m_dlg, 4, 50);
  ui_item_get_rect(m_dlg, 4, &r);
  EXPECT_EQ(r.right - r.left, 10);
  EXPECT_EQ(r.bottom - r.top, 16);

  ui_window parent = ui_create_window("p", 100, 100, 500, 500, nullptr);
  ui_set_window_parent(m_dlg, parent);
  center_in_parent(m_dlg);
  ui_rect w;
  ui_get_window_rect(m_dlg, &w);
  EXPECT_EQ(w.left, 150);
  EXPECT_EQ(w.top, 200);
  ui_destroy_window(parent);
}

// The fill reaches the window with its rectangle and palette index; points map one to one.
TEST_F(GwDialog, PaletteFillAndLogicalPoints)
{
  ui_rect r{4, 6, 40, 16};
  EXPECT_EQ(fill_rect_palette(m_dlg, &r, 12), 1);
  ui_rect got{};
  int index = -1;
  ASSERT_EQ(ui_last_fill(m_dlg, &got, &index), 1);
  EXPECT_EQ(got.left, 4);
  EXPECT_EQ(got.bottom, 16);
  EXPECT_EQ(index, 12);
  EXPECT_EQ(fill_rect_palette(m_dlg, nullptr, 12), 0);
  EXPECT_EQ(fill_rect_palette(nullptr, &r, 12), 0);
  EXPECT_EQ(ui_fill_count(m_dlg), 1);
  int x = 7, y = 9;
  EXPECT_EQ(device_to_logical(m_dlg, &x, &y), 1);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  EXPECT_EQ(device_to_logical(m_dlg, nullptr, &y), 0);
}

}  // namespace
