// A loader attached to a drawing lets the drawing connect its paging to the host's page
// controller: unloading needs a partial load, paging into pages does not.
#include <gtest/gtest.h>

#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/core/paging/OdDbPageController.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/core/support/CoreTestSupport.h"

namespace {
// Page controller stub that stores no pages: it reports the paging type given to it and remembers
// its database through a plain pointer, which does not keep that database alive.
class TestPages : public OdDbPageController
{
public:
  explicit TestPages(OdInt32 type) : m_type(type) {}
  OdInt32 pagingType() const override { return m_type; }
  OdStreamBufPtr read(OdUInt32) override { return OdStreamBufPtr(); }
  bool write(OdUInt32&, OdStreamBuf*) override { return false; }
  void setDatabase(OdDbDatabase* database) override { m_database = database; }
  OdDbDatabase* database() override { return m_database; }

private:
  OdInt32 m_type;
  OdDbDatabase* m_database = nullptr;
};

class PagingHost : public OdDbHostAppServices2
{
public:
  // Hands out a plain pointer; m_pages keeps the controller alive as long as the host.
  OdRxObject* pageController() override { return m_pages.get(); }
  OdSmartPtr<OdDbPageController> m_pages;
};

class TestLoader : public OdDbDatabaseFilerController
{
};
}  // namespace

TEST(LoaderPagingTest, AttachConnectsPagingAsThePagingTypeAllows)
{
  coreRegisterClasses();
  struct Case { OdInt32 type; bool partial; bool pages; };
  // The two kUnload rows differ only in the partial load flag, which alone decides whether paging
  // connects. Type 0 stays unconnected even with a partial load.
  const Case cases[] = {{OdDbPageController::kPage, false, true},
                        {OdDbPageController::kUnload, false, false},
                        {OdDbPageController::kUnload, true, true},
                        {0, true, false}};
  for (const Case& c : cases) {
    // Declared first so that the host outlives the database it creates in this pass.
    OdStaticRxObject<PagingHost> host;
    host.m_pages = OdRxObjectImpl<TestPages>::createObject(c.type);
    OdDbDatabasePtr db = host.createDatabase(false, 0);
    OdSmartPtr<TestLoader> loader = OdRxObjectImpl<TestLoader>::createObject();
    // Must come before attach, which is where the paging decision is made.
    loader->setPartialLoad(c.partial);
    loader->attach(db.get(), nullptr);
    EXPECT_EQ(c.pages, odDbPageControllerOf(db.get()) == host.m_pages.get()) << c.type << " " << c.partial;
    // The controller learns its database in every case, even where the drawing does not use it for
    // paging.
    EXPECT_EQ(db.get(), host.m_pages->database());
    // Undo the attachment from both sides, the drawing's hold on the loader and the loader's
    // database pointer, before either is destroyed.
    OdDbDatabaseImpl::getImpl(db.get())->m_pFileController.release();
    loader->setDatabase(nullptr);
  }
}
