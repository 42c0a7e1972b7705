// R12DwgReader and R12DwgWriter: one R12 DWG entity sequence walked in both directions.
//
// An entity record of an R12 DWG file is its framing (type, flags, length, CRC), a common part
// (layer, option bits, colour, linetype, elevation, thickness, handle) and the body that
// follows. The framing lives with the file (filers/dwg/r12/); the body is stated once per
// class, as a template over the direction, beside its fileDwg sequence:
//
//   template <class Io, class Self>          // Self is the Impl, const when writing
//   void fileR12Dwg(Io& io, Self& d)
//   {
//     io.elevationPoint(d.m_position);      // x and y; z is the record's elevation
//     io.option(0x02, d.m_angle, 0.0, [](auto& io, auto& v) { io.real(v); });
//     io.readRule(d.m_angle, storedAngle);  // what a setter would do with the value read
//   }
//
// Fields marked "present when not default" are announced by a bit of the record's option
// word: option() reads the value when the bit is set and takes the default otherwise, and
// writes it (setting the bit) only when it differs. The reader reads from the filer over the
// record's body; the writer appends to the body bytes, little-endian.
#pragma once
#include <string>
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbDwgFiler;
class OdDbEntity;

// The tables of an R12 file whose records an entity body names by index (the numbers the
// file framing keeps them under).
enum OdDbR12DwgTable
{
  kOdDbR12BlockTable = 1,
  kOdDbR12TextStyleTable = 4,
  kOdDbR12DimStyleTable = 9
};

// The items of option(): a double, a byte, a 16-bit integer, x and y of a point.
struct OdDbR12Real
{
  template <class Io, class T> void operator()(Io& io, T& v) const { io.real(v); }
};
struct OdDbR12Byte
{
  template <class Io, class T> void operator()(Io& io, T& v) const { io.uint8(v); }
};
struct OdDbR12Int16
{
  template <class Io, class T> void operator()(Io& io, T& v) const { io.int16(v); }
};
struct OdDbR12PointXY
{
  template <class Io, class T> void operator()(Io& io, T& v) const { io.pointXY(v); }
};

// What the file's framing lends the class sequences: its records by index, and the entity
// whose sequence (vertices, attributes) is being filed.
class OdDbR12DwgContext
{
public:
  // Reading: the record of the table at the index (marked used); false when it names none.
  virtual bool r12RecordId(int table, int index, OdDbObjectId& id) = 0;
  // Writing: the index of the record among those the file holds; -1 for null or unknown ids.
  virtual int r12RecordIndex(int table, const OdDbObjectId& id) const = 0;
  // The polyline or insert whose sub-entities are filed; null outside a sequence.
  virtual const OdDbEntity* r12SequenceOwner() const = 0;
  // Writing: a counted string (16-bit length, the bytes in the drawing's code page) appended to
  // the body. This form refuses a text of more than 32767 bytes with OdError eOutOfRange; the
  // file writer cuts texts to what the record can carry instead.
  virtual void r12String(std::string& body, const OdString& value, OdDbDatabase* database);
  // The block whose definition is filed (its BLOCK record holds the block's base point); null
  // outside one.
  virtual OdDbBlockTableRecord* r12Block() const { return nullptr; }
  // Writing: where the record that heads the sequence being ended lies (the SEQEND names it)
  // and the elevation its records repeat; offset -1 outside a sequence.
  struct SequenceHead
  {
    OdInt64 offset = -1;
    double elevation = 0.0;
  };
  virtual SequenceHead r12SequenceHead() const { return SequenceHead(); }
  // Writing: the number the viewport being written takes in the file (from 1 in file order).
  virtual OdInt16 r12ViewportNumber() const { return 1; }

protected:
  ~OdDbR12DwgContext() = default;
};

// The common part of the entity record in hand: read before the body, written after it.
struct OdDbR12DwgRecord
{
  int type = 0;            // the entity type (1 to 24)
  OdUInt8 flags = 0;       // the flag byte: 0x04 an elevation, 0x08 a thickness follows
  OdUInt16 options = 0;    // the body's option bits (present when not default)
  double elevation = 0.0;  // the z of the points filed as x and y
  double thickness = 0.0;
};

// What reader and writer share: the release, the record and the framing's context.
class R12DwgIoBase
{
public:
  // version: 8 to 16 for "AC1001" to "AC1009" (the writer always files 16).
  R12DwgIoBase(int version, OdDbR12DwgRecord& record, OdDbR12DwgContext& context, OdDbDatabase* database,
               OdDbAuditInfo* audit)
      : m_version(version), m_record(record), m_context(context), m_database(database), m_audit(audit)
  {
  }

  int version() const { return m_version; }
  int recordType() const { return m_record.type; }
  OdDbDatabase* database() const { return m_database; }
  OdDbAuditInfo* auditInfo() const { return m_audit; }
  OdDbR12DwgContext& context() const { return m_context; }
  // The entity whose sub-entities are filed (the polyline of a vertex); null outside one.
  const OdDbEntity* sequenceOwner() const { return m_context.r12SequenceOwner(); }
  // Whether the record's option word has the bit.
  bool hasOption(unsigned bit) const { return (m_record.options & bit) != 0; }

  // eOk until a check fails; the first failure is kept.
  OdResult status() const { return m_status; }
  OdResult fail(OdResult code)
  {
    if (m_status == eOk) m_status = code;
    return m_status;
  }

protected:
  int m_version;
  OdDbR12DwgRecord& m_record;
  OdDbR12DwgContext& m_context;
  OdDbDatabase* m_database;
  OdDbAuditInfo* m_audit;
  OdResult m_status = eOk;
};

class R12DwgReader : public R12DwgIoBase
{
public:
  static constexpr bool kReading = true;
  // filer reads the record's body (raw little-endian values).
  R12DwgReader(OdDbDwgFiler* filer, int version, OdDbR12DwgRecord& record, OdDbR12DwgContext& context,
               OdDbDatabase* database, OdDbAuditInfo* audit)
      : R12DwgIoBase(version, record, context, database, audit), m_filer(filer)
  {
  }

  template <class T> void uint8(T& v) { v = static_cast<T>(readUInt8()); }
  template <class T> void int16(T& v) { v = static_cast<T>(readInt16()); }
  void real(double& v);
  void point3d(OdGePoint3d& v);
  void vector3d(OdGeVector3d& v);
  // A counted string in the drawing's code page.
  void string(OdString& v);
  // The record's elevation (the z of the points filed as x and y).
  void elevation(double& v) { v = m_record.elevation; }
  // x and y; z is the record's elevation.
  void pointXY(OdGePoint3d& v);
  // The record's elevation as the point's z, then its x and y.
  void elevationPoint(OdGePoint3d& v) { pointXY(v); }
  // x and y, then z unless the record's flags say the elevation stands for it (the points
  // of a line, a point and a face from R11 on); before R11 x and y with the elevation.
  void flatPoint(OdGePoint3d& v);
  // The points the record's flatPoint fields will file: the flags decide when reading.
  void flatPoints(const OdGePoint3d*, int) {}
  // The record's thickness.
  void thickness(double& v) { v = m_record.thickness; }
  // A value present when its option bit is set: item(io, v) reads it, else v takes absent.
  template <class T, class Fn> void option(unsigned bit, T& v, const T& absent, Fn item)
  {
    if (hasOption(bit)) item(*this, v);
    else v = absent;
  }
  // The same when the writer's test is not a plain comparison (present says when).
  template <class T, class Fn> void optionWhen(unsigned bit, bool, T& v, const T& absent, Fn item)
  {
    option(bit, v, absent, item);
  }
  // The normal, present when the bit is set (else (0, 0, 1)), checked as every read normal is.
  void normal(unsigned bit, OdGeVector3d& v);
  // The rule a value read obeys (a setter's): v = rule(v). Nothing when writing.
  template <class T, class Fn> void readRule(T& v, Fn rule) { v = rule(v); }
  // A step on the object read (a setter's rule over several fields): fn(self). Nothing when
  // writing (fn takes auto&, so its body is not compiled for the writer).
  template <class Self, class Fn> void onRead(Self& self, Fn fn) { fn(self); }
  // The form a value takes in the file (a point in the normal's system): nothing when reading.
  template <class T, class Fn> void writeRule(T&, Fn) {}
  // A value of earlier releases the entity does not keep, present when the bit is set: read
  // and dropped. Nothing when writing.
  void skipInt16(unsigned bit);
  void skipReal(unsigned bit);
  void skipVector(unsigned bit);
  void skipString(unsigned bit);
  // A value the writer files and the reader passes over (the record's end is left unread).
  template <class T> void writtenOnly(const T&) {}
  // An option bit that marks the record's kind: set when writing, nothing to read.
  void mark(unsigned) {}
  // An index of a table record; the id stays null when the index names none.
  void recordIndex8(int table, OdDbObjectId& id);
  // The same as a 16-bit index.
  void recordIndex16(int table, OdDbObjectId& id);

private:
  OdUInt8 readUInt8();
  OdInt16 readInt16();
  OdDbDwgFiler* m_filer;
};

class R12DwgWriter : public R12DwgIoBase
{
public:
  static constexpr bool kReading = false;
  // body receives the record's body bytes.
  R12DwgWriter(std::string& body, OdDbR12DwgRecord& record, OdDbR12DwgContext& context, OdDbDatabase* database)
      : R12DwgIoBase(16, record, context, database, nullptr), m_body(body)
  {
  }

  template <class T> void uint8(const T& v) { putUInt8(static_cast<int>(v)); }
  template <class T> void int16(const T& v) { putInt16(static_cast<int>(v)); }
  void real(double v);
  void point3d(const OdGePoint3d& v);
  void vector3d(const OdGeVector3d& v);
  void string(const OdString& v) { m_context.r12String(m_body, v, m_database); }
  void elevation(double v) { m_record.elevation = v; }
  void pointXY(const OdGePoint3d& v);
  void elevationPoint(const OdGePoint3d& v)
  {
    elevation(v.z);
    pointXY(v);
  }
  // x and y alone when flatPoints found every z 0 (then flags 0x04), else x, y and z.
  void flatPoint(const OdGePoint3d& v)
  {
    if (m_flat) pointXY(v);
    else point3d(v);
  }
  // The points the record's flatPoint fields will file, given before the first: when every z
  // is 0 the record is flagged 0x04 and its points are filed as x and y.
  void flatPoints(const OdGePoint3d* points, int count)
  {
    m_flat = true;
    for (int i = 0; i < count; ++i) m_flat = m_flat && points[i].z == 0.0;
    if (m_flat) m_record.flags = OdUInt8(m_record.flags | 0x04);
  }
  void thickness(double v) { m_record.thickness = v; }
  template <class T, class Fn> void option(unsigned bit, const T& v, const T& absent, Fn item)
  {
    optionWhen(bit, !(v == absent), v, absent, item);
  }
  template <class T, class Fn> void optionWhen(unsigned bit, bool present, const T& v, const T&, Fn item)
  {
    if (!present) return;
    m_record.options = OdUInt16(m_record.options | bit);
    item(*this, v);
  }
  // The normal when it is off (0, 0, 1).
  void normal(unsigned bit, const OdGeVector3d& v);
  template <class T, class Fn> void readRule(const T&, Fn) {}
  template <class Self, class Fn> void onRead(const Self&, Fn) {}
  template <class T, class Fn> void writeRule(T& v, Fn rule) { v = rule(v); }
  void skipInt16(unsigned) {}
  void skipReal(unsigned) {}
  void skipVector(unsigned) {}
  void skipString(unsigned) {}
  void mark(unsigned bit) { m_record.options = OdUInt16(m_record.options | bit); }
  // A 32-bit value written alone (what the reader leaves unread).
  void writtenOnly(OdInt32 v)
  {
    putInt16(int(v & 0xFFFF));
    putInt16(int((v >> 16) & 0xFFFF));
  }
  // The record's index as one byte; 0 (the first record) for an id the file does not hold
  // or one past 255.
  void recordIndex8(int table, const OdDbObjectId& id);
  // The record's index as 16 bits; a record the file does not hold fails with OdError
  // eKeyNotFound "Key not found" (the entity that names it is not written).
  void recordIndex16(int table, const OdDbObjectId& id);

private:
  void putUInt8(int v) { m_body += char(v & 0xFF); }
  void putInt16(int v)
  {
    putUInt8(v);
    putUInt8(v >> 8);
  }
  std::string& m_body;
  bool m_flat = false;
};

// Whether a normal differs from (0, 0, 1) by more than the file's tolerance.
bool odDbR12OffZ(const OdGeVector3d& normal);
