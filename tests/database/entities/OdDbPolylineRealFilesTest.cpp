// The lightweight, 2D and 3D polylines, polyface meshes, their vertices and face records and
// the 3D faces of the sample DXF files (text and binary): each record is read by its class and
// written back with the values of its own groups (a group left out stands for its default),
// vertex by vertex.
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
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/symtab/RealDxfRecords.h"
#include "tests/support/test_data.h"

namespace
{
// Splits DXF text into its pairs of lines, a group code and then its value. "` 10`" followed by "`
// 1.5`" becomes code 10 with value "1.5". `atoi` skips the blanks before a code and stops at a
// carriage return, so just the value needs trimming. A last code without a value line is dropped.
std::vector<DxfGroup> groupsOfText(const std::string& text)
{
  std::istringstream in(text);
  std::vector<DxfGroup> groups;
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    // A value of nothing but blanks is already empty here, and the search then answers `npos`.
    // Starting at 0 instead yields an empty string, where `substr(npos)` would throw.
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
  // The map gives the defaults and also decides which codes count: a code that is not a key here
  // is ignored. The 1 for group 230 makes the default normal (0, 0, 1).
  std::map<int, double> scalars{{38, 0}, {39, 0}, {43, 0}, {70, 0}, {210, 0}, {220, 0}, {230, 1}};
  std::vector<std::vector<double>> vertices;
};

// Group 10 opens a new vertex, and the per-vertex groups after it fill that vertex until the next
// 10. The same function reads the sample record and the written one, so a group left out on one
// side equals its default on the other.
LwValues lwValuesOf(const std::vector<DxfGroup>& groups)
{
  LwValues values;
  for (const DxfGroup& g : groups) {
    const double v = std::atof(g.value.c_str());
    const int slot = g.code == 20 ? 1 : g.code == 40 ? 2 : g.code == 41 ? 3 : g.code == 42 ? 4 : g.code == 91 ? 5 : -1;
    if (g.code == 10) {
      // The five zeros stand for y, start width, end width, bulge and identifier until a group of
      // this vertex replaces them.
      values.vertices.push_back({v, 0, 0, 0, 0, 0});
    } else if (slot >= 0 && !values.vertices.empty()) {
      // A per-vertex group that comes before the first 10 has no vertex to go to. It falls through
      // to the scalar branch, where its code is not a key, and is dropped.
      values.vertices.back()[slot] = v;
    } else if (values.scalars.count(g.code)) {
      // 129 is 1 + 128, the two bits the polyline keeps. A file value of 131 is compared as 129,
      // as its bit 2 is masked away.
      values.scalars[g.code] = g.code == 70 ? double(std::atoi(g.value.c_str()) & 129) : v;
    }
  }
  return values;
}

// The tolerance grows with the expected value `b` but does not fall below 1e-9: for 1000000 it is
// 0.001, for 0 it is 1e-9.
bool nearly(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// The values of the codes (defaults for those left out).
std::map<int, double> valuesOf(const std::vector<DxfGroup>& groups, std::map<int, double> values)
{
  // As in the scalars above, the keys choose the codes. When a code is repeated, the last value
  // wins.
  for (const DxfGroup& g : groups)
    if (values.count(g.code)) values[g.code] = std::atof(g.value.c_str());
  return values;
}

void expectSame(const std::map<int, double>& expected, const std::map<int, double>& written, const std::string& text)
{
  // `at` throws for a missing key, so both maps have to be built from the same set of codes, as
  // the callers do by passing one set of defaults for both sides.
  for (const auto& value : expected) {
    double difference = written.at(value.first) - value.second;
    // Group 50 is an angle in degrees, so whole turns are taken out. An expected -90 written as
    // 270 differs by 360, which becomes 0.
    if (value.first == 50) difference -= 360.0 * std::round(difference / 360.0);
    EXPECT_NEAR(0.0, difference, 1e-9 * std::max(1.0, std::fabs(value.second))) << "group " << value.first << "\n" << text;
  }
}

class PolylineRealFiles : public DbModuleTest
{
};

// The walk delivers records in file order and the test carries state between them. A POLYLINE
// record chooses which kind of owner is current, and the VERTEX records after it are appended to
// that owner, read and compared. Lightweight polylines and 3D faces stand alone and leave the
// state untouched.
TEST_F(PolylineRealFiles, EveryPolylineRecordOfTheSampleDxfFilesFilesBackItsValues)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf"))) GTEST_SKIP() << "no DXF folder in the sample data";
  TestDatabase db(true);
  int lightweight = 0, polylines = 0, vertices = 0, polylines3d = 0, vertices3d = 0, meshes = 0, meshVertices = 0,
      faceRecords = 0, faces = 0;
  // The polyline the vertices that follow belong to (one of them at a time).
  OdDb2dPolylinePtr owner;
  // At most one of `owner`, `owner3d` and `mesh` is set: a POLYLINE record clears the three before
  // it sets one. For a polygon mesh none is set, and its vertices are passed over.
  OdDb3dPolylinePtr owner3d;
  OdDbPolyFaceMeshPtr mesh;
  std::map<int, double> meshCounts;  // the 71 and 72 of the mesh record, checked once its vertices are in
  // Kept as a copy, since the mesh is checked when a later record arrives and the mesh's own text
  // is then gone.
  std::string meshText;
  const std::map<int, double> kPolylineGroups = {{30, 0}, {39, 0}, {40, 0}, {41, 0}, {70, 0}, {75, 0},
                                                 {210, 0}, {220, 0}, {230, 1}};
  const std::map<int, double> kFaceGroups = {{10, 0}, {20, 0}, {30, 0}, {11, 0}, {21, 0}, {31, 0}, {12, 0},
                                             {22, 0}, {32, 0}, {13, 0}, {23, 0}, {33, 0}, {70, 0}};
  // Reads one record into the entity; writing is left to `written`. The appended ENDSEC gives the
  // reader a group 0 to stop at, and finding that 0 next shows that the reader took the record's
  // groups and went no further. Versions up to 16 go through the R12 methods, in reading and
  // writing alike.
  auto readWrite = [](OdDbEntity* entity, const std::string& text, int version) {
    TestFiling in = asciiReading(text + "  0\nENDSEC\n", version);
    const OdResult read = version <= 16 ? entity->readDxfFieldsR12(in.filer.get()) : entity->readDxfFields(in.filer.get());
    EXPECT_EQ(eOk, read) << text;
    EXPECT_EQ(0, in.filer->nextCode()) << text;
  };
  int meshVersion = 0;
  auto written = [](const OdDbEntity* entity, int version) {
    TestFiling out = makeAsciiFiling(version);
    if (version <= 16) entity->writeDxfFieldsR12(out.filer.get());
    else entity->writeDxfFields(out.filer.get());
    return groupsOfText(out.bytes());
  };
  // The counts the mesh writes once its vertices and faces were appended.
  auto checkMesh = [&]() {
    // With no mesh pending this does nothing, so it can be called at each POLYLINE and once more
    // at the end.
    if (mesh.isNull()) return;
    // The counts read from groups 71 and 72 are compared with those the mesh writes now that the
    // test has appended its vertices and face records.
    expectSame(meshCounts, valuesOf(written(mesh.get(), meshVersion), {{71, 0}, {72, 0}}), meshText);
    // Clearing the pointer keeps the mesh from being checked twice and stops later vertices from
    // being appended to it.
    mesh = OdDbPolyFaceMeshPtr();
  };
  const SampleDxfWalk walk = forEachSampleDxfEntity(
      [](const std::string& type) {
        return type == "LWPOLYLINE" || type == "POLYLINE" || type == "VERTEX" || type == "3DFACE";
      },
      [&](const std::string& where, const std::string& type, const std::string& text, int version) {
        SCOPED_TRACE(where);
        const std::vector<DxfGroup> groups = groupsOfText(text);
        if (type == "LWPOLYLINE") {
          ++lightweight;
          OdDbPolylinePtr p = OdDbPolyline::createObject();
          db.add(p.get());
          readWrite(p.get(), text, version);
          LwValues expected = lwValuesOf(groups);
          // A file polyline is completed to two vertices.
          while (!expected.vertices.empty() && expected.vertices.size() < 2) expected.vertices.push_back(expected.vertices[0]);
          // Group 91 is not written for versions up to 27, so an identifier found in such a file
          // is expected back as 0.
          if (version <= 27)
            for (auto& v : expected.vertices) v[5] = 0;
          const LwValues back = lwValuesOf(written(p.get(), version));
          for (const auto& value : expected.scalars)
            EXPECT_TRUE(nearly(back.scalars.at(value.first), value.second)) << "group " << value.first << "\n" << text;
          // A wrong count ends the handling of this record, because the loop below indexes both
          // lists by the same number. The walk itself goes on.
          ASSERT_EQ(expected.vertices.size(), back.vertices.size()) << text;
          for (size_t i = 0; i < expected.vertices.size(); ++i)
            for (size_t k = 0; k < 6; ++k)
              EXPECT_TRUE(nearly(back.vertices[i][k], expected.vertices[i][k])) << "vertex " << i << " value " << k << "\n" << text;
          return;
        }
        if (type == "3DFACE") {
          ++faces;
          OdDbFacePtr face = OdDbFace::createObject();
          db.add(face.get());
          readWrite(face.get(), text, version);
          expectSame(valuesOf(groups, kFaceGroups), valuesOf(written(face.get(), version), kFaceGroups), text);
          return;
        }
        if (type == "POLYLINE") {
          // A new POLYLINE means the previous mesh has received its last vertex, so its counts can
          // be compared before the state is replaced.
          checkMesh();
          owner = OdDb2dPolylinePtr();
          owner3d = OdDb3dPolylinePtr();
          // The kind is taken from the bits of group 70: 64 for a polyface mesh, 16 for a polygon
          // mesh, 8 for a 3D polyline, and otherwise a 2D one. A record without group 70 gives 0
          // and is read as 2D.
          const int flags = int(valuesOf(groups, {{70, 0}}).at(70));
          if (flags & 64) {
            ++meshes;
            mesh = OdDbPolyFaceMesh::createObject();
            db.add(mesh.get());
            readWrite(mesh.get(), text, version);
            // The mesh writes 64 and keeps the rest of 70 and the surface type.
            expectSame(valuesOf(groups, {{70, 0}, {75, 0}}), valuesOf(written(mesh.get(), version), {{70, 0}, {75, 0}}),
                       text);
            // The counts are set aside here rather than compared, as the mesh has no vertices yet.
            meshCounts = valuesOf(groups, {{71, 0}, {72, 0}});
            meshText = text;
            meshVersion = version;
            return;
          }
          // The owners stay null after this return, which is what makes the vertex branch skip
          // this mesh's vertices.
          if (flags & 16) return;  // polygon meshes
          if (flags & 8) {
            ++polylines3d;
            owner3d = OdDb3dPolyline::createObject();
            db.add(owner3d.get());
            readWrite(owner3d.get(), text, version);
            expectSame(valuesOf(groups, {{70, 0}, {75, 0}}), valuesOf(written(owner3d.get(), version), {{70, 0}, {75, 0}}),
                       text);
            return;
          }
          ++polylines;
          owner = OdDb2dPolyline::createObject();
          db.add(owner.get());
          readWrite(owner.get(), text, version);
          expectSame(valuesOf(groups, kPolylineGroups), valuesOf(written(owner.get(), version), kPolylineGroups), text);
          return;
        }
        const int vertexFlags = int(valuesOf(groups, {{70, 0}}).at(70));
        if (!mesh.isNull()) {
          // The default of 192 is 128 + 64: a mesh vertex whose record has no flags is still
          // expected to be written with both bits.
          const std::map<int, double> kPoint = {{10, 0}, {20, 0}, {30, 0}, {70, 192}};
          // Bit 128 without 64 marks a face record, while a vertex of the mesh has both. A flag
          // value of 128 enters this branch and 192 goes on to the vertex code below.
          if ((vertexFlags & 128) && !(vertexFlags & 64)) {
            ++faceRecords;
            OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
            // The record joins the mesh before it is read, so the mesh counts it when `checkMesh`
            // compares group 72.
            mesh->appendFaceRecord(face.get());
            readWrite(face.get(), text, version);
            // Groups 71 to 74 hold the corner numbers. One that is left out stands for 0, so a
            // triangle matches whether or not the fourth number is written.
            const std::map<int, double> kNumbers = {{70, 128}, {71, 0}, {72, 0}, {73, 0}, {74, 0}};
            expectSame(valuesOf(groups, kNumbers), valuesOf(written(face.get(), version), kNumbers), text);
            return;
          }
          ++meshVertices;
          OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
          mesh->appendVertex(vertex.get());
          readWrite(vertex.get(), text, version);
          expectSame(valuesOf(groups, kPoint), valuesOf(written(vertex.get(), version), kPoint), text);
          return;
        }
        if (!owner3d.isNull()) {
          ++vertices3d;
          OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
          owner3d->appendVertex(vertex.get());
          readWrite(vertex.get(), text, version);
          // A vertex without flags is still a 3D polyline vertex (flag 32).
          const std::map<int, double> kPoint = {{10, 0}, {20, 0}, {30, 0}, {70, 32}};
          expectSame(valuesOf(groups, kPoint), valuesOf(written(vertex.get(), version), kPoint), text);
          return;
        }
        if (owner.isNull()) return;  // a vertex of a polygon mesh
        ++vertices;
        OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        owner->appendVertex(vertex.get());
        readWrite(vertex.get(), text, version);
        // Unset widths take the polyline's defaults, as the polyline's read does.
        if (vertex->startWidth() < 0.0) vertex->setStartWidth(owner->defaultStartWidth());
        if (vertex->endWidth() < 0.0) vertex->setEndWidth(owner->defaultEndWidth());
        // The width defaults come from the owner instead of 0. If the polyline's default start
        // width is 0.5 and the vertex has no group 40, the file side counts as 0.5, the same as
        // the width the vertex was just given.
        const std::map<int, double> defaults = {{10, 0}, {20, 0}, {40, owner->defaultStartWidth()},
                                                {41, owner->defaultEndWidth()}, {42, 0}, {50, 0}, {70, 0}};
        expectSame(valuesOf(groups, defaults), valuesOf(written(vertex.get(), version), defaults), text);
      });
  // The last mesh of the walk has no POLYLINE after it to trigger its check.
  checkMesh();
  EXPECT_LT(0, walk.records);
  EXPECT_LT(0, walk.binaryFiles);
  // Each kind has to occur at least once, so the test cannot pass because the samples held nothing
  // of a kind to compare.
  for (int count : {lightweight, polylines, vertices, polylines3d, vertices3d, meshes, meshVertices, faceRecords, faces})
    EXPECT_LT(0, count);
}

}  // namespace
