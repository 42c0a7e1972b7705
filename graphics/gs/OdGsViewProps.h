// OdGsViewProps: what a model keeps of one viewport's properties as they were at the view's
// last update, so that it can tell which of them changed since and whether the recordings made
// for one viewport may serve another. Each property has a bit: the bit a view raises when a
// drawable asks for that property while it is drawn (its awareness word); a recording that
// asked for none of the changed properties is still good.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"

class OdDbStub;
class OdGsBaseVectorizeView;

class OdGsViewProps
{
public:
  // The property bits (the awareness bits of the view).
  enum Bits : OdUInt32
  {
    kViewportId = 0x1,
    kRegenerationType = 0x2,
    kRenderMode = 0x4,
    kWorldToEye = 0x8,
    kDeviation = 0x40,
    kCameraLocation = 0x800,
    kCameraTarget = 0x1000,
    kCameraUpVector = 0x2000,
    kViewDirection = 0x4000,
    kViewportCorners = 0x8000,
    kClipping = 0x10000,
    kFrozenLayers = 0x20000,
    kLinetypeScale = 0x40000,
    kAllProperties = 0x7ffff,
    // Set by the model when a drawable joined a drawing it draws, or a layer changed: the
    // viewport's recordings are not lent to other viewports until the next update.
    kDrawablesChanged = 0x80000000
  };
  // A clip distance of a clip that is off.
  static constexpr double kNoClip = 1.7976931348623157e308;

  // Takes the properties of the view; the changed word is left as it was.
  void set(const OdGsBaseVectorizeView& view);
  // Filled (a record whose regeneration type is 0 is not).
  bool isFilled() const { return m_regenType != 0; }
  // The properties that differ from the other record's, or every one when either record is not
  // filled: points and vectors within 1e-10 in each coordinate, the matrix within the default
  // tolerance, numbers exactly, the frozen layers element by element.
  OdUInt32 difference(const OdGsViewProps& other) const;
  // What was drawn for this viewport, asking for the properties of flags, may serve the other:
  // those properties are equal (points, vectors and the matrix by the geometry's equality,
  // numbers exactly), and the frozen layers too; a drawable that asked for the frozen layers
  // is served by no other viewport.
  bool isCompatibleWith(const OdGsViewProps& other, OdUInt32 flags) const;

  OdUInt32 m_viewportId = 0;
  OdUInt32 m_regenType = 0;   // 0: not filled
  OdUInt32 m_renderMode = 0;
  OdGeMatrix3d m_worldToEye;
  OdGePoint3d m_cameraLocation;
  OdGePoint3d m_cameraTarget;
  OdGeVector3d m_cameraUpVector;
  OdGeVector3d m_viewDirection;
  OdGePoint2d m_lowerLeft, m_upperRight;   // the viewport's corners on the device
  double m_deviation = 0.0;   // the deviation of the first kind (the others follow it)
  double m_frontClip = 0.0, m_backClip = 0.0;
  OdArray<OdDbStub*> m_frozenLayers;
  double m_linetypeScaleMultiplier = 0.0;
  // The properties that changed at the last update (every one after a fill), and
  // kDrawablesChanged.
  OdUInt32 m_changed = 0;
};
