// OdGiDrawObjectForExplodeMText: the explode collector of multiline and arc-aligned texts:
// every styled text becomes a single-line text in the one text style given (null: the
// drawing's current text style). Internal to database/.
#pragma once
#include "database/entities/OdGiDrawObjectForExplode.h"

class OdGiDrawObjectForExplodeMText : public OdGiDrawObjectForExplode
{
public:
  void setTextStyle(const OdDbObjectId& styleId) { m_textStyle = styleId; }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* style) override;
  using OdGiDrawObjectForExplode::text;
  OdDbObjectId findTextStyle(const OdGiTextStyle& style) override;

private:
  OdDbObjectId m_textStyle;
};
