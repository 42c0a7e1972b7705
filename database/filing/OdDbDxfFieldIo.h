// DxfTable: one group table per class, walked to write DXF and to read it group by group.
//
// Rows go in file order. Writing walks them in order (leaving out a value equal to its
// default unless the filer includes defaults, and rows outside the file's release); reading
// dispatches each group by its code, in whatever order the groups come, and skips groups no
// row names (or hands them to the table's handler). A step that fits no plain row (a value
// that depends on another, a group written from several fields) is a custom row: its write
// and read functions sit side by side in the table.
//
// R12 DXF is the same table: a row marked r12() is also written and read there, r12Only()
// only there. A point of R12 is read coordinate by coordinate, may be written 2D before
// release 12 (flatBelow), and may take its z from the elevation group (elevated, with the
// elevation() row); the normal() row gathers its R12 coordinates and keeps the current
// normal when none came.
//
//   using R = DxfRows<OdDbUCSTableRecordImpl>;
//   const DxfTable<OdDbUCSTableRecordImpl> kUcsDxf(OD_T("AcDbUCSTableRecord"), {
//       R::field(10, &OdDbUCSTableRecordImpl::m_ucsOrigin).r12(),
//       R::field(11, &OdDbUCSTableRecordImpl::m_ucsXAxis).precision(16),
//       R::field(146, &OdDbUCSTableRecordImpl::m_elevation).since(22),
//   });
//   // writeDxfFields: the base class, then kUcsDxf.write(filer, *impl, this).
#pragma once
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <vector>
#include "database/filing/OdDbDxfFiler.h"
#include "geometry/OdGePoint3d.h"

class OdDbObject;

// One row of a group table. Built through DxfRows<Impl>, then refined by the setters.
struct DxfRow
{
  // The forms a row belongs to.
  enum Forms : OdUInt8 { kModern = 1, kR12 = 2, kBoth = 3 };
  // Wire kinds beyond the group-code kinds (OdDxfCodeKind): unsigned integers.
  enum Wire : int { kUInt8 = 100, kUInt16 = 101, kUInt32 = 102 };

  using WriteFn = void (*)(const DxfRow& row, OdDbDxfFiler* filer, const void* impl, const OdDbObject* object);
  // component is -1 for a whole value, or the coordinate an R12 point group holds (a point
  // row of R12 takes its code, code + 10 and code + 20 one by one).
  using ReadFn = void (*)(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject* object, int component);
  using AnyFn = void (*)();
  // False when the row is left out for this object (its value depends on another).
  using PresentFn = bool (*)(const DxfRow& row, OdDbDxfFiler* filer, const void* impl);
  // The default of a row whose default is the owner's (a vertex width the polyline's).
  using DefaultFn = double (*)(const OdDbObject* object);
  // Sets the whole value from three coordinates (a gathered R12 normal).
  using SetFn = void (*)(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject* object, const double* xyz);
  // Sets the z of a point (the R12 elevation).
  using SetZFn = void (*)(const DxfRow& row, void* impl, double z);
  // What the R12 walk does with a row's groups itself.
  enum Role : OdUInt8 { kValue = 0, kElevation = 1, kNormal = 2 };

  int m_code = 0;
  WriteFn m_write = nullptr;  // null: the row is read only
  ReadFn m_read = nullptr;    // null: the row is written only
  AnyFn m_custom[2] = {nullptr, nullptr};  // a custom row's own read and write functions
  PresentFn m_present = nullptr;           // null: present whenever its release has it
  AnyFn m_presentFn = nullptr;             // the typed condition behind m_present
  unsigned char m_member[16] = {};         // a field row's member pointer
  int m_index = 0;                         // an element row's place in its array member
  int m_since = 0;                         // written from this file version on
  int m_upTo = 0x7FFFFFFF;                 // written up to this file version
  int m_precision = -1;                    // -1: the filer's own
  int m_wire = 0;                          // the value kind on file; 0: by the group code
  bool m_hasDefault = false;
  OdInt64 m_intDefault = 0;
  double m_realDefault[3] = {0.0, 0.0, 0.0};
  OdUInt8 m_forms = kModern;
  bool m_components = false;  // a point or vector: R12 reads its coordinates one by one
  int m_flatBelow = 0;        // a 3D point written 2D (x, y) before this file version
  bool m_fileDefault = false; // the default is left out only in files: a bag filer takes every value
  DefaultFn m_defaultOf = nullptr;
  // R12: the z is the elevation group's when no elevated z came (kTogether) or when the
  // point's own z did not come (kEach).
  enum Elevated : OdUInt8 { kNotElevated = 0, kTogether = 1, kEach = 2 };
  OdUInt8 m_elevated = kNotElevated;
  double m_leastNormal = 0.0; // R12: a gathered normal is set when longer than this (0: when not zero)
  bool m_leastEach = false;   // ... or when a coordinate's size is beyond it
  OdUInt8 m_role = kValue;
  SetFn m_set = nullptr;      // sets a coordinate value whole
  SetZFn m_setZ = nullptr;    // sets a point's z

  // Written only when the file version is at least (or at most) the given one. Reading
  // takes the group from any release.
  DxfRow& since(int version) { m_since = version; return *this; }
  DxfRow& upTo(int version) { m_upTo = version; return *this; }
  // Also in R12 DXF, or only there.
  DxfRow& r12() { m_forms = kBoth; return *this; }
  DxfRow& r12Only() { m_forms = kR12; return *this; }
  DxfRow& precision(int places) { m_precision = places; return *this; }
  // The value kind on file (an OdDxfCodeKind), when it is not the group code's own.
  DxfRow& wire(int kind) { m_wire = kind; return *this; }
  // Left out when equal to the default and the filer does not include defaults. A text or
  // an id row takes no value: its default is the empty text or the null id.
  DxfRow& opt() { m_hasDefault = true; return *this; }
  DxfRow& opt(OdInt64 value) { m_hasDefault = true; m_intDefault = value; return *this; }
  DxfRow& opt(int value) { return opt(OdInt64(value)); }
  DxfRow& opt(bool value) { return opt(OdInt64(value ? 1 : 0)); }
  DxfRow& opt(double value) { m_hasDefault = true; m_realDefault[0] = value; return *this; }
  DxfRow& opt(double x, double y, double z)
  {
    m_hasDefault = true;
    m_realDefault[0] = x;
    m_realDefault[1] = y;
    m_realDefault[2] = z;
    return *this;
  }
  // Read, never written (the group is written elsewhere, e.g. by the base class).
  // Left out when equal to the owner's value of(object) (and not written by the bag filer).
  DxfRow& optOwner(DefaultFn of) { m_hasDefault = true; m_fileDefault = true; m_defaultOf = of; return *this; }
  // The default is left out only in files: the bag filer takes every value.
  DxfRow& optFile() { m_fileDefault = true; return *this; }
  // A 3D point written as its x and y before the given file version.
  DxfRow& flatBelow(int version) { m_flatBelow = version; return *this; }
  // R12: the point's z is the elevation row's value when no elevated point brought its z.
  DxfRow& elevated() { m_elevated = kTogether; return *this; }
  // R12: the point's z is the elevation row's value when its own z did not come.
  DxfRow& elevatedEach() { m_elevated = kEach; return *this; }
  // R12: a gathered normal no longer than length keeps the current normal.
  DxfRow& leastNormal(double length) { m_leastNormal = length; return *this; }
  // R12: a gathered normal none of whose coordinates is beyond size keeps the current normal.
  DxfRow& leastCoordinate(double size) { m_leastNormal = size; m_leastEach = true; return *this; }
  DxfRow& readOnly() { m_write = nullptr; return *this; }
  DxfRow& writeOnly() { m_read = nullptr; return *this; }
};

// The typed value steps of the field rows: the group code (or the row's wire kind) picks
// the filer call. Integers of every width travel as 64-bit values.
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, OdInt64 value);
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, double value);
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdString& value);
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdDbObjectId& value);
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGePoint2d& value);
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGePoint3d& value);
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGeVector2d& value);
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGeVector3d& value);
void odDxfWriteValue(const DxfRow& row, OdDbDxfFiler* filer, const OdGeScale3d& value);
// The row as this filer and object write it: the owner's default filled in, no default for
// the bag filer where the row says so. Returns row itself or scratch.
const DxfRow& odDxfRowFor(const DxfRow& row, OdDbDxfFiler* filer, const OdDbObject* object, DxfRow& scratch);
// The normal group: written (precision 16) when not (0, 0, 1), when the filer writes defaults
// or for the bag filer; read through the normal check of the object.
void odDxfWriteNormal(OdDbDxfFiler* filer, const OdGeVector3d& normal);
void odDxfReadNormal(OdDbDxfFiler* filer, OdDbObject* object, OdGeVector3d& normal);
// A point's z; a normal from three coordinates, through the normal check.
void odDxfSetZ(OdGePoint3d& point, double z);
void odDxfSetNormal(OdDbDxfFiler* filer, OdDbObject* object, OdGeVector3d& normal, const double* xyz);
OdInt64 odDxfReadInteger(const DxfRow& row, OdDbDxfFiler* filer);
// component is -1 for the whole value, else the coordinate (0 x, 1 y, 2 z) of an R12 group.
void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, double& value, int component);
void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, OdString& value, int component);
void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, OdDbObjectId& value, int component);
void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, OdGePoint2d& value, int component);
void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, OdGePoint3d& value, int component);
void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, OdGeVector2d& value, int component);
void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, OdGeVector3d& value, int component);
void odDxfReadValue(const DxfRow& row, OdDbDxfFiler* filer, OdGeScale3d& value, int component);

// T as it stands, in a place where it is not deduced.
template <class T>
struct DxfSame
{
  using Type = T;
};

// Row builders for the implementation class Impl (fields of its bases included).
template <class Impl>
struct DxfRows
{
  using Write = void (*)(OdDbDxfFiler* filer, const Impl& impl, const OdDbObject* object);
  using Read = void (*)(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object);
  using Present = bool (*)(OdDbDxfFiler* filer, const Impl& impl);

  // A field written and read as it is.
  template <class T, class C>
  static DxfRow field(int code, T C::*member)
  {
    T Impl::*own = member;
    static_assert(sizeof(own) <= sizeof(DxfRow::m_member), "member pointer does not fit a row");
    DxfRow row;
    row.m_code = code;
    std::memcpy(row.m_member, &own, sizeof(own));
    row.m_write = &writeField<T>;
    row.m_read = &readField<T>;
    row.m_components = !std::is_arithmetic<T>::value && !std::is_enum<T>::value &&
                       !std::is_same<T, OdString>::value && !std::is_same<T, OdDbObjectId>::value;
    if constexpr (std::is_same<T, OdGePoint3d>::value) row.m_setZ = &setZ;
    return row;
  }
  // One element of an array member (a corner of four), written and read as a field.
  template <class T, std::size_t N, class C>
  static DxfRow element(int code, T (C::*member)[N], int index)
  {
    T(Impl::*own)[N] = member;
    static_assert(sizeof(own) <= sizeof(DxfRow::m_member), "member pointer does not fit a row");
    DxfRow row;
    row.m_code = code;
    std::memcpy(row.m_member, &own, sizeof(own));
    row.m_index = index;
    row.m_write = &writeElement<T, N>;
    row.m_read = &readElement<T, N>;
    row.m_components = !std::is_arithmetic<T>::value && !std::is_enum<T>::value &&
                       !std::is_same<T, OdString>::value && !std::is_same<T, OdDbObjectId>::value;
    if constexpr (std::is_same<T, OdGePoint3d>::value) row.m_setZ = &setElementZ<N>;
    return row;
  }
  // A double member that is the z of a point group, written as (0, 0, value); read, the x and
  // y are dropped (R12: coordinate by coordinate).
  template <class C>
  static DxfRow pointZ(int code, double C::*member)
  {
    DxfRow row = field(code, member);
    row.m_write = &writePointZ;
    row.m_read = &readPointZ;
    row.m_components = true;
    row.m_setZ = &setMember;
    return row;
  }
  // R12: a double member read whole as the z of a point whose x and y other rows read (the
  // elevation row's value when, elevated, it did not come). Read only.
  template <class C>
  static DxfRow zOf(int code, double C::*member)
  {
    DxfRow row = field(code, member);
    row.m_write = nullptr;
    row.m_forms = DxfRow::kR12;
    row.m_setZ = &setMember;
    return row;
  }
  // A field read as it is and written from get(impl, object): a value the owner completes.
  template <class T, class C>
  static DxfRow fieldAs(int code, T C::*member, typename DxfSame<T>::Type (*get)(const Impl&, const OdDbObject*))
  {
    DxfRow row = field(code, member);
    row.m_custom[1] = reinterpret_cast<DxfRow::AnyFn>(get);
    row.m_write = &writeFieldAs<T>;
    return row;
  }
  // The normal (group 210 and, in R12, 220 and 230): see odDxfWriteNormal. R12 gathers the
  // coordinates and sets the checked normal after the object's groups when any is not zero.
  template <class C>
  static DxfRow normal(int code, OdGeVector3d C::*member)
  {
    DxfRow row = field(code, member);
    row.m_write = &writeNormal;
    row.m_read = &readNormal;
    row.m_set = &setNormal;
    row.m_role = DxfRow::kNormal;
    return row;
  }
  // R12: the elevation group, the z of the elevated points that brought none (when it is not
  // within 1e-10 of zero). Read only.
  static DxfRow elevation(int code)
  {
    DxfRow row;
    row.m_code = code;
    row.m_read = &readNothing;
    row.m_role = DxfRow::kElevation;
    row.m_forms = DxfRow::kR12;
    return row;
  }
  // The same, also written as get(impl) (where the points are written without their z).
  static DxfRow elevation(int code, double (*get)(const Impl&))
  {
    DxfRow row = elevation(code);
    row.m_custom[1] = reinterpret_cast<DxfRow::AnyFn>(get);
    row.m_write = &writeProp<double>;
    return row;
  }
  // A field written only when present(filer, impl) holds; it is read whenever it comes.
  template <class T, class C>
  static DxfRow field(int code, T C::*member, Present present)
  {
    DxfRow row = field(code, member);
    row.m_presentFn = reinterpret_cast<DxfRow::AnyFn>(present);
    row.m_present = &callPresent;
    return row;
  }
  // A value behind an accessor pair: written from get(impl), read through set(impl, value)
  // (a setter that normalises, a field inside a member). Captureless lambdas fit.
  template <class T>
  static DxfRow prop(int code, T (*get)(const Impl&), void (*set)(Impl&, T))
  {
    DxfRow row = propRow<T>(code, reinterpret_cast<DxfRow::AnyFn>(get));
    row.m_custom[0] = reinterpret_cast<DxfRow::AnyFn>(set);
    row.m_read = set ? &readProp<T, false> : nullptr;
    return row;
  }
  // The same with a setter that needs the object (one that also updates its extended data).
  template <class T>
  static DxfRow prop(int code, T (*get)(const Impl&), void (*set)(Impl&, T, OdDbObject*))
  {
    DxfRow row = propRow<T>(code, reinterpret_cast<DxfRow::AnyFn>(get));
    row.m_custom[0] = reinterpret_cast<DxfRow::AnyFn>(set);
    row.m_read = set ? &readProp<T, true> : nullptr;
    return row;
  }
  // A value written from get(impl) and never read (a count the reader finds by itself).
  template <class T>
  static DxfRow computed(int code, T (*get)(const Impl&))
  {
    return propRow<T>(code, reinterpret_cast<DxfRow::AnyFn>(get));
  }
  // A step of its own: write may write several groups (or none); read reads the value of
  // the group with the row's code. Either may be null.
  static DxfRow custom(int code, Read read, Write write)
  {
    DxfRow row;
    row.m_code = code;
    row.m_custom[0] = reinterpret_cast<DxfRow::AnyFn>(read);
    row.m_custom[1] = reinterpret_cast<DxfRow::AnyFn>(write);
    row.m_read = read ? &readCustom : nullptr;
    row.m_write = write ? &writeCustom : nullptr;
    return row;
  }

private:
  template <class T>
  static void writeFrom(const DxfRow& row, OdDbDxfFiler* filer, const T& value, const OdDbObject* object = nullptr)
  {
    // Most rows are written as they stand: the scratch row is made only for one that needs it.
    if (!row.m_defaultOf && !row.m_fileDefault) {
      writeValue(row, filer, value);
      return;
    }
    DxfRow scratch;
    writeValue(odDxfRowFor(row, filer, object, scratch), filer, value);
  }
  template <class T>
  static void writeValue(const DxfRow& row, OdDbDxfFiler* filer, const T& value)
  {
    if constexpr (std::is_integral<T>::value || std::is_enum<T>::value)
      odDxfWriteValue(row, filer, static_cast<OdInt64>(value));
    else
      odDxfWriteValue(row, filer, value);
  }
  template <class T>
  static void readInto(const DxfRow& row, OdDbDxfFiler* filer, T& value, int component)
  {
    if constexpr (std::is_same<T, bool>::value)
      value = odDxfReadInteger(row, filer) != 0;
    else if constexpr (std::is_integral<T>::value || std::is_enum<T>::value)
      value = static_cast<T>(odDxfReadInteger(row, filer));
    else
      odDxfReadValue(row, filer, value, component);
  }
  template <class T>
  static DxfRow propRow(int code, DxfRow::AnyFn get)
  {
    DxfRow row;
    row.m_code = code;
    row.m_custom[1] = get;
    row.m_write = get ? &writeProp<T> : nullptr;
    return row;  // a value read whole: no R12 coordinates one by one
  }
  template <class T>
  static void writeProp(const DxfRow& row, OdDbDxfFiler* filer, const void* impl, const OdDbObject* object)
  {
    writeFrom(row, filer, reinterpret_cast<T (*)(const Impl&)>(row.m_custom[1])(*static_cast<const Impl*>(impl)), object);
  }
  template <class T, bool kWithObject>
  static void readProp(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject* object, int component)
  {
    T value{};
    readInto(row, filer, value, component);
    Impl& d = *static_cast<Impl*>(impl);
    if constexpr (kWithObject)
      reinterpret_cast<void (*)(Impl&, T, OdDbObject*)>(row.m_custom[0])(d, value, object);
    else
      reinterpret_cast<void (*)(Impl&, T)>(row.m_custom[0])(d, value);
  }
  template <class T>
  static T Impl::*memberOf(const DxfRow& row)
  {
    T Impl::*own;
    std::memcpy(&own, row.m_member, sizeof(own));
    return own;
  }
  template <class T>
  static void writeField(const DxfRow& row, OdDbDxfFiler* filer, const void* impl, const OdDbObject* object)
  {
    writeFrom(row, filer, static_cast<const Impl*>(impl)->*memberOf<T>(row), object);
  }
  template <class T>
  static void writeFieldAs(const DxfRow& row, OdDbDxfFiler* filer, const void* impl, const OdDbObject* object)
  {
    using Get = T (*)(const Impl&, const OdDbObject*);
    writeFrom(row, filer, reinterpret_cast<Get>(row.m_custom[1])(*static_cast<const Impl*>(impl), object), object);
  }
  template <class T, std::size_t N>
  static void writeElement(const DxfRow& row, OdDbDxfFiler* filer, const void* impl, const OdDbObject* object)
  {
    writeFrom(row, filer, (static_cast<const Impl*>(impl)->*memberOf<T[N]>(row))[row.m_index], object);
  }
  template <class T, std::size_t N>
  static void readElement(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject*, int component)
  {
    readInto(row, filer, (static_cast<Impl*>(impl)->*memberOf<T[N]>(row))[row.m_index], component);
  }
  template <std::size_t N>
  static void setElementZ(const DxfRow& row, void* impl, double z)
  {
    odDxfSetZ((static_cast<Impl*>(impl)->*memberOf<OdGePoint3d[N]>(row))[row.m_index], z);
  }
  static void writePointZ(const DxfRow& row, OdDbDxfFiler* filer, const void* impl, const OdDbObject* object)
  {
    writeFrom(row, filer, OdGePoint3d(0.0, 0.0, static_cast<const Impl*>(impl)->*memberOf<double>(row)), object);
  }
  static void readPointZ(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject*, int component)
  {
    OdGePoint3d point;
    odDxfReadValue(row, filer, point, component);
    if (component < 0 || component == 2) static_cast<Impl*>(impl)->*memberOf<double>(row) = point.z;
  }
  static void setMember(const DxfRow& row, void* impl, double z) { static_cast<Impl*>(impl)->*memberOf<double>(row) = z; }
  static void setZ(const DxfRow& row, void* impl, double z)
  {
    odDxfSetZ(static_cast<Impl*>(impl)->*memberOf<OdGePoint3d>(row), z);
  }
  static void writeNormal(const DxfRow& row, OdDbDxfFiler* filer, const void* impl, const OdDbObject*)
  {
    odDxfWriteNormal(filer, static_cast<const Impl*>(impl)->*memberOf<OdGeVector3d>(row));
  }
  static void readNormal(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject* object, int)
  {
    odDxfReadNormal(filer, object, static_cast<Impl*>(impl)->*memberOf<OdGeVector3d>(row));
  }
  static void setNormal(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject* object, const double* xyz)
  {
    odDxfSetNormal(filer, object, static_cast<Impl*>(impl)->*memberOf<OdGeVector3d>(row), xyz);
  }
  static void readNothing(const DxfRow&, OdDbDxfFiler*, void*, OdDbObject*, int) {}
  template <class T>
  static void readField(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject*, int component)
  {
    readInto(row, filer, static_cast<Impl*>(impl)->*memberOf<T>(row), component);
  }
  static void writeCustom(const DxfRow& row, OdDbDxfFiler* filer, const void* impl, const OdDbObject* object)
  {
    reinterpret_cast<Write>(row.m_custom[1])(filer, *static_cast<const Impl*>(impl), object);
  }
  static bool callPresent(const DxfRow& row, OdDbDxfFiler* filer, const void* impl)
  {
    return reinterpret_cast<Present>(row.m_presentFn)(filer, *static_cast<const Impl*>(impl));
  }
  static void readCustom(const DxfRow& row, OdDbDxfFiler* filer, void* impl, OdDbObject* object, int)
  {
    reinterpret_cast<Read>(row.m_custom[0])(filer, *static_cast<Impl*>(impl), object);
  }
};

// The walk over the rows, for any implementation class.
class DxfTableBase
{
public:
  // A group no row reads, with its value still unread (the next nextCode() skips it).
  using UnknownCall = void (*)(DxfRow::AnyFn handler, OdDbDxfFiler* filer, void* impl, OdDbObject* object, int code);

  // subclass may be null: no marker is written or expected.
  DxfTableBase(const OdChar* subclass, std::initializer_list<DxfRow> rows);
  DxfTableBase(const DxfTableBase&) = delete;  // the write walk points into the rows
  DxfTableBase& operator=(const DxfTableBase&) = delete;
  ~DxfTableBase();

  const OdChar* subclass() const { return m_subclass; }
  // The marker as text (empty without one), made once: a reader asks for it without a copy.
  const OdString& subclassName() const { return m_subclassName; }
  // The row that reads the code in the form, or null.
  const DxfRow* find(int code, bool r12) const;

protected:
  void writeImpl(OdDbDxfFiler* filer, const void* impl, const OdDbObject* object, bool r12) const;
  // Reads groups up to the end of the object's data (R12: up to the object's end or its
  // extended data).
  OdResult readImpl(OdDbDxfFiler* filer, void* impl, OdDbObject* object, bool r12) const;
  OdResult readImpl(OdDbDxfFiler* filer, void* impl, OdDbObject* object, bool r12, DxfRow::AnyFn unknown,
                    UnknownCall unknownCall) const;

  const OdChar* m_subclass;
  OdString m_subclassName;  // the marker as text, made once for every object read or written
  std::vector<DxfRow> m_rows;
  // The rows that write, in order: those of the modern form, then those of R12 from
  // m_writingR12 on (walked by writeImpl).
  std::vector<const DxfRow*> m_writing;
  std::size_t m_writingR12 = 0;
  DxfRow::AnyFn m_unknown = nullptr;  // the typed handler
  UnknownCall m_unknownCall = nullptr;
  // Reading stops early (the rest of the object's groups stay unread) when this holds.
  using StopCall = bool (*)(DxfRow::AnyFn stop, const void* impl);
  DxfRow::AnyFn m_stop = nullptr;
  StopCall m_stopCall = nullptr;
  // Steps run before the first group and after the last (state that spans groups).
  using StepCall = void (*)(DxfRow::AnyFn step, OdDbDxfFiler* filer, void* impl, OdDbObject* object);
  DxfRow::AnyFn m_begin = nullptr;
  DxfRow::AnyFn m_end = nullptr;
  StepCall m_stepCall = nullptr;

private:
  OdResult readGroups(OdDbDxfFiler* filer, void* impl, OdDbObject* object, bool r12, DxfRow::AnyFn unknown,
                      UnknownCall unknownCall) const;
};

// What a reading of the table does before its first group and after its last, in both forms:
// for a class whose groups build state that spans them (widths pending until their vertex
// ends). The end step is not run when a group's reading throws.
template <class Impl>
struct DxfReadSteps
{
  void (*begin)(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object);
  void (*end)(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object);
};

template <class Impl>
class DxfTable : public DxfTableBase
{
public:
  using Unknown = void (*)(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object, int code);
  using Stop = bool (*)(const Impl& impl);

  DxfTable(const OdChar* subclass, std::initializer_list<DxfRow> rows) : DxfTableBase(subclass, rows) {}
  // Groups no row reads go to the handler instead of being skipped.
  DxfTable(const OdChar* subclass, std::initializer_list<DxfRow> rows, Unknown unknown) : DxfTableBase(subclass, rows)
  {
    m_unknown = reinterpret_cast<DxfRow::AnyFn>(unknown);
    m_unknownCall = &callUnknown;
  }
  // Also stops reading after a group when stop(impl) holds (a read that found the object
  // unreadable).
  DxfTable(const OdChar* subclass, std::initializer_list<DxfRow> rows, Unknown unknown, Stop stop)
      : DxfTable(subclass, rows, unknown)
  {
    m_stop = reinterpret_cast<DxfRow::AnyFn>(stop);
    m_stopCall = &callStop;
  }
  // Also runs the steps around every reading.
  DxfTable(const OdChar* subclass, std::initializer_list<DxfRow> rows, Unknown unknown,
           DxfReadSteps<Impl> steps)
      : DxfTableBase(subclass, rows)
  {
    if (unknown) {
      m_unknown = reinterpret_cast<DxfRow::AnyFn>(unknown);
      m_unknownCall = &callUnknown;
    }
    m_begin = reinterpret_cast<DxfRow::AnyFn>(steps.begin);
    m_end = reinterpret_cast<DxfRow::AnyFn>(steps.end);
    m_stepCall = &callStep;
  }

  // The subclass marker, then the rows of the modern form.
  void write(OdDbDxfFiler* filer, const Impl& impl, const OdDbObject* object = nullptr) const
  {
    if (m_subclass) filer->writeSubclassMarker(m_subclassName);
    writeImpl(filer, &impl, object, false);
  }
  // The rows of the modern form, without the marker.
  void writeRows(OdDbDxfFiler* filer, const Impl& impl, const OdDbObject* object = nullptr) const
  {
    writeImpl(filer, &impl, object, false);
  }
  void writeR12(OdDbDxfFiler* filer, const Impl& impl, const OdDbObject* object = nullptr) const
  {
    writeImpl(filer, &impl, object, true);
  }
  // When the next group is the subclass marker: consumes it and reads the groups after it.
  // eOk also when the marker is absent (nothing is read then).
  OdResult read(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object = nullptr) const
  {
    if (m_subclass && !filer->atSubclass(m_subclassName)) return eOk;
    return readImpl(filer, &impl, object, false);
  }
  // Reads the groups without looking for the marker.
  OdResult readRows(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object = nullptr) const
  {
    return readImpl(filer, &impl, object, false);
  }
  OdResult readR12(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object = nullptr) const
  {
    return readImpl(filer, &impl, object, true);
  }
  // The same with the groups no row reads handed to unknown (an entity's common groups).
  OdResult readR12(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object, Unknown unknown) const
  {
    return readImpl(filer, &impl, object, true, reinterpret_cast<DxfRow::AnyFn>(unknown), &callUnknown);
  }

private:
  using Step = void (*)(OdDbDxfFiler* filer, Impl& impl, OdDbObject* object);
  static void callStep(DxfRow::AnyFn step, OdDbDxfFiler* filer, void* impl, OdDbObject* object)
  {
    reinterpret_cast<Step>(step)(filer, *static_cast<Impl*>(impl), object);
  }
  static bool callStop(DxfRow::AnyFn stop, const void* impl)
  {
    return reinterpret_cast<Stop>(stop)(*static_cast<const Impl*>(impl));
  }
  static void callUnknown(DxfRow::AnyFn handler, OdDbDxfFiler* filer, void* impl, OdDbObject* object, int code)
  {
    reinterpret_cast<Unknown>(handler)(filer, *static_cast<Impl*>(impl), object, code);
  }
};
