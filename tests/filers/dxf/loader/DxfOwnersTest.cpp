// Objects a DXF names without their owner get it on loading, so that a save names it: the
// entries of an R13 file's dictionaries (R13 DXF gives an object's owner only among its
// reactors) belong to their dictionaries, and the definition reactor that an image holds,
// written with a null owner by the file, belongs to the image.
#include <memory>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbHandle.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/objects/OdDbDictionary.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"
#include "runtime/OdAnsiString.h"

namespace
{
OdDbObjectId idOf(OdDbDatabase* db, const char* handle)
{
  return db->idFromHandle(OdDbHandle(std::stoull(handle, nullptr, 16)));
}
}  // namespace

TEST_F(DxfWriterTest, EntriesOfAnR13FilesDictionariesBelongToTheirDictionaries)
{
  MC_REQUIRE_DATA();
  const std::string relative = "dxf/ascii/r13/v.dxf";
  int code = 0;
  std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(mc_data_path(relative)), &code);
  MC_REQUIRE_LOADED(relative, drawing != nullptr, "code " + std::to_string(code));
  OdDbDatabase* db = drawing->db();
  // The file's named-objects dictionary (C) holds D, 1A and 22; 1A holds the multiline style
  // 1B and 22 the dictionary variable 23: none of them has an owner group.
  const struct
  {
    const char* entry;
    const char* owner;
  } expected[] = {{"D", "C"}, {"1A", "C"}, {"22", "C"}, {"1B", "1A"}, {"23", "22"}};
  for (const auto& row : expected) {
    SCOPED_TRACE(row.entry);
    OdDbObjectPtr entry = idOf(db, row.entry).openObject();
    ASSERT_FALSE(entry.isNull());
    EXPECT_EQ(idOf(db, row.owner), entry->ownerId());
  }
  // Every entry of every dictionary the named-objects dictionary reaches has its owner.
  std::vector<OdDbObjectId> walk{db->getNamedObjectsDictionaryId()};
  for (size_t i = 0; i < walk.size(); ++i) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(walk[i].openObject().get());
    if (dictionary.isNull()) continue;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
      OdDbObjectPtr entry = it->objectId().openObject();
      if (entry.isNull()) continue;
      EXPECT_EQ(walk[i], entry->ownerId()) << OdAnsiString(it->name(), 0).c_str();
      walk.push_back(it->objectId());
    }
  }
  EXPECT_GE(walk.size(), 6u);
}

TEST_F(DxfWriterTest, AnImagesDefinitionReactorReadWithoutAnOwnerBelongsToTheImage)
{
  MC_REQUIRE_DATA();
  const std::string relative = "dxf/ascii/r2000/images.dxf";
  int code = 0;
  std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(mc_data_path(relative)), &code);
  MC_REQUIRE_LOADED(relative, drawing != nullptr, "code " + std::to_string(code));
  OdDbDatabase* db = drawing->db();
  // Images 12E and 130 hold the reactors 12F and 131; the file gives 131 the owner 0.
  for (const char* image : {"12E", "130"}) {
    SCOPED_TRACE(image);
    OdDbRasterImagePtr picture = OdDbRasterImage::castFrom(idOf(db, image).openObject().get());
    ASSERT_FALSE(picture.isNull());
    OdDbObjectPtr reactor = picture->definitionReactorId().openObject();
    ASSERT_FALSE(reactor.isNull());
    EXPECT_EQ(picture->objectId(), reactor->ownerId());
  }
}
