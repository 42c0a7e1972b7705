// The database audit pass: each owned object is audited once from the tables and the
// named-objects dictionary, standard dictionary entries of the wrong class are reported and
// removed when fixing, cycles are searched last and the meter is given back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/audit/OdDbBlockCycleAudit.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/database/CoreModuleTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbAuditPassTestFile {

namespace
{
std::string text(const OdString& s) { return OdAnsiString(s, 0).c_str(); }

// An object that owns up to two others and carries one point; it counts its audits.
class AcDbPassProbe : public OdDbObject
{
public:
  KIT_RX_DECLARE(AcDbPassProbe);
  explicit AcDbPassProbe(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  OdDbObjectId owned[2];
  OdGePoint3d point{0, 0, 0};
  // Not filed, so it counts only while the object stays in memory; a probe read anew would start
  // at 0.
  int audits = 0;
  void audit(OdDbAuditInfo* info) override
  {
    ++audits;
    OdDbObject::audit(info);
  }
  // One id is filed as hard and one as soft ownership, so that a test can show the pass follows
  // both kinds.
  void writeDwgFields(OdDbDwgFiler* filer) const override
  {
    OdDbObject::writeDwgFields(filer);
    filer->writePoint3d(point);
    filer->writeHardOwnershipId(owned[0]);
    filer->writeSoftOwnershipId(owned[1]);
  }
  OdResult readDwgFields(OdDbDwgFiler* filer) override
  {
    OdDbObject::readDwgFields(filer);
    point = filer->readPoint3d();
    owned[0] = filer->readHardOwnershipId();
    owned[1] = filer->readSoftOwnershipId();
    return eOk;
  }
};
KIT_RX_DEFINE(AcDbPassProbe, OdDbObject);
typedef OdObjectWithImpl<AcDbPassProbe, OdDbObjectImpl> Probe;
// A record with a name, which the cycle test uses where the pass expects a block.
typedef OdObjectWithImpl<OdDbLayerTableRecord, OdDbLayerTableRecordImpl> Named;

class RecordingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  // The name is dropped and three texts are kept, as in "X coordinate - 1e+100|Invalid|Set to 0".
  void printError(const OdString&, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(text(value) + "|" + text(validation) + "|" + text(defaultValue));
  }
  // Summary lines are kept apart from the errors, so a test can pick them by position.
  void printInfo(const OdString& line) override { infos.push_back(text(line)); }
  // Finds the part anywhere in a line and keeps the order of reporting, which lets a test compare
  // the order of findings too.
  std::vector<std::string> matching(const std::string& part) const
  {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  // Compares the whole line, unlike matching.
  bool has(const std::string& line) const
  {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  std::vector<std::string> lines, infos;
};

class RecordingMeter : public OdDbHostAppProgressMeter
{
public:
  void start(const OdString& display) override { events.push_back("start " + text(display)); }
  void stop() override { events.push_back("stop"); }
  // Steps are counted and not added to the events, so a full run leaves just the start and the
  // stop there.
  void meterProgress() override { ++steps; }
  void setLimit(int max) override { limit = max; }
  std::vector<std::string> events;
  int steps = 0;
  // Stays -1 if no limit is set, a value no id count can have.
  int limit = -1;
};

// Lends out its own member meter each time and counts both directions. The meter is not allocated,
// so a missing return shows up in the counts and not as a leak.
class MeterHost : public OdDbHostAppServices2
{
public:
  OdDbHostAppProgressMeter* newProgressMeter() override
  {
    ++handedOut;
    return &meter;
  }
  void releaseProgressMeter(OdDbHostAppProgressMeter* released) override
  {
    // Only the meter that was lent counts as given back; another pointer would leave the two
    // counts unequal.
    if (released == &meter) ++given_back;
  }
  RecordingMeter meter;
  int handedOut = 0;
  int given_back = 0;
};

// One cycle between two blocks, given to the pass in place of the database's blocks.
class TwoBlockCycle : public OdDbBlockGraphSource
{
public:
  OdArray<OdDbObjectId> blocks() const override { return m_blocks; }
  OdArray<OdDbObjectId> referencesTo(const OdDbObjectId& block) const override
  {
    OdArray<OdDbObjectId> out;
    for (const auto& r : m_refs)
      if (r.second.second == block) out.append(r.first);
    return out;
  }
  // An id that is not in the map makes at() throw, so a test must enter each reference before the
  // search asks for it.
  OdDbObjectId insertedBlock(const OdDbObjectId& ref) const override { return m_refs.at(ref).second; }
  OdDbObjectId ownerBlock(const OdDbObjectId& ref) const override { return m_refs.at(ref).first; }
  // With no layouts the search has to start from the blocks themselves.
  OdArray<OdDbObjectId> layoutBlocks() const override { return OdArray<OdDbObjectId>(); }
  OdArray<OdDbObjectId> m_blocks;
  // From a reference to its pair: first the block that holds it, then the block it inserts.
  std::map<OdDbObjectId, std::pair<OdDbObjectId, OdDbObjectId>> m_refs;
};

class AuditPassTest : public CoreModuleTest
{
protected:
  void SetUp() override
  {
    CoreModuleTest::SetUp();
    // A fatal failure in the base SetUp ends only that function, so without this check the lines
    // below would run on a host that is not ready.
    if (HasFatalFailure() || IsSkipped()) return;
    if (!AcDbPassProbe::desc()) AcDbPassProbe::rxInit();
    // The drawing is made without its default contents, so the named-objects dictionary is added
    // by hand and the tests fill the table ids they need.
    db = host.createDatabase(false, 0);
    impl = OdDbDatabaseImpl::getImpl(db.get());
    OdDbDictionaryPtr named = odDbCreateObject<OdDbDictionary>();
    impl->m_namedObjectsDictionaryId = db->addObject(named.get());
  }
  void TearDown() override
  {
    // The database goes first because it holds probes, and their class must stay registered until
    // they are gone. The base class is taken down last.
    db.release();
    if (AcDbPassProbe::desc()) AcDbPassProbe::rxUninit();
    CoreModuleTest::TearDown();
  }
  // Opens for writing by default because the callers add entries.
  OdDbDictionaryPtr named(OdDbObject::OpenMode mode = OdDbObject::kForWrite)
  {
    return OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject(mode).get());
  }
  // The object comes back still held by the caller. Tests release it before the pass, which opens
  // the objects itself.
  OdSmartPtr<Probe> probe(const OdDbObjectId& owner)
  {
    OdSmartPtr<Probe> object(new Probe(), kOdRxObjAttach);
    db->addObject(object.get(), owner);
    return object;
  }
  int audits(const OdDbObjectId& id)
  {
    OdDbObjectPtr object = id.openObject();
    // The cast is not checked, so the id must belong to a probe.
    return static_cast<AcDbPassProbe*>(object.get())->audits;
  }

  OdStaticRxObject<MeterHost> host;
  OdDbDatabasePtr db;
  OdDbDatabaseImpl* impl = nullptr;
};
}  // namespace

TEST_F(AuditPassTest, EveryOwnedObjectIsAuditedOnceFromTheRoots)
{
  // A table owning a chain of two objects, and a dictionary entry owning the table's
  // second object a second time.
  OdSmartPtr<Probe> table = probe(OdDbObjectId());
  // A plain probe takes the place of the layer table: the pass follows the ids in the table slots
  // and the fields of what it finds there.
  impl->m_tableIds[kLayerTable] = table->objectId();
  OdSmartPtr<Probe> first = probe(table->objectId());
  OdSmartPtr<Probe> second = probe(first->objectId());
  table->owned[0] = first->objectId();
  // The soft id of first leads to second, while the hard id of table leads to first; both links
  // must be followed to reach the end of the chain.
  first->owned[1] = second->objectId();
  // The bad value sits on the deepest object, so its report proves that fields are checked beyond
  // the roots and their direct children.
  second->point = OdGePoint3d(1e100, 0, 0);
  OdSmartPtr<Probe> entry = probe(OdDbObjectId());
  named()->setAt(OdString(u"MY_ENTRY"), entry.get());
  entry->owned[0] = second->objectId();
  // The ids are taken while the pointers are still held, because the checks after the pass can
  // reach the objects only by id.
  const OdDbObjectId ids[] = {table->objectId(), first->objectId(), second->objectId(), entry->objectId()};
  table.release();
  first.release();
  second.release();
  entry.release();

  RecordingAudit audit;
  odDbAuditDatabase(db.get(), &audit);
  // The second object is reached from first and again from entry, and still counts one audit.
  for (const OdDbObjectId& id : ids) EXPECT_EQ(1, audits(id));
  // header + 4 probes + the named-objects dictionary
  EXPECT_EQ(6, audit.numEntities());
  EXPECT_TRUE(audit.has("X coordinate - 1e+100|Invalid|Set to 0"));
  bool duplicate = false;
  for (const std::string& line : audit.lines)
    duplicate = duplicate || line.find("Duplicate ownership") != std::string::npos;
  EXPECT_TRUE(duplicate);
  ASSERT_EQ(2u, audit.infos.size());
  EXPECT_EQ("6 objects audited", audit.infos[0]);
  char total[80];
  // The total is taken from the audit itself, since the empty drawing adds header findings of its
  // own. The fixed count is 0 because the flag is not set.
  std::snprintf(total, sizeof total, "Total errors found during audit %d, fixed 0", audit.numErrors());
  EXPECT_EQ(total, audit.infos[1]);
}

TEST_F(AuditPassTest, StandardEntriesOfAnotherClassAreReportedAndRemovedWhenFixing)
{
  // Both rounds use one database, reporting first and fixing second. In the second round setAt
  // puts new objects under the same keys.
  for (bool fix : {false, true}) {
    OdDbDictionaryPtr root = named();
    OdDbXrecordPtr wrong = odDbCreateObject<OdDbXrecord>();
    root->setAt(OdString(u"ACAD_GROUP"), wrong.get());
    OdDbXrecordPtr props = odDbCreateObject<OdDbXrecord>();
    root->setAt(OdString(u"DWGPROPS"), props.get());
    // The base class where the derived one is required: this entry must fail, in contrast to the
    // derived object under ACAD_MLINESTYLE below.
    OdDbDictionaryPtr plain = odDbCreateObject<OdDbDictionary>();
    root->setAt(OdString(u"ACAD_PLOTSTYLENAME"), plain.get());
    OdDbDictionaryWithDefaultPtr withDefault = odDbCreateObject<OdDbDictionaryWithDefault>();
    root->setAt(OdString(u"ACAD_MLINESTYLE"), withDefault.get());
    // A proxy of the required class (one the kit does not build) stands for it.
    OdDbProxyObjectPtr stand = OdDbProxyObject::createObject();
    // The proxy is judged by the class it stands for, so its original class has to be set before
    // the audit.
    stand->proxyStuff()->m_pOriginalClass =
        OdProxyClass::create(OD_T("AcDbWipeoutVariables"), OD_T("WIPEOUTVARIABLES"), OD_T("Wipeouts"), 0,
                             false)
            .get();
    root->setAt(OdString(u"ACAD_WIPEOUT_VARS"), stand.get());
    // Kept now because the pointers are released before the pass.
    const OdDbObjectId wrongId = wrong->objectId(), plainId = plain->objectId(), goodId = withDefault->objectId();
    const OdDbObjectId standId = stand->objectId();
    stand.release();
    root.release();
    wrong.release();
    props.release();
    plain.release();
    withDefault.release();

    RecordingAudit audit;
    audit.setFixErrors(fix);
    OdStaticRxObject<OdDbAuditController> controller;
    controller.auditDatabase(db.get(), &audit);
    // In table order; the empty drawing's header findings come first.
    EXPECT_EQ((std::vector<std::string>{"AcDbDictionary (ACAD_PLOTSTYLENAME)|AcDbDictionaryWithDefault|Removed",
                                        "AcDbXrecord (ACAD_GROUP)|AcDbDictionary|Removed"}),
              audit.matching("(ACAD_"));
    // The lines are the same in both rounds, "Removed" included; whether the object is really
    // erased tells the rounds apart.
    EXPECT_EQ(fix, wrongId.isErased());
    EXPECT_EQ(fix, plainId.isErased());
    // A derived class passes.
    EXPECT_FALSE(goodId.isErased());
    EXPECT_FALSE(standId.isErased());
  }
}

// Another program's DWG has dictionary entries name symbol tables: the root dictionary's
// ACAD_COLOR and a material entry naming the VX table. A table belongs to the drawing: the
// fixing audit takes the entries out and leaves the tables where they are, with their owner
// (the required-entry check erased the table, the owned-reference check made the dictionary its
// owner).
TEST_F(AuditPassTest, AnEntryNamingASymbolTableGoesAndTheTableStays)
{
  // This test needs real symbol tables, so it makes its own drawing with default contents and
  // leaves the fixture's empty one alone.
  OdDbDatabasePtr full = host.createDatabase(true, 0);
  ASSERT_FALSE(full.isNull());
  const OdDbObjectId vx = odDbVxTableId(full.get()), layers = full->getLayerTableId();
  ASSERT_FALSE(vx.isNull());
  OdDbObjectId materials;
  {
    OdDbDictionaryPtr root = OdDbDictionary::castFrom(full->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(root.isNull());
    OdDbDictionaryPtr byName = odDbCreateObject<OdDbDictionary>();
    materials = root->setAt(OdString(u"A_DICTIONARY"), byName.get());
    OdDbObjectPtr vxTable = vx.openObject(OdDbObject::kForWrite), layerTable = layers.openObject(OdDbObject::kForWrite);
    // The two entries take different ways through the audit. ACAD_COLOR is a standard name that
    // requires a dictionary, while "Global" lies in an ordinary dictionary and is met as an owned
    // reference.
    root->setAt(OdString(u"ACAD_COLOR"), vxTable.get());
    byName->setAt(OdString(u"Global"), layerTable.get());
    // As the file's read leaves them: the tables keep the drawing as their owner.
    vxTable->setOwnerId(OdDbObjectId());
    layerTable->setOwnerId(OdDbObjectId());
  }
  RecordingAudit audit;
  audit.setFixErrors(true);
  OdStaticRxObject<OdDbAuditController> controller;
  controller.auditDatabase(full.get(), &audit);
  EXPECT_FALSE(vx.isErased());
  EXPECT_FALSE(layers.isErased());
  // A null owner stands for the drawing here; an audit that adopted the table would leave the
  // dictionary's id instead.
  EXPECT_TRUE(vx.openObject()->ownerId().isNull());
  EXPECT_TRUE(layers.openObject()->ownerId().isNull());
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(full->getNamedObjectsDictionaryId().openObject().get());
  EXPECT_TRUE(root->getAt(OdString(u"ACAD_COLOR")).isNull());
  OdDbDictionaryPtr byName = OdDbDictionary::castFrom(materials.openObject().get());
  ASSERT_FALSE(byName.isNull());
  EXPECT_TRUE(byName->getAt(OdString(u"Global")).isNull());
  EXPECT_EQ(1u, audit.matching("AcDbVXTable (ACAD_COLOR)|AcDbDictionary|Removed").size());
  // No space stands before the bracket: this is the owned-reference report, not the form with the
  // entry's name in the line above. If the check fails, the number of lines is printed.
  EXPECT_EQ(1u, audit.matching("AcDbLayerTable(").size()) << audit.lines.size();
}

TEST_F(AuditPassTest, MeterRunsOncePerPassAndIsGivenBack)
{
  // Owned by the dictionary according to the probe alone: no setAt is called, so the dictionary's
  // fields do not name it.
  probe(db->getNamedObjectsDictionaryId());
  RecordingAudit audit;
  OdStaticRxObject<OdDbAuditController> controller;
  controller.auditDatabase(db.get(), &audit);
  EXPECT_EQ(1, host.handedOut);
  EXPECT_EQ(1, host.given_back);
  ASSERT_EQ(2u, host.meter.events.size());
  EXPECT_EQ("start Auditing...", host.meter.events[0]);
  EXPECT_EQ("stop", host.meter.events[1]);
  // The limit is the number of ids in the database, which can exceed the steps taken: the probe
  // has an id but is not visited.
  EXPECT_EQ(int(db->idCount()), host.meter.limit);
  EXPECT_EQ(1, host.meter.steps);  // the dictionary; its entry is not owned through its fields here
  // The controller must not keep its pointer after the pass, as the meter belongs to the host
  // again.
  EXPECT_EQ(nullptr, controller.progressMeter());
}

TEST_F(AuditPassTest, CyclesAreSearchedLastWithTheGivenBlocks)
{
  TwoBlockCycle blocks;
  // Adds a record without putting it in a table and writes the name straight into its
  // implementation. The pointer ends with the lambda, so only the id is left for the test.
  auto record = [&](const char* name) {
    OdSmartPtr<Named> r(new Named(), kOdRxObjAttach);
    const OdDbObjectId id = db->addObject(r.get());
    static_cast<OdDbSymbolTableRecordImpl*>(OdDbObjectImpl::getImpl(r.get()))->m_name = OdString(name);
    blocks.m_blocks.append(id);
    return id;
  };
  const OdDbObjectId a = record("A"), b = record("B");
  OdSmartPtr<Probe> ab = probe(a), ba = probe(b);
  // The reference ab lies in A and inserts B, and ba lies in B and inserts A. Walking from A
  // through B comes back to A, so the report names A, and it does so once for the whole cycle.
  blocks.m_refs[ab->objectId()] = {a, b};
  blocks.m_refs[ba->objectId()] = {b, a};
  ab.release();
  ba.release();
  RecordingAudit audit;
  OdStaticRxObject<OdDbAuditController> controller;
  controller.auditDatabase(db.get(), &audit, &blocks);
  EXPECT_EQ((std::vector<std::string>{"Reference to Block A is cyclic|Invalid|Removed"}), audit.matching("cyclic"));
  // Being the last line shows that the search runs after the objects and header were audited.
  EXPECT_EQ("Reference to Block A is cyclic|Invalid|Removed", audit.lines.back());
}

TEST_F(AuditPassTest, BadRootsAndMissingInformation)
{
  RecordingAudit audit;
  // FAIL ends the test if nothing is thrown; an error of another type would not be caught here and
  // would fail the test too.
  try {
    odDbAuditDatabase(db.get(), nullptr);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNullObjectPointer, e.code());
  }
  // A named-objects dictionary that is no dictionary ends the pass; the meter still goes back.
  OdSmartPtr<Probe> root = probe(OdDbObjectId());
  // The id is valid and its object is there, but its class is not a dictionary, so the pass fails
  // after it has started.
  impl->m_namedObjectsDictionaryId = root->objectId();
  root.release();
  OdStaticRxObject<OdDbAuditController> controller;
  EXPECT_THROW(controller.auditDatabase(db.get(), &audit), OdError_NotThatKindOfClass);
  // The counts are compared with each other and not with a number: what matters is that the
  // exception did not keep a meter from going back.
  EXPECT_EQ(host.handedOut, host.given_back);
  // Erased roots are skipped.
  OdSmartPtr<Probe> table = probe(OdDbObjectId());
  impl->m_tableIds[kBlockTable] = table->objectId();
  table->erase();
  table.release();
  // A null id is passed over in the same way as the erased table.
  impl->m_namedObjectsDictionaryId = OdDbObjectId();
  RecordingAudit second;
  controller.auditDatabase(db.get(), &second);
  // Only the header is left to count, the same one that makes up the sixth in the count of 6
  // above.
  EXPECT_EQ(1, second.numEntities());
}

}  // namespace odDbAuditPassTestFile
}  // namespace
