// The subdivision mesh: the setter's checks, the level limits, queries of an empty mesh, DWG and
// DXF filing (counts that only announce, edges rebuilt from faces, bad sequences), drawing of
// the control and smoothed mesh with face overrides and edge lines, and the sample files'
// meshes read and written back.
#include <gtest/gtest.h>
#include "graphics/gi/OdGiMapperData.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "database/entities/OdDbSubDMesh.h"
#include "database/entities/OdDbSubDMeshImpl.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiFaceData.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/entities/SampleDxfEntities.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbSubDMeshTestFile {

namespace
{
using Impl = OdDbSubDMeshImpl;

// Copies in order, so the indices of a face list written for the vector still name the same points
// in the array that setMeshData takes.
OdGePoint3dArray pointsOf(const std::vector<OdGePoint3d>& points)
{
  OdGePoint3dArray out;
  for (const OdGePoint3d& p : points) out.push_back(p);
  return out;
}
OdArray<OdInt32> intsOf(const std::vector<OdInt32>& values)
{
  OdArray<OdInt32> out;
  for (OdInt32 v : values) out.push_back(v);
  return out;
}
// The way back from intsOf: a std::vector can be compared with a braced list in EXPECT_EQ.
std::vector<OdInt32> listOf(const OdArray<OdInt32>& values) { return std::vector<OdInt32>(values.begin(), values.end()); }

// One unit square in the plane z = 0. With the face list {4, 0, 1, 2, 3} it is a single face whose
// four edges are 0-1, 1-2, 2-3 and 3-0, numbered 0 to 3.
const std::vector<OdGePoint3d> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
// The unit cube: 8 corners, 6 outward quadrilaterals.
const std::vector<OdGePoint3d> kCube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                        {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// A face list is flat: a corner count, then that many vertex indices, then the next face. Here six
// faces of 1 + 4 entries make 30. The first, 0 3 2 1, runs clockwise seen from above, so the
// bottom of the cube faces down, away from the solid.
const std::vector<OdInt32> kCubeFaces = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                         4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};

// Keeps what the shell primitive receives.
class ShellRecorder : public RecordingWorldDraw
{
public:
  // One shell call. The markers, colours, transparencies and materials hold one entry per face, or
  // stay empty when the call brought no such array.
  struct Shell
  {
    std::vector<OdGePoint3d> points;
    std::vector<OdInt32> faces;
    std::vector<OdGsMarker> markers;
    std::vector<OdUInt32> colors, transparency;
    std::vector<OdDbStub*> materials;
  };
  std::vector<Shell> shells;
  std::vector<OdGsMarker> lineMarkers;   // the polylines' markers, in order
  std::vector<bool> lineSelectionOnly;    // whether each polyline was selection geometry

  // Copies the arrays by value, so a test can look at them after worldDraw has returned and
  // whatever buffers the mesh used are gone.
  void shell(OdInt32 n, const OdGePoint3d* points, OdInt32 size, const OdInt32* faces, const OdGiEdgeData*,
             const OdGiFaceData* faceData, const OdGiVertexData*) override
  {
    Shell s;
    s.points.assign(points, points + n);
    s.faces.assign(faces, faces + size);
    OdInt32 count = 0;
    // The per-face arrays come without a length, so the faces are counted first by jumping from
    // count to count. For {3, 0, 1, 2, 3, 0, 2, 3} i goes 0, 4, 8 and count ends at 2. The walk
    // relies on positive corner counts.
    for (OdInt32 i = 0; i < size; i += faces[i] + 1) ++count;
    if (faceData && faceData->selectionMarkers())
      s.markers.assign(faceData->selectionMarkers(), faceData->selectionMarkers() + count);
    // Keeps the packed 32-bit value of each colour, which the tests compare with
    // OdCmEntityColor(r, g, b).color().
    if (faceData && faceData->trueColors())
      for (OdInt32 i = 0; i < count; ++i) s.colors.push_back(faceData->trueColors()[i].color());
    if (faceData && faceData->transparency())
      s.transparency.assign(faceData->transparency(), faceData->transparency() + count);
    if (faceData && faceData->materials()) s.materials.assign(faceData->materials(), faceData->materials() + count);
    shells.push_back(s);
    add("shell");
  }
  void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, OdGsMarker marker) override
  {
    lineMarkers.push_back(marker);
    // The selection flag is a trait that can change between two polylines, so it is read at the
    // moment of the call; after the drawing only its last value would be left.
    lineSelectionOnly.push_back(subEntityTraits().selectionGeom());
    // The override only adds to the recording; the base class still sees the call.
    RecordingWorldDraw::polyline(n, points, normal, marker);
  }
};

// The fixture builds meshes in the model space of db and gives three views of them: the
// implementation's fields, the filed text and the recorded drawing. Tests write fields directly
// where the public setter would refuse or reset the state they need.
class SubDMeshTest : public SymtabDrawingTest
{
protected:
  SubDMeshTest() : SymtabDrawingTest(true) {}

  // Makes a mesh that is already in the drawing when its data is set. The check is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value; a refused mesh is
  // therefore still returned, with the failure reported.
  OdDbSubDMeshPtr mesh(const std::vector<OdGePoint3d>& points, const std::vector<OdInt32>& faces, OdInt32 level = 0)
  {
    OdDbSubDMeshPtr made = OdDbSubDMesh::createObject();
    add(made.get(), db->getModelSpaceId());
    EXPECT_EQ(eOk, made->setMeshData(pointsOf(points), intsOf(faces), level));
    return made;
  }
  // Opens the fields behind the public interface. What is written through it passes none of the
  // setter's checks.
  static Impl* impl(OdDbSubDMesh* m) { return static_cast<Impl*>(OdDbObjectImpl::getImpl(m)); }

  // A colour, a material and a transparency on face 1, a mapper on face 0.
  void addOverrides(OdDbSubDMesh* m)
  {
    // A marker packs a sub-entity's index and kind as 8 * index + kind, where the kind is 1 for a
    // face, 2 for an edge and 3 for a vertex. Face 1 thus has the marker 9 and face 0 the marker
    // 1.
    OdDbSubDMeshOverride face1;
    face1.m_marker = 8 * 1 + 1;
    OdDbSubDMeshProperty color;
    color.m_type = OdDbSubDMeshProperty::kColor;
    color.m_color.setRGB(10, 20, 30);
    OdDbSubDMeshProperty material;
    material.m_type = OdDbSubDMeshProperty::kMaterial;
    material.m_material = db->getLayerZeroId();  // any id: filing and drawing do not open it
    OdDbSubDMeshProperty transparency;
    transparency.m_type = OdDbSubDMeshProperty::kTransparency;
    // The raw value is expected to reach the shell unchanged, so the drawing tests compare against
    // the same number.
    transparency.m_value = 0x02000080;
    face1.m_properties.push_back(color);
    face1.m_properties.push_back(material);
    face1.m_properties.push_back(transparency);
    OdDbSubDMeshOverride face0;
    face0.m_marker = 1;
    OdDbSubDMeshProperty mapper;
    mapper.m_type = OdDbSubDMeshProperty::kMapper;
    face0.m_properties.push_back(mapper);
    // Face 1 goes in before face 0 on purpose of order: the filing test expects the mapper entry
    // of face 0 at position 1 of the overrides, after a round trip too.
    impl(m)->m_overrides.push_back(face1);
    impl(m)->m_overrides.push_back(face0);
  }

  // The DXF text of the mesh's own groups, from its subclass marker on.
  std::string dxfOf(const OdDbSubDMesh* m)
  {
    // Cuts off the entity base groups, so two different meshes can be compared by their own groups
    // alone. A missing marker gives an empty string, which a caller has to rule out first, since
    // two empty texts would compare equal.
    TestFiling out = inDrawing(makeAsciiFiling(29));
    m->writeDxfFields(out.filer.get());
    const std::string text = out.bytes();
    const size_t own = text.find("AcDbSubDMesh");
    return own == std::string::npos ? std::string() : text.substr(own);
  }
  std::string fullDxfOf(const OdDbSubDMesh* m)
  {
    // Keeps the entity base groups, because readDxf needs them ahead of the mesh's marker.
    TestFiling out = inDrawing(makeAsciiFiling(29));
    m->writeDxfFields(out.filer.get());
    return out.bytes();
  }
  // The mesh's own groups after its subclass marker.
  static std::vector<DxfGroup> ownGroups(const std::string& text)
  {
    // Each group 100 switches the collecting on or off, so groups of another subclass before or
    // after the mesh's part are left out. The marker itself is not returned: own[0] is the first
    // group behind it.
    std::vector<DxfGroup> own;
    bool in = false;
    for (const DxfGroup& g : dxfGroupsOfText(text)) {
      if (g.code == 100) {
        in = g.value == "AcDbSubDMesh";
        continue;
      }
      if (in) own.push_back(g);
    }
    return own;
  }
  // Reads the entity groups of text (entity base first) into a new mesh.
  OdResult readDxf(const std::string& text, OdDbSubDMeshPtr& out)
  {
    // The mesh is handed out before the reading starts, so the caller holds it even when the
    // result is a failure.
    out = OdDbSubDMesh::createObject();
    add(out.get(), db->getModelSpaceId());
    // The added group 0 closes the entity, giving the reader an end to stop at. The version, 29,
    // is the one that meshText and fullDxfOf write with.
    TestFiling in = inDrawing(asciiReading(text + "  0\nENDSEC\n", 29));
    return out->readDxfFields(in.filer.get());
  }
  // The groups of the entity base followed by the mesh's marker and the given groups.
  std::string meshText(const std::string& groups)
  {
    // A blank mesh supplies the base groups, so a test spells out only the mesh's own.
    OdDbSubDMeshPtr blank = OdDbSubDMesh::createObject();
    add(blank.get(), db->getModelSpaceId());
    TestFiling out = inDrawing(makeAsciiFiling(29));
    // The qualified call goes round the virtual override and writes the base part only; the plain
    // call would add the mesh's own marker and groups.
    blank->OdDbEntity::writeDxfFields(out.filer.get());
    return out.bytes() + "100\nAcDbSubDMesh\n" + groups;
  }
  // Draws into a fresh recorder, which replaces the one of the call before. A reference got from
  // an earlier call is dead after the next one, so a test must finish with one drawing before it
  // asks for another.
  ShellRecorder& drawn(const OdDbSubDMesh* m, OdGiRegenType type)
  {
    m_draw.reset(new OdStaticRxObject<ShellRecorder>());
    m_draw->m_context.m_database = db;
    m_draw->m_regenType = type;
    m->worldDraw(m_draw.get());
    return *m_draw;
  }
  std::unique_ptr<OdStaticRxObject<ShellRecorder>> m_draw;
};
}  // namespace

TEST_F(SubDMeshTest, SetterChecksTheWholeMeshAndLeavesItUnchangedOnFailure)
{
  struct Case
  {
    const char* name;
    int points;
    std::vector<OdInt32> faces;
    OdInt32 level;
    OdResult expected;
  };
  // The failing lists break one rule each. In {3, 0, 1, 2, 2, 0} the first face uses entries 0 to
  // 3, then the second announces two corners with one entry left. In {0, 3, 0, 1, 2} a zero count
  // is refused although a good triangle follows. With 3 points the highest index is 2, so 3 is
  // already too large. A level above 4 has a result of its own, eNotApplicable.
  const Case kCases[] = {
      {"triangle", 3, {3, 0, 1, 2}, 0, eOk},
      {"level 4", 3, {3, 0, 1, 2}, 4, eOk},
      {"no points", 0, {3, 0, 1, 2}, 0, eInvalidInput},
      {"no faces", 3, {}, 0, eInvalidInput},
      {"index equal to the count", 3, {3, 0, 1, 3}, 0, eInvalidInput},
      {"negative index", 3, {3, 0, -1, 2}, 0, eInvalidInput},
      {"face runs past the list", 3, {4, 0, 1, 2}, 0, eInvalidInput},
      {"count 0", 3, {0, 3, 0, 1, 2}, 0, eInvalidInput},
      {"negative count", 3, {-3, 0, 1, 2}, 0, eInvalidInput},
      {"second face runs past", 3, {3, 0, 1, 2, 2, 0}, 0, eInvalidInput},
      {"level 5", 3, {3, 0, 1, 2}, 5, eNotApplicable},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The starting mesh has 4 vertices and level 2, values that no accepted case sets, so a kept
    // mesh and a replaced one cannot be mistaken for each other.
    OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3}, 2);
    // The cube serves only as a supply of up to 8 points; their positions do not matter here.
    std::vector<OdGePoint3d> points(kCube.begin(), kCube.begin() + c.points);
    EXPECT_EQ(c.expected, m->setMeshData(pointsOf(points), intsOf(c.faces), c.level));
    OdInt32 count = 0, level = -1;
    ASSERT_EQ(eOk, m->vertexCount(count));
    ASSERT_EQ(eOk, m->smoothLevel(level));
    if (c.expected == eOk) {
      EXPECT_EQ(c.points, count);
      EXPECT_EQ(c.level, level);
    } else {
      // A refused call must leave both the old vertices and the old level, so the checks have to
      // come before the first change.
      EXPECT_EQ(4, count);
      EXPECT_EQ(2, level);
    }
  }
}

TEST_F(SubDMeshTest, SetterRebuildsEdgesAndClearsFlagAndOverrides)
{
  OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
  // The flag, the overrides and one crease are given values first, so that their reset by the
  // second setMeshData can be seen.
  impl(m.get())->m_blendCrease = 1;
  addOverrides(m.get());
  impl(m.get())->m_creases[0] = 3.0;
  // The square as two triangles that share the diagonal. It appears as 2, 0 in the first face and
  // as 0, 2 in the second, so there are six edges and not five.
  ASSERT_EQ(eOk, m->setMeshData(pointsOf(kSquare), intsOf({3, 0, 1, 2, 3, 0, 2, 3}), 1));
  OdArray<OdInt32> edges;
  ASSERT_EQ(eOk, m->edgeArray(edges));
  // Shared sides are listed by each face.
  EXPECT_EQ((std::vector<OdInt32>{0, 1, 1, 2, 2, 0, 0, 2, 2, 3, 3, 0}), listOf(edges));
  // Creases run parallel to the edge list: six listed edges, six creases, and the 3.0 set on edge
  // 0 is gone.
  EXPECT_EQ(std::vector<double>(6, 0.0), std::vector<double>(impl(m.get())->m_creases.begin(), impl(m.get())->m_creases.end()));
  EXPECT_EQ(0, impl(m.get())->m_blendCrease);
  EXPECT_TRUE(impl(m.get())->m_overrides.isEmpty());
  OdInt32 faces = 0, corners = 0;
  EXPECT_EQ(eOk, m->faceCount(faces));
  EXPECT_EQ(eOk, m->faceCornerCount(corners));
  EXPECT_EQ(2, faces);
  EXPECT_EQ(6, corners);
}

TEST_F(SubDMeshTest, EmptyMeshAnswersInvalidContextAndLeavesOutputsAlone)
{
  OdDbSubDMeshPtr m = OdDbSubDMesh::createObject();
  add(m.get(), db->getModelSpaceId());
  // The outputs start with values that a real answer would not give, so a write to one of them
  // despite the failure would show.
  OdInt32 value = 77;
  double crease = 7.5;
  OdGePoint3dArray points;
  points.push_back(OdGePoint3d(9, 9, 9));
  OdGeExtents3d box(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
  EXPECT_EQ(eInvalidContextOfExecution, m->vertexCount(value));
  EXPECT_EQ(eInvalidContextOfExecution, m->faceCount(value));
  EXPECT_EQ(eInvalidContextOfExecution, m->smoothLevel(value));
  EXPECT_EQ(77, value);
  EXPECT_EQ(eInvalidContextOfExecution, m->vertices(points));
  EXPECT_EQ(1u, points.size());
  EXPECT_EQ(eInvalidContextOfExecution, m->crease(OdDbSubentId(OdDb::kEdgeSubentType, 0), crease));
  EXPECT_EQ(7.5, crease);
  EXPECT_EQ(eInvalidContextOfExecution, m->increaseSmoothLevel());
  EXPECT_EQ(eInvalidContextOfExecution, m->decreaseSmoothLevel());
  EXPECT_EQ(eInvalidContextOfExecution, m->setAllCreases(1.0));
  EXPECT_EQ(eInvalidContextOfExecution, m->getGeomExtents(box));
  EXPECT_EQ(OdGePoint3d(2, 2, 2), box.maxPoint());
  EXPECT_EQ(eInvalidContextOfExecution, m->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))));
  // An empty mesh draws nothing at all, which is why the whole log is checked and not just the
  // shells.
  EXPECT_TRUE(drawn(m.get(), kOdGiStandardDisplay).log.empty());
}

TEST_F(SubDMeshTest, LevelRisesToFourAndFallsToZero)
{
  OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
  std::vector<OdResult> up, down;
  // Five steps from level 0: four succeed and the fifth answers eOutOfRange. The level read
  // afterwards shows that the refused step changed nothing.
  for (int i = 0; i < 5; ++i) up.push_back(m->increaseSmoothLevel());
  OdInt32 level = 0;
  ASSERT_EQ(eOk, m->smoothLevel(level));
  EXPECT_EQ(4, level);
  for (int i = 0; i < 5; ++i) down.push_back(m->decreaseSmoothLevel());
  EXPECT_EQ((std::vector<OdResult>{eOk, eOk, eOk, eOk, eOutOfRange}), up);
  EXPECT_EQ((std::vector<OdResult>{eOk, eOk, eOk, eOk, eOutOfRange}), down);
  ASSERT_EQ(eOk, m->smoothLevel(level));
  EXPECT_EQ(0, level);
}

TEST_F(SubDMeshTest, CreaseOfASubEntity)
{
  OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
  // A value other than 0 tells a crease that was found from the 0.0 that a bad edge index gives.
  ASSERT_EQ(eOk, m->setAllCreases(2.5));
  struct Case
  {
    const char* name;
    OdDb::SubentType type;
    OdInt32 index;
    OdResult expected;
    double value;
  };
  // The failures differ in what they do to the output. An edge index outside 0 to 3 sets it to
  // 0.0, while a wrong or unsupported sub-entity type leaves the -9.0 that was there.
  const Case kCases[] = {
      {"edge", OdDb::kEdgeSubentType, 3, eOk, 2.5},
      {"edge past the creases", OdDb::kEdgeSubentType, 4, eInvalidInput, 0.0},
      {"edge -1", OdDb::kEdgeSubentType, -1, eInvalidInput, 0.0},
      {"null type", OdDb::kNullSubentType, 0, eWrongSubentityType, -9.0},
      {"face", OdDb::kFaceSubentType, 0, eNotImplementedYet, -9.0},
      {"vertex", OdDb::kVertexSubentType, 0, eNotImplementedYet, -9.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    double value = -9.0;
    EXPECT_EQ(c.expected, m->crease(OdDbSubentId(c.type, c.index), value));
    EXPECT_EQ(c.value, value);
  }
}

// The path form answers each path's edge crease in order, or the first failure with the output
// left as it was.
TEST_F(SubDMeshTest, CreasesOfSubEntityPaths)
{
  OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
  OdArray<OdDbSubentId> second;
  second.push_back(OdDbSubentId(OdDb::kEdgeSubentType, 1));
  // Only edge 1 gets a crease, so the order of the answers shows in the values.
  ASSERT_EQ(eOk, m->setCrease(second, 1.5));
  struct Case
  {
    const char* name;
    std::vector<OdDbSubentId> ids;
    OdResult expected;
    std::vector<double> values;
  };
  const OdDbSubentId e0(OdDb::kEdgeSubentType, 0), e1(OdDb::kEdgeSubentType, 1);
  // Where two entries are bad, the earlier one gives the result: the null type wins over edge 9.
  // An empty list is a success that empties the output, so the -1.0 put in beforehand disappears.
  const Case kCases[] = {
      {"edges in order", {e1, e0, e1}, eOk, {1.5, 0.0, 1.5}},
      {"no paths", {}, eOk, {}},
      {"a face after an edge", {e0, OdDbSubentId(OdDb::kFaceSubentType, 0)}, eNotImplementedYet, {-1.0}},
      {"null type before a bad edge", {OdDbSubentId(), OdDbSubentId(OdDb::kEdgeSubentType, 9)}, eWrongSubentityType, {-1.0}},
      {"an edge past the creases", {e1, OdDbSubentId(OdDb::kEdgeSubentType, 4)}, eInvalidInput, {-1.0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdArray<OdDbFullSubentPath> paths;
    // The path of object ids is left empty; the sub-entity id alone picks the crease.
    for (const OdDbSubentId& id : c.ids) paths.push_back(OdDbFullSubentPath(OdArray<OdDbObjectId>(), id));
    OdArray<double> values;
    values.push_back(-1.0);
    EXPECT_EQ(c.expected, m->crease(paths, values));
    EXPECT_EQ(c.values, std::vector<double>(values.begin(), values.end()));
  }
  OdDbSubDMeshPtr empty = OdDbSubDMesh::createObject();
  OdArray<double> values;
  // The state of the mesh is judged before the list, so even an empty list, fine for a filled
  // mesh, fails here.
  EXPECT_EQ(eInvalidContextOfExecution, empty->crease(OdArray<OdDbFullSubentPath>(), values));
}

// Creases of listed edges: the list is checked in order first (the first failure decides),
// and a face or vertex in it leaves every crease as it was.
TEST_F(SubDMeshTest, CreasesOfListedEdges)
{
  const OdDbSubentId edge1(OdDb::kEdgeSubentType, 1), edge3(OdDb::kEdgeSubentType, 3);
  const OdDbSubentId edge9(OdDb::kEdgeSubentType, 9), none(OdDb::kNullSubentType, 0);
  // Range comes before support. Vertex 1 exists, so it gives eNotImplementedYet; face 1 does not
  // exist in a mesh of one face, so it gives eInvalidInput. In the vertex case edge 1 stands first
  // and is valid, yet its crease must stay 0, since nothing may be set until the whole list has
  // passed.
  const struct
  {
    const char* name;
    std::vector<OdDbSubentId> ids;
    OdResult expected;
    std::vector<double> creases;
  } cases[] = {
      {"edges", {edge1, edge3}, eOk, {0, 2, 0, 2}},
      {"type 0 first", {none, edge9}, eWrongSubentityType, {0, 0, 0, 0}},
      {"edge past the edges first", {edge9, none}, eInvalidInput, {0, 0, 0, 0}},
      {"a vertex", {edge1, OdDbSubentId(OdDb::kVertexSubentType, 1)}, eNotImplementedYet, {0, 0, 0, 0}},
      {"a face past the faces", {OdDbSubentId(OdDb::kFaceSubentType, 1)}, eInvalidInput, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new mesh for each case, so the creases start from 0 and no earlier case shows through.
    OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
    OdArray<OdDbSubentId> ids;
    for (const OdDbSubentId& id : c.ids) ids.append(id);
    EXPECT_EQ(c.expected, m->setCrease(ids, 2.0));
    const OdArray<double>& creases = impl(m.get())->m_creases;
    EXPECT_EQ(c.creases, std::vector<double>(creases.begin(), creases.end()));
  }
}

// A sub-entity's colour and material are the first overrides of their kind in its entry.
TEST_F(SubDMeshTest, ColourAndMaterialOfASubEntity)
{
  OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
  OdCmColor color;
  // Without an entry for the sub-entity the answer is eKeyNotFound.
  EXPECT_EQ(eKeyNotFound, m->getSubentColor(OdDbSubentId(OdDb::kFaceSubentType, 0), color));
  OdDbSubDMeshOverride face;
  face.m_marker = 0 * 8 + 1;
  OdDbSubDMeshProperty red, blue;
  red.m_type = blue.m_type = OdDbSubDMeshProperty::kColor;
  red.m_color.setColorIndex(1);
  blue.m_color.setColorIndex(5);
  // Two colours in one entry: the lookup must stop at the first, index 1, and not go on to index
  // 5.
  face.m_properties.append(red);
  face.m_properties.append(blue);
  impl(m.get())->m_overrides.append(face);
  ASSERT_EQ(eOk, m->getSubentColor(OdDbSubentId(OdDb::kFaceSubentType, 0), color));
  EXPECT_EQ(1, color.colorIndex());
  // Edge 0 has the marker 2 and face 0 the marker 1, so the face's entry must not answer for the
  // edge although both have index 0.
  EXPECT_EQ(eKeyNotFound, m->getSubentColor(OdDbSubentId(OdDb::kEdgeSubentType, 0), color));
  OdDbObjectId material;
  // The entry of face 0 exists but has no material property, which counts as not found just like a
  // missing entry.
  EXPECT_EQ(eKeyNotFound, m->getSubentMaterial(OdDbSubentId(OdDb::kFaceSubentType, 0), material));
  // A mapper override gives the default mapper, whatever the mapper held before.
  OdGiMapperData mapper;
  // A value that differs from the default, so the later comparison proves that the mapper was
  // really overwritten.
  mapper.projection = 3;
  EXPECT_EQ(eKeyNotFound, m->getSubentMaterialMapper(OdDbSubentId(OdDb::kFaceSubentType, 0), mapper));
  OdDbSubDMeshProperty mapped;
  mapped.m_type = OdDbSubDMeshProperty::kMapper;
  impl(m.get())->m_overrides[0].m_properties.append(mapped);
  ASSERT_EQ(eOk, m->getSubentMaterialMapper(OdDbSubentId(OdDb::kFaceSubentType, 0), mapper));
  EXPECT_EQ(OdGiMapperData(), mapper);
}

TEST_F(SubDMeshTest, TransformMovesEveryVertexAndExtentsBoxThem)
{
  OdDbSubDMeshPtr m = mesh(kCube, kCubeFaces);
  // The right-hand factor acts first: x from 0..1 moves to 1..2 and then doubles to 2..4, while y
  // and z become 0..2. With the factors swapped the box would reach from x = 1 to x = 3.
  ASSERT_EQ(eOk, m->transformBy(OdGeMatrix3d::scaling(2.0) * OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))));
  OdGeExtents3d box;
  ASSERT_EQ(eOk, m->getGeomExtents(box));
  EXPECT_EQ(OdGePoint3d(2, 0, 0), box.minPoint());
  EXPECT_EQ(OdGePoint3d(4, 2, 2), box.maxPoint());
}

TEST_F(SubDMeshTest, DwgAndDxfKeepEveryField)
{
  OdDbSubDMeshPtr m = mesh(kCube, kCubeFaces, 3);
  impl(m.get())->m_blendCrease = 1;
  // Unequal creases at two places, one of them negative, show both a lost value and a shifted one.
  impl(m.get())->m_creases[2] = -1.0;
  impl(m.get())->m_creases[5] = 0.5;
  addOverrides(m.get());
  const std::string text = dxfOf(m.get());
  // Two missing texts would be equal, so the comparisons below mean something only once this one
  // is known to hold groups.
  ASSERT_FALSE(text.empty());
  // DWG 2010, then the copy's DXF text against the original's.
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  // The version and the database are set before writing, and the same filer is then rewound and
  // read, so both directions work with the same settings.
  filer.setVersion(29);
  filer.setDatabase(db);
  m->writeDwgFields(&filer);
  filer.rewind();
  OdDbSubDMeshPtr fromDwg = OdDbSubDMesh::createObject();
  add(fromDwg.get(), db->getModelSpaceId());
  ASSERT_EQ(eOk, fromDwg->readDwgFields(&filer));
  // Comparing the filed text checks the fields that are filed in one go, without a list of them
  // here.
  EXPECT_EQ(text, dxfOf(fromDwg.get()));
  OdDbSubDMeshPtr fromDxf;
  ASSERT_EQ(eOk, readDxf(fullDxfOf(m.get()), fromDxf));
  EXPECT_EQ(text, dxfOf(fromDxf.get()));
  // The written groups carry the values in order: counts, then the announced values.
  const std::vector<DxfGroup> own = ownGroups(fullDxfOf(m.get()));
  // Guards the fixed positions read below; with too few groups the test stops here instead of
  // reading past the end.
  ASSERT_LE(7u, own.size());
  EXPECT_EQ("2", own[0].value);   // 71 data version
  EXPECT_EQ("1", own[1].value);   // 72 blend crease
  EXPECT_EQ("3", own[2].value);   // 91 level
  EXPECT_EQ(92, own[3].code);
  EXPECT_EQ("8", own[3].value);
  // The mapper entry of face 0 is still second and still has its single property.
  EXPECT_EQ(1u, impl(fromDxf.get())->m_overrides[1].m_properties.size());
  EXPECT_EQ(OdDbSubDMeshProperty::kMapper, impl(fromDxf.get())->m_overrides[1].m_properties[0].m_type);
}

TEST_F(SubDMeshTest, DxfCountsOnlyAnnounceAndEdgesComeFromFaces)
{
  // Group 92 says 3 but four points follow; no 94 and 95: the quad's four sides with crease 0.
  OdDbSubDMeshPtr m;
  // The face list is 4 0 1 2 3, one quad over all four points, although group 92 announced three.
  // The closing 90 with value 0 is the count of overrides.
  ASSERT_EQ(eOk, readDxf(meshText(" 71\n2\n 72\n0\n 91\n7\n 92\n3\n"
                                  " 10\n0\n 20\n0\n 30\n0\n 10\n1\n 20\n0\n 30\n0\n"
                                  " 10\n1\n 20\n1\n 30\n0\n 10\n0\n 20\n1\n 30\n0\n"
                                  " 93\n5\n 90\n4\n 90\n0\n 90\n1\n 90\n2\n 90\n3\n 90\n0\n"),
                         m));
  OdInt32 vertices = 0, level = 0;
  ASSERT_EQ(eOk, m->vertexCount(vertices));
  EXPECT_EQ(4, vertices);
  // The level is stored as read.
  ASSERT_EQ(eOk, m->smoothLevel(level));
  // setMeshData refuses a level above 4, but the reader takes 7 as it stands, so the drawing has
  // to cope with it.
  EXPECT_EQ(7, level);
  OdArray<OdInt32> edges;
  ASSERT_EQ(eOk, m->edgeArray(edges));
  EXPECT_EQ((std::vector<OdInt32>{0, 1, 1, 2, 2, 3, 3, 0}), listOf(edges));
  // One crease for each rebuilt edge; the two lists must keep the same length.
  EXPECT_EQ(4u, impl(m.get())->m_creases.size());
  // A level outside 1 to 4 draws nothing.
  EXPECT_TRUE(drawn(m.get(), kOdGiHideOrShadeCommand).shells.empty());
  EXPECT_TRUE(drawn(m.get(), kOdGiStandardDisplay).lineMarkers.empty());
}

TEST_F(SubDMeshTest, BadDxfSequencesFail)
{
  // The crease count keeps the override count from reading as an edge.
  const std::string square =
      " 92\n1\n 10\n0\n 20\n0\n 30\n0\n 93\n4\n 90\n3\n 90\n0\n 90\n0\n 90\n0\n 94\n0\n 95\n0\n";
  struct Case
  {
    const char* name;
    std::string groups;
    OdResult expected;
  };
  // After the square, the groups read: 90 the number of overrides, 91 a marker, 92 its number of
  // properties, then a 90 with the type of each property and its value behind it. The first
  // failing override case has another 90 where the material's id belongs. An unknown type, 9, is
  // passed over and the reading still succeeds.
  const Case kCases[] = {
      {"unknown group", square + " 73\n1\n", eBadDxfSequence},
      {"material without its id", square + " 90\n1\n 91\n1\n 92\n1\n 90\n1\n 90\n5\n", eBadDxfSequence},
      {"transparency without its value", square + " 90\n1\n 91\n1\n 92\n1\n 90\n2\n 91\n9\n", eBadDxfSequence},
      {"override without a property count", square + " 90\n1\n 91\n1\n 90\n0\n", eBadDxfSequence},
      {"unknown property type dropped", square + " 90\n1\n 91\n1\n 92\n1\n 90\n9\n", eOk},
      {"no overrides", square + " 90\n0\n", eOk},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OdDbSubDMeshPtr m;
    EXPECT_EQ(c.expected, readDxf(meshText(c.groups), m));
  }
  // Data that does not start with the subclass marker.
  OdDbSubDMeshPtr blank = OdDbSubDMesh::createObject();
  add(blank.get(), db->getModelSpaceId());
  TestFiling out = inDrawing(makeAsciiFiling(29));
  // The base groups are followed directly by a group 71. The value itself would be good, but
  // without the subclass marker the mesh must not take it.
  blank->OdDbEntity::writeDxfFields(out.filer.get());
  OdDbSubDMeshPtr m;
  EXPECT_EQ(eBadDxfSequence, readDxf(out.bytes() + " 71\n2\n", m));
}

TEST_F(SubDMeshTest, DwgCountBeyondTheDataFails)
{
  OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setVersion(29);
  filer.setDatabase(db);
  m->writeDwgFields(&filer);
  OdStaticRxObject<OdDbDwgMemoryFiler> cut;
  cut.setVersion(29);
  cut.setDatabase(db);
  // Builds the data by hand: the entity base, then data version 2, the blend flag, level 0 and a
  // vertex count, with nothing behind it. The order must follow readDwgFields, or the large number
  // would be taken for another field.
  m->OdDbEntity::writeDwgFields(&cut);
  cut.writeInt16(2);
  cut.writeBool(false);
  cut.writeInt32(0);
  cut.writeInt32(0x10000000);  // more vertices than the data holds
  cut.rewind();
  OdDbSubDMeshPtr back = OdDbSubDMesh::createObject();
  add(back.get(), db->getModelSpaceId());
  // Only the failure is fixed, not which result it gives.
  EXPECT_NE(eOk, back->readDwgFields(&cut));
  OdInt32 count = 0;
  // After the failed read the mesh counts as empty, so no half-read vertices can be reached.
  EXPECT_EQ(eInvalidContextOfExecution, back->vertexCount(count));
}

TEST_F(SubDMeshTest, LevelZeroDrawsTheControlMeshWithFaceOverrides)
{
  // Two triangles, because the colour, material and transparency overrides lie on face 1. Face 0
  // has only a mapper and so shows what a face without these properties gets.
  OdDbSubDMeshPtr m = mesh(kSquare, {3, 0, 1, 2, 3, 0, 2, 3});
  addOverrides(m.get());
  const ShellRecorder& draw = drawn(m.get(), kOdGiHideOrShadeCommand);
  ASSERT_EQ(1u, draw.shells.size());
  const ShellRecorder::Shell& s = draw.shells[0];
  // At level 0 points and faces arrive exactly as they were set, with no smoothing.
  EXPECT_EQ(kSquare, s.points);
  EXPECT_EQ((std::vector<OdInt32>{3, 0, 1, 2, 3, 0, 2, 3}), s.faces);
  EXPECT_EQ((std::vector<OdGsMarker>{1, 9}), s.markers);
  // A face without an override takes the current traits. The shell's arrays hold a value for each
  // face, so face 0 cannot simply be left out.
  const OdUInt32 traitsColor = draw.subEntityTraits().trueColor().color();
  EXPECT_EQ((std::vector<OdUInt32>{traitsColor, OdCmEntityColor(10, 20, 30).color()}), s.colors);
  EXPECT_EQ((std::vector<OdUInt32>{draw.subEntityTraits().transparency(), 0x02000080u}), s.transparency);
  EXPECT_EQ((std::vector<OdDbStub*>{draw.subEntityTraits().material(), db->getLayerZeroId().stub()}), s.materials);
}

TEST_F(SubDMeshTest, SmoothedShellCarriesEachFacesAttributesToItsSubFaces)
{
  OdDbSubDMeshPtr m = mesh(kCube, kCubeFaces, 1);
  addOverrides(m.get());
  const ShellRecorder::Shell& one = drawn(m.get(), kOdGiRenderCommand).shells.at(0);
  // One step on the cube gives a point for each of the 8 corners, 12 distinct edges and 6 faces:
  // 26. Each quad splits into four, so there are 24 sub-faces with 5 list entries each.
  EXPECT_EQ(26u, one.points.size());
  EXPECT_EQ(24u * 5, one.faces.size());
  ASSERT_EQ(24u, one.markers.size());
  ASSERT_EQ(24u, one.colors.size());
  for (int q = 0; q < 24; ++q) {
    SCOPED_TRACE(q);
    // The four sub-faces of a control face stand together in the list, so q / 4 gives the parent:
    // sub-faces 4 to 7 belong to face 1 and have the marker 9.
    const int parent = q / 4;
    EXPECT_EQ(8 * parent + 1, one.markers[q]);
    // Comparing two truth values checks both sides: the sub-faces of face 1 have the colour and
    // the others do not.
    EXPECT_EQ(parent == 1, one.colors[q] == OdCmEntityColor(10, 20, 30).color());
    EXPECT_EQ(parent == 1, one.transparency[q] == 0x02000080u);
  }
  ASSERT_EQ(eOk, m->increaseSmoothLevel());
  const ShellRecorder::Shell& two = drawn(m.get(), kOdGiForExplode).shells.at(0);
  // The second step starts from 26 points, 48 edges and 24 faces: 26 + 48 + 24 = 98 points and 24
  // * 4 = 96 faces.
  EXPECT_EQ(98u, two.points.size());
  EXPECT_EQ(96u, two.markers.size());
}

TEST_F(SubDMeshTest, EdgeModeDrawsControlEdgesAndVerticesOrSmoothedControlEdges)
{
  OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
  const ShellRecorder& zero = drawn(m.get(), kOdGiStandardDisplay);
  EXPECT_TRUE(zero.shells.empty());
  // Four edges come first, 8 * i + 2, then four vertices, 8 * i + 3. The vertices are polylines
  // too, but as selection geometry only, as the next check shows.
  EXPECT_EQ((std::vector<OdGsMarker>{2, 10, 18, 26, 3, 11, 19, 27}), zero.lineMarkers);
  EXPECT_EQ((std::vector<bool>{false, false, false, false, true, true, true, true}), zero.lineSelectionOnly);
  // The flag set for the vertices must be taken back, or whatever is drawn next would count as
  // selection geometry as well.
  EXPECT_FALSE(zero.subEntityTraits().selectionGeom());
  // Level 2: each control edge ends as four sub-edges; their ids are crease numbers of the step
  // before, so only their count and that none is 0 are fixed.
  ASSERT_EQ(eOk, m->increaseSmoothLevel());
  // Each step halves the edges: 4 control edges become 8 and then 16. The inner edges that
  // smoothing adds are not drawn.
  ASSERT_EQ(eOk, m->increaseSmoothLevel());
  const ShellRecorder& two = drawn(m.get(), kOdGiSaveWorldDrawForProxy);
  EXPECT_EQ(16u, two.lineMarkers.size());
  for (OdGsMarker marker : two.lineMarkers) EXPECT_NE(0, marker);
  EXPECT_EQ(16u, drawn(m.get(), kOdGiForExtents).lineMarkers.size());
}

TEST_F(SubDMeshTest, FaceNamingAMissingVertexFallsBackToTheEntityDrawing)
{
  // Level 0 and level 1 are both tried, since the control mesh and the smoothed mesh are drawn
  // differently and both must notice the bad index.
  for (OdUInt8 level : {OdUInt8(0), OdUInt8(1)}) {
    SCOPED_TRACE(int(level));
    OdDbSubDMeshPtr m = mesh(kSquare, {4, 0, 1, 2, 3});
    // Entry 4 is the last corner of {4, 0, 1, 2, 3}; the mesh has vertices 0 to 3. The setter
    // would refuse the 9, so it is written into the field directly.
    impl(m.get())->m_faces[4] = 9;  // as a file may hold it
    impl(m.get())->m_level = level;
    EXPECT_TRUE(drawn(m.get(), kOdGiHideOrShadeCommand).shells.empty());
  }
}

TEST_F(SubDMeshTest, EveryMeshOfTheSampleDxfFilesFilesBackItsGroups)
{
  MC_REQUIRE_DATA();
  if (!std::filesystem::exists(mc_data_path("dxf"))) GTEST_SKIP() << "no DXF folder in the sample data";
  // Counts the meshes found, so that sample files without one lead to a skip and not to a test
  // that passed on nothing.
  int meshes = 0;
  forEachSampleDxfEntity([](const std::string& type) { return type == "MESH"; },
                         [&](const std::string& where, const std::string&, const std::string& text, int version) {
                           SCOPED_TRACE(where);
                           ++meshes;
                           OdDbSubDMeshPtr m = OdDbSubDMesh::createObject();
                           add(m.get(), db->getModelSpaceId());
                           // Reading and writing both use the version of the sample file, so the
                           // groups can be compared one to one.
                           TestFiling in = inDrawing(asciiReading(text + "  0\nENDSEC\n", version));
                           // An ASSERT in here leaves only the callback for this entity, not the
                           // whole test function.
                           ASSERT_EQ(eOk, m->readDxfFields(in.filer.get())) << text;
                           OdInt32 vertices = 0;
                           ASSERT_EQ(eOk, m->vertexCount(vertices));
                           EXPECT_LT(0, vertices);
                           TestFiling out = inDrawing(makeAsciiFiling(version));
                           m->writeDxfFields(out.filer.get());
                           const std::vector<DxfGroup> expected = ownGroups(text), written = ownGroups(out.bytes());
                           ASSERT_EQ(expected.size(), written.size()) << text;
                           for (size_t i = 0; i < expected.size(); ++i) {
                             EXPECT_EQ(expected[i].code, written[i].code) << i;
                             // Values are compared as numbers, because the same number can be
                             // written with different digits. The tolerance is relative above 1
                             // and absolute below: 5e-6 for 5000, 1e-9 for 0.2.
                             const double e = std::atof(expected[i].value.c_str());
                             EXPECT_NEAR(e, std::atof(written[i].value.c_str()), 1e-9 * std::max(1.0, std::fabs(e))) << i;
                           }
                           // Drawn smoothed as a shell without failing.
                           EXPECT_EQ(1u, drawn(m.get(), kOdGiHideOrShadeCommand).shells.size());
                         });
  if (meshes == 0) GTEST_SKIP() << "the sample DXF files hold no meshes";
}

}  // namespace odDbSubDMeshTestFile
}  // namespace
