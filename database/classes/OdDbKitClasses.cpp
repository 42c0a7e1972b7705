// The membership query of the class list's rows.
#include "database/classes/OdDbKitClasses.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdString.h"
#include <string_view>

namespace {
// Every row by its registered class name (a registered class without one in its row goes by
// the name of its C++ class, as its descriptor does).
constexpr const OdChar* kRowNames[] = {
#define ODDB_CLASS(Class, ParentClass, name, dwg, maint, proxy, dxf, app) OD_T(name),
#define ODDB_MAP_CLASS(type, Class, ParentClass, name, dxf, app, dwg, maint, proxy) OD_T(name),
#define ODDB_MAP_PENDING(type, Class, ParentClass, name, dxf, app, dwg, maint, proxy) OD_T(name),
#define ODDB_REGISTER(Class) OD_T(#Class),
#define ODDB_REGISTER_PENDING(name) OD_T(name),
#define ODDB_PROXY_MARKER(marker, Parent, name, dwg, maint, proxy, dxf, app) OD_T(name),
#include "database/classes/DbClasses.def"
};

// FNV-1a over the name's units.
constexpr OdUInt32 nameHash(std::u16string_view name)
{
  OdUInt32 h = 2166136261u;
  for (const char16_t c : name) h = (h ^ OdUInt32(c)) * 16777619u;
  return h;
}

// The names in a hash table made when the library is compiled (open addressing, at most half
// full): the question is asked of every entity saved, and a look-up costs a hash of the name
// and about one comparison, nothing at start.
struct NameTable
{
  static constexpr size_t kCount = sizeof(kRowNames) / sizeof(kRowNames[0]);
  static constexpr size_t kSize = 1024;
  static_assert(2 * kCount <= kSize, "the table stays at most half full");
  std::u16string_view names[kCount] = {};
  unsigned short slots[kSize] = {};  // a name's index + 1; 0 in an empty slot
  constexpr NameTable()
  {
    for (size_t i = 0; i < kCount; ++i) {
      names[i] = std::u16string_view(kRowNames[i]);
      size_t at = nameHash(names[i]) & (kSize - 1);
      while (slots[at]) at = (at + 1) & (kSize - 1);
      slots[at] = static_cast<unsigned short>(i + 1);
    }
  }
  bool has(std::u16string_view name) const
  {
    for (size_t at = nameHash(name) & (kSize - 1); slots[at]; at = (at + 1) & (kSize - 1))
      if (names[slots[at] - 1] == name) return true;
    return false;
  }
};
constexpr NameTable kNameTable;
}  // namespace

bool odDbIsKitClass(const OdRxClass* cls)
{
  if (!cls) return false;
  const OdString name = cls->getClassName();
  return kNameTable.has(std::u16string_view(name.c_str(), size_t(name.getLength())));
}
