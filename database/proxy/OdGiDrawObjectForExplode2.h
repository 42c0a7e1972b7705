// OdGiDrawObjectForExplode2: the explode collector of proxy entities; it collects as the
// general collector does. Internal to database/.
#pragma once
#include "database/entities/OdGiDrawObjectForExplode.h"

class OdGiDrawObjectForExplode2 : public OdGiDrawObjectForExplode
{
};
