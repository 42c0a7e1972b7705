// OdDwgR18FileWriter: the section list of a 2004 or 2010 file, the order in which the sections
// are written, the application-information and revision-history records, the section map, the
// page map and the file header.
#include "filers/dwg/paged2004/OdDwgR18FileWriter.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVbaProject.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "filers/dwg/paged2004/OdDwgR24FileWriter.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
const OdUInt32 kBigPage = 0x7400;
const OdUInt32 kStored = 1;
const OdUInt32 kCompressed = 2;

OdUInt32 roundUp32(OdUInt64 n) { return OdUInt32((n + 31) & ~OdUInt64(31)); }

// The whole contents of a memory stream.
OdBinaryData contentsOf(OdStreamBuf& stream)
{
  OdBinaryData bytes;
  bytes.resize(OdUInt32(stream.length()));
  stream.rewind();
  if (bytes.length()) stream.getBytes(bytes.mutableData(), bytes.length());
  return bytes;
}

// The version bytes of the application record: no host installs a callback for them.
const int kAppVersion[4] = {3, 5, 1, 0};
}  // namespace

OdDwgR18FileWriter::OdDwgR18FileWriter() = default;
OdDwgR18FileWriter::~OdDwgR18FileWriter() = default;

OdDwgR18PagedStream* OdDwgR18FileWriter::listedSection(const char* name) const
{
  const OdString key(name, 0);
  for (const OdDwgR18PagedStreamPtr& s : m_sectionList)
    if (s->name() == key) return s.get();
  return nullptr;
}

OdUInt32 OdDwgR18FileWriter::nextSectionDataAddress() const
{
  OdStreamBufPtr file = fileStream();
  return roundUp32(file->tell()) + OdDwgR18PagedStream::kPageHeaderSize;
}

// ---- the section list ---------------------------------------------------------------------------

void OdDwgR18FileWriter::buildSectionList()
{
  m_sectionList.clear();
  m_vbaProject = OdBinaryData();
  OdDbDatabase* db = database();

  // The drawing's VBA project, when it has one with data: the "VBAProject" entry of the
  // named-object dictionary's "ACAD_VBA" dictionary, where drawings keep it, or of the
  // named-object dictionary itself.
  OdDbObjectPtr rootObject = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  if (const OdDbDictionary* root = dynamic_cast<const OdDbDictionary*>(rootObject.get())) {
    OdDbObjectPtr vbaObject = root->getAt(OdString(u"ACAD_VBA")).openObject(OdDbObject::kForRead);
    const OdDbDictionary* vba = dynamic_cast<const OdDbDictionary*>(vbaObject.get());
    OdDbObjectPtr entry = (vba ? vba : root)->getAt(OdString(u"VBAProject")).openObject(OdDbObject::kForRead);
    if (vba && entry.isNull()) entry = root->getAt(OdString(u"VBAProject")).openObject(OdDbObject::kForRead);
    if (const OdDbVbaProject* project = dynamic_cast<const OdDbVbaProject*>(entry.get()))
      m_vbaProject = odDbVbaProjectData(project);
  }
  // The preview page holds the three parts and their table.
  OdUInt32 previewPage = 0x400;
  if (preview()) {
    const OdUInt64 parts = odDbPreviewBytes(db);
    if (parts) previewPage = roundUp32(parts + 64);
  }
  const size_t dependencies = m_pDependencies ? m_pDependencies->entries.size() : 0;
  const OdUInt32 dependencyPage = dependencies > 1 ? OdUInt32(0x80 * dependencies) : 0x80;

  struct Row
  {
    const char* name;
    OdUInt32 pageSize;
    OdUInt32 compression;
    OdUInt32 encryption;
    bool present;
  };
  // A drawing saved with security flags and a password is protected: bit 0 encrypts the data
  // sections, bit 1 the preview and the summary information.
  setPageCrypt(nullptr);
  const bool protect = security().prepareSave(db);
  if (protect) setPageCrypt(&security());
  const OdUInt32 data = security().dataEncryption();
  const OdUInt32 properties = security().propertiesEncryption();
  const Row rows[] = {
      {"", kBigPage, kCompressed, 0, true},
      {"AcDb:Security", kBigPage, kStored, 0, protect},
      {"AcDb:FileDepList", dependencyPage, kStored, 2, true},
      {"AcDb:VBAProject", roundUp32(m_vbaProject.length()) + 0x80, kStored, 2, !m_vbaProject.isEmpty()},
      {"AcDb:AppInfo", OdUInt32(version() > kDbRelease2007 ? 0x300 : 0x80), kStored, 0, true},
      {"AcDb:Preview", previewPage, kStored, properties, true},
      {"AcDb:SummaryInfo", 0x100, kStored, properties, hasSummaryInfo()},
      {"AcDb:RevHistory", kBigPage, kCompressed, 0, true},
      {"AcDb:AcDbObjects", kBigPage, kCompressed, data, true},
      {"AcDb:ObjFreeSpace", kBigPage, kCompressed, 0, true},
      {"AcDb:Template", kBigPage, kCompressed, 0, true},
      {"AcDb:Handles", kBigPage, kCompressed, data, true},
      {"AcDb:Classes", kBigPage, kCompressed, data, true},
      {"AcDb:AuxHeader", kBigPage, kCompressed, 0, true},
      {"AcDb:Header", kBigPage, kCompressed, data, true},
  };
  for (const Row& row : rows) {
    if (!row.present) continue;
    OdDwgR18PagedStreamPtr s = OdRxObjectImpl<OdDwgR18PagedStream>::createObject();
    s->setController(this);
    s->setName(OdString(row.name, 0));
    s->setPageSize(row.pageSize);
    s->setCompression(row.compression);
    s->setEncryption(row.encryption);
    s->beginWrite();
    m_sectionList.push_back(s);
  }
  // The empty-named section keeps 0; the others count down to 1 ("AcDb:Header").
  OdUInt32 id = OdUInt32(m_sectionList.size());
  for (size_t i = 1; i < m_sectionList.size(); ++i) m_sectionList[i]->setSectionId(--id);
}

// ---- the whole file -----------------------------------------------------------------------------

template <class Body>
void OdDwgR18FileWriter::writeSection(const char* name, bool withCrc, Body body)
{
  OdDwgR18PagedStream* section = listedSection(name);
  if (!section) return;
  OdStreamWithCrc16Ptr crc;
  if (withCrc) crc = createCrc16Stream(section);
  setStream(withCrc ? static_cast<OdStreamBuf*>(crc.get()) : section);
  body(*section);
  section->truncate();
  setStream(fileStream().get());
}

template <class Body, class PageSize>
void OdDwgR18FileWriter::writeSinglePageSection(const char* name, Body body, PageSize pageSize)
{
  writeSection(name, false, [&](OdDwgR18PagedStream& s) {
    OdMemoryStreamPtr memory = OdMemoryStream::createNew(2048);
    setStream(memory.get());
    body();
    const OdBinaryData bytes = contentsOf(*memory);
    s.setPageSize(pageSize(bytes.length()));
    s.beginWrite();
    setStream(&s);
    if (bytes.length()) s.putBytes(bytes.getPtr(), bytes.length());
  });
}

void OdDwgR18FileWriter::writeFile(OdDbDatabase* db)
{
  if (!db) throw OdError(eNoDatabase);
  OdStreamBufPtr target(OdDbFilerController::stream());
  if (target.isNull()) throw OdError(eInvalidInput);
  // Every block's begin and end objects exist before the header takes the handle seed.
  odDbMakeBlockBrackets(db);
  beginWriting(db);
  try {
    const OdInt32 v = version();
    if (v != kDbRelease2004Early && v != kDbRelease2004 && v != kDbRelease2010Early && v != kDbRelease2010) throw OdError(eInvalidFileVersion);
    m_handleMap.clear();
    collectFileDependencies();
    setFileStream(target.get());
    buildSectionList();
    // The file header's place, filled at the end.
    target->seek(0, kOdSeekFromStart);
    target->putBytes(maskSequence(), 256);

    writeSinglePageSection(
        "AcDb:SummaryInfo",
        [&] {
          m_summaryInfoAddress = nextSectionDataAddress();
          writeSummaryInfoSection();
        },
        [](OdUInt32 length) { return roundUp32(length) + 32; });
    writeSection("AcDb:Preview", true, [&](OdDwgR18PagedStream&) { writePreviewSection(nextSectionDataAddress()); });
    writeSection("AcDb:VBAProject", false, [&](OdDwgR18PagedStream& s) {
      m_vbaProjectAddress = nextSectionDataAddress();
      static const OdUInt8 kHead[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1C, 0, 0, 0x19, 0, 0, 0};
      s.putBytes(kHead, 16);
      s.putBytes(m_vbaProject.getPtr(), m_vbaProject.length());
      odWriteLe32(s, 0);
    });
    // The application information and the file dependencies keep the page size of the
    // release's files unless their data needs more: a reader takes each from one page.
    const auto atLeast = [](OdUInt32 minimum) {
      return [minimum](OdUInt32 length) { return std::max(minimum, roundUp32(length)); };
    };
    writeSinglePageSection("AcDb:AppInfo", [&] { writeAppInfo(); }, atLeast(listedSection("AcDb:AppInfo")->pageSize()));
    // The dependency list's page goes by 0x80 per entry (0x80 for one or none): one whose
    // data needs more grows by whole 0x80 steps.
    const OdUInt32 dependencyMinimum = listedSection("AcDb:FileDepList")->pageSize();
    writeSinglePageSection("AcDb:FileDepList", [&] { writeFileDependencySection(); },
                           [dependencyMinimum](OdUInt32 length) {
                             return std::max(dependencyMinimum, (length + 0x7F) & ~OdUInt32(0x7F));
                           });
    writeSection("AcDb:RevHistory", false, [&](OdDwgR18PagedStream&) { writeRevHistory(); });
    writeSection("AcDb:Security", false, [&](OdDwgR18PagedStream& s) { security().writeSecurityData(s); });
    writeSection("AcDb:AcDbObjects", true, [&](OdDwgR18PagedStream&) {
      // The objects follow the references of the header record, which is written last: the
      // record is filed once into a scratch stream for them.
      openStream(false);
      odDbWriteDwgFields(database(), &stream());
      closeStream();
      writeObjects();
    });
    writeSection("AcDb:ObjFreeSpace", false, [&](OdDwgR18PagedStream&) { writeObjFreeSpaceSection(); });
    writeSection("AcDb:Template", false, [&](OdDwgR18PagedStream&) { writeTemplateSection(); });
    writeSection("AcDb:Handles", true, [&](OdDwgR18PagedStream&) { writeObjectMap(); });
    writeSection("AcDb:Classes", true, [&](OdDwgR18PagedStream&) { writeClassesSection(); });
    writeSection("AcDb:AuxHeader", false, [&](OdDwgR18PagedStream&) { writeAuxHeaderSection(); });
    writeSection("AcDb:Header", true, [&](OdDwgR18PagedStream&) { writeHeaderSection(); });

    // Records so far: the file header and the data pages; the section map and the page map
    // follow, one number left unused between them and the data pages.
    const OdUInt32 records = pageListSize();
    OdDwgR18HeaderBlock& h = headerBlock();
    h.sectionMapPageNumber = records + 1;
    h.pageMapPageNumber = records + 2;
    h.pageArraySize = records + 2;
    h.gapArraySize = 0;
    writeSectionMap();
    writePageMap();
    writeFixedHeader();
  } catch (...) {
    setStream(target.get());
    setFileStream(nullptr);
    clearReferences();
    end();
    throw;
  }
  setStream(target.get());
  setFileStream(nullptr);
  clearReferences();
  end();
}

// ---- small sections ----------------------------------------------------------------------------------

OdString OdDwgR18FileWriter::appInfoVersionText()
{
  char text[32];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", kAppVersion[0], kAppVersion[1], kAppVersion[2], kAppVersion[3]);
  return OdString(text, 0);
}

OdString OdDwgR18FileWriter::appInfoProductText()
{
  char text[256];
  std::snprintf(text, sizeof text,
                "<ProductInformation name =\"%s\" build_version=\"%d.%d\" registry_version=\"%d.%d\" "
                "install_id_string=\"%s\" registry_localeID=\"%d\"/>",
                "Vidizu(R).NET for .dwg files", kAppVersion[2], kAppVersion[3], kAppVersion[0], kAppVersion[1],
                "ZIR", 1033);
  return OdString(text, 0);
}

void OdDwgR18FileWriter::writeAppInfo()
{
  m_appInfoAddress = nextSectionDataAddress();
  writeTerminatedText(OdString(u"AppInfoDataList"));
  putRL(2);
  writeTerminatedText(OdString(u"4001"));
  writeTerminatedText(appInfoProductText());
  writeTerminatedText(appInfoVersionText());
}

void OdDwgR18FileWriter::writeRevHistory()
{
  for (int i = 0; i < 3; ++i) putRL(0);
}

// ---- maps and file header ----------------------------------------------------------------------------

void OdDwgR18FileWriter::writeSectionMap()
{
  OdMemoryStreamPtr map = OdMemoryStream::createNew(2048);
  const OdUInt32 count = OdUInt32(m_sectionList.size());
  for (OdUInt32 value : {count, 2u, kBigPage, 0u, count}) odWriteLe32(*map, value);
  for (const OdDwgR18PagedStreamPtr& s : m_sectionList) s->writeSectionInfo(*map);
  OdStreamBufPtr file = fileStream();
  const OdUInt64 address = writeSystemPage(kSectionMapType, contentsOf(*map));
  appendSystemPage(OdInt32(roundUp32(file->tell() - address)));
}

void OdDwgR18FileWriter::writePageMap()
{
  // The page map's own size is not known when its entry is made: one entry a page before it.
  const OdUInt32 number = appendSystemPage(OdInt32(roundUp32(8ull * (pageListSize() - 1))));
  OdMemoryStreamPtr map = OdMemoryStream::createNew(2048);
  for (OdUInt32 i = 1; i < pageListSize(); ++i) {
    odWriteLe32(*map, OdUInt32(page(i).number));
    odWriteLe32(*map, OdUInt32(page(i).size));
  }
  const PageRecord& own = page(pageListSize() - 1);
  const OdUInt64 address = writeSystemPage(kPageMapType, contentsOf(*map));
  OdDwgR18HeaderBlock& h = headerBlock();
  h.lastPageNumber = number;
  h.lastPageEndAddress = OdUInt64(own.address + own.size) - kFileHeaderSize;
  h.gapCount = 0;
  h.pageCount = pageListSize() - 1;
  h.pageMapAddress = address;
}

void OdDwgR18FileWriter::writeFixedHeader()
{
  OdStreamBufPtr file = fileStream();
  OdDwgR18HeaderBlock& h = headerBlock();
  h.secondHeaderAddress = file->seek(0, kOdSeekFromEnd);
  OdUInt8 head[kFileHeaderSize] = {};
  writeHeaderBlock(head + 0x80);
  file->putBytes(head + 0x80, kHeaderBlockSize);

  std::memcpy(head, version() > kDbRelease2007 ? "AC1024" : "AC1018", 6);
  head[0x0B] = OdUInt8(maintenance());
  head[0x0C] = 3;
  odPutLe32(head + 0x0D, imageSeeker());
  head[0x11] = 29;
  head[0x12] = 6;
  const OdUInt16 codePage = OdUInt16(database()->getDWGCODEPAGE());
  head[0x13] = OdUInt8(codePage);
  head[0x14] = OdUInt8(codePage >> 8);
  // The security flags only when the drawing is protected.
  odPutLe32(head + 0x18, pageCrypt() ? security().settings().flags : 0);
  odPutLe32(head + 0x20, m_summaryInfoAddress);
  odPutLe32(head + 0x24, m_vbaProjectAddress);
  odPutLe32(head + 0x28, 0x80);
  odPutLe32(head + 0x2C, m_appInfoAddress);
  std::memcpy(head + 0xEC, maskSequence() + 236, 20);
  file->seek(0, kOdSeekFromStart);
  file->putBytes(head, kFileHeaderSize);
}

// ---- registration with the write driver ----------------------------------------------------------

OdDbDatabaseFilerControllerPtr odDwgNewR18FileWriter(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR18FileWriter>::createObject().get());
}

OdDbDatabaseFilerControllerPtr odDwgNewR24FileWriter(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR24FileWriter>::createObject().get());
}

void odDwgRegisterR18FileWriters()
{
  odDbRegisterControllerFactory("OdDwgR18FileWriter", odDwgNewR18FileWriter);
  odDbRegisterControllerFactory("OdDwgR24FileWriter", odDwgNewR24FileWriter);
}

void odDwgUnregisterR18FileWriters()
{
  odDbRegisterControllerFactory("OdDwgR18FileWriter", nullptr);
  odDbRegisterControllerFactory("OdDwgR24FileWriter", nullptr);
}
