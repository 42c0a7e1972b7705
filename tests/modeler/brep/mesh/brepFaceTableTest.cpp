// The face table of the shaded pass: one entry per face in traversal order with its surface
// wrapper made for the shaded pass; faces without a surface leave an empty entry that is never
// found; faces of other B-reps are not found.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/mesh/wrFaceTable.h"
#include "modeler/brep/mesh/wrRenderParams.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "runtime/OdError.h"
#include "tests/modeler/acis/acisGeneratedBody.h"

namespace {
namespace brepFaceTableTest {

// Builds small bodies in memory, reads their faces through a B-rep and compares them, index by
// index, with the table built from the same B-rep. In this struct the B-rep is attached while the
// file is still empty, so each test fills the file first and only then walks the faces or builds
// the table. The file is declared before the B-rep that refers to it and so is destroyed after it.
struct Body
{
  ACIS::File file;
  OdBrBrep brep;
  Body() { brep.attachModel(&file); }
};

std::vector<OdBrFace> facesOf(const OdBrBrep& brep)
{
  std::vector<OdBrFace> faces;
  OdBrBrepFaceTraverser walk;
  // A failed start gives an empty list, so callers check the count before they index into it.
  if (walk.setBrep(brep) != odbrOK) return faces;
  for (; !walk.done(); walk.next()) faces.push_back(walk.getFace());
  return faces;
}

TEST(BrepFaceTable, EveryFaceOfAPrimitiveHasItsWrapperAtItsTraversalIndex)
{
  struct Case
  {
    const char* name;
    bool (*build)(ACIS::File&);
    // Expected surface kinds in traversal order, one per face; left empty, the kind check is
    // skipped for that body.
    std::vector<OdGe::EntityId> kinds;
  };
  const Case cases[] = {
      {"box", [](ACIS::File& f) { return f.buildBox(2, 3, 4); }, std::vector<OdGe::EntityId>(6, OdGe::kPlane)},
      {"cylinder", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 1); }, {}},
      {"cone", [](ACIS::File& f) { return f.buildFrustum(4, 1, 1, 0); }, {}},
      {"sphere", [](ACIS::File& f) { return f.buildSphere(2); }, {OdGe::kSphere}},
      {"torus", [](ACIS::File& f) { return f.buildTorus(3, 1); }, {OdGe::kTorus}},
  };
  // Declared outside the loop because the wrappers are checked below for holding this very
  // object's address, not an equal copy.
  const wrRenderParams params;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body body;
    ASSERT_TRUE(c.build(body.file));
    const std::vector<OdBrFace> faces = facesOf(body.brep);
    // Without this, a body with no faces would pass with the loop below never run.
    ASSERT_FALSE(faces.empty());
    wrFaceTable table;
    table.build(body.brep, params);
    ASSERT_EQ(faces.size(), table.length());
    for (OdUInt32 j = 0; j < table.length(); ++j) {
      const wrFaceEntry& entry = table[j];
      ASSERT_NE(nullptr, entry.surface);
      EXPECT_TRUE(entry.face.isEqualTo(&faces[j]));
      EXPECT_EQ(static_cast<const void*>(&params), entry.surface->context);
      EXPECT_FALSE(entry.surface->wireMode);
      EXPECT_EQ(faces[j].isSameSenseAsSurface(), entry.surface->reversed);
      if (!c.kinds.empty()) {
        EXPECT_EQ(c.kinds[j], entry.surface->kind());
      }
      // 99 is beyond the index of any face here, so a match with j shows that the lookup wrote the
      // result.
      OdUInt32 found = 99;
      ASSERT_TRUE(table.findFace(faces[j], found));
      EXPECT_EQ(j, found);
    }
    EXPECT_THROW(table.at(table.length()), OdError);
  }
}

TEST(BrepFaceTable, AFaceWithoutASurfaceLeavesAnEmptyEntryThatIsNeverFound)
{
  // A row of three squares; the second face (record 10) loses its surface reference.
  std::istringstream in(acisGeneratedSheet(1, 3));
  std::string text;
  int n = 0;
  for (std::string line; std::getline(in, line); ++n) {
    if (n == 10 + 3) {
      std::istringstream words(line);
      std::vector<std::string> fields;
      for (std::string w; words >> w;) fields.push_back(w);
      // The ninth word of the face record; $-1 is the SAT form of a null reference.
      fields[8] = "$-1";
      line.clear();
      for (const std::string& w : fields) line += w + " ";
      // Splitting into words drops a carriage return along with the other white space, so one is
      // put back.
      line += "\r";
    }
    text += line + "\n";
  }
  Body body;
  ASSERT_TRUE(body.file.buildFromSat(text));
  const std::vector<OdBrFace> faces = facesOf(body.brep);
  ASSERT_EQ(3u, faces.size());
  wrFaceTable table;
  table.build(body.brep, wrRenderParams());
  ASSERT_EQ(3u, table.length());
  EXPECT_NE(nullptr, table[0].surface);
  EXPECT_EQ(nullptr, table[1].surface);
  EXPECT_TRUE(table[1].face.isNull());
  EXPECT_NE(nullptr, table[2].surface);
  OdUInt32 index = 99;
  EXPECT_FALSE(table.findFace(faces[1], index));
  ASSERT_TRUE(table.findFace(faces[2], index));
  // The empty entry keeps its place: the third face is found at 2, not moved up to 1.
  EXPECT_EQ(2u, index);
}

TEST(BrepFaceTable, FacesOfAnotherBrepAndNullFacesAreNotFoundAndAnEmptyBrepGivesAnEmptyTable)
{
  // Two boxes of the same size, so a lookup that compared shape instead of identity would wrongly
  // succeed.
  Body box, other;
  ASSERT_TRUE(box.file.buildBox(1, 1, 1));
  ASSERT_TRUE(other.file.buildBox(1, 1, 1));
  wrFaceTable table;
  table.build(box.brep, wrRenderParams());
  ASSERT_EQ(6u, table.length());
  OdUInt32 index = 99;
  for (const OdBrFace& face : facesOf(other.brep)) EXPECT_FALSE(table.findFace(face, index));
  EXPECT_FALSE(table.findFace(OdBrFace(), index));
  // Seven failed lookups have left the caller's index as it was.
  EXPECT_EQ(99u, index);

  // Built again on nothing: the old wrappers go (the leak checker sees to it) and nothing is left.
  Body empty;
  table.build(empty.brep, wrRenderParams());
  EXPECT_TRUE(table.isEmpty());
}

}  // namespace brepFaceTableTest
}  // namespace
