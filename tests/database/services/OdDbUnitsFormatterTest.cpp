// The drawing's units formatter (its unit variables read at each call, user angles, points
// both ways, the current coordinate system), the colour texts both ways with their refusals,
// and a system variable's value as the text a user sees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/editor/OdEdSSetTracker.h"
#include "database/filing/OdResBuf.h"
#include "database/selection/OdDbSelectionMethod.h"
#include "database/objects/OdCmColor.h"
#include "database/services/OdDbUnitsFormatter.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmColorValue.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
namespace odDbUnitsFormatterTestFile
{
// The tests set unit variables on a new drawing and compare what its formatter writes and parses
// with literal texts and numbers. The colour and token functions need no drawing and are tested
// without the fixture. Further tests check how the editor classes are registered and how a
// selection filter hands its questions on. Texts are compared as UTF-16 strings, while a narrow
// copy serves the failure messages.
std::u16string textOf(const OdString& text) { return std::u16string(text.c_str()); }
// The text for failure messages (the texts here are plain ASCII).
std::string ascii(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text.getAt(i));
  return out;
}

class UnitsFormatterTest : public NewDrawingTest
{
};

TEST_F(UnitsFormatterTest, TheDatabasesFormatterReadsTheUnitVariablesAtEachCall)
{
  // The same reference is used throughout: only LUPREC changes between "1.50" and "1.5000", so a
  // formatter that had stored the precision would fail.
  OdDbUnitsFormatter& formatter = database->unitsFormatter();
  EXPECT_EQ(database, static_cast<OdDbUnitsFormatterImpl&>(formatter).database());
  // With DIMZIN at 0 trailing zeros are kept; LUNITS 2 stands for decimal units.
  database->setDIMZIN(0);
  database->setLUNITS(2);
  database->setLUPREC(2);
  EXPECT_EQ(u"1.50", textOf(formatter.formatLinearValue(1.5)));
  database->setLUPREC(4);
  EXPECT_EQ(u"1.5000", textOf(formatter.formatLinearValue(1.5)));
  EXPECT_EQ(u"1.5000,2.0000,0.0000", textOf(formatter.formatPoint(OdGePoint3d(1.5, 2, 0))));
  EXPECT_DOUBLE_EQ(2.25, formatter.unformatLinearValue(OdString(u"2.25")));
  database->setAUNITS(0);
  database->setAUPREC(0);
  EXPECT_EQ(u"90", textOf(formatter.formatAngleValue(M_PI / 2)));
  // A parsed angle is reduced into 0 to 2 pi.
  EXPECT_NEAR(M_PI * 1.5, formatter.unformatAngleValue(OdString(u"-90")), 1e-12);

  struct Case { const char16_t* text; OdGePoint3d point; };
  // Coordinates left out become 0, an empty text gives the origin, and a fourth number is ignored.
  const Case kPoints[] = {{u"1,2", OdGePoint3d(1, 2, 0)}, {u"", OdGePoint3d()}, {u"1,2,3,4", OdGePoint3d(1, 2, 3)}};
  for (const Case& c : kPoints) EXPECT_EQ(c.point, formatter.unformatPoint(OdString(c.text))) << ascii(OdString(c.text));
}

TEST_F(UnitsFormatterTest, UserAnglesFollowTheAngleBaseAndDirection)
{
  OdDbUnitsFormatter& formatter = database->unitsFormatter();
  // In a new drawing the angle base is 0 and angles run counterclockwise, so the angle comes back
  // unchanged.
  EXPECT_DOUBLE_EQ(1.0, formatter.toUserAngle(1.0));
  database->setANGBASE(M_PI / 2);
  database->setANGDIR(true);
  // The base is taken off first, then the clockwise direction turns the sign: pi - pi/2 = pi/2,
  // which becomes -pi/2. The result is not brought into 0 to 2 pi.
  EXPECT_NEAR(-M_PI / 2, formatter.toUserAngle(M_PI), 1e-12);
  EXPECT_NEAR(M_PI, formatter.fromUserAngle(formatter.toUserAngle(M_PI)), 1e-12);
  database->setANGDIR(false);
  // Counterclockwise only the base is taken off, and fromUserAngle adds it back: pi/2 + pi/2 = pi.
  EXPECT_NEAR(M_PI / 2, formatter.toUserAngle(M_PI), 1e-12);
  EXPECT_NEAR(M_PI, formatter.fromUserAngle(M_PI / 2), 1e-12);
}

TEST_F(UnitsFormatterTest, PointsGoBetweenTheCurrentCoordinateSystemAndTheWorld)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // A system moved to x = 10 and turned a quarter about Z: its X axis is the world's Y, its Y axis
  // the world's -X.
  impl->setUCSORG(OdGePoint3d(10, 0, 0));
  impl->setUCSXDIR(OdGeVector3d(0, 1, 0));
  impl->setUCSYDIR(OdGeVector3d(-1, 0, 0));
  OdDbUnitsFormatter& formatter = database->unitsFormatter();
  // The origin plus 1 along (0,1,0), 2 along (-1,0,0) and 3 along Z: x = 10 - 2 = 8, y = 1, z = 3.
  const OdGePoint3d world = formatter.ucsToWcs(OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(world.isEqualTo(OdGePoint3d(8, 1, 3))) << world.x << "," << world.y << "," << world.z;
  EXPECT_TRUE(formatter.wcsToUcs(world).isEqualTo(OdGePoint3d(1, 2, 3)));
}

TEST_F(UnitsFormatterTest, AFormatterMadeThroughItsClassIsBoundToNoDatabase)
{
  ASSERT_NE(nullptr, OdDbUnitsFormatterImpl::desc());
  EXPECT_EQ(OdDbUnitsFormatter::desc(), OdDbUnitsFormatterImpl::desc()->getParentClass());
  EXPECT_EQ(OdUnitsFormatter::desc(), OdDbUnitsFormatter::desc()->getParentClass());
  OdSmartPtr<OdDbUnitsFormatterImpl> made = OdDbUnitsFormatterImpl::createObject();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(nullptr, made->database());
  // The unit variables come from the database, so without one the call has to throw; reaching the
  // line after it is the failure.
  try {
    made->formatLinearValue(1.0);
    ADD_FAILURE() << "no database, yet a text";
  } catch (const OdError& e) {
    EXPECT_EQ(eNoDatabase, e.code());
  }
}

TEST(ColorText, TextsGiveTheirColoursAndBadOnesAreRefused)
{
  // An index of -1 means that the index is not checked, and the three components count only in
  // rows with kByColor.
  struct Case { const char16_t* text; OdUInt8 method; int index; int red, green, blue; };
  const Case kCases[] = {
      {u"bylayer", OdCmColorValue::kByLayer, -1, 0, 0, 0},
      {u"\"ByLayer\"", OdCmColorValue::kByLayer, -1, 0, 0, 0},
      {u"BYBLOCK", OdCmColorValue::kByBlock, -1, 0, 0, 0},
      {u"Red", OdCmColorValue::kByACI, 1, 0, 0, 0},
      {u"white", OdCmColorValue::kByACI, 7, 0, 0, 0},
      {u"RGB:10,20,30", OdCmColorValue::kByColor, -1, 10, 20, 30},
      {u"10,20,30", OdCmColorValue::kByColor, -1, 10, 20, 30},
      // Index 0 is the by-block index of the colour value.
      {u"0", OdCmColorValue::kByBlock, 0, 0, 0, 0},
      {u"42", OdCmColorValue::kByACI, 42, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ascii(OdString(c.text)));
    const OdCmColor color = odDbTextToColor(OdString(c.text));
    // These two are asked through their own questions, not the stored method, because an index can
    // stand for them too: 0 for by-block, 256 for by-layer.
    if (c.method == OdCmColorValue::kByLayer) {
      EXPECT_TRUE(color.isByLayer());
    } else if (c.method == OdCmColorValue::kByBlock) {
      EXPECT_TRUE(color.isByBlock());
    } else {
      EXPECT_EQ(c.method, color.colorMethod());
    }
    if (c.index >= 0) {
      EXPECT_EQ(c.index, color.colorIndex());
    }
    if (c.method == OdCmColorValue::kByColor) {
      EXPECT_EQ(c.red, color.red());
      EXPECT_EQ(c.green, color.green());
      EXPECT_EQ(c.blue, color.blue());
    }
  }
  EXPECT_TRUE(odDbTextToColor(OdString(u"256")).isByLayer());
  // Too few components, a component over 255, an index over 256, a negative index, an unknown name
  // and too many components.
  for (const char16_t* bad : {u"RGB:10,20", u"RGB:10,20,300", u"257", u"-1", u"purple", u"RGB:1,2,3,4"}) {
    try {
      odDbTextToColor(OdString(bad));
      ADD_FAILURE() << "accepted " << ascii(OdString(bad));
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidInput, e.code());
    }
  }
}

TEST(ColorText, ColoursAndNumberSeparatorsAsText)
{
  OdCmColor rgb;
  rgb.setRGB(1, 2, 3);
  EXPECT_EQ(u"RGB:1,2,3", textOf(odDbColorToText(rgb)));
  OdCmColor index;
  index.setColorIndex(5);
  EXPECT_EQ(u"5", textOf(odDbColorToText(index)));
  // A colour made without arguments is by layer.
  EXPECT_EQ(u"BYLAYER", textOf(odDbColorToText(OdCmColor())));
  EXPECT_EQ(u"", textOf(odDbColorToText(OdCmColor::constructWithMethod(OdCmColorValue::kNone))));

  struct Case { const char16_t* text; int separators; };
  // Counting stops at the first place where a number is missing. "1,2,a" still gives 2, as both
  // commas follow a number; "1,,2" gives 1, since nothing stands before the second comma; "--1,2"
  // gives 0, because only one sign may lead a number.
  const Case kCases[] = {{u"1,2,3", 2}, {u"1,2,a", 2}, {u"1,,2", 1}, {u"--1,2", 0}, {u"-1,+2", 1}, {u"", 0}};
  for (const Case& c : kCases) EXPECT_EQ(c.separators, odCountNumberSeparators(OdString(c.text), u',')) << ascii(OdString(c.text));
  OdString remaining(u"ab,cd");
  // The call shortens its first argument: the token and the separator are cut off the front. When
  // no separator is left, the whole rest is the token and nothing remains.
  EXPECT_EQ(u"ab", textOf(odSplitToken(remaining, OdString(u","))));
  EXPECT_EQ(u"cd", textOf(remaining));
  EXPECT_EQ(u"cd", textOf(odSplitToken(remaining, OdString(u","))));
  EXPECT_TRUE(remaining.isEmpty());
}

TEST_F(UnitsFormatterTest, SystemVariableValuesAsUsersSeeThem)
{
  database->setLUNITS(2);
  database->setLUPREC(2);
  database->setAUNITS(0);
  database->setAUPREC(0);
  database->setANGBASE(M_PI / 2);
  auto text = [this](const OdResBufPtr& value) {
    // Starts with a text of its own, so a call that leaves its output untouched is noticed, above
    // all where an empty text is expected.
    OdString out(u"stale");
    odDbResBufToText(out, database, value.get());
    return textOf(out);
  };
  auto make = [](int code) { return OdResBuf::newRb(code); };
  OdResBufPtr b = make(290);
  b->setBool(true);
  EXPECT_EQ(u"ON", text(b));
  b->setBool(false);
  EXPECT_EQ(u"OFF", text(b));
  OdResBufPtr real = make(5001);
  real->setDouble(1.5);
  // Four decimals although LUPREC is 2: a plain real does not follow the linear precision, while
  // the points below do.
  EXPECT_EQ(u"1.5000", text(real));
  OdResBufPtr point = make(5009);
  point->setPoint3d(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(u"1.00,2.00,3.00", text(point));
  // For this code the third coordinate is left out of the text.
  OdResBufPtr flat = make(5002);
  flat->setPoint3d(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(u"1.00,2.00", text(flat));
  // An angle is shown from the angle base; an orientation as it is.
  OdResBufPtr angle = make(5004);
  angle->setDouble(M_PI);
  // pi less the angle base of pi/2 is pi/2, shown as 90 degrees.
  EXPECT_EQ(u"90", text(angle));
  OdResBufPtr orientation = make(5008);
  orientation->setDouble(M_PI);
  EXPECT_EQ(u"180", text(orientation));
  OdResBufPtr shortInt = make(5003);
  shortInt->setInt16(-7);
  EXPECT_EQ(u"-7", text(shortInt));
  OdResBufPtr longInt = make(5010);
  longInt->setInt32(123456);
  EXPECT_EQ(u"123456", text(longInt));
  OdResBufPtr word = make(5005);
  word->setString(OdString(u"Standard"));
  EXPECT_EQ(u"Standard", text(word));
  OdResBufPtr colour = make(5011);
  OdCmColor red;
  red.setColorIndex(1);
  colour->setColor(red);
  // A colour with an index is shown as the number, not by its name.
  EXPECT_EQ(u"1", text(colour));
  // A code that yields no text must still clear the output.
  EXPECT_EQ(u"", text(make(5006)));
}

// The editor interfaces and the formatter: registered with versions, flags and names of 0,
// under their parents; only the formatter can be made through its class.
TEST_F(UnitsFormatterTest, TheEditorInterfacesAndTheFormatterAreRegisteredUnderTheirParents)
{
  // The last column tells whether the class can make an instance of itself.
  const struct
  {
    OdRxClass* cls;
    OdRxClass* parent;
    bool made;
  } rows[] = {{OdDbUserIO::desc(), OdEdUserIO::desc(), false},
              {OdDbUnitsFormatter::desc(), OdUnitsFormatter::desc(), false},
              {OdDbUnitsFormatterImpl::desc(), OdDbUnitsFormatter::desc(), true},
              {OdSSetTracker::desc(), OdEdInputTracker::desc(), false},
              {OdEdSSetTracker::desc(), OdSSetTracker::desc(), false},
              {OdDbCommandContext::desc(), OdEdCommandContext::desc(), false}};
  for (const auto& row : rows) {
    ASSERT_NE(nullptr, row.cls);
    SCOPED_TRACE(ascii(row.cls->getClassName()));
    EXPECT_EQ(row.parent, row.cls->getParentClass());
    // A value other than 0, so a call that does not write the maintenance version fails the check
    // below.
    OdUInt32 maintenance = 99;
    EXPECT_EQ(0u, row.cls->getDwgVersion(&maintenance));
    EXPECT_EQ(0u, maintenance);
    EXPECT_EQ(0u, row.cls->getProxyFlags());
    EXPECT_TRUE(row.cls->getDxfClassName().isEmpty());
    EXPECT_TRUE(row.cls->getApplicationName().isEmpty());
    // Both a null result and an OdError count as "cannot be made"; the table does not tell them
    // apart.
    bool made = false;
    try {
      made = !row.cls->createInstance().isNull();
    } catch (const OdError&) {
    }
    EXPECT_EQ(row.made, made);
  }
}

// Adds nothing, as the test only compares the address of its object.
class Method : public OdDbSelectionMethod
{
};

// A filter that keeps what the id-based questions passed on.
class StubFilter : public OdEdSSetTracker
{
public:
  // These three hold the latest question only; each new one overwrites them.
  std::string asked;
  OdDbStub* stub = nullptr;
  const OdDbSelectionMethod* method = nullptr;
  // The two questions give opposite answers, so a mixed-up call or a lost answer shows in the
  // result.
  bool acceptsAppend(OdDbStub* id, const OdDbSelectionMethod* how) override { return keep("append", id, how, true); }
  bool acceptsRemove(OdDbStub* id, const OdDbSelectionMethod* how) override { return keep("remove", id, how, false); }

private:
  bool keep(const char* what, OdDbStub* id, const OdDbSelectionMethod* how, bool answer)
  {
    asked = what;
    stub = id;
    method = how;
    return answer;
  }
};

// The selection filter passes an id's stub and the selection method on, and its answer back.
TEST_F(UnitsFormatterTest, TheSelectionFilterPassesTheIdsStubOn)
{
  OdRxObjectImpl<StubFilter> filter;
  OdRxObjectImpl<Method> method;
  const OdDbObjectId layer = database->getLayerZeroId();
  EXPECT_TRUE(filter.acceptsAppendId(layer, &method));
  EXPECT_EQ("append", filter.asked);
  EXPECT_EQ(layer.stub(), filter.stub);
  EXPECT_EQ(&method, filter.method);
  // A null id must arrive as a null stub. The fields still hold the layer's stub and the method
  // from the call before, so the nulls below can only come from this one.
  EXPECT_FALSE(filter.acceptsRemoveId(OdDbObjectId(), nullptr));
  EXPECT_EQ("remove", filter.asked);
  EXPECT_EQ(nullptr, filter.stub);
  EXPECT_EQ(nullptr, filter.method);
}
}  // namespace odDbUnitsFormatterTestFile
}  // namespace
