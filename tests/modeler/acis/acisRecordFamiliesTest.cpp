// Record kinds the sample data holds no instance of, each family from a small data set of its
// fields: read, written back byte for byte, written in the other versions and formats, read
// again, and back in the version read the records they were.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "geometry/OdGeNurbSurface.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisTestText.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisRecordFamiliesTestFile {

namespace {

using ACIS::File;

// The records of a SAT data set: from its first record to its end marker.
std::string familyRecords(const std::string& sat, const char* first = "body")
{
  const std::size_t begin = sat.find(first), end = sat.find("End-of-ACIS-data");
  return begin == std::string::npos || end == std::string::npos ? std::string() : sat.substr(begin, end - begin);
}

struct FamilyForm
{
  std::uint32_t word;
  std::string part;  // a part of the SAT written; empty: none checked (and for SAB)
};

// The data set reads and writes back byte for byte, travels to each form, shows the parts
// given, reads again and comes back in the version read as the records it was (or as the
// records given).
void expectFamilyTravels(const std::string& text, std::uint32_t version, const std::vector<FamilyForm>& forms,
                         const std::string& comesBack = std::string())
{
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  std::string out;
  ASSERT_TRUE(file.write(out, version)) << file.lastError();
  EXPECT_EQ(out, text);
  for (const FamilyForm& form : forms) {
    SCOPED_TRACE(form.word);
    ASSERT_TRUE(file.write(out, form.word)) << file.lastError();
    if (!form.part.empty()) {
      EXPECT_NE(out.find(form.part), std::string::npos) << out;
    }
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    std::string back;
    ASSERT_TRUE(again.write(back, version)) << again.lastError();
    EXPECT_EQ(familyRecords(back), familyRecords(comesBack.empty() ? text : comesBack));
  }
}

std::string familySat(std::uint32_t version, const std::string& records)
{
  const std::string v = std::to_string(version);
  if (version >= 700) return acisSat700(records, (v + " 0 1 0").c_str());
  return v + " 0 1 0 \r\n4 test 12 ACIS 4.00 NT 24 Thu Jan 01 00:00:00 2026 \r\n1 9.9999999999999995e-007 1e-010 \r\n" + records +
         "End-of-ACIS-data\r\n";
}

// A wire body and a shell with a subshell: the wire's subshell and containment and the shell's
// and subshell's wire come with version 107; a coedge of a wire names the wire as its owner.
TEST(AcisRecordFamilies, WiresAndSubshellsTakeTheFieldsOfTheTarget)
{
  const std::string wire =
      "body $-1 -1 $-1 $-1 $1 $-1 #\r\n"
      "wire $-1 -1 $-1 $-1 $2 $0 $-1 in #\r\n"
      "coedge $-1 -1 $-1 $2 $2 $-1 $3 forward $1 $-1 #\r\n"
      "edge $-1 -1 $-1 $4 0 $4 0 $2 $-1 forward @7 unknown #\r\n"
      "vertex $-1 -1 $-1 $3 $5 #\r\n"
      "point $-1 -1 $-1 1 2 3 #\r\n";
  ASSERT_NO_FATAL_FAILURE(expectFamilyTravels(familySat(700, wire), 700,
                                              {{21500, "wire $-1 -1 $-1 $-1 $3 $1 $-1 in #"},
                                               {21500 | File::kSab, ""},
                                               {400, "wire $-1 $-1 $2 $0 $-1 in #"},
                                               {400 | File::kSab, ""}}));
  const std::string subshell =
      "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
      "shell $-1 -1 $-1 $-1 $3 $-1 $-1 $1 #\r\n"
      "subshell $-1 -1 $-1 $-1 $-1 $4 $-1 #\r\n"
      "face $-1 -1 $-1 $-1 $-1 $2 $3 $5 forward single #\r\n"
      "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\r\n";
  ASSERT_NO_FATAL_FAILURE(expectFamilyTravels(familySat(700, subshell), 700,
                                              {{21500, "subshell $-1 -1 $-1 $-1 $-1 $5 $-1 #"},
                                               {21500 | File::kSab, ""},
                                               {400, "subshell $-1 $-1 $-1 $-1 $4 $-1 #"},
                                               {400 | File::kSab, ""}}));
  // Below 107 a wire holds no subshell and no containment, a shell and a subshell no wire.
  File file;
  const std::string text = familySat(700, wire + "lump $-1 -1 $-1 $-1 $7 $0 #\r\nshell $-1 -1 $-1 $-1 $8 $-1 $-1 $6 #\r\n"
                                                 "subshell $-1 -1 $-1 $-1 $-1 $-1 $-1 #\r\n");
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  std::string old;
  ASSERT_TRUE(file.write(old, 106)) << file.lastError();
  for (const char* part : {"wire $-1 $-1 $2 $0 #", "shell $-1 $-1 $8 $-1 $6 #", "subshell $-1 $-1 $-1 $-1 $-1 #"})
    EXPECT_NE(old.find(part), std::string::npos) << part << "\n" << old;
  // Back at 700 the wire is out of every subshell, the shell and subshell hold no wire.
  File again;
  ASSERT_TRUE(again.read(old.data(), old.size())) << again.lastError();
  std::string back;
  ASSERT_TRUE(again.write(back, 700)) << again.lastError();
  for (const char* part : {"wire $-1 -1 $-1 $-1 $2 $0 $-1 out #", "shell $-1 -1 $-1 $-1 $8 $-1 $-1 $6 #", "subshell $-1 -1 $-1 $-1 $-1 $-1 $-1 #"})
    EXPECT_NE(back.find(part), std::string::npos) << part << "\n" << back;
}

// Tolerant coedges, edges and vertices: their values travel; a coedge's reference is written
// from 21200, an edge's mark from 21500 (always 21301), a vertex's two further values from 21500
// (its tolerance where the source lacks them).
TEST(AcisRecordFamilies, TolerantTopologyTakesTheFieldsOfTheTarget)
{
  const std::string records =
      "body $-1 -1 $-1 $-1 $1 $-1 #\r\n"
      "wire $-1 -1 $-1 $-1 $2 $0 $-1 out #\r\n"
      "tcoedge-coedge $-1 -1 $-1 $2 $2 $-1 $3 forward $1 $-1 0.5 0.25 #\r\n"
      "tedge-edge $-1 -1 $-1 $4 0 $4 0 $2 $-1 forward @7 unknown 0.01 #\r\n"
      "tvertex-vertex $-1 -1 $-1 $3 $5 0.01 #\r\n"
      "point $-1 -1 $-1 0 0 0 #\r\n";
  ASSERT_NO_FATAL_FAILURE(expectFamilyTravels(
      familySat(700, records), 700,
      {{21200, "tcoedge-coedge $-1 -1 $-1 $3 $3 $-1 $4 forward $2 $-1 0.5 0.25 $-1 #"},
       {21200, "tedge-edge $-1 -1 $-1 $5 0 $5 0 $3 $-1 forward @7 unknown 0.01 #"},
       {21500, "tedge-edge $-1 -1 $-1 $5 0 $5 0 $3 $-1 forward @7 unknown 0.01 21301 #"},
       {21500, "tvertex-vertex $-1 -1 $-1 $4 0 $6 0.01 0.01 0.01 #"},
       {21500 | File::kSab, ""},
       {400, "tcoedge-coedge $-1 $2 $2 $-1 $3 forward $1 $-1 0.5 0.25 #"},
       {400, "tedge-edge $-1 $4 $4 $2 $-1 forward 0.01 #"},
       {400 | File::kSab, ""}}));
  // At 21500: the coedge's reference (renumbered with the records), the vertex's own values and
  // the edge's mark as 21301 in another form.
  const std::string at21500 =
      "asmheader $-1 -1 @12 208.0.4.7009 #\r\n"
      "body $-1 -1 $-1 $-1 $2 $-1 #\r\n"
      "wire $-1 -1 $-1 $-1 $3 $1 $-1 out #\r\n"
      "tcoedge-coedge $-1 -1 $-1 $3 $3 $-1 $4 forward $2 $-1 0.5 0.25 $5 #\r\n"
      "tedge-edge $-1 -1 $-1 $5 0 $5 0 $3 $-1 forward @7 unknown 0.01 7 #\r\n"
      "tvertex-vertex $-1 -1 $-1 $4 0 $6 0.01 0.02 0.5 #\r\n"
      "point $-1 -1 $-1 0 0 0 #\r\n";
  File file;
  const std::string text = familySat(21500, at21500);
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  std::string sab, back;
  ASSERT_TRUE(file.write(sab, 21500 | File::kSab)) << file.lastError();
  File again;
  ASSERT_TRUE(again.read(sab.data(), sab.size())) << again.lastError();
  ASSERT_TRUE(again.write(back, 21500)) << again.lastError();
  EXPECT_NE(back.find("tcoedge-coedge $-1 -1 $-1 $3 $3 $-1 $4 forward $2 $-1 0.5 0.25 $5 #"), std::string::npos) << back;
  EXPECT_NE(back.find("tedge-edge $-1 -1 $-1 $5 0 $5 0 $3 $-1 forward @7 unknown 0.01 21301 #"), std::string::npos) << back;
  EXPECT_NE(back.find("tvertex-vertex $-1 -1 $-1 $4 0 $6 0.01 0.02 0.5 #"), std::string::npos) << back;
  ASSERT_TRUE(file.write(back, 21100)) << file.lastError();
  EXPECT_NE(back.find("tcoedge-coedge $-1 -1 $-1 $3 $3 $-1 $4 forward $2 $-1 0.5 0.25 #"), std::string::npos) << back;
  EXPECT_NE(back.find("tvertex-vertex $-1 -1 $-1 $4 $6 0.01 #"), std::string::npos) << back;
}

// Attributes kept for their owners: the display-mesh point list and vertex reference (of the
// "lwd" group below 107), the spline data with its points, the long names of the id and display
// attributes (written under their short names in another version or format), the entity id
// with its capital, a plain attribute.
TEST(AcisRecordFamilies, KeptAttributesTravelUnderTheirWrittenNames)
{
  const std::string records =
      "body $1 -1 $-1 $-1 $-1 $-1 #\r\n"
      "ptlist-eye-attrib $-1 -1 $2 $-1 $0 #\r\n"
      "ref_vt-eye-attrib $-1 -1 $3 $1 $0 $0 $-1 #\r\n"
      "Spline_Data-adesk-attrib $-1 -1 $4 $2 $0 2 0 0 0 1 1 1 0 0 1 1 0 0 0.5 #\r\n"
      "id_attribute-st-attrib-attrib $-1 -1 $5 $3 $0 42 #\r\n"
      "display_attribute-st-attrib-attrib $-1 -1 $6 $4 $0 5 #\r\n"
      "entityId-bsi-attrib $-1 -1 $7 $5 $0 1 -2 #\r\n"
      "attrib $-1 -1 $-1 $6 $0 #\r\n";
  std::string shortNames = records;
  for (const char* name : {"id_attribute-st-attrib", "display_attribute-st-attrib"})
    shortNames.replace(shortNames.find(std::string(name) + "-attrib"), std::strlen(name) + 7, name);
  ASSERT_NO_FATAL_FAILURE(expectFamilyTravels(familySat(700, records), 700,
                                              {{21500, "ref_vt-eye-attrib $-1 -1 $4 $2 $1 $1 $-1 #"},
                                               {21500, "Spline_Data-adesk-attrib $-1 -1 $5 $3 $1 2 0 0 0 1 1 1 0 0 1 1 0 0 0.5 #"},
                                               {21500, "id_attribute-st-attrib $-1 -1 $6 $4 $1 42 #"},
                                               {21500, "display_attribute-st-attrib $-1 -1 $7 $5 $1 5 #"},
                                               {21500, "entityId-bsi-attrib $-1 -1 $8 $6 $1 1 -2 #"},
                                               {21500, "attrib $-1 -1 $-1 $7 $1 #"},
                                               {21500 | File::kSab, ""},
                                               {400, "Spline_Data-adesk-attrib $-1 $4 $2 $0 2 0 0 0 1 1 1 0 0 1 1 0 0 0.5 #"},
                                               {106, "ptlist-lwd-attrib $-1 $2 $-1 $0 #"},
                                               {106, "ref_vt-lwd-attrib $-1 $3 $1 $0 $0 $-1 #"},
                                               {106 | File::kSab, ""}},
                                              familySat(700, shortNames)));
  // A point count beyond the record is refused.
  const std::string bad = familySat(700, "body $1 -1 $-1 $-1 $-1 $-1 #\r\nSpline_Data-adesk-attrib $-1 -1 $-1 $-1 $0 9 0 0 0 #\r\n");
  File refused;
  EXPECT_FALSE(refused.read(bad.data(), bad.size()));
  EXPECT_EQ(refused.lastErrorCode(), 2) << refused.lastError();
}

// Every healing marker: its flag from version 500 ("T" travels to 21500 and back; below 500 the
// record ends before it and comes back "F"), written with the family's capitals.
TEST(AcisRecordFamilies, EveryHealingMarkerCarriesItsFlag)
{
  const std::string aggregate = "-aggregate_geombuild_base_attribute-aggregate_body_attribute";
  const std::string entity = "-attrib_entity_geombuild-individual_entity_attribute";
  const std::vector<std::string> chains = {
      "aggregate_analytic_solver_attribute" + aggregate, "aggregate_advspl_attribute" + aggregate,
      "aggregate_isospline_attribute" + aggregate, "aggregate_sharped_attribute" + aggregate,
      "aggregate_secndry_attribute" + aggregate,
      "aggregate_simgeom_attribute-aggregate_simgeom_base_attribute-aggregate_body_attribute",
      "aggregate_simgeom_attribute-aggregate_simgeom_base_attribute",
      "aggregate_stitch_attribute-aggregate_stitch_base_attribute",
      "attrib_hh_coedge_geombuild" + entity, "attrib_hh_curve_geombuild" + entity, "attrib_hh_edge_geombuild" + entity,
      "attrib_hh_face_geombuild" + entity, "attrib_hh_loop_geombuild" + entity, "attrib_hh_lump_geombuild" + entity,
      "attrib_hh_pcurve_geombuild" + entity, "attrib_hh_shell_geombuild" + entity, "attrib_hh_surface_geombuild" + entity,
      "attrib_hh_vertex_geombuild" + entity, "individual_simgeom_attribute-simgeom_base_entity_attribute-individual_entity_attribute",
  };
  for (const std::string& chain : chains) {
    const std::string name = chain + "-attrib_HH-attrib";
    SCOPED_TRACE(name);
    const std::string text = familySat(700, "body $1 -1 $-1 $-1 $-1 $-1 #\r\n" + name + " $-1 -1 $-1 $-1 $0 T #\r\n");
    ASSERT_NO_FATAL_FAILURE(expectFamilyTravels(text, 700, {{21500, name + " $-1 -1 $-1 $-1 $1 T #"}, {21500 | File::kSab, ""}}));
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    ASSERT_EQ(file.entityAt(2)->kind, ACIS::RecordKind::kAttrib);
    std::string old, back;
    ASSERT_TRUE(file.write(old, 400)) << file.lastError();
    EXPECT_NE(old.find(name + " $-1 $-1 $-1 $0 #"), std::string::npos) << old;
    File again;
    ASSERT_TRUE(again.read(old.data(), old.size())) << again.lastError();
    ASSERT_TRUE(again.write(back, 700)) << again.lastError();
    EXPECT_NE(back.find(name + " $-1 -1 $-1 $-1 $0 F #"), std::string::npos) << back;
  }
}

// The data set with every "<>" of the template replaced by the name.
std::string familyWithName(std::string text, const std::string& name)
{
  for (std::size_t at = text.find("<>"); at != std::string::npos; at = text.find("<>", at + name.size())) text.replace(at, 2, name);
  return text;
}

// The closure, singularity and extension names: each one read, written back, carried to the
// other versions and formats that hold it and back.
TEST(AcisRecordFamilies, ClosureSingularityAndExtensionNamesTravel)
{
  const std::string body = "body $-1 -1 $-1 $-1 $-1 $-1 #\r\n";
  const std::string common = "full nubs 1 open 2 0 1 2 1 0 0 0 2 0 0 0.001 cone 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I "
                             "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I nullbs nubs 1 open 2 0 1 1 1 0 0 1 1 F 0 F 2 1 0.5 2 0.25 0.75 0 ";
  // Exact surfaces and intcurves at 21500, where their extensions are written.
  std::string exactSurface, exactCurve;
  for (std::string* out : {&exactSurface, &exactCurve}) {
    const std::string seed = out == &exactSurface ? acisSheetWith(acisExactPatch(1.0))
                                                  : acisSat700(body + "intcurve-curve $-1 -1 $-1 forward { exactcur " + common + "F 0 F 2 } F 0 F 2 #\r\n");
    File file;
    ASSERT_TRUE(file.read(seed.data(), seed.size())) << file.lastError();
    ASSERT_TRUE(file.write(*out, 21500)) << file.lastError();
  }
  const std::size_t surfaceAt = exactSurface.find("UNEXTENDED }"), curveAt = exactCurve.find("UNEXTENDED UNEXTENDED }");
  ASSERT_NE(surfaceAt, std::string::npos);
  ASSERT_NE(curveAt, std::string::npos);
  exactSurface.replace(surfaceAt, 10, "<>");
  exactCurve.replace(curveAt, 21, "UNEXTENDED <>");
  const std::vector<std::string> closures = {"OPEN", "CLOSED", "PERIODIC", "CLOSURE_UNSET"};
  const std::vector<std::string> singularities = {"NON_SINGULAR", "SINGULAR_LOW", "SINGULAR_HIGH", "SINGULAR_BOTH", "SINGULARITY_UNKNOWN"};
  const struct
  {
    const char* what;
    std::string text;  // "<>" stands for the name
    std::uint32_t version;
    std::vector<std::string> names;
    std::vector<FamilyForm> forms;  // "<>" in a part stands for the name
  } cases[] = {
      {"surface closure", acisSheetWith("spline-surface $-1 -1 $-1 forward { exactsur summary 2 0 1 2 0 1 0 <> OPEN NON_SINGULAR NON_SINGULAR "
                                        "0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #"),
       700, closures, {{21500, "0 1 0 <> OPEN NON_SINGULAR"}, {21500 | File::kSab, ""}, {700 | File::kSab, ""}}},
      {"surface singularity", acisSheetWith("spline-surface $-1 -1 $-1 forward { exactsur summary 2 0 1 2 0 1 0 OPEN CLOSED NON_SINGULAR <> "
                                            "0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I #"),
       700, singularities, {{21500, "OPEN CLOSED NON_SINGULAR <> "}, {21500 | File::kSab, ""}}},
      {"exact surface extension", exactSurface, 21500, {"UNEXTENDED", "EXTENDED_G1", "VERSION_212_G2"},
       {{21500 | File::kSab, ""}, {21200, "F 0 F 1 <> }"}}},
      {"exact intcurve extension", exactCurve, 21500, {"EXTEND_213", "EXTEND_213_G2", "EXTEND_214_G2", "EXTEND_G1", "UNEXTENDED"},
       {{21500 | File::kSab, ""}}},
      {"subset extension", acisSat700(body + "intcurve-curve $-1 -1 $-1 forward { subsetintcur " + common + "<> straight 0 0 0 1 0 0 F 0 F 2 } F 0 F 2 #\r\n"),
       700, {"curvature", "tangent"}, {{21500, "<> straight 0 0 0 1 0 0 F 0 F 2 }"}, {21500 | File::kSab, ""}, {400, "<> straight"}}},
  };
  for (const auto& c : cases)
    for (const std::string& name : c.names) {
      SCOPED_TRACE(std::string(c.what) + ": " + name);
      std::vector<FamilyForm> forms;
      for (const FamilyForm& form : c.forms) forms.push_back({form.word, familyWithName(form.part, name)});
      ASSERT_NO_FATAL_FAILURE(expectFamilyTravels(familyWithName(c.text, name), c.version, forms));
    }
}

// An edge taper, a sub-type the model has no entry for: the data set reads, the record kept as
// its tokens and written back as it came; it has no surface and goes to no other version.
TEST(AcisRecordFamilies, AnEdgeTaperIsKeptAsItsTokens)
{
  const std::string taper = "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I straight 0 0 0 1 0 0 I I nullbs 0 none F 0 F 1 F 0 F 1 "
                            "open open non_singular non_singular 0 0 0 0 0 0 0 0 1 ";
  const std::string text = acisSheetWith("spline-surface $-1 -1 $-1 forward { edgetapersur " + taper + "} I I I I #");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  std::string out;
  ASSERT_TRUE(file.write(out, 700)) << file.lastError();
  EXPECT_EQ(out, text);
  for (std::uint32_t word : {21500u, 400u, 700u | File::kSab}) {
    EXPECT_FALSE(file.write(out, word));
    EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kUnknownEntityToOtherVersion) << file.lastError();
  }
  for (std::size_t i = 0; i < file.entityCount(); ++i)
    if (file.entityAt(std::int64_t(i))->kind == ACIS::RecordKind::kSpline) {
      std::unique_ptr<OdGeNurbSurface> surface(ACIS::newGeSpline(file, *file.entityAt(std::int64_t(i))));
      EXPECT_EQ(surface, nullptr);
    }
}

}  // namespace

}  // namespace acisRecordFamiliesTestFile
}  // namespace
