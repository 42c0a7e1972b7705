// A clipped block reference drawn through the bitmap device: its clip keeps the inside of the
// boundary and nothing else, an inverted clip the outside (through its keyhole boundary) and
// nothing inside, and a disabled clip everything.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "runtime/OdError.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/ReferenceClip.h"

namespace clip_drawing_tests
{
const int kSize = 400;
const double kMargin = 0.02;

// The drawing: a frame from (0, 0) to (10, 10) in model space and a reference of a block of
// horizontal lines filling it, clipped to the square (3, 3)-(7, 7).
OdDbDatabasePtr clippedDrawing(FrontEndKit& kit, bool enabled, bool inverted, const OdGePoint2dArray* boundary = nullptr)
{
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  db->setXCLIPFRAME(0);
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbPolylinePtr frame = OdDbPolyline::createObject();
  const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i) frame->addVertexAt(i, OdGePoint2d(corners[i][0], corners[i][1]));
  frame->setClosed(true);
  model->appendEntity(frame.get());

  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("HATCHED"));
  const OdDbObjectId blockId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  for (double y = 0.25; y < 10; y += 0.25) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0.25, y, 0));
    line->setEndPoint(OdGePoint3d(9.75, y, 0));
    block->appendEntity(line.get());
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  model->appendEntity(reference.get());

  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(3, 3), OdGePoint2d(7, 3), OdGePoint2d(7, 7), OdGePoint2d(3, 7)})
    square.append(p);
  clipReference(*reference, boundary ? *boundary : square, enabled)->setInverted(inverted);
  return db;
}

struct Ink
{
  int inside = 0;   // ink pixels well inside the clip square
  int outside = 0;  // ink pixels well outside it (and away from the frame)
};

// Counts ink away from the square's and the frame's edges (two pixels of slack).
Ink countInk(const std::vector<std::uint8_t>& rgb)
{
  const double scale = kSize / (10.0 * (1.0 + 2.0 * kMargin));
  auto world = [&](int px) { return 5.0 + (px + 0.5 - kSize / 2.0) / scale; };
  const double slack = 2.0 / scale;
  Ink ink;
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column) {
      const std::uint8_t* p = &rgb[(size_t(row) * kSize + column) * 3];
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      const double x = world(column), y = 10.0 - world(row);
      if (x < slack || x > 10 - slack || y < slack || y > 10 - slack) continue;  // the frame
      const bool in = x > 3 + slack && x < 7 - slack && y > 3 + slack && y < 7 - slack;
      const bool out = x < 3 - slack || x > 7 + slack || y < 3 - slack || y > 7 + slack;
      if (in) ++ink.inside;
      if (out) ++ink.outside;
    }
  return ink;
}

TEST(ClipDrawing, TheClipKeepsItsSideOfTheBoundaryOnly)
{
  const struct
  {
    const char* name;
    bool enabled, inverted;
    bool inkInside, inkOutside;
  } cases[] = {
      {"clip keeps the inside", true, false, true, false},
      {"inverted clip keeps the outside", true, true, false, true},
      {"disabled clip keeps everything", false, false, true, true},
  };
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = clippedDrawing(kit, c.enabled, c.inverted);
    BitmapRenderOptions options;
    options.width = options.height = kSize;
    options.margin = kMargin;
    OdGiRasterImagePtr image = renderDatabaseBitmap(db.get(), options);
    ASSERT_FALSE(image.isNull());
    const Ink ink = countInk(bitmapToRgb(*image));
    EXPECT_EQ(c.inkInside, ink.inside > 1000) << ink.inside;
    EXPECT_EQ(c.inkOutside, ink.outside > 1000) << ink.outside;
    if (!c.inkInside) {
      EXPECT_EQ(0, ink.inside);
    }
    if (!c.inkOutside) {
      EXPECT_EQ(0, ink.outside);
    }
  }
}
// A boundary of one point or one that crosses itself: the drawing goes on, and an inverted clip
// without a keyhole (the crossing one) clips nothing rather than the wrong side.
TEST(ClipDrawing, BadBoundariesDrawWithoutFailing)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdGePoint2dArray one, crossing;
  one.append(OdGePoint2d(5, 5));
  for (const OdGePoint2d& p : {OdGePoint2d(3, 3), OdGePoint2d(7, 7), OdGePoint2d(7, 3), OdGePoint2d(3, 7)})
    crossing.append(p);
  const struct
  {
    const char* name;
    const OdGePoint2dArray* boundary;
    bool inverted;
  } cases[] = {{"one point", &one, false}, {"one point, inverted", &one, true}, {"crossing, inverted", &crossing, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = clippedDrawing(kit, true, c.inverted, c.boundary);
    BitmapRenderOptions options;
    options.width = options.height = kSize;
    options.margin = kMargin;
    OdGiRasterImagePtr image;
    try {
      image = renderDatabaseBitmap(db.get(), options);
    } catch (const OdError& e) {
      FAIL() << OdAnsiString(e.description(), 0).c_str();
    }
    ASSERT_FALSE(image.isNull());
    if (c.inverted && c.boundary == &crossing) {
      const Ink ink = countInk(bitmapToRgb(*image));
      EXPECT_GT(ink.inside, 1000);
      EXPECT_GT(ink.outside, 1000);
    }
  }
}
}  // namespace clip_drawing_tests
