// A multiple insert's node over a real drawing: the box of a grid drawn once is the union of the
// boxes its cells have as references of their own (mirrored too, and holding its attributes in
// every cell); its play moves the first cell's contents to
// every cell (in mode 2 to the corner cells alone), a grid drawn cell by cell plays its cells
// where they are, and without the grid's data nothing of the grid plays while the insert's own
// recording is still hit; a grid with an attribute has a node and is selected on its block as
// without the cache; a clipped grid's further cells keep attribute chains of their own; a grid's
// attributes drawn again alone, cell by cell or once, replace what its recording kept of them;
// a grid inside a block draws every cell's attribute in its cell through a reference to the block.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiClipPushed.h"
#include "graphics/gs/OdGsMInsertBlockNode.h"
#include "tests/graphics/files/GridDrawing.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace graphicsCacheMInsertGridTestFile {

namespace
{
// Where the block's origin lies in cell (r, c) of a grid turned by the rotation.
OdGePoint3d cellOrigin(int r, int c, double rotation)
{
  return OdGePoint3d(2, 2, 0) + OdGeVector3d(6.0 * c, 5.0 * r, 0).rotateBy(rotation, OdGeVector3d::kZAxis);
}

// An attribute "TAG", 0.5 high, at a place of the drawing, given to the insert (the grid's).
void addTagAttribute(RefDrawing& d, const OdDbObjectId& insert, const OdGePoint3d& position)
{
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setDatabaseDefaults(d.db.get());
  attribute->setTag(OD_T("TAG"));
  attribute->setTextString(OD_T("TAG"));
  attribute->setHeight(0.5);
  attribute->setPosition(position);
  d.open(insert)->appendAttribute(attribute.get());
}

void addAttribute(GridDrawing& g, const OdGePoint3d& position) { addTagAttribute(g.d, g.grid, position); }

// The grid drawn through the cache and in the view without it: the device shows the same.
void expectDrawnAsPlain(GridDrawing& g, RefView& plain, const char* when)
{
  SCOPED_TRACE(when);
  for (RefView* v : {&g.c, &plain}) v->draw();
  EXPECT_FALSE(plain.device->m_terminal.points.empty());
  EXPECT_TRUE(plain.device->m_terminal.points == g.c.device->m_terminal.points) << "drawn as without the cache";
}

void expectSameBox(const OdGeExtents3d& expected, const OdGeExtents3d& actual)
{
  const OdGeTolerance tol = {1e-9, 1e-9};
  EXPECT_TRUE(expected.minPoint().isEqualTo(actual.minPoint(), tol))
      << expected.minPoint().x << " " << expected.minPoint().y << " / " << actual.minPoint().x << " "
      << actual.minPoint().y;
  EXPECT_TRUE(expected.maxPoint().isEqualTo(actual.maxPoint(), tol))
      << expected.maxPoint().x << " " << expected.maxPoint().y << " / " << actual.maxPoint().x << " "
      << actual.maxPoint().y;
}
}  // namespace

// Drawn once, a grid's box is that of its first cell carried to the corner cells: the same box
// as the union of the boxes of references placed as its cells, turned as it is. Seen from
// aside, that is tighter than the box of the whole grid's view box taken back to the world.
TEST(GraphicsCacheMInsertGrid, AGridsBoxIsTheUnionOfItsCellsBoxes)
{
  struct Case
  {
    const char* what;
    int columns, rows;
    double rotation;
    bool aside;
  };
  const Case cases[] = {
      {"one cell", 1, 1, 0.3, false},
      {"5 columns, 4 rows, turned", 5, 4, 0.3, false},
      {"one column of 4 rows", 1, 4, 0.0, false},
      {"5 columns in one row, turned back", 5, 1, -1.1, false},
      {"5 columns, 4 rows, seen from aside", 5, 4, 0.3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GridDrawing g(false, k.columns, k.rows, k.rotation);
    std::vector<OdDbObjectId> cells;
    for (int r = 0; r < k.rows; ++r)
      for (int c = 0; c < k.columns; ++c) {
        cells.push_back(g.d.reference(g.block, cellOrigin(r, c, k.rotation)));
        g.d.open(cells.back())->setRotation(k.rotation);
      }
    if (k.aside) {
      ASSERT_TRUE(g.c.setUp(g.d));
      g.c.helper->viewAt(0)->setView(OdGePoint3d(30, -20, 25), OdGePoint3d(10, 5, 0), OdGeVector3d::kZAxis, 80, 60);
      g.c.draw();
      ASSERT_NE(nullptr, g.node());
    } else {
      ASSERT_TRUE(g.draw());
    }
    ASSERT_EQ(nullptr, g.node()->cells()) << "drawn once";
    OdGeExtents3d united, grid, first;
    for (const OdDbObjectId& id : cells) {
      OdGeExtents3d box;
      ASSERT_TRUE(g.c.node(id)->extents(box));
      united.addExt(box);
    }
    ASSERT_TRUE(g.c.node(cells.front())->extents(first));
    ASSERT_TRUE(g.node()->extents(grid));
    expectSameBox(united, grid);
    if (cells.size() == 1) expectSameBox(first, grid);
  }
}

// Drawn once, a grid's box holds what every cell draws: mirrored (the spacing stays in the
// drawing's units: the cells go the same way, each mirrored), and with an attribute lying apart
// from the block's geometry, in every cell. A view that shows nothing but the attribute of the
// last cell still draws it, as a view without the cache does.
TEST(GraphicsCacheMInsertGrid, AGridsBoxHoldsEveryCellMirroredAndWithAnAttributeApart)
{
  struct Case
  {
    const char* what;
    double xScale;
    bool attribute;
  };
  const Case cases[] = {
      {"mirrored", -1.0, false},
      {"an attribute apart", 1.0, true},
      {"mirrored, an attribute apart", -1.0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GridDrawing g;
    g.d.open(g.grid)->setScaleFactors(OdGeScale3d(k.xScale, 1, 1));
    // The attribute's place in the block: left of the block's lines, below the next row.
    const OdGeVector3d inBlock(-4.0, -3.0, 0);
    if (k.attribute) addAttribute(g, OdGePoint3d(2 + k.xScale * inBlock.x, 2 + inBlock.y, 0));
    std::vector<OdDbObjectId> cells;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        cells.push_back(g.d.reference(g.block, OdGePoint3d(2 + 6.0 * c, 2 + 5.0 * r, 0)));
        g.d.open(cells.back())->setScaleFactors(OdGeScale3d(k.xScale, 1, 1));
      }
    ASSERT_TRUE(g.draw());
    ASSERT_EQ(nullptr, g.node()->cells()) << "drawn once";
    OdGeExtents3d united, grid;
    for (const OdDbObjectId& id : cells) {
      OdGeExtents3d box;
      ASSERT_TRUE(g.c.node(id)->extents(box));
      united.addExt(box);
    }
    // The attribute's text starts at its position in each cell and rises by its height.
    const OdGePoint3d lastText(2 + k.xScale * inBlock.x + 12.0 + 0.1, 2 + inBlock.y + 5.0 + 0.3, 0);
    if (k.attribute) {
      united.addPoint(OdGePoint3d(2 + k.xScale * inBlock.x + 0.1, 2 + inBlock.y + 0.1, 0));
      united.addPoint(lastText);
    }
    ASSERT_TRUE(g.node()->extents(grid));
    EXPECT_TRUE(grid.contains(united, OdGeTolerance{1e-9, 1e-9}))
        << grid.minPoint().x << " " << grid.minPoint().y << " " << grid.maxPoint().x << " " << grid.maxPoint().y;
    if (!k.attribute) expectSameBox(united, grid);
    if (!k.attribute) continue;
    RefView plain;
    ASSERT_TRUE(plain.setUp(g.d, false));
    for (RefView* v : {&g.c, &plain}) {
      v->helper->viewAt(0)->setView(lastText + OdGeVector3d(0, 0, 10), lastText, OdGeVector3d::kYAxis, 0.4, 0.4);
      v->draw();
    }
    EXPECT_FALSE(plain.device->m_terminal.points.empty()) << "the attribute is in view";
    EXPECT_TRUE(plain.device->m_terminal.points == g.c.device->m_terminal.points) << "drawn as without the cache";
  }
}

namespace
{
// Contents that note the model transform and the mode of each play.
class PlayedContents : public NotingImpl
{
public:
  std::vector<OdGeMatrix3d> under;
  std::vector<int> modes;
  void playSubitems(OdGsBaseVectorizeView& view, int mode) override
  {
    under.push_back(view.getModelToWorldTransform());
    modes.push_back(mode);
  }
};

struct Cell
{
  int r, c;
};
}  // namespace

// Drawn once, the grid plays the contents of its first cell in each cell, row by row, moved
// there on the model transform and through the output hooks (purpose 0); in mode 2 only the
// corner cells play: a 5 by 4 grid its four corners, a 1 by 4 grid rows 0 and 3 of its column.
TEST(GraphicsCacheMInsertGrid, DrawnOnceTheGridPlaysItsCellsAndInMode2ItsCornersAlone)
{
  struct Case
  {
    const char* what;
    int columns, rows, mode;
    std::vector<Cell> played;
  };
  const Case cases[] = {
      {"5 by 4 in mode 2", 5, 4, 2, {{0, 0}, {0, 4}, {3, 0}, {3, 4}}},
      {"1 by 4 in mode 2", 1, 4, 2, {{0, 0}, {3, 0}}},
      {"one cell in mode 2", 1, 1, 2, {{0, 0}}},
      {"3 by 2 in mode 1", 3, 2, 1, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
  };
  const double rotation = 0.3;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GridDrawing g(false, k.columns, k.rows, rotation);
    ASSERT_TRUE(g.draw());
    OdGsMInsertBlockNode* node = g.node();
    auto* contents = new PlayedContents;
    node->setImpl(contents);
    ReplayView& view = g.view();
    view.pushed.clear();
    view.popped.clear();
    EXPECT_TRUE(node->playMetafile(view, k.mode));
    ASSERT_EQ(k.played.size(), contents->under.size());
    ASSERT_EQ(k.played.size(), view.pushed.size());
    EXPECT_EQ(std::vector<int>(k.played.size(), 0), view.popped);
    EXPECT_EQ(std::vector<int>(k.played.size(), k.mode), contents->modes);
    for (size_t i = 0; i < k.played.size(); ++i) {
      const Cell& at = k.played[i];
      SCOPED_TRACE(::testing::Message() << "cell " << at.r << ", " << at.c);
      const OdGeMatrix3d move =
          OdGeMatrix3d::translation(cellOrigin(at.r, at.c, rotation) - cellOrigin(0, 0, rotation));
      EXPECT_TRUE(contents->under[i].isEqualTo(move));
      EXPECT_TRUE(view.pushed[i].first.isEqualTo(move));
      EXPECT_EQ(0, view.pushed[i].second);
    }
    EXPECT_TRUE(view.getModelToWorldTransform().isEqualTo(OdGeMatrix3d::kIdentity)) << "every move popped";
    node->setImpl(nullptr);
  }
}

// A clipped grid keeps its cells: each plays where it was drawn, none moved from the first.
TEST(GraphicsCacheMInsertGrid, DrawnCellByCellTheGridPlaysItsCellsUnmoved)
{
  GridDrawing g(true);
  ASSERT_TRUE(g.draw());
  OdGsMInsertBlockNode* node = g.node();
  ASSERT_NE(nullptr, node->cells());
  ReplayView& view = g.view();
  view.pushed.clear();
  EXPECT_TRUE(node->playMetafile(view, 2));
  EXPECT_TRUE(view.pushed.empty());
}

// Without the grid's data (no accessor) the grid plays nothing of its cells and its selection
// tests none of its contents, while the insert's own recording is still hit.
TEST(GraphicsCacheMInsertGrid, WithoutGridDataNothingOfTheGridPlays)
{
  GridDrawing g;
  ASSERT_TRUE(g.draw());
  OdGsMInsertBlockNode* node = g.node();
  auto* contents = new PlayedContents;
  node->setImpl(contents);
  g.c.model->setMInsertAccessor(nullptr);
  ReplayView& view = g.view();
  view.pushed.clear();
  EXPECT_FALSE(node->playMetafile(view, 1));
  EXPECT_FALSE(node->playMetafile(view, 2));
  EXPECT_TRUE(contents->under.empty());
  EXPECT_EQ((std::vector<OdDbStub*>{g.grid.stub()}), selectAt(g.c, GridDrawing::onLine(1, 1)));
  EXPECT_FALSE(missed(node));
  EXPECT_TRUE(view.pushed.empty()) << "no cell is moved";
  node->setImpl(nullptr);
}

// A grid with an attribute has a node and is selected on its block in a view that replays the
// cache's metafiles as in a view without the cache: in its first and its last cell, and not
// between its cells.
TEST(GraphicsCacheMInsertGrid, AGridWithAnAttributeIsSelectedOnItsBlockAsWithoutTheCache)
{
  GridDrawing g;
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(2.5, 0.2, 0)));
  ASSERT_TRUE(g.draw());
  ASSERT_NE(nullptr, g.node()->firstAttribute());
  RefView plain;
  ASSERT_TRUE(plain.setUp(g.d, false));
  plain.draw();
  const OdGePoint3d points[] = {GridDrawing::onLine(0, 0), GridDrawing::onLine(1, 2),
                                GridDrawing::at(0, 1, OdGePoint3d(1, 2.5, 0))};
  for (const OdGePoint3d& p : points) {
    SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
    EXPECT_EQ(selectAt(plain, p), selectAt(g.c, p));
  }
  EXPECT_EQ((std::vector<OdDbStub*>{g.grid.stub()}), selectAt(g.c, GridDrawing::onLine(1, 2)));
}

// A clipped grid with an attribute inside the clip and one outside it is drawn cell by cell
// with its attributes and draws as without the cache: at its first draw, redrawn from the
// cache, after a change of an attribute (its nodes kept) and after one more attribute (its
// nodes chained anew); it is selected as without the cache.
TEST(GraphicsCacheMInsertGrid, AClippedGridWithAttributesDrawsAsWithoutTheCache)
{
  GridDrawing g(true);
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(0.2, 0.3, 0)));
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(3, 3, 0)));
  ASSERT_TRUE(g.c.setUp(g.d));
  RefView plain;
  ASSERT_TRUE(plain.setUp(g.d, false));
  const auto expectAsPlain = [&](const char* when) { expectDrawnAsPlain(g, plain, when); };
  expectAsPlain("first draw");
  ASSERT_NE(nullptr, g.node());
  ASSERT_NE(nullptr, g.node()->cells()) << "drawn cell by cell";
  EXPECT_EQ(size_t(6), g.node()->cells()->size());
  ASSERT_NE(nullptr, g.node()->firstAttribute());
  expectAsPlain("redrawn");
  // Selected as without the cache: on the block's line inside the clip (the block's unit
  // square, where the first cell lies), and not where the clip cut away: the line beyond the
  // square, another cell, the attribute outside, in the first cell and in a further one.
  const OdGePoint3d points[] = {GridDrawing::onLine(0, 0, 0.5), GridDrawing::onLine(0, 0, 1.8),
                                GridDrawing::onLine(1, 2, 0.5), GridDrawing::at(0, 0, OdGePoint3d(3.1, 3.2, 0)),
                                GridDrawing::at(1, 2, OdGePoint3d(3.1, 3.2, 0))};
  for (const OdGePoint3d& p : points) {
    SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
    EXPECT_EQ(selectAt(plain, p), selectAt(g.c, p));
  }
  OdDbObjectIteratorPtr it = g.d.open(g.grid)->attributeIterator();
  ASSERT_FALSE(it->done());
  const auto chain = [&] {
    std::vector<OdGsEntityNode*> nodes;
    for (OdGsEntityNode* a = g.node()->firstAttribute(); a; a = a->nextAttribute()) nodes.push_back(a);
    return nodes;
  };
  const std::vector<OdGsEntityNode*> before = chain();
  ASSERT_EQ(size_t(2), before.size());
  // Invalidated with as many attributes as nodes, the grid keeps the nodes, invalidated.
  g.node()->invalidate();
  EXPECT_TRUE(before == chain()) << "as many attributes: their nodes stay";
  for (OdGsEntityNode* a : chain()) EXPECT_EQ(nullptr, a->metafileFor(g.c.view, g.c.view->cacheEpoch()));
  expectAsPlain("invalidated");
  OdDbAttribute::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get())->setTextString(OD_T("XYZ"));
  expectAsPlain("an attribute changed");
  // One more attribute than nodes: the nodes go, and the next draw chains every attribute.
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(0.6, 0.1, 0)));
  EXPECT_TRUE(chain().empty()) << "another number of attributes: their nodes go";
  expectAsPlain("an attribute added");
  EXPECT_EQ(size_t(3), chain().size());
}

// The attributes' nodes a clipped grid let go of when it got another attribute go with the
// grid's node when the grid is erased before it is drawn again: the model keeps no node of them.
TEST(GraphicsCacheMInsertGrid, AnErasedGridTakesTheAttributesNodesItLetGoOf)
{
  GridDrawing g(true);
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(0.2, 0.3, 0)));
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(3, 3, 0)));
  ASSERT_TRUE(g.draw());
  ASSERT_NE(nullptr, g.node()->cells());
  const std::vector<OdDbStub*> ids = g.node()->attributes();
  ASSERT_EQ(size_t(2), ids.size());
  for (OdDbStub* id : ids) EXPECT_NE(nullptr, g.c.model->entityNode(id, false));
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(0.6, 0.1, 0)));
  ASSERT_EQ(nullptr, g.node()->firstAttribute()) << "another number of attributes: the chain is let go of";
  ASSERT_EQ(eOk, g.grid.openObject(OdDbObject::kForWrite)->erase());
  g.c.draw();
  EXPECT_EQ(nullptr, g.node());
  for (OdDbStub* id : ids) EXPECT_EQ(nullptr, g.c.model->entityNode(id, false)) << "the attribute's node went";
}

// A grid whose accessor gives no grid data is drawn by the insert's own draw, whole, as without
// the cache (drawing nothing of its cells would lose them): from its first draw on, or after a
// change once its node had drawn it cell by cell or once.
TEST(GraphicsCacheMInsertGrid, WithoutGridDataAGridDrawsAsWithoutTheCache)
{
  struct Case
  {
    const char* what;
    bool clipped, drawnBefore;
  };
  const Case cases[] = {
      {"from the first draw", false, false},
      {"clipped, from the first draw", true, false},
      {"after a change", false, true},
      {"clipped, after a change", true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GridDrawing g(k.clipped);
    addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(0.2, 0.3, 0)));
    ASSERT_TRUE(g.c.setUp(g.d));
    if (k.drawnBefore) {
      g.c.draw();
      ASSERT_NE(nullptr, g.node());
      EXPECT_EQ(k.clipped, g.node()->cells() != nullptr);
    }
    g.c.model->setMInsertAccessor(nullptr);
    if (k.drawnBefore) g.d.open(g.grid)->setColorIndex(3);
    RefView plain;
    ASSERT_TRUE(plain.setUp(g.d, false));
    for (RefView* v : {&g.c, &plain}) v->draw();
    EXPECT_FALSE(plain.device->m_terminal.points.empty());
    EXPECT_TRUE(plain.device->m_terminal.points == g.c.device->m_terminal.points) << "drawn as without the cache";
    if (!k.drawnBefore) {
      EXPECT_EQ(nullptr, g.node()) << "no grid node";
    }
  }
}

// A clipped grid lists its block in every cell: a line added to the block joins every cell's
// contents at the next draw, which draws and selects as without the cache.
TEST(GraphicsCacheMInsertGrid, ALineAddedToTheBlockJoinsEveryCellOfAClippedGrid)
{
  GridDrawing g(true);
  ASSERT_TRUE(g.draw());
  ASSERT_NE(nullptr, g.node()->cells());
  const auto listed = [&] {
    std::vector<size_t> counts;
    for (const OdGsMInsertBlockNode::Cell& cell : *g.node()->cells()) {
      size_t n = 0;
      for (OdGsEntityNode* e = cell.impl->firstEntity(); e; e = odGsNextContent(*e)) ++n;
      counts.push_back(n);
    }
    return counts;
  };
  EXPECT_EQ(std::vector<size_t>(6, 2), listed());
  g.d.line(g.block, OdGePoint3d(0.1, 0.9, 0), OdGePoint3d(0.9, 0.8, 0));
  g.c.draw();
  EXPECT_EQ(std::vector<size_t>(6, 3), listed()) << "every cell lists the new line";
  RefView plain;
  ASSERT_TRUE(plain.setUp(g.d, false));
  plain.draw();
  EXPECT_TRUE(plain.device->m_terminal.points == g.c.device->m_terminal.points) << "drawn as without the cache";
  const OdGePoint3d onNewLine = GridDrawing::at(0, 0, OdGePoint3d(0.5, 0.85, 0));
  EXPECT_EQ((std::vector<OdDbStub*>{g.grid.stub()}), selectAt(g.c, onNewLine));
  EXPECT_EQ(selectAt(plain, onNewLine), selectAt(g.c, onNewLine));
}

namespace
{
// The drawables a crossing window about the world point selects, its half side given in the
// drawing's units.
std::vector<OdDbStub*> idsAt(const RefView& v, const OdGePoint3d& at, double halfInUnits)
{
  const OdGeMatrix3d toDevice = v.view->worldToDeviceMatrix();
  return selectAt(v, at, (toDevice * (at + OdGeVector3d(halfInUnits, 0, 0)) - toDevice * at).length());
}
}  // namespace

// A grid clipped by a boundary about all of it is drawn cell by cell, and each further cell
// keeps an attribute chain of its own: a node for each attribute, in the insert's order, apart
// from the first cell's (the reference's), each holding the cell's recording, which the grid's
// recording plays there. The grid draws as without the cache, is hit on its attributes in every
// cell and selected on its block as without the cache; a changed attribute records again in
// every cell and nothing else does; a copy of the node copies the chains, and one failing
// partway leaves no copy behind (the leak checker sees any); one more attribute
// lets the chains go, and the next draw makes them with every attribute.
TEST(GraphicsCacheMInsertGrid, AClippedGridsCellsKeepAttributeChainsOfTheirOwn)
{
  GridDrawing g;
  clipToRectangle(*g.d.open(g.grid), OdGePoint2d(-1, -1), OdGePoint2d(16, 10));
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(3, 3, 0)));
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(0.5, 2, 0)));
  ASSERT_TRUE(g.c.setUp(g.d));
  RefView plain;
  ASSERT_TRUE(plain.setUp(g.d, false));
  const auto expectAsPlain = [&](const char* when) { expectDrawnAsPlain(g, plain, when); };
  expectAsPlain("first draw");
  OdGsMInsertBlockNode* node = g.node();
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, node->cells());
  ASSERT_EQ(size_t(6), node->cells()->size());
  const std::vector<OdDbStub*> ids = node->attributes();
  ASSERT_EQ(size_t(2), ids.size());
  const auto chainOf = [](const OdGsMInsertBlockNode& grid, size_t cell) {
    std::vector<OdGsEntityNode*> nodes;
    for (OdGsEntityNode* a = grid.cellAttributes(cell); a; a = a->nextAttribute()) nodes.push_back(a);
    return nodes;
  };
  const auto idsOf = [](const std::vector<OdGsEntityNode*>& nodes) {
    std::vector<OdDbStub*> out;
    for (const OdGsEntityNode* a : nodes) out.push_back(a->drawableId());
    return out;
  };
  EXPECT_EQ(node->firstAttribute(), node->cellAttributes(0)) << "the first cell's chain is the reference's";
  std::vector<std::vector<OdGsEntityNode*>> chains;
  for (size_t cell = 0; cell < 6; ++cell) {
    SCOPED_TRACE(::testing::Message() << "cell " << cell);
    chains.push_back(chainOf(*node, cell));
    EXPECT_EQ(ids, idsOf(chains.back()));
    for (OdGsEntityNode* a : chains.back()) {
      EXPECT_NE(nullptr, a->metafileFor(g.c.view, g.c.view->cacheEpoch())) << "the cell's recording";
      for (size_t other = 0; other < cell; ++other)
        for (OdGsEntityNode* b : chains[other]) EXPECT_NE(a, b) << "a node of the cell's own";
    }
  }
  expectAsPlain("redrawn");

  // Hit on each attribute in its cell, selected on the block's line as without the cache, and
  // missed between the cells.
  const OdGePoint3d onAttributes[] = {GridDrawing::at(0, 0, OdGePoint3d(3.5, 3.25, 0)),
                                      GridDrawing::at(1, 2, OdGePoint3d(3.5, 3.25, 0)),
                                      GridDrawing::at(0, 1, OdGePoint3d(0.9, 2.25, 0))};
  const OdGePoint3d apart[] = {GridDrawing::onLine(1, 0), GridDrawing::at(1, 2, OdGePoint3d(8, 8, 0)),
                               GridDrawing::at(1, 1, OdGePoint3d(3.5, 1.5, 0))};
  const auto expectSelected = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const OdGePoint3d& p : onAttributes) {
      SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
      EXPECT_FALSE(idsAt(plain, p, 0.3).empty());
      EXPECT_FALSE(idsAt(g.c, p, 0.3).empty());
    }
    for (const OdGePoint3d& p : apart) {
      SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
      EXPECT_EQ(idsAt(plain, p, 0.3), idsAt(g.c, p, 0.3));
    }
    EXPECT_FALSE(idsAt(g.c, apart[0], 0.3).empty()) << "the block's line";
    EXPECT_TRUE(idsAt(g.c, apart[1], 0.3).empty());
    EXPECT_TRUE(idsAt(g.c, apart[2], 0.3).empty());
  };
  expectSelected("drawn");

  // A changed attribute records again in each cell's node of it alone.
  const auto counts = [&] {
    std::vector<OdUInt64> n;
    for (size_t cell = 0; cell < 6; ++cell)
      for (const OdGsEntityNode* a : chainOf(*node, cell)) n.push_back(a->regenerationCount());
    n.push_back(node->regenerationCount());
    return n;
  };
  const std::vector<OdUInt64> before = counts();
  OdDbObjectIteratorPtr it = g.d.open(g.grid)->attributeIterator();
  ASSERT_FALSE(it->done());
  ASSERT_EQ(ids[0], it->objectId().stub());
  OdDbAttribute::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get())
      ->setTextString(OD_T("XYZW"));
  expectAsPlain("an attribute changed");
  ASSERT_EQ(node, g.node());
  const std::vector<OdUInt64> after = counts();
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "count " << i);
    EXPECT_EQ(before[i] + (i % 2 == 0 && i + 1 < before.size() ? 1 : 0), after[i]);
  }
  for (size_t cell = 1; cell < 6; ++cell)
    EXPECT_TRUE(chains[cell] == chainOf(*node, cell)) << "the nodes stay";
  expectSelected("an attribute changed");

  // A copy owns copies of the chains.
  {
    const auto drop = [](OdGsEntityNode* n) {
      n->destroySubitems();
      delete n;
    };
    std::unique_ptr<OdGsMInsertBlockNode, decltype(drop)> copy(odGsCloneNode(*node), drop);
    ASSERT_NE(nullptr, copy->cells());
    for (size_t cell = 1; cell < 6; ++cell) {
      const std::vector<OdGsEntityNode*> copied = chainOf(*copy, cell);
      EXPECT_EQ(ids, idsOf(copied));
      for (size_t i = 0; i < copied.size(); ++i) EXPECT_NE(chains[cell][i], copied[i]);
    }
    // Failing at the last cell's last attribute, after the other cells and attributes were copied.
    OdGsEntityNode* const last = chainOf(*node, 5).back();
    FailingCopyNode failing(last->drawableId());
    last->setNextAttribute(&failing);
    EXPECT_THROW(odGsCloneNode(*node), std::runtime_error);
    last->setNextAttribute(nullptr);
  }

  // One more attribute: the chains go, and the next draw makes them again with all three.
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(4, 1, 0)));
  for (size_t cell = 0; cell < 6; ++cell) EXPECT_EQ(nullptr, node->cellAttributes(cell));
  expectAsPlain("an attribute added");
  ASSERT_NE(nullptr, g.node());
  for (size_t cell = 0; cell < 6; ++cell) EXPECT_EQ(size_t(3), chainOf(*g.node(), cell).size());
}

namespace
{
// A view that draws its drawables inside a clip boundary of its own when asked: a square about
// the whole drawing, which cuts nothing of it.
class ClipInForceView : public ReplayView
{
public:
  bool clipping = false;
  void draw(const OdGiDrawable* drawable) override
  {
    if (!clipping) return ReplayView::draw(drawable);
    OdGiClipBoundary boundary;
    boundary.m_Points.append(OdGePoint2d(-100, -100));
    boundary.m_Points.append(OdGePoint2d(100, 100));
    pushClipBoundary(&boundary);
    const OdGiClipPushed clipped(rawGeometry(), true);
    ReplayView::draw(drawable);
  }
};

class ClipInForceDevice : public CachePointDevice
{
public:
  OdGsViewPtr createViewObject() override
  {
    auto view = OdRxObjectImpl<ClipInForceView>::createObject();
    return OdGsViewPtr(static_cast<OdGsView*>(view.get()));
  }
};
}  // namespace

// A grid recorded drawn once keeps its further cells' attributes in its pieces. Drawn again
// under a clip in force for a changed attribute alone, it draws its attributes cell by cell,
// into the cells' nodes: the pieces' copies go, and every cell shows the attribute as it is
// now, as without the cache.
TEST(GraphicsCacheMInsertGrid, AttributesRedrawnCellByCellReplaceThePiecesCopiesOfThem)
{
  GridDrawing g;
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(3, 3, 0)));
  addAttribute(g, GridDrawing::at(0, 0, OdGePoint3d(0.5, 2, 0)));
  g.c.device = OdRxObjectImpl<ClipInForceDevice>::createObject().get();
  ASSERT_TRUE(g.c.setUp(g.d));
  RefView plain;
  plain.device = OdRxObjectImpl<ClipInForceDevice>::createObject().get();
  ASSERT_TRUE(plain.setUp(g.d, false));
  const auto expectAsPlain = [&](const char* when) { expectDrawnAsPlain(g, plain, when); };
  expectAsPlain("drawn once");
  OdGsMInsertBlockNode* node = g.node();
  ASSERT_NE(nullptr, node);
  ASSERT_EQ(nullptr, node->cells()) << "drawn once";
  const std::vector<OdGsBlockReferenceNode::Piece>* pieces = node->pieces(g.c.view, g.c.view->cacheEpoch()).get();
  ASSERT_NE(nullptr, pieces);
  const auto copies = [&] {
    size_t n = 0;
    const std::vector<OdGsBlockReferenceNode::Piece>* kept = node->pieces(g.c.view, g.c.view->cacheEpoch()).get();
    if (!kept) {
      ADD_FAILURE() << "the grid's recording keeps no pieces";
      return n;
    }
    for (const OdGsBlockReferenceNode::Piece& p : *kept)
      if (p.attribute && p.cell && p.own) ++n;
    return n;
  };
  EXPECT_EQ(size_t(2 * 5), copies()) << "each further cell's attributes kept in the pieces";
  const auto clipping = [&](bool on) {
    for (RefView* v : {&g.c, &plain}) dynamic_cast<ClipInForceView&>(*v->view).clipping = on;
  };
  const auto change = [&](const OdChar* text) {
    OdDbObjectIteratorPtr it = g.d.open(g.grid)->attributeIterator();
    ASSERT_FALSE(it->done());
    OdDbAttribute::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get())->setTextString(text);
  };
  const OdUInt64 regenerations = node->regenerationCount();
  clipping(true);
  change(OD_T("XYZW"));
  expectAsPlain("an attribute changed, drawn under the clip");
  ASSERT_EQ(node, g.node());
  EXPECT_EQ(regenerations, node->regenerationCount()) << "the attributes alone drawn again";
  ASSERT_NE(nullptr, node->cells()) << "drawn cell by cell";
  EXPECT_EQ(size_t(0), copies()) << "the cells' nodes hold every further cell's attributes";
  expectAsPlain("redrawn");
  // Without the clip the attributes are drawn once again: the pieces keep copies again.
  clipping(false);
  change(OD_T("AB"));
  expectAsPlain("an attribute changed, drawn once");
  EXPECT_EQ(regenerations, node->regenerationCount()) << "the attributes alone drawn again";
  EXPECT_EQ(nullptr, node->cells());
  EXPECT_EQ(size_t(2 * 5), copies());
}

// A grid inside a block, with an attribute in every cell, drawn once or cell by cell (clipped
// about all of it), draws through a reference to that block as without the cache: at the first
// draw and from the cache. The grid is an entity of the reference's contents, with no node of its
// own to play.
TEST(GraphicsCacheMInsertGrid, AGridInsideABlockDrawsEveryCellsAttributeInItsCell)
{
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "cell by cell" : "drawn once");
    RefDrawing d;
    const OdDbObjectId part = d.block(OD_T("PART"), 2);
    const OdDbObjectId outer = d.block(OD_T("OUTER"), 0);
    OdDbMInsertBlockPtr insert = appendGrid(d, part, OdGePoint3d(1, 1, 0), 3, 2, 6.0, 5.0, outer);
    const OdDbObjectId grid = insert->objectId();
    if (clipped) clipToRectangle(*insert, OdGePoint2d(-1, -1), OdGePoint2d(16, 10));
    insert.release();
    addTagAttribute(d, grid, OdGePoint3d(3, 3, 0));
    d.reference(outer, OdGePoint3d(2, 2, 0));
    RefView cached, plain;
    ASSERT_TRUE(cached.setUp(d));
    ASSERT_TRUE(plain.setUp(d, false));
    for (const char* when : {"first draw", "redrawn"}) {
      SCOPED_TRACE(when);
      for (RefView* v : {&cached, &plain}) v->draw();
      EXPECT_FALSE(plain.device->m_terminal.points.empty());
      EXPECT_TRUE(plain.device->m_terminal.points == cached.device->m_terminal.points)
          << "drawn as without the cache";
    }
    EXPECT_EQ(nullptr, cached.model->mInsertNode(grid.stub(), false)) << "no node of the grid's own";
  }
}

}  // namespace graphicsCacheMInsertGridTestFile
}  // namespace
