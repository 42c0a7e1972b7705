// OdDwgR21PagedStreamMTHelper: a reading position of its own over a shared 2007-format section
// stream, so that parallel readers of one section need not share a position. It only reads.
#pragma once
#include "filers/dwg/paged2007/OdDwgR21PagedStream.h"

class OdDwgR21PagedStreamMTHelper : public OdStreamBuf
{
public:
  KIT_RX_DECLARE(OdDwgR21PagedStreamMTHelper);

  // A helper over the section (reference held), standing at 0.
  static OdSmartPtr<OdDwgR21PagedStreamMTHelper> createNew(OdDwgR21PagedStream* section);

  bool isEof() override { return m_position >= length(); }
  OdUInt64 tell() override { return m_position; }
  OdUInt64 length() override;
  void rewind() override { m_position = 0; }
  // As the section's seek: 5 for another origin, 46 for a target outside 0 to the length.
  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override;
  OdUInt8 getByte() override;
  void getBytes(void* buffer, OdUInt32 count) override;
  // 13: the helper only reads.
  void putByte(OdUInt8 value) override;
  void putBytes(const void* buffer, OdUInt32 count) override;
  void truncate() override;

protected:
  OdDwgR21PagedStreamMTHelper();
  ~OdDwgR21PagedStreamMTHelper() override;

private:
  OdDwgR21PagedStreamPtr m_pSection;
  OdUInt64 m_position = 0;
};
typedef OdSmartPtr<OdDwgR21PagedStreamMTHelper> OdDwgR21PagedStreamMTHelperPtr;
