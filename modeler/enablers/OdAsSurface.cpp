// OdAsSurface: the record made for a type code.
#include "modeler/enablers/OdAsSurface.h"
#include <new>
#include "modeler/enablers/OdAsAnalyticSurface.h"
#include "modeler/enablers/OdAsRevolve.h"
#include "modeler/enablers/OdAsUndefined.h"

// Maps a surface type code to an empty record of the class that files it.
OdAsSurface::~OdAsSurface() = default;

OdAsSurface* OdAsSurface::create(int type)
{
  switch (type) {
    // A failed allocation gives null too, so null does not prove the code unknown.
    case kAsUndefined: return new (std::nothrow) OdAsUndefined();
    case kAsCylinder:
    case kAsCone:
    case kAsSphere:
    case kAsTorus: return new (std::nothrow) OdAsAnalyticSurface(Type(type));
    case kAsRevolve: return new (std::nothrow) OdAsRevolve();
    default: return nullptr;
  }
}
