// A DWG filer of any kind that remembers the largest byte run it was asked to read, so a
// test can tell that a count from the stream was checked before its bytes were asked for.
#pragma once
#include "platform/PlatformTypes.h"

template <class Filer>
class LargestReadFiler : public Filer
{
public:
  void readBytes(void* buffer, OdUInt32 count) override
  {
    if (count > largestRead) largestRead = count;
    Filer::readBytes(buffer, count);
  }
  OdUInt32 largestRead = 0;
};
