// The frame variables of a new drawing: IMAGEFRAME through the raster variables (made on the
// first set), FRAME setting the single variables at once and a single one leaving FRAME mixed,
// range errors, and OLEFRAME kept in the variable dictionary only while it is not 2.
#include <gtest/gtest.h>
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/header/OdDbFrameSysVars.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryVar.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/layouts/SysVarTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

// Tests set and read by variable name through get and set, while raster and oleEntry look at the
// objects that hold the values, so both sides of one set can be compared.
class FrameSysVarsTest : public NewDrawingTest
{
protected:
  OdInt16 get(const OdChar* name)
  {
    OdResBufPtr value = odDbGetSysVarByName(database, name);
    // A value of type 280 is a byte; going through OdUInt8 keeps one of 128 or more from turning
    // negative.
    return value->restype() == 280 ? OdInt16(OdUInt8(value->getInt8())) : value->getInt16();
  }
  OdResult set(const OdChar* name, OdInt16 v)
  {
    OdResBufPtr rb = sysVarInt16(v);
    return codeOf([&] { odDbSetSysVarByName(database, name, rb.get()); });
  }
  OdSmartPtr<OdDbRasterVariables> raster()
  {
    // The last argument, false, asks for no object to be made, so looking cannot hide whether a
    // set made it.
    return OdDbRasterVariables::openImageVariables(database, OdDbObject::kForRead, false);
  }
  OdDbObjectId oleEntry()
  {
    OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject().get());
    OdDbDictionaryPtr vars = OdDbDictionary::castFrom(named->getAt(OD_T("AcDbVariableDictionary")).openObject().get());
    // A missing variable dictionary and a missing entry both come back as a null id.
    return vars.isNull() ? OdDbObjectId() : vars->getAt(OD_T("OLEFRAME"));
  }
};

TEST(FrameSysVarsMapping, ShownAndStoredImageFrames)
{
  // With false the frame shows as 1 although 0 is passed, just as IMAGEFRAME reads 1 in a drawing
  // that has no raster variables yet.
  EXPECT_EQ(1, odDbImageFrameShown(false, 0));
  EXPECT_EQ(0, odDbImageFrameShown(true, -1));
  // Stored 2 shows as 1 and stored 3 as 2. Outside the known numbers 9 falls back to 1, but -1
  // gives 0.
  EXPECT_EQ(1, odDbImageFrameShown(true, 2));
  EXPECT_EQ(2, odDbImageFrameShown(true, 3));
  EXPECT_EQ(1, odDbImageFrameShown(true, 9));
  // Showing 1 has two stored forms: with 2 as the second argument it stays 2, with 0 it becomes 1.
  // Showing 2 is stored as 3.
  EXPECT_EQ(2, odDbImageFrameStored(1, 2));
  EXPECT_EQ(1, odDbImageFrameStored(1, 0));
  EXPECT_EQ(3, odDbImageFrameStored(2, 1));
}

TEST_F(FrameSysVarsTest, ImageFrameMakesTheRasterVariablesAndMarksFrameMixed)
{
  if (raster().isNull()) {
    EXPECT_EQ(1, get(OD_T("IMAGEFRAME")));
  }
  // FRAME starts at 1, so the 3 read below can only come from setting IMAGEFRAME.
  database->setFRAME(1);
  EXPECT_EQ(eOk, set(OD_T("IMAGEFRAME"), 0));
  ASSERT_FALSE(raster().isNull());
  EXPECT_EQ(0, raster()->imageFrame());
  EXPECT_EQ(3, database->getFRAME());
  EXPECT_EQ(eInvalidInput, set(OD_T("IMAGEFRAME"), 5));
  EXPECT_EQ(0, raster()->imageFrame());
}

TEST_F(FrameSysVarsTest, FrameSetsTheSingleVariablesAndASingleOneLeavesItMixed)
{
  EXPECT_EQ(eOk, set(OD_T("FRAME"), 2));
  EXPECT_EQ(3, raster()->imageFrame());
  EXPECT_EQ(2, get(OD_T("IMAGEFRAME")));
  // FRAME is in the list too: with the single variables equal it reads their common value, not the
  // mixed 3. A failure prints the codes of the name's first two characters.
  for (const OdChar* name : {OD_T("DWFFRAME"), OD_T("DGNFRAME"), OD_T("PDFFRAME"), OD_T("XCLIPFRAME"), OD_T("FRAME")})
    EXPECT_EQ(2, get(name)) << int(name[0]) << int(name[1]);

  EXPECT_EQ(eOk, set(OD_T("FRAME"), 1));
  EXPECT_EQ(eOk, set(OD_T("PDFFRAME"), 0));
  EXPECT_EQ(0, get(OD_T("PDFFRAME")));
  EXPECT_EQ(3, get(OD_T("FRAME")));
  // The single variables take 0 to 2, so -1 and 3 fall just outside; 3 has a meaning for FRAME
  // alone.
  EXPECT_EQ(eInvalidInput, set(OD_T("XCLIPFRAME"), -1));
  EXPECT_EQ(eInvalidInput, set(OD_T("DWFFRAME"), 3));
  // 3 is what FRAME holds already: nothing to do; 4 is out of range.
  EXPECT_EQ(eOk, set(OD_T("FRAME"), 3));
  EXPECT_EQ(eInvalidInput, set(OD_T("FRAME"), 4));
  // XCLIPFRAME still has the 1 that FRAME gave it: neither its own refused -1 nor FRAME's 3 and 4
  // got through.
  EXPECT_EQ(1, get(OD_T("XCLIPFRAME")));
  EXPECT_EQ(3, get(OD_T("FRAME")));
}

TEST_F(FrameSysVarsTest, OleFrameIsKeptInTheVariableDictionaryOnlyWhenNotTwo)
{
  EXPECT_EQ(2, get(OD_T("OLEFRAME")));
  EXPECT_EQ(280, odDbGetSysVarByName(database, OD_T("OLEFRAME"))->restype());
  EXPECT_EQ(eOk, set(OD_T("OLEFRAME"), 0));
  const OdDbObjectId entry = oleEntry();
  ASSERT_FALSE(entry.isNull());
  // The dictionary keeps the number as text, which the getter turns back into a number.
  EXPECT_EQ(OdString(OD_T("0")), OdDbDictionaryVar::castFrom(entry.openObject().get())->value());
  EXPECT_EQ(0, get(OD_T("OLEFRAME")));
  EXPECT_EQ(eOk, set(OD_T("OLEFRAME"), 2));
  // Going back to 2 takes the entry out instead of writing "2", so a missing entry is how 2 is
  // kept.
  EXPECT_TRUE(oleEntry().isNull());
  EXPECT_EQ(2, get(OD_T("OLEFRAME")));
  EXPECT_EQ(eInvalidInput, set(OD_T("OLEFRAME"), 7));
  // FRAME leaves OLEFRAME alone.
  EXPECT_EQ(eOk, set(OD_T("FRAME"), 0));
  EXPECT_EQ(2, get(OD_T("OLEFRAME")));
}
