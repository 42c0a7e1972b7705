// Block references and grids selected through the cache, in views that replay its metafiles
// and views that draw from it: the selection reports what it reports without the cache, the
// attribute with its path and number where it is hit, a plain reference's block entities with
// their paths on the block's lines (a grid: the grid), nothing in empty space; a grid in every
// cell, with the same paths and markers as without the cache.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "tests/graphics/files/GridDrawing.h"

namespace attributeselection
{
// A replaying view that keeps every reference's contents for the reference alone.
class PrivateReplayView : public ReplayView
{
public:
  bool supportSharedReferences() const override { return false; }
};

using PrivateReplayDevice = ViewDevice<PrivateReplayView>;

// A view that draws from the cache's metafiles and keeps every reference's contents for the
// reference alone.
class PrivateView : public OdGsBaseVectorizeView
{
public:
  bool supportSharedReferences() const override { return false; }
};

using PrivateDevice = ViewDevice<PrivateView>;

// Every hit as its path from the top drawable down: each level's id and selection marker.
class PathReactor : public OdGsSelectionReactor
{
public:
  using Level = std::pair<OdDbStub*, OdGsMarker>;
  std::vector<std::vector<Level>> hits;
  OdUInt32 selected(const OdGiPathNode& path, const OdGiViewport&) override
  {
    std::vector<Level> levels;
    for (const OdGiPathNode* node = &path; node; node = node->parent())
      levels.insert(levels.begin(), Level(node->persistentDrawableId(), node->selectionMarker()));
    hits.push_back(levels);
    return kContinue;
  }
  bool selected(const OdGiDrawableDesc& desc) override
  {
    hits.push_back({Level(desc.persistId, -2)});
    return true;
  }
};

// The ids of the paths a window about the point (its half side in the drawing's units) hits.
std::vector<std::vector<OdDbStub*>> idPaths(const RefView& v, const OdGePoint3d& at, double halfInUnits = 0.1);

// The paths, with their markers, that a window about the point (its half side in the drawing's
// units) selects in the mode.
std::vector<std::vector<PathReactor::Level>> pathsAt(const RefView& v, const OdGePoint3d& at,
                                                     double halfInUnits, int mode = OdGiSelectProc::kCrossing)
{
  const OdGeMatrix3d toDevice = v.view->worldToDeviceMatrix();
  const OdGePoint3d d = toDevice * at;
  const double half = (toDevice * (at + OdGeVector3d(halfInUnits, 0, 0)) - d).length();
  const OdGePoint2d window[2] = {OdGePoint2d(d.x - half, d.y - half), OdGePoint2d(d.x + half, d.y + half)};
  PathReactor reactor;
  v.view->select(window, 2, &reactor, mode);
  return reactor.hits;
}

std::vector<std::vector<OdDbStub*>> idPaths(const RefView& v, const OdGePoint3d& at, double halfInUnits)
{
  std::vector<std::vector<OdDbStub*>> paths;
  for (const auto& hit : pathsAt(v, at, halfInUnits)) {
    paths.emplace_back();
    for (const PathReactor::Level& level : hit) paths.back().push_back(level.first);
  }
  return paths;
}

OdDbObjectId addAttribute(RefDrawing& d, const OdDbObjectId& referenceId, const OdGePoint3d& at)
{
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setDatabaseDefaults(d.db.get());
  attribute->setTag(OD_T("TAG"));
  attribute->setTextString(OD_T("WWW"));
  attribute->setPosition(at);
  attribute->setHeight(0.5);
  return d.open(referenceId)->appendAttribute(attribute.get());
}

enum class Kind { kShared, kPrivate, kOwnDraw, kGridOnce, kGridCells };

struct Case
{
  const char* name;
  Kind kind;
  bool nested = false;   // the block holds a reference to the block of lines, not the lines
  bool drawing = false;  // the cached view draws from the cache instead of replaying it
};

// For each kind of reference, a window on its second attribute, on its block's line and on
// empty space selects in the replaying cached view (a grid's also in a view drawing from the
// cache) what it selects without the cache; a grid's second cell too, where every hit has the
// path and markers it has without the cache; a grid whose block holds a reference to the block
// of lines is hit on a line with the line's path.
TEST(GraphicsCacheAttributeSelection, AnAttributeIsSelectedAsWithoutTheCache)
{
  const Case cases[] = {
      {"a reference sharing its contents", Kind::kShared},
      {"a reference keeping its contents", Kind::kPrivate},
      {"an annotative reference: drawn by its own draw", Kind::kOwnDraw},
      {"a grid drawn once", Kind::kGridOnce},
      {"a grid drawn cell by cell: clipped about all of it", Kind::kGridCells},
      {"a grid drawn once, in a view drawing from the cache", Kind::kGridOnce, false, true},
      {"a grid drawn cell by cell, in a view drawing from the cache", Kind::kGridCells, false, true},
      {"a grid drawn once, nesting a reference", Kind::kGridOnce, true},
      {"a grid drawn cell by cell, nesting a reference", Kind::kGridCells, true},
      {"a grid drawn once, nesting a reference, in a drawing view", Kind::kGridOnce, true, true},
      {"a grid drawn cell by cell, nesting a reference, in a drawing view", Kind::kGridCells, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefDrawing d;
    const OdDbObjectId part = d.block(OD_T("PART"), 2);
    OdDbObjectId shown = part;
    if (c.nested) {
      shown = d.block(OD_T("OUTER"), 0);
      d.reference(part, OdGePoint3d(0, 0, 0), shown);
    }
    if (c.kind == Kind::kOwnDraw) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(part.openObject(OdDbObject::kForWrite).get());
      ASSERT_EQ(eOk, odDbAnnotativeObjectPE(block.get())->setAnnotative(block.get(), true));
    }
    OdDbObjectId reference;
    const bool isGrid = c.kind == Kind::kGridOnce || c.kind == Kind::kGridCells;
    if (isGrid) {
      OdDbMInsertBlockPtr grid = appendGrid(d, shown, OdGePoint3d(2, 2, 0), 2, 1, 8.0, 5.0);
      reference = grid->objectId();
      if (c.kind == Kind::kGridCells) clipToRectangle(*grid, OdGePoint2d(-1, -1), OdGePoint2d(16, 10));
      grid.release();
    } else {
      reference = d.reference(part, OdGePoint3d(2, 2, 0));
    }
    const OdDbObjectId first = addAttribute(d, reference, OdGePoint3d(2, 4, 0));
    const OdDbObjectId second = addAttribute(d, reference, OdGePoint3d(2, 6, 0));
    RefView plain, cached;
    if (c.kind == Kind::kPrivate)
      cached.device = OdRxObjectImpl<PrivateReplayDevice>::createObject().get();
    else if (!c.drawing)
      cached.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
    ASSERT_TRUE(plain.setUp(d, false));
    ASSERT_TRUE(cached.setUp(d));
    plain.draw();
    cached.draw();
    ASSERT_NE(nullptr, cached.node(reference));
    if (isGrid) {
      const auto* gridNode = dynamic_cast<const OdGsMInsertBlockNode*>(cached.node(reference));
      ASSERT_NE(nullptr, gridNode);
      EXPECT_EQ(c.kind == Kind::kGridCells, gridNode->cells() != nullptr) << "drawn cell by cell";
    }
    // On the second attribute's text, on the first's, on the block's first line, and away.
    const OdGePoint3d points[] = {OdGePoint3d(2.3, 6.25, 0), OdGePoint3d(2.3, 4.25, 0), OdGePoint3d(3, 2.25, 0),
                                  OdGePoint3d(7, 9, 0)};
    // The attributes and empty space report the same drawables, and so does the block's line in
    // a reference (a grid reports the grid).
    for (const OdGePoint3d& p : points) {
      SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
      EXPECT_EQ(selectAt(plain, p, 1.5), selectAt(cached, p, 1.5)) << "the drawables reported";
    }
    // Hit on an attribute: its path is the reference's, then its own.
    for (const OdGePoint3d& p : {points[0], points[1]}) {
      SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
      EXPECT_EQ(idPaths(plain, p), idPaths(cached, p));
    }
    if (c.kind == Kind::kOwnDraw) continue;
    EXPECT_EQ((std::vector<OdDbStub*>{second.stub()}), selectAt(cached, points[0], 1.5));
    EXPECT_EQ((std::vector<OdDbStub*>{first.stub()}), selectAt(cached, points[1], 1.5));
    EXPECT_EQ(isGrid && !c.nested ? std::vector<OdDbStub*>{reference.stub()} : d.entities(part),
              selectAt(cached, points[2], 1.5));
    EXPECT_TRUE(selectAt(cached, points[3], 1.5).empty());
    if (!isGrid) continue;
    // A grid draws its block's entities in place and numbers no attribute: in both cells every
    // hit has the path and markers it has without the cache, an attribute hit once.
    const OdGeVector3d nextCell(8, 0, 0);
    for (const OdGePoint3d& p : {points[0], points[1], points[2], points[0] + nextCell, points[1] + nextCell,
                                 points[2] + nextCell, points[3] + nextCell}) {
      SCOPED_TRACE(::testing::Message() << "in the grid at " << p.x << ", " << p.y);
      EXPECT_EQ(pathsAt(plain, p, 0.1), pathsAt(cached, p, 0.1));
    }
    const auto secondCell = pathsAt(cached, points[0] + nextCell, 0.1);
    ASSERT_EQ(size_t(1), secondCell.size());
    EXPECT_EQ(second.stub(), secondCell[0].back().first) << "the second cell's attribute";
    // On the block's line, in both cells: the drawing, the grid and, when its block nests the
    // reference, the line of the inner block, hit once.
    const std::vector<OdDbStub*> lines = d.entities(part);
    for (const OdGePoint3d& p : {points[2], points[2] + nextCell}) {
      SCOPED_TRACE(::testing::Message() << "on the line at " << p.x << ", " << p.y);
      const auto onLine = pathsAt(cached, p, 0.05);
      ASSERT_EQ(size_t(1), onLine.size());
      ASSERT_EQ(c.nested ? 3u : 2u, onLine.front().size()) << "drawing, grid(, line)";
      EXPECT_EQ(reference.stub(), onLine.front()[1].first);
      if (c.nested) {
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), onLine.front().back().first));
      }
      EXPECT_EQ(c.nested ? lines : std::vector<OdDbStub*>{reference.stub()}, selectAt(cached, p, 1.5));
    }
  }
}

// A grid without attributes, drawn once or cell by cell, in a replaying view and in a view
// drawing from the cache: while its block holds only its own line, the grid is selected through
// its recordings (the path: drawing, grid); once a reference to a block of lines joins its
// block, the grid is drawn anew for selection, and a window on a nested line reports the path and
// markers a view without the cache reports (drawing, grid, line) and the nested block's entities.
TEST(GraphicsCacheAttributeSelection, AGridWhoseBlockGainsAReferenceIsSelectedAsWithoutTheCache)
{
  for (const bool clipped : {false, true})
    for (const bool drawing : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (clipped ? "cell by cell" : "drawn once") << ", "
                                        << (drawing ? "a view drawing from the cache" : "a replaying view"));
      RefDrawing d;
      const OdDbObjectId part = d.block(OD_T("PART"), 2);
      const OdDbObjectId holder = d.block(OD_T("HOLDER"), 0);
      d.line(holder, OdGePoint3d(0, 3, 0), OdGePoint3d(2, 3, 0));
      OdDbMInsertBlockPtr insert = appendGrid(d, holder, OdGePoint3d(2, 2, 0), 2, 1, 8.0, 5.0);
      if (clipped) clipToRectangle(*insert, OdGePoint2d(-1, -1), OdGePoint2d(16, 10));
      const OdDbObjectId grid = insert->objectId();
      insert.release();
      RefView plain, cached;
      if (!drawing) cached.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
      ASSERT_TRUE(plain.setUp(d, false));
      ASSERT_TRUE(cached.setUp(d));
      const auto drawBoth = [&] {
        plain.draw();
        cached.draw();
      };
      drawBoth();
      const auto* node = dynamic_cast<OdGsMInsertBlockNode*>(cached.node(grid));
      ASSERT_NE(nullptr, node);
      EXPECT_EQ(clipped, node->cells() != nullptr) << "drawn cell by cell";
      // On the holder's own line, in the second cell; on the nested block's first line, in it.
      const OdGePoint3d onOwnLine(11, 5, 0), onNestedLine(11, 2.25, 0);
      const auto ownPaths = pathsAt(cached, onOwnLine, 0.05);
      ASSERT_EQ(size_t(1), ownPaths.size());
      EXPECT_EQ(size_t(2), ownPaths.front().size()) << "drawing, grid";
      EXPECT_EQ(pathsAt(plain, onOwnLine, 0.05), ownPaths);
      EXPECT_TRUE(pathsAt(cached, onNestedLine, 0.05).empty());
      d.reference(part, OdGePoint3d(0, 0, 0), holder);
      drawBoth();
      const auto nestedPaths = pathsAt(cached, onNestedLine, 0.05);
      ASSERT_EQ(size_t(1), nestedPaths.size());
      ASSERT_EQ(size_t(3), nestedPaths.front().size()) << "drawing, grid, line";
      EXPECT_EQ(grid.stub(), nestedPaths.front()[1].first);
      const std::vector<OdDbStub*> lines = d.entities(part);
      EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), nestedPaths.front().back().first));
      EXPECT_EQ(pathsAt(plain, onNestedLine, 0.05), nestedPaths) << "paths and markers";
      EXPECT_EQ(lines, selectAt(cached, onNestedLine, 1.5));
      EXPECT_EQ(selectAt(plain, onNestedLine, 1.5), selectAt(cached, onNestedLine, 1.5));
      EXPECT_EQ(pathsAt(plain, onOwnLine, 0.05), pathsAt(cached, onOwnLine, 0.05)) << "the holder's own line";
    }
}

enum class Drawn { kPlain, kNested, kClipped };
enum class Selecting { kReplaying, kReplayingPrivate, kDrawing, kDrawingPrivate };

struct PlainCase
{
  const char* name;
  Drawn drawn;
  Selecting selecting;
};

// A plain reference (its block's lines, or a reference to that block inside its block; clipped
// to its block's unit square or not) with two attributes, selected through the cache in each
// kind of view: crossing windows on each attribute, on the block's lines (inside the clip and
// where it hides them), on empty space, and a window about the whole reference report the same
// paths, with the same markers at every level, as a view without the cache; the plain reports
// name the same drawables.
TEST(GraphicsCacheAttributeSelection, APlainReferenceIsSelectedAsWithoutTheCache)
{
  const PlainCase cases[] = {
      {"shared contents, a replaying view", Drawn::kPlain, Selecting::kReplaying},
      {"private contents, a replaying view", Drawn::kPlain, Selecting::kReplayingPrivate},
      {"shared contents, a view drawing from the cache", Drawn::kPlain, Selecting::kDrawing},
      {"private contents, a view drawing from the cache", Drawn::kPlain, Selecting::kDrawingPrivate},
      {"a nested reference, a replaying view", Drawn::kNested, Selecting::kReplaying},
      {"a nested reference, a view drawing from the cache", Drawn::kNested, Selecting::kDrawing},
      {"a clipped reference, a replaying view", Drawn::kClipped, Selecting::kReplaying},
      {"a clipped reference, a view drawing from the cache", Drawn::kClipped, Selecting::kDrawing},
  };
  struct Window
  {
    const char* name;
    OdGePoint3d at;
    double half;
    int mode;
    bool hits, hitsClipped;  // without the cache something is reported (the reference clipped)
  };
  const Window windows[] = {
      {"on the second attribute", OdGePoint3d(2.3, 6.25, 0), 0.1, OdGiSelectProc::kCrossing, true, false},
      {"on the first attribute", OdGePoint3d(2.3, 4.25, 0), 0.1, OdGiSelectProc::kCrossing, true, false},
      {"on the block's lines", OdGePoint3d(2.5, 2.17, 0), 0.1, OdGiSelectProc::kCrossing, true, true},
      {"on the lines where a clip hides them", OdGePoint3d(3.5, 2.42, 0), 0.1, OdGiSelectProc::kCrossing,
       true, false},
      {"on empty space", OdGePoint3d(7, 9, 0), 0.1, OdGiSelectProc::kCrossing, false, false},
      {"a window about the whole reference", OdGePoint3d(3, 4.5, 0), 3.0, OdGiSelectProc::kWindow, true,
       true},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefDrawing d;
    const OdDbObjectId part = d.block(OD_T("PART"), 2);
    OdDbObjectId shown = part;
    if (c.drawn == Drawn::kNested) {
      shown = d.block(OD_T("OUTER"), 0);
      d.reference(part, OdGePoint3d(0, 0, 0), shown);
    }
    const OdDbObjectId reference = d.reference(shown, OdGePoint3d(2, 2, 0));
    if (c.drawn == Drawn::kClipped) clipReference(*d.open(reference));
    addAttribute(d, reference, OdGePoint3d(2, 4, 0));
    addAttribute(d, reference, OdGePoint3d(2, 6, 0));
    RefView plain, cached;
    switch (c.selecting) {
      case Selecting::kReplaying:
        cached.device = OdRxObjectImpl<ReplayDevice>::createObject().get();
        break;
      case Selecting::kReplayingPrivate:
        cached.device = OdRxObjectImpl<PrivateReplayDevice>::createObject().get();
        break;
      case Selecting::kDrawing:
        break;
      case Selecting::kDrawingPrivate:
        cached.device = OdRxObjectImpl<PrivateDevice>::createObject().get();
        break;
    }
    ASSERT_TRUE(plain.setUp(d, false));
    ASSERT_TRUE(cached.setUp(d));
    plain.draw();
    cached.draw();
    ASSERT_NE(nullptr, cached.node(reference));
    const bool shared = c.selecting == Selecting::kReplaying || c.selecting == Selecting::kDrawing;
    if (c.drawn == Drawn::kPlain) {
      EXPECT_EQ(shared, cached.definition(reference) != nullptr) << "the contents as named";
    }
    const OdGiGeometryMetafile* recording =
        cached.node(reference)->metafileFor(cached.view, cached.view->cacheEpoch());
    ASSERT_NE(nullptr, recording);
    for (const Window& w : windows) {
      SCOPED_TRACE(w.name);
      const auto expected = pathsAt(plain, w.at, w.half, w.mode);
      EXPECT_EQ(c.drawn == Drawn::kClipped ? w.hitsClipped : w.hits, !expected.empty())
          << "without the cache";
      EXPECT_EQ(expected, pathsAt(cached, w.at, w.half, w.mode)) << "paths and markers";
      const OdGePoint3d corner = cached.view->worldToDeviceMatrix() * w.at;
      const double half =
          (cached.view->worldToDeviceMatrix() * (w.at + OdGeVector3d(w.half, 0, 0)) - corner).length();
      EXPECT_EQ(selectAt(plain, w.at, half, w.mode), selectAt(cached, w.at, half, w.mode))
          << "the drawables reported";
    }
    EXPECT_EQ(recording, cached.node(reference)->metafileFor(cached.view, cached.view->cacheEpoch()))
        << "the reference's recording stays";
    // Hit on the lines, the path ends in an entity of the block shown (nested: of the inner one).
    const auto onLines = pathsAt(cached, windows[2].at, windows[2].half);
    ASSERT_FALSE(onLines.empty());
    const std::vector<OdDbStub*> lines = d.entities(part);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), onLines.front().back().first));
    EXPECT_EQ(c.drawn == Drawn::kNested ? 4u : 3u, onLines.front().size()) << "drawing, reference(s), line";
  }
}
}  // namespace attributeselection
