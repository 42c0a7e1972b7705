// The rows of the class list as C++: for each listed class of the database its parent and
// registration data (ODDB_CLASS rows) or its parent and DWG type number (ODDB_MAP_CLASS rows),
// read by the class macros of the class's .cpp. Only forward declarations: light enough for
// every class's .cpp.
#pragma once
#include "platform/PlatformTypes.h"

// The row of a listed class; undefined for a class the list does not hold.
template <class Class>
struct OdDbClassRow;

// The start of a row: the two classes declared and the row's parent.
#define ODDB_CLASS_ROW_HEAD(Class, ParentClass) \
  class Class;                                  \
  class ParentClass;                            \
  template <>                                   \
  struct OdDbClassRow<Class>                    \
  {                                             \
    typedef ParentClass Parent;

#define ODDB_CLASS(Class, ParentClass, name, dwg, maint, proxy, dxf, app) \
  ODDB_CLASS_ROW_HEAD(Class, ParentClass)                                \
  static constexpr const OdChar* kClassName = OD_T(name);                \
  static constexpr OdUInt32 kDwgVersion = dwg;                           \
  static constexpr OdUInt32 kMaintVersion = maint;                       \
  static constexpr OdUInt32 kProxyFlags = proxy;                         \
  static constexpr const OdChar* kDxfName = OD_T(dxf);                   \
  static constexpr const OdChar* kAppName = OD_T(app);                   \
  };
#define ODDB_MAP_CLASS(type, Class, ParentClass, name, dxf, app, dwg, maint, proxy) \
  ODDB_CLASS_ROW_HEAD(Class, ParentClass)                                          \
  static constexpr unsigned kType = type;                                          \
  };
#include "database/classes/DbClasses.def"
#undef ODDB_CLASS_ROW_HEAD
