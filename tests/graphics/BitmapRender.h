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
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/color/OdColorPalette.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/support/bitmap_compare.h"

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
  // The graphics module whose off-screen device draws ("WinGDI.txv" draws through GDI).
  const char16_t* module = u"WinBitmap.txv";
  // The picture's colour depth (the device property "BitPerPixel"; 24 leaves it alone).
  int bitsPerPixel = 24;
  // Off: the views are set up and zoomed (setupView sees each camera) but nothing is drawn, and
  // no picture is given.
  bool draw = true;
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
  OdRxModulePtr module = odRuntimeLinker()->acquireModule(OdString(options.module), true);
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
  if (options.bitsPerPixel != 24) {
    OdRxVariantPtr depth = OdRxObjectImpl<OdRxVariant>::createObject();
    depth->setInt32(options.bitsPerPixel);
    device->properties()->insertOrReplace(OD_T("BitPerPixel"), depth.get());
  }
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
  if (!options.draw) return OdGiRasterImagePtr();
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

// The frame (24 bits, or indexes of 8 bits or fewer into its colour table) as red-green-blue
// bytes, top row first, no padding.
inline std::vector<std::uint8_t> bitmapToRgb(const OdGiRasterImage& image)
{
  const OdUInt32 w = image.pixelWidth(), h = image.pixelHeight(), s = image.scanLineSize();
  std::vector<std::uint8_t> rgb(size_t(w) * h * 3);
  std::vector<std::uint8_t> row(s);
  const OdUInt32 depth = image.colorDepth();
  std::vector<std::uint8_t> table(image.paletteDataSize());
  if (!table.empty()) image.paletteData(table.data());
  for (OdUInt32 y = 0; y < h; ++y) {
    image.scanLines(row.data(), h - 1 - y, 1);
    const std::uint8_t* r = row.data();
    std::uint8_t* d = rgb.data() + size_t(y) * w * 3;
    if (depth <= 8) {
      // Indexes into the colour table (blue, green, red, flags an entry), leftmost in the high bits.
      for (OdUInt32 x = 0; x < w; ++x, d += 3) {
        const OdUInt32 bit = x * depth;
        const OdUInt32 index = (OdUInt32(r[bit / 8]) >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        if (index * 4 + 3 >= table.size()) continue;  // black
        d[0] = table[index * 4 + 2];
        d[1] = table[index * 4 + 1];
        d[2] = table[index * 4];
      }
      continue;
    }
    for (OdUInt32 x = 0; x < w; ++x, d += 3, r += 3) {
      d[0] = r[2];
      d[1] = r[1];
      d[2] = r[0];
    }
  }
  return rgb;
}

