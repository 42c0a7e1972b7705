// OdShxBigFont: an SHX big font for double-byte scripts. Its codes are 16-bit; their
// first byte comes from the escape byte ranges that the file declares. Drawing, glyphs
// and the shape program are those of OdShxFont.
#pragma once
#include "fonts/shx/OdShxFont.h"

struct OdShxEscapeRange
{
  OdUInt16 first = 0;
  OdUInt16 last = 0;
};

class OdShxBigFont : public OdShxFont
{
public:
  KIT_RX_DECLARE(OdShxBigFont);

  // eOk; a stream that ends early throws the stream's error, an index without data
  // after it OdError_InvalidIndex.
  OdResult loadFromStream(OdStreamBuf* stream) override;
  virtual OdInt32 typeCode() const;  // 3

  bool isEscapeByte(OdUInt16 code) const override;
  const OdArray<OdShxEscapeRange>& escapeRanges() const { return m_ranges; }
  OdUInt16 headerWord() const { return m_headerWord; }

protected:
  OdShxBigFont();
  ~OdShxBigFont() override;

private:
  void readHeader(OdStreamBuf* stream);
  void readIndex(OdStreamBuf* stream);

  OdUInt16 m_headerWord = 0;
  OdInt16 m_entryCount = 0;
  OdInt32 m_indexStart = 0;
  OdInt32 m_dataStart = 0;
  OdArray<OdShxEscapeRange> m_ranges;
};
typedef OdSmartPtr<OdShxBigFont> OdShxBigFontPtr;
