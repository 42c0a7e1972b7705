// The VBA project through whole saves: its bytes come back from DWG of R13-2000 (in its
// record), of 2004 and 2010 (in the file's VBA project section) and from DXF of R2000 and
// later; DXF of R14 holds none of its groups. Known: DWG of 2007 keeps no VBA project
// section here, so the project comes back empty from it (the row below fails when it keeps
// the bytes).
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVbaProject.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfRecordCounts.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace vbaProjectSaveTestFile {

// The bytes of the drawing's VBA project ("VBAProject" of "ACAD_VBA") as text, or "absent".
std::string projectBytes(OdDbDatabase* db)
{
  OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  OdDbDictionaryPtr vba = root->getAt(OdString("ACAD_VBA")).openObject(OdDbObject::kForRead);
  if (vba.isNull()) return "absent";
  OdDbObjectPtr entry = vba->getAt(OdString("VBAProject")).openObject(OdDbObject::kForRead);
  const OdDbVbaProject* project = dynamic_cast<const OdDbVbaProject*>(entry.get());
  if (!project) return "absent";
  OdBinaryData data;
  project->vbaProjectData(data);
  return std::string(reinterpret_cast<const char*>(data.getPtr()), data.size());
}

TEST_F(DxfWriterTest, AVbaProjectKeepsItsBytesThroughTheSavesThatHoldThem)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  std::string want;
  for (int i = 0; i < 600; ++i) want += char('A' + i % 26);
  {
    OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbDictionaryPtr vba = OdDbDictionary::createObject();
    root->setAt(OdString("ACAD_VBA"), vba.get());
    OdDbVbaProjectPtr project = OdDbVbaProject::createObject();
    vba->setAt(OdString("VBAProject"), project.get());
    OdBinaryData data;
    data.resize(OdUInt32(want.size()));
    for (size_t i = 0; i < want.size(); ++i) data[OdUInt32(i)] = OdUInt8(want[i]);
    project->setVbaProjectData(data);
  }
  const struct
  {
    const char* name;
    int saveType;
    OdInt32 release;
    bool keeps;
  } forms[] = {{"dwg R13", kDbSaveDwg, 19, true},       {"dwg R14", kDbSaveDwg, 21, true},
               {"dwg 2000", kDbSaveDwg, 23, true},      {"dwg 2004", kDbSaveDwg, 25, true},
               {"dwg 2007", kDbSaveDwg, 27, false},     {"dwg 2010", kDbSaveDwg, 29, true},
               {"dxf 2000", kDbSaveDxf, 23, true},      {"dxf 2010", kDbSaveDxf, 29, true},
               {"binary dxf 2000", kDbSaveBinaryDxf, 23, true}};
  std::map<std::string, std::string> textDxf;
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const std::string bytes = dbSaveBytes(db, form.saveType, form.release);
    if (form.saveType == kDbSaveDxf) textDxf[std::string(form.name).replace(3, 1, "_")] = bytes;
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    EXPECT_EQ(form.keeps ? want : std::string(), projectBytes(read->db()));
  }
  // R14 DXF writes none of its groups: the record's name alone, which reads back as a
  // project without bytes.
  {
    const std::string r14 = dbSaveBytes(db, kDbSaveDxf, 21);
    const size_t at = r14.find("VBA_PROJECT", r14.find("OBJECTS"));
    ASSERT_NE(std::string::npos, at);
    const size_t next = r14.find_first_not_of("\r\n", at + 11);
    EXPECT_EQ(0u, r14.compare(next, 3, "  0")) << r14.substr(at, 40);
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(r14, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    EXPECT_NE(want, projectBytes(read->db()));
  }
  EXPECT_EQ(want, projectBytes(db));

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  dxfExpectEzdxfObjectCounts(textDxf, [](const std::string&) { return std::map<std::string, int>{{"VBA_PROJECT", 1}}; });
}
}  // namespace vbaProjectSaveTestFile
}  // namespace
