// OdArcDimRecomputor: the recomputor of arc length dimensions: the centre and the two origins
// on the measured arc, the arc point that sets the dimension arc, the length along the arc, and
// the block (extension lines, the dimension arc and its stubs, arrowheads, the text with the
// arc-length symbol, the leader to the measured arc, definition points).
#pragma once
#include "modeler/dimblock/OdDimRecomputor.h"

class OdArcDimRecomputor : public OdDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const override;
  void buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record) override;
  void preprocessDimPoints(OdDbDimStyleTableRecord*) override {}
  void updateMeasurement(OdDbDimStyleTableRecord* record) override;
  int dimTypeCode() const override { return 8; }

private:
  OdGePoint3d m_arcPoint;  // world coordinates, as the next three
  OdGePoint3d m_extLine1Point;
  OdGePoint3d m_extLine2Point;
  OdGePoint3d m_centerPoint;
  bool m_bPartial = false;
  double m_dArcStartParam = 0.0;
  double m_dArcEndParam = 0.0;
  bool m_bHasLeader = false;
  OdInt16 m_arcSymbolType = 0;
};
