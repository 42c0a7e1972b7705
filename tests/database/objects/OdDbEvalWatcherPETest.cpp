// The evaluation watchers: which classes carry one, what the calls do for an object without
// one, the dimension and frame watchers' class check, a frame as its style's reactor, and a
// hatch whose boundary changes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/objects/OdDbObjectReactor.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace {
namespace odDbEvalWatcherTestFile {

class EvalWatcherTest : public SymtabDrawingTest
{
protected:
  EvalWatcherTest() : SymtabDrawingTest(true) {}
};

// Counts the modified notifications of the objects it is added to.
class ModifiedCounter : public OdDbObjectReactor
{
public:
  int count = 0;
  void modified(const OdDbObject*) override { ++count; }
};

TEST_F(EvalWatcherTest, DimensionsLeadersAndFramesCarryOneAndOtherClassesNone)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  OdDbFcfPtr frame = OdDbFcf::createObject();
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdDbLinePtr line = OdDbLine::createObject();
  // A dimension kind finds the watcher attached to the dimension class.
  EXPECT_FALSE(OdDbEvalWatcherPE::castFrom(dimension.get()).isNull());
  EXPECT_FALSE(OdDbEvalWatcherPE::castFrom(leader.get()).isNull());
  EXPECT_FALSE(OdDbEvalWatcherPE::castFrom(frame.get()).isNull());
  EXPECT_TRUE(OdDbEvalWatcherPE::castFrom(hatch.get()).isNull());
  EXPECT_TRUE(OdDbEvalWatcherPE::castFrom(line.get()).isNull());
  // Told of a change, an object without a watcher does nothing.
  EXPECT_NO_THROW(OdDbEvalWatcherPE::notifyModified(hatch.get(), line.get()));
  EXPECT_NO_THROW(OdDbEvalWatcherPE::notifyErased(line.get(), true));
  // The registration is the module's own: a second one is refused.
  try {
    OdDbEvalWatcherPE::rxInit();
    ADD_FAILURE() << "registered twice";
  } catch (const OdError& e) {
    EXPECT_EQ(312, int(e.code()));
  }
}

TEST_F(EvalWatcherTest, TheDimensionAndFrameWatchersRefuseAnObjectOfAnotherClass)
{
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  OdDbFcfPtr frame = OdDbFcf::createObject();
  OdDbLinePtr line = OdDbLine::createObject();
  for (OdDbObject* watching : {static_cast<OdDbObject*>(dimension.get()), static_cast<OdDbObject*>(frame.get())}) {
    OdDbEvalWatcherPEPtr watcher = OdDbEvalWatcherPE::castFrom(watching);
    ASSERT_FALSE(watcher.isNull());
    EXPECT_THROW(watcher->modified(line.get(), line.get()), OdError_NotThatKindOfClass);
    // The erase operation is the base's: nothing.
    EXPECT_NO_THROW(watcher->erased(watching, true));
  }
}

TEST_F(EvalWatcherTest, AFrameFollowsItsStyleFromItsFirstClose)
{
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db);
  const OdDbObjectId styleId = frame->dimensionStyle();
  ASSERT_FALSE(styleId.isNull());
  const OdDbObjectId frameId = add(frame.get());
  OdSmartPtr<ModifiedCounter> counter = OdRxObjectImpl<ModifiedCounter>::createObject();
  frame->addReactor(counter.get());
  frame.release();  // the first close links the frame to its style
  {
    OdDbDimStyleTableRecordPtr style =
        OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(style.isNull());
    EXPECT_TRUE(style->hasPersistentReactor(frameId));
    counter->count = 0;
    style->setDimgap(style->dimgap() + 1.0);
  }
  // The style's change reached the frame through its watcher, which modified it.
  EXPECT_EQ(1, counter->count);
  {
    // A change that is not one of the style's variables does not.
    OdDbDimStyleTableRecordPtr style =
        OdDbDimStyleTableRecord::castFrom(styleId.openObject(OdDbObject::kForWrite).get());
    counter->count = 0;
    style->setName(OdString(OD_T("Renamed")));
  }
  EXPECT_EQ(0, counter->count);

  // Another style takes the link over.
  OdDbDimStyleTableRecordPtr other = OdDbDimStyleTableRecord::createObject();
  other->setName(OdString(OD_T("Other")));
  OdDbObjectPtr table = db->getDimStyleTableId().openObject(OdDbObject::kForWrite);
  const OdDbObjectId otherId = add(other.get(), table->objectId());
  other.release();
  table.release();
  {
    OdDbFcfPtr open = OdDbFcf::castFrom(frameId.openObject(OdDbObject::kForWrite).get());
    open->setDimensionStyle(otherId);
    open->removeReactor(counter.get());
  }
  OdDbObjectPtr oldStyle = styleId.openObject();
  OdDbObjectPtr newStyle = otherId.openObject();
  EXPECT_FALSE(oldStyle->hasPersistentReactor(frameId));
  EXPECT_TRUE(newStyle->hasPersistentReactor(frameId));
}

// A new boundary's first close tells the hatch of its graphics; no watcher hangs on the hatch
// class, so the hatch stays as it is.
TEST_F(EvalWatcherTest, AHatchToldOfAChangedBoundaryStaysAsItIs)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2.0);
  const OdDbObjectId circleId = add(circle.get());
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setAssociative(true);
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  OdDbObjectIdArray ids;
  ids.append(circleId);
  const OdDbObjectId hatchId = add(hatch.get());
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, ids));
  hatch.release();
  ASSERT_TRUE(circle->hasPersistentReactor(hatchId));
  ASSERT_TRUE(circle->isModifiedGraphics());
  circle->setRadius(3.0);
  circle.release();
  OdDbHatchPtr after = OdDbHatch::castFrom(hatchId.openObject().get());
  EXPECT_TRUE(after->associative());
  EXPECT_EQ(1, after->numLoops());
  OdDbObjectIdArray still;
  after->getAssocObjIdsAt(0, still);
  EXPECT_EQ(1u, still.size());
}

}  // namespace odDbEvalWatcherTestFile
}  // namespace
