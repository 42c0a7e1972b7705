// The paper of an imported sheet becomes its layout's: the DWF6 ePlot device with the media of
// the paper's size, turned a quarter when only the other orientation has it, or else a paper of
// the sheet's own size; and limits over the paper.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/layouts/OdDbLayout.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace {

TEST(DwfSheetPaper, ThePaperChoosesTheLayoutsMediaAndLimits)
{
  struct Case
  {
    const char* paper;  // width and height in millimetres
    const char* media;
    OdDbPlotSettings::PlotRotation rotation;
    double limitsX, limitsY;
  } cases[] = {
      {"297 210", "ISO_full_bleed_A4_(297.00_x_210.00_MM)", OdDbPlotSettings::k0degrees, 297, 210},
      // A0 only upright: plotted a quarter turned.
      {"1189 841", "ISO_full_bleed_A0_(841.00_x_1189.00_MM)", OdDbPlotSettings::k90degrees, 841, 1189},
      // No media of 300 by 200, nor of a plot's 634 by 301: a paper of its own size.
      {"300 200", "UserDefinedMetric (300.00 x 200.00MM)", OdDbPlotSettings::k0degrees, 300, 200},
      {"634 301", "UserDefinedMetric (634.00 x 301.00MM)", OdDbPlotSettings::k0degrees, 634, 301},
      // Within half a millimetre of a media (not exactly): that media, turned.
      {"297.3 209.8", "ISO_full_bleed_A4_(210.00_x_297.00_MM)", OdDbPlotSettings::k90degrees, 209.8, 297.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
    const std::string stream = std::string("(W2D V06.00)(PlotInfo show 0 mm ") + c.paper + ")L 0,0 1000,1000(EndOfDWF)";
    ASSERT_EQ(0, dwftest::importInto(db.get(), stream, "paper.w2d"));
    OdDbLayoutPtr layout = db->findLayoutNamed(OD_T("Model")).openObject();
    ASSERT_FALSE(layout.isNull());
    EXPECT_EQ("DWF6 ePlot.pc3", to_utf8(layout->getPlotCfgName()));
    EXPECT_EQ(c.media, to_utf8(layout->getCanonicalMediaName()));
    EXPECT_EQ(c.rotation, layout->plotRotation());
    EXPECT_EQ(OdDbPlotSettings::kMillimeters, layout->plotPaperUnits());
    EXPECT_NEAR(c.limitsX, layout->getLimMax().x, 1e-9);
    EXPECT_NEAR(c.limitsY, layout->getLimMax().y, 1e-9);
    EXPECT_EQ(OdGePoint2d(0, 0), layout->getLimMin());
    // The plot's paper is the layout's (within half a millimetre; both in the media's own
    // orientation).
    double width = 0, height = 0;
    layout->getPlotPaperSize(width, height);
    EXPECT_NEAR(c.limitsX, width, 0.5);
    EXPECT_NEAR(c.limitsY, height, 0.5);
  }
}

// A sheet of the stream's paper, imported: its Model layout's media name and its plot paper in
// millimetres (in the media's own orientation).
struct SheetPaper
{
  std::string media;
  double width = 0, height = 0;
};
SheetPaper importedPaper(const std::string& plotInfo)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  SheetPaper paper;
  const std::string stream = "(W2D V06.00)(PlotInfo show 0 " + plotInfo + ")L 0,0 1000,1000(EndOfDWF)";
  EXPECT_EQ(0, dwftest::importInto(db.get(), stream, "paper.w2d"));
  OdDbLayoutPtr layout = db->findLayoutNamed(OD_T("Model")).openObject();
  if (layout.isNull()) return paper;
  paper.media = to_utf8(layout->getCanonicalMediaName());
  layout->getPlotPaperSize(paper.width, paper.height);
  return paper;
}

// A paper that the media nearest to it matches on one side only (297 by 430 mm beside A3's 297 by
// 420) is a paper of its own size: the sheet's own, not that media.
TEST(DwfSheetPaper, APaperMatchingAMediaOnOneSideOnlyKeepsItsOwnSizeInMillimetres)
{
  for (const char* paper : {"297 430", "430 297", "210 310"}) {
    SCOPED_TRACE(paper);
    double w = 0, h = 0;
    ASSERT_EQ(2, std::sscanf(paper, "%lf %lf", &w, &h));
    const SheetPaper got = importedPaper(std::string("mm ") + paper);
    EXPECT_EQ(0u, got.media.find("UserDefinedMetric")) << got.media;
    EXPECT_NEAR(w, got.width, 0.5);
    EXPECT_NEAR(h, got.height, 0.5);
  }
}

// The same in inches: 8.5 by 11.3 is a letter's width, 11 by 17.4 that of ANSI B.
TEST(DwfSheetPaper, APaperMatchingAMediaOnOneSideOnlyKeepsItsOwnSizeInInches)
{
  for (const char* paper : {"8.5 11.3", "11 17.4"}) {
    SCOPED_TRACE(paper);
    double w = 0, h = 0;
    ASSERT_EQ(2, std::sscanf(paper, "%lf %lf", &w, &h));
    const SheetPaper got = importedPaper(std::string("in ") + paper);
    EXPECT_EQ(0u, got.media.find("UserDefinedImperial")) << got.media;
    EXPECT_NEAR(w * 25.4, got.width, 0.5);
    EXPECT_NEAR(h * 25.4, got.height, 0.5);
  }
}

// A plot whose units make its sheet larger than its paper (18.9 logical units a drawing unit,
// its lines 635 mm wide on a paper of 11 by 8.5 inches) comes in where its plot information puts it:
// 1/1200 inch a logical unit, offset by half an inch and three quarters, in millimetres of the
// metric drawing, not fitted into the paper.
TEST(DwfSheetPaper, ThePlotInformationsMatrixPlacesTheSheet)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  db->setCurrentLayout(db->findLayoutNamed(OD_T("Layout1")));
  ASSERT_EQ(0, db->getTILEMODE()) << "the stream goes into paper space";
  const std::string stream =
      "(W2D V06.00)(Units 'mm' ((18.9 0 0 0)(0 18.9 0 0)(0 0 1 0)(0 0 0 1)))"
      "(PlotInfo show 0 in 11 8.5 0.25 0.25 10.75 8.25 ((8.333333333333333e-4 0 0)(0 8.333333333333333e-4 0)(0.5 0.75 1)))"
      "L 1200,1200 12000,1200 L 1200,1200 1200,9000(EndOfDWF)";
  ASSERT_EQ(0, dwftest::importInto(db.get(), stream, "plot.w2d"));
  const auto paper = [](double logical, double offset) { return (logical / 1200 + offset) * 25.4; };
  std::vector<OdDbObjectId> made = dwftest::importedEntities(db->getPaperSpaceId());
  std::vector<OdDbLinePtr> lines;
  for (const OdDbObjectId& id : made)
    if (OdDbLinePtr line = OdDbLine::castFrom(id.openObject().get())) lines.push_back(line);
  ASSERT_EQ(2u, lines.size());
  EXPECT_NEAR(paper(1200, 0.5), lines[0]->startPoint().x, 1e-6);
  EXPECT_NEAR(paper(1200, 0.75), lines[0]->startPoint().y, 1e-6);
  EXPECT_NEAR(paper(12000, 0.5), lines[0]->endPoint().x, 1e-6);
  EXPECT_NEAR(paper(1200, 0.75), lines[0]->endPoint().y, 1e-6);
  EXPECT_NEAR(paper(9000, 0.75), lines[1]->endPoint().y, 1e-6);
  EXPECT_NEAR(10800 / 1200.0 * 25.4, lines[0]->startPoint().distanceTo(lines[0]->endPoint()), 1e-6) << "the plot's scale";
}

}  // namespace
