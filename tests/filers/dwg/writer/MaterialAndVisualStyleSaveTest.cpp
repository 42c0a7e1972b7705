// Materials and visual styles through whole saves. What a material's file streams cannot hold
// (textures of other channels, generic textures, differing tilings, the advanced and, before
// 2007, the later properties) and a visual style's operation codes before 2010 ride in xrecords
// of their extension dictionaries in DWG and DXF of every release and come back on reading; the
// save's take-back leaves the drawing's objects as they were.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiGenericTexture.h"
#include "tests/database/objects/MaterialTestValues.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace materialAndVisualStyleSaveTestFile {

namespace
{
OdGiGenericTexturePtr generic()
{
  OdGiVariantPtr outer = OdRxObjectImpl<OdGiVariant>::createObject();
  OdGiVariantPtr value = OdRxObjectImpl<OdGiVariant>::createObject();
  value->set(OdInt32(7));
  outer->setElem(OD_T("count"), *value);
  value->set(OdString(OD_T("checker")));
  outer->setElem(OD_T("kind"), *value);
  OdGiGenericTexturePtr texture = OdGiGenericTexture::createObject();
  texture->setDefinition(outer.get());
  return texture;
}

OdDbMaterialPtr material(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  OdDbDictionaryPtr materials = OdDbDictionary::castFrom(root->openAt(OD_T("ACAD_MATERIAL"), OdDbObject::kForRead).get());
  if (materials.isNull()) return OdDbMaterialPtr();
  return OdDbMaterial::castFrom(materials->openAt(OD_T("Kept"), mode).get());
}

// Every property the test sets, as the material shows it.
void expectEverything(const OdDbMaterial* kept, bool genericToo)
{
  OdGiMaterialMap map;
  OdGiMaterialColor color;
  double gloss = 0;
  kept->specular(color, map, gloss);
  ASSERT_FALSE(map.texture().isNull()) << "the specular marble";
  EXPECT_TRUE(map.texture()->equals(marble().get()));
  kept->reflection(map);
  EXPECT_EQ(1, map.mapper().uTiling);
  EXPECT_EQ(4, map.mapper().vTiling);
  if (genericToo) {
    kept->bump(map);
    ASSERT_FALSE(map.texture().isNull()) << "the generic bump texture";
    EXPECT_TRUE(map.texture()->equals(generic().get()));
  }
  EXPECT_EQ(2.0, kept->luminance());
  EXPECT_EQ(0.25, kept->reflectivity());
  EXPECT_EQ(5, kept->channelFlags());
}

TEST_F(DxfWriterTest, MaterialsKeepEveryPropertyThroughDwgAndDxfOfEachRelease)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  {
    OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbDictionaryPtr materials = OdDbDictionary::castFrom(root->openAt(OD_T("ACAD_MATERIAL"), OdDbObject::kForWrite).get());
    if (materials.isNull()) {
      materials = OdDbDictionary::createObject();
      root->setAt(OD_T("ACAD_MATERIAL"), materials.get());
    }
    OdDbMaterialPtr made = OdDbMaterial::createObject();
    ASSERT_EQ(eOk, made->setName(OD_T("Kept")));
    materials->setAt(OD_T("Kept"), made.get());
    made->setSpecular(OdGiMaterialColor(), proceduralMap(marble().get()), 0.5);
    OdGiMaterialMap tiled;
    tiled.setSourceFileName(OD_T("a.png"));
    tiled.mapper().uTiling = 1;
    tiled.mapper().vTiling = 4;
    made->setReflection(tiled);
    made->setBump(proceduralMap(generic().get()));
    made->setLuminance(2.0);
    made->setReflectivity(0.25);
    made->setChannelFlags(5);
  }
  const struct
  {
    const char* name;
    int saveType;
    int release;
  } cases[] = {{"DWG 2010", kDbSaveDwg, 29}, {"DWG 2007", kDbSaveDwg, 27}, {"DWG 2004", kDbSaveDwg, 25},
               {"DWG 2000", kDbSaveDwg, 23},  {"DXF 2007", kDbSaveDxf, 27}, {"DXF 2000", kDbSaveDxf, 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = dbSaveBytes(db, c.saveType, c.release);
    {
      // The take-back leaves no xrecord behind and the maps as they were.
      OdDbMaterialPtr kept = material(db);
      ASSERT_FALSE(kept.isNull());
      EXPECT_TRUE(kept->extensionDictionary().isNull());
      expectEverything(kept.get(), true);
    }
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    OdDbMaterialPtr back = material(read->db());
    ASSERT_FALSE(back.isNull());
    {
      // The load takes every xrecord back; the tiling record it reads stays as the file held it.
      OdDbDictionaryPtr left = back->extensionDictionary().openObject();
      ASSERT_FALSE(left.isNull());
      EXPECT_EQ(1u, left->numEntries());
      EXPECT_TRUE(left->has(OD_T("REFLECTIONTILE")));
    }
    expectEverything(back.get(), true);
    // Saved again from what was read, nothing more is lost.
    const std::string again = dbSaveBytes(read->db(), c.saveType, c.release);
    std::unique_ptr<RealDb> second = dbReadBytes(again, &code);
    ASSERT_NE(nullptr, second) << "code " << code;
    OdDbMaterialPtr twice = material(second->db());
    ASSERT_FALSE(twice.isNull());
    expectEverything(twice.get(), true);
  }
}
}  // namespace

namespace
{
// The VISUALSTYLE records of a DXF text, in file order.
std::string visualStyleRecords(const std::string& dxf)
{
  std::string records;
  const std::string head = "\n  0\nVISUALSTYLE\n";
  for (size_t at = dxf.find(head); at != std::string::npos; at = dxf.find(head, at + head.size())) {
    const size_t end = dxf.find("\n  0\n", at + head.size());
    records += dxf.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }
  return records;
}

std::string withoutCarriageReturns(const std::string& text)
{
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// Without the true-colour groups (421, 424, 425): R2000 DWG keeps a colour's index only.
std::string withoutTrueColours(const std::string& records)
{
  std::string out;
  size_t at = 0;
  while (at < records.size()) {
    const size_t end = records.find('\n', records.find('\n', at + 1) + 1);
    const std::string pair = records.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (pair != "\n421" && pair.rfind("\n421\n", 0) != 0 && pair.rfind("\n424\n", 0) != 0 && pair.rfind("\n425\n", 0) != 0)
      out += pair;
    if (end == std::string::npos) break;
    at = end;
  }
  return out;
}

// The text without the styles' marks of a later release's object (a file of 2007 or later
// carries one on each style; the reading of an older file takes it out).
std::string withoutSavedByMarks(std::string text)
{
  const std::string mark = "\n1001\nACAD\n1000\nAcDbSavedByObjectVersion\n1070\n     0";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
  return text;
}

// The text without the styles' extension dictionary links: a DXF of the drawing's own release
// keeps the round-trip records of a later release that the file held, the older saves do not.
std::string withoutExtensionDictionaries(std::string text)
{
  const std::string open = "\n102\n{ACAD_XDICTIONARY\n", close = "\n102\n}";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    const size_t end = text.find(close, at + open.size());
    if (end == std::string::npos) break;
    text.erase(at, end + close.size() - at);
  }
  return text;
}

// A 2010 drawing's visual styles through DWG of the older releases: each property keeps its
// operation code, which rides in the style's round-trip xrecord before 2010.
TEST_F(DxfWriterTest, VisualStylesKeepTheirOperationCodesThroughOlderDwg)
{
  MC_REQUIRE_DATA();
  const std::string bytes = dxfFileBytes(mc_data_path("dwg/r2010/example_2010.dwg"));
  if (bytes.empty()) GTEST_SKIP() << "dwg/r2010/example_2010.dwg absent";
  int code = 0;
  std::unique_ptr<RealDb> sample = dbReadBytes(bytes, &code);
  ASSERT_NE(nullptr, sample) << "code " << code;
  const std::string before =
      withoutExtensionDictionaries(visualStyleRecords(withoutCarriageReturns(dbSaveBytes(sample->db(), kDbSaveDxf, 29))));
  ASSERT_NE(std::string::npos, before.find("\n176\n")) << "the sample's styles carry operation codes";
  for (int release : {27, 25, 23}) {
    SCOPED_TRACE(release);
    std::unique_ptr<RealDb> older = dbReadBytes(dbSaveBytes(sample->db(), kDbSaveDwg, release), &code);
    ASSERT_NE(nullptr, older) << "code " << code;
    const std::string after =
        withoutExtensionDictionaries(visualStyleRecords(withoutCarriageReturns(dbSaveBytes(older->db(), kDbSaveDxf, 29))));
    if (release > 25) EXPECT_EQ(before, after);
    else if (release > 23) EXPECT_EQ(withoutSavedByMarks(before), after);
    else EXPECT_EQ(withoutTrueColours(withoutSavedByMarks(before)), withoutTrueColours(after));
  }
}
}  // namespace

}  // namespace materialAndVisualStyleSaveTestFile
}  // namespace
