// OdBrComplex: a lump handle.
#include "modeler/brep/OdBrComplex.h"

OdBrComplex::~OdBrComplex() = default;
