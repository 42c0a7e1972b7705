// Standard record names while the database module runs, the colour and coded-value readers
// of the by-name access, and the plot-style-name dictionary.
#include <gtest/gtest.h>

#include "database/objects/OdDbDictionary.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHeaderVarReaders.h"
#include "database/core/database/OdDbStandardNames.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "runtime/OdError.h"
#include "tests/database/core/database/CoreModuleTest.h"

namespace {
// Checks the module-owned record names, the reading of colours and coded integers from result
// buffers, and the on-demand creation of the plot style name dictionary. The tests share a fixture
// inherited from CoreModuleTest, so the names are read while the module runs, except in the one
// test that stops it first. Refused input is reported by a thrown OdError, which a small helper
// turns into a comparable code.
class StandardNamesTest : public CoreModuleTest
{
};

OdResult codeOfColor(const OdResBuf* rb)
{
  // Only OdError becomes a code; another kind of exception leaves the helper and fails the test.
  try {
    odDbColorFromResBuf(rb);
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST_F(StandardNamesTest, NamesByMeasurementAndRelease)
{
  EXPECT_EQ(OdString(OD_T("0")), odDbLayerZeroName());
  EXPECT_EQ(OdString(OD_T("ByLayer")), odDbByLayerName());
  EXPECT_EQ(OdString(OD_T("ByBlock")), odDbByBlockName());
  EXPECT_EQ(OdString(OD_T("Continuous")), odDbContinuousName());
  EXPECT_EQ(OdString(OD_T("Defpoints")), odDbDefpointsName());
  EXPECT_EQ(OdString(OD_T("Standard")), odDbStandardName());
  EXPECT_EQ(OdString(OD_T("Normal")), odDbNormalPlotStyleName());
  EXPECT_EQ(OdString(OD_T("ISO-25")), odDbDefaultDimStyleName(2));
  EXPECT_EQ(OdString(OD_T("Standard")), odDbDefaultDimStyleName(0));
  // The spelling changes between release 16, which still gives $MODEL_SPACE, and 19, which gives
  // *Model_Space. Zero and negative releases fall on the lower side instead of being refused.
  struct Case { OdInt32 release; const OdChar* model; const OdChar* paper; } cases[] = {
      {0, OD_T("$MODEL_SPACE"), OD_T("$PAPER_SPACE")},
      {-5, OD_T("$MODEL_SPACE"), OD_T("$PAPER_SPACE")},
      {16, OD_T("$MODEL_SPACE"), OD_T("$PAPER_SPACE")},
      {19, OD_T("*Model_Space"), OD_T("*Paper_Space")},
      {29, OD_T("*Model_Space"), OD_T("*Paper_Space")}};
  for (const Case& c : cases) {
    EXPECT_EQ(OdString(c.model), odDbModelSpaceBlockName(c.release)) << c.release;
    EXPECT_EQ(OdString(c.paper), odDbPaperSpaceBlockName(c.release)) << c.release;
  }
}

TEST_F(StandardNamesTest, NamesAreEmptyOnceTheModuleStops)
{
  // The stop has to come before the read: afterwards the getter answers with an empty string and
  // does not throw.
  stopModule();
  EXPECT_TRUE(odDbLayerZeroName().isEmpty());
}

TEST_F(StandardNamesTest, ColourFromAResultBuffer)
{
  // An index out of range falls back to 0 and raises no error, as 300 and -1 show, while 257 is
  // still accepted and comes back unchanged.
  struct Case { OdInt16 index; OdInt16 expected; } cases[] = {{300, 0}, {-1, 0}, {256, 256}, {257, 257}, {0, 0}, {5, 5}};
  for (const Case& c : cases) {
    OdResBufPtr rb = OdResBuf::newRb(62);
    rb->setInt16(c.index);
    EXPECT_EQ(c.expected, odDbColorFromResBuf(rb.get()).colorIndex()) << c.index;
  }
  OdResBufPtr full = OdResBuf::newRb(5011);
  OdCmColor green;
  green.setRGB(0, 200, 0);
  full->setColor(green);
  EXPECT_EQ(green.color(), odDbColorFromResBuf(full.get()).color());
  // A text item carries no colour, so the reader throws and does not fall back to a default.
  OdResBufPtr text = OdResBuf::newRb(1);
  EXPECT_EQ(eInvalidResBuf, codeOfColor(text.get()));

  // The flag goes with the item's width: false for the 16-bit item, true for the 8-bit one.
  // Negative values catch a lost sign, which would turn -3 into 253.
  OdResBufPtr word = OdResBuf::newRb(70);
  word->setInt16(-8000);
  EXPECT_EQ(-8000, odDbCodedValueFromResBuf(word.get(), false));
  OdResBufPtr byte = OdResBuf::newRb(280);
  byte->setInt8(-3);
  EXPECT_EQ(-3, odDbCodedValueFromResBuf(byte.get(), true));
}

TEST_F(StandardNamesTest, PlotStyleNameDictionaryHoldsNormalAsDefault)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbDictionaryPtr named = OdDbDictionary::createObject();
  // The id is stored straight in the implementation object, so the database has a named objects
  // dictionary before the lookups below.
  OdDbDatabaseImpl::getImpl(db.get())->m_namedObjectsDictionaryId = db->addObject(named.get());
  named.release();
  // With false the call only looks and gives a null id; with true it creates the dictionary on a
  // miss. Asking with true again at the end must return the same id, not a second dictionary.
  EXPECT_TRUE(db->getPlotStyleNameDictionaryId(false).isNull());
  OdDbObjectId id = db->getPlotStyleNameDictionaryId(true);
  OdDbDictionaryWithDefaultPtr styles = OdDbDictionaryWithDefault::castFrom(id.openObject().get());
  ASSERT_FALSE(styles.isNull());
  EXPECT_EQ(1u, styles->numEntries());
  OdDbObjectId normal = styles->getAt(OdString(OD_T("Normal")));
  EXPECT_EQ(normal, styles->defaultId());
  EXPECT_FALSE(OdDbPlaceHolder::castFrom(normal.openObject().get()).isNull());
  EXPECT_EQ(id, db->getPlotStyleNameDictionaryId(true));
}

}  // namespace
