// OdRadialDimLargeRecomputor: the recomputor of jogged radius dimensions: the centre, the chord
// point, the override centre where the dimension line starts and the jog point, the radius
// with its "R", and the block of the jogged dimension line with one arrowhead at the chord.
#pragma once
#include "modeler/dimblock/OdDimRecomputor.h"

class OdRadialDimLargeRecomputor : public OdDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record) override;
  void preprocessDimPoints(OdDbDimStyleTableRecord*) override {}
  void updateMeasurement(OdDbDimStyleTableRecord* record) override;
  int dimTypeCode() const override { return 9; }
  // The base value with "R" in front unless the user text holds "<>".
  void formatMeasurement(OdString& result, bool limits, bool tolerance, double value, int unit, double lower,
                         double upper, int toleranceZeros, double dimtfac, int tolerancePrecision, double roundOff,
                         OdChar separator, int fractionFormat, double textHeight, int zeroSuppression,
                         int precision, const OdString& templ) const override;

private:
  OdGePoint3d m_center;  // world coordinates, as the next three
  OdGePoint3d m_chordPoint;
  OdGePoint3d m_overrideCenter;
  OdGePoint3d m_jogPoint;
  double m_dJogAngle = 0.0;
  bool m_bExtArc = false;
  double m_dExtArcStartAngle = 0.0;
  double m_dExtArcEndAngle = 0.0;
};
