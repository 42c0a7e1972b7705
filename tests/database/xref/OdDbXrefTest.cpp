// External references through real drawings: the graph of a drawing, attaching, detaching and
// unloading, the dependent-record helpers, and resolution of drawing files written to a
// temporary folder (a sibling found and merged, a missing one reported, references that lead
// back to the host, to themselves or round a loop broken with a warning).
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbLine.h"
#include "database/core/database/OdRxEvent.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/services/OdApLongTransactionManager.h"
#include "database/services/OdDbLongTransaction.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/xref/OdDbXrefGraph.h"
#include "database/xref/OdDbXrefOperations.h"
#include "database/xref/OdDbXrefResolution.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/database/symtab/SymtabDrawingTest.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/TestSystemServices.h"
#include "tests/support/test_data.h"

namespace
{
// Goes through the narrow-character constructor, which is enough for the ASCII names and paths
// used here.
OdString wide(const std::string& text) { return OdString(text.c_str()); }

// A file read whole into memory, under its name.
class FileBytes : public OdFlatMemStream
{
public:
  OdString fileName() override { return name; }
  // The stream reads straight out of this string, as init() is given a pointer into it. It must
  // stay unchanged once the stream is set up.
  std::string bytes;
  OdString name;
};

// Services that read files of the real file system ('\\' taken as '/'); nothing is written.
class ReadingServices : public TestSystemServices
{
public:
  // Reads the whole file at once and ignores the access, share and creation arguments. A file that
  // does not open is told by an exception, not by a null stream.
  OdStreamBufPtr openFileStream(const OdString& name, OdUInt32, OdUInt32, OdUInt32) override
  {
    std::ifstream in(local(name), std::ios::binary);
    if (!in) throw OdError(eCantOpenFile);
    OdSmartPtr<FileBytes> stream = OdRxObjectImpl<FileBytes>::createObject();
    stream->name = name;
    stream->bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file has no first byte to point at, so it gets a null pointer and the length 0.
    stream->init(stream->bytes.empty() ? nullptr : &stream->bytes[0], stream->bytes.size());
    return OdStreamBufPtr(stream.get());
  }
  // A file counts as accessible when it opens for reading; the mode asked for is not looked at.
  bool fileAccessible(const OdString& name, int) override { return std::ifstream(local(name)).good(); }

private:
  // The name as the file system here takes it: "dir\part.dwg" becomes "dir/part.dwg". Both the
  // opening and the access check must go through it, or they could disagree about the same name.
  static std::string local(const OdString& name)
  {
    std::string path = name.ansiChars();
    for (char& c : path)
      if (c == '\\') c = '/';
    return path;
  }
};
// One object serves all the tests. It keeps nothing between calls, so no test sees another's files
// through it.
OdStaticRxObject<ReadingServices> s_reading;
}  // namespace

// The usual course of a test: newDrawing() and reference() make a host in memory, save() puts it
// beside the drawings it names, open() reads it back, and a resolution then finds the references
// as files of the same folder. The references are given as bare file names for that reason. Tests
// of the graph, of detaching and of unloading stay in memory and write no file.
class XrefTest : public DbModuleTest
{
protected:
  OdRxSystemServices* systemServices() override { return &s_reading; }
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that method, so it has to be
    // asked for here before going on.
    if (HasFatalFailure() || IsSkipped()) return;
    odDwgFilersInit();  // the DWG readers and writers, which the module here does not start
    // Set right after the start, so that TearDown stops the filers even when making the folder
    // fails below.
    filers = true;
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/mc-xref-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir = pattern;
  }
  // Also runs after a SetUp that stopped half way, hence the checks of dir and filers. The order
  // counts: the drawings read go before the ones whose host services read them, all drawings go
  // before the filers stop, and the base class ends last.
  void TearDown() override
  {
    opened.clear();
    drawings.clear();
    // rmdir removes an empty folder only, so the files go first. A name saved twice is listed
    // twice; its second unlink fails and does no harm.
    for (const std::string& file : files) unlink(file.c_str());
    if (!dir.empty()) rmdir(dir.c_str());
    if (filers) odDwgFilersUninit();
    DbModuleTest::TearDown();
  }

  // The first drawing made in a test has a second part: open() reads through its host services and
  // warnings() returns its list. The pointer stays good until TearDown, as the vector may move its
  // unique_ptrs but not the drawings they own.
  OdDbDatabase* newDrawing()
  {
    drawings.emplace_back(new RealDb(true));
    return drawings.back()->db();
  }
  // Opens the record anew at each call and gives null for a name the table does not have. Used as
  // a temporary, as in block(...)->addNestedXrefId(b), the record is let go again at the end of
  // the statement.
  OdDbBlockTableRecordPtr block(OdDbDatabase* db, const OdString& name, OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject().get());
    return OdDbBlockTableRecord::castFrom(table->getAt(name).openObject(mode).get());
  }
  // An external reference of the path under the name, inserted once in model space.
  OdDbObjectId reference(OdDbDatabase* db, const char* name, const char* path, bool inserted = true)
  {
    // attachXref takes the path before the name, the other way round from this helper.
    OdDbBlockTableRecordPtr xref = attachXref(db, wide(path), wide(name), false);
    const OdDbObjectId id = xref->objectId();
    // Only the id is needed from here on, so the record is let go before the insert refers to it.
    xref.release();
    // Without an insert the reference is in the block table but not in use by the drawing itself.
    // The tests make nested references this way and then name them in another record with
    // addNestedXrefId.
    if (inserted) {
      OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
      insert->setBlockTableRecord(id);
      OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
      space->appendEntity(insert.get());
    }
    return id;
  }
  std::string path(const std::string& file) const { return dir + "/" + file; }
  // The drawing as a DWG file of the folder (R2000 unless another release is given).
  void save(OdDbDatabase* db, const std::string& file, OdInt32 release = 23)
  {
    // Written to memory first, so a save that fails leaves no file in the folder.
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    const OdResult code = codeOf([&] { odDbWriteStream(db, out.get(), {kDbSaveDwg, release, false, 16}); });
    // This leaves save() alone, not the test that called it: the test goes on without the file,
    // with a failure already noted.
    ASSERT_EQ(eOk, code) << "saving " << file;
    std::string bytes(size_t(out->length()), '\0');
    // The writing left the position at the end, and getBytes reads from the current one.
    out->seek(0, kOdSeekFromStart);
    out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    std::ofstream(path(file), std::ios::binary) << bytes;
    files.push_back(path(file));
  }
  // Puts a drawing into the folder byte for byte, without reading it as a drawing. The new name is
  // listed for removal as in save().
  void copy(const std::string& from, const std::string& file)
  {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(path(file), std::ios::binary) << bytes;
    files.push_back(path(file));
  }
  // The file read back as the host drawing, through the services of a drawing of the test.
  OdDbDatabase* open(const std::string& file)
  {
    // The services of the first drawing do the reading, so one has to exist even if the test made
    // none.
    if (drawings.empty()) newDrawing();
    OdDbDatabasePtr read;
    const OdResult code = codeOf([&] { read = drawings.front()->host()->readFile(wide(path(file))); });
    // Not an assertion, since the method has to return a value: after a failed read the caller
    // gets a null pointer.
    EXPECT_EQ(eOk, code) << "reading " << file;
    // Keeps the drawing alive; what the caller gets is a plain pointer that owns nothing.
    opened.push_back(read);
    return read.get();
  }
  // Whatever drawing is read with open(), its warnings arrive here, because the first drawing's
  // services are used for all of them. At least one drawing must exist before the call.
  std::vector<std::string>& warnings() { return drawings.front()->warnings; }
  // Counts the warnings that hold the text, not the times it occurs: twice within one warning is
  // still 1.
  int warningsContaining(const std::string& text)
  {
    int n = 0;
    for (const std::string& w : warnings()) n += w.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // All layers in the order of the table's iterator, dependent ones such as "PART|WALLS" included.
  // Callers that want only the drawing's own leave out the others themselves.
  std::vector<OdString> layerNames(OdDbDatabase* db)
  {
    std::vector<OdString> names;
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      names.push_back(it->getRecord()->getName());
    return names;
  }

  bool filers = false;
  std::string dir;
  // Full paths of what save() and copy() wrote. A file put into the folder without being listed
  // here would keep rmdir from removing it.
  std::vector<std::string> files;
  std::vector<std::unique_ptr<RealDb>> drawings;
  // Holds a reference to each drawing read, so that the plain pointers given out by open() last as
  // long as the test.
  std::vector<OdDbDatabasePtr> opened;
};

TEST_F(XrefTest, GraphLinksTheReferencesInUseAndTheirNestedOnes)
{
  OdDbDatabase* db = newDrawing();
  const OdDbObjectId a = reference(db, "A", "a.dwg");
  // Not inserted: B is in use only through the nested lists of A and C filled below.
  const OdDbObjectId b = reference(db, "B", "b.dwg", false);
  const OdDbObjectId c = reference(db, "C", "c.dwg");
  block(db, OD_T("A"), OdDbObject::kForWrite)->addNestedXrefId(b);
  block(db, OD_T("C"), OdDbObject::kForWrite)->addNestedXrefId(b);

  OdDbXrefGraph graph;
  OdDbXrefGraph::buildFromDatabase(db, graph);
  // The host and A, B, C: four nodes, though B is named by two references.
  ASSERT_EQ(4, graph.numNodes());
  EXPECT_EQ(db, graph.hostDwg()->database());
  OdDbXrefGraphNode* nodeB = graph.xrefNodeByBlockId(b);
  ASSERT_NE(nullptr, nodeB);
  // B is reached from A and C only: nested, not first-level, and it appears once.
  EXPECT_FALSE(nodeB->isMarkedAs(OdDbGraphNode::kMarkFirstLevel));
  // One edge from A and one from C. An edge from the host would make it 3 and would set the
  // first-level mark.
  EXPECT_EQ(2, nodeB->numIn());
  EXPECT_TRUE(graph.xrefNodeByBlockId(a)->isMarkedAs(OdDbGraphNode::kMarkFirstLevel));
  EXPECT_EQ(graph.xrefNodeByBlockId(c), graph.xrefNodeByName(OD_T("C")));
  EXPECT_EQ(nullptr, graph.xrefNodeByName(OD_T("c")));  // letter case counts
  EXPECT_EQ(OdDbBlockTableRecord::kXrfUnresolved, graph.xrefNodeByBlockId(a)->xrefStatus());
  EXPECT_FALSE(graph.findCycles());

  // A loop of nested references shows as a cycle.
  block(db, OD_T("B"), OdDbObject::kForWrite)->addNestedXrefId(a);
  // Built again into the same graph object. B now names A, so A to B to A is a loop. C leads into
  // the loop, but nothing leads back to C, so C is on no cycle.
  OdDbXrefGraph::buildFromDatabase(db, graph);
  EXPECT_TRUE(graph.findCycles());
  EXPECT_TRUE(graph.xrefNodeByBlockId(a)->isCycleNode());
  EXPECT_FALSE(graph.xrefNodeByBlockId(c)->isCycleNode());

  // The missing drawing is told by an exception, which codeOf turns into its code.
  EXPECT_EQ(eNoDatabase, codeOf([&] { OdDbXrefGraph::buildFromDatabase(nullptr, graph); }));
}

TEST_F(XrefTest, DetachRefusesANestedOnlyReferenceAndKeepsOneUsedElsewhere)
{
  OdDbDatabase* db = newDrawing();
  const OdDbObjectId a = reference(db, "A", "a.dwg");
  const OdDbObjectId b = reference(db, "B", "b.dwg", false);
  const OdDbObjectId c = reference(db, "C", "c.dwg");
  // D is nested in A alone while B is nested in A and C, which is what decides their fates when A
  // is detached.
  const OdDbObjectId d = reference(db, "D", "d.dwg", false);
  block(db, OD_T("A"), OdDbObject::kForWrite)->addNestedXrefId(b);
  block(db, OD_T("C"), OdDbObject::kForWrite)->addNestedXrefId(b);
  block(db, OD_T("A"), OdDbObject::kForWrite)->addNestedXrefId(d);
  const OdDbObjectId layer = createDependentLayer(block(db, OD_T("A"), OdDbObject::kForWrite).get(), OD_T("WALLS"));

  // B has no insert of its own and is held by A and C, so the detach returns an error and leaves
  // the record as it was. Unlike the graph's build, detachXref is checked by its return value.
  EXPECT_EQ(eBlockDependOnOtherXRefs, detachXref(block(db, OD_T("B"), OdDbObject::kForWrite).get()));
  EXPECT_FALSE(b.isErased());
  EXPECT_EQ(eBlockIsNotAnExternalReferenceDefinition,
            detachXref(OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get()).get()));

  // The inserts are collected while the record still has them. Their ids can be asked about
  // erasure after the detach, when the record no longer leads to them.
  OdArray<OdDbObjectId> inserts;
  block(db, OD_T("A"))->getBlockReferenceIds(inserts);
  ASSERT_EQ(1u, inserts.size());
  EXPECT_EQ(eOk, detachXref(block(db, OD_T("A"), OdDbObject::kForWrite).get()));
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(inserts[0].isErased());
  EXPECT_TRUE(layer.isErased());
  EXPECT_TRUE(d.isErased());   // nested in A only
  EXPECT_FALSE(b.isErased());  // C still uses it
  EXPECT_FALSE(c.isErased());
}

TEST_F(XrefTest, DependentRecordsRefuseTheDrawingsOwnNames)
{
  OdDbDatabase* db = newDrawing();
  reference(db, "PLAN", "plan.dwg");
  OdDbBlockTableRecordPtr plan = block(db, OD_T("PLAN"), OdDbObject::kForWrite);
  // Given in lower case on purpose: the reserved names are refused whatever their letter case.
  EXPECT_EQ(eBadLayerName, codeOf([&] { createDependentLayer(plan.get(), OD_T("defpoints")); }));
  EXPECT_EQ(eBadLineTypeName, codeOf([&] { createDependentLinetype(plan.get(), OD_T("bylayer")); }));
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  // Model space is a block record too, but no external reference, so nothing can depend on it.
  EXPECT_EQ(eBlockIsNotAnExternalReferenceDefinition, codeOf([&] { createDependentLayer(space.get(), OD_T("X")); }));
  // A text style with an empty name gets the fixed name "SHAPE|REF". The part before the bar is
  // not PLAN here, so the name does not lead to the reference; the block id kept in the record
  // does, as the last check shows.
  const OdDbObjectId style = createDependentTextStyle(plan.get(), OdString());
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(style.openObject().get());
  EXPECT_EQ(OdString(OD_T("SHAPE|REF")), record->getName());
  EXPECT_TRUE(record->isDependent());
  EXPECT_EQ(plan->objectId(), xrefBlockIdOf(record.get()));
}

TEST_F(XrefTest, UnloadKeepsTheDependentRecordsOnlyWithVisretain)
{
  for (const bool visretain : {true, false}) {
    SCOPED_TRACE(visretain);
    OdDbDatabase* host = newDrawing();
    host->setVISRETAIN(visretain);
    OdDbDatabase* part = newDrawing();
    reference(host, "PART", "part.dwg");
    OdDbBlockTableRecordPtr xref = block(host, OD_T("PART"), OdDbObject::kForWrite);
    const OdDbObjectId layer = createDependentLayer(xref.get(), OD_T("WALLS"));
    // The drawing is set by hand instead of being resolved from a file, so part.dwg need not
    // exist.
    xref->setXrefDatabase(part);
    unloadXref(xref.get());
    EXPECT_EQ(nullptr, xref->xrefDatabase());
    EXPECT_EQ(OdDbBlockTableRecord::kXrfUnloaded, xref->xrefStatus());
    // With VISRETAIN on, the dependent layer outlives the drawing it came from; with it off, the
    // layer is erased along with the unload. The reference's own record stays in both cases and is
    // marked unloaded.
    EXPECT_EQ(!visretain, layer.isErased());
  }
}

TEST_F(XrefTest, ASiblingDrawingIsLoadedAndItsLayersMerged)
{
  const std::string sample = mc_data_path("dwg/r2000/sample_2000.dwg");
  // Without the sample data there is nothing to merge, so the test is skipped and not failed.
  if (sample.empty()) GTEST_SKIP() << "sample data folder absent";
  copy(sample, "part.dwg");
  OdDbDatabase* made = newDrawing();
  // A bare file name: it is found because part.dwg lies in the same folder as host.dwg.
  reference(made, "PART", "part.dwg");
  save(made, "host.dwg");

  OdDbDatabase* host = open("host.dwg");
  EXPECT_EQ(eOk, resolveAllXrefs(host, false));
  OdDbBlockTableRecordPtr xref = block(host, OD_T("PART"));
  ASSERT_NE(nullptr, xref->xrefDatabase());
  EXPECT_EQ(OdDbBlockTableRecord::kXrfResolved, xref->xrefStatus());
  // Every layer of the part but "0" and "Defpoints" (which map onto the host's own) is in the
  // host as "PART|NAME", dependent on the reference.
  int merged = 0;
  for (const OdString& name : layerNames(xref->xrefDatabase())) {
    // "0" is compared exactly and "Defpoints" without regard to letter case. These two get no
    // "PART|" copy, so looking for one would fail.
    if (name == OdString(OD_T("0")) || name.compareNoCase(OD_T("Defpoints")) == 0) continue;
    OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(host->getLayerTableId().openObject().get());
    const OdDbObjectId id = layers->getAt(OdString(OD_T("PART|")) + name);
    ASSERT_FALSE(id.isNull()) << textOf(name);
    EXPECT_EQ(xref->objectId(), OdDbSymbolTableRecord::castFrom(id.openObject().get())->xrefBlockId());
    ++merged;
  }
  // Guards the loop above: in a sample with no layers but "0" and "Defpoints" it would check
  // nothing and still pass.
  EXPECT_GT(merged, 0);
  // Resolved already: nothing more happens.
  EXPECT_EQ(eOk, resolveXref(block(host, OD_T("PART"), OdDbObject::kForWrite).get()));
  // These are the warnings of the reading as well as of the resolution, as both go to the same
  // list.
  EXPECT_TRUE(warnings().empty());
}

// The undo records of a load and of an unload replay: taking the load back unloads the drawing,
// taking the unload back loads it again; the merge records nothing of its own; releasing the
// merge's pairs leaves the drawing loaded.
TEST_F(XrefTest, TheLoadAndUnloadOfAReferenceAreTakenBack)
{
  const std::string sample = mc_data_path("dwg/r2000/sample_2000.dwg");
  if (sample.empty()) GTEST_SKIP() << "sample data folder absent";
  copy(sample, "part.dwg");
  OdDbDatabase* made = newDrawing();
  reference(made, "PART", "part.dwg");
  save(made, "host.dwg");
  OdDbDatabase* host = open("host.dwg");
  const OdDbObjectId xrefId = block(host, OD_T("PART"))->objectId();
  // Builds an undo record by hand and replays it on the host. The replay reads the fields in the
  // order written here: the opcode, the reference's id, whether it had a drawing and whether it
  // was unloaded. The two flags give the state before the action, which is the state to go back
  // to. A change of the record's layout has to be followed here.
  auto replayState = [&](OdInt16 opcode, bool hadDatabase, bool wasUnloaded) {
    OdSmartPtr<OdDbMemoryCopyFiler> record = OdRxObjectImpl<OdDbMemoryCopyFiler>::createObject();
    record->setDatabase(host);
    record->writeInt16(opcode);
    record->writeSoftPointerId(xrefId);
    record->writeBool(hadDatabase);
    record->writeBool(wasUnloaded);
    // The replay reads from the current position, so the filer goes back to its start after the
    // writing.
    record->seek(0, 0);
    host->replayUndoRecord(record.get(), OdDbDatabase::desc());
  };
  ASSERT_EQ(eOk, resolveXref(block(host, OD_T("PART"), OdDbObject::kForWrite).get()));
  ASSERT_NE(nullptr, block(host, OD_T("PART"))->xrefDatabase());
  // Before the load there was no drawing and the reference was not unloaded. Taking the load back
  // therefore drops the drawing without marking the reference as unloaded, which the check of
  // isUnloaded() pins down.
  replayState(kUndoXrefLoad, false, false);
  EXPECT_EQ(nullptr, block(host, OD_T("PART"))->xrefDatabase()) << "the load taken back";
  EXPECT_FALSE(block(host, OD_T("PART"))->isUnloaded());
  // Before the unload there was a drawing, so it must be there again afterwards. Its pointer is
  // asked for anew, as the one from the first load was given up by the replay above.
  replayState(kUndoXrefUnload, true, false);
  OdDbDatabase* loaded = block(host, OD_T("PART"))->xrefDatabase();
  ASSERT_NE(nullptr, loaded) << "the unload taken back";
  // The pairs serve the merge only: with them gone the drawing must still be the one the reference
  // holds.
  releaseXrefMapping(loaded);
  EXPECT_TRUE(OdDbDatabaseImpl::getImpl(loaded)->m_xrefIdPairs.isEmpty());
  EXPECT_EQ(loaded, block(host, OD_T("PART"))->xrefDatabase());
}

TEST_F(XrefTest, ADrawingEditedInPlaceMergesIntoItsHostAgain)
{
  OdDbDatabase* part = newDrawing();
  save(part, "part.dwg");
  OdDbDatabase* made = newDrawing();
  reference(made, "PART", "part.dwg");
  save(made, "host.dwg");
  OdDbDatabase* host = open("host.dwg");
  ASSERT_EQ(eOk, resolveAllXrefs(host, false));
  OdDbObjectId xrefId;
  OdDbDatabase* xrefDb = nullptr;
  {
    // The inner scope lets go of the record before the merges below; only its id and the drawing's
    // pointer are kept.
    OdDbBlockTableRecordPtr xref = block(host, OD_T("PART"));
    xrefId = xref->objectId();
    xrefDb = xref->xrefDatabase();
  }
  ASSERT_NE(nullptr, xrefDb);
  OdDbSymbolTablePtr hostLayers = OdDbSymbolTable::castFrom(host->getLayerTableId().openObject().get());
  EXPECT_TRUE(hostLayers->getAt(OdString(OD_T("PART|EDITED"))).isNull());

  // A layer added to the loaded drawing in place reaches the host only with the new merge.
  OdDbObjectId editedSource;
  {
    // The layer and its table are let go at the end of this scope, so the new merge finds them
    // closed.
    OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(xrefDb->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OD_T("EDITED"));
    editedSource = layers->add(layer.get());
  }
  // Looks up where an object of the loaded drawing went in the host: the key is the id in the
  // loaded drawing, the value the id in the host. It goes to the drawing's list at each call and
  // so sees the pairs of the latest merge. A null id means the object has no pair.
  const auto pairOf = [&](const OdDbObjectId& key) {
    for (const OdDbIdMapEntry& pair : OdDbDatabaseImpl::getImpl(xrefDb)->m_xrefIdPairs)
      if (pair.key() == key) return pair.value();
    return OdDbObjectId();
  };
  // The layer was added after the first merge, so no pair exists for it yet.
  EXPECT_TRUE(pairOf(editedSource).isNull());
  EXPECT_EQ(eOk, codeOf([&] { remergeXrefDatabase(xrefDb); }));
  const OdDbObjectId edited = hostLayers->getAt(OdString(OD_T("PART|EDITED")));
  ASSERT_FALSE(edited.isNull());
  EXPECT_EQ(xrefId, OdDbSymbolTableRecord::castFrom(edited.openObject().get())->xrefBlockId());
  // What the copy uses is the host's (the ids were translated).
  EXPECT_EQ(host, OdDbLayerTableRecord::castFrom(edited.openObject().get())->linetypeObjectId().database());
  // A merge runs in a transaction of the host, and none may be left open once it returns.
  EXPECT_EQ(0, host->numActiveTransactions());
  // The drawing keeps the new merge's pairs, the new layer's among them.
  EXPECT_EQ(edited, pairOf(editedSource));
  // Once more: nothing doubles.
  EXPECT_EQ(eOk, codeOf([&] { remergeXrefDatabase(xrefDb); }));
  const std::vector<OdString> names = layerNames(host);
  // The second merge has to find the layer made by the first and use it, not add another of the
  // same name.
  EXPECT_EQ(1, std::count(names.begin(), names.end(), OdString(OD_T("PART|EDITED"))));

  // A drawing loaded for no reference, or one its record no longer holds, is refused with
  // the host's transaction taken back.
  EXPECT_EQ(eNoDatabase, codeOf([&] { remergeXrefDatabase(part); }));
  EXPECT_EQ(eNoDatabase, codeOf([&] { remergeXrefDatabase(nullptr); }));
  // Holds the drawing over the next line, where its record gives it up; without this reference it
  // might be gone before the merge is tried.
  OdDbDatabasePtr keep(xrefDb);
  block(host, OD_T("PART"), OdDbObject::kForWrite)->setXrefDatabase(nullptr);
  // The drawing was loaded for PART, but PART no longer holds it. That is a different case from a
  // drawing never loaded for a reference, and it has a code of its own.
  EXPECT_EQ(eNotApplicable, codeOf([&] { remergeXrefDatabase(keep.get()); }));
  EXPECT_EQ(0, host->numActiveTransactions());
}

TEST_F(XrefTest, AReloadWithVisretainDropsTheRecordsNotFoundAgainButKeepsWhatTheFoundOnesUse)
{
  const std::string sample = mc_data_path("dwg/r2000/sample_2000.dwg");
  if (sample.empty()) GTEST_SKIP() << "sample data folder absent";
  copy(sample, "part.dwg");
  OdString found;
  // Each match replaces the one before, so found ends as the last layer name of the sample that is
  // neither "0" nor "Defpoints". The merge will meet this name again in the drawing.
  for (const OdString& name : layerNames(open("part.dwg")))
    if (name != OdString(OD_T("0")) && name.compareNoCase(OD_T("Defpoints")) != 0) found = name;
  ASSERT_FALSE(found.isEmpty());

  OdDbDatabase* made = newDrawing();
  made->setVISRETAIN(true);
  reference(made, "PART", "part.dwg");
  {
    OdDbBlockTableRecordPtr xref = block(made, OD_T("PART"), OdDbObject::kForWrite);
    // The host is saved with records as an earlier load would have left them: a layer and a
    // linetype the merge is to drop, and a linetype that stays only because the layer named by
    // found uses it.
    createDependentLayer(xref.get(), OD_T("STALE"));
    createDependentLinetype(xref.get(), OD_T("UNUSED"));
    const OdDbObjectId kept = createDependentLinetype(xref.get(), OD_T("KEPT"));
    OdDbLayerTableRecordPtr layer =
        OdDbLayerTableRecord::castFrom(createDependentLayer(xref.get(), found).openObject(OdDbObject::kForWrite).get());
    // The use that saves KEPT. UNUSED is made in the same way but nothing refers to it.
    layer->setLinetypeObjectId(kept);
  }
  save(made, "host.dwg");

  OdDbDatabase* host = open("host.dwg");
  // The case depends on the setting having been saved and read back with the drawing.
  ASSERT_TRUE(host->getVISRETAIN());
  EXPECT_EQ(eOk, resolveAllXrefs(host, false));
  OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(host->getLayerTableId().openObject().get());
  OdDbSymbolTablePtr linetypes = OdDbSymbolTable::castFrom(host->getLinetypeTableId().openObject().get());
  EXPECT_TRUE(layers->getAt(OD_T("PART|STALE")).isNull());
  EXPECT_TRUE(linetypes->getAt(OD_T("PART|UNUSED")).isNull());
  const OdDbObjectId layer = layers->getAt(OdString(OD_T("PART|")) + found);
  ASSERT_FALSE(layer.isNull());
  const OdDbObjectId kept = linetypes->getAt(OD_T("PART|KEPT"));
  ASSERT_FALSE(kept.isNull());
  // The found layer keeps the linetype it was given in the host instead of taking the one it has
  // in the part. Dropping KEPT would leave the layer with the id of an erased record.
  EXPECT_EQ(kept, OdDbLayerTableRecord::castFrom(layer.openObject().get())->linetypeObjectId());
  // KEPT counts as resolved because a resolved layer uses it.
  EXPECT_TRUE(OdDbSymbolTableRecord::castFrom(kept.openObject().get())->isResolved());
}

TEST_F(XrefTest, AMissingDrawingIsReportedAndTriedAgainLater)
{
  OdDbDatabase* made = newDrawing();
  reference(made, "GONE", "gone.dwg");
  save(made, "host.dwg");
  OdDbDatabase* host = open("host.dwg");
  // The code tells the caller that something was missing, while the status stays on the reference
  // for later calls to see.
  EXPECT_EQ(eFileNotFound, resolveAllXrefs(host, false));
  OdDbBlockTableRecordPtr xref = block(host, OD_T("GONE"), OdDbObject::kForWrite);
  EXPECT_EQ(nullptr, xref->xrefDatabase());
  EXPECT_EQ(OdDbBlockTableRecord::kXrfFileNotFound, xref->xrefStatus());
  // The file appears: the next resolution finds it.
  save(newDrawing(), "gone.dwg");
  // The earlier failure must not be final: a resolution asked for looks for the file again.
  EXPECT_EQ(eOk, resolveXref(xref.get()));
  EXPECT_EQ(OdDbBlockTableRecord::kXrfResolved, xref->xrefStatus());
}

// Drawing a reference loads its drawing when it was never tried; a missing one draws its
// stand-in text and is not looked for again by the next draw.
TEST_F(XrefTest, DrawingAReferenceLoadsADrawingNeverTried)
{
  OdDbDatabase* made = newDrawing();
  reference(made, "PART", "part.dwg");
  reference(made, "GONE", "gone.dwg");
  save(made, "host.dwg");
  save(newDrawing(), "part.dwg");
  OdDbDatabase* host = open("host.dwg");
  // No resolution is asked for in this test, so whatever gets loaded below is loaded by the
  // drawing of the inserts.
  ASSERT_EQ(OdDbBlockTableRecord::kXrfUnresolved, block(host, OD_T("PART"))->xrefStatus());
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(host->getModelSpaceId().openObject().get());
  std::vector<std::string> texts;
  // The first pass meets both references untried. The second meets one resolved and one not found,
  // and must draw the same without another search.
  for (int pass = 0; pass < 2; ++pass)
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbBlockReferencePtr insert = OdDbBlockReference::castFrom(it->entity().get());
      ASSERT_FALSE(insert.isNull());
      // A new recorder for each insert, so that the text found in its log belongs to this insert
      // alone.
      OdStaticRxObject<RecordingWorldDraw> world;
      world.m_regenType = kOdGiStandardDisplay;
      insert->worldDraw(&world);
      const bool text = std::count(world.log.begin(), world.log.end(), std::string("text (0,0,0)")) != 0;
      const OdDbBlockTableRecordPtr drawn = OdDbBlockTableRecord::castFrom(insert->blockTableRecord().openObject().get());
      texts.push_back(textOf(drawn->getName()) + (text ? " text" : ""));
    }
  EXPECT_EQ((std::vector<std::string>{"PART", "GONE text", "PART", "GONE text"}), texts);
  EXPECT_EQ(OdDbBlockTableRecord::kXrfResolved, block(host, OD_T("PART"))->xrefStatus());
  EXPECT_EQ(OdDbBlockTableRecord::kXrfFileNotFound, block(host, OD_T("GONE"))->xrefStatus());
  // The missing file appears: the draw does not look again (a resolution does).
  save(newDrawing(), "gone.dwg");
  // GONE was inserted after PART, so the last insert of the space is the one whose file was
  // missing.
  OdDbBlockReferencePtr last;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    last = OdDbBlockReference::castFrom(it->entity().get());
  OdStaticRxObject<RecordingWorldDraw> world;
  last->worldDraw(&world);
  // A draw looks for the file of an untried reference only. Otherwise every redraw would go back
  // to the disk for each missing file.
  EXPECT_EQ(OdDbBlockTableRecord::kXrfFileNotFound, block(host, OD_T("GONE"))->xrefStatus());
}

// Drawing the record of an external reference itself loads a drawing never tried, too.
TEST_F(XrefTest, DrawingTheRecordLoadsADrawingNeverTried)
{
  OdDbDatabase* made = newDrawing();
  reference(made, "PART", "part.dwg");
  save(made, "host.dwg");
  save(newDrawing(), "part.dwg");
  OdDbDatabase* host = open("host.dwg");
  // Opened for reading only, and still the draw can load the drawing. The status is asked of a
  // newly opened record afterwards.
  OdDbBlockTableRecordPtr part = block(host, OD_T("PART"));
  ASSERT_EQ(OdDbBlockTableRecord::kXrfUnresolved, part->xrefStatus());
  OdStaticRxObject<RecordingWorldDraw> world;
  world.m_regenType = kOdGiStandardDisplay;
  EXPECT_TRUE(part->worldDraw(&world));
  EXPECT_EQ(OdDbBlockTableRecord::kXrfResolved, block(host, OD_T("PART"))->xrefStatus());
}

TEST_F(XrefTest, ReferencesBackToTheHostToThemselvesOrRoundALoopAreBroken)
{
  // a.dwg refers to b.dwg and b.dwg back to a.dwg; self.dwg refers to itself; host.dwg
  // refers to a.dwg, self.dwg and to host.dwg.
  OdDbDatabase* a = newDrawing();
  reference(a, "B", "b.dwg");
  save(a, "a.dwg");
  OdDbDatabase* b = newDrawing();
  reference(b, "A", "a.dwg");
  save(b, "b.dwg");
  OdDbDatabase* self = newDrawing();
  reference(self, "SELF", "self.dwg");
  save(self, "self.dwg");
  OdDbDatabase* made = newDrawing();
  reference(made, "A", "a.dwg");
  reference(made, "SELF", "self.dwg");
  // ME names the file this drawing is saved to just below, so the host refers to itself.
  reference(made, "ME", "host.dwg");
  save(made, "host.dwg");

  OdDbDatabase* host = open("host.dwg");
  // A broken loop is no failure: the code stays eOk and only the warnings tell of it.
  EXPECT_EQ(eOk, resolveAllXrefs(host, false));
  // B is not attached to the host itself; its record comes in with the merge of a.dwg. It has to
  // be resolved like the three attached here.
  for (const OdChar* name : {OD_T("A"), OD_T("B"), OD_T("SELF"), OD_T("ME")}) {
    SCOPED_TRACE(textOf(name));
    OdDbBlockTableRecordPtr xref = block(host, name);
    ASSERT_FALSE(xref.isNull());
    EXPECT_EQ(OdDbBlockTableRecord::kXrfResolved, xref->xrefStatus());
  }
  EXPECT_EQ(1, warningsContaining("Breaking circular reference from \"current drawing\" to \"ME\""));
  // From the host the way goes to A, then to B, then back to A. Only the edge that closes the loop
  // is cut, so B stays under A and there is one warning for the loop, not two.
  EXPECT_EQ(1, warningsContaining("Breaking circular reference from \"B\" to \"A\""));
  EXPECT_EQ(1, warningsContaining("Breaking circular reference from \"SELF\" to \"SELF\""));
  // What is left is a tree again.
  OdDbXrefGraph graph;
  OdDbXrefGraph::buildFromDatabase(host, graph);
  EXPECT_FALSE(graph.findCycles());
  // A second pass finds nothing to do.
  warnings().clear();
  EXPECT_EQ(eOk, resolveAllXrefs(host, true));
  EXPECT_TRUE(warnings().empty());
}

namespace
{
// A part drawing with a layer WALLS and a line on it in model space, saved as part.dwg; the
// host refers to it as PART (and, when given, has a layer of its own under the name).
class XrefBindTest : public XrefTest
{
protected:
  // Gives the reference loaded and merged but not yet bound, open for writing, which is the state
  // bindXref starts from; the binding is left to the test. It sets host as well, which layerId()
  // needs. The checks inside are expectations, since the method returns a value and cannot stop
  // the test.
  OdDbBlockTableRecordPtr boundPart(const OdChar* hostLayer = nullptr)
  {
    OdDbDatabase* part = newDrawing();
    OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
    walls->setName(OD_T("WALLS"));
    OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(part->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    // The line can take the layer only by its id, which exists once the layer is in the table.
    const OdDbObjectId wallsId = layers->add(walls.get());
    // The table, the layer and the line are let go before the save, so none of them is still open
    // for writing when the drawing is written.
    layers.release();
    walls.release();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(2, 0, 0));
    line->setLayer(wallsId);
    OdDbBlockTableRecord::castFrom(part->getModelSpaceId().openObject(OdDbObject::kForWrite).get())->appendEntity(line.get());
    line.release();
    save(part, "part.dwg");
    OdDbDatabase* made = newDrawing();
    // Put in before the host is saved, so that the name is already taken when the binding looks
    // for one.
    if (hostLayer) addLayer(made, hostLayer);
    reference(made, "PART", "part.dwg");
    save(made, "host.dwg");
    host = open("host.dwg");
    EXPECT_EQ(eOk, resolveAllXrefs(host, false));
    OdDbBlockTableRecordPtr xref = block(host, OD_T("PART"), OdDbObject::kForWrite);
    EXPECT_EQ(OdDbBlockTableRecord::kXrfResolved, xref->xrefStatus());
    EXPECT_FALSE(layerId(OD_T("PART|WALLS")).isNull());
    return xref;
  }
  static void addLayer(OdDbDatabase* db, const OdChar* name)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(layer.get());
  }
  // Looks in the drawing held by host, so it can be used only after that is set. A name not in the
  // table gives a null id, which the tests use to show that a name is gone.
  OdDbObjectId layerId(const OdChar* name)
  {
    return OdDbSymbolTable::castFrom(host->getLayerTableId().openObject().get())->getAt(name);
  }
  // The layers of the block's entities.
  std::vector<OdDbObjectId> entityLayers(const OdDbObjectId& blockId)
  {
    std::vector<OdDbObjectId> layers;
    OdDbBlockTableRecordPtr bound = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
    for (OdDbObjectIteratorPtr it = bound->newIterator(); !it->done(); it->step())
      layers.push_back(OdDbEntity::castFrom(it->entity().get())->layerId());
    return layers;
  }
  // Null until boundPart() or the test itself sets it; owned through opened.
  OdDbDatabase* host = nullptr;
};

TEST_F(XrefBindTest, BindGivesNumberedNamesAndLeavesNoReference)
{
  OdDbBlockTableRecordPtr xref = boundPart();
  const OdDbObjectId blockId = xref->objectId();
  // The id is taken while the layer still has its dependent name. After the binding it shows
  // whether the record was renamed or replaced by a new one.
  const OdDbObjectId dependent = layerId(OD_T("PART|WALLS"));
  EXPECT_EQ(eOk, bindXref(xref.get(), false));
  EXPECT_EQ(OdDbBlockTableRecord::kXrfNotAnXref, xref->xrefStatus());
  EXPECT_FALSE(xref->isFromXrefAttach());
  EXPECT_EQ(nullptr, xref->xrefDatabase());
  EXPECT_TRUE(xref->pathName().isEmpty());
  // The record was held for writing through the binding; it is let go before the host is looked
  // through again.
  xref.release();
  // The record is the same one, now the host's own under its bound name.
  EXPECT_TRUE(layerId(OD_T("PART|WALLS")).isNull());
  // The bar of "PART|WALLS" gives way to a number between dollar signs. The id is the same, so
  // whatever referred to the layer needs no change.
  EXPECT_EQ(dependent, layerId(OD_T("PART$0$WALLS")));
  EXPECT_FALSE(OdDbSymbolTableRecord::castFrom(dependent.openObject().get())->isDependent());
  // The line came over with its block and lies on the renamed layer.
  EXPECT_EQ((std::vector<OdDbObjectId>{dependent}), entityLayers(blockId));
  // Nothing depends on a reference any more.
  OdDbXrefGraph graph;
  OdDbXrefGraph::buildFromDatabase(host, graph);
  // The block is still in the host but is now an ordinary one, so the graph has no node for it.
  EXPECT_EQ(nullptr, graph.xrefNodeByBlockId(blockId));
  EXPECT_TRUE(warnings().empty());
}

TEST_F(XrefBindTest, BindTakesTheNextFreeNumber)
{
  // With "PART$0$WALLS" taken by the host's own layer, 0 is passed over and the dependent layer
  // becomes "PART$1$WALLS". The host's layer is not merged with it.
  OdDbBlockTableRecordPtr xref = boundPart(OD_T("PART$0$WALLS"));
  const OdDbObjectId dependent = layerId(OD_T("PART|WALLS"));
  EXPECT_EQ(eOk, bindXref(xref.get(), false));
  EXPECT_EQ(dependent, layerId(OD_T("PART$1$WALLS")));
}

TEST_F(XrefBindTest, InsertModeGivesPlainNamesAndMergesIntoTheHostsRecord)
{
  // Without a WALLS of its own the host takes the dependent layer, renamed, under the same id.
  // With one, the host's layer stays, the dependent layer is erased and the line moves to the
  // host's. Each pass writes part.dwg and host.dwg anew.
  for (const bool hostHasWalls : {false, true}) {
    SCOPED_TRACE(hostHasWalls);
    OdDbBlockTableRecordPtr xref = boundPart(hostHasWalls ? OD_T("WALLS") : nullptr);
    const OdDbObjectId blockId = xref->objectId();
    const OdDbObjectId dependent = layerId(OD_T("PART|WALLS"));
    // Null in the first pass, where the host has no such layer; the comparison below uses it in
    // the second pass only.
    const OdDbObjectId own = layerId(OD_T("WALLS"));
    EXPECT_EQ(eOk, bindXref(xref.get(), true));
    xref.release();
    EXPECT_TRUE(layerId(OD_T("PART|WALLS")).isNull());
    const OdDbObjectId walls = layerId(OD_T("WALLS"));
    EXPECT_EQ(hostHasWalls ? own : dependent, walls);
    EXPECT_EQ(hostHasWalls, dependent.isErased());
    EXPECT_EQ((std::vector<OdDbObjectId>{walls}), entityLayers(blockId));
  }
}

TEST_F(XrefBindTest, AReferenceNotLoadedIsReportedAndStays)
{
  OdDbDatabase* made = newDrawing();
  reference(made, "GONE", "gone.dwg");
  // Both references name the same missing file, so what tells them apart below is their state
  // alone: one not found, the other unloaded.
  reference(made, "OFF", "gone.dwg");
  save(made, "host.dwg");
  host = open("host.dwg");
  EXPECT_EQ(eFileNotFound, resolveAllXrefs(host, false));
  OdDbBlockTableRecordPtr gone = block(host, OD_T("GONE"), OdDbObject::kForWrite);
  EXPECT_EQ(eFileNotFound, bindXref(gone.get(), false));
  // A refused binding changes nothing: the block is still a reference that can be reloaded or
  // detached.
  EXPECT_TRUE(gone->isFromXrefAttach());
  EXPECT_EQ(1, warningsContaining("Cannot bind Xref \"GONE\", it is not found. Please reload or detach it, and try again."));
  OdDbBlockTableRecordPtr off = block(host, OD_T("OFF"), OdDbObject::kForWrite);
  unloadXref(off.get());
  // The code is the same as for a missing file; only the warning says that the reference was
  // unloaded.
  EXPECT_EQ(eFileNotFound, bindXref(off.get(), false));
  EXPECT_EQ(1, warningsContaining("Cannot bind Xref \"OFF\", it is unloaded. Please reload or detach it, and try again."));
  // An ordinary block is no reference to bind.
  EXPECT_EQ(eBlockIsNotAnExternalReferenceDefinition, bindXref(block(host, OD_T("*Model_Space"), OdDbObject::kForWrite).get(), false));
}
}  // namespace

TEST_F(XrefTest, BindingARealDrawingLeavesNoDependentRecordAndSavesAndReadsBack)
{
  const std::string sample = mc_data_path("dwg/r2000/sample_2000.dwg");
  if (sample.empty()) GTEST_SKIP() << "sample data folder absent";
  copy(sample, "part.dwg");
  OdDbDatabase* made = newDrawing();
  reference(made, "PART", "part.dwg");
  save(made, "host.dwg");
  OdDbDatabase* host = open("host.dwg");
  ASSERT_EQ(eOk, resolveAllXrefs(host, false));
  OdDbBlockTableRecordPtr xref = block(host, OD_T("PART"), OdDbObject::kForWrite);
  // Counted in the loaded drawing before the binding, since a bound reference has no drawing left
  // to count in.
  size_t expected = 0;
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(xref->xrefDatabase()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++expected;
  }
  // With an empty model space the two comparisons of counts would hold without showing anything.
  EXPECT_GT(expected, 0u);
  ASSERT_EQ(eOk, bindXref(xref.get(), false));
  size_t copied = 0;
  for (OdDbObjectIteratorPtr it = xref->newIterator(); !it->done(); it->step()) ++copied;
  EXPECT_EQ(expected, copied);
  xref.release();
  for (const OdString& name : layerNames(host)) {
    // find gives a negative index when the character is absent, so less than 0 means that no name
    // keeps the bar of a dependent record.
    EXPECT_LT(name.find(u'|'), 0) << textOf(name);
    OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(host->getLayerTableId().openObject().get());
    EXPECT_FALSE(OdDbSymbolTableRecord::castFrom(layers->getAt(name).openObject().get())->isDependent()) << textOf(name);
  }
  // The bound host is written and read again to show that the block stands without part.dwg: it
  // has as many entities as before and is no longer a reference.
  save(host, "bound.dwg");
  OdDbDatabase* back = open("bound.dwg");
  OdDbBlockTableRecordPtr bound = block(back, OD_T("PART"));
  ASSERT_FALSE(bound.isNull());
  EXPECT_FALSE(bound->isFromXrefAttach());
  size_t read = 0;
  for (OdDbObjectIteratorPtr it = bound->newIterator(); !it->done(); it->step()) ++read;
  EXPECT_EQ(expected, read);
}

// A long transaction edits an entity of a loaded external drawing in the host's model space:
// the drawing is cut from its host while the entity is copied out and linked (and merged)
// again at the end; a check-in puts the edit into the drawing under the entity's own id, an
// abort leaves it as it was.
TEST_F(XrefTest, ALongTransactionEditsALoadedDrawingAndLinksItToItsHostAgain)
{
  OdApLongTransactionManager* manager = odApLongTransactionManager();
  ASSERT_NE(nullptr, manager);
  OdDbDatabase* part = newDrawing();
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(part->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(10, 0, 0));
    space->appendEntity(line.get());
  }
  save(part, "part.dwg");
  OdDbDatabase* made = newDrawing();
  reference(made, "PART", "part.dwg");
  save(made, "host.dwg");
  OdDbDatabase* host = open("host.dwg");
  ASSERT_EQ(eOk, resolveAllXrefs(host, false));
  const OdDbObjectId xrefId = block(host, OD_T("PART"))->objectId();
  OdDbDatabase* xrefDb = block(host, OD_T("PART"))->xrefDatabase();
  ASSERT_NE(nullptr, xrefDb);
  // Stays good for the whole test, as a check-in puts the edit back under this same id.
  OdDbObjectId lineId;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(xrefDb->getModelSpaceId().openObject().get());
    OdDbObjectIteratorPtr it = space->newIterator();
    ASSERT_FALSE(it->done());
    lineId = it->objectId();
  }
  // Opens the line anew at each call, so it sees what the check-in or the abort has just done.
  const auto endOf = [](const OdDbObjectId& id) { return OdDbLine::castFrom(id.openObject().get())->endPoint(); };

  // The abort comes first on purpose: it leaves the end point at (10, 0, 0), which the check-in
  // pass then changes to (3, 3, 0). The other way round the abort pass would find the line already
  // changed.
  for (const bool checkIn : {false, true}) {
    SCOPED_TRACE(checkIn ? "check-in" : "abort");
    OdDbObjectId ltId;
    OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
    OdArray<OdDbObjectId> ids;
    ids.append(lineId);
    ASSERT_EQ(eOk, manager->checkOut(ltId, ids, host->getModelSpaceId(), *refused));
    OdDbLongTransactionPtr lt = OdDbLongTransaction::castFrom(ltId.openObject().get());
    ASSERT_FALSE(lt.isNull());
    EXPECT_EQ(1, lt->kind());
    // The lookup goes by the key and fills in the value: given the line in the loaded drawing, it
    // finds the copy checked out into the host.
    OdDbIdMapEntry entry(lineId, OdDbObjectId());
    ASSERT_TRUE(lt->cloneMap()->lookup(entry));
    // The transaction object is let go before the manager is asked to end it.
    lt.release();
    EXPECT_EQ(host, entry.value().database());
    EXPECT_TRUE(OdDbDatabaseImpl::getImpl(xrefDb)->m_xrefHostBlockId.isNull()) << "cut from its host meanwhile";
    // Only the copy in the host is edited. The line in the loaded drawing changes when a check-in
    // carries the edit over, and not before.
    OdDbLine::castFrom(entry.value().openObject(OdDbObject::kForWrite).get())->setEndPoint(OdGePoint3d(3, 3, 0));

    if (checkIn)
      ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
    else
      ASSERT_EQ(eOk, manager->abortLongTransaction(ltId, false));
    EXPECT_EQ(xrefId, OdDbDatabaseImpl::getImpl(xrefDb)->m_xrefHostBlockId);
    EXPECT_EQ(checkIn ? OdGePoint3d(3, 3, 0) : OdGePoint3d(10, 0, 0), endOf(lineId));
    EXPECT_EQ(xrefDb->getModelSpaceId(), lineId.openObject()->ownerId());
    // The copy leaves the host whether the edit was taken or given up.
    EXPECT_TRUE(entry.value().isErased());
    EXPECT_TRUE(manager->currentLongTransactionFor(host).isNull());
    EXPECT_EQ(0, host->numActiveTransactions());
  }
  // A destination inside the loaded drawing is refused.
  OdDbObjectId ltId;
  OdDbIdMappingPtr refused = odDbCreateIdMapping(8);
  OdArray<OdDbObjectId> ids;
  ids.append(lineId);
  // The line already lives in this drawing, so its model space is no place to check it out to. The
  // refusal comes back as a code.
  EXPECT_EQ(eWrongDatabase, manager->checkOut(ltId, ids, xrefDb->getModelSpaceId(), *refused));
  // Into a third drawing: the loaded drawing is cut from its host meanwhile all the same, and
  // linked to it again at the end.
  OdDbDatabase* third = newDrawing();
  for (const bool checkIn : {false, true}) {
    SCOPED_TRACE(checkIn ? "check-in into a third drawing" : "abort from a third drawing");
    ASSERT_EQ(eOk, manager->checkOut(ltId, ids, third->getModelSpaceId(), *refused));
    // The kind is 2 for a third drawing, where the check-out into the line's own host gave 1.
    EXPECT_EQ(2, OdDbLongTransaction::castFrom(ltId.openObject().get())->kind());
    EXPECT_TRUE(OdDbDatabaseImpl::getImpl(xrefDb)->m_xrefHostBlockId.isNull());
    if (checkIn)
      ASSERT_EQ(eOk, manager->checkIn(ltId, *refused, false));
    else
      ASSERT_EQ(eOk, manager->abortLongTransaction(ltId, false));
    EXPECT_EQ(xrefId, OdDbDatabaseImpl::getImpl(xrefDb)->m_xrefHostBlockId);
    // Neither pass edits the copy, so the line keeps the end point from the check-in of the first
    // loop.
    EXPECT_EQ(OdGePoint3d(3, 3, 0), endOf(lineId));
  }
}

namespace
{
// The attach notifications an editor reactor hears, in order.
class AttachListener : public OdEditorReactor
{
public:
  // One entry for each call. As the entries stand in order, a single comparison checks both which
  // notifications came and when.
  std::vector<std::string> heard;
  void beginAttach(OdDbDatabase*, const OdString& path, OdDbDatabase*) override
  {
    // The path is recorded as it is handed over; the tests expect the stored "part.dwg" and not
    // the full path of the file found.
    heard.push_back("beginAttach " + std::string(path.ansiChars()));
  }
  void otherAttach(OdDbDatabase*, OdDbDatabase*) override { heard.push_back("otherAttach"); }
  void abortAttach(OdDbDatabase*) override { heard.push_back("abortAttach"); }
  void endAttach(OdDbDatabase*) override { heard.push_back("endAttach"); }
};

// Gives a null id both when the dictionary cannot be opened and when it has no such entry, so
// callers need only check the id.
OdDbObjectId entryOf(OdDbDatabase* db, const OdDbObjectId& dictionaryId, const OdChar* name)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryId.openObject().get());
  return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(name);
}

// Two steps: the key leads from the named objects dictionary to an inner dictionary, and the name
// to an entry of that one.
OdDbObjectId namedEntryOf(OdDbDatabase* db, const OdChar* key, const OdChar* name)
{
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  return entryOf(db, named->getAt(key), name);
}
}  // namespace

// The referenced drawing's plot style names and materials reach the host; an editor reactor
// hears the attach begin, the merge and its end.
TEST_F(XrefTest, AResolutionMergesThePlotStyleNamesAndMaterialsAndTellsTheAttach)
{
  OdDbDatabase* part = newDrawing();
  {
    OdDbDictionaryPtr names = OdDbDictionary::castFrom(part->getPlotStyleNameDictionaryId(true).openObject(OdDbObject::kForWrite).get());
    names->setAt(OD_T("Thick"), OdDbPlaceHolder::createObject().get());
    const OdDbObjectId materials = OdDbDictionary::castFrom(part->getNamedObjectsDictionaryId().openObject().get())->getAt(OD_T("ACAD_MATERIAL"));
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(materials.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(dictionary.isNull());
    OdDbMaterialPtr brick = OdDbMaterial::createObject();
    brick->setName(OD_T("Brick"));
    dictionary->setAt(OD_T("Brick"), brick.get());
  }
  save(part, "part.dwg", 29);
  OdDbDatabase* made = newDrawing();
  reference(made, "PART", "part.dwg");
  save(made, "host.dwg");
  OdDbDatabase* host = open("host.dwg");
  // The host must not have the material beforehand, or finding it later would not show that the
  // merge brought it.
  ASSERT_TRUE(namedEntryOf(host, OD_T("ACAD_MATERIAL"), OD_T("Brick")).isNull());
  // Noted before the merge, to show afterwards that the host's own ByLayer was not replaced by the
  // part's.
  const OdDbObjectId ownByLayer = namedEntryOf(host, OD_T("ACAD_MATERIAL"), OD_T("ByLayer"));

  OdStaticRxObject<AttachListener> listener;
  odRxEvent()->addReactor(&listener);
  const OdResult result = resolveAllXrefs(host, false);
  // The listener is a local object, so it has to be taken off before any assertion can leave the
  // test; the reactor list would otherwise keep a pointer to it. For the same reason the result is
  // stored first and checked afterwards.
  odRxEvent()->removeReactor(&listener);
  ASSERT_EQ(eOk, result);
  EXPECT_EQ((std::vector<std::string>{"beginAttach part.dwg", "otherAttach", "endAttach"}), listener.heard);
  EXPECT_EQ(0, host->numActiveTransactions());
  EXPECT_FALSE(entryOf(host, host->getPlotStyleNameDictionaryId(false), OD_T("Thick")).isNull());
  const OdDbObjectId brick = namedEntryOf(host, OD_T("ACAD_MATERIAL"), OD_T("Brick"));
  ASSERT_FALSE(brick.isNull());
  // The material found is an object of the host and not an id that still points into the part.
  EXPECT_EQ(host, brick.database());
  EXPECT_FALSE(OdDbMaterial::castFrom(brick.openObject().get()).isNull());
  // A material of a name the host has is the host's own.
  EXPECT_EQ(ownByLayer, namedEntryOf(host, OD_T("ACAD_MATERIAL"), OD_T("ByLayer")));
}

// A merge that fails half way (a nested reference whose name an ordinary block of the host
// holds) takes back all it had put into the host: the dependent layer, the nested reference
// made before the failing one; the reference is marked failed and holds no drawing.
TEST_F(XrefTest, AFailedResolutionIsTakenBackWhole)
{
  OdDbDatabase* part = newDrawing();
  {
    OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
    walls->setName(OD_T("WALLS"));
    OdDbSymbolTable::castFrom(part->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(walls.get());
  }
  // Attached before NEST, so that the merge has already made a record for it when NEST fails.
  // Without it the test would not show that finished work is taken back.
  reference(part, "FIRST", "first.dwg");
  reference(part, "NEST", "nest.dwg");
  save(part, "part.dwg");
  OdDbDatabase* made = newDrawing();
  reference(made, "PART", "part.dwg");
  // An ordinary block of the nested reference's name.
  {
    OdDbBlockTableRecordPtr nest = OdDbBlockTableRecord::createObject();
    // An ordinary block cannot stand in for the nested reference of the same name, and that clash
    // is what makes the merge fail.
    nest->setName(OD_T("NEST"));
    OdDbBlockTable::castFrom(made->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(nest.get());
  }
  save(made, "host.dwg");
  OdDbDatabase* host = open("host.dwg");
  // Taken before the attempt; the comparison afterwards covers the order of the layers as well as
  // their names.
  const std::vector<OdString> layersBefore = layerNames(host);

  OdStaticRxObject<AttachListener> listener;
  odRxEvent()->addReactor(&listener);
  const OdResult result = resolveXrefByName(host, OD_T("PART"));
  odRxEvent()->removeReactor(&listener);
  EXPECT_EQ(eDuplicateRecordName, result);
  // The failure comes after the drawing was loaded and the merge begun, so both are heard, and
  // then abortAttach in place of endAttach.
  EXPECT_EQ((std::vector<std::string>{"beginAttach part.dwg", "otherAttach", "abortAttach"}), listener.heard);
  EXPECT_EQ(0, host->numActiveTransactions());
  EXPECT_EQ(layersBefore, layerNames(host));
  EXPECT_TRUE(block(host, OD_T("FIRST")).isNull());
  OdDbBlockTableRecordPtr xref = block(host, OD_T("PART"));
  EXPECT_EQ(nullptr, xref->xrefDatabase());
  EXPECT_EQ(OdDbBlockTableRecord::kXrfUnresolved, xref->xrefStatus());
  // The block that caused the clash is still there and still an ordinary one.
  EXPECT_FALSE(block(host, OD_T("NEST"))->isFromXrefAttach());
}
