// The string buffer: a text reader over any stream that detects the Unicode byte-order mark
// and reads the text line by line, and the writers of marks, texts and line breaks in each
// encoding. The database reads and writes its text files through them.
#pragma once
#include "runtime/OdAnsiString.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

// Encoding codes: 0 not known yet, 1 8-bit text in the system code page, 2 UTF-8 (EF BB BF),
// 3 UTF-16 little-endian (FF FE), 4 UTF-16 big-endian (FE FF), 5 UTF-32 little-endian
// (FF FE 00 00), 6 UTF-32 big-endian (00 00 FE FF).
enum OdTextEncoding
{
  kOdTextUnknown = 0,
  kOdTextSystem = 1,
  kOdTextUtf8 = 2,
  kOdTextUtf16Le = 3,
  kOdTextUtf16Be = 4,
  kOdTextUtf32Le = 5,
  kOdTextUtf32Be = 6,
};

class OdStringBuf : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdStringBuf);

  // Holds the stream and detects its encoding from its first bytes; the stream is rewound.
  void attach(OdStreamBuf* stream);
  int encoding() const { return m_encoding; }
  // True when the stream is used up (or none is attached).
  bool isEof() const;
  // The next line without its break: "\r\n", "\n\r", "\r\r" and "\n\n" count as one break
  // each. At the stream's start the byte-order mark is skipped. A 32-bit code above the
  // 16-bit range becomes a surrogate pair, an invalid one "?". Empty at the end.
  OdString readLine();

private:
  // One code unit of the encoding, or -1 at the end.
  OdInt64 readUnit();
  void stepBack();

  OdStreamBufPtr m_stream;
  int m_encoding = kOdTextUnknown;
};
typedef OdSmartPtr<OdStringBuf> OdStringBufPtr;

// A new string buffer without a stream (encoding 0).
OdStringBufPtr odCreateStringBuf();

// The byte-order mark of the encoding (0 taken as 3; 1 and unknown codes write nothing).
void writeEncodingMark(int encoding, OdStreamBuf* stream);
// The text in the encoding, without a terminator (0 taken as 3; unknown codes write nothing).
void writeEncodedText(int encoding, OdStreamBuf* stream, const OdAnsiString& text);
void writeEncodedText(int encoding, OdStreamBuf* stream, const OdString& text);
// "\r\n" through the wide or the narrow writer.
void writeLineBreak(int encoding, OdStreamBuf* stream, bool wide = true);
