// OdAlignedDimRecomputor: the recomputor of aligned dimensions, and the base of the rotated
// one: the two extension-line origins, the dimension-line point and the oblique angle, the
// measurement between the origins, and the linear block (extension lines, dimension line,
// arrowheads or ticks, text, definition points).
#pragma once
#include "modeler/dimblock/OdDimRecomputor.h"

class OdAlignedDimRecomputor : public OdDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const override;
  void buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record) override;
  // Puts the dimension-line point on extension line 2.
  void preprocessDimPoints(OdDbDimStyleTableRecord* record) override;
  void updateMeasurement(OdDbDimStyleTableRecord* record) override;
  int dimTypeCode() const override { return 1; }
  // The linear kinds keep "\X": the block splits the text there.
  void formatDimensionText(OdString& result, const OdDbDimStyleTableRecord* record) const override;

protected:
  OdGePoint3d m_xLine1Point;  // world coordinates
  OdGePoint3d m_xLine2Point;
  double m_dOblique = 0.0;
  double m_dRotation = 0.0;  // rotated dimensions only
  bool m_bJogSymbolOn = false;
  OdGePoint3d m_jogSymbolPosition;  // world coordinates
  double m_dJogSymbolHeight = 5.0;
  // The jog's flag, position and height factor from the dimension; the position back.
  void readJog(const OdDbDimension* dimension);
  void writeJog(OdDbDimension* dimension) const;
};

class OdRotatedDimRecomputor : public OdAlignedDimRecomputor
{
public:
  void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context) override;
  void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const override;
  void preprocessDimPoints(OdDbDimStyleTableRecord* record) override;
  void updateMeasurement(OdDbDimStyleTableRecord* record) override;
  int dimTypeCode() const override { return 0; }
};
