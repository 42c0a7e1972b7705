// The HEADER section as the DXF writer writes it: which variables each release holds, the
// forms of their values, the values taken from records, the host and the compound dimension
// variables, and the summary block.
#include <cstdio>
#include <algorithm>
#include <iterator>
#include "database/core/database/OdDbHeaderVarDxf.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "filers/dxf/writer/OdDbDxfWriter.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace {
// The HEADER section of the database for the file version, written by a writer on a text
// filer of its own.
std::vector<DxfGroup> headerOf(OdDbDatabase* db, OdInt32 version)
{
  OdDbDxfFilerPtr filer = OdDbAsciiDxfFilerImpl::createObject().get();
  OdDbDxfWriterPtr writer = OdDbDxfWriter::create(filer.get());
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  writer->setStream(stream.get());
  writer->setDatabase(db);
  writer->setDwgVersion(version, 0);
  writer->writeHeaderSection();
  const OdUInt64 length = stream->length();
  std::string bytes(static_cast<size_t>(length), '\0');
  stream->seek(0, kOdSeekFromStart);
  if (length) stream->getBytes(&bytes[0], OdUInt32(length));
  return dxfSection(dxfGroupsOfText(bytes), "HEADER");
}

// "code=value " items of a header variable; empty when it is absent.
std::string valueOf(const std::vector<DxfGroup>& header, const char* name)
{
  std::string out;
  for (const DxfGroup& g : dxfHeaderVar(header, name)) out += std::to_string(g.code) + "=" + g.value + " ";
  return out;
}

bool has(const std::vector<DxfGroup>& header, const char* name)
{
  for (const DxfGroup& g : header)
    if (g.code == 9 && g.value == name) return true;
  return false;
}

const OdInt32 kVersions[] = {9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

struct PresenceCase
{
  const char* name;
  OdInt32 from, to;  // written for from <= v <= to
};
const PresenceCase kPresence[] = {
    {"$ACADVER", 0, 99},       {"$ACADMAINTVER", 20, 99}, {"$DWGCODEPAGE", 12, 99},  {"$MIRRTEXT", 12, 99},
    {"$DRAGMODE", 0, 21},      {"$OSMODE", 0, 21},        {"$CELTSCALE", 17, 99},    {"$DELOBJ", 17, 21},
    {"$DIMBLK", 0, 99},        {"$DIMASO", 10, 99},       {"$DIMBLK2", 10, 99},      {"$DIMSTYLE", 14, 99},
    {"$DIMGAP", 14, 99},       {"$DIMJUST", 17, 99},      {"$DIMFIT", 17, 21},       {"$DIMUNIT", 17, 21},
    {"$DIMTXSTY", 17, 99},     {"$DIMADEC", 22, 99},      {"$DIMTMOVE", 22, 99},     {"$DIMFXL", 26, 99},
    {"$DIMLTEX2", 26, 99},     {"$DIMTXTDIRECTION", 28, 99}, {"$PELEVATION", 14, 99}, {"$CHAMFERC", 17, 99},
    {"$TDCREATE", 0, 99},      {"$TDUCREATE", 22, 99},    {"$SPLFRAME", 11, 99},     {"$ATTDIA", 11, 21},
    {"$ATTREQ", 11, 21},       {"$HANDLING", 12, 21},     {"$HANDSEED", 12, 99},     {"$UCSBASE", 22, 99},
    {"$UCSORGBACK", 22, 99},   {"$PUCSNAME", 14, 99},     {"$PUCSORGBACK", 22, 99},  {"$WORLDVIEW", 10, 99},
    {"$TILEMODE", 14, 99},     {"$PINSBASE", 17, 99},     {"$PLIMMAX", 14, 99},      {"$TREEDEPTH", 17, 99},
    {"$PICKSTYLE", 17, 21},    {"$CMLSTYLE", 17, 99},     {"$PROXYGRAPHICS", 20, 99}, {"$MEASUREMENT", 20, 99},
    {"$SAVEIMAGES", 17, 19},   {"$CELWEIGHT", 22, 99},    {"$OLESTARTUP", 22, 99},   {"$SORTENTS", 24, 99},
    {"$PROJECTNAME", 24, 99},  {"$CAMERADISPLAY", 26, 99}, {"$SHADOWPLANELOCATION", 26, 99},
    {"$CMATERIAL", 26, 99},  // a new drawing's "ByLayer" material
    // Written only when the drawing holds a value for them: not in a new drawing.
    {"$BLIPMODE", 1, 0},       {"$CEPSNID", 1, 0},        {"$DRAGVS", 1, 0},
    {"$TITLE", 1, 0},          {"$CUSTOMPROPERTYTAG", 1, 0},
};
}  // namespace

TEST_F(DxfWriterTest, EachReleaseHoldsItsHeaderVariables)
{
  RealDb rdb;
  for (OdInt32 v : kVersions) {
    SCOPED_TRACE(v);
    const std::vector<DxfGroup> header = headerOf(rdb.db(), v);
    ASSERT_FALSE(header.empty());
    for (const PresenceCase& c : kPresence) EXPECT_EQ(c.from <= v && v <= c.to, has(header, c.name)) << c.name;
    // Every group 9 names a variable once.
    std::vector<std::string> names;
    for (const DxfGroup& g : header)
      if (g.code == 9) names.push_back(g.value);
    std::sort(names.begin(), names.end());
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end()) == names.end());
  }
}

TEST_F(DxfWriterTest, HeaderValueFormsFollowTheRelease)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  db->setINSBASE(OdGePoint3d(1, 2, 3));
  struct FormCase
  {
    OdInt32 v;
    const char* acadver;
    const char* codepage;
    const char* insbase;
    int extminGroups;
  };
  const FormCase cases[] = {
      {9, "1=AC1002 ", "", "10=1.0 20=2.0 ", 2},
      {11, "1=AC1004 ", "", "10=1.0 20=2.0 ", 2},
      {12, "1= ", "3=ansi_1252 ", "10=1.0 20=2.0 30=3.0 ", 2},
      {13, "1=AC1006 ", "3=ansi_1252 ", "10=1.0 20=2.0 30=3.0 ", 2},
      {16, "1=AC1009 ", "3=ansi_1252 ", "10=1.0 20=2.0 30=3.0 ", 3},
      {19, "1=AC1012 ", "3=ansi_1252 ", "10=1.0 20=2.0 30=3.0 ", 3},
      {20, "1=AC1013 ", "3=ANSI_1252 ", "10=1.0 20=2.0 30=3.0 ", 3},
      {28, "1= ", "3=ANSI_1252 ", "10=1.0 20=2.0 30=3.0 ", 3},
      {29, "1=AC1024 ", "3=ANSI_1252 ", "10=1.0 20=2.0 30=3.0 ", 3},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.v);
    const std::vector<DxfGroup> header = headerOf(db, c.v);
    EXPECT_EQ(c.acadver, valueOf(header, "$ACADVER"));
    EXPECT_EQ(c.codepage, valueOf(header, "$DWGCODEPAGE"));
    EXPECT_EQ(c.insbase, valueOf(header, "$INSBASE"));
    EXPECT_EQ(size_t(c.extminGroups), dxfHeaderVar(header, "$EXTMIN").size());
    EXPECT_EQ(2u, dxfHeaderVar(header, "$LIMMIN").size());
  }
  // Dates with 9 decimal places, durations with 10; UCS axes at full precision.
  const std::vector<DxfGroup> header = headerOf(db, 29);
  // The filer drops trailing zeros, so the date is compared with its 9-place form.
  char places[64];
  std::snprintf(places, sizeof places, "%.9f", db->getTDCREATE().julianFraction());
  std::string expected(places);
  while (expected.back() == '0') expected.pop_back();
  const std::string created = dxfHeaderVar(header, "$TDCREATE").at(0).value;
  EXPECT_EQ(expected, created);
  const std::string edited = dxfHeaderVar(header, "$TDINDWG").at(0).value;
  EXPECT_EQ(10u, edited.size() - edited.find('.') - 1) << edited;
  EXPECT_EQ("10=1.0 20=0.0 30=0.0 ", valueOf(header, "$UCSXDIR"));
}

TEST_F(DxfWriterTest, HeaderValuesComeFromRecordsHostAndCompoundVariables)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  // Only the low eight bits of SPLINESEGS travel.
  db->setSPLINESEGS(300);
  EXPECT_EQ("70=44 ", valueOf(headerOf(db, 29), "$SPLINESEGS"));
  db->setSPLINESEGS(-8);
  EXPECT_EQ("70=248 ", valueOf(headerOf(db, 29), "$SPLINESEGS"));

  // BLIPMODE on is written as 1, up to R14.
  rdb.host()->setBLIPMODE(true);
  EXPECT_EQ("70=1 ", valueOf(headerOf(db, 21), "$BLIPMODE"));
  EXPECT_FALSE(has(headerOf(db, 23), "$BLIPMODE"));
  rdb.host()->setBLIPMODE(false);

  // The linetype ByLayer is upper case up to R14.
  db->setCELTYPE(db->getLinetypeByLayerId());
  EXPECT_EQ("6=BYLAYER ", valueOf(headerOf(db, 21), "$CELTYPE"));
  EXPECT_EQ("6=ByLayer ", valueOf(headerOf(db, 22), "$CELTYPE"));
  db->setCELTYPE(db->getLinetypeByBlockId());
  EXPECT_EQ("6=ByBlock ", valueOf(headerOf(db, 16), "$CELTYPE"));
  EXPECT_EQ("8=0 ", valueOf(headerOf(db, 16), "$CLAYER"));
  EXPECT_EQ("7=Standard ", valueOf(headerOf(db, 16), "$TEXTSTYLE"));

  // XCLIPFRAME: a bool before the 2010 format, the value from it on.
  db->setXCLIPFRAME(2);
  EXPECT_EQ("290=0 ", valueOf(headerOf(db, 25), "$XCLIPFRAME"));
  EXPECT_EQ("280=2 ", valueOf(headerOf(db, 29), "$XCLIPFRAME"));

  struct CompoundCase
  {
    OdInt16 lunit, frac, dimunit;
  };
  for (const CompoundCase& c : {CompoundCase{4, 2, 6}, CompoundCase{5, 2, 7}, CompoundCase{6, 0, 8},
                                CompoundCase{4, 0, 4}, CompoundCase{1, 1, 1}}) {
    SCOPED_TRACE(c.dimunit);
    db->setDIMLUNIT(c.lunit);
    db->setDIMFRAC(c.frac);
    EXPECT_EQ("70=" + std::to_string(c.dimunit) + " ", valueOf(headerOf(db, 21), "$DIMUNIT"));
  }
  struct FitCase
  {
    OdInt16 atfit, tmove, dimfit;
  };
  for (const FitCase& c : {FitCase{2, 1, 4}, FitCase{1, 0, 1}, FitCase{0, 2, 5}, FitCase{3, 0, 3}}) {
    SCOPED_TRACE(c.dimfit);
    db->setDIMATFIT(c.atfit);
    db->setDIMTMOVE(c.tmove);
    EXPECT_EQ("70=" + std::to_string(c.dimfit) + " ", valueOf(headerOf(db, 19), "$DIMFIT"));
  }
}

TEST_F(DxfWriterTest, TheSummaryBlockWritesTextsAndPropertiesThatAreNotEmpty)
{
  RealDb rdb;
  // A drawing without summary information writes no summary block.
  EXPECT_FALSE(has(headerOf(rdb.db(), 29), "$TITLE"));
  EXPECT_FALSE(has(headerOf(rdb.db(), 29), "$CUSTOMPROPERTYTAG"));
  OdDbDatabaseSummaryInfoPtr summary = odDbGetSummaryInfo(rdb.db());
  summary->setTitle(OdString(u"Plan"));
  summary->setAuthor(OdString(u"Me"));
  summary->addCustomInfo(OdString(u"Job"), OdString(u"7"));
  summary->addCustomInfo(OdString(), OdString(u"lost"));
  summary->addCustomInfo(OdString(u"Empty"), OdString());
  odDbPutSummaryInfo(summary.get());
  const std::vector<DxfGroup> header = headerOf(rdb.db(), 25);
  std::string block;
  bool inside = false;
  for (const DxfGroup& g : header) {
    if (g.code == 9) inside = g.value == "$TITLE" || g.value == "$SUBJECT" || g.value == "$AUTHOR" ||
                              g.value == "$CUSTOMPROPERTYTAG" || g.value == "$CUSTOMPROPERTY";
    if (inside) block += std::to_string(g.code) + "=" + g.value + " ";
  }
  EXPECT_EQ("9=$TITLE 1=Plan 9=$AUTHOR 1=Me 9=$CUSTOMPROPERTYTAG 1=Job 9=$CUSTOMPROPERTY 1=7 "
            "9=$CUSTOMPROPERTYTAG 1=Empty 9=$CUSTOMPROPERTY 1= ",
            block);
  // Before the 2004 format there is no summary block.
  EXPECT_FALSE(has(headerOf(rdb.db(), 23), "$TITLE"));
}

// The summary information saved as text and binary DXF of 2004 and later comes back whole
// (texts, custom pairs in order, a repeated key, an empty value); the hyperlink base comes back
// through its own variable.
TEST_F(DxfWriterTest, SummaryInformationComesBackFromLaterDxf)
{
  RealDb rdb;
  OdDbDatabaseSummaryInfoPtr summary = odDbGetSummaryInfo(rdb.db());
  for (int i = 0; i < kSummaryTextCount; ++i)
    odDbSetSummaryText(*summary, OdDbSummaryText(i), OdString(("text " + std::to_string(i)).c_str(), 0));
  summary->addCustomInfo(OdString(u"Job"), OdString(u"42"));
  summary->addCustomInfo(OdString(u"Empty"), OdString());
  summary->addCustomInfo(OdString(u"Job"), OdString(u"again"));
  odDbPutSummaryInfo(summary.get());
  rdb.db()->setHYPERLINKBASE(OdString(u"text 7"));
  for (const OdInt32 release : {25, 27, 29})
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(release) + (binary ? "b" : "t"));
      int code = -1;
      std::unique_ptr<RealDb> back = dbReadBytes(dxfSave(rdb.db(), release, binary), &code);
      ASSERT_TRUE(back) << code;
      ASSERT_TRUE(odDbHasSummaryInfo(back->db()));
      const OdDbDatabaseSummaryInfoPtr read = odDbGetSummaryInfo(back->db());
      for (int i = 0; i < kSummaryTextCount; ++i)
        EXPECT_EQ(odDbSummaryText(*summary, OdDbSummaryText(i)), odDbSummaryText(*read, OdDbSummaryText(i))) << i;
      ASSERT_EQ(3, read->customInfoCount());
      for (int i = 0; i < 3; ++i) {
        OdString wantKey, wantValue, key, value;
        summary->customInfoAt(i, wantKey, wantValue);
        read->customInfoAt(i, key, value);
        EXPECT_EQ(wantKey, key) << i;
        EXPECT_EQ(wantValue, value) << i;
      }
      EXPECT_EQ(OdString(u"text 7"), back->db()->getHYPERLINKBASE());
    }
}

namespace {
// A variable of the header list with a regular DXF form; irregular ones (a step of their own)
// are in the presence table above, those written only when set are absent from a new drawing.
bool regular(const OdDbHeaderDxfFacts& f)
{
  return f.form != kHdrDxfNONE && f.form != kHdrDxfHOOK && f.form != kHdrDxfHANDLE;
}
}  // namespace

TEST_F(DxfWriterTest, EveryListedVariableIsWrittenInItsReleasesWithItsGroupCode)
{
  RealDb rdb;
  struct ListCase
  {
    const char* list;
    const OdDbHeaderDxfFacts* begin;
    const OdDbHeaderDxfFacts* end;
    int leastRegulars;
  };
  const ListCase lists[] = {
      {"header list", std::begin(kOdDbHeaderDxf), std::end(kOdDbHeaderDxf), 140},
      {"dimension variables", std::begin(kOdDbDimVarDxf), std::end(kOdDbDimVarDxf), 74},
      {"combined dimension variables", std::begin(kOdDbDimCombinedDxf), std::end(kOdDbDimCombinedDxf), 2},
  };
  for (const ListCase& list : lists) {
    SCOPED_TRACE(list.list);
    int regulars = 0;
    for (const OdDbHeaderDxfFacts* listed = list.begin; listed != list.end; ++listed)
      regulars += regular(*listed) ? 1 : 0;
    EXPECT_GE(regulars, list.leastRegulars);
    for (OdInt32 v : kVersions) {
      SCOPED_TRACE(v);
      const std::vector<DxfGroup> header = headerOf(rdb.db(), v);
      for (const OdDbHeaderDxfFacts* listed = list.begin; listed != list.end; ++listed) {
        if (!regular(*listed)) continue;
        const bool held = listed->first <= v && v <= listed->last;
        ASSERT_EQ(held, has(header, listed->name)) << listed->name;
        if (!held) continue;
        const std::vector<DxfGroup> groups = dxfHeaderVar(header, listed->name);
        ASSERT_FALSE(groups.empty()) << listed->name;
        EXPECT_EQ(listed->code, groups.front().code) << listed->name;
      }
    }
  }
}

namespace {
// A new record of the name added to the table.
template <class Record>
OdDbObjectId addRecordNamed(const OdDbObjectId& tableId, const char16_t* name)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForWrite).get());
  EXPECT_FALSE(table.isNull());
  if (table.isNull()) return OdDbObjectId();
  OdSmartPtr<Record> record = Record::createObject();
  record->setName(OdString(name));
  return table->add(record.get());
}

OdString recordNameOf(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(id.openObject().get());
  return record.isNull() ? OdString() : record->getName();
}
}  // namespace

// The dimension variables that name records and the dimension colours are written in their
// forms (an arrowhead without its leading "_", the text style "Standard" when none) and read
// back to the same records and colours, in text and binary DXF.
TEST_F(DxfWriterTest, DimensionRecordsAndColoursComeBackFromTheHeader)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  const OdDbObjectId arrow = addRecordNamed<OdDbBlockTableRecord>(db->getBlockTableId(), u"_TICKMARK");
  const OdDbObjectId plain = addRecordNamed<OdDbBlockTableRecord>(db->getBlockTableId(), u"DOTMARK");
  const OdDbObjectId style = addRecordNamed<OdDbTextStyleTableRecord>(db->getTextStyleTableId(), u"NOTES");
  const OdDbObjectId dashes = addRecordNamed<OdDbLinetypeTableRecord>(db->getLinetypeTableId(), u"DASHES");
  ASSERT_FALSE(arrow.isNull() || plain.isNull() || style.isNull() || dashes.isNull());
  db->setDIMBLK(arrow);
  db->setDIMBLK1(plain);
  db->setDIMLDRBLK(arrow);
  db->setDIMTXSTY(style);
  db->setDIMLTEX1(dashes);
  OdCmColor green, red;
  green.setColorIndex(3);
  red.setColorIndex(1);
  db->setDIMCLRD(green);
  db->setDIMTFILLCLR(red);

  const std::vector<DxfGroup> header = headerOf(db, 29);
  EXPECT_EQ("1=TICKMARK ", valueOf(header, "$DIMBLK"));
  EXPECT_EQ("1=DOTMARK ", valueOf(header, "$DIMBLK1"));
  EXPECT_EQ("1= ", valueOf(header, "$DIMBLK2"));
  EXPECT_EQ("7=NOTES ", valueOf(header, "$DIMTXSTY"));
  EXPECT_EQ("6=DASHES ", valueOf(header, "$DIMLTEX1"));
  EXPECT_EQ("6= ", valueOf(header, "$DIMLTYPE"));
  EXPECT_EQ("70=3 ", valueOf(header, "$DIMCLRD"));
  EXPECT_EQ("70=1 ", valueOf(header, "$DIMTFILLCLR"));

  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(dxfSave(db, 29, binary), &code);
    ASSERT_TRUE(back) << code;
    OdDbDatabase* read = back->db();
    EXPECT_EQ(OdString(u"_TICKMARK"), recordNameOf(read->getDIMBLK()));
    EXPECT_EQ(OdString(u"DOTMARK"), recordNameOf(read->getDIMBLK1()));
    EXPECT_TRUE(read->getDIMBLK2().isNull());
    EXPECT_EQ(OdString(u"_TICKMARK"), recordNameOf(read->getDIMLDRBLK()));
    EXPECT_EQ(OdString(u"NOTES"), recordNameOf(read->getDIMTXSTY()));
    EXPECT_EQ(OdString(u"DASHES"), recordNameOf(read->getDIMLTEX1()));
    EXPECT_TRUE(read->getDIMLTYPE().isNull());
    EXPECT_EQ(3, read->getDIMCLRD().colorIndex());
    EXPECT_EQ(1, read->getDIMTFILLCLR().colorIndex());
  }
}
