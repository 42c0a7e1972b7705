// A viewport's scale (standard ratios found and set, custom ratios with their guarded edges),
// how it plots, its sun, its defaults from the drawing's measurement system, and its UCS from a
// UCS record or as an orthographic view of the base UCS.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/render/OdDbRenderSettings.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "runtime/OdError.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
// Checks values that a viewport derives from its own fields or from its drawing, and the errors
// given when the input or the drawing is not there to derive them from. The scale tests need no
// drawing and use a loose viewport, while plotting, the sun, measurement defaults and the UCS use
// viewports appended to paper space. Refused calls are checked twice where a value could have
// changed: for the error code, and for the old value still being in place.
class ViewportScalesTest : public NewDrawingTest
{
protected:
  OdDbObjectId append(OdDbObject* object)
  {
    return OdDbBlockTableRecord::castFrom(database->getPaperSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendOdDbEntity(OdDbEntity::castFrom(object).get());
  }
};

// The scale is height / view height, matched against the standard ratios. 3 / 7 matches none and
// gives 1, and so does 1 / 1.00001, so the tolerance is tighter than about 0.00001.
TEST_F(ViewportScalesTest, StandardScalesAreFoundInTheirOrder)
{
  struct Case
  {
    double height, viewHeight;
    OdInt16 code;
  } cases[] = {{1, 1, 2},  {1, 2, 3},    {1, 16, 7},    {3, 7, 1},      {2, 1, 13},    {1, 12, 29},
               {1, 1536, 18}, {100, 1, 17}, {1, 1.00001, 1}, {1, 48, 25}, {1, 4, 4}};
  OdDbViewportPtr vp = OdDbViewport::createObject();
  for (const Case& c : cases) {
    vp->setHeight(c.height);
    vp->setViewHeight(c.viewHeight);
    EXPECT_EQ(c.code, vp->standardScale()) << c.height << "/" << c.viewHeight;
  }
}

// The view height is the paper height divided by the ratio: code 3 is 1:2, so 2 / 0.5 = 4, and
// code 13 is 2:1, so 2 / 2 = 1. Some ratios have two codes, such as 2 and 32 for 1:1; reading the
// scale back gives the lower one.
TEST_F(ViewportScalesTest, SettingAStandardScaleSetsTheViewHeight)
{
  struct Case
  {
    OdInt16 code;
    double viewHeight;  // for a paper height of 2
  } cases[] = {{2, 2}, {32, 2}, {3, 4}, {31, 4}, {7, 32}, {28, 32}, {13, 1}, {17, 0.02}, {29, 24}, {22, 256}};
  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setHeight(2);
  for (const Case& c : cases) {
    vp->setStandardScale(c.code);
    EXPECT_NEAR(c.viewHeight, vp->viewHeight(), 1e-9) << c.code;
  }
  vp->setViewHeight(5);
  // Code 1 is what standardScale() reports when nothing matches, so it carries no ratio to set.
  // The others lie just outside the range of codes.
  for (OdInt16 bad : {OdInt16(1), OdInt16(-1), OdInt16(33)}) {
    EXPECT_EQ(eInvalidInput, codeOf([&] { vp->setStandardScale(bad); })) << bad;
    EXPECT_EQ(5.0, vp->viewHeight());
  }
  // Scale to fit zooms to what the viewport shows: nothing outside a drawing.
  EXPECT_EQ(eNoDatabase, codeOf([&] { vp->setStandardScale(0); }));
  EXPECT_EQ(5.0, vp->viewHeight());
}

TEST_F(ViewportScalesTest, CustomScalesAndTheirGuardedEdges)
{
  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setHeight(4);
  // Setting the scale changes the view height and not the paper height: 4 / 2 = 2.
  vp->setCustomScale(2);
  EXPECT_EQ(2.0, vp->viewHeight());
  EXPECT_EQ(2.0, vp->customScale());
  vp->setViewHeight(0);
  // Dividing by a zero view height gives a limit of 1e300 instead of infinity, with the sign taken
  // from the height.
  EXPECT_EQ(1e300, vp->customScale());
  vp->setHeight(-4);
  EXPECT_EQ(-1e300, vp->customScale());
  vp->setHeight(0);
  // 0 / 0 would be NaN; the result is defined as 0.
  EXPECT_EQ(0.0, vp->customScale());
  vp->setHeight(1e300);
  vp->setViewHeight(1e-300);
  // The quotient would be 1e600, beyond the range of a double, so the same limit applies although
  // neither value is zero.
  EXPECT_EQ(1e300, vp->customScale());
  vp->setViewHeight(3);
  // A scale of 0 would mean dividing the height by zero. It is refused before the view height is
  // touched, so that stays 3.
  EXPECT_EQ(eInvalidInput, codeOf([&] { vp->setCustomScale(0); }));
  EXPECT_EQ(3.0, vp->viewHeight());
}

TEST_F(ViewportScalesTest, HowTheViewportPlots)
{
  OdDbViewportPtr made = OdDbViewport::createObject();
  const OdDbObjectId id = append(made.get());
  made.release();
  OdDbObjectId settings, wire, realistic, record;
  {
    OdDbDictionaryPtr named =
        OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    // The objects go into the named objects dictionary because the viewport refers to its shade
    // plot object by id.
    settings = named->setAt(OD_T("PLOT_SETTINGS_TEST"), OdDbRenderSettings::createObject().get());
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setType(4);
    wire = named->setAt(OD_T("PLOT_WIRE_TEST"), style.get());
    OdDbVisualStylePtr shaded = OdDbVisualStyle::createObject();
    shaded->setType(2);
    realistic = named->setAt(OD_T("PLOT_SHADED_TEST"), shaded.get());
    record = named->setAt(OD_T("PLOT_RECORD_TEST"), OdDbXrecord::createObject().get());
  }
  struct Case
  {
    const char* name;
    OdDbObjectId shadePlot;
    int renderMode;
    bool wireframe;
  } cases[] = {{"no object, render mode 0", OdDbObjectId(), 0, true},
               {"no object, render mode 1", OdDbObjectId(), 1, true},
               {"no object, render mode 4", OdDbObjectId(), 4, false},
               {"render settings", settings, 0, false},
               {"wireframe style", wire, 4, true},
               {"shaded style", realistic, 0, false}};
  // Without an object the render mode decides: 0 and 1 plot as wireframe, 4 as shaded. With one,
  // the object wins: the wireframe style overrules mode 4, and the shaded style overrules mode 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbViewportPtr vp = OdDbViewport::castFrom(id.openObject(OdDbObject::kForWrite).get());
    vp->setShadePlot(5, c.shadePlot);
    vp->setRenderMode(c.renderMode);
    EXPECT_EQ(c.wireframe, vp->isWireframePlot());
    EXPECT_EQ(!c.wireframe, vp->isShadedPlot());
    EXPECT_TRUE(vp->isTransparent());
  }
  OdDbViewportPtr vp = OdDbViewport::castFrom(id.openObject(OdDbObject::kForWrite).get());
  // An Xrecord is neither render settings nor a visual style. Setting it succeeds, and the error
  // comes only when the plot kind is asked for.
  vp->setShadePlot(5, record);
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { vp->isWireframePlot(); }));
  EXPECT_TRUE(vp->effectivePlotStyleSheet().isEmpty());
}

TEST_F(ViewportScalesTest, TheSunIsOwnedByTheViewportAndDefaultsFollowTheMeasurement)
{
  OdDbViewportPtr loose = OdDbViewport::createObject();
  // Outside a drawing there is nowhere to store the sun and no measurement system to take defaults
  // from, so both calls fail.
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setSun(OdDbXrecord::createObject().get()); }));
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setDatabaseDefaults(); }));

  OdDbViewportPtr made = OdDbViewport::createObject();
  const OdDbObjectId id = append(made.get());
  made.release();
  OdDbViewportPtr vp = OdDbViewport::castFrom(id.openObject(OdDbObject::kForWrite).get());
  OdDbXrecordPtr sun = OdDbXrecord::createObject();
  const OdDbObjectId sunId = vp->setSun(sun.get());
  EXPECT_FALSE(sunId.isNull());
  EXPECT_EQ(sunId, vp->sunId());
  // The sun is owned by the viewport itself and not by a dictionary. An Xrecord stands in here, as
  // only the ownership matters.
  EXPECT_EQ(id, sun->ownerId());

  struct Case
  {
    int measurement;
    // The metric sizes are the imperial ones times 25.4, as in 9.6 * 25.4 = 243.84. The step, used
    // for both snap and grid, is not converted: 10 against 0.5.
    double width, height, step;
  } cases[] = {{1, 243.84, 204.216, 10}, {0, 9.6, 8.04, 0.5}};
  for (const Case& c : cases) {
    database->setMEASUREMENT(c.measurement);
    vp->setDatabaseDefaults();
    EXPECT_EQ(c.width, vp->width()) << c.measurement;
    EXPECT_EQ(c.height, vp->height()) << c.measurement;
    EXPECT_EQ(OdGeVector2d(c.step, c.step), vp->snapIncrement()) << c.measurement;
    EXPECT_EQ(OdGeVector2d(c.step, c.step), vp->gridIncrement()) << c.measurement;
  }
}

TEST_F(ViewportScalesTest, TheUcsComesFromARecordOrAsAnOrthographicView)
{
  OdDbViewportPtr first = OdDbViewport::createObject();
  // Appended first, so this viewport becomes the overall one and the next an ordinary one. The two
  // use different base UCSs.
  const OdDbObjectId overall = append(first.get());
  first.release();
  OdDbViewportPtr second = OdDbViewport::createObject();
  const OdDbObjectId inner = append(second.get());
  second.release();

  OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
  record->setName(OD_T("TILTED"));
  record->setOrigin(OdGePoint3d(1, 2, 3));
  record->setXAxis(OdGeVector3d(0, 1, 0));
  record->setYAxis(OdGeVector3d(-1, 0, 0));
  const OdDbObjectId ucsId =
      OdDbSymbolTable::castFrom(database->getUCSTableId().openObject(OdDbObject::kForWrite).get())->add(record.get());
  record.release();

  OdDbViewportPtr vp = OdDbViewport::castFrom(inner.openObject(OdDbObject::kForWrite).get());
  // The viewport takes its origin and axes from the record and also keeps the record's id as its
  // UCS name.
  vp->setUcs(ucsId);
  OdGePoint3d origin;
  OdGeVector3d x, y;
  vp->getUcs(origin, x, y);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), origin);
  EXPECT_EQ(OdGeVector3d(0, 1, 0), x);
  EXPECT_EQ(ucsId, vp->ucsName());
  int type = -1;
  EXPECT_FALSE(vp->isUcsOrthographic(type));
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { vp->setUcs(database->getLayerZeroId()); }));

  // Orthographic views of the world (no base UCS is set): type 3 looks from the front.
  vp->setUcs(3);
  vp->getUcs(origin, x, y);
  EXPECT_EQ(OdGeVector3d(1, 0, 0), x);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), y);
  // An orthographic UCS replaces the named one, so the link to the record is dropped.
  EXPECT_TRUE(vp->ucsName().isNull());
  EXPECT_TRUE(vp->isUcsOrthographic(type));
  EXPECT_EQ(3, type);
  // Types end at 6; a refused type leaves the axes of type 3 in place.
  EXPECT_EQ(eInvalidInput, codeOf([&] { vp->setUcs(7); }));
  vp->getUcs(origin, x, y);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), y);  // unchanged
  vp.release();

  // The overall viewport takes the paper-space base: type 2 looks from below.
  OdDbViewportPtr sheet = OdDbViewport::castFrom(overall.openObject(OdDbObject::kForWrite).get());
  sheet->setUcs(2);
  sheet->getUcs(origin, x, y);
  EXPECT_EQ(OdGeVector3d(-1, 0, 0), x);
  EXPECT_TRUE(sheet->isUcsOrthographic(type));
  EXPECT_EQ(2, type);

  // A viewport in no drawing needs one given.
  OdDbViewportPtr loose = OdDbViewport::createObject();
  EXPECT_EQ(eNoDatabase, codeOf([&] { loose->setUcs(1); }));
  // Type 5 looks from the left: (0, -1, 0) x (0, 0, 1) = (-1, 0, 0). The drawing passed in
  // supplies the base UCS.
  loose->setUcs(5, database);
  loose->getUcs(origin, x, y);
  EXPECT_EQ(OdGeVector3d(0, -1, 0), x);
  EXPECT_EQ(OdGeVector3d(0, 0, 1), y);
  EXPECT_FALSE(loose->isUcsOrthographic(type));  // no drawing to compare its base with
  // The same axes are recognised once a drawing is given to compare them with.
  EXPECT_TRUE(loose->isUcsOrthographic(type, database));
}
}  // namespace
