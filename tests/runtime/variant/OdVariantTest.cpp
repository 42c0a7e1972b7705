// OdVariant: type codes, storage take-over, typed access, sharing and the type errors.
#include <gtest/gtest.h>

#include "runtime/OdRxObjectImpl.h"
#include "runtime/variant/OdError_InvalidVariantType.h"
#include "runtime/variant/OdVariant.h"

namespace {
// Adds nothing to its base; it only gives the tests a concrete object whose numRefs() can be read.
class Counted : public OdRxObject
{
};

OdRxObjectPtr newCounted()
{
  // The pointer createObject() returns dies at the end of this statement, so the new OdRxObjectPtr
  // must hold a reference of its own. The caller then owns the only one, which is the baseline for
  // the counts checked in TypeChangesReleaseTheOldValue.
  return OdRxObjectPtr(OdRxObjectImpl<Counted>::createObject().get());
}

// Returns the error's code, or 0 when f raises nothing, so one EXPECT_EQ checks both that it threw
// and with which code. Another exception type passes through and fails the test. The plain
// function pointer means the lambdas given must not capture.
int typeError(void (*f)())
{
  try {
    f();
  } catch (const OdError_InvalidVariantType& e) {
    return int(e.code());
  }
  return 0;
}
}  // namespace

TEST(OdVariant, ConstructorsSetTheTypeCode)
{
  EXPECT_EQ(OdVariant::kVoid, OdVariant().varType());
  EXPECT_EQ(OdVariant::kString, OdVariant(OdString(u"a")).varType());
  EXPECT_EQ(OdVariant::kAnsiString, OdVariant(OdAnsiString("a")).varType());
  EXPECT_EQ(OdVariant::kBool, OdVariant(true).varType());
  // Unsigned values share the code of the signed type of their width, so the variant does not
  // remember signedness.
  EXPECT_EQ(OdVariant::kInt8, OdVariant(OdUInt8(1)).varType());
  EXPECT_EQ(OdVariant::kInt16, OdVariant(OdInt16(1)).varType());
  EXPECT_EQ(OdVariant::kInt32, OdVariant(1).varType());
  EXPECT_EQ(OdVariant::kInt32, OdVariant(OdUInt32(1)).varType());
  EXPECT_EQ(OdVariant::kInt64, OdVariant(OdInt64(1)).varType());
  EXPECT_EQ(OdVariant::kDouble, OdVariant(1.5).varType());
  // A null pointer still sets the object code; the variant does not fall back to kVoid.
  EXPECT_EQ(OdVariant::kRxObjectPtr, OdVariant(OdRxObjectPtr()).varType());
}

TEST(OdVariant, WideningGettersReadZeroExtendedBytes)
{
  EXPECT_EQ(1, OdVariant(true).getInt32());
  // The bytes of -32768 are 0x8000; widened with zeros rather than the sign they read as 32768. In
  // the same way 0xFF reads as 255 below. Only a read at the stored width gives the negative
  // number back.
  EXPECT_EQ(32768, OdVariant(OdInt16(-32768)).getInt32());
  EXPECT_EQ(255, OdVariant(OdInt8(-1)).getInt16());
  EXPECT_EQ(4294967295LL, OdVariant(OdInt32(-1)).getInt64());
  EXPECT_EQ(-1, OdVariant(OdInt32(-1)).getInt32());
  // A narrower value set over a wider one reads with the upper bytes cleared.
  OdVariant v(OdInt64(-1));
  // The double puts non-zero bits into the upper bytes (0.5 is 0x3FE0000000000000), so 255 below
  // can only come out if setInt8 clears what lies above its own byte.
  v.setDouble(0.5);
  v.setInt8(OdInt8(-1));
  EXPECT_EQ(255, v.getInt64());
}

TEST(OdVariant, WrongTypeRaisesCode68AndKeepsTheValue)
{
  EXPECT_EQ(68, typeError([] { OdVariant(5).getDouble(); }));
  // Bool and int8 are distinct types here: an integer getter accepts a bool, but getBool refuses
  // an integer.
  EXPECT_EQ(68, typeError([] { OdVariant(OdInt8(1)).getBool(); }));
  // Narrowing is refused by type, not by value: 1 would fit into 32 bits and still raises.
  EXPECT_EQ(68, typeError([] { OdVariant(OdInt64(1)).getInt32(); }));
  EXPECT_EQ(68, typeError([] { OdVariant(1.0).getString(); }));
  EXPECT_EQ(68, typeError([] { OdVariant().getInt8(); }));
  EXPECT_EQ(68, typeError([] { OdVariant(OdString(u"x")).getStringArray(); }));
  // The element type matches, but the variant holds the value itself and not a pointer to one.
  EXPECT_EQ(68, typeError([] { OdVariant(1).getPointer(OdVariant::kInt32); }));
  EXPECT_EQ(68, typeError([] { OdVariant().setPointer(0, nullptr); }));
  OdVariant v(2.5);
  // Caught as OdError, so callers may handle the type error through that class too. The failed
  // read must leave both type and value as they were.
  EXPECT_THROW(v.getInt32(), OdError);
  EXPECT_EQ(2.5, v.getDouble());
}

TEST(OdVariant, TypeChangesReleaseTheOldValue)
{
  OdString text(u"shared text");
  OdVariant v(text);
  // One reference is the local string's, the other the variant's: the text is shared, not copied.
  EXPECT_EQ(2, text.refCount());
  v.setDouble(1.25);  // the string's reference goes first
  EXPECT_EQ(1, text.refCount());
  EXPECT_EQ(1.25, v.getDouble());
  v.setInt32(7);
  v.setInt32(9);
  EXPECT_EQ(9, v.getInt32());

  OdRxObjectPtr object = newCounted();
  v.setRxObjectPtr(object);
  EXPECT_EQ(2, object->numRefs());
  v.setRxObjectPtr(object);  // same object: no count change
  EXPECT_EQ(2, object->numRefs());
  {
    // The copy takes a reference of its own and gives it back at the closing brace, so the count
    // goes 2, 3, 2.
    OdVariant copy(v);
    EXPECT_EQ(3, object->numRefs());
  }
  EXPECT_EQ(2, object->numRefs());
  v.setBool(true);
  EXPECT_EQ(1, object->numRefs());
}

TEST(OdVariant, ArraysShareTheirBufferUntilWritten)
{
  OdVariant a;
  // Turns the void variant into an empty array and returns a reference to the array inside it, so
  // the appends below change a itself.
  OdDoubleArray& values = a.asDoubleArray();
  values.append(1.0);
  values.append(2.0);
  OdVariant b(a);
  // Equal buffer addresses show that copying shared the array. This has to be checked before the
  // append below, which gives b a buffer of its own and leaves a with two elements.
  EXPECT_EQ(a.getDoubleArray().getPtr(), b.getDoubleArray().getPtr());
  b.asDoubleArray().append(3.0);
  EXPECT_EQ(2u, a.getDoubleArray().length());
  EXPECT_EQ(3u, b.getDoubleArray().length());

  OdVariant d(4.0);
  EXPECT_TRUE(d.asDoubleArray().isEmpty());  // another type becomes an empty array
  EXPECT_EQ(OdVariant::kArray | OdVariant::kDouble, d.varType());

  OdStringArray names;
  names.append(OdString(u"x"));
  OdVariant s;
  s.setStringArray(names);
  EXPECT_EQ(names.getPtr(), s.getStringArray().getPtr());
  // The type change must drop the variant's hold on the string buffer, leaving names as its sole
  // owner.
  s.setInt8(1);
  EXPECT_FALSE(names.isShared());
}

TEST(OdVariant, PointerFormsHoldOnlyThePointer)
{
  double target = 3.5;
  OdVariant p;
  p.setPointer(OdVariant::kDouble, &target);
  EXPECT_EQ(OdVariant::kByRef | OdVariant::kDouble, p.varType());
  // Copying a pointer form copies the address, so q refers to the same target as p.
  OdVariant q(p);
  EXPECT_EQ(&target, q.getPointer(OdVariant::kDouble));
  OdDoubleArray arr;
  p.setArrayPointer(OdVariant::kDouble, &arr);
  EXPECT_EQ(0xC7, p.varType());
  EXPECT_EQ(&arr, p.getArrayPointer(OdVariant::kDouble));
  // The target lives on the stack and p has since changed its type; the variant must neither free
  // nor alter what it pointed to.
  EXPECT_EQ(3.5, target);
}

TEST(OdVariant, AssignmentCopiesEveryKnownType)
{
  // The integers are too large for the next smaller width, so a copy that lost bytes would show:
  // 300 cut to 8 bits is 44, 70000 cut to 16 bits is 4464, and 1 << 40 cut to 32 bits is 0.
  const OdVariant sources[] = {OdVariant(),        OdVariant(OdString(u"s")), OdVariant(true),
                               OdVariant(OdInt8(3)), OdVariant(OdInt16(300)), OdVariant(70000),
                               OdVariant(OdInt64(1) << 40), OdVariant(0.75), OdVariant(OdAnsiString("n"))};
  for (const OdVariant& s : sources) {
    // Starting from a string makes the assignment replace a value that owns storage, not just fill
    // an empty variant.
    OdVariant t(OdString(u"old"));
    t = s;
    EXPECT_EQ(s.varType(), t.varType());
    // getInt64 raises for the other types, so values are compared for integers and bool alone; the
    // rest are checked by type code.
    if (odVariantIsInteger(s.varType())) {
      EXPECT_EQ(s.getInt64(), t.getInt64());
    }
  }
}

TEST(OdVariant, TypeChecks)
{
  // The wider type comes first: an int16 may be read as int32, while the swapped pair below
  // raises. The exact check refuses even the widening pair.
  EXPECT_NO_THROW(odVariantCheckType(OdVariant::kInt32, OdVariant::kInt16));
  EXPECT_NO_THROW(odVariantCheckType(OdVariant::kDouble, OdVariant::kDouble));
  EXPECT_THROW(odVariantCheckType(OdVariant::kInt16, OdVariant::kInt32), OdError_InvalidVariantType);
  EXPECT_THROW(odVariantCheckType(OdVariant::kDouble, OdVariant::kInt32), OdError_InvalidVariantType);
  EXPECT_THROW(odVariantCheckExactType(OdVariant::kInt32, OdVariant::kInt16), OdError_InvalidVariantType);
  EXPECT_EQ(OdVariant::kInt32, odVariantIntegerCodeForSize(4));
  EXPECT_EQ(OdVariant::kInt64, odVariantIntegerCodeForSize(8));
  EXPECT_THROW(odVariantIntegerCodeForSize(2), OdError_InvalidVariantType);
  EXPECT_FALSE(odVariantIsInteger(OdVariant::kString));
  EXPECT_TRUE(odVariantIsInteger(OdVariant::kBool));
}
