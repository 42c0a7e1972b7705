// The least bits the fields of the table records take in a DWG data stream, for checking a
// count against what the stream still holds before anything is made for it. Internal to
// database/tables.
//
// A bit-coded number (bit short, bit long, bit double) takes 2 bits at least (its code alone,
// for 0 or 1.0), a bit and a vector of three doubles 1 and 6; a text takes none in the data
// stream of the 2007 and later records (texts have a stream of their own), nor does a
// reference in records that keep their references apart. An item made of texts and references
// only can take no data bits at all: its list is read growing, each item made as it is read.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"

namespace odTableDwgBits
{
const unsigned kBit = 1;
const unsigned kNumber = 2;
const unsigned kVector = 3 * kNumber;
const unsigned kText = 0;
const unsigned kReference = 0;
}  // namespace odTableDwgBits

// A counted list (32-bit count) whose items are made as their fields come: a count the stream
// only seems to hold (items of minBits bits each, possibly none) allocates no more than what
// was read; a read past the end ends the list with the stream's error.
template <class Io, class Array, class Fn>
void odGrowingArray32(Io& io, Array& a, unsigned minBits, Fn item)
{
  if constexpr (Io::kReading) {
    OdUInt32 n = 0;
    if (!io.count32(n, minBits)) return;
    a.clear();
    for (OdUInt32 i = 0; i < n && io.status() == eOk; ++i) {
      a.push_back(typename Array::value_type());
      item(io, a.last());
    }
  } else {
    io.array32(a, minBits, item);
  }
}
