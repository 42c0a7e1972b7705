// The entity dumpers of the information report, one class per row of EntityDumpers.def. They
// hold nothing; each dump takes the entity as its class (OdError_NotThatKindOfClass otherwise),
// writes the header line, the class's lines and a common block.
#pragma once
#include "frontend/info/OdDbEntity_Dumper.h"

#define INFO_DUMPER_BASE(Entity, Dumper)
#define INFO_DUMPER_SHARED(Entity, Dumper)
#define INFO_DUMPER(Entity, Dumper)                             \
  class Dumper : public OdDbEntity_Dumper                       \
  {                                                             \
  public:                                                       \
    void dump(OdDbEntity* entity, FILE* report) const override; \
  };
#include "frontend/info/EntityDumpers.def"
#undef INFO_DUMPER
#undef INFO_DUMPER_SHARED
#undef INFO_DUMPER_BASE
