// OdGiDrawObjectForExplodeGeometry: the explode collector of an entity's geometry explode:
// nested entities that cannot be copied under the model transform are exploded on any failure,
// and a text whose style matches no text style record gets a new record "EXPLODED<n>".
// Internal to database/.
#pragma once
#include "database/entities/OdGiDrawObjectForExplode.h"

class OdGiDrawObjectForExplodeGeometry : public OdGiDrawObjectForExplode
{
public:
  void draw(const OdGiDrawable* drawable) override;
  OdDbObjectId findTextStyle(const OdGiTextStyle& style) override;
};
