// OdDbHelix: a spline whose curve follows helix parameters (axis, start point, top radius,
// turns, turn height, handedness, and which quantity stays when another changes). Once
// defined, every parameter change rebuilds the spline's curve from fit points on the helix.
#pragma once
#include "database/entities/OdDbSpline.h"

class OdDbHelix : public OdDbSpline
{
public:
  KIT_RX_DECLARE(OdDbHelix);

  // What stays fixed when another quantity changes.
  enum ConstrainType { kTurnHeight = 0, kTurns = 1, kHeight = 2 };

  // Marks the helix defined and builds its curve.
  void createHelix();

  OdGePoint3d axisPoint() const;
  OdGePoint3d startPoint() const;
  OdGeVector3d axisVector() const;
  double topRadius() const;
  double turns() const;
  double turnHeight() const;
  // True for a right-handed helix.
  bool twist() const;
  ConstrainType constrain() const;
  // turnHeight x turns.
  double height() const;
  // The start point's distance from the axis point.
  double baseRadius() const;
  // atan2(top radius - base radius, height).
  double taper() const;
  // The arc length of the curve.
  double length() const;

  // With moveStartPoint the start point moves by the same offset.
  void setAxisPoint(const OdGePoint3d& point, bool moveStartPoint = true);
  // Stores the point projected along the axis onto the base plane.
  void setStartPoint(const OdGePoint3d& point);
  // A zero vector raises OdError eInvalidInput.
  void setAxisVector(const OdGeVector3d& axis);
  // A negative height reverses the axis; OdError eNotApplicable when the quantity to divide
  // by is zero.
  void setHeight(double height);
  void setBaseRadius(double radius);
  void setTopRadius(double radius);
  void setTurns(double turns);
  void setTurnHeight(double height);
  void setTwist(bool rightHanded);
  // Stores the rule only (no rebuild).
  void setConstrain(ConstrainType type);

  // The transformed parameters and a rebuilt curve; a mirror flips the handedness.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // One spline of the helix's curve and properties.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

  // The spline part, then the releases and the parameters.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // The spline part, then 100 "AcDbHelix", 90/91 releases, 10/11/12 points and axis,
  // 40/41/42, 290 handedness, 280 rule.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdDbHelix(OdDbObjectImpl* impl);
  ~OdDbHelix() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbHelix> OdDbHelixPtr;
