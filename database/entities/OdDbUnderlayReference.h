// OdDbUnderlayReference: places the item of an underlay definition (a DWF sheet, a DGN model, a
// PDF page) in the drawing with its own placement, display settings, optional clip boundary
// (inverted or not) and per-reference layers switched off; the DWF, DGN and PDF kinds differ
// in the variables that govern their frame and snapping. Without a module that loads the
// content, a reference shows the texts of a missing reference.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "geometry/OdGeArrays.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbUnderlayLayer;

class OdDbUnderlayReference : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbUnderlayReference);

  // Getters need read access, setters write access. The insertion point in world coordinates
  // (kept in the plane of the normal).
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdGeScale3d scaleFactors() const;
  void setScaleFactors(const OdGeScale3d& scale);
  // Radians about the normal.
  double rotation() const;
  void setRotation(double rotation);
  OdGeVector3d normal() const;
  // Kept as given; the plane coordinates of the position stay.
  void setNormal(const OdGeVector3d& normal);
  // Underlay coordinates to world: plane of the normal, position, rotation, scale.
  OdGeMatrix3d underlayTransform() const;
  OdDbObjectId definitionId() const;
  // Moves this reference's entry among the persistent reactors of the definitions; OdError
  // eNotThatKindOfClass for an object that is not an underlay definition.
  void setDefinitionId(const OdDbObjectId& id);
  // Underlay coordinates; two points are the opposite corners of a rectangle.
  const OdGePoint2dArray& clipBoundary() const;
  void setClipBoundary(const OdGePoint2d* points, OdUInt32 count);
  bool isClipOn() const;
  void setIsClipOn(bool on);
  bool isOn() const;
  void setIsOn(bool on);
  bool isMonochrome() const;
  void setIsMonochrome(bool on);
  bool isAdjustedForBackground() const;
  void setIsAdjustedForBackground(bool on);
  bool isClipInverted() const;
  void setIsClipInverted(bool on);
  OdUInt8 contrast() const;
  void setContrast(OdUInt8 contrast);
  OdUInt8 fade() const;
  void setFade(OdUInt8 fade);

  // The layers of the loaded item (0 without one), each with this reference's state: off when
  // its name is listed in the "AdeskUnderlayLayerOverrideData" extended data. 21 without a
  // definition, 57 when it is not loaded, else the item's code.
  OdUInt32 underlayLayerCount() const;
  OdResult getUnderlayLayer(int index, OdDbUnderlayLayer& layer) const;
  OdResult setUnderlayLayer(int index, const OdDbUnderlayLayer& layer);

  // The kind's frame variable: not 0 shows the frame, 1 also plots it. OdError eNoDatabase
  // outside a drawing.
  virtual bool frameShown() const = 0;
  virtual bool framePlotted() const = 0;
  // The host's snap variable of the kind.
  virtual bool contentSnapOn() const = 0;

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  OdResult subGetOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                             const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                             OdGePoint3dArray& snapPoints) const override;
  // Any matrix without skew: scaling goes into the scale factors; 136 for skew or a collapsed z.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbUnderlayReference(OdDbObjectImpl* impl);
  ~OdDbUnderlayReference() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbUnderlayReference> OdDbUnderlayReferencePtr;

#define ODDB_UNDERLAY_REFERENCE_KIND(Kind, Extra)                 \
  class Kind : public OdDbUnderlayReference                       \
  {                                                               \
  public:                                                         \
    KIT_RX_DECLARE(Kind);                                         \
    bool frameShown() const override;                             \
    bool framePlotted() const override;                           \
    bool contentSnapOn() const override;                          \
    Extra                                                         \
                                                                  \
  protected:                                                      \
    explicit Kind(OdDbObjectImpl* impl);                          \
    ~Kind() override;                                             \
    template <class, class>                                       \
    friend class OdObjectWithImpl;                                \
  };                                                              \
  typedef OdSmartPtr<Kind> Kind##Ptr
ODDB_UNDERLAY_REFERENCE_KIND(OdDbDwfReference, );
ODDB_UNDERLAY_REFERENCE_KIND(OdDbDgnReference, );
// A PDF reference adds the drawable attribute 0x100.
ODDB_UNDERLAY_REFERENCE_KIND(OdDbPdfReference, OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;);
#undef ODDB_UNDERLAY_REFERENCE_KIND
