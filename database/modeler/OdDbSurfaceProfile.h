// OdDbSurfaceProfile: one curve that a procedural surface was made from (its profile, path,
// cross section or guide), as the surface's record files it: the type code of the curve's class
// and the curve's data, the compact geometry record of the simple curve classes (its bytes kept
// as read) or the ACIS data of a wire body, region, 3D solid or body. Internal to database/.
#pragma once
#include <vector>
#include "database/filing/OdBinaryData.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "runtime/OdResult.h"

class OdDbDatabase;
class OdGeMatrix3d;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbEntity;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;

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

  // The stored curve as a new entity (in no database): an arc, circle, line, ellipse, spline or
  // lightweight polyline decoded from its geometry record, a helix (its record holds nothing),
  // a region, 3D solid or body holding the ACIS data, a polyline rebuilt from the edges of its
  // wire body (a 3D polyline for code 16, a lightweight one for 15), an empty entity of another
  // class the code names as a file does (a fixed class number, 498 the proxy entity, 500 on
  // the drawing's class list: its record holds nothing of it). Null for none, for a code of no
  // entity class, for a record that does not decode (or without the DWG streams) and for a wire
  // that makes no polyline.
  OdDbEntityPtr entity(OdDbDatabase* database) const;
  // The entity stored as a copy of itself (null: none): one of the classes above, its record
  // encoded, or its ACIS data; a 3D polyline as a wire body (with no body when it makes none or
  // no modeler reads it), a 2D polyline with no body. False, the profile unchanged, for another
  // class or without the DWG streams.
  bool setEntity(const OdDbEntity* curve, OdDbDatabase* database);
  // The stored curve moved by the matrix; left as it was when none is stored or it does not move.
  void transformBy(const OdGeMatrix3d& xform, OdDbDatabase* database);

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

// The copy of a curve that a surface keeps: a 2D polyline as a lightweight polyline, or, when
// it is spline-fit (which that cannot hold), as a spline of degree 2 or 3 on its control
// vertices with clamped uniform integer knots; any other entity cloned; null for none.
OdDbEntityPtr odDbMakeProfileCopy(const OdDbEntity* source);

// The curves stored by a procedural surface, in filing order: the extruded surface's profile, the
// revolved surface's, the swept surface's profile and path, the lofted surface's cross sections,
// guides and path; none for other entities.
std::vector<OdDbSurfaceProfile*> odDbStoredCurves(OdDbEntity* surface);

// The extrusion vector of an entity's thickness: its normal times its thickness, for a circle,
// line, arc, 2D solid, trace, lightweight polyline, text or point; true when the thickness is at
// least 1e-8 in size. For another entity the vector is left as it is (the caller's zero) and the
// result is false.
bool odDbThicknessVector(const OdDbEntity* entity, OdGeVector3d& vector);

// A new surface made of the entity: of an entity with a thickness, the extruded surface of the
// entity swept by its thickness vector (default sweep options); else the plane surface of a
// planar one (OdDbSurface::createFrom). 5 for no entity, 144 when a step raises, else the
// surface's code (the output unchanged on failure).
class OdDbSurface;
OdResult odDbCreateSurfaceFromEntity(const OdDbEntity* entity, OdSmartPtr<OdDbSurface>& surface);
