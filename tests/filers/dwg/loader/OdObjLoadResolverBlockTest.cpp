// The deferred loaders of the object map made in blocks: a block lives while its maker or any
// resolver made in it holds it, and each resolver counts its own references.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "filers/dwg/loader/OdObjLoadResolverBlock.h"
#include "runtime/OdRxClass.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odObjLoadResolverBlockTestFile {

OdDbStub* fakeStub(std::uintptr_t n) { return reinterpret_cast<OdDbStub*>(n * 16); }

TEST(OdObjLoadResolverBlock, ResolversOutliveTheirMakersHoldAndKeepTheirValues)
{
  OdObjLoadResolverBlock* block = OdObjLoadResolverBlock::create();
  std::vector<OdSmartPtr<OdObjLoadResolver>> made;
  for (OdUInt32 i = 0; i < 3; ++i) made.push_back(block->make(fakeStub(i + 1), 100 + i));
  block->release();  // the resolvers hold it now (the sanitizers see a use after its end)
  for (OdUInt32 i = 0; i < 3; ++i) {
    EXPECT_EQ(fakeStub(i + 1), made[i]->stub());
    EXPECT_EQ(100 + i, made[i]->offset());
    EXPECT_EQ(1, made[i]->numRefs());
  }
  OdSmartPtr<OdObjLoadResolver> second = made[1];
  EXPECT_EQ(2, made[1]->numRefs());
  made.clear();
  EXPECT_EQ(1, second->numRefs());
  EXPECT_EQ(OdUInt32(101), second->offset());
  // A class that is no database object's is answered as by any object.
  OdRxObject* answer = second->queryProtocol(OdRxObject::desc());
  EXPECT_EQ(static_cast<OdRxObject*>(second.get()), answer);
  if (answer) answer->release();
}

TEST(OdObjLoadResolverBlock, ABlockIsFullAfterItsLastResolver)
{
  OdObjLoadResolverBlock* block = OdObjLoadResolverBlock::create();
  std::vector<OdSmartPtr<OdObjLoadResolver>> made;
  for (OdUInt32 i = 0; i < OdObjLoadResolverBlock::kResolvers; ++i) {
    EXPECT_FALSE(block->isFull());
    made.push_back(block->make(fakeStub(i + 1), i));
  }
  EXPECT_TRUE(block->isFull());
  // The resolvers let go first, the maker last.
  made.clear();
  block->release();
}

}  // namespace odObjLoadResolverBlockTestFile
}  // namespace
