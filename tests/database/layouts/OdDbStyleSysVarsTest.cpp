// The plot style, text style and dimension unit variables of a new drawing: CPLOTSTYLE by the
// plot style mode, by layer or block, a new name added as a placeholder, the default entry;
// TEXTSTYLE and TEXTSIZE kept in step with the style; DIMUNIT from and into DIMLUNIT and DIMFRAC.
#include <gtest/gtest.h>
#include "database/core/database/OdDbDatabaseOperations.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/layouts/SysVarTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

// The helpers read and write the variables by name through odDbGetSysVarByName and
// odDbSetSysVarByName, so the tests meet the same refusals as a caller that knows only the name.
class StyleSysVarsTest : public NewDrawingTest
{
protected:
  OdResBufPtr get(const OdChar* name) { return odDbGetSysVarByName(database, name); }
  OdResult set(const OdChar* name, const OdResBufPtr& value)
  {
    // codeOf hands back the error the setter raises as a plain result, which lets a refusal be
    // compared with eNotApplicable or eInvalidInput.
    return codeOf([&] { odDbSetSysVarByName(database, name, value.get()); });
  }
  OdResBufPtr text(const OdChar* v) { return sysVarText(v); }
  OdResBufPtr int16(OdInt16 v) { return sysVarInt16(v); }
  OdResBufPtr real(double v) { return sysVarReal(v); }
};

TEST_F(StyleSysVarsTest, ColourDependentDrawingsShowByColorOnly)
{
  // The mode is set first, because it decides which plot style names are accepted afterwards.
  odDbSetPSTYLEMODERaw(database, true);
  OdResBufPtr shown = get(OD_T("CPLOTSTYLE"));
  EXPECT_EQ(OdString(OD_T("ByColor")), shown->getString());
  ASSERT_FALSE(shown->next().isNull());
  EXPECT_EQ(5000, shown->next()->restype());
  // The name is matched without regard to case: "bycolor" is taken for "ByColor".
  EXPECT_EQ(eOk, set(OD_T("CPLOTSTYLE"), text(OD_T("bycolor"))));
  EXPECT_EQ(eNotApplicable, set(OD_T("CPLOTSTYLE"), text(OD_T("ByLayer"))));
}

TEST_F(StyleSysVarsTest, NamedPlotStylesByLayerByBlockANewNameAndTheDefault)
{
  odDbSetPSTYLEMODERaw(database, false);
  EXPECT_EQ(eNotApplicable, set(OD_T("CPLOTSTYLE"), text(OD_T("ByColor"))));
  EXPECT_EQ(eOk, set(OD_T("CPLOTSTYLE"), text(OD_T("ByBlock"))));
  // The type tells the kinds apart: 1 for by block, 2 for the default entry and 3 for a named
  // entry. The id is filled only for 3 here.
  EXPECT_EQ(1, database->getCEPSNTYPE());
  EXPECT_TRUE(database->getCEPSNID().isNull());
  EXPECT_EQ(OdString(OD_T("ByBlock")), get(OD_T("CPLOTSTYLE"))->getString());

  OdDbDictionaryWithDefaultPtr names = OdDbDictionaryWithDefault::castFrom(
      database->getPlotStyleNameDictionaryId(true).openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(names.isNull());
  // Without a default entry there would be no name to test the default with, so "Normal" is added
  // and made the default.
  if (names->defaultId().isNull()) {
    OdDbObjectPtr normal = OdDbPlaceHolder::createObject();
    names->setDefaultId(names->setAt(OD_T("Normal"), normal.get()));
  }
  const OdString defaultName = names->nameAt(names->defaultId());
  // The dictionary is open for write; it is closed here because setting "Style1" below has to add
  // an entry to it.
  names.release();

  EXPECT_EQ(eOk, set(OD_T("CPLOTSTYLE"), text(OD_T("Style1"))));
  EXPECT_EQ(3, database->getCEPSNTYPE());
  OdDbDictionaryPtr reread = OdDbDictionary::castFrom(database->getPlotStyleNameDictionaryId(false).openObject().get());
  // The upper-case key must find the entry added as "Style1".
  const OdDbObjectId added = reread->getAt(OD_T("STYLE1"));
  ASSERT_FALSE(added.isNull());
  EXPECT_EQ(added, database->getCEPSNID());
  EXPECT_EQ(reread->nameAt(added), get(OD_T("CPLOTSTYLE"))->getString());
  reread.release();

  // The default entry is stored as type 2 with a null id, although its name stands in the
  // dictionary like that of a type 3 entry.
  EXPECT_EQ(eOk, set(OD_T("CPLOTSTYLE"), text(defaultName)));
  EXPECT_EQ(2, database->getCEPSNTYPE());
  EXPECT_TRUE(database->getCEPSNID().isNull());
  EXPECT_EQ(defaultName, get(OD_T("CPLOTSTYLE"))->getString());
}

TEST_F(StyleSysVarsTest, TheTextStyleAndItsSizeStayInStep)
{
  OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(database->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(OD_T("Big"));
  style->setLastHeight(2.5);
  const OdDbObjectId big = styles->add(style.get());
  style.release();
  styles.release();

  OdResBufPtr byName = text(OD_T("Big"));
  // The setter works on an object id, so the converter first turns the name held in byName into
  // one, in place.
  odDbSysVarInfo(OD_T("TEXTSTYLE"))->m_converter(database, byName, 1);
  EXPECT_EQ(eOk, set(OD_T("TEXTSTYLE"), byName));
  EXPECT_EQ(big, database->getTEXTSTYLE());
  EXPECT_EQ(2.5, get(OD_T("TEXTSIZE"))->getDouble());

  EXPECT_EQ(eOk, set(OD_T("TEXTSIZE"), real(3)));
  // The other direction: a new TEXTSIZE is written into the current style as its last height.
  EXPECT_EQ(3.0, OdDbTextStyleTableRecord::castFrom(big.openObject().get())->lastHeight());

  // The item has a fitting form, an object id, but it points to a layer, so the class of the
  // object must be checked.
  OdResBufPtr notAStyle = OdResBuf::newRb(330);
  notAStyle->setObjectId(database->getLayerZeroId());
  EXPECT_EQ(eInvalidInput, set(OD_T("TEXTSTYLE"), notAStyle));
  EXPECT_EQ(big, database->getTEXTSTYLE());
}

TEST_F(StyleSysVarsTest, DimUnitGoesIntoDimlunitAndDimfrac)
{
  // 6 is split into DIMLUNIT 4 and DIMFRAC 2, and reading joins the two into 6 again.
  EXPECT_EQ(eOk, set(OD_T("DIMUNIT"), int16(6)));
  EXPECT_EQ(4, database->getDIMLUNIT());
  EXPECT_EQ(2, database->getDIMFRAC());
  EXPECT_EQ(6, get(OD_T("DIMUNIT"))->getInt16());
  // 0 is accepted but stored as DIMLUNIT 2, so it reads back as 2.
  EXPECT_EQ(eOk, set(OD_T("DIMUNIT"), int16(0)));
  EXPECT_EQ(2, database->getDIMLUNIT());
  EXPECT_EQ(2, get(OD_T("DIMUNIT"))->getInt16());
  EXPECT_EQ(eInvalidInput, set(OD_T("DIMUNIT"), int16(9)));
  EXPECT_EQ(eInvalidInput, set(OD_T("DIMUNIT"), int16(-1)));
  // The refused 9 and -1 leave the earlier 2 in place.
  EXPECT_EQ(2, database->getDIMLUNIT());
}
