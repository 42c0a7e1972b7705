// The DXF filers sit above the database (filers/dxf): their attach hands the database a maker
// of them, so that the read and write drivers and the library files make their filers
// without linking upward.
#pragma once
#include "database/filing/OdDbDxfFiler.h"

enum OdDbDxfFilerKind
{
  kOdDbDxfTextFiler = 0,
  kOdDbDxfBinaryFiler = 1,
  kOdDbDxfTrimmingTextFiler = 2,  // text whose strings lose their trailing blanks
  kOdDbDxfLayerStateFiler = 3,    // text of a layer-state file: no ids, the record ends with the file
};

// A new filer of the kind; codeWidth (1 or 2) is the binary filer's group-code width, 0 for
// the width its file version writes.
typedef OdDbDxfFilerPtr (*OdDbDxfFilerMaker)(OdDbDxfFilerKind kind, int codeWidth);
// Null takes the maker away again.
void odDbSetDxfFilerMaker(OdDbDxfFilerMaker maker);
// A new filer of the kind, or null while no DXF filers are attached.
OdDbDxfFilerPtr odDbNewDxfFiler(OdDbDxfFilerKind kind, int codeWidth = 0);

// "AutoCAD Binary DXF", CR, LF, 26, 0: the start of a binary DXF file.
extern const char kOdDbBinaryDxfSentinel[22];
