// The PDF export's entry: one PDF file with one page per layout of a drawing. The caller fills
// PdfExportOptions, calls exportPdf and gets a result code; pdfExportResultText gives its text.
#pragma once
#include "graphics/gi/OdGiDrawBudget.h"
#include "runtime/OdArray.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"
#include "runtime/util/PdfPageParams.h"

// Paper size and margins of one page: millimetres on entry, PDF points (1/72 inch) once the
// export has checked its options.
typedef PdfPageParams PdfPageSetup;

// Result codes of exportPdf. 1 to 4 (and 6) are codes the PDF writer throws; 0x20000 plus the
// low 16 bits of a kit error code for a kit error.
enum PdfExportResult : OdUInt32
{
  kPdfOk = 0,
  kPdfInternalError = 0x10000,
  kPdfShxFontNotConverted = 0x10001,
  kPdfPageSizeInvalid = 0x10002,
  kPdfOutputStreamMissing = 0x10003,
  kPdfLayoutNotFound = 0x10004,
  kPdfDatabaseMissing = 0x10005,
  kPdfVersionUnsupported = 0x10006,
  kPdfPageCountMismatch = 0x10007,
  kPdfLayoutHasNoPaper = 0x10008,
  kPdfFontDescriptorFailed = 0x10009,
  kPdfOverallViewportInvalid = 0x1000A,
  kPdfViewExtentsFailed = 0x1000B,
  kPdfLayersNeedVersion15 = 0x1000C,
  kPdfDrawingBudgetSpent = 0x1000D,  // a page would draw more than the budget allows
  kPdfKitError = 0x20000
};

// One page of the file: the layout drawn on it, its paper and margins, and how the layout is
// placed there.
struct PdfPage
{
  enum Placement : OdUInt8
  {
    kFitted = 0,           // the layout's extents fitted inside setup's margins
    kOwnPlotSettings = 1,  // the layout's own paper, margins, plot area and rotation; setup (the
                           // layout fitted to it) stands in where they name no paper
    kOwnPlotSettingsOnly = 2  // the same, and a layout that names no paper is refused
  };
  OdString layout;     // a layout the drawing holds; empty: the current layout
  PdfPageSetup setup;  // millimetres on entry, PDF points once the export has checked its options
  Placement placement = kFitted;
  bool exactExtents = false;  // fitted: no 2 % border around the drawing
};

struct PdfExportOptions
{
  enum Flags : OdUInt32
  {
    embedTrueTypeFonts = 0x01,
    trueTypeTextAsGeometry = 0x02,
    shxTextAsGeometry = 0x04,
    joinPolylines = 0x08,
    exportLayers = 0x20,      // needs version 15
    includeOffLayers = 0x40,  // needs version 15 and exportLayers
    // True colours and gradients drawn in the palette's colour 7 as well (a true colour equal
    // to the background keeps it): with a palette of one ink, a monochrome page.
    monochrome = 0x100
  };

  OdRxObject* database = nullptr;  // the drawing; not counted
  OdInt32 version = 14;            // PDF version times ten; 14 and 15 are written
  OdStreamBufPtr output;           // where the file goes
  // The pages in order; none: one page of the current layout, fitted to the page of its own
  // plot settings.
  OdArray<PdfPage> pages;
  OdUInt32 background = 0xFFFFFF;      // red in the low byte
  const OdUInt32* palette = nullptr;   // 256 colours; null: the standard palette for the background
  OdUInt8 compressStreams = 1;
  OdUInt32 flags = trueTypeTextAsGeometry | shxTextAsGeometry;
  OdString title, author, subject, keywords, creator, producer;
  OdUInt8 hiddenLineRemoval = 0;
  OdUInt8 sheetViews = 0;
  // What one page may draw (kPdfDrawingBudgetSpent beyond): primitives, and nested drawables
  // (a reference's block, a grid's cell); 0 is no limit.
  OdUInt64 maxPrimitives = OdGiDrawBudget::kDevicePrimitives;
  OdUInt64 maxReferences = OdGiDrawBudget::kDeviceExpansions;
  // Given back: the entities whose drawing failed (coordinates no page holds, a text or a scale
  // beyond reason) and were left out of their pages, which are written without them; the
  // handles of the first ones and the message of the first failure.
  OdUInt32 leftOut = 0;
  // Given back by a failed export on a kit error: its text (a write error names the file and
  // the system's reason).
  OdString failure;
  OdArray<OdString> leftOutHandles;
  OdString leftOutReason;
  // Given back: the TrueType glyph outlines left out of their texts because a point of theirs
  // is no number (a transform that overflowed); each time one was met.
  OdUInt32 glyphsLeftOut = 0;
  // Given back: the layouts printed on a stand-in page set-up for want of their own paper.
  OdArray<OdString> pagesOnStandIn;
};

OdUInt32 exportPdf(PdfExportOptions& options);
OdString pdfExportResultText(OdUInt32 code);
