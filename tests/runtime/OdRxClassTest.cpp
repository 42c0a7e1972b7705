// Tests of the run-time class descriptors and protocol extensions.
#include <gtest/gtest.h>
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Animal is defined below with the plain macro and Dog with the dynamic one. That difference
// decides whether createInstance makes an object or throws eNotApplicable.
class Animal : public OdRxObject
{
public:
  KIT_RX_DECLARE(Animal);
};
class Dog : public Animal
{
public:
  KIT_RX_DECLARE(Dog);
};
// A protocol that other code attaches to classes.
class Voice : public OdRxObject
{
public:
  KIT_RX_DECLARE(Voice);
  virtual const char* sound() const { return "generic"; }
};
// Bark has no class macros and therefore no descriptor of its own. It is attached and looked up
// under Voice::desc().
class Bark : public Voice
{
public:
  const char* sound() const override { return "woof"; }
};
}  // namespace

KIT_RX_DEFINE(Animal, OdRxObject)
KIT_RX_DEFINE_DYNAMIC(Dog, Animal)
KIT_RX_DEFINE(Voice, OdRxObject)

namespace
{
class RxClassTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Parents are registered before children, since Dog's descriptor refers to Animal's and holds
    // a reference to it.
    Animal::rxInit();
    // These values come back through the getters in DescriptorAnswers: 21 and 3 from
    // getDwgVersion, 7 from getProxyFlags, then the DXF name and the application name.
    Dog::rxInit(21, 3, 0x7, OdString(OD_T("DOG")), OdString(OD_T("Kennel")));
    Voice::rxInit();
  }
  void TearDown() override
  {
    Voice::rxUninit();
    // Dog goes before Animal, the reverse of SetUp, so the child gives up its hold on the parent
    // first.
    Dog::rxUninit();
    Animal::rxUninit();
  }
};

TEST_F(RxClassTest, DescriptorAnswers)
{
  OdRxClass* dog = Dog::desc();
  EXPECT_EQ(OdString(OD_T("Dog")), dog->getClassName());
  EXPECT_EQ(Animal::desc(), dog->getParentClass());
  EXPECT_EQ(OdString(OD_T("DOG")), dog->getDxfClassName());
  EXPECT_EQ(OdString(OD_T("Kennel")), dog->getApplicationName());
  OdUInt32 maint = 0;
  EXPECT_EQ(21u, dog->getDwgVersion(&maint));
  EXPECT_EQ(3u, maint);
  EXPECT_EQ(21u, dog->getDwgVersion());
  EXPECT_EQ(7u, dog->getProxyFlags());
  EXPECT_TRUE(dog->inheritsFrom(dog));
  EXPECT_TRUE(dog->inheritsFrom(OdRxObject::desc()));
  EXPECT_FALSE(OdRxObject::desc()->inheritsFrom(dog));
  EXPECT_FALSE(Animal::desc()->inheritsFrom(dog));
  EXPECT_EQ(OdString(OD_T("OdRxObject")), OdRxObject::desc()->getClassName());
  EXPECT_EQ(nullptr, dog->getModule());
  EXPECT_EQ(2, Animal::desc()->numRefs());  // its own and the one its registered child holds
}

TEST_F(RxClassTest, RegistrationErrors)
{
  try {
    Dog::rxInit();
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
  }
  // The first removal succeeds and the second finds nothing registered.
  Voice::rxUninit();
  try {
    Voice::rxUninit();
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotInitializedYet, e.code());
  }
  // Voice is registered again because TearDown removes it too and would otherwise throw
  // eNotInitializedYet.
  Voice::rxInit();
}

TEST_F(RxClassTest, ConstructorsAndCreateInstance)
{
  // This object is made while the constructor is still in place; the clone below then shows that
  // cloning depends on the class's current constructor.
  OdRxObjectPtr dog = Dog::desc()->createInstance();
  EXPECT_TRUE(dog->isA() == Dog::desc());
  try {
    Animal::desc()->createInstance();
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eNotApplicable, e.code());
  }
  // A null constructor makes createInstance return null, unlike Animal, whose createInstance
  // throws.
  Dog::desc()->replaceConstructor(nullptr);
  EXPECT_TRUE(Dog::desc()->createInstance().isNull());
  EXPECT_TRUE(dog->clone().isNull());  // nothing made: no copy
  EXPECT_THROW(OdRxObject::desc()->replaceConstructor(nullptr), OdError);
}

TEST_F(RxClassTest, ProtocolExtensionsAreFoundThroughTheTree)
{
  OdRxObjectPtr bark = OdRxObjectImpl<Bark>::createObject();
  // attachExtension returns the extension that was attached before, so null here means that Animal
  // had none for Voice.
  EXPECT_TRUE(Animal::desc()->attachExtension(Voice::desc(), bark).isNull());
  OdRxObjectPtr dog = Dog::createObject();
  OdSmartPtr<Voice> voice = Voice::castFrom(dog);  // Dog does not answer: Animal's extension
  ASSERT_FALSE(voice.isNull());
  EXPECT_STREQ("woof", voice->sound());
  // Attaching the same extension again returns it and keeps one node.
  EXPECT_EQ(bark.get(), Animal::desc()->attachExtension(Voice::desc(), bark).get());
  EXPECT_EQ(bark.get(), Animal::desc()->detachExtension(Voice::desc()).get());
  EXPECT_TRUE(Animal::desc()->detachExtension(Voice::desc()).isNull());
  EXPECT_TRUE(Voice::castFrom(dog).isNull());
  Animal::desc()->attachExtension(Voice::desc(), bark);
  EXPECT_EQ(bark.get(), Animal::desc()->attachExtension(Voice::desc(), nullptr).get());  // null detaches
  EXPECT_TRUE(Animal::desc()->findExtension(Voice::desc()).isNull());
  // Extensions on OdRxObject's own descriptor reach every object.
  OdRxObject::desc()->attachExtension(Voice::desc(), bark);
  EXPECT_FALSE(Voice::castFrom(dog).isNull());
  // The fixture does not unregister OdRxObject, so an extension left on its descriptor would
  // outlast this test and be found by later casts.
  OdRxObject::desc()->detachExtension(Voice::desc());
}
}  // namespace
