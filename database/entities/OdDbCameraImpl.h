// The implementation of the camera: its view link and the view's values it keeps for drawing.
// Internal to database/.
#pragma once
#include "database/entities/OdDbCamera.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "geometry/OdGePoint3d.h"

class OdGeMatrix3d;
class OdGiViewportDraw;

class OdDbCameraImpl : public OdDbEntityImpl
{
public:
  enum : OdUInt16 { kFromWblock = 0x1, kHighlighted = 0x2 };

  // A camera that came in through a wblock keeps the entity's preparation; any other is
  // erased for the save (its view stays).
  void prepareForSave(OdDbObject* object, int saveType, int version) override;

  // Takes the cached values from the view the camera opens (linked or pending).
  void refreshFrom(OdDbCamera* camera);
  // The symbol and, highlighted or outside a drawing, the frustum.
  static void drawGlyph(const OdDbCamera* camera, OdGiViewportDraw* draw);
  // One segment of two points carried by the matrix.
  static void drawSegment(OdGiViewportDraw* draw, const OdGeMatrix3d& xform, const OdGePoint3d& a,
                          const OdGePoint3d& b);

  OdDbObjectId m_viewId;                  // hard pointer in DWG
  OdDbViewTableRecordPtr m_pendingView;   // the view of a camera outside a drawing
  OdUInt16 m_cameraFlags = 0;
  // The cache of the view, not filed.
  OdGePoint3d m_eye;
  OdGePoint3d m_target;
  double m_lensLength = 50.0;
  // Radians; the defaults stand until the first refresh.
  double m_horizontalFov = 40.0;
  double m_verticalFov = 30.0;
  double m_twist = 0.0;
  bool m_plottable = true;
  bool m_frontClipOn = false;
  double m_frontClip = 0.0;
  bool m_backClipOn = false;
  double m_backClip = 0.0;
};
ODDB_IMPL_OF(OdDbCamera, OdDbCameraImpl);
