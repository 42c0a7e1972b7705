// OdDwgR24FileWriter: writes a drawing database as a 2010 DWG file ("AC1024"): the container
// of the 2004 writer, with UTF-16 texts in the small sections, the header variables and
// classes through the 2007-style split stream (strings in a stream of their own), the object
// records through the 2010 split stream, and the 2010 application-information and
// revision-history records.
#pragma once
#include "filers/dwg/paged2004/OdDwgR18FileWriter.h"

class OdDwgR24FileWriter : public OdDwgR18FileWriter
{
public:
  OdDwgR24FileWriter();
  ~OdDwgR24FileWriter() override;

  // uint16 characters + 1, then the UTF-16 code units and a zero unit.
  void writeTerminatedText(const OdString& text) override;
  // int32 length in bytes, then the UTF-16 code units without a terminator.
  void writeCountedText(const OdString& text) override;

  // Object records through the 2010 stream; the header variables and classes through the
  // 2007-style stream, whose data starts with the RL size in bits.
  void openStream(bool objectRecord) override;
  void closeStream() override;
  OdDwgFileSplitStream& stream() override { return *m_pCurrent; }

protected:
  void writeAppInfo() override;
  void writeRevHistory() override;

private:
  OdStaticRxObject<OdDwgR21FileSplitStream> m_headerStream;
  OdStaticRxObject<OdDwgR24FileSplitStream> m_objectStream;
  OdDwgFileSplitStream* m_pCurrent;  // one of the two above
  OdBinaryData m_strings;            // the string data of the current record
};
