// Block indexes and filters: the index base's time stamp and its filing, the dictionaries a
// block keeps them in, the spatial index (which leaves the drawing when read from a file), the
// layer index with the layer filter and their filtered iterator, and the plain block iterator.
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbIdBuffer.h"
#include "database/objects/filters/OdDbBlockIterator.h"
#include "database/objects/filters/OdDbLayerFilter.h"
#include "database/objects/filters/OdDbLayerIndex.h"
#include "database/objects/filters/OdDbSpatialIndex.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Checks the indexes and filters a block keeps in its extension dictionary, how they are filed,
// and the iterators made from them. A filtered iterator needs one valid filter and a matching
// index whose time stamp is not before the drawing's TDUPDATE. When these are not met
// newFilteredIterator mostly returns null, while wrong arguments and a layer missing from the
// index throw. errorOf turns such an error into its code, or 0 when the call returns, and the
// fixture gives each test a new drawing.
int errorOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return 0;
}

// Holds a drawing of its own for each test. The base fixture is set up before the drawing and
// taken down after it, so the drawing exists only while the module is there.
class IndexTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function. Without this check a
    // drawing would be made although the setup had failed.
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    // Released before the base class takes down what the drawing still uses.
    drawing.reset();
    DbModuleTest::TearDown();
  }
  OdDbDatabase* db() { return drawing->database(); }
  // Opened for writing unless asked otherwise, because appending lines and adding indexes or
  // filters change the block.
  OdSmartPtr<OdDbBlockTableRecord> modelSpace(OdDbObject::OpenMode mode = OdDbObject::kForWrite)
  {
    return OdDbBlockTableRecord::castFrom(db()->getModelSpaceId().openObject(mode).get());
  }
  // An empty layer name leaves the line on the layer the database defaults give it. The defaults
  // are set first, since they would otherwise replace the layer chosen here.
  OdDbObjectId addLine(OdDbBlockTableRecord* block, const OdString& layer)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db());
    if (!layer.isEmpty()) {
      EXPECT_EQ(eOk, line->setLayer(layer));
    }
    return block->appendEntity(line.get());
  }
  // The filer keeps its bytes in memory, so a test writes, calls rewind() and reads from the same
  // filer. The kind matters because the indexes file different data, or act differently when read,
  // depending on it.
  OdDbDwgMemoryFilerPtr dwgFiler(OdDbFiler::FilerType kind = OdDbFiler::kFileFiler, int version = 29)
  {
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(kind);
    filer->setDatabase(db());
    filer->setVersion(version);
    return filer;
  }
  // A layer index of the block with one id buffer per layer, current for the drawing.
  OdDbLayerIndexPtr layerIndex(OdDbBlockTableRecord* block,
                               const std::vector<std::pair<OdString, std::vector<OdDbObjectId>>>& layers)
  {
    OdDbLayerIndexPtr index = OdDbLayerIndex::createObject();
    // The index joins the block first, because the buffers below are added with its object id as
    // their owner.
    odDbAddIndex(block, index.get());
    for (const auto& layer : layers) {
      OdDbIdBufferPtr buffer = OdDbIdBuffer::createObject();
      const OdDbObjectId bufferId = drawing->add(buffer.get(), index->objectId());
      for (const OdDbObjectId& id : layer.second) buffer->addId(id);
      index->addEntry(layer.first, bufferId, OdUInt32(layer.second.size()));
    }
    // A stamp equal to TDUPDATE counts as current. Without it the new index would keep the stamp
    // 0, 0 and newFilteredIterator would return null.
    index->setTimeStamp(db()->getTDUPDATE());
    return index;
  }
  std::unique_ptr<TestDatabase> drawing;
};

// The array holds bare pointers and owns nothing, so the caller has to keep the filters alive
// through the call. A null entry is passed on as it is, which one test relies on.
OdArray<const OdDbFilter*> filters(std::initializer_list<const OdDbFilter*> list)
{
  OdArray<const OdDbFilter*> out;
  for (const OdDbFilter* filter : list) out.append(filter);
  return out;
}

// Upper-case hexadecimal without leading zeros, as the DXF text has it. A 64-bit handle needs at
// most 16 digits, so 32 characters leave room for the end mark.
std::string hex(const OdDbObjectId& id)
{
  char text[32];
  snprintf(text, sizeof text, "%llX", (unsigned long long)OdUInt64(id.getHandle()));
  return text;
}

OdDbDateTime date(OdInt32 day, OdInt32 msec)
{
  OdDbDateTime d;
  d.setJulianDate(day, msec);
  return d;
}

TEST_F(IndexTest, ANewIndexIsNotCurrentUntilItsTimeStampReachesTdupdate)
{
  OdDbLayerIndexPtr index = OdDbLayerIndex::createObject();
  EXPECT_EQ(0, index->timeStamp().julianDay());
  EXPECT_EQ(0, index->timeStamp().msecsPastMidnight());
  EXPECT_FALSE(index->isCurrent()) << "no database";
  drawing->add(index.get());
  const OdDbDateTime updated = db()->getTDUPDATE();
  ASSERT_GT(updated.julianDay(), 0);
  EXPECT_FALSE(index->isCurrent());
  // One millisecond too early is still not current; the stamp has to reach TDUPDATE.
  index->setTimeStamp(date(updated.julianDay(), updated.msecsPastMidnight() - 1));
  EXPECT_FALSE(index->isCurrent());
  index->setTimeStamp(updated);
  EXPECT_TRUE(index->isCurrent());
  // The day decides before the milliseconds: a later day is current even with 0 milliseconds.
  index->setTimeStamp(date(updated.julianDay() + 1, 0));
  EXPECT_TRUE(index->isCurrent());
  // The qualified name calls the base class's own version and not the layer index's override. The
  // base offers no iterator and throws.
  EXPECT_EQ(eNotApplicable, errorOf([&] { static_cast<OdDbIndex*>(index.get())->OdDbIndex::newFilteredIterator(nullptr); }));
}

TEST_F(IndexTest, TheTimeStampIsFiledAsDayAndMillisecondsAndAsAFractionInDxf)
{
  OdDbLayerIndexPtr index = OdDbLayerIndex::createObject();
  drawing->add(index.get());
  // 21600000 milliseconds are 6 of the day's 24 hours, so day 10 is written to DXF as 10.25.
  index->setTimeStamp(date(10, 21600000));
  EXPECT_EQ("100\nAcDbIndex\n 40\n10.25\n100\nAcDbLayerIndex\n", dxfFieldsFrom(index.get(), "AcDbIndex"));

  // Each text is read into an index stamped 7, 7, so a result of 7, 7 means the stamp was left
  // alone. In the last case 0.000011574 of 86400000 milliseconds is about 999.99, which has to
  // become 1000; cutting the fraction off would give 999.
  const struct
  {
    const char* text;
    OdInt32 day, msec;
  } cases[] = {
      {"100\nAcDbIndex\n 40\n10.25\n", 10, 21600000},
      {"100\nAcDbIndex\n 40\n-3.5\n", 7, 7},  // a negative value is ignored
      {"100\nAcDbIndex\n 70\n4\n 40\n2.5\n", 2, 43200000},
      {" 40\n3.0\n", 7, 7},  // without the marker nothing is read
      // The sixteen digits a file keeps of a later day: to the nearest millisecond.
      {"100\nAcDbIndex\n 40\n2460000.000011574\n", 2460000, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    OdDbLayerIndexPtr back = OdDbLayerIndex::createObject();
    drawing->add(back.get());
    back->setTimeStamp(date(7, 7));
    EXPECT_EQ(eOk, readDxfFieldsText(back.get(), c.text));
    EXPECT_EQ(c.day, back->timeStamp().julianDay());
    EXPECT_EQ(c.msec, back->timeStamp().msecsPastMidnight());
  }

  // DWG: milliseconds of a whole day and more read as the day's last millisecond.
  OdDbDwgMemoryFilerPtr filer = dwgFiler();
  // 90000000 milliseconds are 25 hours. The reading limits them to 86399999 and does not carry the
  // extra hour into day 13.
  index->setTimeStamp(date(12, 90000000));
  index->writeDwgFields(filer.get());
  filer->rewind();
  OdDbLayerIndexPtr back = OdDbLayerIndex::createObject();
  drawing->add(back.get());
  EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
  EXPECT_EQ(12, back->timeStamp().julianDay());
  EXPECT_EQ(86399999, back->timeStamp().msecsPastMidnight());
}

TEST_F(IndexTest, ABlockKeepsItsIndexesAndFiltersInItsExtensionDictionary)
{
  OdSmartPtr<OdDbBlockTableRecord> block = modelSpace();
  EXPECT_EQ(0u, odDbIndexCount(block.get()));
  EXPECT_EQ(0u, odDbFilterCount(block.get()));
  // The entries are closed after adding, as the functions open them.
  const auto added = [&](OdDbObjectPtr made, bool filter) {
    if (filter) {
      odDbAddFilter(block.get(), OdDbFilter::castFrom(made.get()).get());
    } else {
      odDbAddIndex(block.get(), OdDbIndex::castFrom(made.get()).get());
    }
    // The id stays usable after the object is closed, so the checks below compare and test ids.
    return made->objectId();
  };
  const OdDbObjectId layers = added(OdDbLayerIndex::createObject(), false);
  const OdDbObjectId spatial = added(OdDbSpatialIndex::createObject(), false);
  EXPECT_EQ(2u, odDbIndexCount(block.get()));
  EXPECT_EQ(spatial, odDbGetIndexByClass(block.get(), OdDbSpatialIndex::desc())->objectId());
  EXPECT_EQ(layers, odDbGetIndexAt(block.get(), 0)->objectId());
  EXPECT_EQ(spatial, odDbGetIndexAt(block.get(), 1)->objectId());
  // A position past the last entry gives null and not an error.
  EXPECT_TRUE(odDbGetIndexAt(block.get(), 2).isNull());
  EXPECT_TRUE(odDbGetIndexByClass(block.get(), OdDbIndex::desc()).isNull()) << "the class must be exact";

  // A second clip filter replaces the first under "SPATIAL"; a layer filter gets a "*A" key.
  const OdDbObjectId clip1 = added(OdDbSpatialFilter::createObject(), true);
  const OdDbObjectId byLayer = added(OdDbLayerFilter::createObject(), true);
  const OdDbObjectId clip2 = added(OdDbSpatialFilter::createObject(), true);
  EXPECT_EQ(2u, odDbFilterCount(block.get()));
  // The replaced filter is erased and not merely taken out of the dictionary.
  EXPECT_TRUE(clip1.isErased());
  {
    // The inner scope closes both dictionaries before the removals below, which have to change
    // them.
    OdDbDictionaryPtr extension = block->extensionDictionary().openObject(OdDbObject::kForRead);
    OdDbDictionaryPtr filters = extension->getAt(OD_T("ACAD_FILTER")).openObject(OdDbObject::kForRead);
    EXPECT_EQ(clip2, filters->getAt(OD_T("SPATIAL")));
    EXPECT_EQ(OdString(OD_T("*A1")), filters->nameAt(byLayer));
    EXPECT_TRUE(filters->isTreatElementsAsHard());
    EXPECT_EQ(byLayer, odDbGetFilterByClass(block.get(), OdDbLayerFilter::desc())->objectId());
    EXPECT_EQ(clip2, odDbGetFilterAt(block.get(), 1)->objectId());
  }

  // Removing the last index takes "ACAD_INDEX"; the filters keep the extension dictionary.
  odDbRemoveIndex(block.get(), OdDbSpatialIndex::desc());
  EXPECT_TRUE(spatial.isErased());
  EXPECT_EQ(1u, odDbIndexCount(block.get()));
  odDbRemoveIndex(block.get(), OdDbLayerIndex::desc());
  EXPECT_TRUE(layers.isErased());
  EXPECT_EQ(0u, odDbIndexCount(block.get()));
  // The extension dictionary has to stay for now, as "ACAD_FILTER" is still in it.
  ASSERT_FALSE(block->extensionDictionary().isNull());
  odDbRemoveFilter(block.get(), OdDbSpatialFilter::desc());
  odDbRemoveFilter(block.get(), OdDbLayerFilter::desc());
  EXPECT_EQ(0u, odDbFilterCount(block.get()));
  EXPECT_TRUE(block->extensionDictionary().isNull()) << "the emptied extension dictionary goes";

  // An entry of another class is refused.
  added(OdDbLayerIndex::createObject(), false);
  {
    OdDbDictionaryPtr extension = block->extensionDictionary().openObject(OdDbObject::kForRead);
    OdDbDictionaryPtr indexes = extension->getAt(OD_T("ACAD_INDEX")).openObject(OdDbObject::kForWrite);
    // The id buffer is put in directly through the dictionary, because odDbAddIndex takes only
    // indexes.
    indexes->setAt(OD_T("*A"), OdDbIdBuffer::createObject().get());
  }
  // No spatial index is left, so the search goes on through the entries until it meets the id
  // buffer. There it throws instead of passing over the entry.
  EXPECT_EQ(eNotThatKindOfClass, errorOf([&] { odDbGetIndexByClass(block.get(), OdDbSpatialIndex::desc()); }));
}

TEST_F(IndexTest, TheLayerIndexIteratesTheFilterLayersInTheFilterOrder)
{
  OdSmartPtr<OdDbBlockTableRecord> block = modelSpace();
  drawing->real().addLayer(OD_T("Walls"));
  drawing->real().addLayer(OD_T("Doors"));
  drawing->real().addLayer(OD_T("Roof"));
  const OdDbObjectId w1 = addLine(block.get(), OD_T("Walls")), w2 = addLine(block.get(), OD_T("Walls"));
  const OdDbObjectId d1 = addLine(block.get(), OD_T("Doors"));
  // The index lists Walls before Doors and the filter below does the reverse, so the order of the
  // ids shows which of the two the iterator follows.
  OdDbLayerIndexPtr index = layerIndex(block.get(), {{OD_T("Walls"), {w1, w2}}, {OD_T("Doors"), {d1}}});
  EXPECT_EQ(index->bufferIdAt(0), index->bufferIdOf(OD_T("WALLS"))) << "letter case does not count";

  OdDbLayerFilterPtr filter = OdDbLayerFilter::createObject();
  filter->addLayer(OD_T("doors"));
  filter->addLayer(OD_T("Walls"));
  odDbAddFilter(block.get(), filter.get());
  EXPECT_TRUE(filter->isValid());
  // Removing compares letter case, unlike bufferIdOf: "DOORS" does not match the stored "doors",
  // so both names stay.
  EXPECT_FALSE(filter->removeLayer(OD_T("DOORS")));
  EXPECT_EQ(2u, filter->layerCount());

  OdDbFilteredBlockIteratorPtr it = newFilteredIterator(block.get(), filters({filter.get()}));
  ASSERT_FALSE(it.isNull());
  // start() puts the iterator on the first id. currentId() returns it without moving, while next()
  // moves first and then returns the new one, or null past the last.
  it->start();
  EXPECT_EQ(d1, it->currentId());
  EXPECT_EQ(w1, it->next());
  EXPECT_EQ(w2, it->next());
  EXPECT_TRUE(it->next().isNull());
  EXPECT_TRUE(it->currentId().isNull());
  // seek also works after the iterator has run out, and makes the id it finds the current one.
  EXPECT_TRUE(it->seek(w2));
  EXPECT_EQ(w2, it->currentId());
  EXPECT_FALSE(it->seek(OdDbObjectId()));

  // A layer the drawing lacks: no iterator; a layer the index lacks: 21 when it is made.
  filter->addLayer(OD_T("Cellar"));
  EXPECT_FALSE(filter->isValid());
  EXPECT_TRUE(newFilteredIterator(block.get(), filters({filter.get()})).isNull());
  // Each name is taken out again after its check, so the next result has only one cause.
  ASSERT_TRUE(filter->removeLayer(OD_T("Cellar")));
  filter->addLayer(OD_T("Roof"));
  // The drawing has the layer Roof, so the filter is valid, but the index has no entry for it.
  // This shows up as an error and not as a null iterator.
  EXPECT_EQ(eNullObjectId, errorOf([&] { newFilteredIterator(block.get(), filters({filter.get()})); }));
  ASSERT_TRUE(filter->removeLayer(OD_T("Roof")));

  // An index that is not current gives none; nor do two filters.
  EXPECT_FALSE(newFilteredIterator(block.get(), filters({filter.get(), filter.get()})).get());
  // Day 0 is before TDUPDATE, so the same filter that worked above now finds no current index.
  index->setTimeStamp(date(0, 0));
  EXPECT_TRUE(newFilteredIterator(block.get(), filters({filter.get()})).isNull());
  // An empty list, a null block and a null filter are wrong arguments and throw, unlike the cases
  // above where no index can serve.
  EXPECT_EQ(eInvalidInput, errorOf([&] { newFilteredIterator(block.get(), filters({})); }));
  EXPECT_EQ(eNullObjectPointer, errorOf([&] { newFilteredIterator(nullptr, filters({filter.get()})); }));
  EXPECT_EQ(eNullObjectPointer, errorOf([&] { newFilteredIterator(block.get(), filters({nullptr})); }));
  // The spatial index serves no filter.
  EXPECT_TRUE(newFilteredIterator(block.get(), filters({OdDbSpatialFilter::createObject().get()})).isNull());
}

TEST_F(IndexTest, ThePlainBlockIteratorSkipsErasedEntitiesAndDoesNotSeek)
{
  OdSmartPtr<OdDbBlockTableRecord> block = modelSpace();
  const OdDbObjectId a = addLine(block.get(), OdString()), b = addLine(block.get(), OdString()),
                     c = addLine(block.get(), OdString());
  // The erased line is still among the block's entities, so the iterator itself has to pass over
  // it: after a comes c.
  b.openObject(OdDbObject::kForWrite)->erase();
  OdDbBlockIteratorPtr it = newBlockIterator(block.get());
  it->start();
  EXPECT_EQ(a, it->currentId());
  EXPECT_EQ(c, it->next());
  EXPECT_TRUE(it->next().isNull());
  // Refused even though a is in the block; going back takes start().
  EXPECT_FALSE(it->seek(a));
  it->start();
  EXPECT_EQ(a, it->currentId());

  // A block without entities: start() and next() give null ids and no error.
  OdDbBlockTableRecordPtr empty = OdDbBlockTableRecord::createObject();
  drawing->add(empty.get());
  OdDbBlockIteratorPtr none = newBlockIterator(empty.get());
  none->start();
  EXPECT_TRUE(none->currentId().isNull());
  EXPECT_TRUE(none->next().isNull());
}

TEST_F(IndexTest, LayerIndexAndFilterFilingThroughEachFiler)
{
  OdSmartPtr<OdDbBlockTableRecord> block = modelSpace();
  const OdDbObjectId w1 = addLine(block.get(), OdString());
  // Doors gets a buffer without ids, so its entry is filed with the count 0 and is not left out.
  OdDbLayerIndexPtr index = layerIndex(block.get(), {{OD_T("Walls"), {w1}}, {OD_T("Doors"), {}}});
  EXPECT_EQ(std::string("100\nAcDbLayerIndex\n  8\nWalls\n360\n") + hex(index->bufferIdAt(0)) +
                "\n 90\n        1\n  8\nDoors\n360\n" + hex(index->bufferIdAt(1)) + "\n 90\n        0\n",
            dxfFieldsFrom(index.get(), "AcDbLayerIndex"));
  // A file and an id filer carry the entries; copy and undo filers only the time stamp.
  for (OdDbFiler::FilerType kind : {OdDbFiler::kFileFiler, OdDbFiler::kIdFiler, OdDbFiler::kCopyFiler, OdDbFiler::kUndoFiler}) {
    SCOPED_TRACE(int(kind));
    OdDbDwgMemoryFilerPtr filer = dwgFiler(kind);
    index->writeDwgFields(filer.get());
    filer->rewind();
    OdDbLayerIndexPtr back = OdDbLayerIndex::createObject();
    drawing->add(back.get());
    // An entry made beforehand shows that reading replaces the list. With copy and undo filers,
    // which carry no entries, the list has to end up empty.
    back->addEntry(OD_T("Old"), OdDbObjectId(), 3);
    EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
    // Reading must use up every byte written for that kind of filer; a difference would mean that
    // the two sides disagree on what is filed.
    EXPECT_EQ(filer->bytes().size(), filer->tell());
    const bool full = kind == OdDbFiler::kFileFiler || kind == OdDbFiler::kIdFiler;
    ASSERT_EQ(full ? 2u : 0u, back->numEntries());
    if (full) {
      EXPECT_EQ(OdString(OD_T("Doors")), back->layerAt(1));
      EXPECT_EQ(1u, back->idCountAt(0));
      EXPECT_EQ(index->bufferIdAt(1), back->bufferIdAt(1));
    }
  }
  // An entry without its own name or buffer repeats the previous one's.
  OdDbLayerIndexPtr repeated = OdDbLayerIndex::createObject();
  drawing->add(repeated.get());
  // Each 90 group completes an entry. The first makes A with 4 ids, the second has no name before
  // it and makes another A with 5, and the third follows the name B and has 6.
  EXPECT_EQ(eOk, readDxfFieldsText(repeated.get(), "100\nAcDbIndex\n 40\n1.0\n100\nAcDbLayerIndex\n  8\nA\n 90\n4\n 90\n5\n  8\nB\n 90\n6\n"));
  ASSERT_EQ(3u, repeated->numEntries());
  EXPECT_EQ(OdString(OD_T("A")), repeated->layerAt(1));
  EXPECT_EQ(5u, repeated->idCountAt(1));
  EXPECT_EQ(OdString(OD_T("B")), repeated->layerAt(2));

  OdDbLayerFilterPtr filter = OdDbLayerFilter::createObject();
  drawing->add(filter.get());
  filter->addLayer(OD_T("Walls"));
  // The same name twice is kept twice, both in the filter and in its filing.
  filter->addLayer(OD_T("Walls"));
  EXPECT_EQ("100\nAcDbFilter\n100\nAcDbLayerFilter\n  8\nWalls\n  8\nWalls\n", dxfFieldsFrom(filter.get(), "AcDbFilter"));
  OdDbDwgMemoryFilerPtr filer = dwgFiler();
  filter->writeDwgFields(filer.get());
  filer->rewind();
  OdDbLayerFilterPtr back = OdDbLayerFilter::createObject();
  drawing->add(back.get());
  // This name has to be gone after reading, which leaves just the two names from the filer.
  back->addLayer(OD_T("Gone"));
  EXPECT_EQ(eOk, back->readDwgFields(filer.get()));
  ASSERT_EQ(2u, back->layerCount());
  EXPECT_EQ(OdString(OD_T("Walls")), back->layerAt(1));
  EXPECT_EQ(eInvalidIndex, errorOf([&] { back->layerAt(2); }));
}

TEST_F(IndexTest, CountsBeyondWhatTheStreamHoldsAreRefusedBeforeAnythingIsAllocated)
{
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    OdDbDwgMemoryFilerPtr filer = dwgFiler();
    OdDbLayerIndexPtr source = OdDbLayerIndex::createObject();
    drawing->add(source.get());
    // The qualified call writes only the data common to all objects. What the class itself would
    // add is then written by hand, with a false count.
    source->OdDbObject::writeDwgFields(filer.get());
    // The layer index has its time stamp before the count, while in the layer filter the count
    // comes first.
    if (which == 0) {
      filer->writeInt32(1);
      filer->writeInt32(0);  // the time stamp
    }
    filer->writeInt32(1000000000);  // entries (layer index) or names (layer filter) claimed
    // A single number follows, so the stream is far too short for the count claimed.
    filer->writeInt32(1);
    filer->rewind();
    OdDbObjectPtr back;
    if (which == 0) {
      back = OdDbLayerIndex::createObject();
    } else {
      back = OdDbLayerFilter::createObject();
    }
    drawing->add(back.get());
    EXPECT_EQ(eObjectImproperlyRead, back->readDwgFields(filer.get()));
  }
}

TEST_F(IndexTest, ASpatialIndexClaimingMoreBytesOrIdsThanTheStreamHoldsFails)
{
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    OdDbDwgMemoryFilerPtr filer = dwgFiler();
    OdDbSpatialIndexPtr source = OdDbSpatialIndex::createObject();
    drawing->add(source.get());
    source->OdDbObject::writeDwgFields(filer.get());
    filer->writeInt32(1);
    filer->writeInt32(0);  // the time stamp
    // Six doubles stand between the time stamp and the byte count. With a byte count of 0 the id
    // count comes next, which is where the second pass puts its false number.
    for (int i = 0; i < 6; ++i) filer->writeDouble(0.0);
    filer->writeInt32(which == 0 ? 1000000000 : 0);  // bytes claimed
    if (which == 1) filer->writeInt32(1000000000);  // ids claimed, none follow
    filer->rewind();
    OdDbSpatialIndexPtr back = OdDbSpatialIndex::createObject();
    drawing->add(back.get());
    // Either the status or the stream's own error: the ids are read one by one, never
    // reserved, so the read ends where the stream does.
    OdResult result = eOk;
    try {
      result = back->readDwgFields(filer.get());
    } catch (const OdError& e) {
      result = e.code();
    }
    EXPECT_NE(eOk, result);
    // eObjectWasErased is the status of a file reading that went through, since this index then
    // erases itself. Getting it here would mean the false count had been accepted.
    EXPECT_NE(eObjectWasErased, result);
  }
}

TEST_F(IndexTest, ASpatialIndexReadFromAFileLeavesItsDictionaryAndIsErased)
{
  OdSmartPtr<OdDbBlockTableRecord> block = modelSpace();
  const OdDbObjectId a = addLine(block.get(), OdString()), b = addLine(block.get(), OdString());
  OdDbSpatialIndexPtr index = OdDbSpatialIndex::createObject();
  odDbAddIndex(block.get(), index.get());
  OdDbIndexUpdateData data;
  data.m_blockId = block->objectId();
  // Rebuilding takes the block from the update data, which is why m_blockId is set beforehand.
  index->rebuildAll(&data);
  EXPECT_EQ(block->objectId(), index->indexedBlock());
  EXPECT_TRUE(index->newFilteredIterator(nullptr).isNull());

  // Read by copy and undo filers, the index stays; data written by the kit carry no doubles
  // worth checking beyond their count (they start at zero).
  {
    OdDbDwgMemoryFilerPtr filer = dwgFiler(OdDbFiler::kCopyFiler);
    index->writeDwgFields(filer.get());
    filer->rewind();
    OdDbSpatialIndexPtr copy = OdDbSpatialIndex::createObject();
    drawing->add(copy.get());
    EXPECT_EQ(eOk, copy->readDwgFields(filer.get()));
    EXPECT_FALSE(copy->isErased());
  }
  // From a file filer: out of "ACAD_INDEX" and erased; erased ids are not written.
  OdDbSpatialIndexPtr second = OdDbSpatialIndex::createObject();
  // A second index of the same class stands beside the first and does not replace it, unlike a
  // second clip filter. So the count of 1 after the reading is the first index.
  odDbAddIndex(block.get(), second.get());
  const OdDbObjectId secondId = second->objectId();
  // Erased after the index was rebuilt and before it is written, so the filing meets an id that is
  // no longer live.
  b.openObject(OdDbObject::kForWrite)->erase();
  (void)a;
  OdDbDwgMemoryFilerPtr filer = dwgFiler();
  index->writeDwgFields(filer.get());
  filer->rewind();
  // The status tells the caller that the object is gone although its data was read in full.
  EXPECT_EQ(eObjectWasErased, second->readDwgFields(filer.get()));
  EXPECT_TRUE(secondId.isErased());
  EXPECT_EQ(1u, odDbIndexCount(block.get()));

  // DXF: the items in their fixed order; a read with the marker erases, one without keeps.
  const std::string written = dxfFieldsFrom(index.get(), "AcDbSpatialIndex");
  EXPECT_NE(std::string::npos, written.find("  1\nEND ACDBSPATIALINDEX BINARY DATA\n")) << written;
  // The marker decides whether the index goes. A foreign group within the binary data (4 bytes
  // announced, 2 given, then a 70) fails and leaves the index in place, while the end text after 2
  // of 40 bytes is accepted and the index is erased.
  const struct
  {
    const char* what;
    std::string text;
    OdResult result;
    bool erased;
  } cases[] = {
      {"whole", "100\nAcDbIndex\n 40\n1.0\n" + written, eOk, true},
      {"ends after its marker", "100\nAcDbIndex\n 40\n1.0\n100\nAcDbSpatialIndex\n", eOk, true},
      {"no marker", "100\nAcDbIndex\n 40\n1.0\n", eOk, false},
      {"an item inside the binary data",
       "100\nAcDbSpatialIndex\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n 90\n0\n 90\n4\n310\n0102\n 70\n1\n",
       eBadDxfSequence, false},
      {"the end text before the bytes announced",
       "100\nAcDbSpatialIndex\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n 40\n0\n 90\n0\n 90\n40\n310\n0102\n  1\nEND ACDBSPATIALINDEX BINARY DATA\n",
       eOk, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted before the new index is added, so the count comes back to this number if the reading
    // erases the index and is one higher if it stays.
    const OdUInt32 before = odDbIndexCount(block.get());
    OdDbSpatialIndexPtr read = OdDbSpatialIndex::createObject();
    odDbAddIndex(block.get(), read.get());
    // Taken before the reading, as the checks afterwards ask the id whether the object was erased.
    const OdDbObjectId readId = read->objectId();
    EXPECT_EQ(c.result, readDxfFieldsText(read.get(), c.text));
    EXPECT_EQ(c.erased, readId.isErased());
    EXPECT_EQ(before + (c.erased ? 0u : 1u), odDbIndexCount(block.get()));
  }
}
}  // namespace
