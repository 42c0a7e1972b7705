// OdDbEntity_Dumper: the protocol extension that writes one entity's lines of the drawing
// information report. The base, attached to OdDbEntity, writes the header line, the common
// entity data and the entity's graphics; each dumper of a class of its own (EntityDumpers.def)
// writes the header line, the class's lines and a common block. A dump catches nothing.
#pragma once
#include <cstdio>

#include "runtime/OdRxObject.h"

class OdDbCurve;
class OdDbEntity;

class OdDbEntity_Dumper : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbEntity_Dumper);
  virtual void dump(OdDbEntity* entity, FILE* report) const;
};
typedef OdSmartPtr<OdDbEntity_Dumper> OdDbEntity_DumperPtr;

// The header line: "<class name>" = "[handle]".
void dumpEntityHeader(const OdDbEntity* entity, FILE* report);
// Extents, layer, colour, linetype, lineweight, plot style, transparency, visibility, plane.
void dumpEntityData(const OdDbEntity* entity, FILE* report);
// Start and end point, closed, periodic and area, then the common entity data.
void dumpCurveData(const OdDbEntity* entity, FILE* report);
