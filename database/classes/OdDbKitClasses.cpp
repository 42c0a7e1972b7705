// The membership query of the class list's rows.
#include "database/classes/OdDbKitClasses.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdString.h"

bool odDbIsKitClass(const OdRxClass* cls)
{
  if (!cls) return false;
  // Every row by its registered class name (a registered class without one in its row goes by
  // the name of its C++ class, as its descriptor does).
  static const OdChar* const kNames[] = {
#define ODDB_CLASS(Class, ParentClass, name, dwg, maint, proxy, dxf, app) OD_T(name),
#define ODDB_MAP_CLASS(type, Class, ParentClass, name, dxf, app, dwg, maint, proxy) OD_T(name),
#define ODDB_MAP_PENDING(type, Class, ParentClass, name, dxf, app, dwg, maint, proxy) OD_T(name),
#define ODDB_REGISTER(Class) OD_T(#Class),
#define ODDB_REGISTER_PENDING(name) OD_T(name),
#define ODDB_PROXY_MARKER(marker, Parent, name, dwg, maint, proxy, dxf, app) OD_T(name),
#include "database/classes/DbClasses.def"
  };
  const OdString name = cls->getClassName();
  for (const OdChar* known : kNames)
    if (name == known) return true;
  return false;
}
