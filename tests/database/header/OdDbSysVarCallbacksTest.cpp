// The checks inside the database's own setters, the by-name reads of each kind, the
// converters between stored and user forms, and the order and shape of the registration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/objects/OdCmColor.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/header/OdDbSysVarConverters.h"
#include "database/header/OdDbSysVarRegistry.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "tests/database/header/HeaderTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSysVarCallbacksTestFile {

namespace {

OdResBufPtr int16Rb(OdInt16 v)
{
  OdResBufPtr rb = OdResBuf::newRb(5003);
  rb->setInt16(v);
  return rb;
}
OdResBufPtr textRb(const OdString& v)
{
  OdResBufPtr rb = OdResBuf::newRb(5005);
  rb->setString(v);
  return rb;
}

class SysVarCallbacksTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    if (!OdResBuf::desc()) OdResBuf::rxInit();
  }
  void SetUp() override
  {
    odDbBuildSysVarDictionary(odDbRegisterHeaderVariables);
    db = coreNewDatabase();
  }
  void TearDown() override { odDbRemoveSysVarDictionary(); }

  void setByName(const char* name, const OdResBuf* value) { odDbSetSysVarByName(db.get(), OdString(name, 0), value); }
  OdResult setCode(const char* name, const OdResBuf* value)
  {
    return headerErrorCode([&] { setByName(name, value); });
  }
  OdDbDatabasePtr db;
};
}  // namespace

TEST_F(SysVarCallbacksTest, TheDatabaseSettersCheckOnceTheLibraryIsLoaded)
{
  ASSERT_TRUE(odDbHeaderVariablesInstalled());
  ASSERT_NE(nullptr, odDbSysVarChecks());
  // Straight through the database, as a loader or the undo replay would call it.
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { db->setLTSCALE(0.0); }));
  EXPECT_EQ(1.0, db->getLTSCALE());
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { db->setLUNITS(6); }));
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { db->setCELWEIGHT(1); }));
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { db->setDIMTXT(-1.0); }));
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { db->setCLAYER(OdDbObjectId()); }));
  // A refused value raises even when it equals the stored one.
  db->setPDMODE(0);
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { db->setDIMASZ(-1.0); }));
  db->setLTSCALE(2.5);
  EXPECT_EQ(2.5, db->getLTSCALE());

  // Without the checks the same calls store.
  odDbSetSysVarChecks(nullptr);
  db->setLUNITS(6);
  EXPECT_EQ(6, db->getLUNITS());
  odDbInstallHeaderVariables();
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { db->setLUNITS(7); }));
  EXPECT_EQ(6, db->getLUNITS());
}

TEST_F(SysVarCallbacksTest, ValuesAreReadInTheVariablesKind)
{
  // A flag takes any 16-bit number: non-zero is set.
  setByName("ORTHOMODE", int16Rb(5).get());
  EXPECT_TRUE(db->getORTHOMODE());
  setByName("DIMALT", int16Rb(3).get());
  EXPECT_TRUE(db->getDIMALT());

  // A real refuses a 16-bit buffer with the buffer's error.
  EXPECT_EQ(eInvalidResBuf, setCode("LTSCALE", int16Rb(2).get()));
  EXPECT_EQ(1.0, db->getLTSCALE());
  EXPECT_EQ(eInvalidResBuf, setCode("DIMSCALE", int16Rb(2).get()));
  EXPECT_EQ(eInvalidResBuf, setCode("LUNITS", textRb(OD_T("2")).get()));

  // 32-bit variables are widened with their sign from a 16-bit value.
  setByName("CELWEIGHT", int16Rb(-1).get());
  EXPECT_EQ(-1, db->getCELWEIGHT());
  setByName("DIMLWD", int16Rb(-3).get());
  EXPECT_EQ(-3, db->getDIMLWD());
  OdResBufPtr byte = OdResBuf::newRb(280);
  byte->setInt8(5);
  setByName("LOFTPARAM", byte.get());
  EXPECT_EQ(5, db->getLOFTPARAM());

  // A colour from a colour or an index.
  setByName("CECOLOR", int16Rb(3).get());
  EXPECT_EQ(3, db->getCECOLOR().colorIndex());
  setByName("DIMCLRT", int16Rb(256).get());
  EXPECT_TRUE(db->getDIMCLRT().isByLayer());

  // A point by name keeps x and y of a 2D variable.
  OdResBufPtr point = OdResBuf::newRb(5002);
  point->setPoint3d(OdGePoint3d(1, 2, 9));
  setByName("HPORIGIN", point.get());
  EXPECT_EQ(OdGePoint2d(1, 2), db->getHPORIGIN());

  // The setter's own refusals pass through.
  EXPECT_EQ(eInvalidInput, setCode("LUNITS", int16Rb(9).get()));
  EXPECT_EQ(eInvalidInput, setCode("DIMTAD", int16Rb(5).get()));
}

TEST_F(SysVarCallbacksTest, DimadecMinusOneTakesTheCurrentDimdec)
{
  db->setDIMDEC(6);
  setByName("DIMADEC", int16Rb(-1).get());
  EXPECT_EQ(6, db->getDIMADEC());
  setByName("dimadec", int16Rb(2).get());
  EXPECT_EQ(2, db->getDIMADEC());
  try {
    setByName("DIMADEC", int16Rb(9).get());
    ADD_FAILURE() << "accepted";
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidInput, e.code());
  }
  EXPECT_EQ(2, db->getDIMADEC());
}

TEST_F(SysVarCallbacksTest, ConvertersGoBothWays)
{
  // Bool: the stored 290 shows as 1 or 0; only 0 and 1 go back.
  OdResBufPtr v = OdResBuf::newRb(290);
  v->setBool(true);
  odSysVarConvertBool(db.get(), v, 0);
  EXPECT_EQ(5003, v->restype());
  EXPECT_EQ(1, v->getInt16());
  odSysVarConvertBool(db.get(), v, 1);
  EXPECT_EQ(290, v->restype());
  EXPECT_TRUE(v->getBool());
  OdResBufPtr two = int16Rb(2);
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odSysVarConvertBool(db.get(), two, 1); }));
  EXPECT_EQ(5003, two->restype());

  // 8-bit: 200 shows as 200, not -56; back to the low byte.
  v = OdResBuf::newRb(280);
  v->setInt8(OdInt8(200));
  odSysVarConvertInt8(db.get(), v, 0);
  EXPECT_EQ(200, v->getInt16());
  v = int16Rb(0x1FF);
  odSysVarConvertInt8(db.get(), v, 1);
  EXPECT_EQ(280, v->restype());
  EXPECT_EQ(OdInt8(-1), v->getInt8());

  // Code page: a name in any case, an unknown name gives 0, a bad number is refused.
  v = textRb(OD_T("ansi_1252"));
  odSysVarConvertCodePage(db.get(), v, 1);
  EXPECT_EQ(int(odCodePageFromName(OD_T("ansi_1252"))), v->getInt16());
  odSysVarConvertCodePage(db.get(), v, 0);
  EXPECT_EQ(OdString(OD_T("ANSI_1252")), v->getString());
  v = textRb(OD_T("no such page"));
  odSysVarConvertCodePage(db.get(), v, 1);
  EXPECT_EQ(0, v->getInt16());
  v = int16Rb(46);
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odSysVarConvertCodePage(db.get(), v, 0); }));

  // Colour: text round trip for every kind of colour.
  const char* texts[] = {"BYLAYER", "BYBLOCK", "7", "RGB:10,20,255"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    v = textRb(OdString(t, 0));
    odSysVarConvertColor(db.get(), v, 1);
    ASSERT_EQ(5011, v->restype());
    odSysVarConvertColor(db.get(), v, 0);
    EXPECT_EQ(OdString(t, 0), v->getString());
  }
  v = textRb(OD_T(" bylayer "));
  odSysVarConvertColor(db.get(), v, 1);
  EXPECT_TRUE(v->getColor().isByLayer());
  for (const char* bad : {"RGB:1,2", "257", "red", "RGB:1,2,300"}) {
    SCOPED_TRACE(bad);
    v = textRb(OdString(bad, 0));
    EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odSysVarConvertColor(db.get(), v, 1); }));
    EXPECT_EQ(5005, v->restype());
  }
}

TEST_F(SysVarCallbacksTest, DimdsepIsOneCharacter)
{
  struct Case
  {
    const char16_t* text;
    int code;  // -1: refused
  };
  const Case cases[] = {{u",", 44}, {u",,", -1}, {u"", -1}, {u"\\U+00B7", 183}, {u"\\U+00B7x", -1}, {u"\\U+00", -1}};
  for (const Case& c : cases) {
    OdResBufPtr v = textRb(OdString(reinterpret_cast<const OdChar*>(c.text)));
    if (c.code < 0) {
      EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odSysVarConvertDimDsep(db.get(), v, 1); }));
      EXPECT_EQ(5005, v->restype());
    } else {
      odSysVarConvertDimDsep(db.get(), v, 1);
      EXPECT_EQ(c.code, v->getInt16());
    }
  }
  OdResBufPtr zero = int16Rb(0);
  odSysVarConvertDimDsep(db.get(), zero, 0);
  EXPECT_TRUE(zero->getString().isEmpty());
  // The entry carries it.
  OdSysVarInfoPtr info = odDbSysVarInfo(OD_T("DIMDSEP"));
  ASSERT_FALSE(info.isNull());
  EXPECT_EQ(&odSysVarConvertDimDsep, info->m_converter);
}

TEST_F(SysVarCallbacksTest, RegistrationHasItsRowsAndForms)
{
  // Every registered name reads; the read-only ones refuse a write with 4.
  for (const char* name : {"TDCREATE", "TDUPDATE", "UNDOMARKS", "PSTYLEMODE", "DWGCODEPAGE", "DIMSTYLE"}) {
    SCOPED_TRACE(name);
    OdResBufPtr value;
    ASSERT_EQ(eOk, headerErrorCode([&] { value = odDbGetSysVarByName(db.get(), OdString(name, 0)); }));
    EXPECT_EQ(eNotApplicable, setCode(name, value.get()));
  }
  EXPECT_EQ(5010, odDbGetSysVarByName(db.get(), OD_T("UNDOMARKS"))->restype());
  // Names outside the registered rows are not there; the space-dependent ones follow them.
  EXPECT_EQ(5009, odDbGetSysVarByName(db.get(), OD_T("INSBASE"))->restype());
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { odDbGetSysVarByName(db.get(), OD_T("MENUNAME")); }));

  // Application variables: names in capitals, forms of their kind.
  struct Form
  {
    const char* name;
    int restype;
  };
  const Form forms[] = {{"ATTREQ", 5003},      {"SAVEROUNDTRIP", 290}, {"DXFTEXTADJUSTALIGNMENT", 290},
                        {"LWDEFAULT", 5003},   {"PROXYSHOW", 5003},    {"PREVIEW_WIDTH", 5010},
                        {"R12SaveDeviation", 5001}, {"FONTALT", 5005}, {"CANNOSCALE", 5005},
                        {"USERS1", 5005},      {"BINDTYPE", 5003}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.restype, odDbGetSysVarByName(db.get(), OdString(f.name, 0))->restype());
  }
  OdRxDictionaryIteratorPtr it = odDbSysVarDictionary()->createIterator();
  bool sawCapitals = false;
  for (; !it->atEnd(); it->advance())
    if (it->currentKey() == OdString(OD_T("R12SAVEDEVIATION"))) sawCapitals = true;
  EXPECT_TRUE(sawCapitals);

  // Converters where the user form differs.
  struct Conv
  {
    const char* name;
    OdSysVarInfo::Converter converter;
  };
  const Conv convs[] = {{"DIMSHO", odSysVarConvertBool},         {"SAVEROUNDTRIP", odSysVarConvertBool},
                        {"DRAWORDERCTL", odSysVarConvertInt8},   {"DWGCODEPAGE", odSysVarConvertCodePage},
                        {"CECOLOR", odSysVarConvertColor},       {"CMATERIAL", odSysVarConvertMaterial},
                        {"DRAGVS", odSysVarConvertVisualStyle},  {"CTABLESTYLE", odSysVarConvertTableStyle},
                        {"CMLEADERSTYLE", odSysVarConvertMLeaderStyle}, {"ATTREQ", nullptr},
                        {"LTSCALE", nullptr}};
  for (const Conv& c : convs) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.converter, odDbSysVarInfo(OdString(c.name, 0))->m_converter);
  }
  EXPECT_TRUE(odDbSysVarInfo(OD_T("DWGCODEPAGE"))->m_setter == nullptr);
}

TEST_F(SysVarCallbacksTest, TilemodeAndTheAnnotationScaleByName)
{
  const bool tile = db->getTILEMODE();
  setByName("TILEMODE", int16Rb(tile ? 0 : 1).get());
  EXPECT_EQ(!tile, db->getTILEMODE());
  // No scale list: no scale is current, its name is empty, and every name is refused.
  EXPECT_TRUE(odDbGetSysVarByName(db.get(), OD_T("CANNOSCALE"))->getString().isEmpty());
  EXPECT_EQ(eInvalidInput, setCode("CANNOSCALE", textRb(OdString()).get()));
  EXPECT_EQ(eInvalidInput, setCode("CANNOSCALE", textRb(OD_T("1:2")).get()));
  EXPECT_TRUE(db->getCANNOSCALE().isNull());
}

namespace {
// A new drawing with its standard records, in a started module.
class TableNameConverterTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    if (odDbSysVarInfo(OD_T("CLAYER")).isNull()) {
      odDbBuildSysVarDictionary(odDbRegisterHeaderVariables);
      m_built = true;
    }
    db = OdDbDatabase::createObject();
    odDbCreateDefaultContents(db.get(), 0);
  }
  void TearDown() override
  {
    db.release();
    if (m_built) odDbRemoveSysVarDictionary();
    CoreModuleTest::TearDown();
  }
  OdDbDatabasePtr db;
  bool m_built = false;
};
}  // namespace

TEST_F(TableNameConverterTest, RecordNamesConvertToIdsAndBack)
{
  struct Case
  {
    const char* variable;
    OdSysVarInfo::Converter converter;
  };
  const Case cases[] = {{"CLAYER", &odSysVarConvertLayer},
                        {"CELTYPE", &odSysVarConvertLinetype},
                        {"TEXTSTYLE", &odSysVarConvertTextStyle},
                        {"DIMSTYLE", &odSysVarConvertDimStyle}};
  for (const Case& c : cases) {
    const OdString variable(c.variable, 0);
    SCOPED_TRACE(c.variable);
    OdResBufPtr v = odDbGetSysVarByName(db.get(), variable);
    ASSERT_FALSE(v.isNull());
    const OdDbObjectId id = v->getObjectId(db.get());
    ASSERT_FALSE(id.isNull());
    ASSERT_EQ(c.converter, odDbSysVarInfo(variable)->m_converter);
    c.converter(db.get(), v, 0);
    ASSERT_EQ(5005, v->restype());
    const OdString name = v->getString();
    EXPECT_FALSE(name.isEmpty());
    // Back to the same id, in any letter case.
    OdString lower = name;
    lower.makeLower();
    v = textRb(lower);
    c.converter(db.get(), v, 1);
    EXPECT_EQ(330, v->restype());
    EXPECT_TRUE(v->getObjectId(db.get()) == id);
    // An unknown name is refused and the buffer kept; the empty text is the null id.
    v = textRb(OD_T("no such record"));
    EXPECT_EQ(eInvalidInput, headerErrorCode([&] { c.converter(db.get(), v, 1); }));
    EXPECT_EQ(5005, v->restype());
    EXPECT_EQ(OdString(OD_T("no such record")), v->getString());
    v = textRb(OdString());
    c.converter(db.get(), v, 1);
    EXPECT_TRUE(v->getObjectId(db.get()).isNull());
  }
  // The current layer of a new drawing is "0".
  OdResBufPtr layer = odDbGetSysVarByName(db.get(), OD_T("CLAYER"));
  odSysVarConvertLayer(db.get(), layer, 0);
  EXPECT_EQ(OdString(OD_T("0")), layer->getString());
  // The UCS converter takes "." as no UCS; no UCS reads as the empty name.
  OdResBufPtr v = textRb(OD_T("."));
  odSysVarConvertUcs(db.get(), v, 1);
  EXPECT_TRUE(v->getObjectId(db.get()).isNull());
  odSysVarConvertUcs(db.get(), v, 0);
  EXPECT_TRUE(v->getString().isEmpty());
}

}  // namespace odDbSysVarCallbacksTestFile
}  // namespace
