// OdGiDrawObjectForExplodeMTextGeometry: the explode collector of a multiline text's geometry
// explode: every styled text becomes a single-line text in a matching text style record, or in
// a new one "EXPLODED<n>". Internal to database/.
#pragma once
#include "database/entities/OdGiDrawObjectForExplodeMText.h"

class OdGiDrawObjectForExplodeMTextGeometry : public OdGiDrawObjectForExplodeMText
{
public:
  OdDbObjectId findTextStyle(const OdGiTextStyle& style) override;
};
