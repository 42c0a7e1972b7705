// A sample drawing of 3D solids drawn through the bitmap device in a view from above and aside,
// once in wireframe and once flat shaded: the shaded view fills the solids' faces, so it inks
// far more than the wires, the wires lie on what it fills, and its faces are told apart by their
// light.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVisualStyle.h"
#include "graphics/gs/OdGsVisualStyleDataContainer.h"
#include "runtime/OdStaticRxObject.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/devices/bitmap/OdGsBitmapVectorizeView.h"
#include "runtime/OdError.h"
#include "frontend/kit.h"
#include "tests/graphics/BitmapRender.h"
#include "tests/graphics/files/sample_drawing_fixture.h"
#include "tests/support/test_data.h"

namespace
{
const int kWidth = 240, kHeight = 180;

class ShadedDrawing : public SampleDrawingTest
{
protected:
  // The picture in the mode; empty when model space has no layout to draw. The mode the
  // bitmap view kept comes back in kept.
  std::vector<std::uint8_t> render(OdGiRenderMode mode, OdGiRenderMode& kept)
  {
    BitmapRenderOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.setupView = [&](OdGsView* view) {
      if (!dynamic_cast<OdGsBitmapVectorizeView*>(view)) return;
      const OdGePoint3d target = view->target();
      const double size = std::max(view->fieldWidth(), view->fieldHeight()) * 1.5;
      view->setView(target + OdGeVector3d(1, -1, 1).normal() * size, target, OdGeVector3d(-1, 1, 2).normal(), size,
                    size * 0.75);
      view->setMode(mode);
      kept = view->mode();
    };
    OdGiRasterImagePtr image = renderDatabaseBitmap(m_db.get(), options);
    if (image.isNull()) return std::vector<std::uint8_t>();
    return bitmapToRgb(*image);
  }
};

TEST_P(ShadedDrawing, TheShadedViewFillsTheFacesTheWiresBound)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdGiRenderMode wireMode = k2DOptimized, shadedMode = k2DOptimized;
  std::vector<std::uint8_t> wires, shaded;
  try {
    wires = render(kWireframe, wireMode);
    shaded = render(kFlatShaded, shadedMode);
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
  ASSERT_FALSE(wires.empty()) << "model space draws";
  EXPECT_EQ(kWireframe, wireMode);
  EXPECT_EQ(kFlatShaded, shadedMode) << "the bitmap view keeps the shaded mode";
  const size_t wireInk = bitmapInkPixels(wires, 0xFFFFFF), shadedInk = bitmapInkPixels(shaded, 0xFFFFFF);
  RecordProperty("wireInk", int(wireInk));
  RecordProperty("shadedInk", int(shadedInk));
  ASSERT_GT(wireInk, 0u);
  // Filled faces cover the areas their edges only outline.
  EXPECT_GT(shadedInk, 3 * wireInk);
  // The wires lie on the filled faces (within a pixel).
  EXPECT_GE(bitmapInkMatch(wires, shaded, kWidth, kHeight, 1), 0.95);
  // The faces are lit, each by how it turns to the light: the solids' three sides seen (top,
  // front, right) are three greys apart, none of them the black of the wires' colour 7.
  std::map<std::uint32_t, size_t> shades;
  for (size_t i = 0; i + 2 < shaded.size(); i += 3)
    if (shaded[i] == shaded[i + 1] && shaded[i] == shaded[i + 2] && shaded[i] > 0x20 && shaded[i] < 0xF8)
      ++shades[shaded[i]];
  size_t large = 0;
  for (const auto& s : shades) large += s.second * 20 >= shadedInk;
  EXPECT_GE(large, 3u) << "greys covering at least 5 % of the ink each";
}

// The same view with the drawing's visual style "Basic" (constant lighting) on its active
// viewport: the faces are not lit, each solid is one colour (colour 7, black on the white
// background), where the default light tells three greys apart.
TEST_P(ShadedDrawing, AVisualStyleWithoutLightingLeavesTheFacesUnlit)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  OdDbDictionaryPtr styles =
      OdDbDictionary::castFrom(odDbGetVisualStyleDictionaryId(m_db.get(), false).openObject().get());
  ASSERT_FALSE(styles.isNull()) << "the drawing has its visual styles";
  const OdDbObjectId basic = styles->getAt(OD_T("Basic"));
  ASSERT_FALSE(basic.isNull());
  {
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(m_db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(active.isNull());
    active->setVisualStyle(basic);
  }
  OdGiRenderMode kept = k2DOptimized;
  std::vector<std::uint8_t> shaded;
  try {
    shaded = render(kFlatShaded, kept);
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
  ASSERT_FALSE(shaded.empty());
  size_t black = 0, grey = 0;
  for (size_t i = 0; i + 2 < shaded.size(); i += 3) {
    if (shaded[i] == 0 && shaded[i + 1] == 0 && shaded[i + 2] == 0) ++black;
    else if (shaded[i] != 0xFF || shaded[i + 1] != 0xFF || shaded[i + 2] != 0xFF) ++grey;
  }
  EXPECT_GT(black, 0u);
  EXPECT_LT(grey * 20, black) << "faces lit in greys";
}

INSTANTIATE_TEST_SUITE_P(Samples, ShadedDrawing, ::testing::Values("dxf/ascii/r2010/3dsolids.dxf"), McSampleName());

// A sample drawn in the view and visual style its active viewport stores: 3dsolids.dxf in mode 6
// with "Modeling" (lit per vertex, facet edges in the style's grey 120), ATMOS-DC22S.dwg in mode 5
// with "FlatWithEdges" (lit per face, edges in the objects' colours).
class StoredShadedView : public SampleDrawingTest
{
};

TEST_P(StoredShadedView, DrawsTheFacesAndEdgesOfItsVisualStyle)
{
  MC_REQUIRE_SAMPLE(GetParam());
  MC_REQUIRE_LOADED(GetParam(), load(), m_loadError);
  BitmapRenderOptions options;
  options.width = 400;
  options.height = 300;
  OdGiRenderMode mode = k2DOptimized;
  options.setupView = [&](OdGsView* view) {
    if (dynamic_cast<OdGsBitmapVectorizeView*>(view)) mode = view->mode();
  };
  std::vector<std::uint8_t> picture;
  try {
    OdGiRasterImagePtr image = renderDatabaseBitmap(m_db.get(), options);
    ASSERT_FALSE(image.isNull());
    picture = bitmapToRgb(*image);
  } catch (const OdError& e) {
    FAIL() << "rendering raised " << e.code();
  }
  std::map<std::uint32_t, size_t> colours;
  for (size_t i = 0; i + 2 < picture.size(); i += 3)
    ++colours[(std::uint32_t(picture[i]) << 16) | (std::uint32_t(picture[i + 1]) << 8) | picture[i + 2]];
  const auto count = [&](std::uint32_t c) {
    const auto found = colours.find(c);
    return found == colours.end() ? size_t(0) : found->second;
  };
  size_t greys = 0;  // greys of lit faces, between the edges' and the background's
  for (const auto& c : colours)
    greys += (c.first >> 16) == (c.first & 0xFF) && ((c.first >> 8) & 0xFF) == (c.first & 0xFF) && c.first > 0x787878 &&
             c.first < 0xFFFFFF;
  if (GetParam() == "dxf/ascii/r2010/3dsolids.dxf") {
    EXPECT_EQ(kGouraudShadedWithWireframe, mode);
    EXPECT_GT(count(0x787878), 1000u) << "the edges in the style's grey";
    EXPECT_LT(count(0x000000), 20u) << "no edges in the solids' colour 7";
    EXPECT_GT(greys, 30u) << "the curved faces lit per vertex run through many greys";
  } else {
    EXPECT_EQ(kFlatShadedWithWireframe, mode);
    EXPECT_GT(count(0xFF0000), 1000u) << "the red body's edges in its own colour";
    size_t litRed = 0;
    for (const auto& c : colours) litRed += (c.first & 0xFFFF) == 0 && c.first >= 0x300000 && c.first < 0xFF0000 ? c.second : 0;
    EXPECT_GT(litRed, 10000u) << "the red faces lit darker than their colour";
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, StoredShadedView,
                         ::testing::Values("dxf/ascii/r2010/3dsolids.dxf", "dwg/r2007/ATMOS-DC22S.dwg"), McSampleName());

// A drawing made here: a red box solid made in code (20 on each side, colour 1 of its own on a
// layer of colour 3) and a green 3D face beside it, in a view from above and aside in a shaded
// mode, with the visual style named on the active viewport (none: the mode alone).
class ShadedFixture : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdDbObjectId m_boxId, m_faceId;

  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OD_T("Green"));
    layer->setColorIndex(3);
    const OdDbObjectId green =
        OdDbSymbolTable::castFrom(m_db->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(layer.get());
    OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->setDatabaseDefaults(m_db.get());
    ASSERT_EQ(eOk, box->makeBox(20, 20, 20));
    box->setLayer(green);
    box->setColorIndex(1);
    m_boxId = space->appendEntity(box.get());
    OdDbFacePtr face = OdDbFace::createObject();
    face->setDatabaseDefaults(m_db.get());
    const OdGePoint3d corners[4] = {OdGePoint3d(20, -10, -10), OdGePoint3d(50, -10, -10), OdGePoint3d(50, 20, -10),
                                    OdGePoint3d(20, 20, -10)};
    for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, corners[i]);
    face->setColorIndex(3);
    m_faceId = space->appendEntity(face.get());
  }
  // The active viewport's visual style by its name (empty: none).
  void useStyle(const char16_t* name)
  {
    OdDbObjectId id;
    if (name && *name) {
      OdDbDictionaryPtr styles =
          OdDbDictionary::castFrom(odDbGetVisualStyleDictionaryId(m_db.get(), false).openObject().get());
      ASSERT_FALSE(styles.isNull()) << "a new drawing has its visual styles";
      id = styles->getAt(OdString(name));
      ASSERT_FALSE(id.isNull()) << "no style " << std::string(name, name + std::char_traits<char16_t>::length(name));
    }
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(m_db->activeViewportId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(active.isNull());
    active->setVisualStyle(id);
  }
  // The picture (red, green, blue a pixel, on white) in the mode.
  std::vector<std::uint8_t> render(OdGiRenderMode mode)
  {
    BitmapRenderOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.setupView = [&](OdGsView* view) {
      if (!dynamic_cast<OdGsBitmapVectorizeView*>(view)) return;
      const OdGePoint3d target(15, 5, 0);
      view->setView(target + OdGeVector3d(1, -1, 1).normal() * 100, target, OdGeVector3d(-1, 1, 2).normal(), 75,
                    56.25);
      view->setMode(mode);
    };
    OdGiRasterImagePtr image = renderDatabaseBitmap(m_db.get(), options);
    if (image.isNull()) return std::vector<std::uint8_t>();
    return bitmapToRgb(*image);
  }
};

size_t pixelsOf(const std::vector<std::uint8_t>& rgb, std::uint32_t colour)
{
  size_t n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    n += rgb[i] == (colour >> 16) && rgb[i + 1] == ((colour >> 8) & 0xFF) && rgb[i + 2] == (colour & 0xFF);
  return n;
}

// The greys or shades of one channel: pixels whose other two channels are 0 and whose own is
// above 0x30, by value.
std::map<int, size_t> shadesOf(const std::vector<std::uint8_t>& rgb, int channel)
{
  std::map<int, size_t> out;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const int own = rgb[i + size_t(channel)], a = rgb[i + size_t((channel + 1) % 3)], b = rgb[i + size_t((channel + 2) % 3)];
    if (a == 0 && b == 0 && own > 0x30) ++out[own];
  }
  return out;
}

// A box made in code shows its faces in a shaded view, as one read from a file does (three sides
// seen, three shades of red, each a large part of the picture), and a 3D face is filled in its
// green.
TEST_F(ShadedFixture, ABoxMadeInCodeAndA3dFaceAreFilledInAShadedView)
{
  useStyle(u"Flat");
  const std::vector<std::uint8_t> shaded = render(kFlatShaded);
  ASSERT_FALSE(shaded.empty());
  size_t large = 0;
  for (const auto& s : shadesOf(shaded, 0)) large += s.second >= 400;
  EXPECT_EQ(3u, large) << "a shade of red for each side of the box seen";
  size_t green = 0;
  for (const auto& s : shadesOf(shaded, 1)) green += s.second;
  EXPECT_GT(green, 1500u) << "the 3D face filled";
}

// A red cylinder made in code (radius 10, height 20, standing on the point given) on the green
// layer of the fixture.
void addCylinder(OdDbDatabase* db, const OdGePoint3d& at)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
  cylinder->setDatabaseDefaults(db);
  ASSERT_EQ(eOk, cylinder->makeFrustum(20, 10, 10, 10));
  cylinder->transformBy(OdGeMatrix3d::translation(at - OdGePoint3d::kOrigin));
  cylinder->setLayer(OD_T("Green"));
  cylinder->setColorIndex(1);
  space->appendEntity(cylinder.get());
}

// Solids made in code draw in their own colour, not their layer's, as solids read from a file
// do: with the 3D face gone, the box (colour 1 on a layer of colour 3) and a cylinder beside it
// are red and nowhere green, in wires as in a shaded view; a face given a colour of its own
// keeps it.
TEST_F(ShadedFixture, SolidsMadeInCodeDrawInTheirOwnColourNotTheirLayers)
{
  {
    OdDbObjectPtr face = m_faceId.openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(face.isNull());
    ASSERT_EQ(eOk, face->erase());
  }
  addCylinder(m_db.get(), OdGePoint3d(-20, 10, -10));
  useStyle(u"");
  const std::vector<std::uint8_t> wires = render(kWireframe);
  ASSERT_FALSE(wires.empty());
  EXPECT_GT(pixelsOf(wires, 0xFF0000), 200u) << "the wires in the solids' red";
  EXPECT_EQ(0u, pixelsOf(wires, 0x00FF00)) << "no wire in the layer's green";
  useStyle(u"Flat");
  const std::vector<std::uint8_t> shaded = render(kFlatShaded);
  ASSERT_FALSE(shaded.empty());
  size_t red = 0, green = 0;
  for (const auto& s : shadesOf(shaded, 0)) red += s.second;
  for (const auto& s : shadesOf(shaded, 1)) green += s.second;
  EXPECT_GT(red, 3000u) << "the faces in shades of red";
  EXPECT_EQ(0u, green) << "no face in the layer's green";
  // The box's top face (face 1) in a colour of its own, blue: it is drawn blue, the rest red.
  {
    OdDb3dSolidPtr box = OdDb3dSolid::castFrom(m_boxId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(box.isNull());
    OdCmColor blue;
    blue.setColorIndex(5);
    ASSERT_EQ(eOk, box->setSubentityColor(OdDbSubentId(OdDb::kFaceSubentType, 1), blue));
  }
  const std::vector<std::uint8_t> topBlue = render(kFlatShaded);
  size_t blueNow = 0, redNow = 0;
  for (const auto& s : shadesOf(topBlue, 2)) blueNow += s.second;
  for (const auto& s : shadesOf(topBlue, 0)) redNow += s.second;
  EXPECT_GT(blueNow, 400u) << "the top face in its own blue";
  EXPECT_GT(redNow, 2000u) << "the other faces still red";
  EXPECT_EQ(0u, pixelsOf(topBlue, 0x00FF00));
}

// A curved solid shows its isolines over its faces where the style's edge model is isolines
// (FlatWithEdges: more of its red the more ISOLINES the drawing asks for), not where it is facet
// edges (Conceptual: ISOLINES change nothing) nor where the style has no edges (Flat).
TEST_F(ShadedFixture, ACurvedSolidShowsItsIsolinesWhereTheStyleAsksForThem)
{
  addCylinder(m_db.get(), OdGePoint3d(-20, 10, -10));
  const auto edgesIn = [&](const char16_t* style, OdInt16 isolines, std::uint32_t colour) {
    useStyle(style);
    m_db->setISOLINES(isolines);
    return pixelsOf(render(kFlatShadedWithWireframe), colour);
  };
  const size_t few = edgesIn(u"FlatWithEdges", 0, 0xFF0000), many = edgesIn(u"FlatWithEdges", 24, 0xFF0000);
  EXPECT_GT(many, few + 100) << "the isolines of the cylinder's side, " << few << " pixels without them";
  EXPECT_EQ(edgesIn(u"Conceptual", 0, 0x000000), edgesIn(u"Conceptual", 24, 0x000000));
  EXPECT_EQ(0u, edgesIn(u"Flat", 24, 0xFF0000));
}

// The style's edge width where its width modifier is set: FlatWithEdges with edges 4 pixels
// wide draws them in far more pixels of their colour than at its own width of one.
TEST_F(ShadedFixture, EdgesTakeTheStylesWidthWhereItsModifierSaysSo)
{
  useStyle(u"FlatWithEdges");
  const std::vector<std::uint8_t> thinPicture = render(kFlatShaded);
  const size_t thin = pixelsOf(thinPicture, 0xFF0000);
  {
    OdDbDictionaryPtr styles =
        OdDbDictionary::castFrom(odDbGetVisualStyleDictionaryId(m_db.get(), false).openObject().get());
    ASSERT_FALSE(styles.isNull());
    OdDbVisualStylePtr style =
        OdDbVisualStyle::castFrom(styles->getAt(OD_T("FlatWithEdges")).openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(style.isNull());
    OdStaticRxObject<OdGsVisualStyleDataContainer> wide;
    wide.edgeStyle().set(style->edgeStyle());
    wide.edgeStyle().setEdgeWidth(4, true);
    style->setEdgeStyle(wide.edgeStyle());
  }
  const std::vector<std::uint8_t> thickPicture = render(kFlatShaded);
  const size_t thick = pixelsOf(thickPicture, 0xFF0000);
  EXPECT_GT(thin, 60u);
  EXPECT_GT(thick, 2 * thin) << thin << " pixels one wide";
  // The wide edges hide behind the faces as the thin ones do: every pixel of their red lies
  // within their half width of the thin edges' red (the box's hidden edges are not drawn).
  const auto redOnly = [](const std::vector<std::uint8_t>& rgb) {
    std::vector<std::uint8_t> out(rgb.size(), 0xFF);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      if (rgb[i] == 0xFF && rgb[i + 1] == 0 && rgb[i + 2] == 0) out[i] = out[i + 1] = out[i + 2] = 0;
    return out;
  };
  EXPECT_GE(bitmapInkMatch(redOnly(thickPicture), redOnly(thinPicture), kWidth, kHeight, 2), 0.99);
}

// A wide polyline's segments are filled polygons, not faces of a shell or mesh: in a style whose
// edges take its own colour (Realistic's grey) their outlines keep the polyline's colour (blue),
// as in any mode.
TEST_F(ShadedFixture, AFilledPolygonsOutlineKeepsItsColourUnderTheStylesEdgeColour)
{
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbPolylinePtr wide = OdDbPolyline::createObject();
    wide->setDatabaseDefaults(m_db.get());
    wide->addVertexAt(0, OdGePoint2d(-15, -25));
    wide->addVertexAt(1, OdGePoint2d(10, -25));
    wide->setConstantWidth(6);
    wide->setColorIndex(5);
    space->appendEntity(wide.get());
  }
  const auto greyNearBlue = [](const std::vector<std::uint8_t>& rgb) {
    // Grey 120 pixels with a pure blue one beside them on their row.
    size_t n = 0;
    for (size_t i = 3; i + 5 < rgb.size(); i += 3) {
      if (rgb[i] != 0x78 || rgb[i + 1] != 0x78 || rgb[i + 2] != 0x78) continue;
      const auto blue = [&](size_t at) { return rgb[at] == 0 && rgb[at + 1] == 0 && rgb[at + 2] == 0xFF; };
      n += blue(i - 3) || blue(i + 3);
    }
    return n;
  };
  useStyle(u"Realistic");
  const std::vector<std::uint8_t> picture = render(kFlatShadedWithWireframe);
  ASSERT_GT(pixelsOf(picture, 0x0000FF), 200u) << "the solid filled in its blue";
  EXPECT_EQ(0u, greyNearBlue(picture));
}

// What each style gives over the faces, in the shaded mode with wires (5) whatever the style:
// the edges the style asks for (isolines, facet edges) in the objects' colours (the edges of the
// box pure red, of the face pure green, which its lit faces never are) or in the style's own
// colour (Realistic's grey 120, Conceptual's colour 7, black on white); none for the styles
// without edges. Without a style mode 5 draws them and mode 3 does not.
struct StyleEdges
{
  const char16_t* style;
  OdGiRenderMode mode;
  bool objectColoured;     // pure red and pure green edges
  std::uint32_t ownColour;  // 0xFFFFFFFF: none
};

TEST_F(ShadedFixture, EachVisualStyleDrawsTheEdgesItAsksForInItsEdgeColour)
{
  const StyleEdges cases[] = {
      {u"Flat", kFlatShadedWithWireframe, false, 0xFFFFFFFF},
      {u"Gouraud", kGouraudShadedWithWireframe, false, 0xFFFFFFFF},
      {u"FlatWithEdges", kFlatShadedWithWireframe, true, 0xFFFFFFFF},
      {u"FlatWithEdges", kFlatShaded, true, 0xFFFFFFFF},
      {u"GouraudWithEdges", kGouraudShaded, true, 0xFFFFFFFF},
      {u"Realistic", kGouraudShadedWithWireframe, false, 0x787878},
      {u"Conceptual", kGouraudShadedWithWireframe, false, 0x000000},
      {u"", kFlatShadedWithWireframe, true, 0xFFFFFFFF},
      {u"", kFlatShaded, false, 0xFFFFFFFF},
  };
  for (const StyleEdges& c : cases) {
    const std::string name(c.style, c.style + std::char_traits<char16_t>::length(c.style));
    SCOPED_TRACE(name + " in mode " + std::to_string(int(c.mode)));
    useStyle(c.style);
    const std::vector<std::uint8_t> picture = render(c.mode);
    ASSERT_FALSE(picture.empty());
    const size_t red = pixelsOf(picture, 0xFF0000), green = pixelsOf(picture, 0x00FF00);
    if (c.objectColoured) {
      EXPECT_GT(red, 60u);
      EXPECT_GT(green, 60u);
    } else {
      EXPECT_EQ(0u, red);
      EXPECT_EQ(0u, green);
    }
    for (std::uint32_t own : {0x787878u, 0x000000u}) {
      if (own == c.ownColour)
        EXPECT_GT(pixelsOf(picture, own), 60u) << std::hex << own;
      else
        EXPECT_LT(pixelsOf(picture, own), 5u) << std::hex << own;
    }
  }
}
}  // namespace
