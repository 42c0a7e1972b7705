// The pre-save entity pass: run once over a drawing after it is loaded and audited and
// before it is purged and saved. Option words computed by the front end from its switches
// and settings select converters that explode, convert, tag and filter entities so that the
// output release and the user's options get what they can hold.
#pragma once
#include <map>
#include <string>

#include "runtime/OdString.h"

class OdDbDatabase;

// Explode word bits ("/X=", setting Explode).
enum presave_explode_bit {
  kExplodeSolids = 0x1,   // solids, bodies, regions, surfaces decomposed
  kExplodeShxText = 0x2,  // texts in SHX fonts to polylines
  kExplodePolyfaceMesh = 0x4,
  kExplodeFacesToLines = 0x8,
  kExplodeModelInserts = 0x10,
  kExplodeMText = 0x20,
  kExplodeDimensions = 0x40,  // also tolerances decomposed
  kExplodeSplines = 0x80,
  kExplodeProxies = 0x100,
  kExplodeHatches = 0x200,
  kExplodeTables = 0x400,
  kExplodeAttributes = 0x800,
  kExplodeAttributesVisible = 0x1000,  // attributes to text, invisible ones made visible
  kExplodeMultilines = 0x2000,
  kExplodePolylines = 0x4000,
  kExplodeMarkMillcore = 0x8000,  // registers "Millcore"; texts from attributes marked
  kExplodeMPolygons = 0x40000,
  kExplodeTrueColourTags = 0x80000,
  kExplodeFrontEndOnly = 0x100000,
  kExplodeClipBoundaries = 0x200000,
  kExplodeEllipses = 0x400000,
  kExplodeDrawOrderTags = 0x800000
};

// The explode bits whose converters this build holds; the others are read and left alone.
const int kPresaveExplodeBitsBuilt = kExplodeSolids | kExplodePolyfaceMesh | kExplodeClipBoundaries |
                                     kExplodeFacesToLines | kExplodeModelInserts | kExplodeMText | kExplodeSplines |
                                     kExplodeDimensions | kExplodeHatches | kExplodeTables | kExplodeMultilines |
                                     kExplodeProxies | kExplodeAttributes | kExplodeAttributesVisible |
                                     kExplodePolylines | kExplodeMarkMillcore | kExplodeTrueColourTags |
                                     kExplodeFrontEndOnly | kExplodeEllipses | kExplodeDrawOrderTags |
                                     kExplodeMPolygons | kExplodeShxText;

// Output word bits.
enum presave_output_bit {
  kOutputIsDxf = 0x1,
  kOutputMapPens = 0x2,
  kOutputPdfExport = 0x4,
  kOutputTextAlignment = 0x10,  // "/AT"
  kOutputRestoreRgb = 0x40      // "/RGB"
};

// Run word bits.
enum presave_run_bit {
  kRunDxfInput = 0x1,
  kRunCv = 0x2,  // "/CV" or "/CVP"
  kRunExtractOle = 0x4,
  kRunRenameLayer = 0x8  // "/RL=" named a layer
};

// The inputs of one pass, in the order the front end computes them, and the values the
// converters take from the front end's state and settings. The pass copies what it changes
// (the explode word, the region).
struct presave_options
{
  double region[4] = {0, 0, 0, 0};  // x1, y1, x2, y2 of "/RG="
  int extentsMode = 0;              // 1 + 4 * "/RG_FLAGS=" with a region, 2 for the drawing extents, else 0
  int explode = 0;                  // presave_explode_bit
  int output = 0;                   // presave_output_bit
  int outputVersion = 0;            // file-version code of the release written (16 is R12)
  int splineRes = 10;               // "/XSR=", setting SplineRes
  int polylineToLines = 0;          // "/XP=", setting ExplodePolylineToLines
  int keepHatchPattern = 0;         // "/XHD"
  int polylineMaxVerts = 2;         // "/XP=N", setting PolylineToLinesMaxVerts
  int invisibleMode = 0;            // "/INVIS=", setting DontTransInvis
  int purge = 0;                    // bit 0x2 removes inserts of empty blocks
  int includeMask = 0;              // "/ENTS="
  int excludeMask = 0;              // "/XENTS="
  int run = 0;                      // presave_run_bit
  OdString oleBase;                 // the output name without its extension, for OLE bitmaps
  int oleGroup = 0;                 // "/EXTRACTOLE=N": N before the counter in bitmap names

  // From the front end's state and settings.
  int ignoreExplodeShx = 0;
  int ellipseRes = 90;
  int recalcDxfTextAlignment = 1;
  bool tagMtext = false;          // "/TAG_MTEXT"
  bool cv = false;                // "/CV": fewer points for splines of many control points
  long long inputSize = 0;        // bytes of the input file
  double elevTol = 0.0001;        // setting ElevTol
  const int* penMap = nullptr;    // 256 entries of the section "MapPens"; null: each index itself
  OdString renameOld, renameNew;  // "/RL=old=new"
  void (*pageObjects)(OdDbDatabase* database) = nullptr;     // pages objects out for large inputs
  OdString (*trueTypeFile)(const OdString& face) = nullptr;  // a face's file; empty when unknown
  void (*report)(const char* line) = nullptr;  // a line for the log: what a converter left and why
  std::string settingsFile;  // "shtmill.ini" (UTF-8): the SHX text explode's settings; empty: defaults
  std::string inputFolder;   // the input drawing's folder (UTF-8): fonts are looked for there first
};

// The entities of every block of the drawing by the DXF name of their kind (a proxy by its
// original class): what the pass and the other steps of a conversion compare to say which
// kinds they exploded, converted or erased.
std::map<std::string, long> entity_kind_census(OdDbDatabase* database);

// Runs the pass over the database. Nothing is caught: a kit error raised by a converter
// leaves the changes made so far and reaches the caller.
void presave_entity_pass(OdDbDatabase* database, const presave_options& options);
