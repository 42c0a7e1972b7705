// Multiline text filing: the DWG record of every release on bit streams and memory filers
// (the columns only in memory), the DXF groups with their release conditions, the contents
// chunks, and the values repaired while reading.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
// Each test builds texts in the fixture's drawing, files them out and reads them into a second
// text. Expected values come from the source text or from the defaults the second text started
// with.
class MTextFilingTest : public SymtabDrawingTest
{
protected:
  MTextFilingTest() : SymtabDrawingTest(true) {}
  // The text joins the drawing before its contents are set. Its height of 2.5 is what a test finds
  // when the input read names no height.
  OdDbMTextPtr mtext(const OdChar* contents = OD_T("abc"))
  {
    OdDbMTextPtr made = OdDbMText::createObject();
    add(made.get());
    made->setContents(contents);
    made->setTextHeight(2.5);
    return made;
  }
  // Gives direct access to the stored fields, so a test can plant values and look at results
  // without going through the setters. The cast is unchecked, so the argument must be a real
  // multiline text.
  static OdDbMTextImpl* impl(OdDbMText* t) { return static_cast<OdDbMTextImpl*>(OdDbObjectImpl::getImpl(t)); }
  // A text with a value off its default in every field.
  OdDbMTextPtr full()
  {
    OdDbMTextPtr t = mtext(OD_T("{\\LFull} text\\P2nd"));
    OdDbMTextImpl* d = impl(t.get());
    d->m_location.set(1, 2, 3);
    // The normal and the direction are perpendicular unit vectors, so normalizing while reading
    // leaves them as they are and the round trip can compare them exactly.
    d->m_normal = OdGeVector3d(0, 0, -1);
    d->m_xDirection = OdGeVector3d(0, 1, 0);
    d->m_definedWidth = 10;
    d->m_definedHeight = 7;
    d->m_attachment = 5;
    d->m_flowDirection = 3;
    d->m_actualHeight = 4;
    d->m_actualWidth = 9;
    d->m_lineSpacingStyle = 2;
    d->m_lineSpacingFactor = 1.5;
    OdCmColor green;
    green.setColorIndex(3);
    // The fill goes through the public setter because no line here sets the background flags, and
    // without an active fill the background is not filed. The scale and transparency are then
    // planted directly.
    t->setBackgroundFillColor(green);
    d->m_background.scaleFactor = 2.0;
    d->m_background.transparency = 0x2000033;
    d->m_columns.type = 2;
    d->m_columns.count = 3;
    d->m_columns.width = 4;
    d->m_columns.gutter = 1;
    d->m_columns.heights.append(5);
    d->m_columns.heights.append(6);
    return t;
  }
  std::string dxfOf(const OdDbMText* t, int version)
  {
    TestFiling out = makeAsciiFiling(version);
    t->writeDxfFields(out.filer.get());
    return out.bytes();
  }
  // Keeps the codes in file order, repeats included.
  static std::vector<int> codes(const std::string& dxf)
  {
    std::vector<int> out;
    for (const DxfGroup& g : dxfGroupsOfText(dxf)) out.push_back(g.code);
    return out;
  }
  static bool has(const std::vector<int>& codes, int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
};

TEST_F(MTextFilingTest, DwgRecordRoundTripsByRelease)
{
  OdDbMTextPtr t = full();
  for (int version : {19, 21, 23, 25, 27, 29}) {
    for (bool bitStream : {true, false}) {
      SCOPED_TRACE(std::to_string(version) + (bitStream ? " file" : " memory"));
      // The target starts with other contents and default fields, so equality shows that a value
      // was read, and a field the release leaves out shows its default.
      OdDbMTextPtr back = mtext(OD_T("old"));
      OdBinaryData bytes;
      if (bitStream) {
        OdStaticRxObject<FileBitStream> out;
        // Reader and writer need the same version, since it decides which fields the record holds.
        out.m_version = version;
        out.openForWrite(bytes);
        t->writeDwgFields(&out);
        OdStaticRxObject<FileBitStream> in;
        in.m_version = version;
        // The length passed is the writer's position in bits, not bytes, so the reader's limit
        // falls exactly at the end of the record.
        in.openForRead(bytes, OdUInt32(out.tellBits()));
        ASSERT_EQ(eOk, back->readDwgFields(&in));
      } else {
        OdStaticRxObject<OdDbDwgMemoryFiler> filer;
        filer.setDatabase(db);
        filer.setVersion(version);
        t->writeDwgFields(&filer);
        // One memory filer serves both directions, so it has to go back to its start before
        // reading.
        filer.rewind();
        ASSERT_EQ(eOk, back->readDwgFields(&filer));
      }
      const OdDbMTextImpl* a = impl(t.get());
      const OdDbMTextImpl* b = impl(back.get());
      EXPECT_EQ(a->m_location, b->m_location);
      EXPECT_EQ(a->m_normal, b->m_normal);
      EXPECT_EQ(a->m_xDirection, b->m_xDirection);
      EXPECT_EQ(a->m_contents, b->m_contents);
      EXPECT_EQ(a->m_textHeight, b->m_textHeight);
      EXPECT_EQ(a->m_attachment, b->m_attachment);
      EXPECT_EQ(a->m_flowDirection, b->m_flowDirection);
      EXPECT_EQ(a->m_actualWidth, b->m_actualWidth);
      EXPECT_EQ(t->textStyle(), back->textStyle());
      // The defined height after 2004, the line spacing after R14, the background after R2000.
      EXPECT_EQ(version > 25 ? 7.0 : 0.0, b->m_definedHeight);
      // Version 21 gives the default style 1 and version 23 the filed 2; the factor goes from 1.0
      // to 1.5 at the same step.
      EXPECT_EQ(version > 21 ? 2 : 1, b->m_lineSpacingStyle);
      EXPECT_EQ(version > 21 ? 1.5 : 1.0, b->m_lineSpacingFactor);
      EXPECT_EQ(version > 23 ? a->m_background.flags : 0, b->m_background.flags);
      EXPECT_EQ(version > 23 ? 2.0 : 1.5, b->m_background.scaleFactor);
      // Columns travel only through memory filers.
      EXPECT_EQ(bitStream ? 0 : 2, b->m_columns.type);
      EXPECT_EQ(bitStream ? 0u : 2u, b->m_columns.heights.size());
    }
  }
}

TEST_F(MTextFilingTest, DwgLeavesOutTheBackgroundWithoutFillAndRepairsWhatItReads)
{
  OdDbMTextPtr t = mtext();
  impl(t.get())->m_background.scaleFactor = 3.0;  // not filed: the fill is off
  impl(t.get())->m_textHeight = 0.0;
  impl(t.get())->m_xDirection = OdGeVector3d(2, 0, 0);
  OdBinaryData bytes;
  OdStaticRxObject<FileBitStream> out;
  // Version 25 does file a background when the fill is on, so its absence here comes from the fill
  // alone.
  out.m_version = 25;
  out.openForWrite(bytes);
  t->writeDwgFields(&out);
  OdStaticRxObject<FileBitStream> in;
  in.m_version = 25;
  in.openForRead(bytes, OdUInt32(out.tellBits()));
  OdDbMTextPtr back = mtext();
  ASSERT_EQ(eOk, back->readDwgFields(&in));
  // The default of the target, untouched because the 3.0 never reached the record.
  EXPECT_EQ(1.5, impl(back.get())->m_background.scaleFactor);
  // The filed zero is replaced by the drawing's TEXTSIZE, not by the height the target had before.
  // The direction of length 2 comes back as a unit vector.
  EXPECT_EQ(db->getTEXTSIZE(), back->textHeight());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), back->direction());
}

TEST_F(MTextFilingTest, DxfGroupsFollowTheRelease)
{
  OdDbMTextPtr t = full();
  struct Case { int version; bool definedHeight; bool spacing; bool background; };
  // The versions lie around the release limits: line spacing (73, 44) starts between 21 and 23,
  // the background between 23 and 25, and the defined height (46) is absent at 25 and present at
  // 29.
  const Case kCases[] = {{21, false, false, false}, {23, false, true, false}, {25, false, true, true}, {29, true, true, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.version);
    const std::vector<int> g = codes(dxfOf(t.get(), c.version));
    EXPECT_EQ(c.definedHeight, has(g, 46));
    EXPECT_EQ(c.spacing, has(g, 73));
    EXPECT_EQ(c.spacing, has(g, 44));
    for (int code : {90, 63, 45, 441}) EXPECT_EQ(c.background, has(g, code)) << code;
    EXPECT_TRUE(has(g, 210));
    EXPECT_TRUE(has(g, 11));
    for (int code : {42, 43, 50}) EXPECT_FALSE(has(g, code)) << code;  // bag filers only
  }
  // Defaults left out: the normal, the direction, the first style and the background.
  const std::vector<int> plain = codes(dxfOf(mtext().get(), 29));
  for (int code : {210, 11, 7, 90, 63, 45, 441}) EXPECT_FALSE(has(plain, code)) << code;
}

TEST_F(MTextFilingTest, DxfRoundTripKeepsEveryField)
{
  OdDbMTextPtr t = full();
  const std::string dxf = dxfOf(t.get(), 29);
  OdDbMTextPtr back = mtext(OD_T("old"));
  // The written fields carry no end of their own, so a closing group 0 is appended for the reader
  // to stop at.
  TestFiling in = inDrawing(asciiReading(dxf + "  0\nEOF\n", 29));
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  // The text's own groups, after its subclass marker (the handles differ).
  auto own = [](const std::string& text) { return text.substr(text.find("AcDbMText")); };
  // Comparing the two outputs as text covers order and formatting as well as values. If the marker
  // were missing, find would return npos and substr would throw.
  EXPECT_EQ(own(dxf), own(dxfOf(back.get(), 29)));
}

TEST_F(MTextFilingTest, LongContentsGoInChunks)
{
  struct Case { int length; std::vector<int> codes; };
  // A chunk holds 250 characters. Full chunks with more to follow go to group 3 and the last one
  // to group 1: 251 splits into 250 and 1, 600 into 250, 250 and 100, while exactly 250 stays a
  // single group 1.
  const Case kCases[] = {{249, {1}}, {250, {1}}, {251, {3, 1}}, {600, {3, 3, 1}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.length);
    OdDbMTextPtr t = mtext(OdString(OdChar('x'), c.length));
    std::vector<int> chunks;
    for (const DxfGroup& g : dxfGroupsOfText(dxfOf(t.get(), 29)))
      if (g.code == 1 || g.code == 3) chunks.push_back(g.code);
    EXPECT_EQ(c.codes, chunks);
    // The target holds "abc" beforehand, so the comparison also shows that the chunks replace old
    // contents instead of adding to them.
    OdDbMTextPtr back = mtext();
    TestFiling in = inDrawing(asciiReading(dxfOf(t.get(), 29) + "  0\nEOF\n", 29));
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_EQ(t->contents(), back->contents());
  }
}

TEST_F(MTextFilingTest, DxfReadingRepairsAndKeepsAsRead)
{
  // A negative height stands for the drawing's TEXTSIZE, which is known only at run time. Rows
  // without a group 40 expect the 2.5 set by mtext().
  struct Case { const char* name; const char* groups; int attachment; int flow; double height; };
  const Case kCases[] = {
      {"flow 0 reads as 5", " 71\n1\n 72\n0\n", 1, 5, 2.5},
      {"flow 7 reads as 5", " 72\n7\n", 1, 5, 2.5},
      {"attachment 12 kept", " 71\n12\n 72\n3\n", 12, 3, 2.5},
      {"zero height takes TEXTSIZE", " 40\n0\n", 1, 1, -1.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr back = mtext();
    TestFiling in = inDrawing(asciiReading(std::string("100\nAcDbMText\n 10\n0\n 20\n0\n 30\n0\n") + c.groups +
                                               "  1\nx\n  0\nEOF\n",
                                           29));
    ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
    EXPECT_EQ(c.attachment, impl(back.get())->m_attachment);
    EXPECT_EQ(c.flow, impl(back.get())->m_flowDirection);
    EXPECT_EQ(c.height < 0 ? db->getTEXTSIZE() : c.height, back->textHeight());
  }
  // The later of 50 and 11 gives the direction.
  OdDbMTextPtr angle = mtext();
  // Group 11 gives (0, 1, 0), then 50 turns the text by 180 degrees, so x must be -1; had 11 won,
  // x would be 0. The tolerance allows for rounding in the angle conversion.
  TestFiling in = inDrawing(asciiReading("100\nAcDbMText\n 11\n0\n 21\n1\n 31\n0\n 50\n180\n  0\nEOF\n", 29));
  ASSERT_EQ(eOk, angle->readDxfFields(in.filer.get()));
  EXPECT_NEAR(-1.0, angle->direction().x, 1e-12);
  // Without the subclass only the entity part is read.
  OdDbMTextPtr bare = mtext(OD_T("kept"));
  TestFiling none = inDrawing(asciiReading("  0\nEOF\n", 29));
  EXPECT_EQ(eOk, bare->readDxfFields(none.filer.get()));
  EXPECT_EQ(OdString(OD_T("kept")), bare->contents());
}

TEST_F(MTextFilingTest, TruncatedDwgRecordsFailWithoutCrashing)
{
  OdDbMTextPtr t = full();
  // The three releases give records of different content: without line spacing, with spacing and
  // background, and with the defined height too.
  for (int version : {21, 25, 29}) {
    SCOPED_TRACE(version);
    OdBinaryData bytes;
    OdStaticRxObject<FileBitStream> out;
    out.m_version = version;
    out.openForWrite(bytes);
    t->writeDwgFields(&out);
    const OdUInt32 bits = OdUInt32(out.tellBits());
    // Every cut of the record, a byte at a time: the read fails with an error.
    for (OdUInt32 cut = 0; cut < bits; cut += 8) {
      SCOPED_TRACE(cut);
      OdStaticRxObject<FileBitStream> in;
      in.m_version = version;
      in.openForRead(bytes, cut);
      // A fresh target for each cut keeps anything a failed read left behind out of the next one.
      OdDbMTextPtr back = mtext();
      OdResult result = eOk;
      // A short record may be reported by return value or by a thrown OdError; both end up in
      // result. Any other exception type is not caught here and fails the test.
      try {
        result = back->readDwgFields(&in);
      } catch (const OdError& error) {
        result = error.code();
      }
      EXPECT_NE(eOk, result);
    }
  }
}

}  // namespace
