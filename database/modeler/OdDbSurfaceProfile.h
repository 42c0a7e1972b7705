// OdDbSurfaceProfile: one curve that a procedural surface was made from (its profile, path,
// cross section or guide), as the surface's record files it: the type code of the curve's class
// and the curve's data, the compact geometry record of the simple curve classes (its bytes kept
// as read) or the ACIS data of a wire body, region, 3D solid or body. Internal to database/.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "runtime/OdResult.h"

class OdDbDwgFiler;
class OdDbDxfFiler;

struct OdDbSurfaceProfile
{
  // The class by its number (17 arc, 18 circle, 19 line, 35 ellipse, 36 spline, 77 lightweight
  // polyline, 501 helix, ...); 0: none.
  OdInt32 code = 0;
  // The geometry record (codes that carry no ACIS data).
  OdBinaryData record;
  // The ACIS data of codes 15 and 16 (2D and 3D polylines as wire bodies), 37, 38 and 39
  // (region, 3D solid, body).
  OdDbAcisBlock acis;

  bool isNull() const { return code == 0; }
  static bool codeCarriesAcis(OdInt32 code);

  // DWG: the code (int32), then the ACIS data or the record's bit count (int32, a multiple of
  // 8) and its bytes. A count that is negative or beyond the data gives eObjectImproperlyRead.
  OdResult readDwg(OdDbDwgFiler* filer);
  void writeDwg(OdDbDwgFiler* filer) const;
  // DXF: the code under codeGroup, then the SAT lines, or the bit count under sizeGroup and the
  // record in chunks of 127 bytes under 310. The reader is called when the filer has just read
  // the group code codeGroup; a missing size group gives eBadDxfSequence.
  OdResult readDxf(OdDbDxfFiler* filer, int sizeGroup);
  void writeDxf(OdDbDxfFiler* filer, int codeGroup, int sizeGroup) const;
};
