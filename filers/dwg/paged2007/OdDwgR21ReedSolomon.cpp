// Reed-Solomon coder: tables, shift-register encoder, syndrome / Berlekamp-Massey / Chien /
// Forney decoder, and the block layouts.
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include <cstring>
#include <vector>

// Codes 255-byte words over a 256-element field so that up to t wrong bytes in each can be
// corrected. The constructor builds the tables on which encodeBlock and decodeBlock rest; both
// leave the coder unchanged. The layout functions cut data into k-byte blocks, fill the last from
// the pad, and store codewords either interleaved or with the parity kept apart. Reading must use
// the block count, and for appended parity the pad bytes, used in writing.
OdDwgR21ReedSolomonCoder::OdDwgR21ReedSolomonCoder(OdUInt32 fieldPolynomial, OdUInt32 t) : m_t(t)
{
  OdUInt32 x = 1;
  for (int i = 0; i < 255; ++i) {
    m_exp[i] = OdUInt8(x);
    x <<= 1;
    if (x & 0x100) x ^= fieldPolynomial;
  }
  // Repeating the powers lets the sum of two logarithms, at most 508, index the table without a
  // reduction modulo 255.
  for (int i = 255; i < 512; ++i) m_exp[i] = m_exp[i - 255];
  // Zero has no logarithm; -1 marks it, and encodeBlock tests for it before adding logarithms.
  m_log[0] = -1;
  for (int i = 0; i < 255; ++i) m_log[m_exp[i]] = i;

  // g(x) = (x - alpha^1) ... (x - alpha^2t), lowest coefficient first.
  OdUInt8 g[33] = {1};
  for (OdUInt32 i = 1; i <= 2 * t; ++i) {
    const OdUInt8 root = m_exp[i];
    // Runs downwards because g[j] needs the old g[j - 1]. Subtraction in this field is XOR.
    for (OdUInt32 j = i; j > 0; --j) g[j] = OdUInt8(g[j - 1] ^ mul(g[j], root));
    g[0] = mul(g[0], root);
  }
  for (OdUInt32 j = 0; j <= 2 * t; ++j) m_generatorLog[j] = m_log[g[j]];
  for (OdUInt32 i = 0; i < 2 * t; ++i)
    for (OdUInt32 x = 0; x < 256; ++x) m_rootProduct[i][x] = mul(OdUInt8(x), m_exp[i + 1]);
}

const OdDwgR21ReedSolomonCoder& OdDwgR21ReedSolomonCoder::systemCode()
{
  static const OdDwgR21ReedSolomonCoder coder(kSystemPolynomial, 8);
  return coder;
}

const OdDwgR21ReedSolomonCoder& OdDwgR21ReedSolomonCoder::dataCode()
{
  static const OdDwgR21ReedSolomonCoder coder(kDataPolynomial, 2);
  return coder;
}

// Divides data(x) * x^n by the generator in a shift register, highest data byte first; what
// remains is the parity. It may follow the data at the high end of the codeword because x^255 is 1
// modulo the generator.
void OdDwgR21ReedSolomonCoder::encodeBlock(const OdUInt8* data, OdUInt8* parity) const
{
  const OdUInt32 n = 2 * m_t;
  OdUInt8 b[32] = {};
  for (OdUInt32 i = k(); i-- > 0;) {
    const OdUInt8 feedback = OdUInt8(data[i] ^ b[n - 1]);
    if (feedback) {
      const int f = m_log[feedback];
      for (OdUInt32 j = n - 1; j > 0; --j)
        b[j] = m_generatorLog[j] >= 0 ? OdUInt8(b[j - 1] ^ m_exp[m_generatorLog[j] + f]) : b[j - 1];
      b[0] = m_exp[m_generatorLog[0] + f];
    } else {
      for (OdUInt32 j = n - 1; j > 0; --j) b[j] = b[j - 1];
      b[0] = 0;
    }
  }
  std::memcpy(parity, b, n);
}

// Corrects the codeword in place, byte j being the coefficient of x^j.
bool OdDwgR21ReedSolomonCoder::decodeBlock(OdUInt8* codeword) const
{
  const OdUInt32 n2t = 2 * m_t;
  // Syndromes S_i = c(alpha^i), i = 1..2t (stored from index 0).
  // Horner's rule for all 2t syndromes in one pass, with the products by each root looked up:
  // most codewords are clean, and this is all the work they need.
  OdUInt8 s[32] = {};
  for (OdUInt32 j = kLength; j-- > 0;) {
    const OdUInt8 c = codeword[j];
    for (OdUInt32 i = 0; i < n2t; ++i) s[i] = OdUInt8(m_rootProduct[i][s[i]] ^ c);
  }
  bool clean = true;
  for (OdUInt32 i = 0; i < n2t; ++i) clean = clean && s[i] == 0;
  if (clean) return true;

  // Berlekamp-Massey: the error locator sigma(x), sigma_0 = 1.
  OdUInt8 c[33] = {1}, b[33] = {1}, tmp[33];
  // L is the number of errors assumed so far, and m the number of steps since b was last replaced.
  OdUInt32 L = 0, m = 1;
  OdUInt8 lastDiscrepancy = 1;
  for (OdUInt32 r = 0; r < n2t; ++r) {
    OdUInt8 d = s[r];
    for (OdUInt32 i = 1; i <= L; ++i) d ^= mul(c[i], s[r - i]);
    if (d == 0) {
      ++m;
      continue;
    }
    const OdUInt8 scale = div(d, lastDiscrepancy);
    std::memcpy(tmp, c, sizeof(c));
    for (OdUInt32 i = 0; i + m <= n2t; ++i) c[i + m] ^= mul(scale, b[i]);
    // The locator grows only here. With t = 2, a first nonzero discrepancy at r = 2 raises L from
    // 0 to 3, which is more than t, so the block is rejected below.
    if (2 * L <= r) {
      L = r + 1 - L;
      std::memcpy(b, tmp, sizeof(b));
      lastDiscrepancy = d;
      m = 1;
    } else {
      ++m;
    }
  }
  if (L > m_t) return false;

  // Chien search: position j is in error when sigma(alpha^-j) = 0.
  OdUInt32 positions[16];
  OdUInt32 found = 0;
  for (OdUInt32 j = 0; j < kLength; ++j) {
    OdUInt8 value = 0;
    // The remainder turns 255 into 0 for j = 0; j = 1 gives 254, the exponent of alpha^-1.
    const OdUInt32 inverse = (255 - j) % 255;
    for (OdUInt32 i = L + 1; i-- > 0;) value = OdUInt8(mul(value, m_exp[inverse]) ^ c[i]);
    if (value == 0) {
      if (found == L) return false;
      positions[found++] = j;
    }
  }
  // Fewer roots than the locator's degree means that it does not describe a correctable set of
  // errors.
  if (found != L) return false;

  // Forney: omega(x) = S(x) sigma(x) mod x^2t; e = omega(X^-1) / sigma'(X^-1).
  OdUInt8 omega[32] = {};
  for (OdUInt32 i = 0; i < n2t; ++i)
    for (OdUInt32 j = 0; j <= L && j <= i; ++j) omega[i] ^= mul(s[i - j], c[j]);
  for (OdUInt32 e = 0; e < found; ++e) {
    // No extra power of X enters the quotient, because the generator's roots begin at alpha^1.
    const OdUInt8 xInverse = m_exp[(255 - positions[e]) % 255];
    OdUInt8 num = 0;
    for (OdUInt32 i = n2t; i-- > 0;) num = OdUInt8(mul(num, xInverse) ^ omega[i]);
    OdUInt8 den = 0;  // sigma'(x): the odd terms, one power lower
    const OdUInt8 xInverse2 = mul(xInverse, xInverse);
    OdUInt8 term = 1;
    // Even terms vanish from a derivative in this field, so for L = 3 the sum is c[1] + c[3] *
    // X^-2.
    for (OdUInt32 i = 1; i <= L; i += 2, term = mul(term, xInverse2)) den ^= mul(c[i], term);
    if (den == 0) return false;
    codeword[positions[e]] ^= div(num, den);
  }
  return true;
}

// ---- block layouts ---------------------------------------------------------------------------------

OdUInt32 encodeInterleaved(OdUInt8* output, const OdUInt8* data, OdUInt32 n, const OdDwgR21ReedSolomonCoder& coder,
                           const OdUInt8* pad)
{
  const OdUInt32 k = coder.k();
  // Rounded up: with k = 251, 300 bytes make 2 blocks, the second holding 49 data bytes and 202
  // pad bytes.
  const OdUInt32 blocks = (n + k - 1) / k;
  OdUInt8 codeword[OdDwgR21ReedSolomonCoder::kLength];
  for (OdUInt32 j = 0; j < blocks; ++j) {
    const OdUInt32 from = j * k;
    const OdUInt32 take = n - from < k ? n - from : k;
    std::memcpy(codeword, data + from, take);
    if (take < k) std::memcpy(codeword + take, pad, k - take);
    coder.encodeBlock(codeword, codeword + k);
    // Output needs blocks * 255 bytes. With 2 blocks, byte 0 of each goes to 0 and 1, and byte 1
    // of each to 2 and 3.
    for (OdUInt32 i = 0; i < OdDwgR21ReedSolomonCoder::kLength; ++i) output[j + blocks * i] = codeword[i];
  }
  return blocks;
}

bool decodeInterleaved(OdUInt8* output, const OdUInt8* input, OdUInt32 n, OdUInt32 blocks,
                       const OdDwgR21ReedSolomonCoder& coder)
{
  const OdUInt32 k = coder.k();
  OdUInt8 codeword[OdDwgR21ReedSolomonCoder::kLength];
  bool valid = true;
  OdUInt32 out = 0;
  for (OdUInt32 j = 0; j < blocks && out < n; ++j) {
    for (OdUInt32 i = 0; i < OdDwgR21ReedSolomonCoder::kLength; ++i) codeword[i] = input[j + blocks * i];
    // decodeBlock stands left of &&, so the remaining blocks are still decoded after one has
    // failed.
    valid = coder.decodeBlock(codeword) && valid;
    const OdUInt32 take = n - out < k ? n - out : k;
    std::memcpy(output + out, codeword, take);
    out += take;
  }
  return valid;
}

// Picks out the data bytes alone, without checking or correcting them; the parity is never read.
void gatherInterleaved(OdUInt8* output, const OdUInt8* input, OdUInt32 n, OdUInt32 blocks,
                       const OdDwgR21ReedSolomonCoder& coder)
{
  const OdUInt32 k = coder.k();
  OdUInt32 out = 0;
  for (OdUInt32 j = 0; j < blocks && out < n; ++j) {
    const OdUInt32 take = n - out < k ? n - out : k;
    const OdUInt8* from = input + j;
    for (OdUInt32 i = 0; i < take; ++i) output[out + i] = from[OdUInt64(blocks) * i];
    out += take;
  }
}

// Writes a full parity group even for a short last block. The pad that completed it is not stored,
// so decodeAppended must be given the same bytes.
void encodeAppended(const OdUInt8* data, OdUInt32 n, const OdDwgR21ReedSolomonCoder& coder, OdUInt8* parity,
                    const OdUInt8* pad)
{
  const OdUInt32 k = coder.k();
  std::vector<OdUInt8> block(k);
  for (OdUInt32 from = 0; from < n; from += k, parity += coder.parityLength()) {
    const OdUInt32 take = n - from < k ? n - from : k;
    std::memcpy(block.data(), data + from, take);
    if (take < k) std::memcpy(block.data() + take, pad, k - take);
    coder.encodeBlock(block.data(), parity);
  }
}

bool decodeAppended(OdUInt8* data, OdUInt32 n, const OdDwgR21ReedSolomonCoder& coder, const OdUInt8* parity,
                    const OdUInt8* pad)
{
  const OdUInt32 k = coder.k();
  OdUInt8 codeword[OdDwgR21ReedSolomonCoder::kLength];
  bool valid = true;
  for (OdUInt32 from = 0; from < n; from += k, parity += coder.parityLength()) {
    const OdUInt32 take = n - from < k ? n - from : k;
    std::memcpy(codeword, data + from, take);
    if (take < k) std::memcpy(codeword + take, pad, k - take);
    std::memcpy(codeword + k, parity, coder.parityLength());
    valid = coder.decodeBlock(codeword) && valid;
    // Copies back only the real data, so the pad stays out and nothing is written past n.
    std::memcpy(data + from, codeword, take);
  }
  return valid;
}
