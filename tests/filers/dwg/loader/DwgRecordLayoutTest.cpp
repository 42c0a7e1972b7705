// Record layouts that an independent reader checks and our own reading took leniently: the
// extra styles of the dimension-style table (R2000 and later) and the extension dictionary
// flag of 2004 and later records.
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbProxyData.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbDimStyleTableImpl.h"
#include "filers/dwg/OdDwgProxyFiler.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/filers/dwg/loader/DwgStrictCheck.h"
#include "tests/support/test_data.h"

namespace
{
// The handles of the extra styles of the drawing's dimension-style table.
std::vector<OdUInt64> extraStyles(OdDbDatabase* db)
{
  std::vector<OdUInt64> handles;
  OdDbObjectPtr table = db->getDimStyleTableId().openObject();
  if (table.isNull()) return handles;
  for (const OdDbObjectId& id : static_cast<OdDbDimStyleTableImpl*>(OdDbObjectImpl::getImpl(table.get()))->m_extraIds)
    handles.push_back(id.isNull() ? 0 : OdUInt64(id.getHandle()));
  return handles;
}

// A proxy record standing alone: only its version word matters to the proxy filer.
struct VersionRecord : OdProxyStuff
{
  OdDbObjectPtr openOwnObject() const override { return OdDbObjectPtr(); }
};

// The common fields of the line as a file filer of the release writes them: the data bits
// and the references.
struct Filed
{
  OdUInt32 bits = 0;
  std::vector<std::pair<OdDbObjectId, OdInt32>> references;
};

Filed fileFields(OdDbDatabase* db, const OdDbObject* object, OdInt32 release)
{
  VersionRecord record;
  record.m_versionWord = OdUInt32(release);
  OdStaticRxObject<OdDwgProxyFiler> filer(db, &record);
  OdBinaryData data;
  filer.openForWrite(data, nullptr);
  object->OdDbObject::writeDwgFields(&filer);
  Filed filed;
  filed.references = filer.references();
  filer.end(&filed.bits);
  return filed;
}
}  // namespace

// The R2000 sample's table lists four extra styles (its DXF form has 71 = 4 and four 340
// groups): read strictly, the table's record is used exactly, and every save of R2000 and later
// keeps the styles (before, the count was neither read nor written and the record's last byte
// and handles went unread).
TEST_F(DwgWriterTest, DimStyleTableKeepsItsExtraStylesFromR2000On)
{
  MC_REQUIRE_DATA();
  DwgBytes bytes = dwgFileBytes(mc_data_path("dwg/r2000/sample_AC1015.dwg"));
  ASSERT_FALSE(bytes.empty());
  RealDb loaded(false);
  std::vector<DwgStrictMismatch> mismatches;
  ASSERT_EQ(eOk, dwgStrictLoad(loaded.db(), bytes, mismatches));
  for (const DwgStrictMismatch& m : mismatches) ADD_FAILURE() << m.className << " " << m.part << " " << m.bitsLeft;
  const std::vector<OdUInt64> styles = extraStyles(loaded.db());
  ASSERT_EQ(4u, styles.size());
  for (OdInt32 release : {21, 23, 25, 27, 29}) {
    SCOPED_TRACE(release);
    DwgBytes saved = dwgSave(loaded.db(), release);
    RealDb again(false);
    std::vector<DwgStrictMismatch> back;
    ASSERT_EQ(eOk, dwgStrictLoad(again.db(), saved, back));
    EXPECT_TRUE(back.empty());
    // R14 has no place for them.
    EXPECT_EQ(release <= 21 ? std::vector<OdUInt64>() : styles, extraStyles(again.db()));
  }
}

// From 2004 on a flag says that a record has no extension dictionary. A dictionary that was
// made and erased is none: the record is the one of an object that never had one (before, the
// flag said "present" and a null reference followed).
TEST_F(DwgWriterTest, ErasedExtensionDictionaryIsFiledAsNone)
{
  RealDb rdb;
  OdDbLinePtr plain = OdDbLine::createObject();
  OdDbLinePtr released = OdDbLine::createObject();
  rdb.add(plain.get(), rdb.db()->getModelSpaceId());
  rdb.add(released.get(), rdb.db()->getModelSpaceId());
  released->createExtensionDictionary();
  OdDbObjectPtr dictionary = released->extensionDictionary().openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(dictionary.isNull());
  dictionary->erase();
  dictionary.release();
  for (OdInt32 release : {25, 27, 29}) {
    SCOPED_TRACE(release);
    const Filed a = fileFields(rdb.db(), plain.get(), release);
    const Filed b = fileFields(rdb.db(), released.get(), release);
    EXPECT_EQ(a.bits, b.bits);
    ASSERT_EQ(a.references.size(), b.references.size());
  }
}
