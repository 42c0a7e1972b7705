// OdDwgR21Compressor: the LZ77 variant of the 2007 format (header data, page map, section map
// and the pages of compressed sections): back-references of one to five bytes whose last byte
// carries the count of the literal run that follows, and literal runs stored in a shuffled
// order. The greedy compressor keeps a 2 MB table of positions, four per hash.
#pragma once
#include <vector>
#include "database/filing/OdBinaryData.h"

class OdDwgR21Compressor
{
public:
  OdDwgR21Compressor();
  ~OdDwgR21Compressor();
  OdDwgR21Compressor(const OdDwgR21Compressor&) = delete;
  OdDwgR21Compressor& operator=(const OdDwgR21Compressor&) = delete;

  // Fills output from the input and returns the bytes produced; output bytes not produced keep
  // their contents. OdError eInvalidInput when the data would overflow the output, read past the input or
  // reach before the start of the output.
  OdUInt32 decompress(const OdUInt8* input, OdUInt32 inputLength, OdUInt8* output, OdUInt32 outputLength);
  // Replaces the contents of output by the compressed form of the input (empty for empty
  // input).
  void compress(const OdUInt8* input, OdUInt32 inputLength, OdBinaryData& output);

  // Literal order of a chunk of 1 to 32 bytes: output byte i of the chunk is stored byte
  // order[i]. Null for another length.
  static const OdUInt8* literalOrder(OdUInt32 chunkLength);

private:
  std::vector<OdInt32> m_hash;  // 0x20000 buckets of four positions (-1: empty); made by compress
};
