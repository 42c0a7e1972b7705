// The drawing that the project ships for its first command (frontend/samples/plate.dwg, run by
// ./run.sh): made here with the kit's own writer, a plate of four lines with a hole, a slot of
// two arcs and two lines, and a text. MC_WRITE_SAMPLE=1 writes it anew; every run checks that
// the shipped file converts to DXF and DWG of other releases with these entities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "frontend/kit.h"
#include "frontend/sheetmill.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace shippedSampleTestFile {

namespace
{
const char* const kExpected = " ARC=2 CIRCLE=1 LINE=6 TEXT=1";

std::string samplePath()
{
  return mc_source_dir() + "/frontend/samples/plate.dwg";
}

void addLine(OdDbBlockTableRecord* space, double x1, double y1, double x2, double y2)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(x1, y1, 0));
  line->setEndPoint(OdGePoint3d(x2, y2, 0));
  space->appendEntity(line.get());
}

void addArc(OdDbBlockTableRecord* space, double x, double y, double start, double end)
{
  OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(x, y, 0));
  arc->setRadius(5);
  arc->setStartAngle(start);
  arc->setEndAngle(end);
  space->appendEntity(arc.get());
}

// Writes the sample drawing as R2000 DWG.
void writeSample(const std::string& path)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    addLine(space.get(), 0, 0, 120, 0);
    addLine(space.get(), 120, 0, 120, 80);
    addLine(space.get(), 120, 80, 0, 80);
    addLine(space.get(), 0, 80, 0, 0);
    OdSmartPtr<OdDbCircle> hole = OdDbCircle::createObject();
    hole->setCenter(OdGePoint3d(30, 40, 0));
    hole->setRadius(12.5);
    space->appendEntity(hole.get());
    const double half = std::acos(-1.0) / 2;
    addArc(space.get(), 70, 40, half, 3 * half);
    addArc(space.get(), 95, 40, -half, half);
    addLine(space.get(), 70, 45, 95, 45);
    addLine(space.get(), 70, 35, 95, 35);
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(5, 5, 0));
    text->setHeight(5);
    text->setTextString(OdString(u"Millcore sample plate"));
    space->appendEntity(text.get());
  }
  OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(path), 0x40000000u, 0x40, 2);
  db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2000, true, 16);
}

std::string kitCounts(const std::string& path)
{
  int code = 0;
  const std::map<std::string, int> counts = kitEntityCounts(path, code, true);
  if (code) return "load failed: " + std::to_string(code);
  std::string text;
  for (const auto& c : counts) text += " " + c.first + "=" + std::to_string(c.second);
  return text;
}
}  // namespace

TEST(ShippedSample, ConvertsToOtherReleasesWithItsEntities)
{
  const char* write = std::getenv("MC_WRITE_SAMPLE");
  if (write && std::string(write) == "1") writeSample(samplePath());
  ASSERT_EQ(kExpected, kitCounts(samplePath()));
  TempFolder folder("fesample");
  ASSERT_FALSE(folder.path.empty());
  ASSERT_EQ(0, init_sheetmill(0, folder.path.c_str()));
  for (const char* target : {"plate.dxf\" /2000", "plate12.dxf\" /12", "plate2010.dwg\" /2010", "plate12.dwg\" /12"}) {
    const std::string line = " \"" + samplePath() + "\" \"" + folder.path + target;
    testing::internal::CaptureStdout();
    const int result = exec_sheetmill(line.c_str(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string name = std::string(target).substr(0, std::string(target).find('"'));
    // The drawing's second layout is empty: R12 DXF leaves its block out and names it, the
    // only loss (result 2); the other forms keep everything.
    const bool r12Dxf = name == "plate12.dxf";
    EXPECT_EQ(r12Dxf ? 2 : 0, result) << line << "\n" << printed;
    EXPECT_EQ(kExpected, kitCounts(folder.path + name)) << name;
    const size_t warning = printed.find("Warning");
    EXPECT_EQ(r12Dxf ? printed.find("Warning: 1 BLOCK record(s) left out: R12 holds one paper space") : std::string::npos,
              warning) << printed;
    if (r12Dxf && warning != std::string::npos) {
      EXPECT_EQ(std::string::npos, printed.find("Warning", warning + 1)) << printed;
    }
    // ezdxf reads the DXF outputs and finds nothing to report or mend in them (the R12 file
    // holds one paper space, no block of the empty second layout).
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".dxf") != 0 || !mc_ezdxf_available()) continue;
    const McEzdxfAudit audit = mc_ezdxf_audit(folder.path + name);
    ASSERT_TRUE(audit.read) << name << ": " << audit.messages;
    EXPECT_EQ(0, audit.errors) << name << ": " << audit.messages;
    EXPECT_EQ(0, audit.fixes) << name << ": " << audit.messages;
  }
  init_sheetmill(0, nullptr);
}

}  // namespace shippedSampleTestFile
}  // namespace
