// The kinds of value of the header variables and the flags of their table rows.
#pragma once

enum OdDbHeaderVarKind
{
  kHdrBool,
  kHdrByte,
  kHdrInt16,
  kHdrInt32,
  kHdrDouble,
  kHdrPoint2d,
  kHdrPoint3d,
  kHdrVector3d,
  kHdrId,
  kHdrColor,
  kHdrString,
  kHdrDate,
  kHdrAnnoScale
};

enum OdDbHeaderVarFlags
{
  kHdrNoSetter = 1,    // no validating setter of the database's own
  kHdrGetterOnly = 2,  // changed through dedicated operations and the loaders
};

// One row of the header block or of the dimension block.
struct OdDbHeaderVarInfo
{
  int order;            // 1-based within its block
  const char* name;     // the DXF name without "$"
  OdDbHeaderVarKind kind;
  int flags;
};

// The 206 rows of the header block and the 78 of the dimension block, in their order.
const OdDbHeaderVarInfo* odDbHeaderVarTable(int* count);
const OdDbHeaderVarInfo* odDbDimVarTable(int* count);
