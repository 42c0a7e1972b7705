// OdOrdinateDimRecomputor: the recomputor of ordinate dimensions: the distance of the feature
// point from the datum origin along the horizontal frame's X or Y direction, and the block of
// the jogged leader from the feature to the text.
#pragma once
#include "modeler/dimblock/OdDimRecomputor.h"

class OdOrdinateDimRecomputor : public OdDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const override;
  void buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record) override;
  void preprocessDimPoints(OdDbDimStyleTableRecord*) override {}
  void updateMeasurement(OdDbDimStyleTableRecord* record) override;
  int dimTypeCode() const override { return 6; }

private:
  OdGePoint3d m_definingPoint;   // the feature, world coordinates
  OdGePoint3d m_leaderEndPoint;  // where the leader meets the text
  bool m_bUsingXAxis = false;
};
