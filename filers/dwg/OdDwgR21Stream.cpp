// OdDwgR21Stream and the string-stream trailer of 2007-format records.
#include "filers/dwg/OdDwgR21Stream.h"
#include "filers/dwg/OdError_DwgObjectImproperlyRead.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

// Reads and writes the UTF-16 texts of a string stream, and joins such a stream to a record's data
// or separates it again. The trailer is written after the strings, so reading starts at the
// record's last bit and works backwards to find their size. Appending and splitting both work on a
// temporary stream over the record's own bytes.
OdString OdDwgR21Stream::readString()
{
  const OdUInt64 start = tellBits();
  const OdUInt16 count = readBitShort();
  if (!count) return OdString();
  // Checked before the text is allocated: a count of 3 needs 48 more bits. On failure the position
  // returns to the count.
  if (tellBits() + OdUInt64(count) * 16 > endBits()) {
    seek(OdInt64(start), 0);
    throw OdError_DwgObjectImproperlyRead();
  }
  OdString text(OdChar(' '), count);
  for (int i = 0; i < count; ++i) text.setAt(i, OdChar(readRawShort()));
  return text;
}

void OdDwgR21Stream::writeString(const OdString& value)
{
  const int length = value.getLength();
  if (length > 0xFFFF) throw odDwgTextTooLong(length);
  writeBitShort(OdUInt16(length));
  const OdChar* units = value.c_str();
  for (int i = 0; i < length; ++i) writeRawShort(OdUInt16(units[i]));
}

void odDwgWriteStrings(OdDwgStream& out, const OdDwgBitBuffer& strings)
{
  if (!strings.bitCount) {
    out.writeBit(false);
    return;
  }
  out.writeBitRange(strings);
  const OdUInt32 size = strings.bitCount;
  // A size of 0x12345 is stored as 2, then 0xA345: the low 15 bits 0x2345 with the flag. Reading
  // gives 0x2345 | (2 << 15), again 0x12345.
  const bool high = size >= 0x8000;
  if (high) out.writeRawShort(OdUInt16(size >> 15));
  out.writeRawShort(OdUInt16((size & 0x7FFF) | (high ? 0x8000 : 0)));
  out.writeBit(true);
}

void odDwgReadStringTrailer(OdDwgStream& in, OdUInt64 end, OdUInt64& trailer, OdUInt64& size)
{
  if (end < 1) throw OdError_DwgObjectImproperlyRead();
  in.seek(OdInt64(end) - 1, 0);
  trailer = end - 1;
  size = 0;
  if (in.readBit()) {
    if (end < 17) throw OdError_DwgObjectImproperlyRead();
    trailer = end - 17;
    in.seek(OdInt64(trailer), 0);
    const OdUInt16 low = in.readRawShort();
    size = low & 0x7FFF;
    if (low & 0x8000) {
      if (end < 33) throw OdError_DwgObjectImproperlyRead();
      trailer = end - 33;
      in.seek(OdInt64(trailer), 0);
      size |= OdUInt64(in.readRawShort()) << 15;
    }
  }
  // Keeps trailer - size, where the strings start, from wrapping below zero.
  if (size > trailer) throw OdError_DwgObjectImproperlyRead();
}

void odDwgAppendStringStream(OdDwgBitBuffer& record, const OdDwgBitBuffer& strings)
{
  OdStaticRxObject<OdDwgStream> out;
  out.openForWrite(record.bytes);
  out.seek(record.bitCount, 0);
  odDwgWriteStrings(out, strings);
  record.bitCount = OdUInt32(out.tellBits());
  out.releaseBuffer();
}

void odDwgSplitStringStream(OdDwgBitBuffer& record, OdDwgBitBuffer& strings)
{
  OdStaticRxObject<OdDwgStream> in;
  in.openForRead(record.bytes, record.bitCount);
  OdUInt64 trailer = 0, size = 0;
  odDwgReadStringTrailer(in, in.endBits(), trailer, size);
  const OdUInt64 dataBits = trailer - size;
  in.seek(OdInt64(dataBits), 0);
  // Without this end the range read next would include the trailer.
  in.setEndBits(trailer);
  in.readBitRange(strings);
  record.bitCount = OdUInt32(dataBits);
  record.bytes.resize(OdUInt32((dataBits + 7) / 8));
}
