// The cell format record: defaults, comparison, and its DWG and DXF forms written and read back.
#include <gtest/gtest.h>
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/tables/OdCellFormat.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// A record that carries data in every part: margins, two borders and named colours.
OdCellFormat filledFormat()
{
  // Values differ from the defaults wherever this document shows the default (text height 0.25
  // against 0.18, data type 4 against 512), so a field dropped in filing comes back visibly wrong.
  OdCellFormat f;
  f.m_kind = OdCellFormat::kTable;
  f.m_hasData = 1;
  f.m_overrideMask = 0x210;
  f.m_tableFlags = OdCellFormat::kFlowsUp;
  f.m_backgroundColor.setRGB(10, 20, 30);
  f.m_backgroundColor.setNames(OD_T("Blue"), OD_T("Book"));
  f.m_isBackgroundFilled = true;
  f.m_contentLayout = 2;
  f.m_propertyMask = 0x90;
  f.m_dataType = 4;
  f.m_valueFormat = OD_T("%lu2");
  f.m_rotation = 0.5;
  f.m_scale = 2.0;
  f.m_alignment = 5;
  f.m_contentColor.setColorIndex(3);
  f.m_textHeight = 0.25;
  f.m_marginsSet = 1;
  // Each margin gets its own value, 0.1 for index 0 up to 0.6 for index 5, so swapped margins are
  // caught as well as lost ones.
  for (int k = 0; k < OdCellFormat::kGrids; ++k) f.m_margins[k] = 0.1 * (k + 1);
  f.m_grids[0].m_isSet = true;
  f.m_grids[0].m_lineWeight = 50;
  // Grids 1 to 4 stay unset between the two set ones, so a reader that filled grids by position
  // would put this one at index 1 instead of 5.
  f.m_grids[5].m_isSet = true;
  f.m_grids[5].m_lineStyle = 2;
  f.m_grids[5].m_visibility = 1;
  f.m_grids[5].m_color.setColorIndex(1);
  return f;
}

// Writer and reader go through the same function name, odCellFormatDwg, on one filer. A read
// failure is reported without stopping, so the caller still gets whatever was read.
OdCellFormat dwgRoundTrip(const OdCellFormat& f, int version = 29)
{
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
  DwgWriter out(filer.get());
  odCellFormatDwg(out, f);
  // The reader shares the filer with the writer and has to start again at the first item written.
  filer->rewind();
  DwgReader in(filer.get());
  OdCellFormat back;
  odCellFormatDwg(in, back);
  EXPECT_EQ(eOk, in.status());
  return back;
}

std::string dxfOf(const OdCellFormat& f)
{
  TestFiling out = makeAsciiFiling(29);
  odCellFormatWriteDxf(f, out.filer.get());
  // Carriage returns are removed so that expected texts can be written with a bare \n.
  return withoutCr(out.bytes());
}

OdCellFormat dxfRoundTrip(const OdCellFormat& f)
{
  TestFiling out = makeAsciiFiling(29);
  odCellFormatWriteDxf(f, out.filer.get());
  // The record's writer ends at TABLEFORMAT_END; this item closes the stream for the reader.
  out.filer->writeString(0, OD_T("EOF"));
  TestFiling in = asciiReading(out.bytes(), 29);
  OdCellFormat back;
  EXPECT_EQ(eOk, odCellFormatReadDxf(back, in.filer.get()));
  return back;
}

// What the record keeps beyond the comparison.
void expectSameDetails(const OdCellFormat& a, const OdCellFormat& b)
{
  EXPECT_EQ(a.m_kind, b.m_kind);
  EXPECT_EQ(a.m_hasData, b.m_hasData);
  EXPECT_EQ(a.m_overrideMask, b.m_overrideMask);
  EXPECT_EQ(a.m_tableFlags, b.m_tableFlags);
  EXPECT_EQ(a.m_contentLayout, b.m_contentLayout);
  EXPECT_EQ(a.m_propertyMask, b.m_propertyMask);
  EXPECT_EQ(a.m_valueFormat, b.m_valueFormat);
  EXPECT_EQ(a.m_marginsSet, b.m_marginsSet);
  for (int k = 0; k < OdCellFormat::kGrids; ++k) {
    EXPECT_DOUBLE_EQ(a.m_margins[k], b.m_margins[k]) << k;
    EXPECT_EQ(a.m_grids[k].m_isSet, b.m_grids[k].m_isSet) << k;
  }
  // The name is a literal taken from filledFormat(), so this helper suits only records made there.
  EXPECT_EQ(OdString(OD_T("Blue")), b.m_backgroundColor.colorName());
}
}  // namespace

TEST(CellFormat, DefaultsAndEdgesOfTheGrids)
{
  OdCellFormat f;
  EXPECT_EQ(0.18, f.m_textHeight);
  EXPECT_EQ(512, f.m_dataType);
  EXPECT_EQ(0xC1, f.m_contentColor.colorMethod());
  EXPECT_EQ(0xC8, f.m_backgroundColor.colorMethod());
  for (int k = 0; k < OdCellFormat::kGrids; ++k) {
    EXPECT_EQ(1 << k, f.m_grids[k].m_edge);
    EXPECT_EQ(k, f.gridIndex(1 << k));
    EXPECT_EQ(0.06, f.m_margins[k]);
  }
  // 3 joins two edge bits and names no single edge. The index falls back to 0, the same answer as
  // for edge 1, while grid() returns null; only the latter tells an unknown edge from the top one.
  EXPECT_EQ(0, f.gridIndex(3));
  EXPECT_EQ(nullptr, f.grid(3));
  OdCellFormat g = f;
  g.m_rotation += 1e-11;  // within the tolerance
  EXPECT_TRUE(f == g);
  // The comparison looks at this grid's line weight although the test never marks the grid as set.
  g.m_grids[4].m_lineWeight = 13;
  EXPECT_FALSE(f == g);
}

TEST(CellFormat, DefaultRecordFilesEmpty)
{
  const OdCellFormat f;
  EXPECT_TRUE(f == dwgRoundTrip(f));
  // With the data flag (170) at 0 the record ends right after it: no content, margin or grid items
  // follow.
  EXPECT_EQ("  1\nTABLEFORMAT_BEGIN\n 90\n        1\n170\n     0\n309\nTABLEFORMAT_END\n", dxfOf(f));
}

TEST(CellFormat, FilledRecordKeepsEveryPartInDwgAndDxf)
{
  const OdCellFormat f = filledFormat();
  for (int version : {23, 27, 29}) {
    SCOPED_TRACE(version);
    const OdCellFormat back = dwgRoundTrip(f, version);
    // Equality does not cover every field, so the detail check has to follow it.
    EXPECT_TRUE(f == back);
    expectSameDetails(f, back);
  }
  const OdCellFormat back = dxfRoundTrip(f);
  EXPECT_TRUE(f == back);
  expectSameDetails(f, back);
}

TEST(CellFormat, MarginsOnlyWhenAnnouncedAndNoGridWritesZeroCount)
{
  OdCellFormat f;
  // Without this flag nothing past the header would be written, and the margin checks below would
  // test nothing.
  f.m_hasData = 1;
  f.m_marginsSet = 2;
  f.m_margins[0] = 9.0;
  // DWG: only 1 announces the margins.
  const OdCellFormat dwg = dwgRoundTrip(f);
  // The flag itself travels as 2 although the margins do not; margin 0 therefore keeps the new
  // record's 0.06 instead of 9.0.
  EXPECT_EQ(2, dwg.m_marginsSet);
  EXPECT_EQ(0.06, dwg.m_margins[0]);
  // DXF: any value but 0 writes them.
  const std::string text = dxfOf(f);
  EXPECT_NE(std::string::npos, text.find("CELLMARGIN_BEGIN"));
  // Group 94 is the grid count, written even when no grid is set.
  EXPECT_NE(std::string::npos, text.find(" 94\n        0\n"));
  EXPECT_EQ(9.0, dxfRoundTrip(f).m_margins[0]);
  f.m_marginsSet = 0;
  EXPECT_EQ(std::string::npos, dxfOf(f).find("MARGIN"));
}

TEST(CellFormat, GridOfAnUnknownEdgeLandsOnTheTop)
{
  OdCellFormat f;
  f.m_hasData = 1;
  f.m_grids[3].m_isSet = true;
  // The edge is filed, not the array position. On reading, 3 goes through the fallback to index 0,
  // so grid 3's data arrives in grid 0 with the odd edge value kept.
  f.m_grids[3].m_edge = 3;
  f.m_grids[3].m_lineWeight = 70;
  const OdCellFormat back = dwgRoundTrip(f);
  EXPECT_TRUE(back.m_grids[0].m_isSet);
  EXPECT_EQ(3, back.m_grids[0].m_edge);
  EXPECT_EQ(70, back.m_grids[0].m_lineWeight);
  EXPECT_FALSE(back.m_grids[3].m_isSet);
}

TEST(CellFormat, DxfGridsFollowThePrecedingEdgeNotTheirOrder)
{
  // Group 95 gives edge 16, which is 1 << 4, hence index 4. The second GRIDFORMAT has no 95 before
  // it and so reuses that edge, its line weight 40 replacing 30. The 999 item must be passed over
  // without ending the record.
  const std::string text =
      "  1\nTABLEFORMAT_BEGIN\n 90\n4\n170\n1\n 94\n2\n 95\n16\n302\nGRIDFORMAT\n  1\nGRIDFORMAT_BEGIN\n 92\n30\n"
      "309\nGRIDFORMAT_END\n302\nGRIDFORMAT\n  1\nGRIDFORMAT_BEGIN\n 92\n40\n 93\n5\n309\nGRIDFORMAT_END\n"
      "999\nskipped\n309\nTABLEFORMAT_END\n  0\nEOF\n";
  TestFiling in = asciiReading(text, 29);
  OdCellFormat f;
  ASSERT_EQ(eOk, odCellFormatReadDxf(f, in.filer.get()));
  EXPECT_EQ(4, f.m_kind);
  EXPECT_TRUE(f.m_grids[4].m_isSet);
  EXPECT_EQ(40, f.m_grids[4].m_lineWeight);  // the second overwrote the first
  EXPECT_EQ(1, f.m_grids[4].m_visibility);
  // A grid without its own edge item does not fall back to the top.
  EXPECT_FALSE(f.m_grids[0].m_isSet);
}

TEST(CellFormat, CellStylePartRoundTrips)
{
  OdCellFormat f;
  f.m_cellStyleId = 101;
  f.m_cellStyleClass = 2;
  f.m_cellStyleName = OD_T("Totals");
  RecordingDwgFilerPtr filer = RecordingDwgFiler::create();
  DwgWriter out(filer.get());
  // The cell style fields have their own pair of functions, apart from odCellFormatDwg, and are
  // tested alone here.
  odCellStyleDwg(out, f);
  filer->rewind();
  DwgReader in(filer.get());
  OdCellFormat back;
  odCellStyleDwg(in, back);
  EXPECT_EQ(101, back.m_cellStyleId);
  EXPECT_EQ(OdString(OD_T("Totals")), back.m_cellStyleName);
  TestFiling dxf = makeAsciiFiling(29);
  odCellStyleWriteDxf(f, dxf.filer.get());
  dxf.filer->writeString(0, OD_T("EOF"));
  TestFiling read = asciiReading(dxf.bytes(), 29);
  OdCellFormat fromDxf;
  // A failed read stops the test here, since the checks below would only see an unfilled record.
  ASSERT_EQ(eOk, odCellStyleReadDxf(fromDxf, read.filer.get()));
  EXPECT_EQ(2, fromDxf.m_cellStyleClass);
  EXPECT_EQ(OdString(OD_T("Totals")), fromDxf.m_cellStyleName);
}
