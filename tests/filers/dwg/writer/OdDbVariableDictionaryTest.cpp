// The variable dictionary: the dictionary variable's text forms and filing, the header
// variables that files of older releases keep there, and the annotation scale and lighting
// units that the save's conversion writes into it.
#include <cstdlib>
#include <string>
#include <vector>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/convert/OdDbHeaderVarsRoundTrip.h"
#include "database/core/convert/OdDbVarDictionary.h"
#include "database/core/convert/OdDbVersionConversion.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/filing/OdDbFilerController.h"
#include "runtime/OdRxObjectImpl.h"
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryVar.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "geometry/OdGePoint2d.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"

namespace {
OdDbDictionaryPtr variables(OdDbDatabase* db)
{
  return odDbVariableDictionary(db, OdDbObject::kForRead);
}

// The text of a variable, or "(none)" when it is missing.
std::string variableText(OdDbDatabase* db, const char16_t* name)
{
  OdDbDictionaryPtr dictionary = variables(db);
  if (dictionary.isNull()) return "(none)";
  OdDbDictionaryVarPtr variable = OdDbDictionaryVar::castFrom(dictionary->openAt(OdString(name)).get());
  return variable.isNull() ? "(none)" : narrow(variable->value());
}

void setVariable(OdDbDatabase* db, const char16_t* name, const char16_t* text)
{
  OdDbDictionaryPtr holder;
  odDbGetDictionaryVar(db, holder, OdString(name), OdDbObject::kForWrite)->setValue(OdString(text));
}

void removeVariables(OdDbDatabase* db)
{
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
  OdDbObjectPtr old = named->getAt(OdString(u"AcDbVariableDictionary")).openObject(OdDbObject::kForWrite);
  if (!old.isNull()) old->erase();
  named->remove(OdString(u"AcDbVariableDictionary"));
}
}  // namespace

TEST_F(DwgWriterTest, DictionaryVariableKeepsEachKindAsText)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  OdDbDictionaryPtr holder;
  OdDbDictionaryVarPtr v = odDbGetDictionaryVar(db, holder, OdString(u"TESTVAR"), OdDbObject::kForWrite);
  ASSERT_FALSE(v.isNull());
  v->setValue(2.5);
  EXPECT_EQ("2.500000", narrow(v->value()));
  v->setValue(OdGePoint2d(1, 2));
  EXPECT_EQ("1.000000;2.000000", narrow(v->value()));
  v->setValue(OdGePoint3d(1, 2, 3));
  EXPECT_EQ("1.000000;2.000000;3.000000", narrow(v->value()));
  v->setValue(OdInt32(-12));
  EXPECT_EQ("-12", narrow(v->value()));
  v->setValue(true);
  EXPECT_EQ("1", narrow(v->value()));

  struct Read
  {
    const char16_t* text;
    bool isInt;
    OdInt32 asInt;
    bool isPoint2d, isPoint3d;
  };
  const Read reads[] = {{u"", false, 99, false, false},     {u"12abc", true, 12, false, false},
                        {u"1;2", true, 1, true, false},     {u"1;2;3", true, 1, true, true},
                        {u"abc", true, 0, false, false},    {u" -4", true, -4, false, false}};
  for (const Read& r : reads) {
    SCOPED_TRACE(narrow(OdString(r.text)));
    v->setValue(OdString(r.text));
    OdInt32 i = 99;
    EXPECT_EQ(r.isInt, v->valueAsInt(i));
    EXPECT_EQ(r.asInt, i);
    OdGePoint2d p2;
    OdGePoint3d p3;
    EXPECT_EQ(r.isPoint2d, v->valueAsPoint2d(p2));
    EXPECT_EQ(r.isPoint3d, v->valueAsPoint3d(p3));
  }

  // Too large for the text form: refused by the variable's name, the value kept.
  v->setValue(OdString(u"kept"));
  try {
    v->setValue(1e100);
    ADD_FAILURE() << "1e100 was taken";
  } catch (const OdError_InvalidSysvarValue& e) {
    EXPECT_NE(std::string::npos, narrow(e.description()).find("TESTVAR")) << narrow(e.description());
  }
  EXPECT_THROW(v->setValue(OdGePoint2d(0, -1e101)), OdError_InvalidSysvarValue);
  EXPECT_EQ("kept", narrow(v->value()));
  OdDbDictionaryVarPtr loose = OdDbDictionaryVar::createObject();
  try {
    loose->setValue(1e100);
    ADD_FAILURE() << "1e100 was taken outside a drawing";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
}

TEST_F(DwgWriterTest, SetIfChangedMakesOnlyWhatDiffers)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  removeVariables(db);
  OdDbDictionaryPtr holder;
  odDbSetVarDictDouble(db, holder, OdString(u"PSOLWIDTH"), 0.25, 0.25);
  odDbSetVarDictPoint2d(db, holder, OdString(u"HPORIGIN"), OdGePoint2d(1e-11, 0), OdGePoint2d(0, 0));
  odDbSetVarDictBool(db, holder, OdString(u"HPINHERIT"), false, false);
  EXPECT_TRUE(holder.isNull());
  EXPECT_TRUE(variables(db).isNull()) << "nothing differs: no dictionary made";
  odDbSetVarDictInt(db, holder, OdString(u"LAYEREVAL"), 2, 1);
  EXPECT_EQ("2", variableText(db, u"LAYEREVAL"));
  // A present variable is rewritten only when its value changes.
  setVariable(db, u"FIELDEVAL", u"31 ");
  odDbSetVarDictInt(db, holder, OdString(u"FIELDEVAL"), 31, 31);
  EXPECT_EQ("31 ", variableText(db, u"FIELDEVAL"));
  odDbSetVarDictString(db, holder, OdString(u"PROJECTNAME"), OdString(u"p"), OdString());
  odDbSetVarDictString(db, holder, OdString(u"PROJECTNAME"), OdString(u"P"), OdString());
  EXPECT_EQ("P", variableText(db, u"PROJECTNAME")) << "texts compare with case";
}

TEST_F(DwgWriterTest, NewerHeaderVariablesComeBackFromAnR2000FileThroughTheVariableDictionary)
{
  for (bool roundTrip : {true, false}) {
    SCOPED_TRACE(roundTrip ? "round trip" : "plain");
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    rdb.host()->setSAVEROUNDTRIP(roundTrip);
    removeVariables(db);
    db->setLAYEREVAL(2);
    db->setMSOLESCALE(2.5);
    db->setHPORIGIN(OdGePoint2d(3, 4));
    db->setOBSCUREDCOLOR(5);
    db->setINTERSECTIONDISPLAY(true);
    db->setPSOLWIDTH(0.5);
    db->setPROJECTNAME(OdString(u"Mill"));
    db->setXCLIPFRAME(1);
    DwgBytes bytes = dwgSave(db, 23);
    EXPECT_TRUE(variables(db).isNull()) << "the save's entries are taken back";

    RealDb back(false);
    ASSERT_EQ(eOk, dwgReadInto(back.db(), bytes));
    OdDbDatabase* r = back.db();
    if (!roundTrip) {
      EXPECT_EQ(1, r->getLAYEREVAL()) << "nothing travels without round-trip data";
      EXPECT_EQ(257, r->getOBSCUREDCOLOR());
      continue;
    }
    EXPECT_EQ(2, r->getLAYEREVAL());
    EXPECT_EQ(2.5, r->getMSOLESCALE());
    EXPECT_EQ(OdGePoint2d(3, 4), r->getHPORIGIN());
    EXPECT_EQ(5, r->getOBSCUREDCOLOR());
    EXPECT_TRUE(r->getINTERSECTIONDISPLAY());
    EXPECT_EQ(0.5, r->getPSOLWIDTH());
    EXPECT_EQ("Mill", narrow(r->getPROJECTNAME()));
    EXPECT_EQ(1, r->getXCLIPFRAME());
    // The file names OBSCUREDCOLOR by its short name; DIMASSOC and HIDETEXT are always there;
    // the width entry leaves after the load.
    EXPECT_EQ("5", variableText(r, u"OBSCOLOR"));
    EXPECT_EQ("(none)", variableText(r, u"OBSCUREDCOLOR"));
    EXPECT_EQ("2", variableText(r, u"DIMASSOC"));
    EXPECT_EQ("1", variableText(r, u"HIDETEXT"));
    EXPECT_EQ("(none)", variableText(r, u"PSOLWIDTH"));
    EXPECT_EQ("(none)", variableText(r, u"PSOLHEIGHT")) << "a default is never written";
    EXPECT_EQ("2.500000", variableText(r, u"MSOLESCALE"));
  }
}

// A drawing discarded after its save (a conversion run) keeps the save's conversion: the
// entries the conversion made stay instead of being taken back. (That the bytes written stay
// the same is checked across whole runs by scripts/byte-identity.sh: two databases made in one
// process get different identifiers.)
TEST_F(DwgWriterTest, ADiscardedDrawingKeepsTheSaveConversion)
{
  for (bool discarded : {false, true}) {
    SCOPED_TRACE(discarded ? "discarded after the save" : "kept");
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    rdb.host()->setSAVEROUNDTRIP(true);
    removeVariables(db);
    db->setLAYEREVAL(2);
    db->setPROJECTNAME(OdString(u"Mill"));
    odDbSetDiscardedAfterSave(db, discarded);
    EXPECT_FALSE(dwgSave(db, 23).empty());
    EXPECT_EQ(discarded ? "2" : "(none)", variableText(db, u"LAYEREVAL"));
  }
}

TEST_F(DwgWriterTest, RestoreKeepsTwoBitsOfIndexctlAndReportsARefusedValue)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  setVariable(db, u"INDEXCTL", u"7");
  setVariable(db, u"LAYEREVAL", u"9");   // out of range: refused
  setVariable(db, u"FIELDEVAL", u"12");  // after it: still restored
  setVariable(db, u"PSOLHEIGHT", u"6.000000");
  odDbRestoreHeaderVarsPre2004(db, false);
  EXPECT_EQ(3, db->getINDEXCTL());
  EXPECT_EQ("3", variableText(db, u"INDEXCTL"));
  EXPECT_EQ(1, db->getLAYEREVAL());
  EXPECT_EQ("(none)", variableText(db, u"LAYEREVAL")) << "the refused entry is erased";
  EXPECT_EQ(12, db->getFIELDEVAL());
  EXPECT_EQ(6.0, db->getPSOLHEIGHT());
  EXPECT_EQ("(none)", variableText(db, u"PSOLHEIGHT"));

  // The 2004 restore leaves the release-2000 variables and every entry where it is.
  setVariable(db, u"HALOGAP", u"4");
  setVariable(db, u"DXEVAL", u"3");
  odDbRestoreHeaderVars2004(db);
  EXPECT_EQ(0, db->getHALOGAP());
  EXPECT_EQ(3, db->getDXEVAL());
  EXPECT_EQ("4", variableText(db, u"HALOGAP"));
}

// A refused stored value is an audit line of the header while the loader audits, with the
// entry erased only when the audit fixes; without an audit the host is warned.
TEST_F(DwgWriterTest, ARefusedStoredValueIsReportedToTheLoadersAuditOrTheHost)
{
  for (int mode : {0, 1, 2}) {  // no audit, audit without fixing, audit fixing
    SCOPED_TRACE(mode);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    OdSmartPtr<OdDbFilerController> controller = OdRxObjectImpl<OdDbFilerController>::createObject();
    if (mode > 0) controller->setAuditInfo(rdb.restartAudit(mode == 2));
    OdDbDatabaseImpl::getImpl(db)->m_pFileController = controller;
    setVariable(db, u"LAYEREVAL", u"9");
    odDbRestoreHeaderVarsPre2004(db, false);
    OdDbDatabaseImpl::getImpl(db)->m_pFileController = OdSmartPtr<OdDbFilerController>();
    EXPECT_EQ(1, db->getLAYEREVAL());
    EXPECT_EQ(mode == 1 ? "9" : "(none)", variableText(db, u"LAYEREVAL"));
    if (mode == 0) {
      ASSERT_EQ(1u, rdb.warnings.size());
      EXPECT_EQ("Cannot set LAYEREVAL to that value.", rdb.warnings[0]);
      continue;
    }
    EXPECT_TRUE(rdb.warnings.empty());
    EXPECT_EQ(std::vector<std::string>{"System Variable \"LAYEREVAL\" | Invalid | Ignored"}, rdb.printed);
    EXPECT_EQ(1, rdb.auditInfo()->numErrors());
    EXPECT_EQ(mode == 2 ? 1 : 0, rdb.auditInfo()->numFixes());
  }
}

// The name index of every symbol table is sorted again when the drawing's code page is not
// the system's; records are still found by name afterwards.
TEST_F(DwgWriterTest, SymbolTablesResortWhenTheDrawingsCodePageIsNotTheSystems)
{
  OdRxSystemServices* system = odRuntimeSystemServices();
  if (!system) GTEST_SKIP() << "no run-time system services";
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  const auto unsortedTables = [&]() {
    int unsorted = 0;
    for (const OdDbObjectId& id : OdDbDatabaseImpl::getImpl(db)->m_tableIds) {
      OdDbObjectPtr table = id.openObject(OdDbObject::kForRead);
      if (OdDbSymbolTableImpl* impl = OdDbSymbolTableImpl::getImpl(table.get())) unsorted += impl->m_sorted ? 0 : 1;
    }
    return unsorted;
  };
  db->setDrawingCodePageRaw(system->systemCodePage());
  odDbResortSymbolTables(db);
  EXPECT_EQ(0, unsortedTables());
  db->setDrawingCodePageRaw(system->systemCodePage() + 1);
  odDbResortSymbolTables(db);
  EXPECT_EQ(9, unsortedTables());
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForRead).get());
  EXPECT_EQ(db->getLayerZeroId(), layers->getAt(OdString(u"0")));
}

TEST_F(DwgWriterTest, The2004SaveWritesOnlyVariablesThatDiffer)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  removeVariables(db);
  odDbSaveHeaderVars2004(db, kDbRelease2004);
  // A new drawing differs only in its current table style, "Standard".
  ASSERT_FALSE(variables(db).isNull());
  EXPECT_EQ(1u, variables(db)->numEntries());
  EXPECT_EQ("Standard", variableText(db, u"CTABLESTYLE"));
  db->setLAYEREVAL(2);
  db->setHALOGAP(3);  // kept by the file header from 2004 on
  odDbSaveHeaderVars2004(db, kDbRelease2004);
  EXPECT_EQ("2", variableText(db, u"LAYEREVAL"));
  EXPECT_EQ("(none)", variableText(db, u"HALOGAP"));
  EXPECT_EQ("(none)", variableText(db, u"DIMASSOC"));
}

TEST_F(DwgWriterTest, SaveConversionWritesTheAnnotationScaleAndLightingUnits)
{
  struct Case
  {
    OdInt32 target;
    bool roundTrip;
    OdInt32 original;
    bool scale;
    bool lighting;
  };
  const Case cases[] = {
      {23, true, 29, true, false}, {23, false, 29, false, false}, {25, false, 29, true, false},
      {27, false, 25, true, true}, {27, false, 27, true, false},  {29, false, 25, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + (c.roundTrip ? " round trip" : "") + " from " +
                 std::to_string(c.original));
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    rdb.host()->setSAVEROUNDTRIP(c.roundTrip);
    removeVariables(db);
    OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
    scale->setName(OdString(u"1:4"));
    OdDbDatabaseImpl::getImpl(db)->setCANNOSCALE(scale.get());
    const std::string name = "1:4";
    OdDbDatabaseImpl::getImpl(db)->m_originalVersion = c.original;
    odDbConvertDatabase(db, c.target, kDbSaveDwg, false);
    EXPECT_EQ(c.scale ? name : "(none)", variableText(db, u"CANNOSCALE"));
    EXPECT_EQ(c.lighting ? "0" : "(none)", variableText(db, u"LIGHTINGUNITS"));
  }
}

// A save to R2000 without round-trip data takes the newer variables out of the variable
// dictionary and leaves the older ones; a variable made with an empty holder goes into the
// dictionary the drawing has, beside its other entries.
TEST_F(DwgWriterTest, AnR2000SaveWithoutRoundTripDropsOnlyTheNewerVariables)
{
  const char16_t* const newer[] = {
      u"CTABLESTYLE",     u"CMLEADERSTYLE",  u"CANNOSCALE",       u"ANNOALLVISIBLE",      u"ANNOTATIVEDWG",
      u"MSLTSCALE",       u"LAYEREVAL",      u"LAYERNOTIFY",      u"LIGHTINGUNITS",       u"LIGHTSINBLOCKS",
      u"DRAWORDERCTL",    u"HPINHERIT",      u"HPORIGIN",         u"FIELDEVAL",           u"MSOLESCALE",
      u"UPDATETHUMBNAIL", u"DWFFRAME",       u"DXEVAL",           u"GEOLATLONGFORMAT",    u"GEOMARKERVISIBILITY",
      u"PREVIEWTYPE",     u"EXPORTMODELSPACE", u"EXPORTPAPERSPACE", u"EXPORTPAGESETUP",   u"FRAME",
      u"PDFFRAME",        u"XCLIPFRAME",     u"MESHTYPE",         u"SKYSTATUS"};
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  rdb.host()->setSAVEROUNDTRIP(false);
  removeVariables(db);
  setVariable(db, u"DIMASSOC", u"1");
  setVariable(db, u"HIDETEXT", u"0");
  for (const char16_t* name : newer) setVariable(db, name, u"7");
  EXPECT_EQ("1", variableText(db, u"DIMASSOC")) << "made beside the entries already there";
  odDbConvertDatabase(db, 23, kDbSaveDwg, false);
  for (const char16_t* name : newer) EXPECT_EQ("(none)", variableText(db, name)) << narrow(OdString(name));
  EXPECT_EQ("1", variableText(db, u"DIMASSOC"));
  EXPECT_EQ("0", variableText(db, u"HIDETEXT"));
}
