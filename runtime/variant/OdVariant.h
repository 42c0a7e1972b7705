// OdVariant: the kit's tagged value: a type code and an in-place storage holding a boolean, an
// integer, a double, a wide or narrow string, an object pointer, a pointer to one of these, or an
// array. The codes of this class use the first eight bytes; the rest lets derived variants keep
// their own values (points, colours) in place.
#pragma once
#include "runtime/OdAnsiString.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

typedef OdArray<OdString> OdStringArray;
typedef OdArray<bool> OdBoolArray;
typedef OdArray<OdInt8> OdInt8Array;
typedef OdArray<OdInt16> OdInt16Array;
typedef OdArray<OdInt32> OdInt32Array;
typedef OdArray<OdInt64> OdInt64Array;
typedef OdArray<double> OdDoubleArray;
typedef OdArray<OdAnsiString> OdAnsiStringArray;
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;

class OdVariant
{
public:
  // Element kinds in the low six bits; kByRef marks a pointer to a value held elsewhere, kArray an
  // array of the kind; both together a pointer to an array.
  enum Type {
    kVoid = 0,
    kString = 1,
    kBool = 2,
    kInt8 = 3,
    kInt16 = 4,
    kInt32 = 5,
    kInt64 = 6,
    kDouble = 7,
    kAnsiString = 8,
    kRxObjectPtr = 9,
    kNextType = 10,  // first code of derived variants
    kByRef = 0x40,
    kArray = 0x80,
  };

  // Bytes of the in-place storage: large enough for a 3D point and for a colour with its two
  // names, which derived variants keep there.
  static const int kStorageBytes = 32;

  // Prepares and releases the storage of one type.
  class TypeFactory
  {
  public:
    virtual void construct(void* data) const = 0;
    virtual void destroy(void* data) const = 0;
  };
  // The factory of a code known to OdVariant, or null.
  static const TypeFactory* typeFactory(int type);

  OdVariant();
  OdVariant(const OdVariant& other);
  OdVariant(const OdString& value);
  OdVariant(const OdAnsiString& value);
  OdVariant(bool value);
  OdVariant(OdInt8 value);
  OdVariant(OdUInt8 value);
  OdVariant(OdInt16 value);
  OdVariant(OdUInt16 value);
  OdVariant(OdInt32 value);
  OdVariant(OdUInt32 value);
  OdVariant(OdInt64 value);
  OdVariant(OdUInt64 value);
  OdVariant(double value);
  OdVariant(const OdRxObjectPtr& value);
  OdVariant& operator=(const OdVariant& other);
  virtual ~OdVariant();

  int varType() const { return m_type; }
  bool isEmpty() const { return m_type == kVoid; }

  // Getters throw OdError_InvalidVariantType (code 68) for a type that does not fit; integer
  // getters accept narrower integer codes and read their zero-extended bytes.
  const OdString& getString() const;
  const OdAnsiString& getAnsiString() const;
  const OdRxObjectPtr& getRxObjectPtr() const;
  bool getBool() const;
  OdInt8 getInt8() const;
  OdUInt8 getUInt8() const;
  OdInt16 getInt16() const;
  OdUInt16 getUInt16() const;
  OdInt32 getInt32() const;
  OdUInt32 getUInt32() const;
  OdInt64 getInt64() const;
  OdUInt64 getUInt64() const;
  double getDouble() const;

  OdVariant& setString(const OdString& value);
  OdVariant& setAnsiString(const OdAnsiString& value);
  OdVariant& setRxObjectPtr(const OdRxObjectPtr& value);
  OdVariant& setBool(bool value);
  OdVariant& setInt8(OdInt8 value);
  OdVariant& setUInt8(OdUInt8 value);
  OdVariant& setInt16(OdInt16 value);
  OdVariant& setUInt16(OdUInt16 value);
  OdVariant& setInt32(OdInt32 value);
  OdVariant& setUInt32(OdUInt32 value);
  OdVariant& setInt64(OdInt64 value);
  OdVariant& setUInt64(OdUInt64 value);
  OdVariant& setDouble(double value);

  // Pointer forms (codes 65 to 73): the pointer only; the value stays the caller's.
  void* getPointer(int kind) const;                 // exactly kByRef | kind
  OdVariant& setPointer(int kind, void* value);     // kind 1 to 9
  // Pointer-to-array forms (codes 193 to 201).
  void* getArrayPointer(int kind) const;
  OdVariant& setArrayPointer(int kind, void* value);

  // Arrays (codes 129 to 137) share the given buffer (copy on write).
  const OdStringArray& getStringArray() const;
  const OdBoolArray& getBoolArray() const;
  const OdInt8Array& getInt8Array() const;
  const OdInt16Array& getInt16Array() const;
  const OdInt32Array& getInt32Array() const;
  const OdInt64Array& getInt64Array() const;
  const OdDoubleArray& getDoubleArray() const;
  const OdAnsiStringArray& getAnsiStringArray() const;
  const OdRxObjectPtrArray& getRxObjectPtrArray() const;
  OdVariant& setStringArray(const OdStringArray& value);
  OdVariant& setBoolArray(const OdBoolArray& value);
  OdVariant& setInt8Array(const OdInt8Array& value);
  OdVariant& setInt16Array(const OdInt16Array& value);
  OdVariant& setInt32Array(const OdInt32Array& value);
  OdVariant& setInt64Array(const OdInt64Array& value);
  OdVariant& setDoubleArray(const OdDoubleArray& value);
  OdVariant& setAnsiStringArray(const OdAnsiStringArray& value);
  OdVariant& setRxObjectPtrArray(const OdRxObjectPtrArray& value);
  // For writing: a variant of another type becomes an empty array of the kind.
  OdStringArray& asStringArray();
  OdBoolArray& asBoolArray();
  OdInt8Array& asInt8Array();
  OdInt16Array& asInt16Array();
  OdInt32Array& asInt32Array();
  OdInt64Array& asInt64Array();
  OdDoubleArray& asDoubleArray();
  OdAnsiStringArray& asAnsiStringArray();
  OdRxObjectPtrArray& asRxObjectPtrArray();

protected:
  // Releases the value of `type` held in `data` and prepares the storage for `newType` (kept
  // as is when both codes share one factory), then stores the new code. Derived variants add
  // codes of their own here and fall back to this one for the others.
  virtual void changeType(int newType, int& type, void* data);
  // The common step of every changeType, given the factories of the two codes: none for the new
  // code throws OdError_InvalidVariantType before anything changes.
  static void changeTypeBy(const TypeFactory* from, const TypeFactory* to, int newType, int& type, void* data);
  // Like changeType for a code of OdVariant, without the virtual call (constructors).
  void initType(int newType);
  void* data() { return m_data; }
  const void* data() const { return m_data; }
  template <class T>
  T& as() { return *static_cast<T*>(static_cast<void*>(m_data)); }
  template <class T>
  const T& as() const { return *static_cast<const T*>(static_cast<const void*>(m_data)); }

  int m_type;
  alignas(8) unsigned char m_data[kStorageBytes];
};

// Codes 2 to 6.
bool odVariantIsInteger(int type);
// Passes when held == wanted, or both are integer codes and held is the narrower; else throws
// OdError_InvalidVariantType.
void odVariantCheckType(int wanted, int held);
void odVariantCheckExactType(int wanted, int held);
// 4 gives kInt32, 8 gives kInt64; other widths throw OdError_InvalidVariantType.
int odVariantIntegerCodeForSize(int byteWidth);
