// DwgReader and DwgWriter: one DWG field sequence walked in both directions.
//
// A class writes its DWG fields once, as a template over the direction:
//
//   template <class Io, class Self>          // Self is the Impl, const when writing
//   void fileDwg(Io& io, Self& d)
//   {
//     io.point3d(d.m_origin);
//     if (io.version() > 21) io.int16(d.m_orthoType);
//   }
//
// The reader fills the reference it is given, the writer sends it; both have the same
// method names, so a release condition or a loop is written once and holds both ways.
// Steps that differ by direction are named steps of both: onRead (a check or a setter rule
// on what was read), onWrite and written (values worked out from the object for writing),
// converted and writtenAs (a field filed in another form). A sequence tests Io::kReading itself only where the step
// is irregular by nature, with a line saying why.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/filing/OdDbDwgFiler.h"

class OdCmColor;
class OdDbDateTime;
class OdDbObject;

// What reader and writer share: the filer, its version and kind, and the status.
class DwgIoBase
{
public:
  // owner is the object being filed, named by audit messages about its values (may be null).
  explicit DwgIoBase(OdDbDwgFiler* filer, const OdDbObject* owner = nullptr);

  OdDbDwgFiler* filer() const { return m_filer; }
  // The filer's file version (e.g. 21 for R14, 23 for R2000, 25 for 2004, 27 for 2007).
  int version() const { return m_version; }
  OdDbFiler::FilerType kind() const { return m_kind; }
  // A file is written or read (not a copy, undo or clone).
  bool isFile() const { return m_kind == OdDbFiler::kFileFiler; }
  OdDbDatabase* database() const;
  OdDbAuditInfo* auditInfo() const;
  // The object being filed (may be null).
  const OdDbObject* owner() const { return m_owner; }

  // eOk until a check fails; the first failure is kept.
  OdResult status() const { return m_status; }
  // Records a failure (the first one wins) and returns it; line and file are the caller's
  // source line and file. The first failure goes to the host as a warning whose text names
  // the check (failureText) and the object.
  OdResult fail(OdResult code, int line, const char* file = __builtin_FILE());
  int failedLine() const { return m_failedLine; }
  // The failure's message with the check's place, e.g. "Object improperly read (check at
  // OdDbGroup.cpp line 50)"; empty while the status is eOk.
  OdString failureText() const;

protected:
  OdDbDwgFiler* m_filer;
  int m_version;
  OdDbFiler::FilerType m_kind;
  const OdDbObject* m_owner;
  OdResult m_status = eOk;
  int m_failedLine = 0;
  const char* m_failedFile = nullptr;
};

// Returns the failure from the enclosing function when the condition does not hold.
#define KIT_DWG_CHECK(io, cond, code)                      \
  do {                                                     \
    if (!(cond)) return (io).fail((code), __LINE__);       \
  } while (0)

class DwgReader : public DwgIoBase
{
public:
  static constexpr bool kReading = true;
  using DwgIoBase::DwgIoBase;

  // Integers of any width go into any integral or enum field.
  template <class T> void boolean(T& v) { v = static_cast<T>(m_filer->readBool()); }
  template <class T> void int8(T& v) { v = static_cast<T>(m_filer->readInt8()); }
  template <class T> void uint8(T& v) { v = static_cast<T>(m_filer->readUInt8()); }
  template <class T> void int16(T& v) { v = static_cast<T>(m_filer->readInt16()); }
  template <class T> void int32(T& v) { v = static_cast<T>(m_filer->readInt32()); }
  template <class T> void int64(T& v) { v = static_cast<T>(m_filer->readInt64()); }
  // A 0/1 byte; any other byte reads as 1.
  template <class T> void uint8Flag(T& v) { v = static_cast<T>(m_filer->readUInt8() != 0 ? 1 : 0); }
  // A 16-bit value of which only the low byte is kept.
  template <class T> void int16Low8(T& v) { v = static_cast<T>(OdUInt8(m_filer->readInt16() & 0xFF)); }
  // One bit of a flags field, filed as a bool.
  template <class T> void flagBit(T& flags, unsigned mask) { setBits(flags, mask, m_filer->readBool()); }
  // A 16-bit value whose fileMask bits stand for the mask bits of a flags field; the other
  // bits of the field are kept and the other bits of the value dropped.
  template <class T> void int16Bit(T& flags, unsigned mask, unsigned fileMask)
  {
    setBits(flags, mask, (OdUInt16(m_filer->readInt16()) & fileMask) != 0);
  }
  void real(double& v) { v = m_filer->readDouble(); }
  void text(OdString& v) { v = m_filer->readString(); }
  void handle(OdUInt64& v) { v = m_filer->readHandle(); }
  void point2d(OdGePoint2d& v);
  void point3d(OdGePoint3d& v);
  void vector2d(OdGeVector2d& v);
  void vector3d(OdGeVector3d& v);
  void scale3d(OdGeScale3d& v);
  // A direction filed as a 3D point.
  void vectorAsPoint(OdGeVector3d& v);
  // A date as two 32-bit values: the Julian day and the milliseconds past midnight.
  void julianDate(OdDbDateTime& v);
  void color(OdCmColor& v);
  // A colour as its 16-bit index (R13 and R14 styles): a negative index reads as 0, one
  // above 257 raises OdError eInvalidInput.
  void colorIndex(OdCmColor& v);
  void hardPointer(OdDbObjectId& v) { v = m_filer->readHardPointerId(); }
  void softPointer(OdDbObjectId& v) { v = m_filer->readSoftPointerId(); }
  void hardOwnership(OdDbObjectId& v) { v = m_filer->readHardOwnershipId(); }
  void softOwnership(OdDbObjectId& v) { v = m_filer->readSoftOwnershipId(); }
  // An id of the reference kind (OdDbDwgFiler::ReferenceType: 0 soft pointer, 1 hard
  // pointer, 2 soft owner, 3 hard owner); another kind files nothing.
  void reference(int kind, OdDbObjectId& v);
  // n bytes into v. A count beyond what the stream holds sets the status (and v stays
  // empty) before anything is allocated.
  void bytes(OdBinaryData& v, OdUInt32 n);
  // A value the object does not keep: read and dropped.
  template <class T> void constBoolean(T) { m_filer->readBool(); }
  template <class T> void constInt16(T) { m_filer->readInt16(); }
  template <class T> void constInt32(T) { m_filer->readInt32(); }
  void constReal(double) { m_filer->readDouble(); }

  // The planar entities' thickness and normal: after version 21 a bit for the default
  // (zero, (0, 0, 1)), else the value; before, the value.
  void planarThickness(double& v);
  void planarExtrusion(OdGeVector3d& v);
  // A line's two points: on a file's bit stream from version 22 on their compact pair (a bit
  // for both z zero, each end value relative to the start's); elsewhere two 3D points.
  void linePoints(OdGePoint3d& start, OdGePoint3d& end);
  // A raw double of a bit stream (eight bytes; all-zero or all-one exponent bits read as 0).
  void rawDouble(double& v);
  // A double of a bit stream filed relative to a default (two bits, then nothing, the low
  // 32 or 48 bits replaced, or a raw double).
  void defaultDouble(double& v, double defaultValue);
  // The normal read goes through the normal check (audit information, the object's id); the
  // writer files nothing here and leaves the object alone (it may be null then).
  void checkNormal(OdGeVector3d& normal, const OdDbObject* object);

  // Runs step only when reading: a check or a setter rule applied to what was read. The
  // form with an object passes it to step (a generic lambda), so that the step may change
  // what is const while writing.
  template <class Fn> void onRead(Fn step) { step(); }
  template <class T, class Fn> void onRead(T& object, Fn step) { step(object); }
  // Runs step only when writing: values of the file worked out from the object.
  template <class Fn> void onWrite(Fn) {}
  // The value the writer files, worked out from the object by value(); the reader gets a
  // default value to fill.
  template <class Fn> auto written(Fn value) -> decltype(value()) { (void)value; return {}; }
  // The same with the value the reader starts from (what a file that leaves it out means).
  template <class Fn, class T> T written(Fn, T readValue) { return readValue; }
  // A field filed in another form: file(io, value) files a value of the type toFile gives;
  // the writer files toFile(field), the reader stores fromFile(value read) in the field.
  template <class Field, class ToFile, class FromFile, class File>
  void converted(Field& field, ToFile toFile, FromFile fromFile, File file)
  {
    decltype(toFile(field)) value{};
    file(*this, value);
    field = fromFile(value);
  }

  // A field the writer files as value() gives it (a getter that resolves or defaults it);
  // the reader files into the field itself. file(io, v) is the step.
  template <class Field, class Value, class File> void writtenAs(Field& field, Value, File file) { file(*this, field); }

  // An item count filed as a 16- or 32-bit value. False (and the status set) when it is
  // negative or more than the stream can hold at minBits bits an item.
  bool count16(OdUInt32& n, unsigned minBits);
  bool count32(OdUInt32& n, unsigned minBits);
  // The same check for a count that came from another field.
  bool acceptItems(OdUInt32 n, unsigned minBits) { return acceptCount(OdInt64(n), minBits, n); }
  // A counted array (an OdArray): the count, then each item through item(io, element). The
  // array is resized to the count read; nothing is allocated for a count the stream cannot
  // hold.
  template <class Array, class Fn> void array16(Array& a, unsigned minBits, Fn item)
  {
    OdUInt32 n = 0;
    if (!count16(n, minBits)) return;
    readItems(a, n, item);
  }
  template <class Array, class Fn> void array32(Array& a, unsigned minBits, Fn item)
  {
    OdUInt32 n = 0;
    if (!count32(n, minBits)) return;
    readItems(a, n, item);
  }

private:
  bool acceptCount(OdInt64 value, unsigned minBits, OdUInt32& n);
  template <class T> static void setBits(T& flags, unsigned mask, bool on)
  {
    flags = static_cast<T>(on ? (unsigned(flags) | mask) : (unsigned(flags) & ~mask));
  }
  template <class Array, class Fn> void readItems(Array& a, OdUInt32 n, Fn& item)
  {
    a.resize(n);
    for (OdUInt32 i = 0; i < n; ++i) item(*this, a[i]);
  }
};

class DwgWriter : public DwgIoBase
{
public:
  static constexpr bool kReading = false;
  using DwgIoBase::DwgIoBase;

  template <class T> void boolean(const T& v) { m_filer->writeBool(v != 0); }
  template <class T> void int8(const T& v) { m_filer->writeInt8(static_cast<OdInt8>(v)); }
  template <class T> void uint8(const T& v) { m_filer->writeUInt8(static_cast<OdUInt8>(v)); }
  template <class T> void int16(const T& v) { m_filer->writeInt16(static_cast<OdInt16>(v)); }
  template <class T> void int32(const T& v) { m_filer->writeInt32(static_cast<OdInt32>(v)); }
  template <class T> void int64(const T& v) { m_filer->writeInt64(static_cast<OdInt64>(v)); }
  template <class T> void uint8Flag(const T& v) { m_filer->writeUInt8(v != 0 ? 1 : 0); }
  template <class T> void int16Low8(const T& v) { m_filer->writeInt16(static_cast<OdInt16>(v)); }
  template <class T> void flagBit(const T& flags, unsigned mask) { m_filer->writeBool((unsigned(flags) & mask) != 0); }
  template <class T> void int16Bit(const T& flags, unsigned mask, unsigned fileMask)
  {
    m_filer->writeInt16(static_cast<OdInt16>((unsigned(flags) & mask) ? fileMask : 0));
  }
  void real(double v) { m_filer->writeDouble(v); }
  void text(const OdString& v) { m_filer->writeString(v); }
  void handle(OdUInt64 v) { m_filer->writeHandle(v); }
  void point2d(const OdGePoint2d& v);
  void point3d(const OdGePoint3d& v);
  void vector2d(const OdGeVector2d& v);
  void vector3d(const OdGeVector3d& v);
  void scale3d(const OdGeScale3d& v);
  void vectorAsPoint(const OdGeVector3d& v);
  void julianDate(const OdDbDateTime& v);
  void color(const OdCmColor& v);
  void colorIndex(const OdCmColor& v);
  void hardPointer(const OdDbObjectId& v) { m_filer->writeHardPointerId(v); }
  void softPointer(const OdDbObjectId& v) { m_filer->writeSoftPointerId(v); }
  void hardOwnership(const OdDbObjectId& v) { m_filer->writeHardOwnershipId(v); }
  void softOwnership(const OdDbObjectId& v) { m_filer->writeSoftOwnershipId(v); }
  void reference(int kind, const OdDbObjectId& v);
  // The bytes of v (n is their count, written before by the caller).
  void bytes(const OdBinaryData& v, OdUInt32 n);
  template <class T> void constBoolean(T v) { m_filer->writeBool(v != 0); }
  template <class T> void constInt16(T v) { m_filer->writeInt16(static_cast<OdInt16>(v)); }
  template <class T> void constInt32(T v) { m_filer->writeInt32(static_cast<OdInt32>(v)); }
  void constReal(double v) { m_filer->writeDouble(v); }

  void planarThickness(double v);
  void planarExtrusion(const OdGeVector3d& v);
  void linePoints(const OdGePoint3d& start, const OdGePoint3d& end);
  void rawDouble(double v);
  void defaultDouble(double v, double defaultValue);
  void checkNormal(const OdGeVector3d&, const OdDbObject*) {}

  template <class Fn> void onRead(Fn) {}
  template <class T, class Fn> void onRead(T&, Fn) {}
  template <class Fn> void onWrite(Fn step) { step(); }
  template <class Fn> auto written(Fn value) -> decltype(value()) { return value(); }
  template <class Fn, class T> T written(Fn value, T) { return value(); }
  template <class Field, class ToFile, class FromFile, class File>
  void converted(const Field& field, ToFile toFile, FromFile, File file)
  {
    const auto value = toFile(field);
    file(*this, value);
  }

  template <class Field, class Value, class File> void writtenAs(const Field&, Value value, File file)
  {
    const auto v = value();
    file(*this, v);
  }

  // The count of items to write; the writer cannot fail here.
  bool count16(OdUInt32& n, unsigned) { m_filer->writeInt16(static_cast<OdInt16>(n)); return true; }
  bool count32(OdUInt32& n, unsigned) { m_filer->writeInt32(static_cast<OdInt32>(n)); return true; }
  bool acceptItems(OdUInt32, unsigned) { return true; }
  template <class Array, class Fn> void array16(const Array& a, unsigned, Fn item)
  {
    m_filer->writeInt16(static_cast<OdInt16>(a.size()));
    for (const auto& element : a) item(*this, element);
  }
  template <class Array, class Fn> void array32(const Array& a, unsigned, Fn item)
  {
    m_filer->writeInt32(static_cast<OdInt32>(a.size()));
    for (const auto& element : a) item(*this, element);
  }
};
