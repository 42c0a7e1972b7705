// The placeholder: its subclass marker in DXF of R14 and older only, the groups after the
// marker skipped on reading, and DWG holding the object part alone.
#include <gtest/gtest.h>
#include <string>
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// Files one placeholder in both formats and checks how little it adds to the base object. A
// resident holder is written as DXF for several versions, a fresh one reads groups it has no use
// for, and two memory filers capture its DWG output for comparison.
class PlaceHolderTest : public DbModuleTest
{
};

TEST_F(PlaceHolderTest, TheSubclassMarkerIsFiledForR14AndOlderOnly)
{
  TestDatabase drawing(true);
  OdDbPlaceHolderPtr holder = OdDbPlaceHolder::createObject();
  drawing.add(holder.get());
  for (int version : {19, 21, 23, 29}) {
    SCOPED_TRACE(version);
    const std::string text = dxfFieldsFrom(holder.get(), "AcDbPlaceHolder", version);
    EXPECT_EQ(version <= 21, text.compare(0, 20, "100\nAcDbPlaceHolder\n") == 0) << text;
  }
  OdDbPlaceHolderPtr back = OdDbPlaceHolder::createObject();
  // A placeholder stores neither a 70 nor a 1 group, so the read has to pass over both and still
  // answer eOk.
  EXPECT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbPlaceHolder\n 70\n5\n  1\nextra\n", 21));

  OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  filer->setFilerKind(OdDbFiler::kCopyFiler);
  filer->setDatabase(drawing.database());
  holder->writeDwgFields(filer.get());
  OdDbDwgMemoryFilerPtr plain = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  plain->setFilerKind(OdDbFiler::kCopyFiler);
  plain->setDatabase(drawing.database());
  // The qualified call bypasses the override, so this filer receives the base part alone.
  holder->OdDbObject::writeDwgFields(plain.get());
  EXPECT_EQ(plain->bytes(), filer->bytes());
}
}  // namespace
