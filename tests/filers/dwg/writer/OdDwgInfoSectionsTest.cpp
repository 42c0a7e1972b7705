// The summary-information and file-dependency section bodies that the writers of the later
// formats take from the R13 to R2000 writer, and the dependency section of whole saves.
#include <map>
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "filers/dwg/writer/OdDwgFileWriter.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/time/OdDbDateTime.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/paged2004/R18FileTestSupport.h"
#include "tests/filers/dwg/writer/DwgWriterTestSupport.h"

namespace {
// A writer over a memory stream for one section of the release.
struct SectionWriter
{
  OdSmartPtr<OdDwgFileWriter> writer = OdRxObjectImpl<OdDwgFileWriter>::createObject();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(1024);
  SectionWriter(OdDbDatabase* db, OdInt32 release)
  {
    writer->setDatabase(db);
    writer->setStream(stream.get());
    writer->setDwgVersion(release, 0);
  }
  DwgFileBytes bytes() { return DwgFileBytes{dwgStreamBytes(stream.get())}; }
};

// RL length and the characters.
DwgBytes counted(const std::string& text)
{
  DwgBytes out = {OdUInt8(text.size()), 0, 0, 0};
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

DwgBytes rl(OdUInt32 value) { return {OdUInt8(value), OdUInt8(value >> 8), OdUInt8(value >> 16), OdUInt8(value >> 24)}; }
}  // namespace

TEST_F(DwgWriterTest, SummaryInfoHoldsTheTextsDatesAndCustomProperties)
{
  RealDb rdb;
  for (const bool withInfo : {false, true}) {
    SCOPED_TRACE(withInfo);
    if (withInfo) {
      OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(rdb.db());
      info->setTitle(OdString(u"Plan"));
      info->setAuthor(OdString(u"Ann"));
      info->addCustomInfo(OdString(u"Job"), OdString(u"42"));
      odDbPutSummaryInfo(info.get());
    }
    SectionWriter section(rdb.db(), 25);
    EXPECT_EQ(withInfo, section.writer->hasSummaryInfo());
    section.writer->writeSummaryInfoSection();
    const DwgFileBytes out = section.bytes();
    size_t at = 0;
    for (int i = 0; i < 8; ++i) {
      const std::string text = withInfo ? (i == 0 ? "Plan" : i == 2 ? "Ann" : "") : "";
      ASSERT_EQ(text.size() + 1, out.rs(at)) << "text " << i;
      EXPECT_EQ(text, std::string(out.bytes.begin() + long(at) + 2, out.bytes.begin() + long(at + 2 + text.size())));
      EXPECT_EQ(0, out.rc(at + 2 + text.size())) << "terminator";
      at += 3 + text.size();
    }
    EXPECT_EQ(0u, out.rl(at));
    EXPECT_EQ(0u, out.rl(at + 4));
    EXPECT_EQ(OdUInt32(rdb.db()->getTDUCREATE().julianDay()), out.rl(at + 8));
    EXPECT_EQ(OdUInt32(rdb.db()->getTDUUPDATE().msecsPastMidnight()), out.rl(at + 20));
    at += 24;
    ASSERT_EQ(withInfo ? 1 : 0, out.rs(at));
    at += 2;
    if (withInfo) {
      EXPECT_EQ(DwgBytes({4, 0, 'J', 'o', 'b', 0, 3, 0, '4', '2', 0}), out.slice(at, 11));
      at += 11;
    }
    EXPECT_EQ(DwgBytes(8, 0), out.slice(at, 8));
    EXPECT_EQ(at + 8, out.bytes.size());
  }
}

TEST_F(DwgWriterTest, FileDependenciesListTheEntriesOrStandInForAnEmptyList)
{
  RealDb rdb;
  OdDwgFileDependencies full;
  full.features = {OdString(u"Acad:XRef")};
  OdDwgFileDependency entry;
  entry.fullFileName = OdString(u"a.dwg");
  entry.timeStamp = 7;
  entry.fileSize = 9;
  entry.affectsGraphics = true;
  entry.referenceCount = 2;
  full.entries = {entry};
  OdDwgFileDependencies featuresOnly;
  featuresOnly.features = {OdString(u"Acad:Text")};

  const DwgBytes standIn = dwgConcat({rl(1), counted("Acad:Text"), rl(1), counted("txt.shx"), rl(0), rl(0), rl(0),
                                      rl(0), rl(0xFFFFFFFF), rl(0), {0, 0}, rl(1)});
  const DwgBytes listed = dwgConcat({rl(1), counted("Acad:XRef"), rl(1), counted("a.dwg"), rl(0), rl(0), rl(0), rl(0),
                                     rl(7), rl(9), {1, 0}, rl(2)});
  struct Case
  {
    const char* name;
    OdInt32 release;
    const OdDwgFileDependencies* list;
    DwgBytes expected;
  };
  const Case cases[] = {
      {"none, 2004", 25, nullptr, standIn},
      {"features without entries, 2004", 25, &featuresOnly, standIn},
      {"none, 2007", 27, nullptr, dwgConcat({rl(0), rl(0)})},
      {"one entry", 25, &full, listed},
  };
  for (const Case& c : cases) {
    SectionWriter section(rdb.db(), c.release);
    section.writer->setFileDependencies(c.list);
    section.writer->writeFileDependencySection();
    EXPECT_EQ(c.expected, section.bytes().bytes) << c.name;
  }
}

namespace {
// Host services that find font files at fixed places (an empty place: not found).
class FontHost : public OdDbHostAppServices
{
public:
  std::map<std::u16string, std::u16string> places;
  OdString findFile(OdString& out, const OdString& fileName, OdDbDatabase*, int) override
  {
    out.empty();
    const auto at = places.find(std::u16string(fileName.c_str()));
    if (at != places.end()) out = OdString(at->second.c_str());
    return out;
  }
};

void addStyle(OdDbDatabase* db, const OdChar* name, const OdChar* font, const OdChar* bigFont)
{
  OdDbObjectPtr opened = db->getTextStyleTableId().openObject(OdDbObject::kForWrite);
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(opened.get());
  ASSERT_NE(nullptr, table);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(name);
  style->setFileName(font);
  if (bigFont) style->setBigFontFileName(bigFont);
  table->add(style.get());
}

// The file-dependency section of a saved file, as its bytes.
DwgBytes dependencySection(DwgBytes& file, OdInt32 release)
{
  if (release != 27) {
    R18ReadFile read(file);
    EXPECT_EQ(eOk, read.readAll());
    return read.sectionBytes("AcDb:FileDepList");
  }
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(file.data(), file.size());
  OdDwgR21FileController reader;
  reader.setFileStream(stream.get());
  EXPECT_EQ(eOk, dwgErrorOf([&] { reader.readStructure(); }));
  OdDwgR21FileSection* section = reader.findSection(OdString(u"AcDb:FileDepList"));
  if (!section) return DwgBytes();
  DwgBytes bytes(static_cast<size_t>(section->length()));
  section->rewind();
  if (!bytes.empty()) section->getBytes(bytes.data(), OdUInt32(bytes.size()));
  return bytes;
}

// The section's contents, one line per feature and entry, read independently of the writer:
// RL counts, counted texts (8-bit characters in 2004, UTF-16 after), RL and RS numbers.
std::vector<std::string> parseDependencies(const DwgBytes& bytes, bool wide)
{
  std::vector<std::string> lines;
  size_t at = 0;
  bool broken = false;
  const auto rl = [&]() -> OdUInt32 {
    if (at + 4 > bytes.size()) { broken = true; return 0; }
    at += 4;
    return OdUInt32(bytes[at - 4]) | OdUInt32(bytes[at - 3]) << 8 | OdUInt32(bytes[at - 2]) << 16 |
           OdUInt32(bytes[at - 1]) << 24;
  };
  const auto rs = [&]() -> OdUInt32 {
    if (at + 2 > bytes.size()) { broken = true; return 0; }
    at += 2;
    return OdUInt32(bytes[at - 2]) | OdUInt32(bytes[at - 1]) << 8;
  };
  const auto text = [&]() {
    const OdUInt32 length = rl();
    std::string out;
    if (broken || length > bytes.size() - at) { broken = true; return out; }
    for (OdUInt32 i = 0; i < length; i += wide ? 2 : 1) out += char(bytes[at + i]);
    at += length;
    return out;
  };
  const OdUInt32 features = rl();
  for (OdUInt32 i = 0; i < features && !broken; ++i) lines.push_back("feature " + text());
  const OdUInt32 entries = rl();
  for (OdUInt32 i = 0; i < entries && !broken; ++i) {
    std::string line = text();
    for (int j = 0; j < 3; ++j) line += "|" + text();
    for (int j = 0; j < 3; ++j) line += "|" + std::to_string(rl());
    line += "|" + std::to_string(rs());
    line += "|" + std::to_string(rl());
    lines.push_back(line);
  }
  if (broken) lines.push_back("(section ends early)");
  return lines;
}

// The drawing saved in each release: its dependency section's lines as expected.
void expectDependencyLines(OdDbDatabase* db, const std::vector<std::string>& expected,
                           std::initializer_list<OdInt32> releases)
{
  for (const OdInt32 release : releases) {
    SCOPED_TRACE(release);
    DwgBytes file;
    ASSERT_EQ(eOk, dwgErrorOf([&] { file = dwgSave(db, release); }));
    EXPECT_EQ(expected, parseDependencies(dependencySection(file, release), release > 25));
  }
}

// The time stamp and size that the system services report for a path, as the section's RLs.
std::string stampOf(const char16_t* path)
{
  OdRxSystemServices* system = odRuntimeSystemServices();
  return std::to_string(OdUInt32(system->fileModificationTime(OdString(path)))) + "|" +
         std::to_string(OdUInt32(system->fileLength(OdString(path))));
}
}  // namespace

TEST_F(DwgWriterTest, SavesOfTheLaterFormatsListTheDrawingsFileDependencies)
{
  coreRegisterClasses();
  OdStaticRxObject<FontHost> host;
  host.places = {{u"txt.shx", u"txt.shx"},
                 {u"romans.shx", u"C:\\fonts\\romans.shx"},
                 {u"gbcbig.shx", u"D:\\cjk\\gbcbig.shx"}};
  OdDbDatabasePtr db = host.createDatabase(true, 0);
  addStyle(db.get(), OD_T("Notes"), OD_T("romans"), OD_T("gbcbig.shx"));
  addStyle(db.get(), OD_T("Labels"), OD_T("romans.shx"), nullptr);
  addStyle(db.get(), OD_T("Lost"), OD_T("gone.shx"), nullptr);  // the host cannot find it

  // The folders where this machine found the files are no part of the list.
  const std::vector<std::string> expected = {
      "feature Acad:Text",
      "txt.shx||||0|" + stampOf(u"txt.shx") + "|0|1",
      "romans.shx||||0|" + stampOf(u"C:\\fonts\\romans.shx") + "|0|2",
      "gbcbig.shx||||0|" + stampOf(u"D:\\cjk\\gbcbig.shx") + "|0|1",
  };
  expectDependencyLines(db.get(), expected, {25, 27, 29});
}

// A list the drawing's file held goes back as that file held it: its features in their order,
// its entries in theirs, each still registered one found where that file says (found here or
// not) with its time, size and flag, one of a feature no object here registers (an image)
// whole; an entry the drawing no longer registers is left out. The drawing's new entries follow,
// with no folder of this machine.
TEST_F(DwgWriterTest, AListTheDrawingsFileHeldGoesBackAsThatFileHeldIt)
{
  coreRegisterClasses();
  OdStaticRxObject<FontHost> host;
  host.places = {{u"txt.shx", u"txt.shx"}, {u"romans.shx", u"C:\\fonts\\romans.shx"}, {u"kept.shx", u"C:\\fonts\\kept.shx"}};
  OdDbDatabasePtr db = host.createDatabase(true, 0);
  OdFileDependenciesAsRead read;
  read.features = {OdString(u"Acad:Text"), OdString(u"Acad:PlotConfig"), OdString(u"Acad:Image")};
  const auto entry = [](const char16_t* feature, const char16_t* name, const char16_t* found, OdUInt32 time,
                        OdUInt32 size, bool graphics, OdUInt32 count) {
    OdFileDependencyAsRead e;
    e.feature = OdString(feature);
    e.fullFileName = OdString(name);
    e.foundPath = OdString(found);
    e.timeStamp = time;
    e.fileSize = size;
    e.affectsGraphics = graphics;
    e.referenceCount = count;
    return e;
  };
  read.entries = {entry(u"Acad:Image", u"pics\\a.png", u"", 7, 8, false, 3),
                  entry(u"Acad:Text", u"OLD.SHX", u"E:\\theirs\\", 0x11, 0x22, true, 5),
                  entry(u"Acad:Text", u"removed.shx", u"E:\\theirs\\", 1, 2, true, 1),
                  entry(u"Acad:Text", u"kept.shx", u"F:\\x\\", 0x33, 0x44, true, 1)};
  odDbKeepFileDependenciesAsRead(db.get(), read);
  addStyle(db.get(), OD_T("Old"), OD_T("old.shx"), nullptr);     // not found here, listed
  addStyle(db.get(), OD_T("Kept"), OD_T("kept.shx"), nullptr);   // found here, listed
  addStyle(db.get(), OD_T("Notes"), OD_T("romans"), nullptr);    // found here, not listed
  addStyle(db.get(), OD_T("Lost"), OD_T("gone.shx"), nullptr);   // neither
  const std::vector<std::string> expected = {
      "feature Acad:Text",
      "feature Acad:PlotConfig",
      "feature Acad:Image",
      "pics\\a.png||||2|7|8|0|3",
      "old.shx|E:\\theirs\\|||0|17|34|1|1",
      "kept.shx|F:\\x\\|||0|51|68|1|1",
      "txt.shx||||0|" + stampOf(u"txt.shx") + "|0|1",
      "romans.shx||||0|" + stampOf(u"C:\\fonts\\romans.shx") + "|0|1",
  };
  expectDependencyLines(db.get(), expected, {25, 27, 29});
  // A file's list of features alone goes back so, where a drawing without a list of its own
  // gives the standard font's entry (2004) or nothing (later).
  OdDbDatabasePtr bare = host.createDatabase(false, 0);
  OdFileDependenciesAsRead featuresOnly;
  featuresOnly.features = {OdString(u"Acad:Text"), OdString(u"Acad:PlotConfig")};
  odDbKeepFileDependenciesAsRead(bare.get(), featuresOnly);
  expectDependencyLines(bare.get(), {"feature Acad:Text", "feature Acad:PlotConfig"}, {25, 29});
}

// The 2004 page of the list is 0x80 for each entry (0x80 for one); a list whose data needs more
// takes whole steps of 0x80 more, in one page.
TEST_F(DwgWriterTest, TheDependencyPageOf2004TakesStepsOf0x80PerEntry)
{
  coreRegisterClasses();
  const std::u16string longName = std::u16string(200, u'f') + u".shx";
  const struct { const char16_t* font; size_t entries; OdUInt32 page; } kCases[] = {
      {nullptr, 1, 0x80}, {u"romans.shx", 2, 0x100}, {longName.c_str(), 2, 0x180}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.page);
    OdStaticRxObject<FontHost> host;
    host.places = {{u"txt.shx", u"txt.shx"}, {u"romans.shx", u"C:\\fonts\\romans.shx"}, {longName, longName}};
    OdDbDatabasePtr db = host.createDatabase(true, 0);
    if (c.font) addStyle(db.get(), OD_T("Notes"), OdString(c.font), nullptr);
    DwgBytes file;
    ASSERT_EQ(eOk, dwgErrorOf([&] { file = dwgSave(db.get(), 25); }));
    R18ReadFile read(file);
    ASSERT_EQ(eOk, read.readAll());
    const DwgBytes section = read.sectionBytes("AcDb:FileDepList");
    EXPECT_EQ(c.entries + 1, parseDependencies(section, false).size());
    const OdDwgR18PagedStream* page = read.controller.findSection(OD_T("AcDb:FileDepList"));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(1u, page->pageRecordCount());
    EXPECT_EQ(c.page, page->pageSize()) << section.size() << " bytes";
  }
}

TEST_F(DwgWriterTest, SavesOfADrawingWithoutFoundDependenciesWriteTheEmptyList)
{
  coreRegisterClasses();
  OdStaticRxObject<FontHost> host;  // finds nothing
  const std::vector<std::string> standIn = {"feature Acad:Text", "txt.shx||||0|4294967295|0|0|1"};
  // A drawing that never made its list, and one whose only font cannot be found.
  OdDbDatabasePtr bare = host.createDatabase(false, 0);
  OdDbDatabasePtr lost = host.createDatabase(true, 0);
  addStyle(lost.get(), OD_T("Lost"), OD_T("gone.shx"), nullptr);
  ASSERT_FALSE(odDbExistingFileDependencyManager(lost.get()).isNull());
  for (OdDbDatabase* db : {bare.get(), lost.get()}) {
    for (const OdInt32 release : {25, 27, 29}) {
      SCOPED_TRACE(release);
      DwgBytes file;
      ASSERT_EQ(eOk, dwgErrorOf([&] { file = dwgSave(db, release); }));
      const DwgBytes section = dependencySection(file, release);
      if (release == 25) {
        EXPECT_EQ(standIn, parseDependencies(section, false));
      } else {
        EXPECT_EQ(dwgConcat({rl(0), rl(0)}), section);
      }
    }
  }
  EXPECT_TRUE(odDbExistingFileDependencyManager(bare.get()).isNull()) << "a save makes no list";
}

namespace {
// Font host services that know one TrueType face (its file in a folder of the machine) and
// count the faces looked up.
class FaceHost : public FontHost
{
public:
  int lookups = 0;
  bool ttfFileNameByDescriptor(const OdString& faceName, int, OdString& fileName) override
  {
    ++lookups;
    if (faceName != OD_T("Arial")) return false;
    fileName = OD_T("C:\\fonts\\arial.ttf");
    return true;
  }
};
}  // namespace

// A TrueType style is listed by the file name it holds, never by a path of the machine; a style
// naming only its face takes the file name the host finds for it, without the folder, and a
// file the host finds only through the face is listed by the style's name too. The face is
// looked up through the host (the system's font configuration) only when something reads the
// dependency list, so a load followed by a save that writes no list never asks.
TEST_F(DwgWriterTest, ATrueTypeStyleIsListedByItsFileNameAndAFaceLookedUpOnlyWhenTheListIsWritten)
{
  coreRegisterClasses();
  // The host finds the file by the style's name, or only through the face (the path the face
  // look-up gives): either way the entry is there, by the style's name.
  const struct { const char16_t* fileName; bool byName; } kCases[] = {{u"arial.ttf", true}, {u"", true}, {u"arial.ttf", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.byName ? "by name " : "by face ") + (c.fileName[0] ? "with file name" : "face only"));
    OdStaticRxObject<FaceHost> host;
    host.places = {{u"txt.shx", u"txt.shx"}, {u"C:\\fonts\\arial.ttf", u"C:\\fonts\\arial.ttf"}};
    if (c.byName) host.places[u"arial.ttf"] = u"C:\\fonts\\arial.ttf";
    OdDbDatabasePtr made = host.createDatabase(true, 0);
    {
      OdDbObjectPtr opened = made->getTextStyleTableId().openObject(OdDbObject::kForWrite);
      OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(opened.get());
      ASSERT_NE(nullptr, table);
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
      style->setName(OD_T("Face"));
      style->setFileName(OdString(c.fileName));
      style->setFont(OD_T("Arial"), false, false, 0, 34);
      table->add(style.get());
    }
    DwgBytes r2000;
    ASSERT_EQ(eOk, dwgErrorOf([&] { r2000 = dwgSave(made.get(), 23); }));

    OdDbDatabasePtr loaded = host.createDatabase(false, 0);
    host.lookups = 0;
    ASSERT_EQ(eOk, dwgLoadInto(loaded.get(), r2000));
    EXPECT_EQ(0, host.lookups) << "the load looked a face up";
    DwgBytes again;
    ASSERT_EQ(eOk, dwgErrorOf([&] { again = dwgSave(loaded.get(), 23); }));  // R2000 has no list
    EXPECT_EQ(0, host.lookups);

    DwgBytes file;
    ASSERT_EQ(eOk, dwgErrorOf([&] { file = dwgSave(loaded.get(), 25); }));
    EXPECT_EQ(1, host.lookups);
    const std::vector<std::string> expected = {
        "feature Acad:Text",
        "txt.shx||||0|" + stampOf(u"txt.shx") + "|0|1",
        "arial.ttf||||0|" + stampOf(u"C:\\fonts\\arial.ttf") + "|0|1",
    };
    EXPECT_EQ(expected, parseDependencies(dependencySection(file, 25), false));
  }
}
