// Result-buffer items through a DWG filer: every value kind written and read back, ids
// resolved in the filer's database, codes without a value kind.
#include <gtest/gtest.h>
#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbResBufDwg.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/support/LargestReadFiler.h"

namespace {
class ResBufDwgTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    odDbCoreInit();
    if (!OdResBuf::desc()) OdResBuf::rxInit();
  }
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    filer = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    filer->setDatabase(db.get());
  }
  OdResBufPtr roundTrip(const OdResBufPtr& item)
  {
    filer->seek(0, 0);
    odDbDwgOutResBuf(filer.get(), item.get());
    OdUInt64 end = filer->tell();
    filer->seek(0, 0);
    OdResBufPtr back = odDbReadResBuf(filer.get());
    EXPECT_EQ(end, filer->tell()) << item->restype();
    EXPECT_EQ(item->restype(), back->restype());
    return back;
  }
  OdDbDatabasePtr db;
  OdSmartPtr<OdDbMemoryCopyFiler> filer;
};

OdResBufPtr rb(int code) { return OdResBuf::newRb(code); }

TEST_F(ResBufDwgTest, ValuesOfEveryKindComeBack)
{
  OdResBufPtr s = rb(1), n = rb(6), x = rb(1003), b = rb(290), i8 = rb(280), i16 = rb(70), i32 = rb(90),
              d = rb(40), a = rb(50), p = rb(10), h = rb(320), i64 = rb(160);
  s->setString(OdString(OD_T("text")));
  n->setString(OdString(OD_T("CONTINUOUS")));
  x->setString(OdString(OD_T("0")));
  b->setBool(true);
  i8->setInt8(-7);
  i16->setInt16(-1234);
  i32->setInt32(123456789);
  d->setDouble(2.5);
  a->setDouble(0.75);
  p->setPoint3d(OdGePoint3d(1, 2, 3));
  h->setHandle(0x1234567890ULL);
  i64->setInt64(-5000000000LL);
  for (const OdResBufPtr& item : {s, n, x, b, i8, i16, i32, d, a, p, h, i64}) {
    OdResBufPtr back = roundTrip(item);
    EXPECT_TRUE(item->isValueEqual(back.get())) << item->restype();
  }
}

TEST_F(ResBufDwgTest, HandleTextGoesAsAReferenceAndComesBackAsTheId)
{
  OdDbObjectId target = db->idFromHandle(OdDbHandle(0x1F), true);
  OdResBufPtr item = rb(5);
  item->setHandle(0x1F);
  OdResBufPtr back = roundTrip(item);
  EXPECT_EQ(target, back->getObjectId(db.get()));
  OdResBufPtr owner = rb(360);
  owner->setHandle(0x1F);
  EXPECT_EQ(target, roundTrip(owner)->getObjectId(db.get()));
}

TEST_F(ResBufDwgTest, ColoursAndEmptyBinaryChunks)
{
  OdResBufPtr color = rb(5011);
  OdCmColor c;
  c.setRGB(10, 20, 30);
  color->setColor(c);
  EXPECT_EQ(c.color(), roundTrip(color)->getColor().color());

  OdResBufPtr chunk = rb(310);
  chunk->setBinaryChunk(OdBinaryData());
  filer->seek(0, 0);
  odDbDwgOutResBuf(filer.get(), chunk.get());
  EXPECT_EQ(2u + 4u, filer->tell());
  EXPECT_EQ(0u, roundTrip(chunk)->getBinaryChunk().size());
  OdBinaryData bytes;
  bytes.append(1);
  bytes.append(2);
  bytes.append(3);
  chunk->setBinaryChunk(bytes);
  EXPECT_EQ(bytes, roundTrip(chunk)->getBinaryChunk());
}

TEST_F(ResBufDwgTest, CodesWithoutValueKind)
{
  OdResBufPtr none = rb(-3);
  filer->seek(0, 0);
  odDbDwgOutResBuf(filer.get(), none.get());
  EXPECT_EQ(2u, filer->tell());
  roundTrip(none);

  OdResBufPtr unknown = rb(2000);
  filer->seek(0, 0);
  odDbDwgOutResBuf(filer.get(), unknown.get());
  EXPECT_EQ(2u, filer->tell());
  filer->seek(0, 0);
  try {
    odDbReadResBuf(filer.get());
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidGroupCode, e.code());
  }
}

namespace {
// A memory filer of the reference-translating kind, through which an xrecord that translates
// its references files its items one by one.
class TranslatingFiler : public LargestReadFiler<OdDbMemoryCopyFiler>
{
public:
  FilerType filerKind() const override { return kIdXlateFiler; }
};
}  // namespace

// A binary chunk whose count is beyond what the stream holds is refused before its bytes are
// asked for, by the core's reader and where the object model reads items: an xrecord that
// translates its references reading them from a translating filer.
TEST_F(ResBufDwgTest, ABinaryCountBeyondTheStreamIsRefusedBeforeItIsRead)
{
  struct Case
  {
    const char* reader;
    OdInt32 count;
  };
  const Case cases[] = {{"core", 1000}, {"core", 0x7FFFFFF0}, {"xrecord", 1000}, {"xrecord", 0x7FFFFFF0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + " " + std::to_string(c.count));
    const bool core = std::string(c.reader) == "core";
    OdSmartPtr<LargestReadFiler<OdDbMemoryCopyFiler>> copying =
        OdRxObjectImpl<LargestReadFiler<OdDbMemoryCopyFiler>>::createObject();
    OdSmartPtr<TranslatingFiler> translating = OdRxObjectImpl<TranslatingFiler>::createObject();
    LargestReadFiler<OdDbMemoryCopyFiler>* damaged = core ? copying.get() : translating.get();
    damaged->setDatabase(db.get());
    OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
    xrecord->setXlateReferences(true);
    if (!core) {
      // The fields before the items, as an empty xrecord writes them, without its items.
      OdDbXrecord::createObject()->OdDbObject::writeDwgFields(damaged);
    }
    damaged->writeInt16(310);
    damaged->writeInt32(c.count);
    const OdUInt8 some[4] = {1, 2, 3, 4};
    damaged->writeBytes(some, 4);
    damaged->seek(0, 0);
    OdResult code = eOk;
    try {
      if (core) odDbReadResBuf(damaged);
      else code = xrecord->readDwgFields(damaged);
    } catch (const OdError& e) {
      code = e.code();
    }
    EXPECT_EQ(eObjectImproperlyRead, code);
    EXPECT_LE(damaged->largestRead, 4u);
  }
}

}  // namespace
