// Damaged DXF input through the read driver: each case breaks one thing and expects the
// code of the read or, with an audit, a load that goes through with the damage reported.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/text/OdDbText.h"
#include "runtime/OdError.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace
{
const std::string kHeader2000 =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n";

std::string line2000(const char* handle)
{
  return std::string("  0\nLINE\n  5\n") + handle +
         "\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
}

struct BadCase
{
  const char* name;
  std::string bytes;
  int codeWithout;   // the read's code without an audit
  int codeWithAudit; // and with one
  int linesWithAudit; // lines that the audited read keeps (-1: not checked)
};

const BadCase kCases[] = {
    // The file ends after the section, without its EOF group.
    {"missing EOF", kHeader2000 + "  0\nSECTION\n  2\nENTITIES\n" + line2000("2A") + "  0\nENDSEC\n", 46, 0, 1},
    // A group-code line that holds no number.
    {"group code not a number", kHeader2000 + "  0\nSECTION\n  2\nENTITIES\n" + line2000("2A") +
                                    "  x\nLINE\n  0\nENDSEC\n  0\nEOF\n", 67, 67, -1},
    // Two records with one handle: the second gets a new one.
    {"repeated handle", kHeader2000 + "  0\nSECTION\n  2\nENTITIES\n" + line2000("2A") +
                            "  0\nCIRCLE\n  5\n2A\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n0.0\n 20\n0.0\n 30\n"
                            "0.0\n 40\n1.0\n" + line2000("2B") + "  0\nENDSEC\n  0\nEOF\n", 0, 0, 2},
    // A section whose ENDSEC never comes: EOF is read as a record type and the file ends.
    {"section never ends", kHeader2000 + "  0\nSECTION\n  2\nENTITIES\n" + line2000("2A") + "  0\nEOF\n", 46, 0, 1},
};
}  // namespace

TEST_F(DxfLoadTest, DamagedTextInputGivesItsCodeOrAnAuditedLoad)
{
  for (const BadCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.codeWithout, load(c.bytes, false)) << warnings();
    EXPECT_EQ(c.codeWithAudit, load(c.bytes, true)) << warnings();
    if (c.linesWithAudit >= 0 && c.codeWithAudit == 0) {
      EXPECT_EQ(c.linesWithAudit, entityCounts()["AcDbLine"]);
    }
  }
  EXPECT_EQ(0, writes) << "the input was written to";
}

TEST_F(DxfLoadTest, ARepeatedHandleIsReportedAndBothRecordsStay)
{
  const BadCase& c = kCases[2];
  ASSERT_EQ(0, load(c.bytes, true));
  EXPECT_EQ(1, entityCounts()["AcDbCircle"]);
  bool reported = false;
  for (const std::string& line : drawing->printed) reported |= line.find("(2A)") != std::string::npos;
  EXPECT_TRUE(reported);
}

// Two records of one type with one handle are two objects: the second gets a new handle and
// keeps its own values (it was once read into the first, whose values were lost). So too with a
// handle far above the file's size (the loader keeps such handles apart from the others).
TEST_F(DxfLoadTest, TwoRecordsOfOneTypeSharingAHandleStayTwoObjects)
{
  for (const char* handle : {"2A", "7FFFFFF0"}) {
    SCOPED_TRACE(handle);
    std::string second = line2000(handle);
    const std::string end = " 11\n1.0\n 21\n1.0";
    second.replace(second.find(end), end.size(), " 11\n5.0\n 21\n6.0");
    const std::string bytes =
        kHeader2000 + "  0\nSECTION\n  2\nENTITIES\n" + line2000(handle) + second + "  0\nENDSEC\n  0\nEOF\n";
    const OdUInt64 value = std::stoull(handle, nullptr, 16);
    const std::string reported = std::string("(") + handle + ")";
    for (bool audit : {false, true}) {
      SCOPED_TRACE(audit ? "with an audit" : "without");
      ASSERT_EQ(0, load(bytes, audit)) << warnings();
      std::set<std::string> ends;
      std::set<OdUInt64> handles;
      OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
      ASSERT_FALSE(space.isNull());
      for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbLinePtr line = OdDbLine::castFrom(it->objectId().openObject().get());
        ASSERT_FALSE(line.isNull());
        handles.insert(OdUInt64(line->objectId().getHandle()));
        ends.insert(std::to_string(int(line->endPoint().x)) + "," + std::to_string(int(line->endPoint().y)));
      }
      EXPECT_EQ((std::set<std::string>{"1,1", "5,6"}), ends);
      EXPECT_EQ(2u, handles.size());
      EXPECT_EQ(1u, handles.count(value));
      // Reported to the audit, else to the host (which once heard nothing).
      bool audited = false;
      for (const std::string& line : drawing->printed) audited |= line.find(reported) != std::string::npos;
      EXPECT_EQ(audit, audited);
      EXPECT_EQ(!audit, warnings().find(reported) != std::string::npos) << warnings();
    }
  }
}

TEST_F(DxfLoadTest, EveryCutOfABinaryFileEndsWithoutACrash)
{
  MC_REQUIRE_DATA();
  const std::string bytes = dxfFileBytes(mc_data_path("dxf/binary/bin_dxf_r2000.dxf"));
  ASSERT_FALSE(bytes.empty());
  int loaded = 0;
  for (size_t cut = 22; cut < bytes.size(); cut += 37) {
    SCOPED_TRACE(cut);
    const int code = load(bytes.substr(0, cut), true);
    // With an audit a cut file keeps what was read; a cut inside the header fails.
    if (code == 0) ++loaded;
    else EXPECT_TRUE(code == eUnexpectedEndOfFile || code == eInvalidGroupCode || code == eBadDxfSequence) << code;
  }
  EXPECT_GT(loaded, 0);
  EXPECT_EQ(0, load(bytes, true));
  EXPECT_EQ(0, writes);
}

TEST_F(DxfLoadTest, EveryCutOfATextFileEndsWithoutACrash)
{
  const std::string bytes = kCases[2].bytes;
  for (size_t cut = 1; cut < bytes.size(); cut += 5) {
    SCOPED_TRACE(cut);
    const int code = load(bytes.substr(0, cut), true);
    EXPECT_TRUE(code == 0 || code == eUnexpectedEndOfFile || code == eInvalidGroupCode || code == eBadDxfSequence)
        << code;
  }
}

namespace
{
// An R12 polyface mesh of three vertices whose second face names vertex 9.
std::string meshNamingAMissingVertex()
{
  std::string text = "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n  8\n0\n 66\n1\n 70\n64\n 71\n3\n 72\n2\n";
  const char* const kVertices[] = {" 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n192\n", " 10\n1.0\n 20\n0.0\n 30\n0.0\n 70\n192\n",
                                   " 10\n1.0\n 20\n1.0\n 30\n0.0\n 70\n192\n",
                                   " 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n128\n 71\n1\n 72\n2\n 73\n3\n",
                                   " 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n128\n 71\n1\n 72\n9\n 73\n2\n"};
  for (const char* vertex : kVertices) text += std::string("  0\nVERTEX\n  8\n0\n") + vertex;
  return text + "  0\nSEQEND\n  8\n0\n  0\nENDSEC\n  0\nEOF\n";
}
}  // namespace

// The face that names a vertex the mesh lacks stays through a plain load (its explode then
// stops there) and is removed by an audited one.
TEST_F(DxfLoadTest, APolyfaceFaceNamingAMissingVertexIsRemovedByTheAudit)
{
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit);
    ASSERT_EQ(0, load(meshNamingAMissingVertex(), audit)) << warnings();
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    ASSERT_FALSE(space.isNull());
    OdDbObjectIteratorPtr it = space->newIterator();
    ASSERT_FALSE(it->done());
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::castFrom(it->objectId().openObject().get());
    ASSERT_FALSE(mesh.isNull());
    EXPECT_EQ(3, mesh->numVertices());
    EXPECT_EQ(audit ? 1 : 2, mesh->numFaces());
    OdRxObjectPtrArray faces;
    EXPECT_EQ(audit ? eOk : eInvalidIndex, mesh->explode(faces));
    EXPECT_EQ(1u, faces.size());
  }
  EXPECT_EQ(0, writes) << "the input was written to";
}

// A text of a million letters reads whole from text DXF as from binary DXF (one rule for both:
// a value is as long as the file holds it; nothing is cut and nothing refused), in a file of
// R12 (one-byte group codes in binary) and of 2000 (two-byte codes).
TEST_F(DxfLoadTest, AMillionLetterTextReadsWholeFromTextAndBinaryDxf)
{
  const std::string letters(1000000, 'a');
  for (const char* version : {"AC1009", "AC1015"}) {
    const bool r12 = std::string(version) == "AC1009";
    const std::vector<std::pair<int, std::string>> groups = {
        {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}, {0, "ENDSEC"}, {0, "SECTION"},
        {2, "ENTITIES"}, {0, "TEXT"}, {8, "0"}, {10, "1.0"}, {20, "2.0"}, {30, "0.0"}, {40, "2.5"},
        {1, letters}, {0, "ENDSEC"}, {0, "EOF"}};
    std::string text, binary = std::string("AutoCAD Binary DXF\r\n\x1a", 21) + '\0';
    for (const auto& group : groups) {
      text += std::to_string(group.first) + "\n" + group.second + "\n";
      binary += char(group.first);
      if (!r12) binary += '\0';
      if (group.first >= 10 && group.first < 60) {
        const double value = std::stod(group.second);
        binary.append(reinterpret_cast<const char*>(&value), 8);
      } else {
        binary += group.second + '\0';
      }
    }
    for (const std::string* bytes : {&text, &binary}) {
      SCOPED_TRACE(std::string(version) + (bytes == &text ? " text" : " binary"));
      ASSERT_EQ(0, load(*bytes)) << warnings();
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
      ASSERT_FALSE(space.isNull());
      OdDbObjectIteratorPtr it = space->newIterator();
      ASSERT_FALSE(it->done());
      OdDbTextPtr read = OdDbText::castFrom(it->objectId().openObject().get());
      ASSERT_FALSE(read.isNull());
      EXPECT_EQ(int(letters.size()), read->textString().getLength());
      EXPECT_TRUE(read->textString() == OdString(letters.c_str(), 0));
    }
  }
}
