// Materials: defaults and the advanced flag, renaming in the material dictionary, erase
// protection of the current material, the DXF groups by release, the DWG of files and of
// copies, procedural and generic textures, and the xrecords of a DXF save and load.
#include <gtest/gtest.h>
#include <string>
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbMaterialImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiGenericTexture.h"
#include "runtime/gi/OdGiMarbleTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/objects/MaterialTestValues.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace {

// Creates materials in a small drawing and follows their properties through DXF text, DWG records
// and the xrecords that stand in for what a stream cannot hold. A material keeps two maps for each
// channel: the working one that the public getters return and the stored one that is filed, so
// tests reach into the implementation object to see the second. The helpers write a material out
// at a given release and read it into a fresh one in the same drawing. The save and load tests
// call the two hooks on one material and reset its fields in between, in place of a real file.
class MaterialTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal assertion in the base set-up ends only that function, so without this check the
    // drawing would be built on a module that failed to start.
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // The reverse of the set-up: the drawing was made after the base class was ready, so it goes
    // before the base class tears down.
    drawing.reset();
    DbModuleTest::TearDown();
  }
  // The drawing's material dictionary, made when missing.
  OdDbDictionaryPtr materials()
  {
    // Opened for write from the start, because a missing dictionary is added to it below.
    OdDbDictionaryPtr root = drawing->database()->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(root->openAt(OD_T("ACAD_MATERIAL"), OdDbObject::kForWrite).get());
    if (!dictionary.isNull()) return dictionary;
    dictionary = OdDbDictionary::createObject();
    root->setAt(OD_T("ACAD_MATERIAL"), dictionary.get());
    return dictionary;
  }
  OdDbMaterialPtr addMaterial(const OdChar* name)
  {
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    // The name is set while the material has no owner, so it is not checked against a dictionary,
    // and then used as the key. That keeps name and key equal, which the renaming test relies on.
    EXPECT_EQ(eOk, material->setName(OdString(name)));
    materials()->setAt(OdString(name), material.get());
    return material;
  }
  std::string dxf(const OdDbMaterial* material, int version)
  {
    TestFiling out = makeAsciiFiling(version);
    material->writeDxfFields(out.filer.get());
    std::string text;
    for (char c : out.bytes())
      if (c != '\r') text += c;
    return text;
  }
  OdDbMaterialPtr readDxf(const std::string& text, int version)
  {
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    drawing->add(material.get());
    // Output of dxf() and hand-written text can both be passed: the closing group 0 is added only
    // when the text does not have it.
    TestFiling in = asciiReading(text.find("  0\nENDSEC\n") == std::string::npos ? text + "  0\nENDSEC\n" : text, version);
    EXPECT_EQ(eOk, material->readDxfFields(in.filer.get()));
    return material;
  }
  OdDbMaterialPtr throughDwg(const OdDbMaterial* material, OdDbFiler::FilerType kind, int version)
  {
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    // Kind, database and version are set before the write, since the layout of the record depends
    // on them. The same filer then serves the read, so both sides agree.
    filer->setFilerKind(kind);
    filer->setDatabase(drawing->database());
    filer->setVersion(version);
    material->writeDwgFields(filer.get());
    filer->rewind();
    OdDbMaterialPtr back = OdDbMaterial::createObject();
    drawing->add(back.get());
    EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
    // The reader must end exactly where the writer did. A field that is skipped or read twice
    // shows up here even if the values checked by the test happen to match.
    EXPECT_EQ(filer->bytes().size(), filer->tell());
    return back;
  }
  std::unique_ptr<TestDatabase> drawing;
};

// A new object on each call, so a test that compares a texture with wood() compares contents and
// not one object with itself.
OdGiWoodTexturePtr wood()
{
  OdGiWoodTexturePtr texture = OdGiWoodTexture::createObject();
  texture->setColor1(overriding(0xC2804020));
  texture->setColor2(overriding(0xC2402010, 0.75));
  texture->setNoiseAmplitude(0.5);
  texture->setRingFrequency(1.5);
  texture->setRingSpacing(0.125);
  return texture;
}

OdGiVariantPtr newVariant() { return OdRxObjectImpl<OdGiVariant>::createObject(); }

// A table with a nested table, an undefined element (left out) and a value of each kind.
OdGiVariantPtr definition()
{
  OdGiVariantPtr inner = newVariant(), value = newVariant(), outer = newVariant();
  value->set(2.5);
  inner->setElem(OD_T("scale"), *value);
  value->set(true);
  outer->setElem(OD_T("on"), *value);
  value->set(OdInt32(7));
  outer->setElem(OD_T("count"), *value);
  value->set(OdString(OD_T("checker")));
  outer->setElem(OD_T("kind"), *value);
  outer->setElem(OD_T("inner"), *inner);
  outer->setElem(OD_T("nothing"), *newVariant());
  return outer;
}

TEST_F(MaterialTest, NewMaterialHoldsItsDefaultsAndAdvancedSettersMarkTheFlag)
{
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  OdGiMaterialMap map;
  double index = 0.0;
  material->refraction(index, map);
  EXPECT_EQ(OdGiMaterialMap::kScene, map.source());
  material->bump(map);
  EXPECT_EQ(OdGiMaterialMap::kFile, map.source());
  EXPECT_EQ(0.5, material->glossFactor());
  // 127 is the seven low bits, 1 + 2 + 4 + 8 + 16 + 32 + 64: all seven channels are on.
  EXPECT_EQ(127, material->channelFlags());
  EXPECT_EQ(3, material->globalIllumination());
  EXPECT_EQ(3, material->finalGather());
  EXPECT_EQ(100.0, material->colorBleedScale());
  EXPECT_TRUE(material->twoSided());
  OdDbMaterialImpl* impl = implOf(material.get());
  // The flag follows the setter that is called, not a change of value. The gloss factor really
  // changes, from 0.5 to 0.25, and leaves the flag off; the two-sided setter is given the value it
  // already has and turns it on.
  material->setGlossFactor(0.25);
  EXPECT_FALSE(impl->m_advanced);
  material->setTwoSided(true);  // its current value
  EXPECT_TRUE(impl->m_advanced);
  // A channel setter stores the working map and the map files keep.
  OdGiMaterialMap bump;
  bump.setSourceFileName(OD_T("bump.png"));
  material->setBump(bump);
  EXPECT_TRUE(impl->m_working[kMaterialBump] == bump);
  EXPECT_TRUE(impl->m_stored[kMaterialBump] == bump);
}

TEST_F(MaterialTest, RenamingFollowsTheDictionaryAndTheCurrentMaterialIsNotErased)
{
  OdDbMaterialPtr brick = addMaterial(OD_T("Brick"));
  addMaterial(OD_T("Stone"));
  // Keys are compared without regard to case, so STONE collides with Stone. Both refusals must
  // leave the old name in place, while setting the material's own name again is no collision.
  EXPECT_EQ(eInvalidKey, brick->setName(OD_T("STONE")));
  EXPECT_EQ(eInvalidKey, brick->setName(OD_T("")));
  EXPECT_EQ(OdString(OD_T("Brick")), brick->name());
  EXPECT_EQ(eOk, brick->setName(OD_T("Brick")));
  EXPECT_EQ(eOk, brick->setName(OD_T("Clay")));
  EXPECT_TRUE(materials()->has(OD_T("Clay")));
  EXPECT_FALSE(materials()->has(OD_T("Brick")));
  // Without an owner there is no key to protect, so even the empty name is accepted, unlike for
  // brick above.
  OdDbMaterialPtr loose = OdDbMaterial::createObject();
  EXPECT_EQ(eOk, loose->setName(OD_T("")));

  drawing->database()->setCMATERIAL(brick->objectId());
  EXPECT_EQ(eObjectCantBeErased, brick->erase(true));
  EXPECT_FALSE(brick->isErased());
  // Opened by its key, as the pointer from addMaterial was not kept. Its erase succeeds, which
  // shows that being the current material is what protects brick, not being in the dictionary.
  OdDbMaterialPtr stone = OdDbMaterial::castFrom(materials()->openAt(OD_T("Stone"), OdDbObject::kForWrite).get());
  EXPECT_EQ(eOk, stone->erase(true));
}

TEST_F(MaterialTest, DxfOfReleasesBefore2007LeavesOutTheLaterProperties)
{
  OdDbMaterialPtr material = addMaterial(OD_T("Glass"));
  material->setTranslucence(0.5);
  // 0 is far from the default 127, so a reader that finds no group 94 gives itself away by
  // returning 127.
  material->setChannelFlags(0);
  material->setDiffuse(OdGiMaterialColor(), proceduralMap(wood().get()));
  const std::string r2004 = dxf(material.get(), 25);
  // Codes are searched for as plain text. The newline in front of 94 makes it match a whole code
  // line and not the tail of a longer number.
  for (const char* group : {"148\n", "\n 94\n", "277\n", "278\n"}) EXPECT_EQ(std::string::npos, r2004.find(group)) << group;
  // The source still goes out as 2, procedural, although the 277 and 278 that describe the texture
  // are left out.
  EXPECT_NE(std::string::npos, r2004.find(" 72\n     2\n")) << r2004;
  OdDbMaterialPtr back = readDxf(r2004, 25);
  EXPECT_EQ(127, back->channelFlags());
  EXPECT_EQ(0.0, back->translucence());

  const std::string r2010 = dxf(material.get(), 29);
  EXPECT_NE(std::string::npos, r2010.find(" 94\n        0\n")) << r2010;
  back = readDxf(r2010, 29);
  EXPECT_EQ(0, back->channelFlags());
  EXPECT_EQ(0.5, back->translucence());
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  back->diffuse(color, map);
  OdGiMaterialMap stored = implOf(back.get())->m_stored[kMaterialDiffuse];
  EXPECT_TRUE(stored.texture()->equals(wood().get())) << "the wood groups come back by their codes";
  // The diffuse source is always there from 2007 on, and left out at its default before.
  OdDbMaterialPtr plain = addMaterial(OD_T("Plain"));
  // Here 1 is the file source, the default of a new map.
  EXPECT_NE(std::string::npos, dxf(plain.get(), 29).find(" 72\n     1\n"));
  EXPECT_EQ(std::string::npos, dxf(plain.get(), 25).find(" 72\n"));
}

TEST_F(MaterialTest, DxfTransformsAndTextureGroupsOutOfPlace)
{
  // An identity transform writes nothing; five values cut short read back as the identity and
  // leave the interrupting group to the table (here the gloss factor).
  OdDbMaterialPtr material = addMaterial(OD_T("Tile"));
  EXPECT_EQ(std::string::npos, dxf(material.get(), 29).find(" 43\n"));
  std::string text = "100\nAcDbMaterial\n  1\nTile\n";
  // A 4x4 matrix needs sixteen values, and the 44 arrives after five. Its 0.25 differs from the
  // default gloss of 0.5, so the check shows that the group was used and not swallowed by the
  // matrix.
  for (int i = 0; i < 5; ++i) text += " 43\n0.5\n";
  text += " 44\n0.25\n  0\nENDSEC\n";
  OdDbMaterialPtr back = readDxf(text, 29);
  EXPECT_TRUE(implOf(back.get())->m_stored[kMaterialDiffuse].mapper().transform == OdGeMatrix3d::kIdentity);
  EXPECT_EQ(0.25, back->glossFactor());

  // A wood colour without the texture made by its 277.
  OdDbMaterialPtr orphan = OdDbMaterial::createObject();
  drawing->add(orphan.get());
  // Read without the readDxf helper, because that one expects eOk and this read throws.
  TestFiling in = asciiReading("100\nAcDbMaterial\n278\n1\n460\n1.0\n 95\n0\n  0\nENDSEC\n", 29);
  EXPECT_EQ(eNullObjectPointer, codeOf([&] { orphan->readDxfFields(in.filer.get()); }));

  // An R2004 file from another producer: 277 makes the texture, its colour groups are passed
  // over, its numbers apply.
  OdDbMaterialPtr old = readDxf("100\nAcDbMaterial\n277\n0\n278\n1\n460\n0.5\n 95\n255\n462\n0.75\n  0\nENDSEC\n", 25);
  OdGiWoodTexturePtr texture = OdGiWoodTexture::castFrom(implOf(old.get())->m_stored[kMaterialDiffuse].texture().get());
  ASSERT_FALSE(texture.isNull());
  // The colour keeps its default although the 460 and 95 groups offered 0.5 and 255. The 462
  // behind them still reaches the noise amplitude, so passing over the colour does not stop the
  // reading.
  EXPECT_EQ(OdGiMaterialColor(), texture->color1());
  EXPECT_EQ(0.75, texture->noiseAmplitude());
}

TEST_F(MaterialTest, DwgFilesKeepOneTilingAndCopiesKeepEverything)
{
  OdDbMaterialPtr material = addMaterial(OD_T("Copy"));
  OdGiMaterialMap map;
  map.setSourceFileName(OD_T("a.png"));
  // The two tilings differ on purpose. A file has room for one of them, so the v tiling of 4 comes
  // back from it as 1, the u value, while a copy returns the 4.
  map.mapper().uTiling = 1;
  map.mapper().vTiling = 4;
  material->setReflection(map);
  material->setSpecular(overriding(0xC2FF0000), proceduralMap(marble().get()), 0.75);
  OdGiGenericTexturePtr generic = OdGiGenericTexture::createObject();
  generic->setDefinition(definition().get());
  material->setBump(proceduralMap(generic.get()));
  // An advanced setter, so the source material has its flag on. The copy below carries the flag
  // and the file does not.
  material->setLuminance(2.0);

  OdDbMaterialPtr file = throughDwg(material.get(), OdDbFiler::kFileFiler, 29);
  EXPECT_EQ(1, implOf(file.get())->m_stored[kMaterialReflection].mapper().vTiling);
  EXPECT_TRUE(implOf(file.get())->m_stored[kMaterialBump].texture().isNull()) << "a file reads no generic definition";
  EXPECT_FALSE(implOf(file.get())->m_advanced);

  OdDbMaterialPtr copy = throughDwg(material.get(), OdDbFiler::kCopyFiler, 29);
  OdGiMaterialMap back;
  copy->reflection(back);
  EXPECT_EQ(4, back.mapper().vTiling);
  OdGiMaterialColor color;
  double gloss = 0.0;
  copy->specular(color, back, gloss);
  EXPECT_TRUE(back.texture()->equals(marble().get()));
  copy->bump(back);
  ASSERT_FALSE(back.texture().isNull());
  // Nested tables keep their elements; the undefined one is left out.
  OdGiVariantPtr defined = definition();
  // The expected table is the one that was set, less its undefined element, because the filing
  // drops that one.
  defined->deleteElem(OD_T("nothing"));
  OdGiGenericTexturePtr expected = OdGiGenericTexture::createObject();
  expected->setDefinition(defined.get());
  EXPECT_TRUE(back.texture()->equals(expected.get()));
  EXPECT_EQ(2.0, copy->luminance());
  EXPECT_TRUE(implOf(copy.get())->m_advanced);
}

// A source or colour method beyond a byte (a damaged round-trip record of an older save
// reads any 16-bit value) is filed as its low byte, and what follows the byte is what a reader
// takes it for: the record reads back whole, as the file name's or the colour's owner.
TEST_F(MaterialTest, SourcesAndMethodsBeyondAByteFileAsTheByteTheReaderSees)
{
  OdDbMaterialPtr material = addMaterial(OD_T("Damaged"));
  OdDbMaterialImpl* impl = implOf(material.get());
  // As 16 bits, -5887 is 0xE901, and its low byte is 1. The file name set next must therefore be
  // written, since the reader will look for one.
  impl->m_stored[kMaterialDiffuse].setSource(-5887);  // low byte 1: a file
  impl->m_stored[kMaterialDiffuse].setSourceFileName(OD_T("a.png"));
  // A procedural source with no texture behind it: the record must still have what the reader
  // expects there, and the texture comes back null.
  impl->m_stored[kMaterialSpecular].setSource(0x102);  // low byte 2: procedural, no texture
  impl->m_stored[kMaterialBump].setSource(0x100);      // low byte 0: the scene
  impl->m_ambient = overriding(0xC2112233);
  // The colour is filled first and the method damaged afterwards, so the value 0xC2112233 is still
  // there to be filed when the low byte says overriding.
  impl->m_ambient.setMethod(0x101);  // low byte 1: overriding
  impl->m_diffuse = overriding(0xC2445566);
  impl->m_diffuse.setMethod(0x100);  // low byte 0: inherited
  // The same material is written at each release, which works because writing leaves its damaged
  // values as they are.
  for (int version : {19, 21, 23, 27}) {
    SCOPED_TRACE(version);
    OdDbMaterialPtr back = throughDwg(material.get(), OdDbFiler::kFileFiler, version);
    const OdDbMaterialImpl* read = implOf(back.get());
    EXPECT_EQ(OdGiMaterialMap::kFile, read->m_stored[kMaterialDiffuse].source());
    EXPECT_EQ(OdString(OD_T("a.png")), read->m_stored[kMaterialDiffuse].sourceFileName());
    EXPECT_EQ(OdGiMaterialMap::kProcedural, read->m_stored[kMaterialSpecular].source());
    EXPECT_TRUE(read->m_stored[kMaterialSpecular].texture().isNull());
    EXPECT_EQ(OdGiMaterialMap::kScene, read->m_stored[kMaterialBump].source());
    EXPECT_EQ(OdGiMaterialColor::kOverride, read->m_ambient.method());
    EXPECT_EQ(0xC2112233u, read->m_ambient.color());
    EXPECT_EQ(OdGiMaterialColor::kInherit, read->m_diffuse.method());
    // What follows each map reads in place: the gloss and the opacity after them.
    EXPECT_EQ(impl->m_glossFactor, read->m_glossFactor);
    EXPECT_EQ(impl->m_refractionIndex, read->m_refractionIndex);
  }
}

TEST_F(MaterialTest, SaveKeepsWhatTheStreamCannotHoldInXrecordsAndLoadTakesItBack)
{
  OdDbMaterialPtr material = addMaterial(OD_T("Saved"));
  material->setSpecular(OdGiMaterialColor(), proceduralMap(marble().get()), 0.5);
  material->setDiffuse(OdGiMaterialColor(), proceduralMap(wood().get()));
  OdGiMaterialMap tiled;
  tiled.mapper().uTiling = 1;
  tiled.mapper().vTiling = 4;
  material->setBump(tiled);
  material->setFinalGather(1);
  OdDbMaterialImpl* impl = implOf(material.get());

  // From here on the stored maps hold what the stream can take, and the rest moves into xrecords
  // in the extension dictionary. The marble specular map turns into a file map without a texture.
  impl->prepareForSave(material.get(), 1, 29);
  EXPECT_EQ(OdGiMaterialMap::kFile, impl->m_stored[kMaterialSpecular].source());
  EXPECT_TRUE(impl->m_stored[kMaterialSpecular].texture().isNull());
  EXPECT_FALSE(impl->m_stored[kMaterialDiffuse].texture().isNull()) << "a wood diffuse map stays in 2007 streams";
  OdDbDictionaryPtr extension = material->extensionDictionary().openObject();
  ASSERT_FALSE(extension.isNull());
  EXPECT_FALSE(extension->has(OD_T("DIFFUSE")));
  OdDbXrecordPtr specular = OdDbXrecord::castFrom(extension->openAt(OD_T("SPECULAR")).get());
  ASSERT_FALSE(specular.isNull());
  OdResBufPtr chain = specular->rbChain();
  ASSERT_FALSE(chain.isNull());
  EXPECT_EQ(300, chain->restype());
  // The 77 is the map's source, 2 for procedural, and the 277 names the texture kind: 1 for
  // marble, where wood is 0.
  EXPECT_EQ(77, chain->next()->restype());
  EXPECT_EQ(2, chain->next()->getInt16());
  EXPECT_EQ(277, chain->next()->next()->restype());
  EXPECT_EQ(1, chain->next()->next()->getInt16());
  // The bump map has tilings 1 and 4, more than the stream's single value, so it gets a record.
  // The other one comes from the final gather setter, which is an advanced property.
  EXPECT_TRUE(extension->has(OD_T("BUMPTILE")));
  EXPECT_TRUE(extension->has(OD_T("ADVMATERIAL")));
  // The load below opens these objects again and removes records, so the read handles have to be
  // given up first.
  specular.release();
  extension.release();

  // The load takes each xrecord back; the tiling record, read, stays where the file had it
  // (under its handle, for the next save to write again).
  impl->m_working[kMaterialSpecular] = OdGiMaterialMap();
  impl->m_finalGather = 3;
  impl->m_advanced = false;
  impl->completeLoad(material.get(), 1, 29);
  OdGiMaterialMap back;
  OdGiMaterialColor color;
  double gloss = 0.0;
  material->specular(color, back, gloss);
  EXPECT_EQ(OdGiMaterialMap::kProcedural, back.source());
  ASSERT_FALSE(back.texture().isNull());
  EXPECT_TRUE(back.texture()->equals(marble().get()));
  material->bump(back);
  EXPECT_EQ(4, back.mapper().vTiling);
  EXPECT_EQ(1, material->finalGather());
  EXPECT_TRUE(impl->m_advanced);
  OdDbDictionaryPtr left = material->extensionDictionary().openObject();
  ASSERT_FALSE(left.isNull());
  // The specular and advanced records are gone once they have been read; the tiling record is the
  // single entry left.
  EXPECT_EQ(1u, left->numEntries());
  EXPECT_TRUE(left->has(OD_T("BUMPTILE")));
}

TEST_F(MaterialTest, SavesBefore2007KeepTheLaterPropertiesInTheRoundTripRecord)
{
  OdDbMaterialPtr material = addMaterial(OD_T("Old"));
  material->setDiffuse(OdGiMaterialColor(), proceduralMap(wood().get()));
  material->setReflectivity(0.25);
  // 5 is 4 + 1: two of the seven channels on.
  material->setChannelFlags(5);
  OdDbMaterialImpl* impl = implOf(material.get());
  impl->prepareForSave(material.get(), 1, 23);
  // Before 2007 the source alone is switched to a file map and the wood texture stays in the
  // stored map, unlike the specular map in the test above, which loses both.
  EXPECT_EQ(OdGiMaterialMap::kFile, impl->m_stored[kMaterialDiffuse].source());
  EXPECT_FALSE(impl->m_stored[kMaterialDiffuse].texture().isNull());

  // As a file before 2007 brings it back.
  impl->m_stored[kMaterialDiffuse] = OdGiMaterialMap();
  impl->m_reflectivity = 0.0;
  impl->m_channelFlags = 127;
  impl->completeLoad(material.get(), 1, 23);
  OdGiMaterialMap back;
  OdGiMaterialColor color;
  material->diffuse(color, back);
  EXPECT_EQ(OdGiMaterialMap::kProcedural, back.source());
  ASSERT_FALSE(back.texture().isNull());
  EXPECT_TRUE(back.texture()->equals(wood().get()));
  EXPECT_EQ(0.25, material->reflectivity());
  EXPECT_EQ(5, material->channelFlags());
  // The record has been used up, and the extension dictionary made for it goes as well.
  EXPECT_TRUE(material->extensionDictionary().isNull());

  // A chain that lacks its 94 keeps what came before and stays.
  OdDbXrecordPtr record = material->getOrCreateXrecord(OD_T("ACAD_XREC_ROUNDTRIP"));
  OdResBufPtr head = OdResBuf::newRb(102);
  head->setString(OD_T("MATERIAL"));
  OdResBufPtr translucence = OdResBuf::newRb(148);
  translucence->setDouble(0.5);
  OdResBufPtr stop = OdResBuf::newRb(282);
  stop->setInt8(1);
  // The chain runs 102, 148, 282, with no 94 between the last two. Only its head is handed to the
  // xrecord, so the links must be in place before that call.
  head->setNext(translucence.get());
  translucence->setNext(stop.get());
  record->setFromRbChain(head.get());
  // Closed before the load, which opens the record itself.
  record.release();
  impl->completeLoad(material.get(), 1, 23);
  EXPECT_EQ(0.5, material->translucence());
  // The 282 after the gap offered 1, but reading had stopped by then, so the mode stays 0 while
  // the translucence before the gap was taken.
  EXPECT_EQ(0, material->mode());
  EXPECT_FALSE(material->extensionDictionary().isNull());
}

}  // namespace
