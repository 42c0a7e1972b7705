// The VL application object through whole saves: a made object in the named-objects
// dictionary keeps its text and values through DWG of every release from R13 and DXF (text and
// binary), read back as its class (not a proxy), and read by ezdxf with no audit error.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdVLObject.h"
#include "database/objects/OdVLObjectImpl.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfRecordCounts.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace vlObjectSaveTestFile {

// The text and values of the object under "VL_TEST" of the named-objects dictionary, or
// "absent" / "proxy".
std::string vlContents(OdDbDatabase* db)
{
  OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  OdDbObjectPtr entry = root->getAt(OdString("VL_TEST")).openObject(OdDbObject::kForRead);
  if (entry.isNull()) return "absent";
  const OdVLObject* vl = dynamic_cast<const OdVLObject*>(entry.get());
  if (!vl) return "proxy";
  const OdVLObjectImpl* d = implOf(vl);
  std::string out(d->m_text.c_str(), size_t(d->m_text.getLength()));
  for (const OdValue& value : d->m_values) {
    double real = 0;
    OdDbObjectId id;
    if (value.get(real)) out += " " + std::to_string(real);
    else if (value.get(id)) out += id == db->getLayerZeroId() ? " layer0" : " other";
  }
  return out;
}

TEST_F(DxfWriterTest, AMadeVLObjectKeepsThroughEverySaveAsItsClass)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  {
    OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdVLObjectPtr vl = OdVLObject::createObject();
    root->setAt(OdString("VL_TEST"), vl.get());
    OdVLObjectImpl* d = implOf(vl.get());
    d->m_text = OdAnsiString("(defun c:x () 1)");
    d->m_values.append(OdValue(0.25));
    d->m_values.append(OdValue(db->getLayerZeroId()));
  }
  const std::string want = "(defun c:x () 1) 0.250000 layer0";
  ASSERT_EQ(want, vlContents(db));
  const struct
  {
    const char* name;
    int saveType;
    OdInt32 release;
  } forms[] = {{"dwg R13", kDbSaveDwg, 19},  {"dwg R14", kDbSaveDwg, 21},      {"dwg 2000", kDbSaveDwg, 23},
               {"dwg 2004", kDbSaveDwg, 25}, {"dwg 2007", kDbSaveDwg, 27},     {"dwg 2010", kDbSaveDwg, 29},
               {"dxf R14", kDbSaveDxf, 21},  {"dxf 2000", kDbSaveDxf, 23},     {"dxf 2010", kDbSaveDxf, 29},
               {"binary dxf 2000", kDbSaveBinaryDxf, 23}};
  std::map<std::string, std::string> textDxf;
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const std::string bytes = dbSaveBytes(db, form.saveType, form.release);
    if (form.saveType == kDbSaveDxf) {
      textDxf[std::string(form.name).replace(3, 1, "_")] = bytes;
      EXPECT_EQ(1, dxfRecordCounts(bytes, {"VLO-VL"})["VLO-VL"]);
    }
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    EXPECT_EQ(want, vlContents(read->db()));
  }
  EXPECT_EQ(want, vlContents(db));

  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  dxfExpectEzdxfObjectCounts(textDxf, [](const std::string&) { return std::map<std::string, int>{{"VLO-VL", 1}}; });
}
}  // namespace vlObjectSaveTestFile
}  // namespace
