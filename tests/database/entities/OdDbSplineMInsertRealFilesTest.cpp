// The splines and multiple inserts of the sample DXF files (text and binary): each record is
// read by its class and written back with the values of its own groups, repeated groups in
// their order; a group left out stands for its default.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/OdDbSpline.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdError.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSplineMInsertRealFilesTestFile {

namespace
{
using Group = DxfGroup;

// The values of each code in their order.
std::map<int, std::vector<double>> valueLists(const std::vector<Group>& groups)
{
  std::map<int, std::vector<double>> lists;
  for (const Group& g : groups) lists[g.code].push_back(std::atof(g.value.c_str()));
  return lists;
}

// The value of a code that occurs once, or its default.
double single(const std::map<int, std::vector<double>>& lists, int code, double fallback)
{
  const auto it = lists.find(code);
  return it == lists.end() || it->second.empty() ? fallback : it->second.front();
}

void expectSameLists(const std::map<int, std::vector<double>>& expected, const std::map<int, std::vector<double>>& written,
                     const std::vector<int>& codes, const std::string& text)
{
  for (int code : codes) {
    const auto e = expected.find(code);
    const auto w = written.find(code);
    const std::vector<double> none;
    const std::vector<double>& ev = e == expected.end() ? none : e->second;
    const std::vector<double>& wv = w == written.end() ? none : w->second;
    ASSERT_EQ(ev.size(), wv.size()) << "group " << code << "\n" << text;
    for (size_t i = 0; i < ev.size(); ++i)
      EXPECT_NEAR(ev[i], wv[i], 1e-9 * std::max(1.0, std::fabs(ev[i]))) << "group " << code << " #" << i << "\n" << text;
  }
}

void expectSameValues(const std::map<int, std::vector<double>>& expected,
                      const std::map<int, std::vector<double>>& written, const std::map<int, double>& codes,
                      const std::string& text)
{
  for (const auto& code : codes) {
    const double e = single(expected, code.first, code.second);
    double difference = single(written, code.first, code.second) - e;
    if (code.first == 50) difference -= 360.0 * std::round(difference / 360.0);
    EXPECT_NEAR(0.0, difference, 1e-9 * std::max(1.0, std::fabs(e))) << "group " << code.first << "\n" << text;
  }
}

OdGeVector3d vectorOf(const std::map<int, std::vector<double>>& lists, int code)
{
  return OdGeVector3d(single(lists, code, 0.0), single(lists, code + 10, 0.0), single(lists, code + 20, 0.0));
}

TestFiling readRecord(OdDbEntity* entity, const std::string& text, int version)
{
  TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
  const OdResult read = version <= 16 ? entity->readDxfFieldsR12(in.filer.get()) : entity->readDxfFields(in.filer.get());
  EXPECT_EQ(eOk, read) << text;
  EXPECT_EQ(0, in.filer->nextCode()) << text;
  return in;
}

std::vector<Group> writtenGroups(const OdDbEntity* entity, int version)
{
  TestFiling out = makeAsciiFiling(version);
  if (version <= 16) entity->writeDxfFieldsR12(out.filer.get());
  else entity->writeDxfFields(out.filer.get());
  return dxfGroupsOfText(out.bytes());
}

class SplineMInsertRealFiles : public DbModuleTest
{
};
}  // namespace

TEST_F(SplineMInsertRealFiles, EverySplineOfTheSampleDxfFilesFilesBackItsValues)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf"))) GTEST_SKIP() << "no DXF folder in the sample data";
  TestDatabase db(true);
  int controlSplines = 0, fitSplines = 0;
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) { return type == "SPLINE"; },
      [&](const std::string& where, const std::string&, const std::string& text, int version) {
        SCOPED_TRACE(where);
        OdDbSplinePtr spline = OdDbSpline::createObject();
        db.add(spline.get());
        readRecord(spline.get(), text, version);
        const auto expected = valueLists(dxfGroupsOfText(text));
        const auto written = valueLists(writtenGroups(spline.get(), version));
        expectSameValues(expected, written, {{70, 0}, {71, 0}, {74, 0}}, text);
        if (single(expected, 74, 0) > 0) {
          // Fit data: the control data is worked out from it again.
          ++fitSplines;
          expectSameLists(expected, written, {11, 21, 31}, text);
          expectSameValues(expected, written, {{44, 1e-10}}, text);
          for (int code : {12, 13}) {
            const OdGeVector3d e = vectorOf(expected, code), w = vectorOf(written, code);
            EXPECT_EQ(e.isZeroLength(), w.isZeroLength()) << "group " << code << "\n" << text;
            if (!e.isZeroLength()) {
              EXPECT_TRUE(e.normal().isEqualTo(w)) << "group " << code << "\n" << text;
            }
          }
          return;
        }
        ++controlSplines;
        expectSameValues(expected, written, {{72, 0}, {73, 0}, {42, 1e-7}, {43, 1e-7}}, text);
        expectSameLists(expected, written, {40, 10, 20, 30, 41}, text);
        if (int(single(expected, 70, 0)) & 8)
          expectSameValues(expected, written, {{210, 0}, {220, 0}, {230, 1}}, text);
      });
  EXPECT_LT(0, walk.records);
  EXPECT_LT(0, controlSplines);
  EXPECT_LT(0, walk.binaryFiles);
  std::printf("splines: %d by control points, %d by fit points\n", controlSplines, fitSplines);
}

// A multiple insert's record (the groups after its "0 INSERT") read by the class and written
// back: the values of its own groups and its block's name as they stood. False when the record
// is a plain insert.
bool checkMultipleInsert(TestDatabase& db, const std::string& text, int version)
{
  const std::map<int, double> kOwn = {{10, 0}, {20, 0}, {30, 0}, {41, 1}, {42, 1}, {43, 1}, {44, 0}, {45, 0},
                                      {50, 0}, {70, 0}, {71, 0}, {210, 0}, {220, 0}, {230, 1}};
  const std::vector<Group> groups = dxfGroupsOfText(text);
  bool isArray = false;
  std::string name;
  for (const Group& g : groups) {
    if (g.code == 100 && g.value == "AcDbMInsertBlock") isArray = true;
    if (version <= 16 && (g.code == 70 || g.code == 71 || g.code == 44 || g.code == 45)) isArray = true;
    if (g.code == 2) name = g.value;
  }
  if (!isArray) return false;
  OdDbSymbolTablePtr table =
      OdDbSymbolTable::castFrom(db.database()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  if (table->getAt(OdString(name.c_str())).isNull()) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString(name.c_str()));
    table->add(record.get());
  }
  table.release();
  OdDbMInsertBlockPtr insert = OdDbMInsertBlock::createObject();
  db.add(insert.get());
  readRecord(insert.get(), text, version);
  const auto expected = valueLists(groups);
  const std::vector<Group> back = writtenGroups(insert.get(), version);
  expectSameValues(expected, valueLists(back), kOwn, text);
  std::string written;
  for (const Group& g : back)
    if (g.code == 2) written = g.value;
  EXPECT_EQ(name, written) << text;
  return true;
}

TEST_F(SplineMInsertRealFiles, EveryMultipleInsertOfTheSampleDxfFilesFilesBackItsValues)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf"))) GTEST_SKIP() << "no DXF folder in the sample data";
  TestDatabase db(true);
  int arrays = 0;
  forEachSampleDxfEntity(
      [](const std::string& type) { return type == "INSERT"; },
      [&](const std::string& where, const std::string&, const std::string& text, int version) {
        SCOPED_TRACE(where);
        if (checkMultipleInsert(db, text, version)) ++arrays;
      });
  // The sample folder holds no multiple insert today: the records of the next test stand in.
  if (arrays == 0) GTEST_SKIP() << "the sample DXF files hold no multiple inserts (the next test's records stand in)";
}

// Multiple inserts written here in the forms of R12 (the array groups on an INSERT) and of
// R2000 (the AcDbMInsertBlock subclass): rows and columns, their spacing, a turn, scales and
// an extrusion, each group filed back as it stood.
TEST_F(SplineMInsertRealFiles, MultipleInsertsOfBothFormsFileBackTheirValues)
{
  TestDatabase db(true);
  const struct
  {
    int version;
    const char* text;
  } cases[] = {
      {16, "8\n0\n2\nGRID\n10\n1.5\n20\n2.5\n30\n0.0\n41\n2.0\n42\n3.0\n43\n1.0\n50\n30.0\n"
           "70\n3\n71\n4\n44\n5.0\n45\n6.0\n"},
      {16, "8\n0\n2\nGRID\n10\n0.0\n20\n0.0\n30\n0.0\n70\n1\n71\n7\n45\n-2.5\n"},
      {23, "100\nAcDbEntity\n8\n0\n100\nAcDbMInsertBlock\n2\nGRID\n10\n-4.0\n20\n8.0\n30\n1.0\n"
           "41\n0.5\n42\n0.25\n43\n2.0\n50\n290.0\n70\n5\n71\n2\n44\n12.5\n45\n0.75\n"
           "210\n0.0\n220\n0.6\n230\n0.8\n"},
      {23, "100\nAcDbEntity\n8\n0\n100\nAcDbMInsertBlock\n2\nGRID\n10\n0.0\n20\n0.0\n30\n0.0\n"
           "70\n2\n71\n1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(checkMultipleInsert(db, c.text, c.version));
  }
}

}  // namespace odDbSplineMInsertRealFilesTestFile
}  // namespace
