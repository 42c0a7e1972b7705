// OdFlatMemStream: a stream over one contiguous memory block that its caller owns and
// keeps alive. It never allocates, grows or frees the block; reading or writing past the
// end raises code 46 and the length never changes.
#pragma once
#include "runtime/OdStreamBuf.h"

class OdFlatMemStream;
typedef OdSmartPtr<OdFlatMemStream> OdFlatMemStreamPtr;

class OdFlatMemStream : public OdStreamBuf
{
public:
  // A reference-counted stream over block (borrowed), which must hold start + size
  // bytes: the length is start + size and the first position is start, so offsets below
  // start are still inside the stream. Code 5 when start + size overflows, or for a null
  // block with a non-zero length.
  static OdFlatMemStreamPtr createNew(void* block, OdUInt64 size, OdUInt64 start = 0);

  // Sets the three fields, as createNew does (for streams embedded in other objects).
  void init(void* block, OdUInt64 size, OdUInt64 start = 0);

  bool isEof() override;
  OdUInt64 tell() override;
  OdUInt64 length() override;
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt8 getByte() override;
  void getBytes(void* buffer, OdUInt32 count) override;
  void putByte(OdUInt8 value) override;
  void putBytes(const void* buffer, OdUInt32 count) override;
  // The range goes to the destination in one write; this stream's position does not
  // change. Code 46 when either offset is past the end.
  void copyDataTo(OdStreamBuf* destination, OdUInt64 start = 0, OdUInt64 end = 0) override;

  // Always raises code 62 ("Not opened for write").
  virtual void reopenForWrite();

protected:
  OdFlatMemStream() = default;
  ~OdFlatMemStream() override;

  OdUInt8* m_pBlock = nullptr;  // start of the caller's block; positions are offsets from here
  OdUInt64 m_end = 0;           // the length: first offset that may not be read or written
  OdUInt64 m_position = 0;      // 0 to m_end
};
