// OdGsAwareFlagsArray: what some contents were aware of in each viewport, one word per viewport
// identifier: bits 0 to 30 the awareness flags (those of OdGsViewProps) of their last update
// there, bit 31 set while that entry is not up to date. An entry missing from the array reads
// as 0xFFFFFFFF (aware of everything, not valid); entries the array grows by start so. The
// identifier is the view's on its device: two devices drawing one model share entries.
#pragma once
#include "runtime/OdArray.h"

class OdGsAwareFlagsArray : public OdArray<OdUInt32>
{
public:
  static const OdUInt32 kInvalid = 0x80000000u;

  // The entry's awareness flags (bit 31 left out), or 0xFFFFFFFF beyond the array.
  OdUInt32 awareFlags(OdUInt32 viewportId) const;
  // The entry's flags become these (bit 31 left out); its bit 31 stays as it was (set in an
  // entry the array grew by).
  void setAwareFlags(OdUInt32 viewportId, OdUInt32 flags);
  // The array grows to hold the entry, whose bit 31 is then cleared (valid) or set.
  void setViewportValid(bool valid, OdUInt32 viewportId);
  // The entry exists and its bit 31 is clear.
  bool isViewportValid(OdUInt32 viewportId) const;

private:
  OdUInt32& entry(OdUInt32 viewportId);
};
