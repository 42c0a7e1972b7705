// OdGiDrawObjectForExplodeLeader: the explode collector of leaders and multileaders: curves
// drawn as NURBS become splines of the same definition. Internal to database/.
#pragma once
#include "database/entities/OdGiDrawObjectForExplode.h"

class OdGiDrawObjectForExplodeLeader : public OdGiDrawObjectForExplode
{
public:
  void nurbs(const OdGeNurbCurve3d& curve) override;
};
