// Saving the multiline styles of a database to a library file and loading them back by name
// pattern, with the three duplicate modes and a UTF-8 mark.
#include <gtest/gtest.h>
#include <string>
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbMlineStyleFiles.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace {
// The database module started (it registers the style class); each test database is a new
// real drawing.
class MlineLibrary : public CoreModuleTest
{
protected:
  static OdDbObjectId addStyle(FakeDatabase& fake, const OdString& name, const OdString& description)
  {
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->setName(name);
    style->setDescription(description);
    OdDbObjectPtr dict = fake.db()->getMLineStyleDictionaryId(true).openObject(OdDbObject::kForWrite);
    return static_cast<OdDbDictionary*>(dict.get())->setAt(name, style.get());
  }
  static std::string save(FakeDatabase& fake)
  {
    OdMemoryStreamPtr memory = OdMemoryStream::createNew();
    odDbSaveMlineStyleFile(fake.db(), memory.get());
    std::string bytes(size_t(memory->length()), '\0');
    memory->seek(0, kOdSeekFromStart);
    if (!bytes.empty()) memory->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }
  static void load(FakeDatabase& fake, const std::string& bytes, const OdString& pattern, int mode)
  {
    OdMemoryStreamPtr memory = OdMemoryStream::createNew();
    memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
    memory->seek(0, kOdSeekFromStart);
    odDbLoadMlineStyleFile(fake.db(), pattern, memory.get(), mode);
  }
  // Name and description of every stored style, in insertion order.
  static std::string contents(FakeDatabase& fake)
  {
    std::string out;
    OdDbObjectPtr object = fake.db()->getMLineStyleDictionaryId(true).openObject();
    OdDbDictionary* dict = static_cast<OdDbDictionary*>(object.get());
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
      OdDbMlineStylePtr style(static_cast<OdDbMlineStyle*>(it->getObject().get()));
      out += narrow(it->name()) + "=" + narrow(style->name()) + "/" + narrow(style->description()) + ";";
    }
    return out;
  }
};

TEST_F(MlineLibrary, SavedStylesLoadBackByPatternAndDuplicateMode)
{
  std::string bytes;
  {
    FakeDatabase source;
    addStyle(source, OD_T("ALPHA"), OD_T("first one   "));
    addStyle(source, OD_T("BETA"), OD_T("second"));
    bytes = save(source);
    // Loading the file back into the same database with "keep" changes nothing.
    const std::string before = contents(source);
    load(source, bytes, OD_T("*"), kOdDbMlineStyleKeep);
    EXPECT_EQ(before, contents(source));
  }
  ASSERT_EQ(0u, bytes.find("MLSTYLE\r\n"));
  EXPECT_NE(std::string::npos, bytes.find("0\r\nMLSTYLE\r\n"));
  EXPECT_EQ(bytes.size() - 3, bytes.rfind("0\r\n"));

  {
    FakeDatabase target;
    load(target, bytes, OD_T("*"), kOdDbMlineStyleKeep);
    // Trailing blanks of the description are gone; the new drawing's own style stays.
    EXPECT_EQ("Standard=Standard/;ALPHA=ALPHA/first one;BETA=BETA/second;", contents(target));
  }
  {
    FakeDatabase target;
    load(target, std::string("\xEF\xBB\xBF") + bytes, OD_T("beta"), kOdDbMlineStyleKeep);
    EXPECT_EQ("Standard=Standard/;BETA=BETA/second;", contents(target));
  }
  {
    FakeDatabase target;
    OdDbObjectId existing = addStyle(target, OD_T("ALPHA"), OD_T("old"));
    load(target, bytes, OD_T("ALPHA"), kOdDbMlineStyleReplace);
    EXPECT_EQ("Standard=Standard/;ALPHA=ALPHA/first one;", contents(target));
    OdDbObjectPtr dict = target.db()->getMLineStyleDictionaryId(false).openObject();
    EXPECT_EQ(existing, static_cast<OdDbDictionary*>(dict.get())->getAt(OD_T("ALPHA")));
    try {
      load(target, bytes, OD_T("*"), kOdDbMlineStyleRefuse);
      ADD_FAILURE() << "a duplicate name was accepted";
    } catch (const OdError_DuplicateRecordName&) {
    }
  }
}

}  // namespace
