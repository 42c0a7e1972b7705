// OdDbSelectionFilter: the test an entity passes to enter a selection set.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxObject.h"

class OdDbDatabase;

class OdDbSelectionFilter : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbSelectionFilter);
  ~OdDbSelectionFilter() override;

  // True when the entity may enter; errors of opening or evaluating raise OdError.
  virtual bool accept(const OdDbObjectId& id) const = 0;

protected:
  OdDbSelectionFilter();
};
typedef OdSmartPtr<OdDbSelectionFilter> OdDbSelectionFilterPtr;

// What a caller passed as a filter, as a filter: a result-buffer chain becomes a filter list
// of the database, a filter is used as it is, null gives null (no filtering); another object
// raises OdError eNotThatKindOfClass. spaceBits, when given, receives the space restriction
// of a filter list (1 model space, 2 paper space, 3 both named) and 0 for other filters.
OdDbSelectionFilterPtr odDbToSelectionFilter(OdDbDatabase* database, const OdRxObject* filter,
                                            OdUInt32* spaceBits = nullptr);
