// The colour object of colour books and the entities that show it: its colour and names
// through DWG and DXF of each release (2002 and older DWG in round-trip extended data), the
// binding of an entity's named colour, and a sample drawing with colour books read and saved.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbColorTestFile {

namespace
{
std::string narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out.push_back(char(text[i]));
  return out;
}

OdCmColor namedRed()
{
  OdCmColor color;
  color.setRGB(255, 0, 0);
  color.setNames(OdString(OD_T("Red")), OdString(OD_T("MyBook")));
  return color;
}

OdDbDictionaryPtr colorBook(OdDbDatabase* db)
{
  return OdDbDictionary::castFrom(db->getColorDictionaryId(true).openObject(OdDbObject::kForWrite).get());
}

// A colour object under its key in the drawing's colour dictionary.
OdDbObjectId addColorObject(OdDbDatabase* db, const OdCmColor& value)
{
  OdDbColorPtr color = OdDbColor::createObject();
  color->setColor(value);
  return colorBook(db)->setAt(value.bookAndColorName(), color.get());
}

OdDbLinePtr addLine(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  space->appendOdDbEntity(line.get());
  return line;
}

template <class T>
OdSmartPtr<T> openByHandle(OdDbDatabase* db, const OdDbHandle& handle, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdSmartPtr<T>(T::castFrom(db->idFromHandle(handle).openObject(mode).get()));
}

// Whether the object's "ACAD" extended data still holds a colour's round-trip block.
bool holdsRoundTripBlock(const OdDbObject* object)
{
  for (OdResBufPtr rb = object->xData(OdString(OD_T("ACAD"))); !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1000 && rb->getString() == OdString(OD_T("DBColXD"))) return true;
  return false;
}

std::string fileText(const std::string& path)
{
  return mc_read_file(path);
}

// The loaded objects of the drawing, loading those still waiting.
std::vector<OdDbObjectPtr> everyObject(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) { ids.push_back(OdDbObjectId(stub)); });
  std::vector<OdDbObjectPtr> objects;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    if (!object.isNull()) objects.push_back(object);
  }
  return objects;
}

// Each entity that shows a colour object, as "entity handle -> key of its colour".
std::vector<std::string> boundEntities(OdDbDatabase* db)
{
  std::vector<std::string> bound;
  for (const OdDbObjectPtr& object : everyObject(db)) {
    const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(object.get());
    if (!entity || entity->colorId().isNull()) continue;
    bound.push_back(narrow(entity->objectId().getHandle().ascii()) + " -> " + narrow(entity->color().bookAndColorName()));
  }
  return bound;
}

struct FileCase
{
  const char* name;
  int saveType;
  OdInt32 release;
  bool keepsColor;  // the file carries the colour object's colour
  bool keepsBinding;  // the entity's file form carries its colour object
};
const FileCase kFileCases[] = {
    {"DWG 2010", kDbSaveDwg, 29, true, true},
    {"DWG 2004", kDbSaveDwg, 25, true, true},
    {"DWG 2000, round-trip data", kDbSaveDwg, 23, true, true},
    {"text DXF 2010", kDbSaveDxf, 29, true, true},
    {"binary DXF 2004", kDbSaveBinaryDxf, 25, true, true},
    {"text DXF 2000, marker only", kDbSaveDxf, 23, false, false},
    {"DWG R14, round-trip data", kDbSaveDwg, 21, true, true},
    {"DWG R13, round-trip data", kDbSaveDwg, 19, true, true},
    {"text DXF R14, marker only", kDbSaveDxf, 21, false, false},
    {"binary DXF R13, marker only", kDbSaveBinaryDxf, 19, false, false},
};
}  // namespace

TEST_F(DxfWriterTest, ColourObjectKeepsItsColourAndNamesThroughEachFileForm)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  const OdDbObjectId colorId = addColorObject(db, namedRed());
  OdDbLinePtr line = addLine(db);
  line->setColor(namedRed());
  ASSERT_EQ(colorId, line->colorId());
  const OdDbHandle lineHandle = line->objectId().getHandle();
  line.release();
  const OdDbHandle colorHandle = colorId.getHandle();

  for (const FileCase& c : kFileCases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = dbSaveBytes(db, c.saveType, c.release);
    // The save leaves the drawing as it was: no round-trip block stays behind.
    {
      OdDbColorPtr kept = OdDbColor::castFrom(colorId.openObject(OdDbObject::kForRead).get());
      ASSERT_FALSE(kept.isNull());
      EXPECT_FALSE(holdsRoundTripBlock(kept.get()));
      EXPECT_EQ(namedRed(), kept->cmColor());
    }
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    OdDbColorPtr color = openByHandle<OdDbColor>(read->db(), colorHandle);
    ASSERT_FALSE(color.isNull());
    EXPECT_FALSE(holdsRoundTripBlock(color.get()));
    if (c.keepsColor) {
      EXPECT_EQ(namedRed(), color->cmColor());
      EXPECT_EQ(namedRed().color(), color->entityColor());
    } else {
      EXPECT_TRUE(color->cmColor().isByLayer());
    }
    OdDbLinePtr readLine = openByHandle<OdDbLine>(read->db(), lineHandle);
    ASSERT_FALSE(readLine.isNull());
    EXPECT_EQ(namedRed().color(), readLine->entityColor());
    if (c.keepsBinding) {
      EXPECT_EQ(color->objectId(), readLine->colorId());
      EXPECT_EQ(namedRed(), readLine->color());
    } else {
      // The colour object lost its colour: the line keeps its own and no colour object.
      EXPECT_TRUE(readLine->colorId().isNull());
    }
    // The line's round-trip data is taken back whole, and no second colour object is made.
    EXPECT_TRUE(readLine->xData(OdString(OD_T("ACAD"))).isNull());
    EXPECT_EQ(1u, colorBook(read->db())->numEntries());
  }
}

// What a save to 2000 and older gives an entity with a true colour: the flags, the packed
// colour and the key of its colour object, or "$$NoName$$" without one.
TEST_F(DxfWriterTest, TrueColourRoundTripBlockNamesTheColourObject)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  addColorObject(db, namedRed());
  OdDbLinePtr named = addLine(db);
  named->setColor(namedRed());
  ASSERT_FALSE(named->colorId().isNull());
  OdDbLinePtr plain = addLine(db);
  OdCmColor rgb;
  rgb.setRGB(255, 0, 0);
  plain->setColor(rgb);
  ASSERT_TRUE(plain->colorId().isNull());
  const OdInt16 index = OdInt16(OdCmColorValue::lookUpACI(255, 0, 0));
  struct Case
  {
    const char* name;
    OdDbLine* line;
    OdInt16 flags;
    const char* key;
  };
  const Case cases[] = {{"with a colour object", named.get(), OdInt16(index | 0xD200), "MyBook$Red"},
                        {"without", plain.get(), OdInt16(index | 0x9200), "$$NoName$$"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbObjectImpl::getImpl(c.line)->prepareForSave(c.line, kDbSaveDwg, 23);
    std::vector<std::string> items;
    for (OdResBufPtr rb = c.line->xData(OdString(OD_T("ACAD"))); !rb.isNull(); rb = rb->next()) {
      if (rb->restype() == 1000 || rb->restype() == 1001) items.push_back(narrow(rb->getString()));
      else if (rb->restype() == 1070) items.push_back(std::to_string(rb->getInt16()));
      else items.push_back(std::to_string(rb->getInt32()));
    }
    const std::vector<std::string> expected = {"ACAD", "RTTcAl", std::to_string(c.flags),
                                               std::to_string(OdInt32(rgb.color())), c.key};
    EXPECT_EQ(expected, items);
  }
}

// Loading a true-colour block that names a colour object the drawing lacks makes it with the
// block's colour and the key's names; one that the drawing holds is bound; a changed colour
// index keeps the changed colour.
TEST_F(DxfWriterTest, LoadedTrueColourBlockBindsOrMakesItsColourObject)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  source.addRegApp(OdString(OD_T("ACAD")));
  const OdDbObjectId red = addColorObject(db, namedRed());
  OdCmColor blue;
  blue.setRGB(0, 0, 255);
  blue.setNames(OdString(OD_T("Blue")), OdString(OD_T("MyBook")));
  struct Case
  {
    const char* name;
    OdCmColor color;
    bool indexChanged;
  };
  const Case cases[] = {{"held", namedRed(), false}, {"missing", blue, false}, {"index changed", blue, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbLinePtr line = addLine(db);
    const OdInt16 index = OdInt16(OdCmColorValue::lookUpACI(c.color.red(), c.color.green(), c.color.blue()));
    line->setColorIndex(c.indexChanged ? OdInt16(index == 3 ? 4 : 3) : index);
    OdResBufPtr packed = OdResBuf::newRb(1071);
    packed->setInt32(OdInt32(c.color.color()));
    OdResBufPtr head = odResBufChain({odResBufText(1001, OD_T("ACAD")), odResBufText(1000, OD_T("RTTcAl")),
                                      odResBufInt16(1070, OdInt16(index | 0xD200)), packed,
                                      odResBufText(1000, c.color.bookAndColorName())});
    ASSERT_EQ(eOk, line->setXData(head.get()));
    OdDbObjectImpl::getImpl(line.get())->completeLoad(line.get(), 0, 23);
    EXPECT_TRUE(line->xData(OdString(OD_T("ACAD"))).isNull());
    const OdDbObjectId entry = colorBook(db)->getAt(c.color.bookAndColorName());
    if (c.indexChanged) {
      EXPECT_TRUE(line->colorId().isNull());
      EXPECT_NE(c.color.color(), line->entityColor());
      continue;
    }
    ASSERT_FALSE(entry.isNull());
    if (c.color == namedRed()) {
      EXPECT_EQ(red, entry);
    }
    EXPECT_EQ(entry, line->colorId());
    EXPECT_EQ(c.color, line->color());
    OdDbColorPtr object = OdDbColor::castFrom(entry.openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(object.isNull());
    EXPECT_EQ(c.color, object->cmColor());
  }
  EXPECT_EQ(2u, colorBook(db)->numEntries());
}

TEST_F(DxfWriterTest, RoundTripBlockOfOldDwgIsTheColourAndItsKey)
{
  struct KeyCase
  {
    const char* name;
    OdString book;
    const char* key;
  };
  const KeyCase cases[] = {
      {"book and colour", OdString(OD_T("MyBook")), "MyBook$Red"},
      {"colour without a book", OdString(), "UNNAMED$Red"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    RealDb source;
    OdDbDatabase* db = source.db();
    OdCmColor value;
    value.setRGB(255, 0, 0);
    value.setNames(OdString(OD_T("Red")), c.book);
    const OdDbObjectId colorId = addColorObject(db, value);
    // What the save to 2000 gives the object before it is written.
    {
      OdDbObjectPtr object = colorId.openObject(OdDbObject::kForWrite);
      OdDbObjectImpl::getImpl(object.get())->prepareForSave(object.get(), kDbSaveDwg, 23);
      std::vector<std::string> items;
      for (OdResBufPtr rb = object->xData(OdString(OD_T("ACAD"))); !rb.isNull(); rb = rb->next()) {
        if (rb->restype() == 1000 || rb->restype() == 1001) items.push_back(std::to_string(rb->restype()) + " " + narrow(rb->getString()));
        else if (rb->restype() == 1070) items.push_back("1070 " + std::to_string(rb->getInt16()));
        else items.push_back(std::to_string(rb->restype()) + " " + std::to_string(rb->getInt32()));
      }
      const std::vector<std::string> expected = {"1001 ACAD", "1000 DBColXD", "1070 1",
                                                 "1071 " + std::to_string(OdInt32(value.color())),
                                                 std::string("1000 ") + c.key};
      EXPECT_EQ(expected, items);
      // The load takes exactly these items back and restores the colour from them.
      OdDbColor::castFrom(object.get())->setColor(OdCmColor());
      OdDbObjectImpl::getImpl(object.get())->completeLoad(object.get(), 0, 23);
      EXPECT_FALSE(holdsRoundTripBlock(object.get()));
      EXPECT_EQ(value, OdDbColor::castFrom(object.get())->cmColor());
      EXPECT_EQ(c.book, OdDbColor::castFrom(object.get())->cmColor().bookName());
    }
  }
}

TEST_F(DxfWriterTest, EntityKeepsOnlyAColourObjectThatShowsItsOwnColour)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  OdDbLinePtr first = addLine(db);
  // A true colour with a name makes its colour object when the drawing has none.
  first->setColor(namedRed());
  const OdDbObjectId made = colorBook(db)->getAt(OdString(OD_T("MyBook$Red")));
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made, first->colorId());
  OdDbColorPtr madeColor = OdDbColor::castFrom(made.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(madeColor.isNull());
  EXPECT_EQ(namedRed(), madeColor->cmColor());
  madeColor.release();

  // The same name with another value: the entity keeps its value and no colour object.
  OdCmColor other = namedRed();
  other.setRGB(0, 0, 255);
  other.setNames(OdString(OD_T("Red")), OdString(OD_T("MyBook")));
  OdDbLinePtr second = addLine(db);
  second->setColor(other);
  EXPECT_TRUE(second->colorId().isNull());
  EXPECT_EQ(other.color(), second->entityColor());

  // An index colour drops the colour object; giving the id back takes the object's colour.
  first->setColorIndex(3);
  EXPECT_TRUE(first->colorId().isNull());
  first->setColorId(made);
  EXPECT_EQ(made, first->colorId());
  EXPECT_EQ(namedRed().color(), first->entityColor());
  EXPECT_EQ(namedRed(), first->color());

  // Outside a drawing nothing is bound.
  OdDbLinePtr loose = OdDbLine::createObject();
  loose->setColor(namedRed());
  EXPECT_TRUE(loose->colorId().isNull());
  EXPECT_EQ(namedRed().color(), loose->entityColor());
}

TEST_F(DxfWriterTest, DxfNamedColourOfAnotherValueThanItsColourObjectStaysUnbound)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  addColorObject(db, namedRed());
  OdDbLinePtr line = addLine(db);
  line->setColor(namedRed());
  ASSERT_FALSE(line->colorId().isNull());
  const OdDbHandle lineHandle = line->objectId().getHandle();
  line.release();

  std::string text = dxfSave(db, 29, false);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  // The entities come before the objects: the entity's name is bound after the file is read.
  const size_t name = text.find("\n430\nMyBook$Red\n", text.find("ENTITIES"));
  ASSERT_NE(std::string::npos, name) << "the line's colour name";
  ASSERT_LT(name, text.find("OBJECTS"));
  {
    std::unique_ptr<RealDb> read = dbReadBytes(text);
    ASSERT_NE(nullptr, read);
    OdDbLinePtr bound = openByHandle<OdDbLine>(read->db(), lineHandle);
    ASSERT_FALSE(bound.isNull());
    EXPECT_FALSE(bound->colorId().isNull());
    EXPECT_EQ(namedRed(), bound->color());
  }
  // The true colour's value is the line before the name.
  const size_t value = text.rfind('\n', name - 1) + 1;
  ASSERT_EQ("420\n", text.substr(text.rfind('\n', value - 2) + 1, 4));
  text.replace(value, name - value, std::to_string(0x0000FF));
  std::unique_ptr<RealDb> read = dbReadBytes(text);
  ASSERT_NE(nullptr, read);
  OdDbLinePtr unbound = openByHandle<OdDbLine>(read->db(), lineHandle);
  ASSERT_FALSE(unbound.isNull());
  EXPECT_TRUE(unbound->colorId().isNull());
  OdCmColor blue;
  blue.setRGB(0, 0, 255);
  EXPECT_EQ(blue.color(), unbound->entityColor());
}

TEST_F(DxfWriterTest, SampleWithColourBooksKeepsItsColourObjectsAndBindingsThroughDxfAndDwg)
{
  MC_REQUIRE_DATA();
  for (const char* file :
       {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "dxf/binary/sample_AC1024_binary.dxf"}) {
    SCOPED_TRACE(file);
    const std::string path = mc_data_path(file);
    const std::string bytes = fileText(path);
    if (bytes.empty()) GTEST_SKIP() << path << " absent";
    int code = 0;
    std::unique_ptr<RealDb> sample = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, sample) << "code " << code;
    // The drawing's colour book entry and the circle drawn in it.
    OdDbColorPtr ral = openByHandle<OdDbColor>(sample->db(), OdDbHandle(0x996));
    ASSERT_FALSE(ral.isNull());
    EXPECT_EQ(OdString(OD_T("RAL 1006")), ral->cmColor().colorName());
    EXPECT_EQ(OdString(OD_T("RAL CLASSIC")), ral->cmColor().bookName());
    const OdCmColor ralColor = ral->cmColor();
    std::vector<std::string> bound;
    try {
      bound = boundEntities(sample->db());
    } catch (const OdError& e) {
      FAIL() << "OdError " << e.code() << " opening the objects";
    }
    EXPECT_NE(bound.end(), std::find(bound.begin(), bound.end(), std::string("99F -> RAL CLASSIC$RAL 1006")));

    const OdUInt32 circleColor = openByHandle<OdDbEntity>(sample->db(), OdDbHandle(0x99F))->entityColor();
    for (const FileCase& c : kFileCases) {
      SCOPED_TRACE(c.name);
      std::string saved;
      try {
        saved = dbSaveBytes(sample->db(), c.saveType, c.release);
      } catch (const OdError& e) {
        ADD_FAILURE() << "OdError " << e.code() << " saving";
        continue;
      }
      std::unique_ptr<RealDb> again = dbReadBytes(saved, &code);
      ASSERT_NE(nullptr, again) << "code " << code;
      OdDbColorPtr kept = openByHandle<OdDbColor>(again->db(), OdDbHandle(0x996));
      ASSERT_FALSE(kept.isNull());
      if (c.keepsColor) {
        EXPECT_EQ(ralColor, kept->cmColor());
      }
      OdDbEntityPtr circle = openByHandle<OdDbEntity>(again->db(), OdDbHandle(0x99F));
      ASSERT_FALSE(circle.isNull());
      EXPECT_EQ(circleColor, circle->entityColor());
      circle.release();
      try {
        EXPECT_EQ(c.keepsBinding ? bound : std::vector<std::string>(), boundEntities(again->db()));
      } catch (const OdError& e) {
        FAIL() << "OdError " << e.code() << " opening the objects read back";
      }
      // DXF of R14 and older holds the colour dictionary's keys shortened (upper case, blanks
      // as "_") with no record of the full ones: the reading finds the file's colour object
      // under the short form of the circle's key and gives it the full key back, so that the
      // book holds one colour object of the name.
      OdDbDictionaryPtr book = colorBook(again->db());
      EXPECT_EQ(kept->objectId(), book->getAt(OdString(OD_T("RAL CLASSIC$RAL 1006"))));
      EXPECT_TRUE(book->getAt(OdString(OD_T("RAL_CLASSIC$RAL_1006"))).isNull());
      EXPECT_EQ(1u, book->numEntries());
    }
  }
}

// A colour object under the short form of a named colour's key (as R14 and older DXF file it):
// the binding takes it, under its full key again, when it has the key's names or none (those
// files keep neither colour nor names); one with other names stays, and the binding makes its
// own colour object.
TEST_F(DxfWriterTest, BindingFindsAColourObjectUnderTheShortFormOfTheKey)
{
  const struct
  {
    const char* name;
    const OdChar* colorName;  // of the object under the short key; empty: none
    const OdChar* bookName;
    bool taken;
  } cases[] = {
      {"the key's own names", OD_T("Red Tone"), OD_T("My Book"), true},
      {"no names", OD_T(""), OD_T(""), true},
      {"other names", OD_T("Blue Tone"), OD_T("My Book"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RealDb source;
    OdDbDatabase* db = source.db();
    OdCmColor named;
    named.setRGB(200, 10, 10);
    named.setNames(OdString(OD_T("Red Tone")), OdString(OD_T("My Book")));
    const OdString key = named.bookAndColorName();
    const OdString shortKey(OD_T("MY_BOOK$RED_TONE"));
    OdCmColor filed = named;
    filed.setNames(OdString(c.colorName), OdString(c.bookName));
    OdDbColorPtr color = OdDbColor::createObject();
    color->setColor(filed);
    const OdDbObjectId filedId = colorBook(db)->setAt(shortKey, color.get());
    color.release();

    OdDbLinePtr line = addLine(db);
    line->setColor(named);
    OdDbDictionaryPtr book = colorBook(db);
    EXPECT_EQ(1u + (c.taken ? 0u : 1u), book->numEntries());
    EXPECT_EQ(c.taken, book->getAt(key) == filedId);
    EXPECT_EQ(!c.taken, book->getAt(shortKey) == filedId);
    // The line shows the colour object found or made whose colour is its own.
    EXPECT_EQ(book->getAt(key), line->colorId());
  }
}

// A reader holding the colour object open does not stop a save to 2000, and the file still
// carries the colour.
TEST_F(DxfWriterTest, SaveTo2000GoesThroughWhileAColourObjectIsOpenForRead)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  const OdDbObjectId colorId = addColorObject(db, namedRed());
  OdDbColorPtr held = OdDbColor::castFrom(colorId.openObject(OdDbObject::kForRead).get());
  ASSERT_FALSE(held.isNull());
  for (int round = 0; round < 2; ++round) {
    const FileCase& c = kFileCases[2];
    SCOPED_TRACE(std::string(c.name) + ", save " + std::to_string(round + 1));
    std::string bytes;
    try {
      bytes = dbSaveBytes(db, c.saveType, c.release);
    } catch (const OdError& e) {
      FAIL() << "OdError " << e.code() << " saving";
    }
    EXPECT_FALSE(held->isWriteEnabled());
    EXPECT_FALSE(holdsRoundTripBlock(held.get()));
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_NE(nullptr, read) << "code " << code;
    OdDbColorPtr color = openByHandle<OdDbColor>(read->db(), colorId.getHandle());
    ASSERT_FALSE(color.isNull());
    EXPECT_EQ(namedRed(), color->cmColor());
  }
}

}  // namespace odDbColorTestFile
}  // namespace
