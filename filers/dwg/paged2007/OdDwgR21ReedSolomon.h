// Reed-Solomon coding of the 2007 format over GF(256): the system code RS(255,239) of the
// file header block and the two maps, and the data code RS(255,251) of the data pages; with
// the two block layouts in which codewords are stored (interleaved, or data followed by its
// parity).
#pragma once
#include "platform/PlatformTypes.h"

class OdDwgR21ReedSolomonCoder
{
public:
  enum : OdUInt32
  {
    kLength = 255,
    kSystemPolynomial = 0x169,  // x^8 + x^6 + x^5 + x^3 + 1
    kDataPolynomial = 0x11D,    // x^8 + x^4 + x^3 + x^2 + 1
  };

  // A coder correcting t byte errors in codewords of 255 bytes: k = 255 - 2t data bytes first,
  // then 2t parity bytes. fieldPolynomial holds the x^8 term.
  OdDwgR21ReedSolomonCoder(OdUInt32 fieldPolynomial, OdUInt32 t);
  // The two codes of the format.
  static const OdDwgR21ReedSolomonCoder& systemCode();
  static const OdDwgR21ReedSolomonCoder& dataCode();

  OdUInt32 t() const { return m_t; }
  OdUInt32 k() const { return kLength - 2 * m_t; }
  OdUInt32 parityLength() const { return 2 * m_t; }

  // The 2t parity bytes of k data bytes.
  void encodeBlock(const OdUInt8* data, OdUInt8* parity) const;
  // Corrects up to t byte errors of a 255-byte codeword in place and answers whether the
  // codeword is now a valid one; a codeword with more errors is left as received (false).
  bool decodeBlock(OdUInt8* codeword) const;

  // Field arithmetic, exposed for checks: alpha^i and the log of a non-zero element.
  OdUInt8 power(OdUInt32 i) const { return m_exp[i % 255]; }
  int log(OdUInt8 value) const { return m_log[value]; }

private:
  OdUInt8 mul(OdUInt8 a, OdUInt8 b) const { return (a && b) ? m_exp[m_log[a] + m_log[b]] : 0; }
  OdUInt8 div(OdUInt8 a, OdUInt8 b) const { return a ? m_exp[m_log[a] + 255 - m_log[b]] : 0; }

  OdUInt32 m_t;
  OdUInt8 m_exp[512];       // alpha^i for i up to 510, so that sums of two logs need no division
  int m_log[256];           // log of 0 is -1
  int m_generatorLog[33];   // logs of g(x)'s 2t + 1 coefficients (-1 for a zero coefficient)
  OdUInt8 m_rootProduct[32][256];  // x * alpha^(i + 1) for every x: the syndromes' steps
};

// Codewords of B = ceil(n / k) blocks, byte i of codeword j at output[j + B * i]; the last
// block is completed with pad bytes (at least k of them) from the start of pad. Output holds
// B * 255 bytes; returns B.
OdUInt32 encodeInterleaved(OdUInt8* output, const OdUInt8* data, OdUInt32 n, const OdDwgR21ReedSolomonCoder& coder,
                           const OdUInt8* pad);
// Gathers each of the B interleaved codewords of input (B * 255 bytes), corrects it and copies
// its data bytes to output until n bytes are out. Answers whether every codeword was valid or
// corrected.
bool decodeInterleaved(OdUInt8* output, const OdUInt8* input, OdUInt32 n, OdUInt32 blocks,
                       const OdDwgR21ReedSolomonCoder& coder);
// The data bytes of the B interleaved codewords as they stand, without correction: what
// decodeInterleaved gives for clean codewords, for a caller that can tell clean data by a CRC.
void gatherInterleaved(OdUInt8* output, const OdUInt8* input, OdUInt32 n, OdUInt32 blocks,
                       const OdDwgR21ReedSolomonCoder& coder);
// The 2t parity bytes of each k-byte block of data in turn, stored one after another at parity;
// a last partial block is completed with pad bytes for the computation only.
void encodeAppended(const OdUInt8* data, OdUInt32 n, const OdDwgR21ReedSolomonCoder& coder, OdUInt8* parity,
                    const OdUInt8* pad);
// Corrects each k-byte block of data in place from its parity bytes. Answers as
// decodeInterleaved.
bool decodeAppended(OdUInt8* data, OdUInt32 n, const OdDwgR21ReedSolomonCoder& coder, const OdUInt8* parity,
                    const OdUInt8* pad);
