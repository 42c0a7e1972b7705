// The filing entry points of a filed class, stated by one macro line: the DWG and DXF reading and
// writing methods of every release, each running the base class first, then the class's DWG
// sequence (fileDwg) or DXF table, and returning the walker's status.
//
// In the class (public): ODDB_DECLARE_FILING, or ODDB_DECLARE_FILING_R12 when R12 DXF holds the
// class (database/objects/OdDbObject.h). In its .cpp, after fileDwg and the table:
//
//   ODDB_DEFINE_FILING(OdDbSun, OdDbObject, kSunDxf)        // the four of DWG and DXF R13 on
//   ODDB_DEFINE_FILING_R12(OdDbFace, OdDbEntity, kFaceDxf)  // the same and the two of R12 DXF
//
// A class with an irregular step writes only that entry point by hand and names the form of each
// of the six, in the order DWG read, DWG write, DXF read, DXF write, R12 DXF read, R12 DXF write:
//
//   ODDB_DEFINE_FILING_FORMS(OdDbLine, OdDbCurve, kLineDxf, DEF, DEF, OWN, DEF, OWN, DEF)
//
// DEF is the common body, OWN an entry point written by hand (beside the line), NONE one the
// class does not override; ROWS, for DXF from release 13 on, the table's rows without its
// subclass marker. The table is left empty when no DXF entry point takes a common body.
#pragma once

#include <type_traits>
#include <utility>

#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbObjectImpl.h"

class OdDbDwgFiler;
class OdDbDxfFiler;

// The return type of a file's own DWG or R12 DWG sequence over the fields of one of Impls (const
// or not): `template <class Io, class Self> OdDbSequenceOf<Self, OdDbLineImpl> fileDwg(Io&, Self&)`.
// The library's files compile in groups, each file's sequences under the same names: so stated,
// each is an overload that only the fields of its own kind reach.
template <class Self, class... Impls>
using OdDbSequenceOf = std::enable_if_t<(std::is_same_v<std::remove_const_t<Self>, Impls> || ...)>;

// Whether the Impl states its DWG sequence itself, as a static fileDwg(io, impl, object).
template <class Impl, class Io, class Object, class = void>
struct OdDbOwnDwgWithObject : std::false_type
{
};
template <class Impl, class Io, class Object>
struct OdDbOwnDwgWithObject<Impl, Io, Object,
                            std::void_t<decltype(std::remove_const_t<Impl>::fileDwg(
                                std::declval<Io&>(), std::declval<Impl&>(), std::declval<Object*>()))>>
    : std::true_type
{
};

// Walks the class's DWG sequence: fileDwg(io, impl, object) or fileDwg(io, impl) where the
// macro line stands, else the Impl's static fileDwg of either form.
template <class Io, class Impl, class Object, class WithObject, class WithoutObject>
void odDbWalkDwg(Io& io, Impl& impl, Object* object, WithObject withObject, WithoutObject withoutObject)
{
  using Own = std::remove_const_t<Impl>;
  if constexpr (std::is_invocable_v<WithObject&, Io&, Impl&, Object*>)
    withObject(io, impl, object);
  else if constexpr (std::is_invocable_v<WithoutObject&, Io&, Impl&>)
    withoutObject(io, impl);
  else if constexpr (OdDbOwnDwgWithObject<Impl, Io, Object>::value)
    Own::fileDwg(io, impl, object);
  else
    Own::fileDwg(io, impl);
}

// The lambdas look fileDwg up where the macro line stands: the class's own sequence.
#define ODDB_WALK_DWG(io, impl, object)                                                       \
  odDbWalkDwg(                                                                                \
      io, impl, object,                                                                       \
      [](auto& walker, auto& fields, auto* self) -> decltype(fileDwg(walker, fields, self)) { \
        fileDwg(walker, fields, self);                                                        \
      },                                                                                      \
      [](auto& walker, auto& fields) -> decltype(fileDwg(walker, fields)) { fileDwg(walker, fields); })

#define ODDB_FILING_READ_DWG_DEF(Class, Base, Table)    \
  OdResult Class::readDwgFields(OdDbDwgFiler* filer)    \
  {                                                     \
    const OdResult result = Base::readDwgFields(filer); \
    if (result != eOk) return result;                   \
    DwgReader io(filer, this);                          \
    ODDB_WALK_DWG(io, *implOf(this), this);             \
    return io.status();                                 \
  }

#define ODDB_FILING_WRITE_DWG_DEF(Class, Base, Table)   \
  void Class::writeDwgFields(OdDbDwgFiler* filer) const \
  {                                                     \
    Base::writeDwgFields(filer);                        \
    DwgWriter io(filer, this);                          \
    ODDB_WALK_DWG(io, *readImpl(this), this);           \
  }

// DXF from release 13 on: the table read with (and without) its marker, or written so.
#define ODDB_FILING_READ_DXF_BY(Class, Base, Table, read) \
  OdResult Class::readDxfFields(OdDbDxfFiler* filer)      \
  {                                                       \
    const OdResult result = Base::readDxfFields(filer);   \
    if (result != eOk) return result;                     \
    return Table.read(filer, *implOf(this), this);        \
  }

#define ODDB_FILING_WRITE_BY(Class, method, Base, Table, write) \
  void Class::method(OdDbDxfFiler* filer) const                 \
  {                                                             \
    Base::method(filer);                                        \
    Table.write(filer, *readImpl(this), this);                  \
  }

#define ODDB_FILING_READ_DXF_DEF(Class, Base, Table) ODDB_FILING_READ_DXF_BY(Class, Base, Table, read)
#define ODDB_FILING_WRITE_DXF_DEF(Class, Base, Table) \
  ODDB_FILING_WRITE_BY(Class, writeDxfFields, Base, Table, write)
// The same for a table whose rows come without its marker (a class whose base files the
// marker, or whose data has none).
#define ODDB_FILING_READ_DXF_ROWS(Class, Base, Table) ODDB_FILING_READ_DXF_BY(Class, Base, Table, readRows)
#define ODDB_FILING_WRITE_DXF_ROWS(Class, Base, Table) \
  ODDB_FILING_WRITE_BY(Class, writeDxfFields, Base, Table, writeRows)

// R12 DXF has no subclass markers: the base's groups come among the class's own, and the
// table hands them on, so the base's reader is not run first.
#define ODDB_FILING_READ_R12_DEF(Class, Base, Table)    \
  OdResult Class::readDxfFieldsR12(OdDbDxfFiler* filer) \
  {                                                     \
    assertWriteEnabled(false, false);                   \
    return Table.readR12(filer, *implOf(this), this);   \
  }

#define ODDB_FILING_WRITE_R12_DEF(Class, Base, Table) \
  ODDB_FILING_WRITE_BY(Class, writeDxfFieldsR12, Base, Table, writeR12)

#define ODDB_FILING_READ_DWG_OWN(Class, Base, Table)
#define ODDB_FILING_WRITE_DWG_OWN(Class, Base, Table)
#define ODDB_FILING_READ_DXF_OWN(Class, Base, Table)
#define ODDB_FILING_WRITE_DXF_OWN(Class, Base, Table)
#define ODDB_FILING_READ_R12_OWN(Class, Base, Table)
#define ODDB_FILING_WRITE_R12_OWN(Class, Base, Table)
#define ODDB_FILING_READ_DWG_NONE(Class, Base, Table)
#define ODDB_FILING_WRITE_DWG_NONE(Class, Base, Table)
#define ODDB_FILING_READ_DXF_NONE(Class, Base, Table)
#define ODDB_FILING_WRITE_DXF_NONE(Class, Base, Table)
#define ODDB_FILING_READ_R12_NONE(Class, Base, Table)
#define ODDB_FILING_WRITE_R12_NONE(Class, Base, Table)

#define ODDB_DEFINE_FILING_FORMS(Class, Base, Table, dwgRead, dwgWrite, dxfRead, dxfWrite, r12Read,       \
                                 r12Write)                                                                \
  static_assert(std::is_base_of_v<Base, Class>, #Base " is not a base of " #Class);                       \
  ODDB_FILING_READ_DWG_##dwgRead(Class, Base, Table) ODDB_FILING_WRITE_DWG_##dwgWrite(Class, Base, Table) \
      ODDB_FILING_READ_DXF_##dxfRead(Class, Base, Table)                                                  \
          ODDB_FILING_WRITE_DXF_##dxfWrite(Class, Base, Table)                                            \
              ODDB_FILING_READ_R12_##r12Read(Class, Base, Table)                                          \
                  ODDB_FILING_WRITE_R12_##r12Write(Class, Base, Table)

#define ODDB_DEFINE_FILING(Class, Base, Table) \
  ODDB_DEFINE_FILING_FORMS(Class, Base, Table, DEF, DEF, DEF, DEF, NONE, NONE)

#define ODDB_DEFINE_FILING_R12(Class, Base, Table) \
  ODDB_DEFINE_FILING_FORMS(Class, Base, Table, DEF, DEF, DEF, DEF, DEF, DEF)
