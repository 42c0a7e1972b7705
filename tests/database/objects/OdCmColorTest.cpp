// OdCmColor: methods, names, text forms and DXF filing.
#include <gtest/gtest.h>

#include "database/objects/OdCmColor.h"
#include "database/filing/OdDbFilerController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "runtime/OdError.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

// Checks how a colour's method, index, components and names affect one another, and how they
// survive filing. The filing tests write or supply a short stream in memory, read it into a colour
// and compare the result. An index out of range turns into 256, by layer, whether it comes from
// DXF or DWG; the last test follows where that is reported.
TEST(OdCmColor, MethodsAndText)
{
  OdCmColor c;
  EXPECT_EQ(OdString(u"BYLAYER"), c.colorNameForDisplay());
  EXPECT_EQ(256, c.colorIndex());
  c.setColorIndex(7);
  EXPECT_EQ(0xC3, c.colorMethod());
  EXPECT_EQ(OdString(u"white"), c.colorNameForDisplay());
  c.setColorMethod(0xC5);
  EXPECT_EQ(0xC3, c.colorMethod());
  EXPECT_EQ(7, c.colorIndex());
  c.setRGB(10, 20, 30);
  EXPECT_EQ(OdString(u"10,20,30"), c.colorNameForDisplay());
  c.setRed(11);
  EXPECT_EQ(11, c.red());
  c.setColorIndex(1);
  EXPECT_EQ(255, c.red());  // from the palette
  EXPECT_THROW(c.setRed(1), OdError);
  EXPECT_THROW(c.setColorIndex(258), OdError);
  EXPECT_THROW(OdCmColor::constructWithMethod(0xC6), OdError);
}

TEST(OdCmColor, NamesAndEquality)
{
  OdCmColor c;
  // A book without a colour name is refused on this new colour, and the book name stays empty.
  EXPECT_FALSE(c.setNames(OdString(), OdString(u"BOOK")));
  EXPECT_TRUE(c.bookName().isEmpty());
  c.setRGB(1, 2, 3);
  EXPECT_TRUE(c.setNames(OdString(u"Sky")));
  // A colour without a book gets UNNAMED in the joined text; reading that text back gives an empty
  // book name again.
  EXPECT_EQ(OdString(u"UNNAMED$Sky"), c.bookAndColorName());
  OdCmColor d;
  d.setRGB(1, 2, 3);
  EXPECT_TRUE(d.setNamesFromBookAndColorName(OdString(u"UNNAMED$Sky")));
  EXPECT_TRUE(d.bookName().isEmpty());
  EXPECT_TRUE(c == d);
  // Text without the dollar separator is refused and the earlier names stay.
  EXPECT_FALSE(d.setNamesFromBookAndColorName(OdString(u"nodollar")));
  EXPECT_EQ(OdString(u"Sky"), d.colorName());
  d.setNames(OdString(u"sky"));
  EXPECT_TRUE(c != d);  // names compare with letter case

  OdCmColor alt = OdCmColor::constructWithMethod(0xC7);
  OdCmColor copy(alt);
  EXPECT_EQ(0xC7, copy.colorMethod());  // copying keeps the word
  OdCmColor assigned;
  assigned = alt;
  EXPECT_EQ(0xC1, assigned.colorMethod());  // assignment normalises it: index 0 is by block
}

TEST(OdCmColor, DxfGroupsByVersion)
{
  // The two versions lie on either side of 24, the first one that writes the true colour.
  for (int version : {23, 25}) {
    SCOPED_TRACE(version);
    OdCmColor c;
    c.setRGB(10, 20, 30);
    c.setNames(OdString(u"Sky"));
    TestFiling f = makeAsciiFiling(version);
    c.writeDxf(f.filer.get());
    // The closing group gives the reader a place to stop; the last check shows that readDxf leaves
    // it unread.
    f.filer->writeString(0, OdString(u"EOF"));
    std::string text = f.bytes();
    // Group 420 packs the components: 10 * 65536 + 20 * 256 + 30 = 660510.
    EXPECT_EQ(version >= 24, text.find("420\r\n   660510\r\n") != std::string::npos) << text;
    f.rewind();
    OdCmColor back;
    back.readDxf(f.filer.get());
    if (version >= 24) {
      EXPECT_TRUE(back == c);
    } else {
      // Without group 420 the exact components and the name are lost, so just the index can be
      // compared.
      EXPECT_EQ(c.colorIndex(), back.colorIndex());
    }
    EXPECT_EQ(0, f.filer->nextCode());
  }
}

TEST(OdCmColor, InvalidIndexFromFileBecomesByLayer)
{
  TestFiling f = asciiReading(" 62\r\n   300\r\n  0\r\nEOF\r\n");
  OdCmColor c;
  // Starting from 3 shows that the bad index replaces the old one instead of being ignored.
  c.setColorIndex(3);
  c.readDxf(f.filer.get());
  EXPECT_EQ(256, c.colorIndex());
  EXPECT_EQ(256, odCmCheckedColorIndex(-5));
  EXPECT_EQ(257, odCmCheckedColorIndex(257));
}

// A colour index outside 0..257 read from a file becomes by-layer and is reported: to the
// audit when one runs, else as a warning to the database's host.
TEST(OdCmColor, InvalidIndexFromAFileIsReported)
{
  TestDatabase db;
  OdDbAuditInfo* info = db.real().auditInfo();
  info->setFixErrors(false);
  // The first pass has no audit and gives a warning; the second hands the audit to the controller
  // and gives a printed line.
  for (int audited = 0; audited < 2; ++audited) {
    TestFiling in = asciiReading(" 62\n   300\n  0\nEOF\n", 23);
    if (audited) in.controller->setAuditInfo(info);
    OdCmColor color;
    ASSERT_EQ(eOk, color.readDxf(in.filer.get()));
    EXPECT_TRUE(color.isByLayer());
  }
  RecordingDwgFilerPtr dwg = RecordingDwgFiler::create(OdDbFiler::kFileFiler, 23);
  dwg->setDatabase(db.database());
  // At this version one 16-bit index is enough for a DWG colour.
  dwg->writeInt16(-3);
  dwg->rewind();
  OdCmColor color;
  color.readDwg(dwg.get());
  EXPECT_EQ(256, color.colorIndex());
  // The audited pass adds no warning here: 300 comes from the first pass and -3 from the DWG
  // reading.
  EXPECT_EQ((std::vector<std::string>{"Color index 300", "Color index -3"}), db.real().warnings);
  ASSERT_EQ(1u, db.real().printed.size());
  EXPECT_EQ("Color index 300 | Not 1..255, ByBlock, or ByLayer | Set to 256", db.real().printed[0]);
  EXPECT_EQ(1, info->numErrors());
  // The fix is counted although fixing was turned off above, since the reading replaces the index
  // either way.
  EXPECT_EQ(1, info->numFixes());
}
