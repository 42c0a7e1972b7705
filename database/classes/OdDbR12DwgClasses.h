// The classes R12 DWG holds (the ODDB_R12_DWG rows of DbClasses.def): the entity type each is
// filed as and the entry points of its R12 sequence, looked up both ways by the file framing.
#pragma once
#include "runtime/OdResult.h"

class OdDbObject;
class OdRxClass;
class R12DwgReader;
class R12DwgWriter;

struct OdDbR12DwgClass
{
  int type;             // the entity type, 1 to 24
  OdRxClass* (*desc)();  // the class
  // The class's R12 sequence over the entity's fields; null for an ODDB_R12_DWG_PENDING row
  // (the reader refuses its records as an illegal entity type, the writer leaves it out).
  OdResult (*read)(OdDbObject* object, R12DwgReader& io);
  void (*write)(const OdDbObject* object, R12DwgWriter& io);
};

// The first row of the type (the class the reader makes unless the record picks another of
// the type); null for a type no class holds.
const OdDbR12DwgClass* odDbR12DwgClassOfType(int type);
// The first row of exactly this class; null when R12 does not hold it (or for null).
const OdDbR12DwgClass* odDbR12DwgClassOf(const OdRxClass* cls);

// The entry points of an ODDB_R12_DWG row, declared for the class list and defined in the
// class's .cpp by ODDB_DEFINE_R12_DWG(Class), which runs the file's fileR12Dwg(io, impl):
//   OdResult odDbR12DwgRead<Class>(OdDbObject*, R12DwgReader&);
//   void odDbR12DwgWrite<Class>(const OdDbObject*, R12DwgWriter&);
#define ODDB_R12_DWG(type, Class)                                \
  OdResult odDbR12DwgRead##Class(OdDbObject* object, R12DwgReader& io); \
  void odDbR12DwgWrite##Class(const OdDbObject* object, R12DwgWriter& io);
#include "database/classes/DbClasses.def"

// Defines the entry points of the class's ODDB_R12_DWG row over the file's sequence
// fileR12Dwg(io, impl) (the Impl, const when writing).
#define ODDB_DEFINE_R12_DWG(Class)                                           \
  OdResult odDbR12DwgRead##Class(OdDbObject* object, R12DwgReader& io)       \
  {                                                                          \
    fileR12Dwg(io, *implOf(static_cast<Class*>(object)));                    \
    return io.status();                                                      \
  }                                                                          \
  void odDbR12DwgWrite##Class(const OdDbObject* object, R12DwgWriter& io)    \
  {                                                                          \
    const auto& impl = *implOf(static_cast<const Class*>(object));          \
    fileR12Dwg(io, impl);                                                    \
  }

// The same over a sequence that also takes the object, fileR12Dwg(io, impl, object), as the
// text kinds' do (their fields go through the setters' rules). The object is passed writable in
// both directions, as to fileDwg; the writer only reads it.
#define ODDB_DEFINE_R12_DWG_OBJECT(Class)                                    \
  OdResult odDbR12DwgRead##Class(OdDbObject* object, R12DwgReader& io)       \
  {                                                                          \
    Class* self = static_cast<Class*>(object);                               \
    fileR12Dwg(io, *implOf(self), self);                                     \
    return io.status();                                                      \
  }                                                                          \
  void odDbR12DwgWrite##Class(const OdDbObject* object, R12DwgWriter& io)    \
  {                                                                          \
    const Class* self = static_cast<const Class*>(object);                   \
    fileR12Dwg(io, *implOf(self), const_cast<Class*>(self));                 \
  }
