// The DWF export's entry: the layouts of a drawing as a DWF 6 package (one ePlot section per
// layout, W2D streams), a DWFx package (XPS fixed pages with their W2X companions) or, for the
// versions 4.2 and 5.5, the single W2D stream of one layout. The caller fills DwfExportOptions
// and calls exportDwf; failures are sent as warning texts to the drawing's host services and
// make the result false, and nothing is written then.
#pragma once
#include <functional>
#include <vector>

#include "runtime/OdArray.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

// A picture a page entry names for its section (a thumbnail or a preview).
struct DwfPageImage
{
  OdString path;          // empty: none
  OdInt32 colorDepth = 0;
  OdInt32 width = 0;
  OdInt32 height = 0;
};

// A font file embedded with a page.
struct DwfFontSpec
{
  OdString path;
  OdInt32 request = 0;
  OdInt32 privilege = 0;      // 1 previewPrint, 2 editable, 3 installable, else noEmbedding
  OdInt32 characterCode = 0;  // 1 unicode, 2 symbol, else glyphIdx
  OdString canonicalName;
  OdString logfontName;
};

// A TrueType face the texts of a layout were drawn in: its font file, the face's index in the
// file (a face of a collection), its family, and the characters shown, by code.
struct DwfDrawnFace
{
  OdString file;
  OdUInt32 faceIndex = 0;
  OdString family;
  std::vector<bool> characters;
};

// One layout to export and its metadata.
struct DwfPageInfo
{
  OdString layout, author, title, subject, company, comments, reviewers, keywords, description, copyright;
  DwfPageImage thumbnail, preview;
  OdArray<DwfFontSpec> fonts;
};

// What one export wrote, for its caller's report and for checks: per layout its name and the
// drawing objects of its stream.
struct DwfExportedLayout
{
  OdString name;
  OdUInt32 polylines = 0, polygons = 0, ellipses = 0, triangles = 0, texts = 0, images = 0, layers = 0;
};

struct DwfExportOptions
{
  OdRxObject* database = nullptr;  // the drawing; not counted
  OdString fileName;               // where the file goes when `output` is null
  OdInt32 xSize = 36000;           // the W2D device rectangle, logical units
  OdInt32 ySize = 24000;
  // 0 compressed binary W2D, 1 binary W2D, 2 ASCII W2D, 3 DWFx (XAML pages).
  OdInt32 format = 2;
  // 42, 55: a single W2D stream; 600 to 602: a DWF 6 or DWFx package.
  OdInt32 version = 55;
  OdUInt32 background = 0xFFFFFF;     // red in the low byte
  const OdUInt32* palette = nullptr;  // 256 colours; null: the standard palette for the background
  OdUInt8 exportInvisibleLayers = 0;
  OdUInt8 initialViewToExtents = 0;
  OdUInt8 skipLayers = 0;
  OdUInt8 skipNamedViews = 0;
  OdUInt8 inkedArea = 0;
  OdUInt8 optimizeColorMap = 0;
  OdUInt8 jpegRasterImages = 1;
  // Empty: every initialised layout, the model first (not when model space holds nothing and a
  // paper layout is exported).
  OdArray<DwfPageInfo> pageInfos;
  OdUInt8 textAsW2dText = 1;
  // Shape-font texts are drawn through the transform stage and the simplifier stroke by stroke,
  // as all other geometry, instead of their glyphs' strokes straight to the page: the slower
  // path, which the direct one draws the same as (for comparing the two).
  bool glyphsThroughConveyor = false;
  OdStreamBufPtr output;           // where the file goes; null: fileName
  // Filled by the export: what each layout's stream holds, and the warnings it sent.
  OdArray<DwfExportedLayout>* exported = nullptr;
  OdArray<OdString>* warnings = nullptr;
  // DWF 6 packages: called once every layout is drawn, before the sections are written, with
  // the faces the texts of each exported layout were drawn in (in section order); the caller
  // gives for each the font files to embed with its section, packaged as a page entry's fonts
  // are (after them). The files are read while the package is written.
  std::function<void(const std::vector<std::vector<DwfDrawnFace>>& drawn, std::vector<OdArray<DwfFontSpec>>& fonts)>
      prepareFonts;
};

// True when the file was written. A failure sends its warning to the host services (and to
// `warnings`). A package goes into its output as its layouts are drawn: a file named by
// `fileName` is written through a temporary file, so that a failure leaves the old file whole; an
// `output` stream may hold part of a package after a failure (the caller writing a file through
// it discards it, as the front end does); a failure found before the drawing writes nothing.
bool exportDwf(DwfExportOptions& options);
