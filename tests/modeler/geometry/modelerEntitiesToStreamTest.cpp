// The creator's data set of entities: the bodies of the solids, bodies and regions in list
// order, their entity colours stamped in and turned into RGB, the unit scale of the drawing.
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "frontend/kit.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/geometry/OdModelerGeometryCreatorImpl.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmEntityColor.h"
#include "tests/modeler/geometry/modelerTestBodies.h"

namespace
{
namespace modelerEntitiesToStreamTestFile
{
class ModelerEntitiesToStream : public testing::Test
{
protected:
  FrontEndKit kit;
  OdRxObjectImpl<OdModelerGeometryCreatorABImpl> creator;

  static OdDbEntityPtr solid()
  {
    ACIS::File box;
    EXPECT_TRUE(box.buildBox(1, 2, 3)) << box.lastError();
    std::string text;
    EXPECT_TRUE(box.write(text, ACIS::File::kSat | 700)) << box.lastError();
    OdDb3dSolidPtr made = OdDb3dSolid::createObject();
    implOf(made.get())->setAcisData(OdDbAcisBlock{true, false, text, {}});
    return made;
  }
  static OdDbEntityPtr disc(OdInt16 colourIndex)
  {
    OdDbRegionPtr made = OdDbRegion::createObject();
    implOf(made.get())->setAcisData(OdDbAcisBlock{true, false, kModelerDisc, {}});
    made->setColorIndex(colourIndex);
    return made;
  }
  // The data set read back: its bodies' kinds and its unit scale.
  struct Written
  {
    std::vector<int> kinds;
    double scale = 0.0;
    OdArray<OdModelerGeometryPtr> bodies;
  };
  Written written(std::initializer_list<OdDbEntityPtr> list)
  {
    OdArray<OdDbEntityPtr> entities;
    for (const OdDbEntityPtr& entity : list) entities.append(entity);
    Written w;
    std::string data, reason;
    EXPECT_EQ(eOk, creator.entitiesToStream(entities, OdModelerGeometry::kSat | 700, data, reason)) << reason;
    ACIS::File file;
    EXPECT_TRUE(file.read(data.data(), data.size())) << file.lastError();
    w.scale = file.unitScale();
    EXPECT_EQ(eOk, creator.bodiesFromAcis(data, w.bodies, reason)) << reason;
    for (const OdModelerGeometryPtr& body : w.bodies) w.kinds.push_back(body->bodyKind());
    return w;
  }
};

TEST_F(ModelerEntitiesToStream, TheBodiesGoInListOrderAndOtherObjectsArePassedOver)
{
  EXPECT_TRUE(written({}).kinds.empty());
  OdDbEntityPtr line = OdDbLine::createObject();
  EXPECT_TRUE(written({line}).kinds.empty());
  EXPECT_EQ((std::vector<int>{3, 2}), written({line, disc(1), solid()}).kinds);
  EXPECT_EQ((std::vector<int>{2, 3}), written({solid(), disc(1)}).kinds);
  // A solid whose data does not read is left out without an error.
  OdDb3dSolidPtr broken = OdDb3dSolid::createObject();
  implOf(broken.get())->setAcisData(OdDbAcisBlock{true, false, "700 0 1 0\nnot ACIS\n", {}});
  EXPECT_EQ((std::vector<int>{3}), written({OdDbEntityPtr(broken.get()), disc(1)}).kinds);
}

// The first entity in a database sets the unit scale, whatever its class.
TEST_F(ModelerEntitiesToStream, TheDrawingsMeasurementSetsTheUnitScale)
{
  const struct
  {
    OdInt32 measurement;
    double scale;
  } cases[] = {{0, 25.4}, {1, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.measurement);
    OdDbDatabasePtr db = kit.host().createDatabase(true, c.measurement);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(model.isNull());
    model->appendEntity(line.get());
    EXPECT_EQ(c.scale, written({OdDbEntityPtr(line.get()), disc(1)}).scale);
  }
  // No entity in a database: the scale the body has.
  EXPECT_EQ(1.0, written({disc(1)}).scale);
}

// The disc has no colour of its own: it takes its entity's index 5 and the RGB of that index;
// the box is by layer throughout and keeps that, its RGB the layer's colour (none here: the
// entity is in no database, so no RGB colour).
TEST_F(ModelerEntitiesToStream, EntityColoursAreStampedWhereTheBodyHasNone)
{
  Written w = written({disc(5), solid()});
  ASSERT_EQ(2u, w.bodies.size());
  const OdAcisModelerGeometry* region = static_cast<const OdAcisModelerGeometry*>(w.bodies[0].get());
  bool isWord = false;
  OdUInt32 word = 0;
  OdUInt16 index = 0;
  ASSERT_EQ(eOk, region->getSubentColor(1, 1, isWord, word, index));
  EXPECT_FALSE(isWord);
  EXPECT_EQ(5, index);
  const ACIS::Entity* face = region->file().entityBySubNumber(1, 1);
  const ACIS::Entity* rgb = region->file().findAttribute(face, "rgb_color-st-attrib");
  ASSERT_NE(nullptr, rgb);
  std::vector<double> values;
  ASSERT_TRUE(region->file().recordNumbers(rgb, values));
  const OdUInt32 blue = OdCmColorValue::lookUpRGB(5);
  ASSERT_EQ(3u, values.size());
  EXPECT_NEAR(OdCmColorValue::red(blue) / 255.0, values[0], 1e-9);
  EXPECT_NEAR(OdCmColorValue::green(blue) / 255.0, values[1], 1e-9);
  EXPECT_NEAR(OdCmColorValue::blue(blue) / 255.0, values[2], 1e-9);
  const OdAcisModelerGeometry* box = static_cast<const OdAcisModelerGeometry*>(w.bodies[1].get());
  ASSERT_EQ(eOk, box->getSubentColor(1, 1, isWord, word, index));
  EXPECT_EQ(256, index);
  EXPECT_EQ(nullptr, box->file().findAttribute(box->file().entityBySubNumber(1, 1), "rgb_color-st-attrib"));
}

TEST_F(ModelerEntitiesToStream, ANewGeometryHoldsNothing)
{
  OdModelerGeometryPtr made = creator.newGeometry();
  ASSERT_FALSE(made.isNull());
  EXPECT_TRUE(made->isEmpty());
  EXPECT_EQ(0, made->bodyKind());
}
}  // namespace modelerEntitiesToStreamTestFile
}  // namespace
