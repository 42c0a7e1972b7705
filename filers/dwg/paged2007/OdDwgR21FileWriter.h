// OdDwgR21FileWriter: writes a drawing database as a 2007-format DWG file ("AC1021"). The
// sections are those of the R13 to R2000 writer, each written into a paged, Reed-Solomon coded
// section of the 2007 container, with the records, header variables and classes filed through
// the 2007 split stream (texts in a string stream of their own).
//
// The write driver makes one writer per save through the factory registered under
// "OdDwgR21FileWriter". Failures are thrown as OdError; the partly written stream is left to
// the caller.
#pragma once
#include "filers/dwg/OdDwgFileStream.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"

class OdDwgR21FileWriter : public OdDwgFileWriter
{
public:
  OdDwgR21FileWriter();
  ~OdDwgR21FileWriter() override;

  void writeFile(OdDbDatabase* database) override;
  // Binds the 2007 split stream with its string buffer; header and classes bodies start with
  // the placeholder of their data size in bits.
  void openStream(bool objectRecord) override;
  void closeStream() override;
  OdDwgFileSplitStream& stream() override { return m_r21Split; }
  // The Unicode forms: RS (characters + 1) and the UTF-16 units with a terminating zero; RL
  // (bytes) and the UTF-16 units.
  void writeTerminatedText(const OdString& text) override;
  void writeCountedText(const OdString& text) override;

  // The application-information and revision-history sections, to the current stream.
  void writeAppInfo();
  void writeRevHistory();

  OdDwgR21FileController& fileController() { return m_file; }

private:
  OdDwgR21FileController m_file;
  OdStaticRxObject<OdDwgR21FileSplitStream> m_r21Split;
  OdBinaryData m_strings;
};

// Registers the writer under "OdDwgR21FileWriter" with the write driver; the removal takes it out.
void odDwgRegisterR21FileWriter();
void odDwgUnregisterR21FileWriter();
