// ModelerSelectionFilter: the selection filters of the modeler commands. They are one family
// without state that differs only in the test deciding whether a picked object may enter or
// leave the selection (both ask the same test; the selection method is not looked at).
#pragma once
#include "database/editor/OdEdSSetTracker.h"

class ModelerSelectionFilter : public OdEdSSetTracker
{
public:
  enum Kind
  {
    kBoolean,        // regions, 3D solids and surfaces (kinds of them)
    kExtrude,        // every entity, and an id that opens to no object
    kExtrudePath,    // as kExtrude
    kImprintEntity,  // 3D solids
    kImprintObject,  // as kImprintEntity
    kRegion          // every object, opened or not
  };
  explicit ModelerSelectionFilter(Kind kind) : m_kind(kind) {}
  // OdError_NotThatKindOfClass for an object that is not an entity (except kRegion, which
  // opens nothing). An id that opens to no object is refused by the Boolean and imprint tests.
  bool acceptsAppend(OdDbStub* id, const OdDbSelectionMethod* method) override;
  bool acceptsRemove(OdDbStub* id, const OdDbSelectionMethod* method) override;

private:
  bool accepts(OdDbStub* id) const;
  Kind m_kind;
};
