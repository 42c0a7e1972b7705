// The bag filer module: objects to result-buffer lists and back, application patterns.
#include <gtest/gtest.h>
#include <string>
#include "database/filing/OdBagFiler.h"
#include "database/filing/OdBagFilerModule.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticModuleTable.h"
#include "tests/database/objects/ObjectModelFixture.h"

namespace {
// Turns objects into result-buffer chains and back through the bag filer module, and checks the
// wildcard matching that chooses which applications' extended data goes along. This fixture calls
// the module's entry function itself and initializes the module only when the OdBagFiler class is
// not yet registered, so that tear-down undoes no more than set-up did. The last test takes the
// other way in: it swaps the run time's static module table and lets the free functions load the
// module through the linker. Both ways touch run-time state that outlives a test, so each puts
// back what it changed.
class BagModuleTest : public ObjectModelTest
{
protected:
  void SetUp() override
  {
    ObjectModelTest::SetUp();
    m_module = odBagFilerModuleEntry(OdString(u"OdBagFiler"));
    // A null desc() means that nobody has registered the class yet. The answer is kept because
    // after initApplication the same question would no longer tell who did it.
    m_registered = !OdBagFiler::desc();
    if (m_registered) m_module->initApplication();
    bag = static_cast<OdBagFilerModule*>(m_module);
  }
  void TearDown() override
  {
    // The reverse of SetUp: the application is undone while the module object still exists, and
    // the base fixture goes last.
    if (m_registered) m_module->uninitApplication();
    m_module->deleteModuleObject();
    ObjectModelTest::TearDown();
  }
  // The same object as m_module under its own type, not a second owner; it must not be used after
  // TearDown.
  OdBagFilerModule* bag = nullptr;

private:
  OdRxModule* m_module = nullptr;
  bool m_registered = false;
};


// Writes the group codes in chain order, each followed by a blank, so -3, 1001, 1070 becomes "-3
// 1001 1070 ". The blank lets a search for "-3 " miss a code such as -30. A null chain gives an
// empty text.
std::string codes(const OdResBuf* rb)
{
  std::string out;
  for (; rb; rb = rb->next().get()) out += std::to_string(rb->restype()) + " ";
  return out;
}
}  // namespace

// The rows show the rules one by one: case is ignored (ac* takes ACAD), # takes a digit, @ a
// letter and . a character that is neither. A ~ inside brackets turns the set round, a leading ~
// the whole pattern, a backquote makes the next character literal, and a comma separates
// alternatives. An empty pattern matches nothing.
TEST(OdBagWildcard, Patterns)
{
  struct Case { const char16_t* name; const char16_t* pattern; bool match; };
  const Case cases[] = {
      {u"ACAD", u"*", true},         {u"ACAD", u"ac*", true},      {u"ACAD", u"?CAD", true},
      {u"ACAD", u"A#AD", false},     {u"A1AD", u"A#AD", true},     {u"ACAD", u"@CAD", true},
      {u"A-B", u"A.B", true},        {u"AXB", u"A.B", false},      {u"ACAD", u"[AB]CAD", true},
      {u"CCAD", u"[~AB]CAD", true},  {u"ACAD", u"[~AB]CAD", false}, {u"ACAD", u"~ACAD", false},
      {u"OTHER", u"~ACAD", true},    {u"B*", u"B`*", true},        {u"BX", u"B`*", false},
      {u"TWO", u"ONE,TWO", true},    {u"ACAD", u"", false},        {u"M", u"[A-Z]", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.match, odBagWildcardMatch(OdString(c.name), OdString(c.pattern))) << narrow(OdString(c.pattern));
}

namespace {
TEST_F(BagModuleTest, ObjectToListAndBack)
{
  FakeDatabase fake;
  fake.addRegApp(OdString(u"ONE"));
  fake.addRegApp(OdString(u"TWO"));
  fake.addRegApp(OdString(u"OTHER"));
  ObjTestThingPtr thing = newThing();
  OdDbObjectId id = fake.add(thing.get());
  thing->setValue(17);
  thing->setXData(xdataApp(u"ONE", 1).get());
  thing->setXData(xdataApp(u"TWO", 2).get());
  thing->setXData(xdataApp(u"OTHER", 3).get());

  // The empty pattern chooses no application, so the chain ends without a -3 group. It is used
  // again below as the list without extended data.
  OdResBufPtr plain = bag->objectToResBufChain(thing.get(), OdString());
  ASSERT_FALSE(plain.isNull());
  EXPECT_EQ(-1, plain->restype());
  EXPECT_EQ(id, plain->idStorage());
  EXPECT_EQ(0, plain->next()->restype());
  EXPECT_EQ(OdString(u"TESTTHING"), plain->next()->getString());
  EXPECT_EQ(std::string::npos, codes(plain.get()).find("-3 "));

  OdResBufPtr one = bag->objectToResBufChain(thing.get(), OdString(u"TWO"));
  std::string c = codes(one.get());
  EXPECT_NE(std::string::npos, c.find("-3 1001 1070 ")) << c;
  // First and last place of 1001 are the same, so exactly one application was written.
  EXPECT_EQ(c.find("1001"), c.rfind("1001"));

  // TWO matches T* and ONE matches the second alternative, while OTHER fails both. The two
  // applications share a single -3 marker.
  OdResBufPtr some = bag->objectToResBufChain(thing.get(), OdString(u"T*,ONE"));
  c = codes(some.get());
  EXPECT_NE(std::string::npos, c.find("-3 1001 1070 1001 1070 ")) << c;
  EXPECT_EQ(c.find("-3"), c.rfind("-3"));

  // Back into another object: fields and the listed applications.
  ObjTestThingPtr copy = newThing();
  fake.add(copy.get());
  ASSERT_EQ(eOk, bag->resBufChainToObject(copy.get(), some.get()));
  EXPECT_EQ(17, copy->value());
  EXPECT_FALSE(copy->xData(OdString(u"ONE")).isNull());
  EXPECT_FALSE(copy->xData(OdString(u"TWO")).isNull());
  EXPECT_TRUE(copy->xData(OdString(u"OTHER")).isNull());

  // A list without -3 leaves the extended data alone.
  copy->setXData(xdataApp(u"OTHER", 5).get());
  ASSERT_EQ(eOk, bag->resBufChainToObject(copy.get(), plain.get()));
  EXPECT_FALSE(copy->xData(OdString(u"OTHER")).isNull());

  // The field reader's code comes back before the extended data is touched.
  OdResBufPtr broken = OdResBuf::newRb(0);
  // This chain starts at the 0 group, without the -1 item that the module's own chains carry, and
  // the reader refuses the marker "Other" that follows.
  broken->setString(OdString(u"TESTTHING"));
  OdResBufPtr marker = OdResBuf::newRb(100);
  marker->setString(OdString(u"Other"));
  broken->setNext(marker.get());
  EXPECT_EQ(eBadDxfSequence, bag->resBufChainToObject(copy.get(), broken.get()));
}

}  // namespace

namespace {
// The free functions find the module by its name through the run time's linker: without a
// module of that name they raise eNoInterface; with it, an object's data goes to a chain and
// back into another object.
TEST_F(ObjectModelTest, TheFreeFunctionsReachTheModuleThroughTheLinker)
{
  // The table belongs to the whole run time, so the one in force is kept and put back at the end.
  const OdStaticModuleEntry* before = odRuntimeStaticModules();
  // With the module already loaded the first call below would succeed, and the missing-module case
  // could not be shown.
  if (!odRuntimeLinker()->findModule(OdString(u"OdBagFiler.tx")).isNull()) GTEST_SKIP() << "the module is already loaded";
  FakeDatabase fake;
  ObjTestThingPtr thing = newThing();
  fake.add(thing.get());
  thing->setValue(17);
  // A null entry ends a table, so this one lists no modules at all.
  const OdStaticModuleEntry none[] = {{nullptr, nullptr}};
  odRuntimeSetStaticModules(none);
  OdResBufPtr chain;
  try {
    odDbObjectToResBuf(chain, thing.get(), OdString());
    ADD_FAILURE() << "no module, no error";
  } catch (const OdError& error) {
    EXPECT_EQ(eNoInterface, error.code());
  }
  const OdStaticModuleEntry table[] = {{u"OdBagFiler", odBagFilerModuleEntry}, {nullptr, nullptr}};
  odRuntimeSetStaticModules(table);
  // The chain is both filled in through the first argument and returned; the two must be the same
  // head.
  const OdResBufPtr answered = odDbObjectToResBuf(chain, thing.get(), OdString());
  ASSERT_FALSE(chain.isNull());
  EXPECT_EQ(answered.get(), chain.get());
  EXPECT_EQ(-1, chain->restype());
  EXPECT_EQ(OdString(u"TESTTHING"), chain->next()->getString());
  ObjTestThingPtr copy = newThing();
  fake.add(copy.get());
  EXPECT_EQ(eOk, odDbResBufToObject(copy.get(), chain.get()));
  EXPECT_EQ(17, copy->value());
  chain.release();
  // The successful call above left the module loaded. Unless it is unloaded, a second run in the
  // same process would stop at the skip near the top.
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OdString(u"OdBagFiler")));
  odRuntimeSetStaticModules(before);
}
}  // namespace
