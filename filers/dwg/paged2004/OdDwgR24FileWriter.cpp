// OdDwgR24FileWriter: the 2010 forms of the texts, record streams and small records.
#include "filers/dwg/paged2004/OdDwgR24FileWriter.h"
#include <cstring>
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "runtime/OdError.h"

namespace {
// Little-endian UTF-16 code units of the text, with a zero unit when terminated.
void putUtf16(OdDbFilerController* controller, const OdString& text, bool terminated)
{
  const int length = text.getLength();
  for (int i = 0; i < length; ++i) putFileInt16(controller, OdInt16(text[i]));
  if (terminated) putFileInt16(controller, 0);
}

// Zeroes a buffer for the next body and keeps its room (the padding bits of a body's last
// byte stay zero).
void reuse(OdBinaryData& buffer)
{
  if (!buffer.isEmpty()) std::memset(buffer.mutableData(), 0, buffer.length());
}
}  // namespace

OdDwgR24FileWriter::OdDwgR24FileWriter() : m_pCurrent(&m_objectStream) {}
OdDwgR24FileWriter::~OdDwgR24FileWriter() = default;

void OdDwgR24FileWriter::writeTerminatedText(const OdString& text)
{
  const int length = text.getLength();
  if (length >= 0xFFFF) throw OdError(eOutOfRange);
  putFileInt16(this, OdInt16(OdUInt16(length + 1)));
  putUtf16(this, text, true);
}

void OdDwgR24FileWriter::writeCountedText(const OdString& text)
{
  putFileInt32(this, OdInt32(text.getLength()) * 2);
  putUtf16(this, text, false);
}

void OdDwgR24FileWriter::openStream(bool objectRecord)
{
  reuse(m_section);
  reuse(m_handles);
  reuse(m_strings);
  if (objectRecord) {
    m_pCurrent = &m_objectStream;
    m_objectStream.openSplitForWrite(m_section, m_handles, m_strings, this);
  } else {
    m_pCurrent = &m_headerStream;
    m_headerStream.openSplitForWrite(m_section, m_handles, m_strings, this);
    m_headerStream.writeSizePlaceholder();
  }
}

void OdDwgR24FileWriter::closeStream() { m_pCurrent->releaseBuffer(); }

void OdDwgR24FileWriter::writeAppInfo()
{
  OdDwgR18PagedStream* section = listedSection("AcDb:AppInfo");
  if (section) {
    section->setPageSize(0x300);
    section->beginWrite();
  }
  m_appInfoAddress = nextSectionDataAddress();
  static const OdUInt8 kZeros[16] = {};
  putRL(2);
  writeTerminatedText(OdString(u"AppInfoDataList"));
  putRL(3);
  putRaw(kZeros, 16);
  writeTerminatedText(appInfoVersionText());
  putRaw(kZeros, 16);
  writeTerminatedText(OdString());  // no comment
  putRaw(kZeros, 16);
  writeTerminatedText(appInfoProductText());
}

void OdDwgR24FileWriter::writeRevHistory()
{
  for (OdUInt32 value : {0u, 0u, 1u, 0u}) putRL(value);
}
