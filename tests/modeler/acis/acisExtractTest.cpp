// Taking models apart and putting them together: a body or a face copied into a File of its
// own, merging Files of any version and format, splitting them again; on the primitives and
// on every data set of the sample drawings.
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGePoint3d.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisBrepCheck.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisRoundTrip.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisExtractTestFile {

namespace {

using ACIS::Entity;
using ACIS::File;
using ACIS::RecordKind;
using acischeck::countKind;

std::string bytesOf(const File& file)
{
  std::string out;
  EXPECT_TRUE(file.write(out, file.isBinary() ? File::kSab : 0u)) << file.lastError();
  return out;
}

// The coedges of a File that have a partner.
std::size_t partnered(const File& file)
{
  std::size_t n = 0;
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    const Entity* e = file.entityAt(std::int64_t(i));
    n += e->kind == RecordKind::kCoedge && e->ref[2] != nullptr;
  }
  return n;
}

// The coedges of the face's loops whose partner is a coedge of the same face (the two sides
// of a seam).
std::size_t partneredInFace(const File& file, const Entity* face)
{
  std::set<const Entity*> own;
  for (const Entity* loop = face ? face->ref[1] : nullptr; loop; loop = loop->ref[0]) {
    const Entity* first = file.loopFirstCoedge(loop);
    std::size_t steps = 0;
    for (const Entity* k = first; k && steps < 100000 && own.insert(k).second; ++steps) k = k->ref[0];
  }
  std::size_t n = 0;
  for (const Entity* k : own) n += k->ref[2] != nullptr && own.count(k->ref[2]) != 0;
  return n;
}

// Each face copied alone: one body of one face with the face's loops, coedges, edges and
// vertices, double-sided, no partner, every walk sound; the source unchanged.
void checkFaceCopies(const File& file, std::size_t* copies)
{
  const std::string before = bytesOf(file);
  for (std::size_t f = 1; f <= file.subentityCount(1); ++f) {
    SCOPED_TRACE("face " + std::to_string(f));
    std::unique_ptr<File> copy;
    ASSERT_TRUE(file.extractFaceBySubNumber(1, std::int64_t(f), copy)) << file.lastError();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(countKind(*copy, RecordKind::kBody), 1u);
    EXPECT_EQ(countKind(*copy, RecordKind::kFace), 1u);
    EXPECT_EQ(countKind(*copy, RecordKind::kShell), 1u);
    // No partner outside the face: only a seam's two sides stay partners.
    EXPECT_EQ(partnered(*copy), partneredInFace(file, file.entityBySubNumber(1, std::int64_t(f))));
    const Entity* face = copy->entityBySubNumber(1, 1);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->doubleSided);
    // The same loops and coedges as the source face.
    const auto ringSizes = [](const File& model, const Entity* f, std::size_t& loops, std::size_t& coedges) {
      loops = coedges = 0;
      for (const Entity* loop = f->ref[1]; loop; loop = loop->ref[0]) {
        ++loops;
        const Entity* first = model.loopFirstCoedge(loop);
        std::size_t steps = 0;
        for (const Entity* k = first; k && steps < 100000; ++steps) {
          ++coedges;
          k = k->ref[0];
          if (k == first) break;
        }
      }
    };
    std::size_t loops = 0, coedges = 0, sourceLoops = 0, sourceCoedges = 0;
    ringSizes(*copy, face, loops, coedges);
    ringSizes(file, file.entityBySubNumber(1, std::int64_t(f)), sourceLoops, sourceCoedges);
    EXPECT_EQ(loops, sourceLoops);
    EXPECT_EQ(coedges, sourceCoedges);
    // Every edge's coedge and every vertex's edge within the copy.
    for (std::size_t i = 0; i < copy->entityCount(); ++i) {
      const Entity* e = copy->entityAt(std::int64_t(i));
      if (e->kind == RecordKind::kEdge) {
        EXPECT_NE(e->ref[2], nullptr) << "an edge without coedge";
      }
      if (e->kind == RecordKind::kVertex) {
        EXPECT_NE(e->ref[0], nullptr) << "a vertex without edge";
      }
    }
    acischeck::BrepStats stats;
    acischeck::checkBrep(*copy, stats);
    ++*copies;
  }
  EXPECT_EQ(bytesOf(file), before) << "extracting changed the source";
}

TEST(AcisExtract, BoxFacesCopiedAlone)
{
  File box;
  ASSERT_TRUE(box.buildBox(1, 2, 3));
  std::size_t copies = 0;
  checkFaceCopies(box, &copies);
  EXPECT_EQ(copies, 6u);
  std::unique_ptr<File> top;
  ASSERT_TRUE(box.extractFaceBySubNumber(1, 1, top));
  EXPECT_EQ(top->subentityCount(2), 4u);
  EXPECT_EQ(top->subentityCount(3), 4u);
  // Only faces, and only numbers that name one.
  std::unique_ptr<File> none;
  EXPECT_FALSE(box.extractFaceBySubNumber(2, 1, none));
  EXPECT_FALSE(box.extractFaceBySubNumber(1, 7, none));
  EXPECT_FALSE(box.extractFaceBySubNumber(1, 0, none));
  EXPECT_EQ(box.extractBody(box.entityBySubNumber(1, 1)), nullptr);
  EXPECT_EQ(box.lastErrorCode(), ACIS::ABException::kInvalidParameter);
}

// A box, a wedge written as version-21500 SAB and a torus merged into the box: one data set
// of three bodies in the box's version and format, which splits into the three again.
TEST(AcisExtract, MergedModelsSplitBackIntoTheirBodies)
{
  File box, wedge, torus;
  ASSERT_TRUE(box.buildBox(1, 2, 3));
  ASSERT_TRUE(wedge.buildWedge(2, 3, 4));
  ASSERT_TRUE(torus.buildTorus(1, 2));
  std::string sab;
  ASSERT_TRUE(wedge.write(sab, File::kSab | 21500)) << wedge.lastError();
  File wedgeSab;
  ASSERT_TRUE(wedgeSab.read(sab.data(), sab.size())) << wedgeSab.lastError();
  const std::size_t records = box.entityCount() + wedge.entityCount() + torus.entityCount() - 2;  // one asmheader kept
  File merged;
  ASSERT_TRUE(merged.buildBox(1, 2, 3));
  ASSERT_TRUE(merged.merge({&wedgeSab, &torus})) << merged.lastError();
  EXPECT_EQ(merged.version(), 700);
  EXPECT_FALSE(merged.isBinary());
  EXPECT_EQ(merged.bodyCount(), 3);
  EXPECT_EQ(merged.entityCount(), records);
  EXPECT_EQ(countKind(merged, RecordKind::kAsmHeader), 1u);
  EXPECT_EQ(countKind(merged, RecordKind::kBody), 3u);
  EXPECT_EQ(merged.subentityCount(1), 6u);  // the first body's faces
  // The bodies first.
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(merged.entityAt(std::int64_t(i))->kind, RecordKind::kBody);
  std::vector<std::unique_ptr<File>> parts;
  ASSERT_TRUE(merged.splitBodies(parts)) << merged.lastError();
  ASSERT_EQ(parts.size(), 3u);
  const File* sources[3] = {&box, &wedge, &torus};
  for (std::size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(parts[p]->subentityCount(1), sources[p]->subentityCount(1));
    EXPECT_EQ(parts[p]->subentityCount(2), sources[p]->subentityCount(2));
    ASSERT_EQ(parts[p]->subentityCount(3), sources[p]->subentityCount(3));
    for (std::size_t v = 1; v <= parts[p]->subentityCount(3); ++v) {
      double a[3], b[3];
      ASSERT_TRUE(File::vertexPosition(parts[p]->entityBySubNumber(3, std::int64_t(v)), a));
      ASSERT_TRUE(File::vertexPosition(sources[p]->entityBySubNumber(3, std::int64_t(v)), b));
      for (int k = 0; k < 3; ++k) EXPECT_EQ(a[k], b[k]);
    }
    // The body extracted alone gives the same.
    std::unique_ptr<File> alone = merged.extractBody(merged.entityAt(std::int64_t(p + 1)));
    ASSERT_NE(alone, nullptr) << merged.lastError();
    EXPECT_EQ(bytesOf(*alone), bytesOf(*parts[p]));
  }
  // Nothing to merge: unchanged.
  const std::string before = bytesOf(box);
  EXPECT_TRUE(box.merge({}));
  EXPECT_EQ(bytesOf(box), before);
}

// A model that cannot be brought to this File's version is refused, and this File stays.
TEST(AcisExtract, AMergeThatCannotBeMadeLeavesTheFileAsItWas)
{
  const std::string withIntcurve =
      "400 0 1 0 \n4 test 12 ACIS 4.00 NT 0 \n1 1e-06 1e-10 \n"
      "body $-1 $-1 $-1 $-1 #\nedge $-1 $3 $3 $-1 $2 forward #\nintcurve-curve $-1 { exactcur 0 } #\nvertex $-1 $1 $4 #\n"
      "point $-1 0 0 0 #\nEnd-of-ACIS-data\n";
  File other;
  ASSERT_TRUE(other.read(withIntcurve.data(), withIntcurve.size())) << other.lastError();
  File box;
  ASSERT_TRUE(box.buildBox(1, 1, 1));
  const std::string before = bytesOf(box);
  EXPECT_FALSE(box.merge({&other}));
  EXPECT_NE(box.lastErrorCode(), 0);
  EXPECT_EQ(bytesOf(box), before);
}

class AcisExtractRealData : public AcisSampleTest
{
};

// Every face of every sample data set copied alone; every data set merged with itself and
// split into its bodies again.
TEST_P(AcisExtractRealData, FacesCopyAloneAndModelsMergeAndSplit)
{
  MC_REQUIRE_SAMPLE(GetParam());
  std::vector<AcisSample> samples;
  ASSERT_NO_FATAL_FAILURE(samplesOrSkip(samples, true));
  if (IsSkipped()) return;
  std::size_t copies = 0;
  for (const AcisSample& s : samples) {
    SCOPED_TRACE(s.className + " " + s.handle);
    File file;
    ASSERT_TRUE(file.read(s.bytes.data(), s.bytes.size())) << file.lastError();
    ASSERT_NO_FATAL_FAILURE(checkFaceCopies(file, &copies));
    File twice;
    ASSERT_TRUE(twice.read(s.bytes.data(), s.bytes.size()));
    ASSERT_TRUE(twice.merge({&file})) << twice.lastError();
    EXPECT_EQ(countKind(twice, RecordKind::kBody), 2 * countKind(file, RecordKind::kBody));
    EXPECT_EQ(countKind(twice, RecordKind::kAsmHeader), 1u);
    EXPECT_EQ(countKind(twice, RecordKind::kFace), 2 * countKind(file, RecordKind::kFace));
    std::vector<std::unique_ptr<File>> parts;
    ASSERT_TRUE(twice.splitBodies(parts)) << twice.lastError();
    ASSERT_EQ(parts.size(), 2 * countKind(file, RecordKind::kBody));
    EXPECT_EQ(parts[0]->subentityCount(1), file.subentityCount(1));
    EXPECT_EQ(parts[0]->subentityCount(3), file.subentityCount(3));
  }
  std::printf("acis-extract %s: %zu faces copied alone\n", GetParam().c_str(), copies);
}

INSTANTIATE_TEST_SUITE_P(Samples, AcisExtractRealData, ::testing::ValuesIn(acisDataSampleParams()),
                         McSampleName());

// Vertices that name no edge: a copy of the body or of a face gives each an edge of its own
// that ends there.
TEST(AcisExtract, VerticesWithoutAnEdgeGetOneInTheCopy)
{
  std::string text = acisGeneratedSheet(2, 3);
  // The first vertex record (at the sheet's corner) loses its edge.
  const std::size_t at = text.find("\r\nvertex $-1 -1 $-1 $") + 2;
  const std::size_t ref = text.find('$', at + std::string("vertex $-1 -1 $-1 ").size() - 1);
  text.replace(ref, text.find(' ', ref) - ref, "$-1");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const Entity* corner = file.entityBySubNumber(3, 1);
  double origin[3];
  for (std::size_t v = 1; v <= file.subentityCount(3); ++v) {
    const Entity* vertex = file.entityBySubNumber(3, std::int64_t(v));
    if (vertex->ref[0] == nullptr) corner = vertex;
  }
  ASSERT_NE(corner, nullptr);
  ASSERT_EQ(corner->ref[0], nullptr);
  ASSERT_TRUE(File::vertexPosition(corner, origin));
  std::vector<std::unique_ptr<File>> copies;
  copies.push_back(file.extractBody(file.firstBody()));
  for (std::size_t f = 1; f <= file.subentityCount(1); ++f) copies.push_back(file.extractFace(file.entityBySubNumber(1, std::int64_t(f))));
  int found = 0;
  for (const std::unique_ptr<File>& copy : copies) {
    ASSERT_NE(copy, nullptr) << file.lastError();
    for (std::size_t i = 0; i < copy->entityCount(); ++i) {
      const Entity* v = copy->entityAt(std::int64_t(i));
      double p[3];
      if (v->kind != RecordKind::kVertex || !File::vertexPosition(v, p) || p[0] != origin[0] || p[1] != origin[1] || p[2] != origin[2]) continue;
      ++found;
      const Entity* edge = v->ref[0];
      ASSERT_NE(edge, nullptr);
      ASSERT_EQ(edge->kind, RecordKind::kEdge);
      EXPECT_TRUE(edge->ref[0] == v || edge->ref[1] == v);
    }
    acischeck::BrepStats stats;
    acischeck::checkBrep(*copy, stats);
  }
  // The body copy and the corner face's copy hold the corner.
  EXPECT_EQ(found, 2);
}

// The attribute records of the given classes that have an owner.
std::size_t ownedAttributes(const File& file, std::initializer_list<const char*> keys)
{
  std::size_t n = 0;
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    const Entity* e = file.entityAt(std::int64_t(i));
    for (const char* key : keys) n += e->kind == RecordKind::kAttrib && std::string(e->registryKey) == key;
  }
  return n;
}

const std::initializer_list<const char*> kColourKeys = {"color-adesk-attrib", "truecolor-adesk-attrib", "rgb_color-st-attrib"};

// A box whose 6 faces and 12 edges each carry the colour index 256 ("by layer").
bool buildByLayerBox(File& file) { return file.buildBox(1, 2, 3) && file.setColourAll(0, 256, 1, false); }

// Colours removed from the box: no colour attribute left, the topology, its numbering and the
// vertices as they were, every walk sound, the chains closed (no face or edge has a colour).
TEST(AcisEdit, RemovingColoursLeavesTheModelWhole)
{
  File file;
  ASSERT_TRUE(buildByLayerBox(file)) << file.lastError();
  const std::size_t before = file.entityCount(), colours = ownedAttributes(file, kColourKeys);
  ASSERT_EQ(colours, 6u + 12u);
  std::vector<std::array<double, 3>> vertices;
  for (std::size_t v = 1; v <= file.subentityCount(3); ++v) {
    std::array<double, 3> p{};
    ASSERT_TRUE(File::vertexPosition(file.entityBySubNumber(3, std::int64_t(v)), p.data()));
    vertices.push_back(p);
  }
  ASSERT_TRUE(file.removeColours()) << file.lastError();
  EXPECT_EQ(file.entityCount(), before - colours);
  EXPECT_EQ(ownedAttributes(file, kColourKeys), 0u);
  EXPECT_EQ(file.subentityCount(1), 6u);
  EXPECT_EQ(file.subentityCount(2), 12u);
  ASSERT_EQ(file.subentityCount(3), vertices.size());
  for (std::size_t v = 1; v <= file.subentityCount(3); ++v) {
    std::array<double, 3> p{};
    ASSERT_TRUE(File::vertexPosition(file.entityBySubNumber(3, std::int64_t(v)), p.data()));
    EXPECT_EQ(p, vertices[v - 1]);
  }
  for (std::size_t f = 1; f <= file.subentityCount(1); ++f) EXPECT_EQ(file.firstAttribute(file.entityBySubNumber(1, std::int64_t(f))), nullptr);
  acischeck::BrepStats stats;
  acischeck::checkBrep(file, stats);
  std::string out;
  ASSERT_TRUE(file.write(out, 21500 | File::kSab)) << file.lastError();
  // Nothing left to remove: true, nothing changes.
  const std::string again = bytesOf(file);
  EXPECT_TRUE(file.removeColours());
  EXPECT_TRUE(file.removeMaterials());
  EXPECT_EQ(bytesOf(file), again);
}

// Of a chain of several attributes, the ones removed leave the others linked in order.
TEST(AcisEdit, RemovingAttributesOfAChainKeepsTheOthersLinked)
{
  std::string text = acisGeneratedSheet(1, 1);
  const int records = std::atoi(text.c_str() + 4);
  const std::string r = std::to_string(records), r1 = std::to_string(records + 1), r2 = std::to_string(records + 2);
  // The face (record 3) with the chain colour, material, true colour.
  const std::size_t face = text.find("\r\nface $-1") + 2;
  text.replace(face, 8, "face $" + r);
  text.insert(text.find("End-of-ACIS-data"), "color-adesk-attrib $-1 -1 $" + r1 + " $-1 $3 1 #\r\n"
                                             "material-adesk-attrib $-1 -1 $" + r2 + " $" + r + " $3 5 0 #\r\n"
                                             "truecolor-adesk-attrib $-1 -1 $-1 $" + r1 + " $3 255 #\r\n");
  text.replace(4, r.size(), std::to_string(records + 3));
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const auto chainOfFace = [](const File& f) {
    std::vector<std::string> keys;
    for (const Entity* a = f.firstAttribute(f.entityBySubNumber(1, 1)); a && keys.size() < 8; a = f.nextAttribute(a)) keys.push_back(a->registryKey);
    return keys;
  };
  ASSERT_EQ(chainOfFace(file), (std::vector<std::string>{"color-adesk-attrib", "material-adesk-attrib", "truecolor-adesk-attrib"}));
  ASSERT_TRUE(file.removeColours()) << file.lastError();
  ASSERT_EQ(chainOfFace(file), std::vector<std::string>{"material-adesk-attrib"});
  std::vector<double> numbers;
  ASSERT_TRUE(file.recordNumbers(file.firstAttribute(file.entityBySubNumber(1, 1)), numbers));
  EXPECT_EQ(numbers, (std::vector<double>{5, 0}));
  EXPECT_EQ(acisRoundTripFault(bytesOf(file)), "");
  ASSERT_TRUE(file.removeMaterials()) << file.lastError();
  EXPECT_TRUE(chainOfFace(file).empty());
  acischeck::BrepStats stats;
  acischeck::checkBrep(file, stats);
}

// The keys of an entity's attribute chain in order, and the numbers of its first attribute of
// a class.
std::vector<std::string> chainOf(const File& file, const Entity* owner)
{
  std::vector<std::string> keys;
  for (const Entity* a = file.firstAttribute(owner); a && keys.size() < 16; a = file.nextAttribute(a)) keys.push_back(a->registryKey);
  return keys;
}

std::vector<double> numbersOf(const File& file, const Entity* owner, const char* key)
{
  std::vector<double> numbers;
  const Entity* a = file.findAttribute(owner, key);
  if (a) {
    EXPECT_TRUE(file.recordNumbers(a, numbers));
  }
  return numbers;
}

// Colours set on every face and edge of the box (each with its ByLayer colour index), in SAT
// (with record numbers too) and SAB: the index attribute takes the new index, a missing kind is added at the chain's
// end, with the others removed only by the "all" form; the model stays whole.
TEST(AcisEdit, ColoursSetOnEveryFaceAndEdgeUpdateOrAddTheirAttributes)
{
  for (std::uint32_t format : {0u, File::kNumbered, File::kSab}) {
    SCOPED_TRACE(format == File::kSab ? "SAB" : format ? "numbered SAT" : "SAT");
    File built;
    ASSERT_TRUE(buildByLayerBox(built)) << built.lastError();
    std::string bytes;
    ASSERT_TRUE(built.write(bytes, 700 | format)) << built.lastError();
    File file;
    ASSERT_TRUE(file.read(bytes.data(), bytes.size())) << file.lastError();
    const std::size_t before = file.entityCount();
    // Kinds 1 and 2: the index updated, one true colour added to each of the 18 owners.
    ASSERT_TRUE(file.setColourAll(0xC2FF8000u, 5, 3, false)) << file.lastError();
    EXPECT_EQ(file.entityCount(), before + 18);
    const Entity* face = file.entityBySubNumber(1, 2);
    const Entity* edge = file.entityBySubNumber(2, 7);
    for (const Entity* owner : {face, edge}) {
      EXPECT_EQ(chainOf(file, owner), (std::vector<std::string>{"color-adesk-attrib", "truecolor-adesk-attrib"}));
      EXPECT_EQ(numbersOf(file, owner, "color-adesk-attrib"), std::vector<double>{5});
      EXPECT_EQ(numbersOf(file, owner, "truecolor-adesk-attrib"), std::vector<double>{double(std::int32_t(0xC2FF8000u))});
    }
    // Only uncoloured ones: nothing changes.
    const std::string unchanged = bytesOf(file);
    ASSERT_TRUE(file.setColourAll(0, 7, 1, true)) << file.lastError();
    EXPECT_EQ(bytesOf(file), unchanged);
    // Kind 4 with the others removed: one RGB attribute each, of the true colour's components.
    ASSERT_TRUE(file.setColourAll(0x00FF8000u, 1, 4, false)) << file.lastError();
    EXPECT_EQ(file.entityCount(), before);
    face = file.entityBySubNumber(1, 2);
    EXPECT_EQ(chainOf(file, face), std::vector<std::string>{"rgb_color-st-attrib"});
    const std::vector<double> rgb = numbersOf(file, face, "rgb_color-st-attrib");
    ASSERT_EQ(rgb.size(), 3u);
    EXPECT_DOUBLE_EQ(rgb[0], 1.0);
    EXPECT_NEAR(rgb[1], 128.0 / 255, 1e-12);
    EXPECT_EQ(rgb[2], 0.0);
    EXPECT_EQ(file.subentityCount(1), 6u);
    EXPECT_EQ(file.subentityCount(2), 12u);
    acischeck::BrepStats stats;
    acischeck::checkBrep(file, stats);
    EXPECT_EQ(acisRoundTripFault(bytesOf(file)), "");
  }
  File empty;
  EXPECT_FALSE(empty.setColourAll(0, 1, 1, false));
}

// One face: it and the edges of its loop get the colour, the others keep theirs; an entity that
// is neither face nor edge is refused.
TEST(AcisEdit, AColourSetOnAFaceReachesTheEdgesOfItsLoop)
{
  File file;
  ASSERT_TRUE(buildByLayerBox(file)) << file.lastError();
  std::string bytes = bytesOf(file);
  ASSERT_TRUE(file.read(bytes.data(), bytes.size())) << file.lastError();
  ASSERT_TRUE(file.setColour(file.entityBySubNumber(1, 1), 0x000000FFu, 3, 2, false)) << file.lastError();
  std::size_t truecolours = 0;
  for (std::size_t e = 1; e <= file.subentityCount(2); ++e)
    truecolours += file.findAttribute(file.entityBySubNumber(2, std::int64_t(e)), "truecolor-adesk-attrib") != nullptr;
  EXPECT_EQ(truecolours, 4u);
  EXPECT_EQ(chainOf(file, file.entityBySubNumber(1, 1)), (std::vector<std::string>{"color-adesk-attrib", "truecolor-adesk-attrib"}));
  EXPECT_EQ(numbersOf(file, file.entityBySubNumber(1, 1), "color-adesk-attrib"), std::vector<double>{256});
  EXPECT_TRUE(chainOf(file, file.entityBySubNumber(1, 2)) == std::vector<std::string>{"color-adesk-attrib"});
  EXPECT_FALSE(file.setColour(file.entityBySubNumber(3, 1), 0, 1, 1, false));
  EXPECT_FALSE(file.setColour(nullptr, 0, 1, 1, false));
  acischeck::BrepStats stats;
  acischeck::checkBrep(file, stats);
}

// A face's material and material mapper: one new attribute each at the chain's end, the old one
// gone; only kind 1 and a face that exists.
TEST(AcisEdit, FaceMaterialsAndMappersReplaceTheirAttribute)
{
  File file;
  ASSERT_TRUE(buildByLayerBox(file)) << file.lastError();
  std::string bytes = bytesOf(file);
  ASSERT_TRUE(file.read(bytes.data(), bytes.size())) << file.lastError();
  ASSERT_TRUE(file.setFaceMaterial(1, 3, 0x89ABCDEFu, 2)) << file.lastError();
  ASSERT_TRUE(file.setFaceMaterial(1, 3, 7, 1)) << file.lastError();
  const Entity* face = file.entityBySubNumber(1, 3);
  EXPECT_EQ(chainOf(file, face), (std::vector<std::string>{"color-adesk-attrib", "material-adesk-attrib"}));
  EXPECT_EQ(numbersOf(file, face, "material-adesk-attrib"), (std::vector<double>{7, 1}));
  double matrix[16];
  for (int k = 0; k < 16; ++k) matrix[k] = k % 5 == 0 ? 1.0 : 0.25 * k;
  ASSERT_TRUE(file.setFaceMaterialMapper(1, 3, matrix, 2, 1, 3)) << file.lastError();
  face = file.entityBySubNumber(1, 3);
  const std::vector<double> mapper = numbersOf(file, face, "materialmapper-adesk-attrib");
  ASSERT_EQ(mapper.size(), 19u);
  EXPECT_EQ(std::vector<double>(mapper.begin(), mapper.begin() + 3), (std::vector<double>{2, 1, 3}));
  for (int k = 0; k < 16; ++k) EXPECT_EQ(mapper[std::size_t(3 + k)], matrix[k]);
  EXPECT_EQ(ownedAttributes(file, {"material-adesk-attrib"}), 1u);
  EXPECT_FALSE(file.setFaceMaterial(2, 3, 1, 0));
  EXPECT_FALSE(file.setFaceMaterial(1, 99, 1, 0));
  EXPECT_FALSE(file.setFaceMaterialMapper(1, 0, matrix, 0, 0, 0));
  EXPECT_EQ(acisRoundTripFault(bytesOf(file)), "");
}

// Every sample data set without its colours, materials and mappers: the same topology and
// vertices, written to every other form.
TEST_P(AcisExtractRealData, RemovingAttributesKeepsEverySampleWhole)
{
  MC_REQUIRE_SAMPLE(GetParam());
  std::vector<AcisSample> samples;
  ASSERT_NO_FATAL_FAILURE(samplesOrSkip(samples, true));
  if (IsSkipped()) return;
  std::size_t removed = 0;
  for (const AcisSample& s : samples) {
    SCOPED_TRACE(s.className + " " + s.handle);
    File file;
    ASSERT_TRUE(file.read(s.bytes.data(), s.bytes.size())) << file.lastError();
    const std::size_t before = file.entityCount(), faces = file.subentityCount(1), edges = file.subentityCount(2);
    const std::size_t owned = ownedAttributes(file, kColourKeys) + ownedAttributes(file, {"material-adesk-attrib", "materialmapper-adesk-attrib"});
    ASSERT_TRUE(file.removeColours()) << file.lastError();
    ASSERT_TRUE(file.removeMaterials()) << file.lastError();
    ASSERT_TRUE(file.removeMaterialMappers()) << file.lastError();
    EXPECT_EQ(ownedAttributes(file, kColourKeys), 0u);
    EXPECT_LE(file.entityCount() + owned, before + 0);
    EXPECT_EQ(file.subentityCount(1), faces);
    EXPECT_EQ(file.subentityCount(2), edges);
    removed += before - file.entityCount();
    acischeck::BrepStats stats;
    acischeck::checkBrep(file, stats);
    std::string out;
    EXPECT_TRUE(file.write(out, 700)) << file.lastError();
  }
  std::printf("acis-attributes-removed %s: %zu\n", GetParam().c_str(), removed);
}

// A model taken apart: a single face with a boundary into its edges' curves, a sphere (one face,
// no loop) and a box into single-face Files.
TEST(AcisEdit, ExplodeGivesCurvesOrSingleFaceModels)
{
  struct Case
  {
    const char* what;
    std::function<bool(File&)> build;
    std::size_t files, curves;
  };
  const std::string square = acisGeneratedSheet(1, 1), sheet = acisGeneratedSheet(2, 3);
  const std::vector<Case> cases = {
      {"a square", [&](File& f) { return f.read(square.data(), square.size()); }, 0, 4},
      {"a sphere", [](File& f) { return f.buildSphere(2); }, 1, 0},
      {"a box", [](File& f) { return f.buildBox(1, 2, 3); }, 6, 0},
      {"a sheet", [&](File& f) { return f.read(sheet.data(), sheet.size()); }, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    File file;
    ASSERT_TRUE(c.build(file)) << file.lastError();
    std::vector<std::unique_ptr<File>> files;
    std::vector<std::unique_ptr<OdGeCurve3d>> curves;
    std::vector<OdGePoint3d> points;
    ASSERT_TRUE(file.explode(files, curves, points)) << file.lastError();
    EXPECT_EQ(files.size(), c.files);
    EXPECT_EQ(curves.size(), c.curves);
    EXPECT_TRUE(points.empty());
    for (const auto& part : files) {
      EXPECT_EQ(part->subentityCount(1), 1u);
      acischeck::BrepStats stats;
      acischeck::checkBrep(*part, stats);
    }
    // The square's curves run round its boundary: each ends where the next starts.
    for (std::size_t k = 0; k < curves.size(); ++k) {
      OdGeInterval a, b;
      curves[k]->getInterval(a);
      const OdGeCurve3d& next = *curves[(k + 1) % curves.size()];
      next.getInterval(b);
      const OdGePoint3d end = curves[k]->evalPoint(a.upperBound()), start = next.evalPoint(b.lowerBound());
      const OdGePoint3d nextEnd = next.evalPoint(b.upperBound());
      EXPECT_LE(std::min(end.distanceTo(start), end.distanceTo(nextEnd)) * std::min(curves[k]->evalPoint(a.lowerBound()).distanceTo(start),
                                                                                    curves[k]->evalPoint(a.lowerBound()).distanceTo(nextEnd)),
                1e-12);
    }
  }
}

}  // namespace

}  // namespace acisExtractTestFile
}  // namespace
