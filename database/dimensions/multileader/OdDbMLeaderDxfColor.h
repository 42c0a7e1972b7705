// The colours of multileaders and their styles in DXF: one int32 group holding the colour's
// packed value.
#pragma once
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdCmColor.h"

// A packed colour read from DXF: the methods ByLayer, ByBlock, RGB, index, foreground and none
// are kept, anything else is ByLayer.
OdCmColor odMLeaderColorOfDxf(OdInt32 value);

// The row of a colour member filed as its packed value.
template <class Impl, OdCmColor Impl::*Member>
DxfRow odMLeaderColorRow(int code)
{
  return DxfRows<Impl>::template prop<OdInt32>(
      code, [](const Impl& d) { return OdInt32((d.*Member).color()); },
      [](Impl& d, OdInt32 v) { d.*Member = odMLeaderColorOfDxf(v); });
}
