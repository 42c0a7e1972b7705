// OdDwgPagedRecover: reads a damaged DWG file of 2004, 2007 or 2010 (the paged formats) into
// a drawing database. The read driver picks it for those releases when it is given an audit
// object.
//
// Only the file phase differs from the R13-R2000 recovery: the file structure (fixed header,
// page map and section map) is read through the release's file controller, and the sections
// that make a drawing are copied into memory page by page; a page that does not load (checksum,
// decoding, a page missing from the file) reads as zeros and its section is reported. The
// object map, the objects, the root objects and the standard records are then recovered by the
// R13-R2000 steps over those copies: object offsets are offsets in the objects section, and a
// damaged or missing map is rebuilt from the records found in the objects section.
//
// Recovery gives up (170 after "Recovery failed.") when the file structure cannot be read or
// the objects section holds nothing.
#pragma once
#include <memory>
#include <vector>
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dwg/recover/OdDwgRecover.h"

class OdDwgR18FileController;
class OdDwgR21FileController;

class OdDwgPagedRecover : public OdDwgRecover
{
public:
  void readFileSections() override;
  OdUInt64 locateObjectMap() override;
  void recordSearchRange(OdUInt64& start, OdUInt64& end) override;
  // The password tried first on a protected drawing.
  void setPassword(const OdString& password) override { m_password = password; }

  // The bytes of the named section, page by page; a page that does not load is zeros and the
  // section is reported once. False (nothing copied) when the file has no such section or it
  // is empty, or when its length is more than the file can hold. damaged tells whether a page
  // was lost.
  bool copySection(const char16_t* name, OdBinaryData& out, bool* damaged = nullptr);

  OdDwgPagedRecover();
  ~OdDwgPagedRecover() override;

protected:
  OdStreamBuf& objectSource() override;
  OdSmartPtr<OdDwgFileSplitStream> newSplitStream() override;
  void prepareSectionStream(OdDwgFileSplitStream& stream) override;

private:
  bool is2007() const { return version() == kDbRelease2007Early || version() == kDbRelease2007; }
  // The fixed header, the page map and the section map through the release's controller.
  // A 2004 or 2010 file whose maps do not read is read from its pages (scanPages).
  void readStructure();
  // Searches the file for data pages (OdDwgR18PageScan, within its work budget) and makes a
  // copy of every section whose first page shows it to be the header variables, the classes,
  // the object map or the objects. Reported once; raises eRecoveryFailed when no section is found.
  void scanPages();
  // The section's stream and its page size, or null.
  OdStreamBuf* pagedSection(const char16_t* name, OdUInt64& pageSize) const;
  // The bytes of the 2004 or 2010 page at that section offset as far as they decode, its
  // checksums not asked for; nothing for another release or an encrypted section.
  void readDamagedPage(OdStreamBuf* section, OdUInt64 start, OdUInt8* out, OdUInt32 count);
  // The copy as the current stream, behind a CRC-16 stream so that section CRCs are checked.
  void readFrom(const OdBinaryData& bytes, bool withCrc);
  // The split stream of the header variables and the classes.
  OdSmartPtr<OdDwgFileSplitStream> newHeaderStream();

  std::unique_ptr<OdDwgR18FileController> m_r18;
  std::unique_ptr<OdDwgR21FileController> m_r21;
  OdStreamBufPtr m_input;     // the file
  OdStreamBufPtr m_objects;   // over the objects section's copy (the whole-file copy)
  OdBinaryData m_handles;     // the object map's copy
  struct Scanned
  {
    OdString name;
    OdBinaryData bytes;
  };
  std::vector<Scanned> m_scanned;  // the sections found by scanPages

  OdString m_password;
};

// The read driver's factory of the paged recovery reader ("OdDwgPagedRecover").
OdDbDatabaseFilerControllerPtr odDwgNewPagedRecover(OdDbFiler* unused);
