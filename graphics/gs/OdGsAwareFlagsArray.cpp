// OdGsAwareFlagsArray: awareness flags by viewport identifier.
#include "graphics/gs/OdGsAwareFlagsArray.h"

// Keeps flags and a not-valid bit in one word per viewport; the readers stop at the array's
// length, while the setters grow it through entry().
OdUInt32 OdGsAwareFlagsArray::awareFlags(OdUInt32 viewportId) const
{
  return viewportId < length() ? (at(viewportId) & ~kInvalid) : 0xFFFFFFFFu;
}

void OdGsAwareFlagsArray::setAwareFlags(OdUInt32 viewportId, OdUInt32 flags)
{
  OdUInt32& word = entry(viewportId);
  // Flags 5 on a newly grown entry give 0x80000005: still not valid.
  word = (flags & ~kInvalid) | (word & kInvalid);
}

void OdGsAwareFlagsArray::setViewportValid(bool valid, OdUInt32 viewportId)
{
  OdUInt32& word = entry(viewportId);
  word = valid ? (word & ~kInvalid) : (word | kInvalid);
}

bool OdGsAwareFlagsArray::isViewportValid(OdUInt32 viewportId) const
{
  return viewportId < length() && !(at(viewportId) & kInvalid);
}

OdUInt32& OdGsAwareFlagsArray::entry(OdUInt32 viewportId)
{
  // With length 2, identifier 5 resizes to 6, so entries 2 to 4 start as all ones too.
  if (viewportId >= length()) resize(viewportId + 1, 0xFFFFFFFFu);
  return at(viewportId);
}
