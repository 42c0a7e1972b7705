// The entities a save's preparation skips unopened: those of the named classes whose data the
// release holds as it is. Each case makes one entity of a drawing's model space, asks for the
// release, and checks the answer and the mark of a prepared entity.
#include <gtest/gtest.h>
#include <functional>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/convert/OdDbNothingToPrepare.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbStub.h"
#include "graphics/gi/OdGiTypes.h"
#include "database/text/OdDbText.h"
#include "database/objects/OdCmColor.h"
#include "tests/database/core/database/DrawingModuleTest.h"

namespace {
// The numbers rise with the release, and are passed as they stand to
// odDbSkipEmptySavePreparation().
const int kR12 = 16, kR13 = 19, kR14 = 21, kR2000 = 23, k2004 = 25, k2007 = 27, k2010 = 29;

OdDbEntityPtr line() { return OdDbLine::createObject(); }
OdDbEntityPtr circle() { return OdDbCircle::createObject(); }
OdDbEntityPtr arc() { return OdDbArc::createObject(); }
OdDbEntityPtr text() { return OdDbText::createObject(); }
// Two vertices are needed: the identifier case below sets a value on the vertex at index 1.
OdDbEntityPtr polyline()
{
  OdDbPolylinePtr made = OdDbPolyline::createObject();
  made->addVertexAt(0, OdGePoint2d(0, 0));
  made->addVertexAt(1, OdGePoint2d(1, 0));
  return made;
}
OdDbEntityPtr reference() { return OdDbBlockReference::createObject(); }

// One row of the table. The maker is a plain function pointer, which a lambda without captures
// also converts to. The last member is the expected answer and also the expected state of the
// prepared mark.
struct Case
{
  const char* what;
  OdDbEntityPtr (*make)();
  std::function<void(OdDbEntity*, OdDbDatabase*)> change;  // may be empty
  int version;
  bool skipped;
};
}  // namespace

using NothingToPrepareTest = DrawingModuleTest;

TEST_F(NothingToPrepareTest, OnlyEntitiesWhoseDataTheReleaseHoldsAsItIsAreSkipped)
{
  const auto lineweight = [](OdDbEntity* e, OdDbDatabase*) { e->setLineWeight(OdDb::kLnWt050); };
  const auto trueColor = [](OdDbEntity* e, OdDbDatabase*) {
    OdCmColor color;
    color.setRGB(10, 20, 30);
    e->setColor(color);
  };
  // The application name is registered in the drawing before data is filed under it. The chain is
  // the name (1001) followed by one 16-bit value (1070).
  const auto xdata = [](OdDbEntity* e, OdDbDatabase* db) {
    db->newRegApp(OdString(u"TESTAPP"));
    OdResBufPtr head = OdResBuf::newRb(1001);
    head->setString(OdString(u"TESTAPP"));
    OdResBufPtr value = OdResBuf::newRb(1070);
    value->setInt16(1);
    head->setNext(value.get());
    e->setXData(head.get());
  };
  const auto extension = [](OdDbEntity* e, OdDbDatabase*) { e->createExtensionDictionary(); };
  // Only for rows made by polyline(), as the result of the cast is used unchecked.
  const auto identifier = [](OdDbEntity* e, OdDbDatabase*) { OdDbPolyline::castFrom(e)->setVertexIdentifierAt(1, 7); };
  const auto attribute = [](OdDbEntity* e, OdDbDatabase*) {
    OdDbAttributePtr made = OdDbAttribute::createObject();
    OdDbBlockReference::castFrom(e)->appendAttribute(made.get());
  };
  // Where a limit depends on the release, two rows stand on either side of it. A lineweight, for
  // example, gives false for 21 and true for 23, with the same entity and the same change.
  const Case cases[] = {
      {"line", &line, nullptr, kR2000, true},
      {"circle", &circle, nullptr, kR14, true},
      {"arc", &arc, nullptr, k2010, true},
      {"text", &text, nullptr, k2004, true},
      {"polyline", &polyline, nullptr, kR14, true},
      {"reference", &reference, nullptr, k2007, true},
      {"nothing is skipped for R12", &line, nullptr, kR12, false},
      {"a lineweight goes to round-trip data up to R14", &line, lineweight, kR14, false},
      {"a lineweight is held from 2000 on", &line, lineweight, kR2000, true},
      {"a true colour goes to round-trip data up to 2000", &circle, trueColor, kR2000, false},
      {"a true colour is held from 2004 on", &circle, trueColor, k2004, true},
      {"extended data", &text, xdata, k2010, false},
      {"an extension dictionary", &arc, extension, k2010, false},
      {"R13 holds no light-weight polyline", &polyline, nullptr, kR13, false},
      {"vertex identifiers go to a round-trip record up to 2007", &polyline, identifier, k2007, false},
      {"vertex identifiers are held from 2010 on", &polyline, identifier, k2010, true},
      {"a reference prepares its attributes", &reference, attribute, k2010, false},
      {"a class derived from a named one", [] { return OdDbEntityPtr(OdDbAttributeDefinition::createObject()); },
       nullptr, k2010, false},
      {"a class not named", [] { return OdDbEntityPtr(OdDbEllipse::createObject()); }, nullptr, k2010, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened anew in each round and released after the append. The entities of earlier rounds stay
    // in the model space, but each round asks only about its own id.
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbEntityPtr entity = c.make();
    entity->setDatabaseDefaults(db.get());
    const OdDbObjectId id = space->appendOdDbEntity(entity.get());
    space.release();
    // The change comes after the append because an extension dictionary needs an entity that
    // already belongs to a drawing.
    if (c.change) c.change(entity.get(), db.get());
    // Open, it is prepared as before.
    EXPECT_FALSE(odDbSkipEmptySavePreparation(id, 0, c.version));
    // Drops the last reference, which closes the entity. From here on the answer depends on its
    // data and class, no longer on its being open.
    entity.release();
    // The refusal while the entity was open must not have left the mark behind, or the checks
    // below would prove nothing.
    ASSERT_FALSE(id.stub()->flagsSet(kOdDbStubPreparedForSave));
    // The first call on the closed entity. If it skips, it also sets the mark, so the call after
    // it meets a stub that is already marked and must still give the same answer.
    EXPECT_EQ(c.skipped, odDbSkipEmptySavePreparation(id, 0, c.version));
    EXPECT_EQ(c.skipped, id.stub()->flagsSet(kOdDbStubPreparedForSave)) << "marked prepared when skipped only";
    // Asked again (a second walk of the same save), the answer is the same.
    EXPECT_EQ(c.skipped, odDbSkipEmptySavePreparation(id, 0, c.version));
    // Takes the mark off again, so that no entity in the drawing is left marked as prepared.
    id.stub()->setFlags(kOdDbStubPreparedForSave, false);
  }
}

TEST_F(NothingToPrepareTest, AnEntityWaitingToBeLoadedOrErasedIsNotSkipped)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  // A plain line with no additions, which would be skipped for this release. Only the stub's flags
  // can therefore change the answer.
  OdDbEntityPtr entity = line();
  entity->setDatabaseDefaults(db.get());
  const OdDbObjectId id = space->appendOdDbEntity(entity.get());
  space.release();
  entity.release();
  // A null id has no entity behind it and is answered with false.
  EXPECT_FALSE(odDbSkipEmptySavePreparation(OdDbObjectId(), 0, k2010));
  for (OdUInt32 flag : {OdUInt32(kOdDbStubNotLoaded1), OdUInt32(kOdDbStubNotLoaded2), OdUInt32(kOdDbStubRedirected),
                        OdUInt32(kOdDbStubErased)}) {
    // Each flag is set alone and cleared again, so a failure points to one flag, whose value is
    // printed. The entity itself is not touched.
    id.stub()->setFlags(flag, true);
    EXPECT_FALSE(odDbSkipEmptySavePreparation(id, 0, k2010)) << flag;
    id.stub()->setFlags(flag, false);
  }
  // With the flags cleared the same entity is skipped, which shows that the refusals above came
  // from the flags. This call comes last because it marks the entity as prepared.
  EXPECT_TRUE(odDbSkipEmptySavePreparation(id, 0, k2010));
}
