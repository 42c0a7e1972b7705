// Block-reference cycles: found once, reported with the inserted block, erased when fixing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbBlockCycleAudit.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdAnsiString.h"
#include "tests/database/core/database/CoreModuleTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbBlockCycleAuditTestFile {

namespace
{
std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

// Used for block references. What a reference inserts and where it lies comes from the graph, so
// the object itself gives only an id and something to erase.
class PlainObject : public OdDbObject
{
public:
  explicit PlainObject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
};
typedef OdObjectWithImpl<PlainObject, OdDbObjectImpl> Plain;
// Named records stand in for block records: only their names are read.
typedef OdObjectWithImpl<OdDbLayerTableRecord, OdDbLayerTableRecordImpl> Named;

class RecordingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  void printError(const OdString&, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(text(value) + "|" + text(validation) + "|" + text(defaultValue));
  }
  std::vector<std::string> lines;
};

// Blocks and references held in memory.
class Graph : public OdDbBlockGraphSource
{
public:
  OdArray<OdDbObjectId> blocks() const override { return m_blocks; }
  // Goes through the whole map, so the references come in the order of their ids and not in the
  // order of the blocks.
  OdArray<OdDbObjectId> referencesTo(const OdDbObjectId& block) const override
  {
    OdArray<OdDbObjectId> out;
    for (const auto& r : m_refs)
      if (r.second.inserted == block)
        out.append(r.first);
    return out;
  }
  OdDbObjectId insertedBlock(const OdDbObjectId& reference) const override { return find(reference).inserted; }
  OdDbObjectId ownerBlock(const OdDbObjectId& reference) const override { return find(reference).owner; }
  OdArray<OdDbObjectId> layoutBlocks() const override { return m_layouts; }

  struct Ref
  {
    OdDbObjectId owner, inserted;
  };
  // An unknown reference gives a pair of null ids, so the callers above return a null id and do
  // not throw.
  Ref find(const OdDbObjectId& id) const
  {
    auto it = m_refs.find(id);
    return it == m_refs.end() ? Ref() : it->second;
  }
  OdArray<OdDbObjectId> m_blocks, m_layouts;
  std::map<OdDbObjectId, Ref> m_refs;
};

class BlockCycleTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    if (HasFatalFailure() || IsSkipped())
      return;
    // A new database for each test, so ids and erased objects do not carry over.
    db = OdDbDatabase::createObject();
  }
  void TearDown() override
  {
    db.release();
    CoreModuleTest::TearDown();
  }
  // The record is not entered in a table and its name is set directly, so several blocks may share
  // a name, as the 3000 blocks named "N" do.
  OdDbObjectId block(const char* name)
  {
    OdSmartPtr<Named> record(new Named(), kOdRxObjAttach);
    OdDbObjectId id = db->addObject(record.get());
    static_cast<OdDbSymbolTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()))->m_name = OdString(name);
    graph.m_blocks.append(id);
    return id;
  }
  // The link exists only in the graph; the object in the database knows nothing of the two blocks.
  // Either block may be the same, which makes a self reference.
  OdDbObjectId reference(const OdDbObjectId& owner, const OdDbObjectId& inserted)
  {
    OdSmartPtr<Plain> object(new Plain(), kOdRxObjAttach);
    OdDbObjectId id = db->addObject(object.get());
    graph.m_refs[id] = {owner, inserted};
    return id;
  }
  OdDbDatabasePtr db;
  Graph graph;
};
}  // namespace

TEST_F(BlockCycleTest, TheReferenceThatClosesTheCycleIsErasedWhenFixing)
{
  for (bool fix : {false, true})
  {
    // The database stays for both rounds but the graph starts empty; otherwise the first round's
    // cycle would be found again and the count would be 2.
    graph = Graph();
    OdDbObjectId model = block("*Model_Space");
    OdDbObjectId a = block("A");
    OdDbObjectId b = block("B");
    reference(model, a);
    reference(a, b);
    // From the layout the walk goes *Model_Space, A, B, and this reference leads back to A, which
    // is still on the path. It is the one to erase, and the report names A because that is the
    // block it inserts.
    OdDbObjectId closing = reference(b, a);
    graph.m_layouts.append(model);
    RecordingAudit audit;
    audit.setFixErrors(fix);
    EXPECT_EQ(1, odDbAuditBlockReferenceCycles(db.get(), &audit, graph));
    ASSERT_EQ(1u, audit.lines.size());
    EXPECT_EQ("Reference to Block A is cyclic|Invalid|Removed", audit.lines[0]);
    EXPECT_EQ(1, audit.numErrors());
    // The error counts in both rounds, the fix only when the reference is really erased.
    EXPECT_EQ(fix ? 1 : 0, audit.numFixes());
    EXPECT_EQ(fix, closing.isErased());
  }
}

// The shortest cycle, one block and one reference. No layout is given, so a search that began only
// at layouts would miss it.
TEST_F(BlockCycleTest, SelfReferenceIsFoundWithoutAnyLayout)
{
  OdDbObjectId self = block("Self");
  OdDbObjectId loop = reference(self, self);
  OdArray<OdDbObjectId> found = odDbFindBlockReferenceCycles(graph);
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(loop, found[0]);
}

TEST_F(BlockCycleTest, AcyclicBlocksGiveNoError)
{
  block("Lone1");
  block("Lone2");
  // A diamond: two paths to one block is no cycle.
  OdDbObjectId top = block("Top");
  OdDbObjectId left = block("Left");
  OdDbObjectId right = block("Right");
  OdDbObjectId bottom = block("Bottom");
  reference(top, left);
  reference(top, right);
  reference(left, bottom);
  reference(right, bottom);
  reference(top, bottom);
  EXPECT_EQ(0u, odDbFindBlockReferenceCycles(graph).size());
}

TEST_F(BlockCycleTest, DeepChainWithACycleAtItsEndEndsAndFindsIt)
{
  const int depth = 3000;  // a chain as deep as a recursive walk would carry on its stack
  std::vector<OdDbObjectId> chain;
  for (int i = 0; i < depth; ++i)
    chain.push_back(block("N"));
  // Stops one short of the end, giving 2999 forward links for 3000 blocks; the last block gets its
  // link below.
  for (int i = 0; i + 1 < depth; ++i)
    reference(chain[i], chain[i + 1]);
  // The only link backwards, from the last block to the first. The walk starts at the first block,
  // the layout, so it must cover the whole chain before this reference closes the cycle.
  OdDbObjectId back = reference(chain.back(), chain.front());
  graph.m_layouts.append(chain.front());
  OdArray<OdDbObjectId> found = odDbFindBlockReferenceCycles(graph);
  // One result for a cycle of 3000 references: only the closing one is given, not those along the
  // way.
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(back, found[0]);
}

}  // namespace odDbBlockCycleAuditTestFile
}  // namespace
