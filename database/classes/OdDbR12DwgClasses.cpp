// The R12 DWG rows of the class list and their lookups.
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/classes/DbClassList.h"

namespace
{
// Expands the R12 rows of the class list into one constant table. Two linear searches read it, by
// entity type or by class descriptor, so row order decides which class a type shared by several
// rows yields.
const OdDbR12DwgClass kRows[] = {
#define ODDB_R12_DWG(type, Class) {type, &Class::desc, &odDbR12DwgRead##Class, &odDbR12DwgWrite##Class},
#define ODDB_R12_DWG_PENDING(type, Class) {type, &Class::desc, nullptr, nullptr},
#include "database/classes/DbClasses.def"
};
}  // namespace

const OdDbR12DwgClass* odDbR12DwgClassOfType(int type)
{
  for (const OdDbR12DwgClass& row : kRows)
    if (row.type == type) return &row;
  return nullptr;
}

const OdDbR12DwgClass* odDbR12DwgClassOf(const OdRxClass* cls)
{
  if (!cls) return nullptr;
  for (const OdDbR12DwgClass& row : kRows)
    if (row.desc() == cls) return &row;
  return nullptr;
}
