// Block representation data and the dynamic-block purge preventer: left unregistered by the
// database module, registered by their own routines (base first) with their class data; the
// representation data's DWG and DXF forms (70 and 340 in any order, the marker required); the
// preventer's block reference hidden from purges, its DXF without a block id and its reading
// that takes the block owning its dictionary.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbBlockRepresentationData.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDynamicBlockPurgePreventer.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/support/ErrorCodeOf.h"

namespace
{
namespace blockRepresentationDataTestFile
{
// Registers the two classes by hand around each test and exercises them inside a new drawing. The
// base class files a version and a block id in both formats, while the derived preventer leaves
// the block out of purge filing and DXF. On reading DXF the preventer finds its block through the
// owner of the dictionary that holds it. The fixture owns the drawing, and objects made through
// added() belong to it, so it has to go before the classes are unregistered.
std::string handleText(const OdDbObjectId& id)
{
  OdString hex = id.getHandle().ascii();
  std::string out;
  for (int i = 0; i < hex.getLength(); ++i) out += char(hex[i]);
  return out;
}

class BlockRepresentationDataTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure in the base SetUp does not stop this one by itself.
    if (HasFatalFailure()) return;
    // The module leaves both classes out.
    ASSERT_EQ(nullptr, OdDbBlockRepresentationData::desc());
    ASSERT_EQ(nullptr, OdDbDynamicBlockPurgePreventer::desc());
    // The parent is registered first, because the preventer's descriptor names it as its parent
    // class.
    OdDbBlockRepresentationData::rxInit();
    OdDbDynamicBlockPurgePreventer::rxInit();
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // The drawing holds objects of both classes, so it is released while their descriptors still
    // exist.
    drawing.reset();
    // Unregistering a class twice raises an error. A test may already have removed the preventer,
    // and SetUp may have stopped before registering either class, hence the checks. The derived
    // class leaves before its parent.
    if (OdDbDynamicBlockPurgePreventer::desc()) OdDbDynamicBlockPurgePreventer::rxUninit();
    if (OdDbBlockRepresentationData::desc()) OdDbBlockRepresentationData::rxUninit();
    DbModuleTest::TearDown();
  }
  template <class T>
  OdSmartPtr<T> added()
  {
    OdSmartPtr<T> object = T::createObject();
    drawing->add(object.get());
    return object;
  }
  std::unique_ptr<TestDatabase> drawing;
};

TEST_F(BlockRepresentationDataTest, TheClassesRegisterWithTheirDataOnce)
{
  const struct
  {
    const OdRxClass* cls;
    const char *name, *dxf, *parent;
    OdUInt32 maintenance;
  } rows[] = {
      {OdDbBlockRepresentationData::desc(), "AcDbBlockRepresentationData", "ACDB_BLOCKREPRESENTATION_DATA",
       "AcDbObject", 58},
      {OdDbDynamicBlockPurgePreventer::desc(), "AcDbDynamicBlockPurgePreventer",
       "ACDB_DYNAMICBLOCKPURGEPREVENTER_VERSION", "AcDbBlockRepresentationData", 61},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(nullptr, row.cls);
    EXPECT_EQ(OdString(row.name), row.cls->getClassName());
    EXPECT_EQ(OdString(row.dxf), row.cls->getDxfClassName());
    EXPECT_EQ(OdString(row.parent), row.cls->getParentClass()->getClassName());
    EXPECT_EQ(OdString("ObjectDBX Classes"), row.cls->getApplicationName());
    OdUInt32 maintenance = 0;
    EXPECT_EQ(25u, row.cls->getDwgVersion(&maintenance));
    EXPECT_EQ(row.maintenance, maintenance);
    EXPECT_EQ(1153u, row.cls->getProxyFlags());
  }
  // A second registration raises an error instead of replacing the descriptor.
  EXPECT_EQ(int(eExtendedError), errorCodeOf([] { OdDbBlockRepresentationData::rxInit(); }));
  // The first removal succeeds and the second raises; TearDown then finds no descriptor and skips
  // this class.
  OdDbDynamicBlockPurgePreventer::rxUninit();
  EXPECT_EQ(int(eNotInitializedYet), errorCodeOf([] { OdDbDynamicBlockPurgePreventer::rxUninit(); }));
}

TEST_F(BlockRepresentationDataTest, RepresentationDataFilesVersionAndBlock)
{
  OdDbBlockRepresentationDataPtr data = added<OdDbBlockRepresentationData>();
  EXPECT_EQ(1, data->version());
  EXPECT_TRUE(data->blockId().isNull());
  // A null block is still written, as handle 0, so the 340 group is present in the output.
  EXPECT_EQ("100\nAcDbBlockRepresentationData\n 70\n     1\n340\n0\n",
            dxfFieldsFrom(data.get(), "AcDbBlockRepresentationData"));

  // Model space exists in a new drawing, which makes it a ready block to refer to.
  const OdDbObjectId block = drawing->database()->getModelSpaceId();
  data->setBlockId(block);
  for (const int version : {19, 23, 29}) {
    SCOPED_TRACE(version);
    OdDbBlockRepresentationDataPtr back = added<OdDbBlockRepresentationData>();
    ASSERT_EQ(eOk, readFileBitsInto(data.get(), back.get(), version));
    EXPECT_EQ(block, back->blockId());
    EXPECT_EQ(1, back->version());
  }
  // DXF groups in either order; the marker is required.
  OdDbBlockRepresentationDataPtr back = added<OdDbBlockRepresentationData>();
  // Here 340 comes before 70, and the unknown group 1 is skipped with its value. The handle goes
  // in as hexadecimal text, the form DXF uses.
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbBlockRepresentationData\n340\n" + handleText(block) +
                                                   "\n 70\n     3\n 1\nskipped\n"));
  EXPECT_EQ(block, back->blockId());
  EXPECT_EQ(3, back->version());
  EXPECT_EQ(eBadDxfSequence, readDxfFieldsText(back.get(), " 70\n     4\n"));
  // The version is still 3 and not 4: the missing marker stops the reading before group 70 is
  // taken.
  EXPECT_EQ(3, back->version());
}

TEST_F(BlockRepresentationDataTest, ThePreventerHidesItsBlockFromPurgesAndWritesNoBlockToDxf)
{
  OdDbDynamicBlockPurgePreventerPtr preventer = added<OdDbDynamicBlockPurgePreventer>();
  preventer->setBlockId(drawing->database()->getModelSpaceId());

  RecordingDwgFilerPtr plain = RecordingDwgFiler::create(OdDbFiler::kPurgeFiler);
  // The qualified call bypasses the preventer's override and files the common object data alone,
  // which gives a baseline for the comparisons below.
  preventer->OdDbObject::writeDwgFields(plain.get());
  RecordingDwgFilerPtr purge = RecordingDwgFiler::create(OdDbFiler::kPurgeFiler);
  preventer->writeDwgFields(purge.get());
  // Equal signatures mean that the preventer adds nothing of its own for a purge, so its block
  // reference cannot keep the block in use.
  EXPECT_EQ(plain->signature(), purge->signature());
  RecordingDwgFilerPtr file = RecordingDwgFiler::create(OdDbFiler::kFileFiler);
  preventer->writeDwgFields(file.get());
  // For a file the same object adds two items to the baseline, the version and the block id.
  EXPECT_EQ(plain->size() + 2, file->size());

  OdDbDynamicBlockPurgePreventerPtr back = added<OdDbDynamicBlockPurgePreventer>();
  // DWG does carry the block id, unlike the DXF text checked below, which has no 340 group.
  ASSERT_EQ(eOk, readFileBitsInto(preventer.get(), back.get(), 29));
  EXPECT_EQ(preventer->blockId(), back->blockId());

  EXPECT_EQ("100\nAcDbDynamicBlockPurgePreventer\n 70\n     1\n",
            dxfFieldsFrom(preventer.get(), "AcDbDynamicBlockPurgePreventer"));
}

TEST_F(BlockRepresentationDataTest, APreventerReadFromDxfTakesTheBlockOwningItsDictionary)
{
  OdDbDatabase* db = drawing->database();
  // Creating the extension dictionary changes the block, so it is opened for write.
  OdDbObjectPtr block = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
  block->createExtensionDictionary();
  const OdDbObjectId dictionary = block->extensionDictionary();
  OdDbDynamicBlockPurgePreventerPtr read = OdDbDynamicBlockPurgePreventer::createObject();
  // Adding the object under the dictionary builds the chain the reader climbs: preventer,
  // dictionary, model space.
  drawing->add(read.get(), dictionary);
  // The text names no block, so the id checked next can come from the owner chain alone.
  ASSERT_EQ(eOk, readDxfFieldsText(read.get(), "100\nAcDbDynamicBlockPurgePreventer\n 70\n     2\n"));
  EXPECT_EQ(db->getModelSpaceId(), read->blockId());
  EXPECT_EQ(2, read->version());

  // An owner that does not open raises its open error and sets no block.
  OdDbDynamicBlockPurgePreventerPtr loose = added<OdDbDynamicBlockPurgePreventer>();
  // The exact code is left open; what counts is that an error is raised.
  EXPECT_NE(0, errorCodeOf([&] {
    readDxfFieldsText(loose.get(), "100\nAcDbDynamicBlockPurgePreventer\n 70\n     2\n");
  }));
  EXPECT_TRUE(loose->blockId().isNull());
  // The marker is checked before the owner is opened: this object's owner still does not open, yet
  // the sequence error is returned and nothing is raised.
  EXPECT_EQ(eBadDxfSequence, readDxfFieldsText(loose.get(), " 70\n     2\n"));
}
}  // namespace blockRepresentationDataTestFile
}  // namespace
