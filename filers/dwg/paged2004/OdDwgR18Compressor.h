// OdDwgR18Compressor: the byte-oriented LZ77 code of the pages of 2004 and 2010 drawings
// (literal runs and back-references of up to 0xBFFF bytes, ended by the byte 0x11), with the
// greedy single-pass encoder whose output the writer stores. One object serves every page of
// a file; it is used by one thread at a time.
#pragma once
#include <vector>
#include "database/filing/OdBinaryData.h"

class OdDwgR18Compressor
{
public:
  OdDwgR18Compressor();
  ~OdDwgR18Compressor();
  OdDwgR18Compressor(const OdDwgR18Compressor&) = delete;
  OdDwgR18Compressor& operator=(const OdDwgR18Compressor&) = delete;

  // Decodes the whole input into output from its first byte and returns the number of bytes
  // produced. OdError eInvalidInput for malformed input: an output overrun, a back-reference reaching
  // before the start of the output, an opcode byte below 0x10 where an opcode is expected, or
  // a token cut off by the end of the input. Nothing outside either buffer is touched.
  OdUInt32 decompress(const OdUInt8* input, OdUInt32 inputLength, OdUInt8* output, OdUInt32 outputCapacity);
  // Resizes output to expectedLength and decodes the whole input array into it; OdError eInvalidInput as
  // decompress, and when the input yields fewer bytes.
  void decompressArray(const OdBinaryData& input, OdBinaryData& output, OdUInt32 expectedLength);

  // Replaces the contents of output by the coded input, terminator included. An input of 1 to
  // 3 bytes cannot be coded (a leading literal run holds at least 4 bytes): OdError eInvalidInput.
  void compress(const OdUInt8* input, OdUInt32 inputLength, OdBinaryData& output);
  void compressArray(const OdBinaryData& input, OdBinaryData& output);

private:
  std::vector<OdInt32> m_hash;  // 0x8000 input positions, -1 an empty slot; made when first compressing
};
