// The HEADER section through the loader: variables by name in any letter case, values by
// their kind, reports of what is refused, and names resolved once the tables are read.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"

namespace
{
// An R2000 file of these header groups, a LTYPE table with "Continuous", a LAYER table with
// "0" and "WALLS", and nothing else.
std::string withHeader(const std::string& variables)
{
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n" + variables +
         "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n"
         "  0\nTABLE\n  2\nLTYPE\n  5\n5\n100\nAcDbSymbolTable\n 70\n1\n  0\nLTYPE\n  5\n14\n100\nAcDbSymbolTableRecord\n"
         "100\nAcDbLinetypeTableRecord\n  2\nContinuous\n 70\n0\n  3\nSolid line\n 72\n65\n 73\n0\n 40\n0.0\n"
         "  0\nENDTAB\n  0\nTABLE\n  2\nLAYER\n  5\n2\n100\nAcDbSymbolTable\n 70\n2\n"
         "  0\nLAYER\n  5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n 70\n0\n 62\n7\n"
         "  6\nContinuous\n  0\nLAYER\n  5\n11\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nWALLS\n"
         " 70\n0\n 62\n1\n  6\nContinuous\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
}

std::string nameOf(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(id.openObject().get());
  return record.isNull() ? std::string() : std::string(record->getName().ansiChars());
}

bool printedHas(const std::vector<std::string>& printed, const std::string& text)
{
  for (const std::string& line : printed)
    if (line.find(text) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST_F(DxfLoadTest, HeaderValuesAreReadByTheirKind)
{
  ASSERT_EQ(0, load(withHeader("  9\n$LTSCALE\n 40\n2.5\n  9\n$ANGBASE\n 50\n90.0\n  9\n$LIMMAX\n 10\n40.0\n 20\n30.0\n"
                               "  9\n$MEASUREMENT\n 70\n1\n  9\n$ORTHOMODE\n 70\n1\n")))
      << warnings();
  OdDbDatabase* db = drawing->db();
  EXPECT_DOUBLE_EQ(2.5, db->getLTSCALE());
  EXPECT_NEAR(std::acos(-1.0) / 2, db->getANGBASE(), 1e-12);
  EXPECT_DOUBLE_EQ(40.0, db->getLIMMAX().x);
  EXPECT_DOUBLE_EQ(30.0, db->getLIMMAX().y);
  EXPECT_EQ(1, db->getMEASUREMENT());
  EXPECT_TRUE(db->getORTHOMODE());
}

TEST_F(DxfLoadTest, HeaderNamesAreFoundInAnyCaseAndResolvedAfterTheTables)
{
  ASSERT_EQ(0, load(withHeader("  9\n$clayer  \n  8\nWALLS\n"))) << warnings();
  EXPECT_EQ("WALLS", nameOf(drawing->db()->getCLAYER()));
  ASSERT_EQ(0, load(withHeader("  9\n$CLAYER\n  8\nMISSING\n"))) << warnings();
  EXPECT_EQ("0", nameOf(drawing->db()->getCLAYER()));
}

TEST_F(DxfLoadTest, AnUnknownVariableIsReportedOnceAndSkippedWithItsValues)
{
  ASSERT_EQ(0, load(withHeader("  9\n$NOSUCHVAR\n 10\n1.0\n 20\n2.0\n 30\n3.0\n  9\n$LTSCALE\n 40\n3.0\n"), true));
  EXPECT_DOUBLE_EQ(3.0, drawing->db()->getLTSCALE());
  int reports = 0;
  for (const std::string& line : drawing->printed) reports += line.find("$NOSUCHVAR") != std::string::npos;
  EXPECT_EQ(1, reports);
}

TEST_F(DxfLoadTest, ColourIndicesOutOfRangeAreReportedOrEndTheHeader)
{
  ASSERT_EQ(0, load(withHeader("  9\n$CECOLOR\n 62\n257\n"), true));
  EXPECT_TRUE(printedHas(drawing->printed, "Not 0..256")) << warnings();
  ASSERT_EQ(0, load(withHeader("  9\n$CECOLOR\n 62\n1\n")));
  EXPECT_EQ(1, drawing->db()->getCECOLOR().colorIndex());
  // A dimension colour above 257 is no colour at all: the header fails.
  EXPECT_EQ(eInvalidInput, load(withHeader("  9\n$DIMCLRD\n 70\n300\n")));
  EXPECT_NE(std::string::npos, warnings().find("Error in drawing header")) << warnings();
}

TEST_F(DxfLoadTest, DimensionVariablesThatNameRecordsAreResolvedByTheirForms)
{
  ASSERT_EQ(0, load(withHeader("  9\n$DIMLTEX2\n  6\nContinuous\n  9\n$DIMLTYPE\n  6\nMISSING\n"
                               "  9\n$DIMTXSTY\n  7\nMISSING\n  9\n$DIMBLK\n  1\n.\n  9\n$DIMBLK1\n  1\nMISSING\n"
                               "  9\n$DIMCLRE\n 70\n5\n")))
      << warnings();
  OdDbDatabase* db = drawing->db();
  // A linetype must exist; a text style falls back to the first one (this file holds no text
  // style table: the reading makes it with "Standard"); an arrowhead names a block that exists
  // ("." is the default arrowhead).
  EXPECT_EQ("Continuous", nameOf(db->getDIMLTEX2()));
  EXPECT_TRUE(db->getDIMLTYPE().isNull());
  EXPECT_EQ("Standard", nameOf(db->getDIMTXSTY()));
  EXPECT_TRUE(db->getDIMBLK().isNull());
  EXPECT_TRUE(db->getDIMBLK1().isNull());
  EXPECT_EQ(5, db->getDIMCLRE().colorIndex());
}

TEST_F(DxfLoadTest, AValueTheSetterRefusesIsReportedAndDropped)
{
  const OdInt16 before = [&] {
    load(withHeader(""));
    return drawing->db()->getLUPREC();
  }();
  ASSERT_EQ(0, load(withHeader("  9\n$LUPREC\n 70\n99\n"), true));
  EXPECT_EQ(before, drawing->db()->getLUPREC());
  EXPECT_TRUE(printedHas(drawing->printed, "System Variable \"LUPREC\""));
}

TEST_F(DxfLoadTest, AnUnknownVersionFailsTheLoad)
{
  EXPECT_EQ(eInvalidFileVersion, load("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nac1015\n  0\nENDSEC\n  0\nEOF\n"));
}

// The summary variables go to the drawing's summary information: each $CUSTOMPROPERTY adds a
// pair under the last $CUSTOMPROPERTYTAG (none yet: an empty key), and $HYPERLINKBASE is also
// the summary's hyperlink base once a summary variable came before it.
TEST_F(DxfLoadTest, SummaryVariablesFillTheSummaryInformation)
{
  ASSERT_EQ(0, load(withHeader("  9\n$HYPERLINKBASE\n  1\nfirst\n"))) << warnings();
  EXPECT_FALSE(odDbHasSummaryInfo(drawing->db()));
  EXPECT_EQ(OdString(u"first"), drawing->db()->getHYPERLINKBASE());

  ASSERT_EQ(0, load(withHeader("  9\n$HYPERLINKBASE\n  1\nfirst\n  9\n$CUSTOMPROPERTY\n  1\nlone\n"
                               "  9\n$title\n  1\nPlan\n  9\n$CUSTOMPROPERTYTAG\n  1\nJob\n"
                               "  9\n$CUSTOMPROPERTY\n  1\n1\n  9\n$CUSTOMPROPERTY\n  1\n2\n"
                               "  9\n$REVISIONNUMBER\n  1\nr3\n  9\n$HYPERLINKBASE\n  1\nhttp://base\n")))
      << warnings();
  ASSERT_TRUE(odDbHasSummaryInfo(drawing->db()));
  const OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(drawing->db());
  EXPECT_EQ(OdString(u"Plan"), info->title());
  EXPECT_EQ(OdString(u"r3"), info->revisionNumber());
  EXPECT_EQ(OdString(u"http://base"), info->hyperlinkBase());
  EXPECT_EQ(OdString(u"http://base"), drawing->db()->getHYPERLINKBASE());
  std::string pairs;
  for (int i = 0; i < info->customInfoCount(); ++i) {
    OdString key, value;
    info->customInfoAt(i, key, value);
    pairs += std::string(key.ansiChars()) + "=" + std::string(value.ansiChars()) + ";";
  }
  EXPECT_EQ("=lone;Job=1;Job=2;", pairs);
}

// Variables that the file names otherwise ($MENU, $OBSCOLOR, $OBSLTYPE), dates and durations,
// and variables without a setter of their own are read into their variables.
TEST_F(DxfLoadTest, HeaderVariablesUnderTheirFileNamesAndOfEveryKindAreRead)
{
  ASSERT_EQ(0, load(withHeader("  9\n$MENU\n  1\nplan\n  9\n$OBSCOLOR\n 70\n5\n  9\n$OBSLTYPE\n280\n3\n"
                               "  9\n$TDUCREATE\n 40\n2451545.25\n  9\n$TDINDWG\n 40\n0.5\n"
                               "  9\n$TILEMODE\n 70\n0\n  9\n$PSTYLEMODE\n290\n0\n")))
      << warnings();
  OdDbDatabase* db = drawing->db();
  EXPECT_EQ(std::string("plan"), std::string(db->getMENUNAME().ansiChars()));
  EXPECT_EQ(5, db->getOBSCUREDCOLOR());
  EXPECT_EQ(3, db->getOBSCUREDLTYPE());
  EXPECT_NEAR(2451545.25, db->getTDUCREATE().julianFraction(), 1e-6);
  EXPECT_NEAR(0.5, db->getTDINDWG().julianFraction(), 1e-6);
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_FALSE(db->getPSTYLEMODE());
  // Under its file name a value is checked as under its own.
  ASSERT_EQ(0, load(withHeader("  9\n$OBSLTYPE\n280\n12\n"), true));
  EXPECT_EQ(0, drawing->db()->getOBSCUREDLTYPE());
  EXPECT_TRUE(printedHas(drawing->printed, "System Variable \"OBSLTYPE\""));
}

// The combined dimension variables of R14 and older files are read into the variables that
// replaced them; a NaN is refused by a ruled variable's setter and reported.
TEST_F(DxfLoadTest, CombinedDimensionVariablesReadIntoTheirReplacementsAndANanIsRefused)
{
  ASSERT_EQ(0, load(withHeader("  9\n$DIMFIT\n 70\n4\n  9\n$DIMUNIT\n 70\n7\n"))) << warnings();
  OdDbDatabase* db = drawing->db();
  EXPECT_EQ(3, db->getDIMATFIT());
  EXPECT_EQ(1, db->getDIMTMOVE());
  EXPECT_EQ(5, db->getDIMLUNIT());
  EXPECT_EQ(2, db->getDIMFRAC());
  ASSERT_EQ(0, load(withHeader("  9\n$LTSCALE\n 40\nnan\n"), true));
  EXPECT_DOUBLE_EQ(1.0, drawing->db()->getLTSCALE());
  EXPECT_TRUE(printedHas(drawing->printed, "System Variable \"LTSCALE\""));
}

// Texts of files before 2007 are in the drawing's code page, in binary DXF as in text DXF: a
// drawing of code page 1251 keeps its Cyrillic menu name through binary DXF of R2000 (the code
// page's bytes) and of 2010 (UTF-8).
TEST_F(DxfLoadTest, BinaryDxfTextsBefore2007AreInTheDrawingsCodePage)
{
  const OdString menu(u"\u0439\u0442");
  ASSERT_EQ(0, load(withHeader("  9\n$DWGCODEPAGE\n  3\nANSI_1251\n  9\n$MENU\n  1\n\xE9\xF2\n"))) << warnings();
  ASSERT_EQ(menu, drawing->db()->getMENUNAME());
  for (int release : {23, 29}) {
    SCOPED_TRACE(release);
    int code = 0;
    const std::string bytes = saved(int(kDbSaveBinaryDxf), release, code);
    ASSERT_EQ(0, code);
    EXPECT_EQ(release < 27, bytes.find("\xE9\xF2") != std::string::npos) << "the code page's bytes";
    ASSERT_EQ(0, load(bytes)) << warnings();
    EXPECT_EQ(menu, drawing->db()->getMENUNAME());
  }
}
