// OdRadialDimRecomputor and OdDiametricDimRecomputor: the recomputors of radius and diameter
// dimensions: the chord point and the centre (or the far chord point), the leader length and
// the extension arc, the measurement with its "R" or diameter prefix, and the block (dimension
// line segments, text, arrowheads or ticks, centre mark, extension arc, definition points).
#pragma once
#include "modeler/dimblock/OdDimRecomputor.h"

class OdRadialDimRecomputor : public OdDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const override;
  void buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record) override;
  void preprocessDimPoints(OdDbDimStyleTableRecord*) override {}
  void updateMeasurement(OdDbDimStyleTableRecord* record) override;
  int dimTypeCode() const override { return 4; }
  // The base value with "R" (radius) or "%%c" (diameter) in front, unless the user text
  // places the value itself with "<>" or "[]".
  void formatMeasurement(OdString& result, bool limits, bool tolerance, double value, int unit, double lower,
                         double upper, int toleranceZeros, double dimtfac, int tolerancePrecision, double roundOff,
                         OdChar separator, int fractionFormat, double textHeight, int zeroSuppression,
                         int precision, const OdString& templ) const override;

  // The extension-arc values of the dimension's extended data (false and 0 when absent).
  static void readExtArc(const OdDbDimension* dimension, bool& on, double& start, double& end);

protected:
  OdGePoint3d m_chordPoint;  // world coordinates
  double m_dLeaderLength = 0.0;
  bool m_bExtArc = false;
  double m_dExtArcStartAngle = 0.0;
  double m_dExtArcEndAngle = 0.0;
  bool m_bWriteBack = false;
};

class OdDiametricDimRecomputor : public OdRadialDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const override;
  int dimTypeCode() const override { return 3; }
};
