// A record of a class the kit does not know, read from DXF, keeps its own record name and
// groups: saved to DXF of its release it is written back under its own name (not as a proxy
// record that holds the class's groups without the proxy's), and through a DWG of that release
// (where it travels as a proxy record) it comes back to DXF the same.
#include <cstdio>
#include <string>
#include <vector>
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

namespace
{
// An R2000 DXF with one class of an application and one object of it in the named-object
// dictionary.
const char kUnknownClassDxf[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nMYTHING\n  2\nAcDbMyThing\n  3\nMyApp\n 90\n1\n280\n0\n281\n0\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n  3\nMY_THING\n350\n50\n"
    "  0\nMYTHING\n  5\n50\n330\nC\n100\nAcDbMyThing\n  1\nkept text\n 90\n42\n 40\n2.5\n  0\nENDSEC\n  0\nEOF\n";

// The groups of the first record of the type in the OBJECTS section, up to the next record.
std::vector<DxfGroup> recordOf(const std::string& bytes, const std::string& type)
{
  std::vector<DxfGroup> out;
  bool in = false;
  for (const DxfGroup& g : dxfSection(dxfGroupsOfFile(bytes), "OBJECTS")) {
    if (g.code == 0) {
      if (in) break;
      in = g.value == type;
    }
    if (in) out.push_back(g);
  }
  return out;
}

int recordCount(const std::string& bytes, const std::string& type)
{
  int n = 0;
  for (const DxfGroup& g : dxfSection(dxfGroupsOfFile(bytes), "OBJECTS"))
    if (g.code == 0 && g.value == type) ++n;
  return n;
}

// The record holds its subclass and its three values, and no proxy group.
void expectOwnRecord(const std::string& bytes)
{
  EXPECT_EQ(1, recordCount(bytes, "MYTHING"));
  EXPECT_EQ(0, recordCount(bytes, "ACAD_PROXY_OBJECT"));
  const std::vector<DxfGroup> record = recordOf(bytes, "MYTHING");
  std::string groups;
  for (const DxfGroup& g : record)
    if (g.code != 5 && g.code != 330) groups += std::to_string(g.code) + "=" + g.value + ";";
  EXPECT_NE(std::string::npos, groups.find("100=AcDbMyThing;1=kept text;90=42;40=2.5;")) << groups;
  for (const DxfGroup& g : record) EXPECT_FALSE(g.code == 91 || g.code == 93 || g.code == 310) << g.code;
}
}  // namespace

class DxfUnknownClassRecord : public DxfWriterTest
{
};

TEST_F(DxfUnknownClassRecord, GoesBackToDxfUnderItsOwnNameDirectlyAndThroughDwg)
{
  int code = 0;
  std::unique_ptr<RealDb> read = dbReadBytes(kUnknownClassDxf, &code);
  ASSERT_TRUE(read) << code;
  const std::string dxf = dxfSave(read->db(), kDbRelease2000, false);
  {
    SCOPED_TRACE("DXF of its release");
    expectOwnRecord(dxf);
  }
  const std::string dwg = dbSaveBytes(read->db(), kDbSaveDwg, kDbRelease2000);
  std::unique_ptr<RealDb> again = dbReadBytes(dwg, &code);
  ASSERT_TRUE(again) << code;
  {
    SCOPED_TRACE("DXF of its release made from the DWG");
    expectOwnRecord(dxfSave(again->db(), kDbRelease2000, false));
  }
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written is not read by ezdxf";
  const std::map<std::string, EzdxfReport> reports =
      ezdxfReadAll({{"own.dxf", dxf}}, "tests/filers/dxf/writer/ezdxf_object_counts.py");
  const EzdxfReport& report = reports.at("own.dxf");
  ASSERT_TRUE(report.ran) << report.text;
  EXPECT_EQ(0, report.errors) << report.text;
  EXPECT_EQ(1, report.counts.count("OBJECTS MYTHING") ? report.counts.at("OBJECTS MYTHING") : 0) << report.text;
  EXPECT_EQ(0, report.counts.count("OBJECTS ACAD_PROXY_OBJECT")) << report.text;
}

namespace
{
// An R2004 DXF with a proxy object of a 2010 class whose 13 bits of data end without the
// string trailer a 2010 record carries in an older file.
const char kProxyWithoutTrailerDxf[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1018\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nMYTHING\n  2\nAcDbMyThing\n  3\nMyApp\n 90\n1\n 91\n1\n280\n1\n281\n0\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n  3\nMY_THING\n350\n50\n"
    "  0\nACAD_PROXY_OBJECT\n  5\n50\n330\nC\n100\nAcDbProxyObject\n 90\n499\n 91\n500\n 95\n14811165\n 70\n0\n"
    " 93\n13\n310\nA51F\n  0\nENDSEC\n  0\nEOF\n";

// The data bits of the first proxy object of a DXF text, as "count:hex" with the bits past
// the count cleared (they carry no meaning and a save need not keep them).
std::string proxyDataOf(const std::string& bytes)
{
  unsigned long bits = 0;
  std::string hex;
  for (const DxfGroup& g : recordOf(bytes, "ACAD_PROXY_OBJECT")) {
    if (g.code == 93 || g.code == 161) bits = std::stoul(g.value);
    if (g.code == 310) hex += g.value;
  }
  std::string out = std::to_string(bits) + ":";
  for (unsigned long i = 0; i < (bits + 7) / 8 && 2 * i + 1 < hex.size(); ++i) {
    unsigned value = unsigned(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    if (8 * (i + 1) > bits) value &= 0xFFu << (8 * (i + 1) - bits) & 0xFFu;
    char cell[3];
    std::snprintf(cell, sizeof cell, "%02X", value);
    out += cell;
  }
  return out;
}
}  // namespace

// Data that cannot hold a string trailer is kept as read; the read goes on without recovery
// and a save to each DXF release gives the same bits back.
TEST_F(DxfUnknownClassRecord, AProxyWithoutItsStringTrailerIsKeptAsRead)
{
  int code = -1;
  std::unique_ptr<RealDb> read = dbReadBytes(kProxyWithoutTrailerDxf, &code);
  ASSERT_TRUE(read) << code;
  EXPECT_EQ(0, code);
  for (int release : {kDbRelease2004, kDbRelease2010}) {
    SCOPED_TRACE(int(release));
    const std::string dxf = dxfSave(read->db(), release, false);
    ASSERT_EQ(1, recordCount(dxf, "ACAD_PROXY_OBJECT"));
    std::unique_ptr<RealDb> again = dbReadBytes(dxf, &code);
    ASSERT_TRUE(again) << code;
    EXPECT_EQ(0, code);
    EXPECT_EQ(proxyDataOf(dxfSave(read->db(), kDbRelease2010, false)), proxyDataOf(dxfSave(again->db(), kDbRelease2010, false)));
  }
  EXPECT_EQ("13:A518", proxyDataOf(dxfSave(read->db(), kDbRelease2010, false)));
}
