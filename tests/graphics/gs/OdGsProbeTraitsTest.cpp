// Sub-entity traits that keep nothing: after every setter has been given a value, every query
// still answers its fixed neutral value.
#include <gtest/gtest.h>
#include "geometry/OdGeVector3d.h"
#include "graphics/gs/OdGsProbeTraits.h"
#include "runtime/OdStaticRxObject.h"

// One traits object is given a value through each setter and is then queried through the same
// base-class reference, so both halves of the test meet the same state. The values passed in
// differ from the neutral answers, for example colour 5 against 0 and a fill type of always
// against never, so a setter that stored its argument would show up as a failed query.
TEST(OdGiDummySubEntityTraits, EverySetterIsIgnoredAndEveryQueryAnswersItsNeutralValue)
{
  OdStaticRxObject<OdGiDummySubEntityTraits> traits;
  OdGiSubEntityTraits& t = traits;
  // The object's own address serves as an id only because it is not null, which tells it apart
  // from the expected nullptr answers. It does not point to a real OdDbStub and must not be
  // dereferenced.
  OdDbStub* id = reinterpret_cast<OdDbStub*>(&traits);
  const OdGeVector3d normal(0, 0, 1);
  t.setColor(5);
  t.setTrueColor(OdCmEntityColor(10, 20, 30));
  t.setLayer(id);
  t.setLineType(id);
  t.setSelectionMarker(7);
  t.setFillType(kOdGiFillAlways);
  t.setFillPlane(&normal);
  t.setLineWeight(OdDb::kLnWt050);
  t.setLineTypeScale(3.0);
  t.setThickness(2.0);
  t.setPlotStyleName(OdDb::kPlotStyleNameById, id);
  t.setMaterial(id);
  t.setMapper(reinterpret_cast<const OdGiMapperData*>(&traits));
  t.setVisualStyle(id);
  t.setTransparency(0x020000FFu);
  t.setDrawFlags(0x10);
  t.setSelectionGeom(true);
  t.setShadowFlags(OdGiSubEntityTraits::kShadowsIgnore);
  t.setSectionable(true);
  t.setSelectionFlags(3);
  t.setSecondaryTrueColor(OdCmEntityColor(1, 2, 3));

  EXPECT_EQ(0, t.color());
  EXPECT_EQ(OdCmEntityColor(0, 0, 0).color(), t.trueColor().color());
  EXPECT_EQ(OdUInt8(OdCmColorValue::kByColor), t.trueColor().colorMethod());
  EXPECT_EQ(nullptr, t.layer());
  EXPECT_EQ(nullptr, t.lineType());
  EXPECT_EQ(kOdGiFillNever, t.fillType());
  // The start value is neither the zero vector nor the (0, 0, 1) given to setFillPlane, so a query
  // that returned false but still wrote to its argument would be caught.
  OdGeVector3d untouched(1, 2, 3);
  EXPECT_FALSE(t.fillPlane(untouched));
  EXPECT_EQ(OdGeVector3d(1, 2, 3), untouched);
  EXPECT_EQ(OdDb::kLnWt000, t.lineWeight());
  EXPECT_EQ(0.0, t.lineTypeScale());
  EXPECT_EQ(0.0, t.thickness());
  EXPECT_EQ(OdDb::kPlotStyleNameByBlock, t.plotStyleNameType());
  EXPECT_EQ(nullptr, t.plotStyleNameId());
  EXPECT_EQ(nullptr, t.material());
  EXPECT_EQ(nullptr, t.mapper());
  EXPECT_EQ(nullptr, t.visualStyle());
  EXPECT_EQ(0u, t.transparency());
  EXPECT_EQ(0u, t.drawFlags());
  EXPECT_FALSE(t.selectionGeom());
  EXPECT_EQ(OdGiSubEntityTraits::kShadowsCastAndReceive, t.shadowFlags());
  EXPECT_FALSE(t.sectionable());
  EXPECT_EQ(0, t.selectionFlags());
  EXPECT_EQ(OdCmEntityColor(0, 0, 0).color(), t.secondaryTrueColor().color());
}
