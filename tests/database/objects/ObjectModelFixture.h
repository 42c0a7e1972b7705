// The object-model tests' fixture: the database module started, a persistent test class,
// and a real drawing database with what the tests observe of it.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"
#include "tests/database/core/database/CoreModuleTest.h"
#include "tests/database/support/RealDbFixture.h"

// A persistent class with one value, one owned id and one pointer id, filed in DWG and DXF.
class ObjTestThing : public OdDbObject
{
public:
  KIT_RX_DECLARE(ObjTestThing);
  OdInt32 value() const { assertReadEnabled(); return m_value; }
  void setValue(OdInt32 v) { assertWriteEnabled(); m_value = v; }
  OdDbObjectId owned() const { assertReadEnabled(); return m_owned; }
  void setOwned(const OdDbObjectId& id) { assertWriteEnabled(); m_owned = id; }
  OdDbObjectId pointer() const { assertReadEnabled(); return m_pointer; }
  void setPointer(const OdDbObjectId& id) { assertWriteEnabled(); m_pointer = id; }

  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

  OdResult subOpen(OpenMode mode) override;
  void subClose() override;
  OdResult subErase(bool erasing) override;
  void modified(const OdDbObject* object) override;

  // What the hooks saw, in order.
  std::vector<std::string>* journal = nullptr;
  OdResult refuseErase = eOk;

protected:
  explicit ObjTestThing(OdDbObjectImpl* impl) : OdDbObject(impl) {}
  template <class, class> friend class OdObjectWithImpl;

private:
  OdInt32 m_value = 0;
  OdDbObjectId m_owned;
  OdDbObjectId m_pointer;
};
typedef OdSmartPtr<ObjTestThing> ObjTestThingPtr;

ObjTestThingPtr newThing();

// The object-model tests' drawing: a real database with a new drawing's contents (or an
// empty one), its observers (see RealDb) and the lookups the tests make of it. Needs the
// database module started, as ObjectModelTest does.
class FakeDatabase : public RealDb
{
public:
  explicit FakeDatabase(bool defaults = true) : RealDb(defaults) {}
  // The registered application of that name (letter case ignored), or the null id.
  OdDbObjectId regAppId(const OdString& name) const;
  OdDbObjectId namedObjects() const;
  // Undoes the object records from the from-th one on (oldest first), newest first.
  void replayUndo(size_t from = 0);
  // The database's transaction step (0: no transaction active).
  void setTransactionStep(OdInt32 step);
};

std::string narrow(const OdString& text);
// Starts the database module for one test and registers the test classes in it; removes
// them and stops the module afterwards.
class ObjectModelTest : public CoreModuleTest
{
protected:
  void SetUp() override;
  void TearDown() override;

private:
  void add(OdRxClass* (*desc)(), void (*init)(), void (*uninit)());
  std::vector<void (*)()> m_uninit;
};

// The code of the OdError the call raises, 0 when it raises none.
OdResult codeOf(const std::function<void()>& call);
// A chain of one application's extended data: 1001 with the name, one 1070 with the value.
OdResBufPtr xdataApp(const char16_t* name, OdInt16 value);
