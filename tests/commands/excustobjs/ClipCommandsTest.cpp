// InvertImageClipBoundary, UnderlayClip and BlockRefClip through the scripted host.
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbUnderlayReference.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "tests/commands/excustobjs/ExCustObjsTestSupport.h"

namespace
{
namespace clipCommandsTestFile
{
using Lines = std::vector<std::string>;

// Runs three clip commands on entities placed in model space and reads the clip state back from
// the database. Each test appends its entities, queues one selection per request in the order the
// command asks, runs the command through promptsOf and reopens the entities by id. Selections
// often mix in an entity the command cannot use, which shows whether the walk passes over it,
// reports it or stops.
class ClipCommandsTest : public ExCustObjsTest
{
protected:
  OdDbObjectId append(OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db.get());
    return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendEntity(entity);
  }
  // A closed square polyline from (1,1) to (3,3).
  OdDbObjectId addSquare()
  {
    OdDbPolylinePtr square = OdDbPolyline::createObject();
    const OdGePoint2d corners[] = {OdGePoint2d(1, 1), OdGePoint2d(3, 1), OdGePoint2d(3, 3),
                                   OdGePoint2d(1, 3)};
    for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, corners[i]);
    square->setClosed(true);
    return append(square.get());
  }
  OdDbObjectId addLine()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    return append(line.get());
  }
  // Each call queues one set, and the sets are handed out in order. A command that asks for
  // underlays and then for polylines needs two calls in that order.
  void select(const std::vector<OdDbObjectId>& ids)
  {
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db.get());
    for (const OdDbObjectId& id : ids) set->append(id);
    host->io.selections.push_back(set);
  }
  // Returns just the prompts of this run, cut from the host's growing list. The printed lines are
  // handed back through the pointer, or dropped when it is null.
  Lines promptsOf(const char* command, std::initializer_list<const char*> answers, Lines* printed = nullptr)
  {
    const size_t asked = host->io.prompts.size();
    const Lines said = run(command, answers);
    if (printed) *printed = said;
    return Lines(host->io.prompts.begin() + long(asked), host->io.prompts.end());
  }
  template <class T>
  static OdSmartPtr<T> open(const OdDbObjectId& id)
  {
    // Opens for read. Callers use the result within one statement, so the entity is let go before
    // the next command runs.
    return T::castFrom(id.openObject().get());
  }
};

TEST_F(ClipCommandsTest, RasterImagesFlipTheirInvertedClip)
{
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  const OdDbObjectId id = append(image.get());
  image.release();
  const OdDbObjectId line = addLine();
  // Two passes, as the command has to toggle: the first sets the flag, the second clears it. A
  // command that could only set it would fail the second pass.
  for (const bool inverted : {true, false}) {
    select({id, line});
    EXPECT_EQ(Lines{"Select raster images:"}, promptsOf("InvertImageClipBoundary", {}));
    EXPECT_EQ(inverted, open<OdDbRasterImage>(id)->clipInverted());
  }
}

TEST_F(ClipCommandsTest, UnderlaysAreInvertedOrClippedByPolylines)
{
  OdDbPdfReferencePtr underlay = OdDbPdfReference::createObject();
  const OdDbObjectId id = append(underlay.get());
  underlay.release();
  const OdDbObjectId square = addSquare(), line = addLine();
  const char* question = "What to test [Invert/gen from Pline]:";
  select({id});
  EXPECT_EQ((Lines{"Select underlay:", question}), promptsOf("UnderlayClip", {"Invert"}));
  // This inversion is left on for the rest of the test, where the last check shows that neither
  // Pline run has reset it.
  EXPECT_TRUE(open<OdDbUnderlayReference>(id)->isClipInverted());

  Lines printed;
  select({id});
  select({square});
  EXPECT_EQ((Lines{"Select underlay:", question, "Select polyline:"}),
            promptsOf("UnderlayClip", {"Pline"}, &printed));
  EXPECT_EQ(Lines{"ok"}, printed);
  EXPECT_TRUE(open<OdDbUnderlayReference>(id)->isClipOn());
  // One boundary point per corner of the square; closing the polyline does not repeat the first
  // corner.
  EXPECT_EQ(4u, open<OdDbUnderlayReference>(id)->clipBoundary().size());
  // The last polyline decides: a line makes no boundary and switches clipping off.
  select({id});
  select({square, line});
  promptsOf("UnderlayClip", {"Pline"}, &printed);
  EXPECT_EQ((Lines{"ok", "error"}), printed);
  EXPECT_FALSE(open<OdDbUnderlayReference>(id)->isClipOn());
  EXPECT_TRUE(open<OdDbUnderlayReference>(id)->isClipInverted());
}

TEST_F(ClipCommandsTest, BlockReferencesWithoutAClipEndTheWalk)
{
  // Builds a reference in model space, with a clip if asked. The clip is a spatial filter two
  // dictionaries down: extension dictionary, "ACAD_FILTER", "SPATIAL".
  auto addReference = [this](bool clipped) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(db->getModelSpaceId());
    const OdDbObjectId id = append(reference.get());
    if (clipped) {
      reference->createExtensionDictionary();
      OdDbDictionaryPtr extension =
          OdDbDictionary::castFrom(reference->extensionDictionary().openObject(OdDbObject::kForWrite).get());
      OdDbDictionaryPtr filters = OdDbDictionary::createObject();
      // Each dictionary is put into its owner before anything is put into it, so the filter is
      // added to a dictionary that already has its place in the database.
      extension->setAt(OdString(u"ACAD_FILTER"), filters.get());
      OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
      filters->setAt(OdString(u"SPATIAL"), filter.get());
      OdGePoint2dArray points;
      // Three points, so that this boundary cannot be mistaken for the four-point one that the
      // square gives later.
      points.append(OdGePoint2d(-1, -1));
      points.append(OdGePoint2d(2, -1));
      points.append(OdGePoint2d(-1, 2));
      filter->defineClip(points, OdGeVector3d(0, 0, 1), 0.0, OdDbSpatialFilter::kNoPlane,
                         OdDbSpatialFilter::kNoPlane, true);
    }
    return id;
  };
  const OdDbObjectId plain = addReference(false), clipped = addReference(true);
  // Follows the same path back to the filter. No step checks for a missing entry, so it suits only
  // references built with a clip.
  auto filterOf = [](const OdDbObjectId& id) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(id.openObject().get());
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(reference->extensionDictionary().openObject().get());
    OdDbDictionaryPtr filters =
        OdDbDictionary::castFrom(extension->getAt(OdString(u"ACAD_FILTER")).openObject().get());
    return OdDbSpatialFilter::castFrom(filters->getAt(OdString(u"SPATIAL")).openObject().get());
  };
  // The unclipped reference comes first and ends the command: the question is not asked, and the
  // clipped one behind it stays as it was.
  select({plain, clipped});
  EXPECT_EQ(Lines{"Select block reference:"}, promptsOf("BlockRefClip", {"Invert"}));
  EXPECT_FALSE(filterOf(clipped)->isInverted());

  const char* question = "What to test [Invert/gen from Pline]:";
  select({clipped});
  EXPECT_EQ((Lines{"Select block reference:", question}), promptsOf("BlockRefClip", {"Invert"}));
  EXPECT_TRUE(filterOf(clipped)->isInverted());
  EXPECT_EQ(3u, filterOf(clipped)->boundaryPoints().size());

  Lines printed;
  const OdDbObjectId square = addSquare(), line = addLine();
  select({clipped});
  // The reverse of the underlay case: the line fails first, yet the walk goes on and the square
  // still sets the boundary.
  select({line, square});
  EXPECT_EQ((Lines{"Select block reference:", question, "Select polyline:"}),
            promptsOf("BlockRefClip", {"Pline"}, &printed));
  EXPECT_EQ((Lines{"error", "ok"}), printed);
  EXPECT_EQ(4u, filterOf(clipped)->boundaryPoints().size());
  // The new boundary replaces the three points but keeps the inversion made by the run before.
  EXPECT_TRUE(filterOf(clipped)->isInverted());
}
}  // namespace clipCommandsTestFile
}  // namespace
