// The implementations of the picture entities: the image base, which leaves R12 saves, and the
// raster image's placement, pixel size, display settings, clip boundary and links to its
// definition. The wipeout adds nothing. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector2d.h"
#include "runtime/OdArray.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdGeMatrix3d;

class OdDbImageImpl : public OdDbEntityImpl
{
public:
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};

class OdDbRasterImageImpl : public OdDbImageImpl
{
public:
  OdInt32 m_classVersion = 0;                       // DXF 90
  OdGeVector2d m_size = OdGeVector2d(1.0, 1.0);     // DXF 13: pixels across and up
  OdGePoint3d m_origin;                             // DXF 10: the lower-left corner
  OdGeVector3d m_u = OdGeVector3d(0.0, 0.0, 0.0);   // DXF 11: one pixel along the bottom edge
  OdGeVector3d m_v = OdGeVector3d(0.0, 0.0, 0.0);   // DXF 12: one pixel along the left edge
  OdDbObjectId m_defId;                             // DXF 340, hard pointer
  OdDbObjectId m_reactorId;                         // DXF 360, hard owner
  OdArray<OdGePoint2d> m_clip;                      // DXF 14: pixel coordinates, row 0 at the top
  OdUInt8 m_brightness = 50;                        // DXF 281
  OdUInt8 m_contrast = 50;                          // DXF 282
  OdUInt8 m_fade = 0;                               // DXF 283
  bool m_clipInverted = false;                      // DXF 290, 2010 and later
  OdUInt8 m_displayFlags = 0;                       // DXF 70: 1 show, 2 unaligned, 4 clip, 8 transparent
  bool m_clipping = false;                          // DXF 280

  // 0 none (fewer than 2 points), 1 a rectangle of two corners, 2 a closed polygon.
  OdInt16 clipKind() const { return m_clip.size() < 2 ? 0 : (m_clip.size() == 2 ? 1 : 2); }
  // The two corners of the whole picture.
  void wholeImageClip();
  // Pixel coordinates (x, y) to the model.
  OdGeMatrix3d pixelToModel() const;
  // The outline drawn as the frame: the clip boundary when clipping is on and shown (a
  // rectangle's four corners), else the picture's corners; closed by repeating the first.
  OdArray<OdGePoint3d> frameVertices() const;
  // The frame minus the clip boundary as one polygon in pixel coordinates (the boundary's
  // point nearest to the frame joined to it by a cut); empty below 2 boundary points.
  void buildInvertedClipOutline(OdArray<OdGePoint2d>& outline) const;
  // Files of R13 to 2007 know no inverted clip: with SAVEROUNDTRIP on, the image takes its
  // outline as an ordinary clip and the true boundary goes to the round-trip record.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // A round-trip record whose outline still matches the clip makes the clip inverted again
  // with its true boundary; the record goes either way.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  // Reading the DWG sequence and DXF rows the image and the wipeout share (their writing is
  // the macro line's); subclass: "AcDbRasterImage" or "AcDbWipeout".
  OdResult readDwg(OdDbDwgFiler* filer, const OdDbObject* image);
  OdResult readDxf(OdDbDxfFiler* filer, OdDbObject* image, const OdChar* subclass);
};
ODDB_IMPL_OF(OdDbRasterImage, OdDbRasterImageImpl);

class OdDbWipeoutImpl : public OdDbRasterImageImpl
{
public:
  // A wipeout writes no round-trip record (it still restores one on loading).
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbWipeout, OdDbWipeoutImpl);
