// OdStreamBuf: the byte-stream interface of every reader and writer of the kit, with a
// 64-bit length and position.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

// Seek origins.
enum OdStreamSeek : OdInt32
{
  kOdSeekFromStart = 0,
  kOdSeekFromCurrent = 1,
  kOdSeekFromEnd = 2,
};

class OdStreamBuf : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdStreamBuf);

  // Every default below that the text calls "not applicable" throws OdError code 4.
  virtual OdString fileName();              // not applicable
  virtual bool isEof();                     // tell() not below length()
  virtual OdUInt64 tell();                  // seek(0, kOdSeekFromCurrent)
  virtual OdUInt64 length();                // not applicable
  virtual void truncate();                  // cuts the stream at the position; not applicable
  virtual void rewind();                    // seek(0, kOdSeekFromStart)
  // Returns the new position. Streams throw code 5 for an unknown origin and code 46
  // past the end.
  virtual OdUInt64 seek(OdInt64 offset, OdInt32 origin);  // not applicable
  virtual OdUInt8 getByte();                              // getBytes of one byte
  virtual void getBytes(void* buffer, OdUInt32 count);    // not applicable
  virtual void putByte(OdUInt8 value);                    // putBytes of one byte
  virtual void putBytes(const void* buffer, OdUInt32 count);  // not applicable
  // Copies the bytes from start to end of this stream into destination (borrowed);
  // start and end both 0 mean from the position to the length. This stream's position
  // ends after the copied range. A range that ends before it starts copies nothing.
  virtual void copyDataTo(OdStreamBuf* destination, OdUInt64 start = 0, OdUInt64 end = 0);
  virtual OdUInt32 getShareMode();          // 0

protected:
  OdStreamBuf() = default;
  ~OdStreamBuf() override;
};
typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;
