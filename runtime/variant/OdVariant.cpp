// OdVariant: type factories, type changes, typed access and assignment.
#include "runtime/variant/OdVariant.h"

#include <cstring>
#include <new>

#include "runtime/variant/OdError_InvalidVariantType.h"

// Keeps one value at a time in a small in-place buffer, with a type code that says how the bytes
// are read. Each code known here leads to a factory that builds or releases the value in the
// buffer. Setters go through changeType, which readies the buffer before the new value is
// assigned, while getters check the code and then read. Constructors use initType instead, since
// there is no earlier value to release. Assignment picks the getter and setter that match the
// source's code, and the free functions at the end apply the type rules to bare codes.
static_assert(sizeof(OdString) <= 8 && sizeof(OdAnsiString) <= 8 && sizeof(OdRxObjectPtr) <= 8 &&
                  sizeof(OdStringArray) <= 8,
              "variant storage holds eight bytes");

namespace {
// Serves the empty variant: nothing is built or released, and the bytes stay as they are until
// another type takes over the storage.
class VoidFactory : public OdVariant::TypeFactory
{
public:
  void construct(void*) const override {}
  void destroy(void*) const override {}
};

// Plain values: all eight bytes zeroed when the type takes over the storage.
class MemFactory : public OdVariant::TypeFactory
{
public:
  void construct(void* data) const override { std::memset(data, 0, 8); }
  void destroy(void*) const override {}
};

// Serves kinds with a constructor and destructor of their own. Placement new builds the object
// inside the storage, so nothing destroys it automatically: destroy must run once before another
// type uses the bytes, and construct expects storage without a live object.
template <class T>
class ObjFactory : public OdVariant::TypeFactory
{
public:
  void construct(void* data) const override { new (data) T(); }
  void destroy(void* data) const override { static_cast<T*>(data)->~T(); }
};

// One shared object per type, because changeTypeBy compares factories by address. Separate objects
// for the integer widths make a change from kInt32 to kInt8 zero the storage. Without that,
// setInt8(1) after a held -1 would leave FF in the upper bytes, and getInt32 would read -255.
const VoidFactory s_void;
// One memory factory per plain type; pointer forms share the 64-bit one.
const MemFactory s_bool, s_int8, s_int16, s_int32, s_int64, s_double;
const ObjFactory<OdString> s_string;
const ObjFactory<OdAnsiString> s_ansi;
const ObjFactory<OdRxObjectPtr> s_object;
const ObjFactory<OdStringArray> s_stringArray;
const ObjFactory<OdBoolArray> s_boolArray;
const ObjFactory<OdInt8Array> s_int8Array;
const ObjFactory<OdInt16Array> s_int16Array;
const ObjFactory<OdInt32Array> s_int32Array;
const ObjFactory<OdInt64Array> s_int64Array;
const ObjFactory<OdDoubleArray> s_doubleArray;
const ObjFactory<OdAnsiStringArray> s_ansiArray;
const ObjFactory<OdRxObjectPtrArray> s_objectArray;
}  // namespace

// Plain codes index the first table directly. Other codes are split into the kind in the low six
// bits and the flags above them: 131 is 0x80 plus 3 and gives the Int8 array factory, 65 is 0x40
// plus 1 and gives the 64-bit one. Code 10 has no flags and a kind above 9, so it gives null, as
// do unknown flags.
const OdVariant::TypeFactory* OdVariant::typeFactory(int type)
{
  static const TypeFactory* const kKinds[10] = {&s_void, &s_string, &s_bool,   &s_int8, &s_int16,
                                                &s_int32, &s_int64, &s_double, &s_ansi, &s_object};
  // Slot 0 only keeps the index equal to the kind; kind 0 is refused before this table is read.
  static const TypeFactory* const kArrays[10] = {nullptr,       &s_stringArray, &s_boolArray,  &s_int8Array,
                                                 &s_int16Array, &s_int32Array,  &s_int64Array, &s_doubleArray,
                                                 &s_ansiArray,  &s_objectArray};
  if (type >= 0 && type <= kRxObjectPtr) return kKinds[type];
  const int kind = type & 0x3F;
  if (kind < kString || kind > kRxObjectPtr) return nullptr;
  switch (type & ~0x3F) {
    case kByRef:
    case kByRef | kArray: return &s_int64;
    case kArray: return kArrays[kind];
    default: return nullptr;
  }
}

void OdVariant::changeType(int newType, int& type, void* storage)
{
  changeTypeBy(typeFactory(type), typeFactory(newType), newType, type, storage);
}

// The order matters: the old value must be destroyed while its bytes are intact, and the code is
// stored last, once the storage matches it. When both codes share a factory the value stays, so
// setting a string over a string is an ordinary assignment.
void OdVariant::changeTypeBy(const TypeFactory* from, const TypeFactory* to, int newType, int& type, void* storage)
{
  if (to == nullptr) throw OdError_InvalidVariantType();
  if (from != to) {
    if (from != nullptr) from->destroy(storage);
    to->construct(storage);
  }
  type = newType;
}

// Releases nothing and does not test the factory for null, so the storage must hold no live value
// and the code must be one that typeFactory knows.
void OdVariant::initType(int newType)
{
  typeFactory(newType)->construct(m_data);
  m_type = newType;
}

OdVariant::OdVariant() : m_type(kVoid)
{
  std::memset(m_data, 0, sizeof m_data);
}

// Delegating first gives the assignment a valid empty variant to change. If the assignment throws,
// for example on a code it does not know, the destructor still runs because the delegated
// constructor has finished.
OdVariant::OdVariant(const OdVariant& other) : OdVariant()
{
  *this = other;
}

// The storage is prepared before the assignment, because assigning to a string or smart pointer
// needs a live object on the left.
#define KIT_VARIANT_CTOR(Arg, code, Type)   \
  OdVariant::OdVariant(Arg value) : m_type(kVoid) \
  {                                          \
    initType(code);                          \
    as<Type>() = value;                      \
  }
// Signed and unsigned integers of one width share a code, so the variant does not remember the
// sign. A UInt8 of 200 is held as kInt8: getUInt8 returns 200 and getInt8 returns -56.
KIT_VARIANT_CTOR(const OdString&, kString, OdString)
KIT_VARIANT_CTOR(const OdAnsiString&, kAnsiString, OdAnsiString)
KIT_VARIANT_CTOR(bool, kBool, bool)
KIT_VARIANT_CTOR(OdInt8, kInt8, OdInt8)
KIT_VARIANT_CTOR(OdUInt8, kInt8, OdUInt8)
KIT_VARIANT_CTOR(OdInt16, kInt16, OdInt16)
KIT_VARIANT_CTOR(OdUInt16, kInt16, OdUInt16)
KIT_VARIANT_CTOR(OdInt32, kInt32, OdInt32)
KIT_VARIANT_CTOR(OdUInt32, kInt32, OdUInt32)
KIT_VARIANT_CTOR(OdInt64, kInt64, OdInt64)
KIT_VARIANT_CTOR(OdUInt64, kInt64, OdUInt64)
KIT_VARIANT_CTOR(double, kDouble, double)
KIT_VARIANT_CTOR(const OdRxObjectPtr&, kRxObjectPtr, OdRxObjectPtr)
#undef KIT_VARIANT_CTOR

OdVariant::~OdVariant()
{
  // A code outside typeFactory's tables gives null and its bytes are left alone, so a derived
  // variant has to release values under its own codes before this destructor runs.
  if (const TypeFactory* f = typeFactory(m_type)) f->destroy(m_data);
  m_type = kVoid;
}

static void checkExact(int held, int wanted)
{
  if (held != wanted) throw OdError_InvalidVariantType();
}

// Relies on the integer codes rising with their width from kBool. For getInt16 the widest is 4, so
// codes 2, 3 and 4 pass while kInt32, which is 5, is refused rather than cut short.
static void checkInteger(int held, int widest)
{
  if (held < OdVariant::kBool || held > widest) throw OdError_InvalidVariantType();
}

// The reference points into the variant's own storage, so it must not be used after the type
// changes or the variant is gone.
const OdString& OdVariant::getString() const
{
  checkExact(m_type, kString);
  return as<OdString>();
}

const OdAnsiString& OdVariant::getAnsiString() const
{
  checkExact(m_type, kAnsiString);
  return as<OdAnsiString>();
}

const OdRxObjectPtr& OdVariant::getRxObjectPtr() const
{
  checkExact(m_type, kRxObjectPtr);
  return as<OdRxObjectPtr>();
}

bool OdVariant::getBool() const
{
  checkExact(m_type, kBool);
  return m_data[0] != 0;
}

// The low bytes of the storage, which the memory factory zeroed when the type took it over.
template <class T>
static T lowBytes(const unsigned char* data)
{
  // Copying the bytes avoids reading the storage through a pointer to a type that may not have
  // been written there, as when getInt32 reads a held Int8.
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

OdInt8 OdVariant::getInt8() const
{
  checkInteger(m_type, kInt8);
  return lowBytes<OdInt8>(m_data);
}
OdUInt8 OdVariant::getUInt8() const
{
  checkInteger(m_type, kInt8);
  return lowBytes<OdUInt8>(m_data);
}
OdInt16 OdVariant::getInt16() const
{
  checkInteger(m_type, kInt16);
  return lowBytes<OdInt16>(m_data);
}
OdUInt16 OdVariant::getUInt16() const
{
  checkInteger(m_type, kInt16);
  return lowBytes<OdUInt16>(m_data);
}
// Narrower values are not sign-extended: -1 set by setInt8 leaves one FF byte followed by zeros,
// so this returns 255. A held true reads as 1.
OdInt32 OdVariant::getInt32() const
{
  checkInteger(m_type, kInt32);
  return lowBytes<OdInt32>(m_data);
}
OdUInt32 OdVariant::getUInt32() const
{
  checkInteger(m_type, kInt32);
  return lowBytes<OdUInt32>(m_data);
}
OdInt64 OdVariant::getInt64() const
{
  checkInteger(m_type, kInt64);
  return lowBytes<OdInt64>(m_data);
}
OdUInt64 OdVariant::getUInt64() const
{
  checkInteger(m_type, kInt64);
  return lowBytes<OdUInt64>(m_data);
}
double OdVariant::getDouble() const
{
  checkExact(m_type, kDouble);
  return lowBytes<double>(m_data);
}

// The code and storage change first, then the value is assigned. An integer setter writes only its
// own width; the bytes above it are still zero from the change of type, which the wider getters
// depend on.
#define KIT_VARIANT_SETTER(Name, Arg, code, Type) \
  OdVariant& OdVariant::Name(Arg value)           \
  {                                               \
    changeType(code, m_type, m_data);             \
    as<Type>() = value;                           \
    return *this;                                 \
  }
KIT_VARIANT_SETTER(setString, const OdString&, kString, OdString)
KIT_VARIANT_SETTER(setAnsiString, const OdAnsiString&, kAnsiString, OdAnsiString)
KIT_VARIANT_SETTER(setBool, bool, kBool, bool)
KIT_VARIANT_SETTER(setInt8, OdInt8, kInt8, OdInt8)
KIT_VARIANT_SETTER(setUInt8, OdUInt8, kInt8, OdUInt8)
KIT_VARIANT_SETTER(setInt16, OdInt16, kInt16, OdInt16)
KIT_VARIANT_SETTER(setUInt16, OdUInt16, kInt16, OdUInt16)
KIT_VARIANT_SETTER(setInt32, OdInt32, kInt32, OdInt32)
KIT_VARIANT_SETTER(setUInt32, OdUInt32, kInt32, OdUInt32)
KIT_VARIANT_SETTER(setInt64, OdInt64, kInt64, OdInt64)
KIT_VARIANT_SETTER(setUInt64, OdUInt64, kInt64, OdUInt64)
KIT_VARIANT_SETTER(setDouble, double, kDouble, double)
#undef KIT_VARIANT_SETTER

OdVariant& OdVariant::setRxObjectPtr(const OdRxObjectPtr& value)
{
  changeType(kRxObjectPtr, m_type, m_data);
  OdRxObjectPtr& held = as<OdRxObjectPtr>();
  // An object that is already held is not assigned again, which leaves its reference count
  // untouched.
  if (held.get() != value.get()) held = value;
  return *this;
}

// Must run before a kind is combined with flags. Kind 129 would otherwise turn kByRef into 193,
// the code of a pointer to a string array.
static void checkKind(int kind)
{
  if (kind < OdVariant::kString || kind > OdVariant::kRxObjectPtr) throw OdError_InvalidVariantType();
}

void* OdVariant::getPointer(int kind) const
{
  checkKind(kind);
  checkExact(m_type, kByRef | kind);
  return as<void*>();
}

// Stores the address alone: kind 3 gives code 67. Pointer codes share the kInt64 factory, so no
// value is ever built or released behind the pointer.
OdVariant& OdVariant::setPointer(int kind, void* value)
{
  checkKind(kind);
  changeType(kByRef | kind, m_type, m_data);
  as<void*>() = value;
  return *this;
}

void* OdVariant::getArrayPointer(int kind) const
{
  checkKind(kind);
  checkExact(m_type, kByRef | kArray | kind);
  return as<void*>();
}

OdVariant& OdVariant::setArrayPointer(int kind, void* value)
{
  checkKind(kind);
  changeType(kByRef | kArray | kind, m_type, m_data);
  as<void*>() = value;
  return *this;
}

// The getter demands the exact code, for Int32 133, and never converts. The as form keeps the
// elements when that array is already held, since the factory is then the same; from another type
// it starts with a newly built array.
#define KIT_VARIANT_ARRAY(Name, ArrayType, kind)                  \
  const ArrayType& OdVariant::get##Name##Array() const            \
  {                                                               \
    checkExact(m_type, kArray | kind);                            \
    return as<ArrayType>();                                       \
  }                                                               \
  OdVariant& OdVariant::set##Name##Array(const ArrayType& value)  \
  {                                                               \
    changeType(kArray | kind, m_type, m_data);                    \
    as<ArrayType>() = value;                                      \
    return *this;                                                 \
  }                                                               \
  ArrayType& OdVariant::as##Name##Array()                         \
  {                                                               \
    changeType(kArray | kind, m_type, m_data);                    \
    return as<ArrayType>();                                       \
  }
KIT_VARIANT_ARRAY(String, OdStringArray, kString)
KIT_VARIANT_ARRAY(Bool, OdBoolArray, kBool)
KIT_VARIANT_ARRAY(Int8, OdInt8Array, kInt8)
KIT_VARIANT_ARRAY(Int16, OdInt16Array, kInt16)
KIT_VARIANT_ARRAY(Int32, OdInt32Array, kInt32)
KIT_VARIANT_ARRAY(Int64, OdInt64Array, kInt64)
KIT_VARIANT_ARRAY(Double, OdDoubleArray, kDouble)
KIT_VARIANT_ARRAY(AnsiString, OdAnsiStringArray, kAnsiString)
KIT_VARIANT_ARRAY(RxObjectPtr, OdRxObjectPtrArray, kRxObjectPtr)
#undef KIT_VARIANT_ARRAY

OdVariant& OdVariant::operator=(const OdVariant& other)
{
  if (this == &other) return *this;
  const int type = other.m_type;
  // Integers travel through the signed pair whatever their origin: a UInt8 of 200 passes as -56
  // and arrives as the same byte. Going through the setters also reaches a derived target's
  // changeType, which can release a value held under its own code.
  switch (type) {
    case kVoid: changeType(kVoid, m_type, m_data); return *this;
    case kString: return setString(other.getString());
    case kBool: return setBool(other.getBool());
    case kInt8: return setInt8(other.getInt8());
    case kInt16: return setInt16(other.getInt16());
    case kInt32: return setInt32(other.getInt32());
    case kInt64: return setInt64(other.getInt64());
    case kDouble: return setDouble(other.getDouble());
    case kAnsiString: return setAnsiString(other.getAnsiString());
    case kRxObjectPtr: return setRxObjectPtr(other.getRxObjectPtr());
    case kArray | kString: return setStringArray(other.getStringArray());
    case kArray | kBool: return setBoolArray(other.getBoolArray());
    case kArray | kInt8: return setInt8Array(other.getInt8Array());
    case kArray | kInt16: return setInt16Array(other.getInt16Array());
    case kArray | kInt32: return setInt32Array(other.getInt32Array());
    case kArray | kInt64: return setInt64Array(other.getInt64Array());
    case kArray | kDouble: return setDoubleArray(other.getDoubleArray());
    case kArray | kAnsiString: return setAnsiStringArray(other.getAnsiStringArray());
    case kArray | kRxObjectPtr: return setRxObjectPtrArray(other.getRxObjectPtrArray());
    default: break;
  }
  // Pointer codes are handled by range instead of one case each: 67 splits into kByRef and kind 3.
  // Only the address is copied, so both variants then refer to the same value. Whatever matches
  // neither form throws with the target unchanged.
  const int kind = type & 0x3F;
  if ((type & ~0x3F) == kByRef && kind >= kString && kind <= kRxObjectPtr)
    return setPointer(kind, other.getPointer(kind));
  if ((type & ~0x3F) == (kByRef | kArray) && kind >= kString && kind <= kRxObjectPtr)
    return setArrayPointer(kind, other.getArrayPointer(kind));
  throw OdError_InvalidVariantType();
}

bool odVariantIsInteger(int type)
{
  return type >= OdVariant::kBool && type <= OdVariant::kInt64;
}

// Widening is allowed, narrowing is not: wanted 5 with held 3 passes, wanted 3 with held 5 throws.
// An integer held where kDouble is wanted throws too, as 7 is no integer code.
void odVariantCheckType(int wanted, int held)
{
  if (wanted == held) return;
  if (held < wanted && odVariantIsInteger(held) && odVariantIsInteger(wanted)) return;
  throw OdError_InvalidVariantType();
}

void odVariantCheckExactType(int wanted, int held)
{
  if (wanted != held) throw OdError_InvalidVariantType();
}

// Widths 1 and 2 are refused as well, although codes for such integers exist.
int odVariantIntegerCodeForSize(int byteWidth)
{
  if (byteWidth == 4) return OdVariant::kInt32;
  if (byteWidth == 8) return OdVariant::kInt64;
  throw OdError_InvalidVariantType();
}
