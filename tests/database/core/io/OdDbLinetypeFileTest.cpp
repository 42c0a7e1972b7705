// Linetype definition files: comments, continuation lines, complex elements, bad lines.
#include <gtest/gtest.h>

#include <cmath>

#include "database/core/io/OdDbLinetypeFile.h"

// One pattern list picks three of the four definitions: DASHED by its exact name, GAS_LINE by the
// wildcard, and BATTING although the list spells it in lower case. OTHER matches nothing and must
// not appear, so the indexes below follow file order.
TEST(LinetypeFile, DefinitionsWithCommentsContinuationAndElements)
{
  const OdString file(
      u";; a comment line\r\n"
      u"*DASHED,Dashed __ __ __ this description is longer than forty-seven characters\r\n"
      u"A,.5,-.25 ;; trailing comment\r\n"
      u"*OTHER,Not wanted\r\n"
      u"A,1\r\n"
      u"*GAS_LINE,Gas line\r\n"
      u"A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=90,X=-0.1,Y=-.05],\r\n"
      u"  -.25\r\n"
      u"*BATTING,Batting\r\n"
      u"S,.0001,-.1,[BAT,ltypeshp.shx,x=-.1,s=.1],-.2\r\n");
  OdArray<OdDbLinetypeDefinition> defs;
  ASSERT_EQ(eOk, odDbReadLinetypeDefinitions(file, OdString(u"DASHED,GAS*,batting"), defs));
  ASSERT_EQ(3u, defs.size());
  EXPECT_TRUE(defs[0].name == OdString(u"DASHED"));
  // The longer description is cut to 47 characters.
  EXPECT_EQ(47, defs[0].description.getLength());
  ASSERT_EQ(2u, defs[0].dashes.size());
  // The pattern length adds absolute dash lengths: 0.5 + 0.25 = 0.75.
  EXPECT_DOUBLE_EQ(0.75, defs[0].patternLength);
  const OdDbLinetypeDefinition& gas = defs[1];
  ASSERT_EQ(3u, gas.dashes.size());
  // A bracketed element belongs to the dash before it, so the text sits on the -.2 dash, index 1.
  const OdDbLinetypeDash& text = gas.dashes[1];
  EXPECT_TRUE(text.isText);
  EXPECT_TRUE(text.text == OdString(u"GAS"));
  EXPECT_TRUE(text.styleName == OdString(u"STANDARD"));
  EXPECT_FALSE(text.absoluteRotation);
  EXPECT_NEAR(M_PI / 2, text.rotation, 1e-12);
  EXPECT_DOUBLE_EQ(0.1, text.scale);
  EXPECT_DOUBLE_EQ(-0.05, text.offsetY);
  // This dash comes from the continuation line, joined because the line before ends in a comma.
  EXPECT_DOUBLE_EQ(-0.25, gas.dashes[2].length);
  EXPECT_TRUE(defs[2].scaledToFit);
  EXPECT_TRUE(defs[2].dashes[1].shapeName == OdString(u"BAT"));
  // For a shape, styleName holds the shape file instead of a text style.
  EXPECT_TRUE(defs[2].dashes[1].styleName == OdString(u"ltypeshp.shx"));
}

TEST(LinetypeFile, BadLinesAreNamedAndEarlierDefinitionsKept)
{
  struct Case
  {
    const char16_t* pattern;
  };
  // In order: an unknown alignment letter, an element before any dash, an unknown key Z, an
  // unclosed bracket, and a shape without its file.
  for (Case c : {Case{u"Q,.5"}, Case{u"A,[\"X\",STANDARD],.5"}, Case{u"A,.5,[\"X\",STANDARD,Z=1]"},
                 Case{u"A,.5,[\"X\",STANDARD,S=1"}, Case{u"A,.5,[BAT]"}})
  {
    OdString file(u"*GOOD,ok\nA,1\n*BAD,broken\n");
    file += OdString(c.pattern);
    file += OdString(u"\n");
    OdArray<OdDbLinetypeDefinition> defs;
    OdString bad;
    EXPECT_EQ(eUndefinedLineType, odDbReadLinetypeDefinitions(file, OdString(u"*"), defs, &bad));
    EXPECT_EQ(1u, defs.size());
    EXPECT_TRUE(bad == OdString(u"4: ") + OdString(c.pattern));
  }
  // A list that matches no definition, and an empty file, give the same error as a bad line.
  OdArray<OdDbLinetypeDefinition> none;
  EXPECT_EQ(eUndefinedLineType, odDbReadLinetypeDefinitions(OdString(u"*A,x\nA,1\n"), OdString(u"B"), none));
  EXPECT_EQ(eUndefinedLineType, odDbReadLinetypeDefinitions(OdString(), OdString(u"*"), none));
}
