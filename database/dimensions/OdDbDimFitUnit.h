// The conversions between the fit and unit variables of releases up to R14 (DIMFIT, DIMUNIT)
// and their successors (DIMATFIT with DIMTMOVE, DIMLUNIT with DIMFRAC).
#pragma once
#include "platform/PlatformTypes.h"

OdInt16 odDimToDimfit(OdInt16 dimatfit, OdInt16 dimtmove);
OdInt16 odDimToDimunit(OdInt16 dimlunit, OdInt16 dimfrac);
OdInt16 odDimDimfitToDimatfit(OdInt16 dimfit);
OdInt16 odDimDimfitToDimtmove(OdInt16 dimfit);
OdInt16 odDimDimunitToDimlunit(OdInt16 dimunit);
OdInt16 odDimDimunitToDimfrac(OdInt16 dimunit);
