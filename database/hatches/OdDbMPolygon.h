// OdDbMPolygon: a planar polygon of closed polyline loops, filled by a private hatch (pattern,
// solid fill or gradient) and outlined in the entity's own colour.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeVector2d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdCmColor;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdGePoint2d;

class OdDbMPolygon : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbMPolygon);

  // Getters need read access, setters write access (61 / 62 otherwise).
  // The private hatch that holds plane, loops, pattern and fill; it is in no database. Every
  // loop added to it must be a polyline loop. Needs write access.
  OdDbHatchPtr hatch();
  double elevation() const;
  void setElevation(double elevation);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  // The hatch's dashes with the host's dash limit (100000 outside a database) when the flag
  // is set, else without one; the evaluation's result.
  OdResult evaluateHatch(bool underEstimateNumLines = false);

  // The pattern, as the hatch takes it. The lines of a predefined or custom pattern come from
  // the pattern manager of the MPolygon's database (eNoDatabase outside one).
  OdDbHatch::HatchPatternType patternType() const;
  OdString patternName() const;
  void setPattern(OdDbHatch::HatchPatternType type, const OdString& name);
  // Each setter needs write access only when the value changes; a solid fill refuses them as
  // the hatch does.
  double patternAngle() const;
  void setPatternAngle(double angle);
  double patternScale() const;
  void setPatternScale(double scale);
  double patternSpace() const;
  void setPatternSpace(double space);
  bool patternDouble() const;
  void setPatternDouble(bool isDouble);
  int numPatternDefinitions() const;
  void getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                              double& offsetY, OdArray<double>& dashes) const;
  // The fill colour: the private hatch's entity colour.
  OdCmColor patternColor() const;
  void setPatternColor(const OdCmColor& color);
  // The filled area, as the hatch computes it.
  OdResult getArea(double& area) const;
  // Added to every loop vertex where the outline is drawn and exploded.
  OdGeVector2d getOffsetVector() const;
  int numMPolygonLoops() const;
  // The vertices of the loop and, when it has any, its bulges; eInvalidInput past the loops.
  OdResult getMPolygonLoopAt(int index, OdArray<OdGePoint2d>& vertices, OdArray<double>& bulges) const;

  // The gradient (OdError eNotApplicable unless the fill is one; not for the shift).
  void setGradientAngle(double angle);
  void setGradientShift(float shift);
  void setGradientOneColorMode(bool oneColorMode);
  void setGradientName(const OdString& name);
  void setGradientColors(unsigned count, const OdCmColor* colors, const double* values);

  // The hatch in its own colour, then each loop as one polyline in the entity's colour.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Proxy graphics and R12 drawings get nothing from an MPolygon.
  void saveAs(OdGiWorldDraw* worldDraw, int saveType) const override;
  // One closed lightweight polyline per loop, with the entity's properties.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // The private hatch's transformation.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // With sub-entities, the private hatch takes the same defaults.
  void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents) override;

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMPolygon(OdDbObjectImpl* impl);
  ~OdDbMPolygon() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMPolygon> OdDbMPolygonPtr;
