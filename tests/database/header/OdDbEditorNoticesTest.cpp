// The editor's variable notices of the header, dimension and application setters, and the
// header variables registered by the module's own start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbNewDrawing.h"
#include "database/core/database/OdRxEvent.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/core/support/CoreTestSupport.h"
#include "tests/database/header/HeaderTestSupport.h"

namespace {
// Records the editor's variable notices as text lines and compares the whole list with the
// expected one, so a missing, extra or misplaced notice fails the test. The fixture starts the
// event service, attaches the listener and only then creates the database. Typed setters and sets
// by name both feed the same log, which a test clears when it wants to start a fresh list. This
// helper turns a name into a std::string by cutting each character to one char, which is enough
// for the plain ASCII names compared here.
std::string text(const OdString& s)
{
  std::string out;
  for (int i = 0; i < s.getLength(); ++i) out += char(s.getAt(i));
  return out;
}

// Both callbacks append to one log, so the order between variables is kept as well as the order
// within a pair.
class Listener : public OdEditorReactor
{
public:
  std::vector<std::string> log;
  void sysVarWillChange(OdDbDatabase*, const OdString& name) override { log.push_back("will " + text(name)); }
  void sysVarChanged(OdDbDatabase*, const OdString& name) override { log.push_back("changed " + text(name)); }
};

class EditorNoticesTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure or skip in the base SetUp only returns from that function, so it has to be
    // tested here. The database then stays null, and each test stops at its first assertion.
    if (HasFatalFailure() || IsSkipped()) return;
    odRxEventInit();
    service = odRxEvent();
    ASSERT_FALSE(service.isNull());
    service->addReactor(&listener);
    db = coreNewDatabase();
  }
  void TearDown() override
  {
    // The database goes first, while the service and listener still exist. The listener is a
    // member of the fixture, so it is detached before the service reference is dropped and the
    // event system shut down; the base module ends last.
    db.release();
    if (!service.isNull()) service->removeReactor(&listener);
    service.release();
    odRxEventUninit();
    CoreModuleTest::TearDown();
  }
  // Lets an OdError from the set pass through, so a caller expecting a refusal wraps the call in
  // headerErrorCode.
  void setByName(const OdChar* name, OdInt16 v)
  {
    OdResBufPtr rb = OdResBuf::newRb(5003);
    rb->setInt16(v);
    odDbSetSysVarByName(db.get(), name, rb.get());
  }
  OdStaticRxObject<Listener> listener;
  OdRxEventPtr service;
  OdDbDatabasePtr db;
};

TEST_F(EditorNoticesTest, SettersTellTheEditorAroundTheStore)
{
  ASSERT_FALSE(db.isNull());
  // The module's start registered the header and application variables by itself.
  ASSERT_FALSE(odDbSysVarInfo(OD_T("LTSCALE")).isNull());
  ASSERT_FALSE(odDbSysVarInfo(OD_T("ATTREQ")).isNull());

  db->setLTSCALE(3.0);
  db->setDIMTAD(1);
  // Unchanged and refused values announce nothing.
  db->setLTSCALE(3.0);
  // LUNITS refuses 0 before any notice goes out: the list below has no "will LUNITS".
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { db->setLUNITS(0); }));
  const std::vector<std::string> header = {"will LTSCALE", "changed LTSCALE", "will DIMTAD", "changed DIMTAD"};
  EXPECT_EQ(header, listener.log);

  // Application variables announce in capitals, also when the value stays; USERS1 with its
  // asterisk.
  listener.log.clear();
  setByName(OD_T("R12SaveAccuracy"), 8);
  setByName(OD_T("ATTREQ"), 1);
  // USERS1 takes text, so setByName, which builds a 16-bit buffer, cannot be used for it.
  OdResBufPtr users = OdResBuf::newRb(5005);
  users->setString(OD_T("x"));
  odDbSetSysVarByName(db.get(), OD_T("USERS1"), users.get());
  EXPECT_EQ(eInvalidInput, headerErrorCode([&] { setByName(OD_T("PICKBOX"), 51); }));
  // Three accepted sets give six lines; the refused PICKBOX value 51 adds none.
  const std::vector<std::string> app = {"will R12SAVEACCURACY", "changed R12SAVEACCURACY", "will ATTREQ",
                                        "changed ATTREQ", "will *USERS1", "changed *USERS1"};
  EXPECT_EQ(app, listener.log);
}

TEST_F(EditorNoticesTest, DedicatedSettersTellTheEditorToo)
{
  ASSERT_FALSE(db.isNull());
  // A second text style (the setter opens it) and a dimension style id that differ from
  // whatever the new drawing names as current.
  odDbCreateDefaultContents(db.get(), 0);
  // Drops whatever was logged while the drawing was created and filled, so the list starts with
  // the setters under test.
  listener.log.clear();
  OdDbTextStyleTablePtr styles = db->getTextStyleTableId().openObject(OdDbObject::kForWrite);
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(OD_T("Second"));
  const OdDbObjectId style = styles->add(record.get());
  // Record and table are both let go before setCurrentTextStyle has to open the new style.
  record.release();
  styles.release();
  // Only an id is made from the handle; no dimension style record is added under it here.
  const OdDbObjectId dimStyle = db->idFromHandle(OdDbHandle(0x7772), true);
  const double size = db->getTEXTSIZE() + 1.0;
  db->setCurrentTextSize(size);
  // The repeated size equals the stored one and stays silent, which is why TEXTSIZE has a single
  // pair in the list.
  db->setCurrentTextSize(size);
  db->setCurrentTextStyle(style);
  // Origin, axes, name and view go in as one change and give one UCS pair, not a pair for each
  // part.
  db->setModelSpaceUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdDbObjectId(), 0);
  db->setPaperSpaceUcs(OdGePoint3d(4, 5, 6), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdDbObjectId(), 0);
  db->setCurrentDimStyle(dimStyle);
  const std::vector<std::string> expected = {"will TEXTSIZE", "changed TEXTSIZE", "will TEXTSTYLE", "changed TEXTSTYLE",
                                             "will UCS",      "changed UCS",      "will PUCS",      "changed PUCS",
                                             "will DIMSTYLE", "changed DIMSTYLE"};
  EXPECT_EQ(expected, listener.log);
}

}  // namespace
