// The modeler body's body-wide operations: the attribute removals, true colours, the units
// scale, the placement, the plane of a planar body, clearing, binding a traversal root, the
// double-sided faces and the entity colours stamped into the body or turned into RGB.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "frontend/kit.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmEntityColor.h"
#include "tests/modeler/geometry/modelerTestBodies.h"

namespace
{
namespace modelerBodyAttributesTestFile
{
typedef OdSmartPtr<OdAcisModelerGeometry> BodyPtr;

// Holds nothing until it is created or read into, so the tests below also use it as the empty
// body.
BodyPtr newBody() { return OdRxObjectImpl<OdAcisModelerGeometry>::createObject(); }
BodyPtr box()
{
  BodyPtr body = newBody();
  EXPECT_EQ(eOk, body->createBox(1, 2, 3));
  return body;
}
// The checks here and in box() are EXPECT because ASSERT returns without a value and does not
// compile in a function that returns one. After a failed read the caller still gets the body, and
// the test goes on.
BodyPtr bodyOf(const char* text)
{
  BodyPtr body = newBody();
  std::string reason;
  EXPECT_TRUE(body->read(text, reason)) << reason;
  return body;
}

// The identity. The tests ask whether a mapper is there and do not compare the matrix read back,
// so plain values are enough.
const double kMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// What face 1 still carries: colour, material, mapper.
struct Carried
{
  bool colour, material, mapper;
};
// Presence is judged by the return code alone; the values read are dropped. In these calls the
// first number is the kind of subentity, 1 for a face and 2 for an edge, and the second counts
// within that kind.
Carried carriedBy(const OdAcisModelerGeometry& body)
{
  bool isWord = false;
  OdUInt32 word = 0;
  OdUInt16 index = 0;
  OdUInt64 handle = 0;
  double matrix[16];
  OdUInt8 a = 0, b = 0, c = 0;
  return Carried{body.getSubentColor(1, 1, isWord, word, index) == eOk, body.getSubentMaterial(1, 1, handle) == eOk,
                 body.getSubentMaterialMapper(1, 1, matrix, a, b, c) == eOk};
}

TEST(ModelerBodyAttributes, EachRemovalTakesItsKindOfAttributeAndLeavesTheOthers)
{
  struct Case
  {
    const char* what;
    std::function<bool(OdAcisModelerGeometry&)> remove;
    Carried after;
  };
  // In each row the one false stands at the kind that is removed, so a removal that takes too much
  // fails as well as one that takes too little.
  const Case cases[] = {
      {"colours", [](OdAcisModelerGeometry& b) { return b.removeColorAttributes(); }, {false, true, true}},
      {"materials", [](OdAcisModelerGeometry& b) { return b.removeMaterialAttributes(); }, {true, false, true}},
      {"mappers", [](OdAcisModelerGeometry& b) { return b.removeMapperAttributes(); }, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BodyPtr body = box();
    ASSERT_EQ(eOk, body->setSubentColor(1, 1, 0, 3));
    ASSERT_EQ(eOk, body->setSubentMaterial(1, 1, 0x2A));
    ASSERT_EQ(eOk, body->setSubentMaterialMapper(1, 1, kMatrix, 2, 1, 1));
    const Carried before = carriedBy(*body);
    // Without this check an attribute that could not be set would look the same as one that was
    // removed.
    ASSERT_TRUE(before.colour && before.material && before.mapper);
    ASSERT_TRUE(c.remove(*body));
    const Carried after = carriedBy(*body);
    EXPECT_EQ(c.after.colour, after.colour);
    EXPECT_EQ(c.after.material, after.material);
    EXPECT_EQ(c.after.mapper, after.mapper);
    EXPECT_EQ(2, body->bodyKind());  // still the box
    EXPECT_TRUE(c.remove(*newBody()));  // nothing to remove
  }
}

TEST(ModelerBodyAttributes, ATrueColourOnAFaceOrAnEdgeIsFound)
{
  EXPECT_FALSE(newBody()->hasTrueColorAttributes());
  BodyPtr body = box();
  EXPECT_FALSE(body->hasTrueColorAttributes());
  // The packed value handed over is that of index 5, so a colour stored as a packed value is not
  // by itself a true colour; the method inside it decides.
  ASSERT_EQ(eOk, body->setSubentColor(1, 2, OdCmEntityColor::fromIndex(5).color(), 5));  // an index colour
  EXPECT_FALSE(body->hasTrueColorAttributes());
  const OdUInt32 red = OdCmEntityColor(255, 0, 0).color();
  // The true colour sits on an edge while face 2 still has its index colour, so a search that
  // looked at faces alone would miss it. The removal below must reach edges too.
  ASSERT_EQ(eOk, body->setSubentColor(2, 7, red, 1));
  EXPECT_TRUE(body->hasTrueColorAttributes());
  ASSERT_TRUE(body->removeColorAttributes());
  EXPECT_FALSE(body->hasTrueColorAttributes());
}

TEST(ModelerBodyAttributes, TheUnitsScaleTakesPositiveValuesAndMinusOne)
{
  double scale = 0.0;
  // An empty body has no place for a scale: setting and reading both give false.
  EXPECT_FALSE(newBody()->setUnitsScale(25.4));
  EXPECT_FALSE(newBody()->getUnitsScale(scale));
  BodyPtr body = box();
  ASSERT_TRUE(body->getUnitsScale(scale));
  EXPECT_EQ(1.0, scale);
  const struct
  {
    double value;
    bool taken;
  } cases[] = {{-1.0, true}, {25.4, true}, {0.0, false}, {-2.0, false}, {std::nan(""), false}};
  // The cases share one body and their order counts: 25.4 is the last value taken, the three after
  // it are refused, and so 25.4 is what the written text must hold further down.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The comma makes the call fill scale first and then yields its value. For 0.0, for example,
    // before is 25.4 and must still be 25.4 after the refusal.
    const double before = (body->getUnitsScale(scale), scale);
    EXPECT_EQ(c.taken, body->setUnitsScale(c.value));
    ASSERT_TRUE(body->getUnitsScale(scale));
    EXPECT_EQ(c.taken ? c.value : before, scale);
  }
  // The scale goes with the data written.
  std::string text, reason;
  ASSERT_TRUE(body->writeAcis(OdModelerGeometry::kSat, text, reason)) << reason;
  BodyPtr back = bodyOf(text.c_str());
  ASSERT_TRUE(back->getUnitsScale(scale));
  EXPECT_EQ(25.4, scale);
}

TEST(ModelerBodyAttributes, ThePlacementIsTheBodysTransform)
{
  OdGeMatrix3d matrix;
  EXPECT_FALSE(newBody()->getTransformation(matrix));
  BodyPtr body = bodyOf(kModelerDisc);
  // A body that was read but has no transform also gives false, so false does not mean that the
  // body is empty.
  EXPECT_FALSE(body->getTransformation(matrix));
  const OdGeMatrix3d moved = OdGeMatrix3d::translation(OdGeVector3d(5, 6, 7));
  std::string reason;
  ASSERT_EQ(eOk, body->transformBy(moved, reason)) << reason;
  ASSERT_TRUE(body->getTransformation(matrix));
  EXPECT_TRUE(matrix.isEqualTo(moved));
}

TEST(ModelerBodyAttributes, ThePlaneOfAPlanarBodyStartsAtItsFirstVertex)
{
  // Starts with another origin and normal than the disc's, so the values checked below must come
  // from the call.
  OdGePlane plane(OdGePoint3d(1, 1, 1), OdGeVector3d::kXAxis);
  BodyPtr disc = bodyOf(kModelerDisc);
  ASSERT_EQ(eOk, disc->getRegionPlane(plane));
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(2, 0, 0)));
  // Parallel accepts either direction, so the side the normal points to is not fixed here.
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kZAxis));
  std::string reason;
  ASSERT_EQ(eOk, disc->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 4)), reason)) << reason;
  ASSERT_EQ(eOk, disc->getRegionPlane(plane));
  plane.getCoordSystem(origin, u, v);
  // The first vertex was at (2, 0, 0) and the body moved by 4 along z, so the origin includes the
  // body's transform and not just the stored point.
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(2, 0, 4)));

  const OdGePlane fallback;
  BodyPtr sphere = newBody();
  ASSERT_EQ(eOk, sphere->createSphere(2));
  BodyPtr empty = newBody();
  for (OdAcisModelerGeometry* body : {sphere.get(), empty.get()}) {
    // On failure the caller's plane is not kept: it starts at (1, 1, 1) and must come back equal
    // to a default plane, for a curved body and an empty one alike.
    OdGePlane got(OdGePoint3d(1, 1, 1), OdGeVector3d::kXAxis);
    EXPECT_EQ(eDegenerateGeometry, body->getRegionPlane(got));
    EXPECT_TRUE(got.isEqualTo(fallback));
  }
}

TEST(ModelerBodyAttributes, ClearDropsTheBodyAndARootBindsToWhatIsHeld)
{
  BodyPtr body = box();
  OdBrBrep root;
  ASSERT_TRUE(body->bindBrep(root));
  OdBrBrepFaceTraverser faces;
  ASSERT_EQ(odbrOK, faces.setBrep(root));
  int count = 0;
  for (; !faces.done(); faces.next()) ++count;
  EXPECT_EQ(6, count);
  EXPECT_EQ(eOk, body->clear());
  EXPECT_TRUE(body->isEmpty());
  EXPECT_EQ(0, body->bodyKind());
  double scale = 0;
  EXPECT_FALSE(body->getUnitsScale(scale));
  OdBrBrep empty;
  // Binding to an empty body succeeds and leaves the root null, so a caller has to look at
  // isNull() and not at the result alone.
  ASSERT_TRUE(body->bindBrep(empty));
  EXPECT_TRUE(empty.isNull());
}

TEST(ModelerBodyAttributes, DoubleSidedFacesMakeAnOpenBody)
{
  EXPECT_EQ(eGeneralModelingFailure, newBody()->setFacesDoubleSided(true));
  BodyPtr body = box();
  ASSERT_EQ(eOk, body->setFacesDoubleSided(true));
  EXPECT_EQ(4, body->bodyKind());
  ASSERT_EQ(eOk, body->setFacesDoubleSided(false));
  EXPECT_EQ(2, body->bodyKind());
}

TEST(ModelerBodyAttributes, TheEntityColourIsStampedByItsMethod)
{
  const OdCmEntityColor red(255, 0, 0);
  // word counts when isWord is true, index otherwise. result is not compared with a returned code;
  // it says whether the body's text must change.
  struct Case
  {
    const char* what;
    OdCmEntityColor colour;
    OdResult result;  // eOk: stamped; else nothing is
    bool isWord;
    OdUInt32 word;
    OdUInt16 index;
  };
  const Case cases[] = {
      {"true colour", red, eOk, true, red.color(), 0},
      {"by layer", OdCmEntityColor::fromIndex(256), eOk, false, 0, 256},
      {"by block", OdCmEntityColor::fromIndex(0), eOk, false, 0, 0},
      {"index 5", OdCmEntityColor::fromIndex(5), eOk, false, 0, 5},
      {"foreground", OdCmEntityColor(OdUInt32(OdCmColorValue::kForeground) << 24), eNotApplicable, false, 0, 0},
      {"none", OdCmEntityColor(OdUInt32(OdCmColorValue::kNone) << 24), eNotApplicable, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BodyPtr body = box();
    // A box comes by layer, so without this colour of its own on face 3 a by-layer stamp could
    // leave the text as it was and look like no stamp.
    ASSERT_EQ(eOk, body->setSubentColor(1, 3, 0, 3));  // overwritten unless nothing is stamped
    std::string before, after, reason;
    ASSERT_TRUE(body->writeAcis(OdModelerGeometry::kSat, before, reason)) << reason;
    // Gives true even for the colours that are not stamped, which is why the text before and after
    // is compared.
    ASSERT_TRUE(body->applyEntityColorToBody(c.colour, false));
    ASSERT_TRUE(body->writeAcis(OdModelerGeometry::kSat, after, reason)) << reason;
    EXPECT_EQ(c.result != eOk, before == after);
    for (int type : {1, 2}) {
      bool isWord = false;
      OdUInt32 word = 0;
      OdUInt16 index = 0;
      if (c.result != eOk) continue;
      ASSERT_EQ(eOk, body->getSubentColor(type, 3, isWord, word, index)) << type;
      EXPECT_EQ(c.isWord, isWord);
      if (isWord)
        EXPECT_EQ(c.word, word);
      else
        EXPECT_EQ(c.index, index);
    }
  }
  // Only the uncoloured (a box comes by layer: its colours removed first): face 1 keeps its
  // colour, face 2 takes the stamp.
  BodyPtr body = box();
  // By layer counts as a colour here; left in place, it would keep face 2 from taking the stamp.
  ASSERT_TRUE(body->removeColorAttributes());
  const OdCmEntityColor three = OdCmEntityColor::fromIndex(3);
  ASSERT_EQ(eOk, body->setSubentColor(1, 1, three.color(), 3));
  ASSERT_TRUE(body->applyEntityColorToBody(OdCmEntityColor::fromIndex(5), true));
  bool isWord = false;
  OdUInt32 word = 0;
  OdUInt16 index = 0;
  ASSERT_EQ(eOk, body->getSubentColor(1, 1, isWord, word, index));
  // isWord tells how the colour is stored, not that it is a true colour: index 3 was set with its
  // packed value and comes back as that, while the stamp of index 5 on face 2 comes back as a
  // plain index.
  EXPECT_TRUE(isWord);
  EXPECT_EQ(three.color(), word);
  ASSERT_EQ(eOk, body->getSubentColor(1, 2, isWord, word, index));
  EXPECT_FALSE(isWord);
  EXPECT_EQ(5, index);
}

// The RGB attribute each record carries after the conversion: red, green, blue; empty for none.
std::vector<double> rgbOf(const OdAcisModelerGeometry& body, int kind, int number)
{
  const ACIS::Entity* record = body.file().entityBySubNumber(kind, number);
  const ACIS::Entity* rgb = body.file().findAttribute(record, "rgb_color-st-attrib");
  std::vector<double> values;
  // With no attribute the list stays empty, and callers tell "no RGB" by its size.
  if (rgb) body.file().recordNumbers(rgb, values);
  return values;
}

TEST(ModelerBodyAttributes, ColoursTurnIntoRgbByIndexLayerOrTrueColour)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = kit.host().createDatabase(true);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(db->getLayerZeroId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(layer.isNull());
  OdCmColor green;
  green.setRGB(0, 255, 0);
  layer->setColor(green);
  // The layer was opened for writing; it is let go before the conversion, which needs its colour
  // for the by-layer edge.
  layer.release();
  OdDbLinePtr entity = OdDbLine::createObject();
  // The line is not added to any space. The defaults taken from the drawing tie it to the layer
  // whose green the by-layer edge must get.
  entity->setDatabaseDefaults(db.get());

  // A box's faces and edges come without colour; the colours as a solid gives them (packed value
  // and index).
  BodyPtr body = box();
  // The index is taken out of the packed value so that the two agree; 256, by layer, needs more
  // than 8 bits.
  auto colour = [&](int edge, const OdCmEntityColor& c) {
    return body->setSubentColor(2, edge, c.color(), OdUInt16(OdCmColorValue::colorIndex(c.color())));
  };
  ASSERT_EQ(eOk, colour(1, OdCmEntityColor(0, 0, 255)));       // a true colour: blue
  ASSERT_EQ(eOk, colour(2, OdCmEntityColor::fromIndex(1)));    // index 1: red
  ASSERT_EQ(eOk, colour(3, OdCmEntityColor::fromIndex(256)));  // by layer: green
  ASSERT_EQ(eOk, colour(4, OdCmEntityColor::fromIndex(0)));    // by block: none
  ASSERT_TRUE(body->convertColorsToRgb(entity.get()));
  // Parts run from 0 to 1, so 255 becomes 1. Edge 4 is by block and edge 5 was given no colour;
  // both must end without an RGB attribute.
  const struct
  {
    int edge;
    std::vector<double> rgb;
  } cases[] = {{1, {0, 0, 1}}, {2, {1, 0, 0}}, {3, {0, 1, 0}}, {4, {}}, {5, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    std::vector<double> got = rgbOf(*body, 2, c.edge);
    // Must stop the test on a difference, since the loop below indexes both lists by the size of
    // one.
    ASSERT_EQ(c.rgb.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(c.rgb[i], got[i], 1e-9) << i;
  }
  // The colours themselves are kept.
  bool isWord = false;
  OdUInt32 word = 0;
  OdUInt16 index = 0;
  // The RGB attribute is put beside the colour and does not replace it: edge 2 still gives the
  // packed value of index 1.
  ASSERT_EQ(eOk, body->getSubentColor(2, 2, isWord, word, index));
  EXPECT_EQ(OdCmEntityColor::fromIndex(1).color(), word);
  // Without an entity a by-layer record gets no RGB colour.
  BodyPtr plain = box();
  ASSERT_EQ(eOk, plain->setSubentColor(1, 1, OdCmEntityColor::fromIndex(256).color(), 256));
  // With no entity there is no layer to take a colour from; the conversion still reports success
  // and leaves face 1 without RGB.
  ASSERT_TRUE(plain->convertColorsToRgb(nullptr));
  EXPECT_TRUE(rgbOf(*plain, 1, 1).empty());
}
}  // namespace modelerBodyAttributesTestFile
}  // namespace
