// The UCS and view parts shared by viewport entities, layouts and the view records.
// Internal to database/.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

struct OdUCSInfo
{
  OdGePoint3d m_ucsOrigin;                                 // DXF 110
  OdGeVector3d m_ucsXAxis = OdGeVector3d(1.0, 0.0, 0.0);  // DXF 111
  OdGeVector3d m_ucsYAxis = OdGeVector3d(0.0, 1.0, 0.0);  // DXF 112
  OdInt32 m_orthoUcsType = 0;                              // DXF 79, filed as 16 bits
  double m_elevation = 0.0;                                // DXF 146
  OdDbObjectId m_baseUcsId;                                // DXF 346
  OdDbObjectId m_namedUcsId;                               // DXF 345
};

// Sets the UCS from an origin and two axes: both axes normalised (a zero axis fails in the
// geometry library), OdError eInvalidAxis when they are not perpendicular (nothing changed); the named
// and base UCS and the orthographic type are cleared.
void odDbSetUcsAxes(OdUCSInfo& ucs, const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);

class OdDbDatabase;
class OdDbStub;
class OdGiDrawableTraits;
struct OdViInfo;

// Hands the view's render setup to viewport traits (nothing for other traits): visual style,
// sun and background when set, default lighting (its type only when on), ambient colour,
// brightness, contrast, the drawing's "ACAD_RENDER_ENVIRONMENT" when it has one, and the render
// settings given or else the drawing's "ACAD_RENDER_ACTIVE_SETTINGS" when it has them.
void odDbSetViewportTraits(const OdViInfo& view, OdDbDatabase* database, OdGiDrawableTraits* traits,
                           OdDbStub* renderSettings = nullptr);

// The orthographic UCS of the type (1 to 6) relative to the base UCS of the model or paper
// space (UCSBASE or PUCSBASE; the world without one): into ucs with its type and base id.
// OdError eInvalidInput for another type, OdError_NotThatKindOfClass for a base of another class.
void odDbSetOrthographicUcs(OdUCSInfo& ucs, OdDbDatabase* database, bool modelSpace, int orthoType);

// A render mode as records keep it: 0 to 6, any other value 0.
inline OdUInt8 checkedRenderMode(int mode) { return OdUInt8(mode < 0 || mode > 6 ? 0 : mode); }

struct OdViInfo
{
  OdGePoint2d m_viewCenter;                                    // DXF 12
  OdGeVector3d m_viewDirection = OdGeVector3d(0.0, 0.0, 1.0);  // DXF 16
  OdGePoint3d m_viewTarget;                                    // DXF 17
  double m_viewHeight = 1.0;                                   // DXF 45
  double m_lensLength = 50.0;                                  // DXF 42
  double m_frontClip = 0.0;                                    // DXF 43
  double m_backClip = 0.0;                                     // DXF 44
  double m_twistAngle = 0.0;                                   // radians, DXF 51
  OdUInt8 m_renderMode = 0;                                    // 0..6, DXF 281
  OdDbObjectId m_backgroundId;                                 // DXF 332
  OdDbObjectId m_visualStyleId;                                // DXF 348
  OdDbObjectId m_shadePlotId;                                  // DXF 333
  bool m_defaultLightingOn = true;                             // DXF 292
  OdUInt8 m_defaultLightingType = 1;                           // DXF 282
  double m_brightness = 0.0;                                   // DXF 141
  double m_contrast = 0.0;                                     // DXF 142
  OdCmColor m_ambientColor;                                    // DXF 63, 421, 431
  OdDbObjectId m_sunId;                                        // DXF 361
  OdInt16 m_gridMajor = 5;                                     // DXF 61
};
