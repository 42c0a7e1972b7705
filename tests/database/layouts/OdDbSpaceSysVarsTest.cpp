// The system variables of the current space through the variable dictionary of a new drawing:
// CVPORT numbering the model-space records by handle and the layout's viewports by their
// number, with clear codes for numbers out of range; CTAB by id and by name; the limits and
// UCS read from the side the active viewport belongs to; no announcement for an unchanged value.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/header/OdDbSpaceSysVars.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/layouts/SysVarTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

class SpaceSysVarsTest : public NewDrawingTest
{
protected:
  struct Announcements : OdDbDatabaseReactor
  {
    void onHeaderVarWillChange(const OdDbDatabase*, const OdString& name) override { will.push_back(name); }
    void onHeaderVarChanged(const OdDbDatabase*, const OdString& name) override { changed.push_back(name); }
    int count(std::vector<OdString>& list, const OdChar* name)
    {
      int n = 0;
      for (const OdString& s : list) n += s == OdString(name) ? 1 : 0;
      return n;
    }
    std::vector<OdString> will, changed;
  };

  OdResBufPtr get(const OdChar* name) { return odDbGetSysVarByName(database, name); }
  OdInt16 number(const OdChar* name) { return get(name)->getInt16(); }
  OdResBufPtr int16(OdInt16 v) { return sysVarInt16(v); }
  OdResult set(const OdChar* name, const OdResBuf* value)
  {
    return codeOf([&] { odDbSetSysVarByName(database, name, value); });
  }
  OdString shown(const OdChar* name)
  {
    OdResBufPtr value = get(name);
    odDbSysVarInfo(name)->m_converter(database, value, 0);
    return value->getString();
  }
  OdDbObjectId addActiveRecord()
  {
    OdDbViewportTablePtr table =
        OdDbViewportTable::castFrom(database->getViewportTableId().openObject(OdDbObject::kForWrite).get());
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(OD_T("*Active"));
    return table->add(record.get());
  }
  OdDbObjectId activeRecord()
  {
    return OdDbViewportTable::castFrom(database->getViewportTableId().openObject().get())->activeViewportId();
  }
  OdDbLayoutPtr paperLayout()
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject().get());
    return OdDbLayout::castFrom(block->getLayoutId().openObject().get());
  }
  OdDbObjectId modelLayout()
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject().get());
    return block->getLayoutId();
  }
};

TEST_F(SpaceSysVarsTest, ModelSpaceViewportsAreNumberedByHandleAndOutOfRangeNumbersRaise)
{
  ASSERT_TRUE(database->getTILEMODE());
  const OdDbObjectId first = activeRecord();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(2, number(OD_T("CVPORT")));
  const OdDbObjectId second = addActiveRecord(), third = addActiveRecord();
  ASSERT_EQ(3u, odDbActiveVportHandles(database).size());
  EXPECT_EQ(2, number(OD_T("CVPORT")));

  EXPECT_EQ(eOk, set(OD_T("CVPORT"), int16(4).get()));
  EXPECT_EQ(third, activeRecord());
  EXPECT_EQ(4, number(OD_T("CVPORT")));
  EXPECT_EQ(eOk, set(OD_T("CVPORT"), int16(3).get()));
  EXPECT_EQ(second, activeRecord());

  // Below 2 and past the last record: clear codes, the active record unchanged.
  EXPECT_EQ(eInvalidInput, set(OD_T("CVPORT"), int16(1).get()));
  EXPECT_EQ(eInvalidIndex, set(OD_T("CVPORT"), int16(5).get()));
  EXPECT_EQ(eInvalidInput, set(OD_T("CVPORT"), int16(-30000).get()));
  EXPECT_EQ(second, activeRecord());
  EXPECT_EQ(3, number(OD_T("CVPORT")));
}

TEST_F(SpaceSysVarsTest, PaperSpaceViewportsGoByTheirNumberAndChooseTheSideOfTheLimits)
{
  database->setLIMMIN(OdGePoint2d(1, 2));
  database->setTILEMODE(false);
  database->setPLIMMIN(OdGePoint2d(-5, -6));
  OdDbLayoutPtr layout = paperLayout();
  const OdDbObjectId overall = layout->overallViewportId();
  ASSERT_FALSE(overall.isNull());
  layout.release();
  EXPECT_EQ(1, number(OD_T("CVPORT")));
  EXPECT_EQ(OdGePoint2d(-5, -6), get(OD_T("LIMMIN"))->getPoint2d());

  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setWidth(10);
  vp->setHeight(5);
  vp->setOn();
  const OdDbObjectId model = OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject(OdDbObject::kForWrite).get())
                                 ->appendOdDbEntity(vp.get());
  vp.release();
  EXPECT_EQ(eOk, set(OD_T("CVPORT"), int16(2).get()));
  EXPECT_EQ(model, paperLayout()->activeViewportId());
  EXPECT_EQ(2, number(OD_T("CVPORT")));
  EXPECT_EQ(OdGePoint2d(1, 2), get(OD_T("LIMMIN"))->getPoint2d());

  // A number no viewport of the layout has: invalid index, the active one unchanged.
  EXPECT_EQ(eInvalidIndex, set(OD_T("CVPORT"), int16(7).get()));
  EXPECT_EQ(model, paperLayout()->activeViewportId());
  EXPECT_EQ(eOk, set(OD_T("CVPORT"), int16(1).get()));
  EXPECT_EQ(overall, paperLayout()->activeViewportId());
  EXPECT_EQ(OdGePoint2d(-5, -6), get(OD_T("LIMMIN"))->getPoint2d());
}

TEST_F(SpaceSysVarsTest, TheCurrentLayoutByIdAndByNameAndAnUnknownIdRefused)
{
  EXPECT_EQ(modelLayout(), get(OD_T("CTAB"))->getObjectId(database));
  EXPECT_EQ(OdString(OD_T("Model")), shown(OD_T("CTAB")));

  OdResBufPtr byName = sysVarText(OD_T("Layout1"));
  odDbSysVarInfo(OD_T("CTAB"))->m_converter(database, byName, 1);
  ASSERT_EQ(330, byName->restype());
  EXPECT_EQ(eOk, set(OD_T("CTAB"), byName.get()));
  EXPECT_FALSE(database->getTILEMODE());
  EXPECT_EQ(OdString(OD_T("Layout1")), shown(OD_T("CTAB")));

  OdResBufPtr unknown = sysVarText(OD_T("NoSuchLayout"));
  EXPECT_EQ(eInvalidInput, codeOf([&] { odDbSysVarInfo(OD_T("CTAB"))->m_converter(database, unknown, 1); }));
  OdResBufPtr notALayout = OdResBuf::newRb(330);
  notALayout->setObjectId(database->getModelSpaceId());
  EXPECT_NE(eOk, set(OD_T("CTAB"), notALayout.get()));
  EXPECT_FALSE(database->getTILEMODE());
}

TEST_F(SpaceSysVarsTest, UcsNamesWorldUcsAndReadOnlyNames)
{
  EXPECT_EQ(1, number(OD_T("WORLDUCS")));
  EXPECT_EQ(OdString(), shown(OD_T("UCSNAME")));
  database->setUCSORTHOVIEW(3);
  EXPECT_EQ(5003, get(OD_T("UCSNAME"))->restype());
  EXPECT_EQ(OdString(OD_T("*FRONT*")), shown(OD_T("UCSNAME")));
  database->setUCSORTHOVIEW(0);
  EXPECT_EQ(330, get(OD_T("UCSNAME"))->restype());
  EXPECT_EQ(OdString(), shown(OD_T("UCSNAME")));
  for (const OdChar* name : {OD_T("EXTMIN"), OD_T("EXTMAX"), OD_T("UCSORG"), OD_T("UCSXDIR"), OD_T("UCSYDIR"),
                             OD_T("UCSNAME"), OD_T("WORLDUCS")}) {
    EXPECT_EQ(eNotApplicable, set(name, get(name).get())) << int(name[0]) << int(name[3]);
  }
  EXPECT_EQ(OdGePoint3d(1, 0, 0), get(OD_T("UCSXDIR"))->getPoint3d());
}

TEST_F(SpaceSysVarsTest, AnUnchangedValueAnnouncesNothingAndAChangeIsAnnouncedOnce)
{
  OdStaticRxObject<Announcements> heard;
  database->addDatabaseReactor(&heard);
  EXPECT_EQ(eOk, set(OD_T("CVPORT"), int16(2).get()));
  EXPECT_EQ(eOk, set(OD_T("LIMCHECK"), int16(0).get()));
  EXPECT_EQ(0, heard.count(heard.will, OD_T("CVPORT")) + heard.count(heard.will, OD_T("LIMCHECK")));

  // The variable announces the change, and the header field it stores into announces its own.
  EXPECT_EQ(eOk, set(OD_T("LIMCHECK"), int16(5).get()));
  EXPECT_TRUE(database->getLIMCHECK());
  EXPECT_EQ(1, number(OD_T("LIMCHECK")));
  EXPECT_EQ(2, heard.count(heard.will, OD_T("LIMCHECK")));
  EXPECT_EQ(2, heard.count(heard.changed, OD_T("LIMCHECK")));
  // 5 again counts as on: nothing more.
  EXPECT_EQ(eOk, set(OD_T("LIMCHECK"), int16(5).get()));
  EXPECT_EQ(2, heard.count(heard.will, OD_T("LIMCHECK")));

  // An out-of-range number is announced as going to change, but not as changed.
  addActiveRecord();
  EXPECT_EQ(eInvalidIndex, set(OD_T("CVPORT"), int16(9).get()));
  EXPECT_EQ(1, heard.count(heard.will, OD_T("CVPORT")));
  EXPECT_EQ(0, heard.count(heard.changed, OD_T("CVPORT")));
  database->removeDatabaseReactor(&heard);
}

TEST_F(SpaceSysVarsTest, TheFiftyThreeNamesOfTheCurrentSpaceAndViewportAreRegisteredWithTheirSetters)
{
  const char* const names[] = {
      "BACKZ",    "CTAB",     "CPLOTSTYLE", "CVPORT",     "DWGNAME",   "DWGPREFIX",   "DWGTITLED", "ELEVATION",
      "EXTMAX",   "EXTMIN",   "FRONTZ",     "GRIDMODE",   "GRIDUNIT",  "INSBASE",     "LENSLENGTH", "LIMCHECK",
      "LIMMAX",   "LIMMIN",   "SNAPANG",    "SNAPBASE",   "SNAPISOPAIR", "SNAPMODE",  "SNAPSTYL",  "SNAPUNIT",
      "SYSCODEPAGE", "TARGET", "UCSFOLLOW", "UCSICON",    "UCSVP",     "UCSNAME",     "UCSORG",    "UCSXDIR",
      "UCSYDIR",  "VIEWCTR",  "VIEWDIR",    "VIEWMODE",   "VIEWSIZE",  "VIEWTWIST",   "WORLDUCS",  "LOGINNAME",
      "DATE",     "CDATE",    "PERSPECTIVE", "DIMUNIT",   "IMAGEFRAME", "FRAME",      "PDFFRAME",  "XCLIPFRAME",
      "DWFFRAME", "DGNFRAME", "OLEFRAME",   "TEXTSTYLE",  "TEXTSIZE"};
  const char* const readOnly[] = {"BACKZ",   "DWGNAME",  "DWGPREFIX", "DWGTITLED", "EXTMAX",   "EXTMIN",
                                  "FRONTZ",  "LENSLENGTH", "SYSCODEPAGE", "TARGET", "UCSNAME", "UCSORG",
                                  "UCSXDIR", "UCSYDIR",  "VIEWCTR",   "VIEWDIR",   "VIEWMODE", "VIEWSIZE",
                                  "VIEWTWIST", "WORLDUCS", "LOGINNAME", "DATE",    "CDATE"};
  EXPECT_EQ(53u, sizeof(names) / sizeof(names[0]));
  EXPECT_EQ(23u, sizeof(readOnly) / sizeof(readOnly[0]));
  int withSetter = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    OdSysVarInfoPtr info = odDbSysVarInfo(OdString(name, 0));
    ASSERT_FALSE(info.isNull());
    bool listedReadOnly = false;
    for (const char* r : readOnly) listedReadOnly = listedReadOnly || std::string(r) == name;
    EXPECT_EQ(listedReadOnly, info->m_setter == nullptr);
    withSetter += info->m_setter ? 1 : 0;
    EXPECT_EQ(eOk, codeOf([&] { get(OdString(name, 0).c_str()); }));
  }
  EXPECT_EQ(30, withSetter);
  for (const char* name : {"CTAB", "UCSNAME", "SYSCODEPAGE", "TEXTSTYLE"})
    EXPECT_NE(nullptr, odDbSysVarInfo(OdString(name, 0))->m_converter) << name;
}
