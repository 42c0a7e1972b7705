// OdIdBlockReference: the block reference drawn in the viewport of a drawing view. Outside the
// current paper-space block it draws only in the viewport that shows it; its DWG data is its
// base's and that viewport's id, its DXF data the base's alone.
#pragma once
#include "database/blocks/OdDbBlockReference.h"
#include "modeler/enablers/OdIdViewEntity.h"

class OdIdBlockReference : public OdDbBlockReference
{
public:
  ODID_VIEW_ENTITY_MEMBERS(OdIdBlockReference)
};
typedef OdSmartPtr<OdIdBlockReference> OdIdBlockReferencePtr;
