/*
 * Runs the audit filer over small probe objects and checks what it reports and what it repairs. A
 * probe files a point, a scale and one owned id; the filer's findings arrive as text lines in the
 * controller's audit object, and the owned ids it accepts are queued in the controller. Each test
 * adds its objects to the fixture's database, calls auditObject and compares counts, lines and
 * field values. A repaired value can reach a probe only through readDwgFields, so that method and
 * writeDwgFields must stay in step. The controller keeps its counts, lines and queue from one
 * auditObject call to the next within a test.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>
#include "database/core/audit/OdDbAuditController.h"
#include "database/core/audit/OdDbAuditFiler.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace
{
// Objects with a point, a scale and one owned reference in their fields.
class AcDbAuditProbe : public OdDbObject
{
public:
  KIT_RX_DECLARE(AcDbAuditProbe);
  explicit AcDbAuditProbe(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  OdGePoint3d point{0, 0, 0};
  OdGeScale3d scale{1, 1, 1};
  OdDbObjectId owned;
  bool failAudit = false;
  void audit(OdDbAuditInfo* info) override
  {
    // Thrown before the base class audit runs, so the filer meets an object whose own audit fails.
    if (failAudit) throw OdError(eInvalidInput);
    OdDbObject::audit(info);
  }
  // DWG fields carry no tags: the order point, scale, owned id is the only thing that tells
  // readDwgFields which value is which.
  void writeDwgFields(OdDbDwgFiler* filer) const override
  {
    OdDbObject::writeDwgFields(filer);
    filer->writePoint3d(point);
    filer->writeScale3d(scale);
    filer->writeHardOwnershipId(owned);
  }
  OdResult readDwgFields(OdDbDwgFiler* filer) override
  {
    OdDbObject::readDwgFields(filer);
    point = filer->readPoint3d();
    scale = filer->readScale3d();
    owned = filer->readHardOwnershipId();
    return eOk;
  }
};
KIT_RX_DEFINE(AcDbAuditProbe, OdDbObject);

// Has the same fields as its parent and differs in class alone, so a different result for the same
// bad point can come only from the class.
class CustomProbe : public AcDbAuditProbe
{
public:
  KIT_RX_DECLARE(CustomProbe);
  explicit CustomProbe(OdDbObjectImpl* impl) : AcDbAuditProbe(impl) {}
};
KIT_RX_DEFINE(CustomProbe, AcDbAuditProbe);

typedef OdObjectWithImpl<AcDbAuditProbe, OdDbObjectImpl> Probe;
typedef OdObjectWithImpl<CustomProbe, OdDbObjectImpl> Custom;

class RecordingAudit : public OdDbAuditInfo
{
public:
  using OdDbAuditInfo::printError;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(name + u"|" + value + u"|" + validation + u"|" + defaultValue);
  }
  std::vector<OdString> lines;
};

class TestController : public OdDbAuditController
{
public:
  RecordingAudit audit;
  std::vector<OdDbObjectId> queued;
  // The method is const but its caller has to count errors in the result, hence the cast.
  OdDbAuditInfo* auditInfo() const override { return const_cast<RecordingAudit*>(&audit); }
  // Only notes and marks the id. The owned object is not audited from here; each test calls
  // auditObject itself for the objects it wants checked.
  void addOwnedReference(const OdDbObjectId& id, OdDbDwgFiler::ReferenceType) override
  {
    queued.push_back(id);
    id.stub()->setFlags(0x20, true);
  }
};

class AuditFilerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    database = coreNewDatabase();
    // The fixture does not unregister the classes, so later tests find them registered and must
    // not do it twice. The parent comes first because CustomProbe is registered as derived from
    // it.
    if (!AcDbAuditProbe::desc()) AcDbAuditProbe::rxInit();
    if (!CustomProbe::desc()) CustomProbe::rxInit();
    controller.setDatabase(database.get());
  }
  template <class T>
  OdSmartPtr<T> add(const OdDbObjectId& owner = OdDbObjectId())
  {
    // A new object already carries one reference; attaching takes that one over instead of adding
    // a second, which would leak the object.
    OdSmartPtr<T> object(new T(), kOdRxObjAttach);
    database->addObject(object.get(), owner);
    return object;
  }
  OdDbDatabasePtr database;
  OdStaticRxObject<TestController> controller;
};

// The bound is on the magnitude: 1e100 and -1e100 are reported while 9.99e99 passes, so three
// coordinates give two errors.
TEST_F(AuditFilerTest, InvalidCoordinateIsReportedAndFixed)
{
  OdSmartPtr<Probe> line = add<Probe>();
  line->point = OdGePoint3d(1e100, 9.99e99, -1e100);
  // Two components are too small, yet the counts below stay at 2: the scale adds no error of its
  // own.
  line->scale = OdGeScale3d(0, 2, 1e-11);
  OdStaticRxObject<OdDbAuditFiler> filer(&controller);
  filer.auditObject(line.get());
  EXPECT_EQ(2, controller.audit.numErrors());
  EXPECT_EQ(0, controller.audit.numFixes());
  ASSERT_EQ(2u, controller.audit.lines.size());
  EXPECT_NE(-1, controller.audit.lines[0].find(u"X coordinate - 1e+100|Invalid|Set to 0"));
  EXPECT_NE(-1, controller.audit.lines[1].find(u"Z coordinate - -1e+100"));
  EXPECT_EQ(1e100, line->point.x);  // not fixed without the fix flag

  // The same object and filer go round again with the flag set. The fix count goes from 0 to 2,
  // one for x and one for z; the scale's repair is not counted.
  controller.audit.setFixErrors(true);
  filer.auditObject(line.get());
  EXPECT_EQ(2, controller.audit.numFixes());
  EXPECT_EQ(0.0, line->point.x);
  EXPECT_EQ(9.99e99, line->point.y);
  EXPECT_EQ(0.0, line->point.z);
  // The scale is repaired with the object: tiny components become 1.
  EXPECT_EQ(1.0, line->scale.sx);
  // A usable component keeps its value while its neighbours 0 and 1e-11 are replaced.
  EXPECT_EQ(2.0, line->scale.sy);
  EXPECT_EQ(1.0, line->scale.sz);
}

// The fix flag is on, so unchanged values here mean the filer did not object to them, not that it
// was only reporting.
TEST_F(AuditFilerTest, NumbersOfOtherClassesAndNanAreLeftAlone)
{
  OdSmartPtr<Custom> custom = add<Custom>();
  custom->point = OdGePoint3d(1e100, 0, 0);
  OdSmartPtr<Probe> line = add<Probe>();
  line->point = OdGePoint3d(std::numeric_limits<double>::quiet_NaN(), 0, 0);
  controller.audit.setFixErrors(true);
  OdStaticRxObject<OdDbAuditFiler> filer(&controller);
  filer.auditObject(custom.get());
  filer.auditObject(line.get());
  EXPECT_EQ(0, controller.audit.numErrors());
  EXPECT_EQ(1e100, custom->point.x);
  EXPECT_TRUE(std::isnan(line->point.x));
}

TEST_F(AuditFilerTest, DuplicateOwnershipAndWrongOwner)
{
  OdSmartPtr<Probe> first = add<Probe>();
  OdSmartPtr<Probe> second = add<Probe>();
  // The child records first as its owner, which is why auditing first finds no error and queues
  // the child.
  OdSmartPtr<Probe> child = add<Probe>(first->objectId());
  first->owned = child->objectId();
  second->owned = child->objectId();
  controller.audit.setFixErrors(true);
  OdStaticRxObject<OdDbAuditFiler> filer(&controller);
  filer.auditObject(first.get());
  EXPECT_EQ(0, controller.audit.numErrors());
  ASSERT_EQ(1u, controller.queued.size());
  // Cleared by hand so that the check after the audit shows that dropping the owned id does not
  // set it again.
  OdDbObjectImpl::getImpl(second.get())->setFlag(kOdDbImplGraphicsModified, false);
  filer.auditObject(second.get());
  EXPECT_FALSE(OdDbObjectImpl::getImpl(second.get())->flag(kOdDbImplGraphicsModified));
  EXPECT_EQ(1, controller.audit.numErrors());
  EXPECT_EQ(1, controller.audit.numFixes());
  EXPECT_NE(-1, controller.audit.lines.back().find(u"Duplicate ownership of reference"));
  // The object audited first keeps the child; the later claimant has its reference set to null.
  // The order of the auditObject calls decides who wins.
  EXPECT_TRUE(second->owned.isNull());
  EXPECT_EQ(child->objectId(), first->owned);

  // An owned object whose recorded owner is another one gets the auditing object as owner.
  OdSmartPtr<Probe> orphanOwner = add<Probe>();
  OdSmartPtr<Probe> orphan = add<Probe>(first->objectId());
  orphanOwner->owned = orphan->objectId();
  filer.auditObject(orphanOwner.get());
  // One error from the duplicate above and one for the owner: the counts run on through the test.
  EXPECT_EQ(2, controller.audit.numErrors());
  EXPECT_NE(-1, controller.audit.lines.back().find(u"Owner Id"));
  EXPECT_EQ(orphanOwner->objectId(), orphan->ownerId());
}

TEST_F(AuditFilerTest, AnObjectWhoseOwnAuditFailsIsErasedWhenFixing)
{
  OdSmartPtr<Probe> broken = add<Probe>();
  // Taken before the audit, as the id can still be asked about its object after the erase.
  const OdDbObjectId id = broken->objectId();
  broken->failAudit = true;
  OdStaticRxObject<OdDbAuditFiler> filer(&controller);
  filer.auditObject(broken.get());
  EXPECT_EQ(1, controller.audit.numErrors());
  // Without the fix flag the failure is reported with the text "Removed", but the object stays.
  EXPECT_FALSE(broken->isErased());
  ASSERT_EQ(1u, controller.audit.lines.size());
  EXPECT_NE(-1, controller.audit.lines[0].find(u"|Audit Failed|Invalid|Removed"));
  controller.audit.setFixErrors(true);
  filer.auditObject(broken.get());
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(1, controller.audit.numFixes());
}

}  // namespace
