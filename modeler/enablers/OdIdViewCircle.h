// OdIdViewCircle: the circle drawn in the viewport of a drawing view. Outside the current paper-space
// block it draws only in the viewport that shows it; its DWG data is its base's and that
// viewport's id, its DXF data the base's alone.
#pragma once
#include "database/entities/OdDbCircle.h"
#include "modeler/enablers/OdIdViewEntity.h"

class OdIdViewCircle : public OdDbCircle
{
public:
  ODID_VIEW_ENTITY_MEMBERS(OdIdViewCircle)
};
typedef OdSmartPtr<OdIdViewCircle> OdIdViewCirclePtr;
