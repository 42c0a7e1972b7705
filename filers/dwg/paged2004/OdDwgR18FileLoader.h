// OdDwgR18FileLoader: reads a 2004 DWG file ("AC1018") into an empty database; with
// OdDwgR24FileLoader also a 2010 file ("AC1024"). The R13-to-2000 loader's readers of the
// header variables, classes, object map, template and object records run over the named
// sections of the paged container instead of the section locators: the file header, header
// block, page map and section map are read first, and the objects section stays open for
// objects loaded on demand.
//
// Failures are thrown as OdError: the codes of the container (169, 81, 28, 5, 46) and those of
// the R13-to-2000 readers; a missing "AcDb:Handles" or "AcDb:AcDbObjects" gives 169 (170 when
// recovering), a missing "AcDb:Classes" or "AcDb:Header" 169 (an audit line when recovering).
#pragma once
#include "filers/dwg/loader/OdDwgFileLoader.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"

class OdDwgR18FileLoader : public OdDwgFileLoader, public OdDwgR18FileController
{
public:
  OdDwgR18FileLoader();
  ~OdDwgR18FileLoader() override;

  // The 2004 and 2010 load sequence.
  void loadDatabase() override;
  // "AcDb:Header" and "AcDb:Classes" through the readers of R13 to 2000.
  void loadHeader() override;
  void loadClasses() override;
  // The password tried first on a protected drawing.
  void setPassword(const OdString& password) override;

  // The file header, header block, page map and section map of the input.
  void readFileStructure();

  // The VBA project bytes of "AcDb:VBAProject" (past its 16-byte head) into the buffer of size
  // bytes; nothing for size 0. A missing or empty section gives 169, a section shorter than
  // asked for 46.
  bool loadVbaProjectData(OdUInt32 size, OdUInt8* buffer) override;
  // The application-information record and the revision history at the current stream's
  // position, read and dropped (no load reads them; their layouts are the writers').
  virtual void loadAppInfo();
  virtual void loadRevHistory();
  // The same for a load of the header variables only.
  void readFileHeader() override { readFileStructure(); }

protected:
  OdStreamBuf& objectSource() override;
  // The split stream of the header variables and classes.
  virtual OdSmartPtr<OdDwgFileSplitStream> newHeaderStream();
  // A stream that keeps its strings apart (2010) finds them after the data's RL bit size.
  void prepareSectionStream(OdDwgFileSplitStream& stream) override;
  // The bytes left in the current section's pages in the file.
  OdUInt64 sectionBytesLeft() override;

  // The section of that name when it holds data, else null.
  OdDwgR18PagedStream* sectionWithData(const char* name) const;
  // The section as the current stream, wrapped in a CRC-16 stream when CRCs are checked.
  void makeCurrent(OdDwgR18PagedStream* section, bool withCrc);
  // Runs the reader; with an audit object a failure is reported for the section and loading
  // goes on, without one it passes on.
  template <class Reader> void readSection(const char* name, Reader reader);
  // A section the load cannot do without is missing: 169, or with an audit object a line and
  // then recovery failed (170) when fatal.
  void missingSection(const char* name, bool fatal);

  OdStreamBufPtr m_objects;  // the objects section, possibly behind a CRC-16 stream
  OdStreamBufPtr m_file;     // the input itself
  bool m_checkCrc = false;
};

// The factories of the read driver: a new 2004 or 2010 loader.
OdDbDatabaseFilerControllerPtr odDwgNewR18FileLoader(OdDbFiler* unused);
OdDbDatabaseFilerControllerPtr odDwgNewR24FileLoader(OdDbFiler* unused);
// Registers both loaders with the read driver ("OdDwgR18FileLoader", "OdDwgR24FileLoader");
// the removal takes them out.
void odDwgRegisterR18FileLoaders();
void odDwgUnregisterR18FileLoaders();
