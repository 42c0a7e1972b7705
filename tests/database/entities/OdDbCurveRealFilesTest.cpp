// The lines, circles, arcs, ellipses, points and texts of the sample DXF files (text and
// binary): each record is read by its class and written back with the values of its own
// groups; a group left out stands for its default.
#include <gtest/gtest.h>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/symtab/RealDxfRecords.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbCurveRealFilesTestFile {

namespace
{
using Group = DxfGroup;

OdDbEntityPtr newEntity(const std::string& type)
{
  if (type == "LINE") return OdDbLine::createObject();
  if (type == "CIRCLE") return OdDbCircle::createObject();
  if (type == "ARC") return OdDbArc::createObject();
  if (type == "ELLIPSE") return OdDbEllipse::createObject();
  if (type == "POINT") return OdDbPoint::createObject();
  if (type == "TEXT") return OdDbText::createObject();
  return OdDbEntityPtr();
}

// The class's own groups and the value each stands for when it is left out.
const std::map<int, double>& ownGroups(const std::string& type)
{
  static const std::map<int, double> kLine = {{10, 0}, {20, 0}, {30, 0}, {11, 0}, {21, 0}, {31, 0},
                                              {39, 0}, {210, 0}, {220, 0}, {230, 1}};
  static const std::map<int, double> kCircle = {{10, 0}, {20, 0}, {30, 0}, {39, 0}, {40, 0}, {210, 0}, {220, 0}, {230, 1}};
  static const std::map<int, double> kArc = {{10, 0}, {20, 0}, {30, 0}, {39, 0}, {40, 0}, {50, 0},
                                             {51, 0}, {210, 0}, {220, 0}, {230, 1}};
  static const std::map<int, double> kEllipse = {{10, 0}, {20, 0}, {30, 0}, {11, 0}, {21, 0}, {31, 0}, {40, 0},
                                                 {41, 0}, {42, 0}, {210, 0}, {220, 0}, {230, 1}};
  static const std::map<int, double> kPoint = {{10, 0}, {20, 0}, {30, 0}, {39, 0}, {50, 0}, {210, 0}, {220, 0}, {230, 1}};
  static const std::map<int, double> kText = {{10, 0}, {20, 0}, {30, 0}, {11, 0}, {21, 0}, {31, 0}, {39, 0},
                                              {40, 0}, {41, 1}, {50, 0}, {51, 0}, {71, 0}, {72, 0}, {73, 0},
                                              {210, 0}, {220, 0}, {230, 1}};
  if (type == "TEXT") return kText;
  if (type == "LINE") return kLine;
  if (type == "CIRCLE") return kCircle;
  if (type == "ARC") return kArc;
  if (type == "ELLIPSE") return kEllipse;
  return kPoint;
}

// The values of the class's own groups (defaults for those left out). An R12 elevation (38)
// stands for the z of points that have none.
std::map<int, double> ownValues(const std::vector<Group>& groups, const std::string& type)
{
  std::map<int, double> values = ownGroups(type);
  bool hasZ[2] = {false, false};
  double elevation = 0.0;
  for (const Group& g : groups) {
    if (g.code == 38) elevation = std::atof(g.value.c_str());
    if (g.code == 30) hasZ[0] = true;
    if (g.code == 31) hasZ[1] = true;
    if (values.count(g.code)) values[g.code] = std::atof(g.value.c_str());
  }
  if (elevation != 0.0 && !hasZ[0] && !hasZ[1]) {
    values[30] = elevation;
    if (values.count(31)) values[31] = elevation;
  }
  // A text left on the baseline has no alignment point of its own.
  if (type == "TEXT" && values[72] == 0.0 && values[73] == 0.0)
    for (int code : {11, 21, 31}) values.erase(code);
  return values;
}

// A text group's string (group 1 the text, 7 the style, "STANDARD" when left out), or empty.
std::string textGroup(const std::vector<Group>& groups, int code)
{
  for (const Group& g : groups) {
    if (g.code != code) continue;
    std::string value = g.value;
    if (code == 7)
      for (char& c : value) c = char(std::toupper(static_cast<unsigned char>(c)));
    return value;
  }
  return code == 7 ? "STANDARD" : "";
}

// The text styles a record names are added to the drawing first.
void addTextStyle(OdDbDatabase* db, const std::vector<Group>& groups)
{
  const std::string name = textGroup(groups, 7);
  OdDbSymbolTablePtr table = db->getTextStyleTableId().openObject(OdDbObject::kForWrite);
  const OdString odName(name.c_str());
  if (!table->getAt(odName).isNull()) return;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(odName);
  table->add(record.get());
}

class CurveRealFiles : public DbModuleTest
{
};

TEST_F(CurveRealFiles, EveryCurveRecordOfTheSampleDxfFilesFilesBackItsValues)
{
  MC_REQUIRE_DATA();
  const std::filesystem::path folder = mc_data_path("dxf");
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no DXF folder in the sample data";
  TestDatabase db(true);
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) { return !newEntity(type).isNull(); },
      [&](const std::string& where, const std::string& type, const std::string& text, int version) {
        SCOPED_TRACE(where + " " + type);
        OdDbEntityPtr entity = newEntity(type);
        const std::vector<Group> own = dxfGroupsOfText(text);
        if (type == "TEXT") addTextStyle(db.database(), own);
        db.add(entity.get());
        TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
        const OdResult read = version <= 16 ? entity->readDxfFieldsR12(in.filer.get()) : entity->readDxfFields(in.filer.get());
        ASSERT_EQ(eOk, read) << text;
        EXPECT_EQ(0, in.filer->nextCode()) << text;
        TestFiling out = makeAsciiFiling(version);
        if (version <= 16) entity->writeDxfFieldsR12(out.filer.get());
        else entity->writeDxfFields(out.filer.get());
        const std::map<int, double> expected = ownValues(own, type);
        const std::map<int, double> written = ownValues(dxfGroupsOfText(out.bytes()), type);
        for (const auto& value : expected) {
          const double tolerance = 1e-9 * std::max(1.0, std::fabs(value.second));
          double difference = written.at(value.first) - value.second;
          // The text filer writes angles in one turn.
          if (value.first == 50 || value.first == 51) difference -= 360.0 * std::round(difference / 360.0);
          EXPECT_NEAR(0.0, difference, tolerance) << "group " << value.first << "\n" << text;
        }
        if (type == "TEXT") {
          const std::vector<Group> back = dxfGroupsOfText(out.bytes());
          EXPECT_EQ(textGroup(own, 1), textGroup(back, 1)) << text;
          EXPECT_EQ(textGroup(own, 7), textGroup(back, 7)) << text;
        }
      });
  EXPECT_LT(0, walk.records);
  EXPECT_LT(0, walk.binaryFiles);
}

}  // namespace

}  // namespace odDbCurveRealFilesTestFile
}  // namespace
