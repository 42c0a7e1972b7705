// A white window of the graphics-device layer and its context, for the tests that draw on it.
#pragma once
#include "platform/gdi/gdi.h"

struct GdiTestWindow
{
  OdGdi::HWND window;
  OdGdi::HDC dc;
  GdiTestWindow(int w, int h) : window(odGdiCreateWindow(w, h)), dc(OdGdi::GetDC(window))
  {
    OdGdi::RECT all;
    all.right = w, all.bottom = h;
    OdGdi::FillRect(dc, &all, OdGdi::GetSysColorBrush(OdGdi::COLOR_WINDOW));
  }
  ~GdiTestWindow()
  {
    OdGdi::ReleaseDC(window, dc);
    odGdiDestroyWindow(window);
  }
  GdiTestWindow(const GdiTestWindow&) = delete;
  GdiTestWindow& operator=(const GdiTestWindow&) = delete;
  OdGdi::COLORREF at(int x, int y) const { return OdGdi::GetPixel(dc, x, y); }
};
