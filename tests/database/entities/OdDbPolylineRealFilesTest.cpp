// The lightweight polylines, 2D polylines and their vertices of the sample ASCII DXF files:
// each record is read by its class and written back with the values of its own groups (a
// group left out stands for its default), vertex by vertex.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/RealDxfRecords.h"
#include "tests/support/test_data.h"

namespace
{
std::vector<DxfGroup> groupsOfText(const std::string& text)
{
  std::istringstream in(text);
  std::vector<DxfGroup> groups;
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    groups.push_back({std::atoi(code.c_str()), value.substr(value.find_first_not_of(' ') == std::string::npos
                                                                 ? 0
                                                                 : value.find_first_not_of(' '))});
  }
  return groups;
}

// A lightweight polyline's values: the scalars by code, then per vertex x, y, start and end
// width, bulge and identifier (0 where left out). Only the closed and linetype-generation bits
// of 70 are the polyline's.
struct LwValues
{
  std::map<int, double> scalars{{38, 0}, {39, 0}, {43, 0}, {70, 0}, {210, 0}, {220, 0}, {230, 1}};
  std::vector<std::vector<double>> vertices;
};

LwValues lwValuesOf(const std::vector<DxfGroup>& groups)
{
  LwValues values;
  for (const DxfGroup& g : groups) {
    const double v = std::atof(g.value.c_str());
    const int slot = g.code == 20 ? 1 : g.code == 40 ? 2 : g.code == 41 ? 3 : g.code == 42 ? 4 : g.code == 91 ? 5 : -1;
    if (g.code == 10) {
      values.vertices.push_back({v, 0, 0, 0, 0, 0});
    } else if (slot >= 0 && !values.vertices.empty()) {
      values.vertices.back()[slot] = v;
    } else if (values.scalars.count(g.code)) {
      values.scalars[g.code] = g.code == 70 ? double(std::atoi(g.value.c_str()) & 129) : v;
    }
  }
  return values;
}

bool nearly(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// The values of the codes (defaults for those left out).
std::map<int, double> valuesOf(const std::vector<DxfGroup>& groups, std::map<int, double> values)
{
  for (const DxfGroup& g : groups)
    if (values.count(g.code)) values[g.code] = std::atof(g.value.c_str());
  return values;
}

void expectSame(const std::map<int, double>& expected, const std::map<int, double>& written, const std::string& text)
{
  for (const auto& value : expected) {
    double difference = written.at(value.first) - value.second;
    if (value.first == 50) difference -= 360.0 * std::round(difference / 360.0);
    EXPECT_NEAR(0.0, difference, 1e-9 * std::max(1.0, std::fabs(value.second))) << "group " << value.first << "\n" << text;
  }
}

bool ownGroup(int code)
{
  return !(code == 5 || code == 102 || code == 330 || code == 360 || code >= 1000 || (code >= 340 && code <= 349));
}

class PolylineRealFiles : public DbModuleTest
{
};
}  // namespace

TEST_F(PolylineRealFiles, EveryPolylineRecordOfTheSampleDxfFilesFilesBackItsValues)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf/ascii"))) GTEST_SKIP() << "no ASCII DXF folder in the sample data";
  TestDatabase db(true);
  int lightweight = 0, polylines = 0, vertices = 0;
  OdDb2dPolylinePtr owner;  // the 2D polyline the vertices that follow belong to
  const std::map<int, double> kPolylineGroups = {{30, 0}, {39, 0}, {40, 0}, {41, 0}, {70, 0}, {75, 0},
                                                 {210, 0}, {220, 0}, {230, 1}};
  auto readWrite = [](OdDbEntity* entity, const std::string& text, int version) {
    TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
    const OdResult read = version <= 16 ? entity->readDxfFieldsR12(in.filer.get()) : entity->readDxfFields(in.filer.get());
    EXPECT_EQ(eOk, read) << text;
    EXPECT_EQ(0, in.filer->nextCode()) << text;
  };
  auto written = [](const OdDbEntity* entity, int version) {
    TestFiling out = makeAsciiFiling(version);
    if (version <= 16) entity->writeDxfFieldsR12(out.filer.get());
    else entity->writeDxfFields(out.filer.get());
    return groupsOfText(out.bytes());
  };
  const int records = forEachSampleDxfRecord(
      [](const std::string& type) { return type == "LWPOLYLINE" || type == "POLYLINE" || type == "VERTEX"; }, &ownGroup,
      [&](const std::string& type, const std::string& text, int version) {
        const std::vector<DxfGroup> groups = groupsOfText(text);
        if (type == "LWPOLYLINE") {
          ++lightweight;
          OdDbPolylinePtr p = OdDbPolyline::createObject();
          db.add(p.get());
          readWrite(p.get(), text, version);
          LwValues expected = lwValuesOf(groups);
          // A file polyline is completed to two vertices.
          while (!expected.vertices.empty() && expected.vertices.size() < 2) expected.vertices.push_back(expected.vertices[0]);
          if (version <= 27)
            for (auto& v : expected.vertices) v[5] = 0;
          const LwValues back = lwValuesOf(written(p.get(), version));
          for (const auto& value : expected.scalars)
            EXPECT_TRUE(nearly(back.scalars.at(value.first), value.second)) << "group " << value.first << "\n" << text;
          ASSERT_EQ(expected.vertices.size(), back.vertices.size()) << text;
          for (size_t i = 0; i < expected.vertices.size(); ++i)
            for (size_t k = 0; k < 6; ++k)
              EXPECT_TRUE(nearly(back.vertices[i][k], expected.vertices[i][k])) << "vertex " << i << " value " << k << "\n" << text;
          return;
        }
        if (type == "POLYLINE") {
          owner = OdDb2dPolylinePtr();
          const std::map<int, double> flags = valuesOf(groups, {{70, 0}});
          if (int(flags.at(70)) & (8 | 16 | 64)) return;  // 3D polylines and meshes
          ++polylines;
          owner = OdDb2dPolyline::createObject();
          db.add(owner.get());
          readWrite(owner.get(), text, version);
          expectSame(valuesOf(groups, kPolylineGroups), valuesOf(written(owner.get(), version), kPolylineGroups), text);
          return;
        }
        if (owner.isNull()) return;  // a vertex of another kind of polyline
        ++vertices;
        OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        owner->appendVertex(vertex.get());
        readWrite(vertex.get(), text, version);
        // Unset widths take the polyline's defaults, as the polyline's read does.
        if (vertex->startWidth() < 0.0) vertex->setStartWidth(owner->defaultStartWidth());
        if (vertex->endWidth() < 0.0) vertex->setEndWidth(owner->defaultEndWidth());
        const std::map<int, double> defaults = {{10, 0}, {20, 0}, {40, owner->defaultStartWidth()},
                                                {41, owner->defaultEndWidth()}, {42, 0}, {50, 0}, {70, 0}};
        expectSame(valuesOf(groups, defaults), valuesOf(written(vertex.get(), version), defaults), text);
      });
  EXPECT_LT(0, records);
  EXPECT_LT(0, lightweight);
  EXPECT_LT(0, polylines);
  EXPECT_LT(0, vertices);
}
