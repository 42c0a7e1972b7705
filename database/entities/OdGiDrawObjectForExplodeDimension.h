// OdGiDrawObjectForExplodeDimension: the explode collector of a dimension: its block's
// entities as for a block reference's geometry, without points; an entity that cannot be
// copied under the transform is exploded only when it asks for that first (135). Internal to
// database/.
#pragma once
#include "database/entities/OdGiDrawObjectForExplodeBlockRefGeometry.h"

class OdGiDrawObjectForExplodeDimension : public OdGiDrawObjectForExplodeBlockRefGeometry
{
public:
  void draw(const OdGiDrawable* drawable) override;
};
