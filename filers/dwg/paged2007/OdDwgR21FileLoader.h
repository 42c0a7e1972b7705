// OdDwgR21FileLoader: reads a 2007-format DWG file ("AC1021", and the pre-release "AC701a").
// It is the R13 to R2000 loader with the file structure exchanged: the named sections of the
// file are found through an embedded 2007 file controller, and the object map, classes, header
// variables, template and objects are read from their sections' streams by the readers of the
// base, with the 2007 split stream (texts in a string stream of their own).
//
// Failures are thrown as OdError: 169 for a missing or empty "AcDb:Handles",
// "AcDb:AcDbObjects", "AcDb:Classes" or "AcDb:Header"; the file structure's 5, 28, 46 and 81;
// the base readers' codes for the sections' contents.
#pragma once
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"

class OdDwgR21FileSection;

class OdDwgR21FileLoader : public OdDwgFileLoader
{
public:
  KIT_RX_DECLARE(OdDwgR21FileLoader);

  // Fixed header, header block, page map and section map; then the object map, classes,
  // header variables, template and (when the database keeps one) the preview.
  void loadDatabase() override;
  void loadHeader() override;
  void loadClasses() override;
  // The texts of the summary section: RS count of UTF-16 units with the terminator, the units.
  OdString readTerminatedText() override;
  // The file structure and the header variables only, into a new empty database of the host
  // services; no other section is read.
  OdDbDatabasePtr loadDbHeader(OdDbHostAppServices* host);
  // The password tried first on a protected drawing.
  void setPassword(const OdString& password) override;

  OdDwgR21FileController& fileController() { return m_file; }

protected:
  OdDwgR21FileLoader();
  ~OdDwgR21FileLoader() override;

  // The objects section: object addresses of the object map are offsets in it.
  OdStreamBuf& objectSource() override;
  OdSmartPtr<OdDwgFileSplitStream> newSplitStream() override;
  // Header and classes data carry their handle start and a string stream of their own.
  void prepareSectionStream(OdDwgFileSplitStream& split) override;
  // The bytes left in the current section's pages in the file.
  OdUInt64 sectionBytesLeft() override;

private:
  // The fixed header and the maps; the database gets the file's version and code page.
  void readFileStructure();
  // 169 when the file has no such section or it is empty.
  OdDwgR21FileSection* requiredSection(const char16_t* name) const;
  // The section as the current stream from its start, in a CRC-16 stream when the host asks
  // for CRC checks.
  OdStreamBufPtr sectionStream(OdDwgR21FileSection* section);
  bool checksCrc();

  OdDwgR21FileController m_file;
  OdStreamBufPtr m_input;    // the stream the read driver gave
  OdStreamBufPtr m_objects;  // the objects section's stream
};
typedef OdSmartPtr<OdDwgR21FileLoader> OdDwgR21FileLoaderPtr;

// Registers the loader under "OdDwgR21FileLoader" with the read driver; the removal takes it out.
void odDwgRegisterR21FileLoader();
void odDwgUnregisterR21FileLoader();
