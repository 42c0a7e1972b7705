// The layout data of the drawing databases' accessor.
#include "graphics/gsdb/OdGsIndirectEntityDataForLayout.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbLayout.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"

// Each query gets its layout afresh through objectAs and answers from that object alone. When no
// layout comes back, the answer is a null stub or false, so a caller cannot tell "no layout" from
// a real false.
OdDbStub* OdGsIndirectEntityDataForLayout::blockTableRecordId(const OdRxObject* layout) const
{
  OdDbLayoutPtr l = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbLayout>(layout);
  return l.isNull() ? nullptr : l->getBlockTableRecordId().stub();
}

bool OdGsIndirectEntityDataForLayout::isModelLayout(const OdRxObject* layout) const
{
  OdDbLayoutPtr l = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbLayout>(layout);
  // Without a database there is no model space id to compare with.
  if (l.isNull() || !l->database()) return false;
  return l->database()->getModelSpaceId() == l->getBlockTableRecordId();
}

bool OdGsIndirectEntityDataForLayout::psLtScale(const OdRxObject* layout) const
{
  OdDbLayoutPtr l = OdGsIndirectEntityAccessorForDbDatabase::objectAs<OdDbLayout>(layout);
  return !l.isNull() && l->getPsLtScale();
}
