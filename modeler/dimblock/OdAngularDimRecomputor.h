// Od3PointAngularDimRecomputor and Od2LineAngularDimRecomputor: the recomputors of angular
// dimensions: the vertex and the rays (from three points, or from two lines and the quadrant
// that holds the arc point), the angle in its unit, and the block (extension lines, the
// dimension arc and its stubs, arrowheads, text, the extension arc, definition points).
#pragma once
#include "modeler/dimblock/OdDimRecomputor.h"

class OdAngularRecomputorEngine;

class Od3PointAngularDimRecomputor : public OdDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const override;
  void buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record) override;
  void preprocessDimPoints(OdDbDimStyleTableRecord*) override {}
  void updateMeasurement(OdDbDimStyleTableRecord* record) override;
  // The angular text: DIMAUNIT, DIMADEC, DIMAZIN and the tolerances in the angle's unit.
  void formatDimensionText(OdString& result, const OdDbDimStyleTableRecord* record) const override;
  int dimTypeCode() const override { return 5; }
  // One angle (radians) in degrees (0, 4), degrees/minutes/seconds (1), gradians (2) or
  // radians (3); other units leave the text as it is.
  void formatValue(OdString& result, double value, int unit, int precision, double roundOff, int zeroSuppression,
                   OdChar separator, int fractionFormat, bool slashed, bool unstacked,
                   double fractionFactor) const override;

protected:
  // The build once the engine holds the points: rays and arc, text, leader, extension lines,
  // arcs, arrowheads, texts, extension arc; the arc point written back goes to the argument.
  void buildAngularBlock(OdAngularRecomputorEngine& engine, OdDbEntityPtrArray& entities,
                         OdDbDimStyleTableRecord* record, OdGePoint3d& arcPoint);

  OdGePoint3d m_extLine1Point;  // world coordinates, as the next two
  OdGePoint3d m_extLine2Point;
  OdGePoint3d m_centerPoint;
  bool m_bExtensionArc = false;
};

class Od2LineAngularDimRecomputor : public Od3PointAngularDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const override;
  void buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record) override;
  void updateMeasurement(OdDbDimStyleTableRecord* record) override;
  int dimTypeCode() const override { return 2; }

private:
  // The vertex, the rays of the quadrant that holds the arc point and the radius, in the plane;
  // the exchange count's parity says which line the first ray lies on.
  void computeLineGeometry(OdGePoint3d& vertex, OdGeVector3d& a, OdGeVector3d& b, double& radius,
                           int& exchanges) const;

  OdGePoint3d m_arcPoint;  // world coordinates
};
