// OdDwgR21Stream: the string stream of 2007-format records, a bit stream whose texts are
// Unicode (a bit-short count of UTF-16 units, then the units little-endian, no terminator).
// Beside it, the string-stream trailer that joins a record's strings to its data and finds
// them again.
#pragma once
#include "filers/dwg/OdDwgStream.h"

class OdDwgR21Stream : public OdDwgStream
{
public:
  OdString readString() override;
  void writeString(const OdString& value) override;
};

// Writes the strings and their trailer (below) at the stream's position.
void odDwgWriteStrings(OdDwgStream& out, const OdDwgBitBuffer& strings);
// Reads the trailer that ends at bit end of the stream: the position of its first bit and the
// string size in bits (the strings lie just before it). The stream's position is lost; a
// trailer that does not fit throws 83.
void odDwgReadStringTrailer(OdDwgStream& in, OdUInt64 end, OdUInt64& trailer, OdUInt64& size);

// Appends the strings and their size trailer to the record's bits: a single 0 bit when there
// are no strings; else the string bits, for 0x8000 bits or more an RS of size >> 15, an RS of
// the low 15 bits (0x8000 set when the high part precedes) and a 1 bit.
void odDwgAppendStringStream(OdDwgBitBuffer& record, const OdDwgBitBuffer& strings);
// The reverse: finds the trailer at the end of the record's bits, copies the strings out and
// cuts the record to its data. A trailer that does not fit the record throws 83.
void odDwgSplitStringStream(OdDwgBitBuffer& record, OdDwgBitBuffer& strings);
