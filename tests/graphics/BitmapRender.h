// Test helper: renders a drawing's model space (or a layout) through the off-screen bitmap
// device of "WinBitmap.txv" (from the running kit's module table) into a 24-bit frame, for tests that compare
// pictures (the PDF export's pages against the drawing, say). Header only: link frontend, graphics_db and
// graphics_bitmap.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdGsBaseModule.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/db/OdGiContextForDbDatabase.h"
#include "graphics/gs/db/OdGsLayoutHelper.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/color/OdColorPalette.h"
#include "runtime/raster/OdGiRasterImage.h"

struct BitmapRenderOptions
{
  int width = 800;  // pixels
  int height = 600;
  OdUInt32 background = 0xFFFFFF;  // red in the low byte
  OdDbObjectId layout;             // null: model space
  // Model space: zoom to the extents of what it draws, with this margin on each side (a
  // fraction of the extents); off: the active viewport's view as the drawing stores it.
  bool zoomExtents = true;
  double margin = 0.02;
  // Device pixels per hundredth of a millimetre of lineweight; 0 draws every line one pixel wide.
  double lineweightScale = 0.0;
  // Called with each view of the layout after the zoom, before drawing: a caller's own camera
  // (the view of a PDF page, say).
  std::function<void(OdGsView*)> setupView;
  // Draw as for a plot (what is not plotted, the layer "Defpoints" say, left out and out of the extents).
  bool plotGeneration = false;
  // Called with the layout helper after each update, the number of updates before it first;
  // true draws again (a caller's camera change after a first draw, say).
  std::function<bool(OdGsDevice*, int)> afterUpdate;
};

// Pixels for a length in millimetres at a resolution in dots per inch.
inline int bitmapPixelsFor(double millimetres, double dpi)
{
  return int(std::lround(millimetres * dpi / 25.4));
}

// The picture of the drawing: the device's frame (bottom row first, blue-green-red). Null when
// the drawing has no layout to draw or the device cannot be made; errors of the drawing pass.
inline OdGiRasterImagePtr renderDatabaseBitmap(OdDbDatabase* db, const BitmapRenderOptions& options,
                                               OdGeExtents3d* drawnExtents = nullptr)
{
  if (!db) return OdGiRasterImagePtr();
  if (!odRuntimeIsRunning()) return OdGiRasterImagePtr();
  OdRxModulePtr module = odRuntimeLinker()->acquireModule(OD_T("WinBitmap.txv"), true);
  OdGsModule* graphics = dynamic_cast<OdGsModule*>(module.get());
  OdGsDevicePtr device = graphics ? graphics->createBitmapDevice() : OdGsDevicePtr();
  if (device.isNull()) return OdGiRasterImagePtr();
  OdGiContextForDbDatabasePtr context = OdRxObjectImpl<OdGiContextForDbDatabase>::createObject();
  context->setDatabase(db, false);
  context->setPlotGeneration(options.plotGeneration);
  OdDbObjectId layout = options.layout;
  if (layout.isNull()) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    if (space.isNull() || space->getLayoutId().isNull()) return OdGiRasterImagePtr();
    layout = space->getLayoutId();
  }
  OdGsDevicePtr helper = odGsSetupLayoutViews(layout, device.get(), context.get());
  if (helper.isNull() || helper->numViews() == 0) return OdGiRasterImagePtr();
  helper->setLogicalPalette(odPaletteForBackground(options.background), 256);
  helper->setBackgroundColor(options.background);
  helper->onSize(OdGsDeviceRect(0, options.height, options.width, 0));
  for (int i = 0; i < helper->numViews(); ++i)
    helper->viewAt(i)->setLineweightToDcScale(options.lineweightScale);
  OdGsModelLayoutHelper* model = dynamic_cast<OdGsModelLayoutHelper*>(helper.get());
  if (model && options.zoomExtents && !model->activeView().isNull()) {
    OdGsBaseVectorizeView* view = dynamic_cast<OdGsBaseVectorizeView*>(model->activeView().get());
    OdGeExtents3d eye;
    if (view && view->viewExtents(eye)) {
      const OdGeMatrix3d toWorld = view->getEyeToWorldTransform();
      const OdGePoint3d centre = toWorld * (eye.minPoint() + (eye.maxPoint() - eye.minPoint()) / 2.0);
      const OdGeVector3d direction = (view->position() - view->target()).normal();
      const double w = std::max(eye.maxPoint().x - eye.minPoint().x, 1e-9) * (1.0 + 2.0 * options.margin);
      const double h = std::max(eye.maxPoint().y - eye.minPoint().y, 1e-9) * (1.0 + 2.0 * options.margin);
      view->setViewport(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
      view->setView(centre + direction, centre, view->upVector(), w, h);
      if (drawnExtents) *drawnExtents = eye;
    }
  }
  if (options.setupView)
    for (int i = 0; i < helper->numViews(); ++i) options.setupView(helper->viewAt(i));
  helper->update();
  for (int updates = 1; options.afterUpdate && options.afterUpdate(helper.get(), updates - 1); ++updates) helper->update();
  return OdGiRasterImage::castFrom(device->properties()->valueByKey(OD_T("RasterImage")).get());
}

// The same for a sheet of the given size in millimetres at a resolution in dots per inch (a PDF
// page of the drawing rendered at 100 dpi, say); the options' width and height are replaced.
inline OdGiRasterImagePtr renderDatabaseBitmapAtDpi(OdDbDatabase* db, double widthMm, double heightMm,
                                                    double dpi,
                                                    BitmapRenderOptions options = BitmapRenderOptions())
{
  options.width = std::max(1, bitmapPixelsFor(widthMm, dpi));
  options.height = std::max(1, bitmapPixelsFor(heightMm, dpi));
  return renderDatabaseBitmap(db, options);
}

// The frame as red-green-blue bytes, top row first, no padding.
inline std::vector<std::uint8_t> bitmapToRgb(const OdGiRasterImage& image)
{
  const OdUInt32 w = image.pixelWidth(), h = image.pixelHeight(), s = image.scanLineSize();
  std::vector<std::uint8_t> rgb(size_t(w) * h * 3);
  std::vector<std::uint8_t> row(s);
  for (OdUInt32 y = 0; y < h; ++y) {
    image.scanLines(row.data(), h - 1 - y, 1);
    for (OdUInt32 x = 0; x < w; ++x) {
      std::uint8_t* d = &rgb[(size_t(y) * w + x) * 3];
      d[0] = row[3 * x + 2];
      d[1] = row[3 * x + 1];
      d[2] = row[3 * x];
    }
  }
  return rgb;
}

// Pixels that differ from the background (red in the low byte).
inline size_t bitmapInkPixels(const std::vector<std::uint8_t>& rgb, OdUInt32 background)
{
  size_t n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (rgb[i] != OdUInt8(background) || rgb[i + 1] != OdUInt8(background >> 8) ||
        rgb[i + 2] != OdUInt8(background >> 16))
      ++n;
  return n;
}

// The share of the ink pixels of `a` (not the background) that have an ink pixel of `b` within
// `radius` pixels (a square neighbourhood); both pictures are red-green-blue, top row first, of
// the same size. 1 when `a` has no ink.
inline double bitmapInkMatch(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                             int width, int height, int radius, OdUInt32 background = 0xFFFFFF)
{
  const auto ink = [background](const std::vector<std::uint8_t>& p, size_t i) {
    return p[i] != OdUInt8(background) || p[i + 1] != OdUInt8(background >> 8) ||
           p[i + 2] != OdUInt8(background >> 16);
  };
  // Ink of b spread over the neighbourhood, one row pass and one column pass.
  std::vector<std::uint8_t> rows(size_t(width) * height, 0), near(size_t(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    int last = -1000000;
    for (int x = 0; x < width; ++x)
      if (ink(b, (size_t(y) * width + x) * 3))
        last = x;
      else if (x - last <= radius)
        rows[size_t(y) * width + x] = 1;
    last = 1000000;
    for (int x = width - 1; x >= 0; --x) {
      if (ink(b, (size_t(y) * width + x) * 3)) {
        last = x;
        rows[size_t(y) * width + x] = 1;
      } else if (last - x <= radius) {
        rows[size_t(y) * width + x] = 1;
      }
    }
  }
  for (int x = 0; x < width; ++x) {
    int last = -1000000;
    for (int y = 0; y < height; ++y) {
      if (rows[size_t(y) * width + x]) last = y;
      if (y - last <= radius) near[size_t(y) * width + x] = 1;
    }
    last = 1000000;
    for (int y = height - 1; y >= 0; --y) {
      if (rows[size_t(y) * width + x]) last = y;
      if (last - y <= radius) near[size_t(y) * width + x] = 1;
    }
  }
  size_t total = 0, matched = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (ink(a, (size_t(y) * width + x) * 3)) {
        ++total;
        matched += near[size_t(y) * width + x];
      }
  return total ? double(matched) / double(total) : 1.0;
}
