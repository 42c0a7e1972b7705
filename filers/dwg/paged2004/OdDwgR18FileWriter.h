// OdDwgR18FileWriter: writes a drawing database as a 2004 DWG file ("AC1018"). The sections are
// those of the R13-to-2000 writer, each written into a paged section stream whose pages are
// compressed and sent to the file as they fill; then the section map, the page map and the
// file header with its masked header block.
//
// The write driver makes one writer per save (through the factory registered under
// "OdDwgR18FileWriter"), gives it the output stream and runs execute. Failures are thrown as
// OdError; the partly written stream is left to the caller.
#pragma once
#include <vector>
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"

class OdDwgR18FileWriter : public OdDwgFileWriter, public OdDwgR18FileController
{
public:
  OdDwgR18FileWriter();
  ~OdDwgR18FileWriter() override;

  // The whole save into the attached stream (the database converted to 2004 or 2010 already).
  void writeFile(OdDbDatabase* database) override;

  // The sections in the order of the section map (the empty-named one included), as the
  // last save made them.
  OdUInt32 writtenSectionCount() const { return OdUInt32(m_sectionList.size()); }
  OdDwgR18PagedStream* writtenSection(OdUInt32 index) const { return m_sectionList.at(index).get(); }

protected:
  // The application-information and revision-history records of the release.
  virtual void writeAppInfo();
  virtual void writeRevHistory();
  // The version text "3.5.1.0" and the product-information text of the application record.
  static OdString appInfoVersionText();
  static OdString appInfoProductText();

  // The section of that name in the list, or null.
  OdDwgR18PagedStream* listedSection(const char* name) const;
  // The address the first data byte of a section started now gets: past the page header at
  // the next 32-byte boundary of the file.
  OdUInt32 nextSectionDataAddress() const;

  OdUInt32 m_appInfoAddress = 0;  // the fixed header's application-information address

private:
  void buildSectionList();
  // Runs body with the section (wrapped in a CRC-16 stream when withCrc) as the output, then
  // writes the section's last page. Nothing when the section is not in the list.
  template <class Body> void writeSection(const char* name, bool withCrc, Body body);
  // A small section in one stored page that holds it whole: the body is written into memory
  // first, and the page takes the size pageSize gives for that many bytes.
  template <class Body, class PageSize> void writeSinglePageSection(const char* name, Body body, PageSize pageSize);
  void writeSectionMap();
  void writePageMap();
  void writeFixedHeader();

  std::vector<OdDwgR18PagedStreamPtr> m_sectionList;
  OdBinaryData m_vbaProject;  // the drawing's VBA project bytes; empty: no VBA section
  OdUInt32 m_summaryInfoAddress = 0;
  OdUInt32 m_vbaProjectAddress = 0;
};

// The factories of the write driver: a new 2004 or 2010 writer.
OdDbDatabaseFilerControllerPtr odDwgNewR18FileWriter(OdDbFiler* unused);
OdDbDatabaseFilerControllerPtr odDwgNewR24FileWriter(OdDbFiler* unused);
// Registers both writers with the write driver ("OdDwgR18FileWriter", "OdDwgR24FileWriter");
// the removal takes them out.
void odDwgRegisterR18FileWriters();
void odDwgUnregisterR18FileWriters();
