// OdDwgFileWriter: writes a drawing database as a DWG file of R13, R14 or R2000 in one pass
// over the output stream and patches the file header at the end. Its section writers also
// serve the writers of the later formats, which call them with their own section streams as
// output; that is why some of them branch on releases above R2000.
//
// The write driver makes one writer per save (through the factory registered under
// "OdDwgFileWriter"), gives it the output stream and the preview data and runs execute.
// Failures are thrown as OdError; the partly written stream is left to the caller.
#pragma once
#include <deque>
#include <vector>
#include "database/entities/OdDbEntityChains.h"
#include "database/filing/OdBinaryData.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "filers/dwg/OdDwgFileController.h"
#include "filers/dwg/OdDwgFileStream.h"
#include "runtime/OdStaticRxObject.h"

class OdDbDatabase;
class OdDbObject;
class OdStreamWithCrc16;

// The files a drawing depends on, by feature ("Acad:Text", "Acad:XRef" ...): an entry's
// fields, its feature written as its index in the list of features.
struct OdDwgFileDependency : OdFileDependencyAsRead
{
  OdUInt32 featureIndex = 0;
};
struct OdDwgFileDependencies
{
  std::vector<OdString> features;
  std::vector<OdDwgFileDependency> entries;  // over all features, in the manager's order
  // The features come from the list the drawing's file held: written even without entries,
  // as that file gave them.
  bool featuresAsRead = false;
};

class OdDwgFileWriter : public OdDwgFileController
{
public:
  // Records of the locator table, by number.
  enum Section
  {
    kHeaderSection = 0,
    kClassesSection = 1,
    kObjectMapSection = 2,
    kFreeSpaceSection = 3,
    kTemplateSection = 4,
    kAuxHeaderSection = 5,
    kLocatorCount = 6
  };
  struct Locator
  {
    OdUInt32 seeker = 0;
    OdUInt32 size = 0;
  };

  OdDwgFileWriter();
  ~OdDwgFileWriter() override;

  // writeFile for the attached database; a failure is thrown (memory exhaustion as OdError eOutOfMemory).
  OdResult execute() override;
  // The whole save (the database must be converted to the target release already: a class
  // that needs a class number in the release and is not in the class map raises
  // OdError_InvalidKey).
  virtual void writeFile(OdDbDatabase* database);
  // Binds the split stream to the section buffer for the next body: references inline
  // (false: header and classes) or into the handle buffer (true: object records).
  virtual void openStream(bool objectRecord);
  // Finishes the body; the section buffer keeps exactly its bytes.
  virtual void closeStream();
  virtual OdDwgFileSplitStream& stream() { return m_split; }

  // Section writers, to the current output stream.
  void writeFileHeader();
  void writeSectionLocators();
  void writeAuxHeaderSection();
  void writePreviewSection(OdUInt32 baseOffset);
  void writeHeaderSection();
  void writeClassesSection();
  void writeClassRecords();
  void writeTemplateSection();
  void writeObjects();
  void writeObjectMap();
  void writeObjFreeSpaceSection();
  void writeSecondHeader();
  // Sections of the later formats only (R13 to R2000 files have neither). The summary comes
  // from the drawing's summary information (empty texts and no custom properties without
  // one); the dependencies from the writer's list (none: a stand-in list or none), which
  // the 2004, 2007 and 2010 writers collect from the drawing at the start of a save.
  void writeSummaryInfoSection();
  // Whether the drawing keeps summary information (the later formats then write the section).
  bool hasSummaryInfo() const;
  void writeFileDependencySection();
  // Borrowed; it must outlive the save.
  void setFileDependencies(const OdDwgFileDependencies* list) { m_pDependencies = list; }
  // Takes the list from the drawing's file dependencies, each entry looked up and refreshed
  // (files the host cannot find are left out), and makes it the writer's list. A drawing
  // that never made its dependency list gets an empty one.
  void collectFileDependencies();

  // The chains of the owners written, until their entities are.
  OdDbEntityChains* entityChains() override { return &m_entityChains; }

  // The record bytes of the current object through the split stream.
  void writeObject(OdDwgFileSplitStream& stream);
  // The type number a record of the class carries in this file.
  OdUInt16 objectTypeNumber(OdRxClass* cls) const;
  // One object-map entry as a handle difference (unsigned modular char) and an offset
  // difference (signed modular char) against the previous entry; the bytes written.
  static OdUInt32 encodeObjectMapEntry(OdUInt64 previousHandle, OdUInt64 previousOffset, OdUInt64 handle,
                                       OdUInt64 offset, OdUInt8* out);
  void writeObjectMapPage(const OdUInt8* bytes, OdUInt32 length);
  // A record's size as 16-bit words of 15 bits each, low part first, 0x8000 on every word
  // but the last; the bytes written (at most 6).
  static OdUInt32 encodeRecordSize(OdUInt32 size, OdUInt8* out);

  // Writes value as 4 bytes at the saved position and comes back.
  void patchLong(OdUInt64 position, OdUInt32 value);
  // The sixteen bytes after the header section that name the kit that wrote the file.
  void writeWriterMark(OdUInt16 crc);

  const Locator& locator(int section) const { return m_locators[section]; }
  OdUInt32 objectsStart() const { return m_objectsStart; }
  OdUInt32 imageSeeker() const { return m_imageSeeker; }

protected:
  OdInt32 version() const { return dwgVersion(); }
  OdInt32 maintenance() const;
  OdStreamBuf& out() const;
  OdUInt64 position() const;
  void putRaw(const void* bytes, OdUInt32 count);
  void putRC(OdUInt8 value) { putRaw(&value, 1); }
  void putRS(OdUInt16 value);
  void putRL(OdUInt32 value);
  // Seeds the running CRC (nothing when the output is no CRC-16 stream).
  void seedCrc(OdUInt16 seed);
  OdUInt16 runningCrc();
  int locatorCount() const;
  // After a save, or when it fails: the caller's stream back, the object queue and the meter
  // ended.
  void endSave(OdStreamBuf* target);
  bool needsClassNumber(OdRxClass* cls) const;
  // The section buffer between the sentinel and its complement, with its RL size and the
  // CRC-16 from 0xC0C1 over size and body; the CRC.
  OdUInt16 writeFramedSection(const OdUInt8 (&sentinel)[16]);

  OdStaticRxObject<OdDwgFileSplitStream> m_split;
  OdBinaryData m_section;
  OdBinaryData m_handles;
  OdDbObject* m_pCurrent = nullptr;  // the object being written (borrowed)
  // Handle -> file offset of its record, in the order written (so the offsets ascend); sorted
  // when the map is made. In blocks: it grows without moving what it holds.
  std::deque<std::pair<OdUInt64, OdUInt64>> m_handleMap;
  OdDbEntityChains m_entityChains;
  Locator m_locators[kLocatorCount];
  OdUInt32 m_objectsStart = 0;
  OdUInt32 m_imageSeeker = 0;
  const OdDwgFileDependencies* m_pDependencies = nullptr;
  OdDwgFileDependencies m_collectedDependencies;
};

// The factory of the write driver: a new writer.
OdDbDatabaseFilerControllerPtr odDwgNewFileWriter(OdDbFiler* unused);
// Registers the writer under "OdDwgFileWriter" with the write driver; the removal takes it out.
void odDwgRegisterFileWriter();
void odDwgUnregisterFileWriter();
