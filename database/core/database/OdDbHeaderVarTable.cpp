// The rows of the header block and of the dimension block as data, for code that walks
// the variables by name and kind.
#include "database/core/database/OdDbHeaderVarKinds.h"

#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdString.h"

namespace {
// Declared without a body on purpose: a dimension variable whose type has no specialization below
// stops the build instead of getting a wrong kind.
template <class T> struct KindOf;
template <> struct KindOf<bool> { static const OdDbHeaderVarKind value = kHdrBool; };
template <> struct KindOf<OdUInt8> { static const OdDbHeaderVarKind value = kHdrByte; };
template <> struct KindOf<OdInt16> { static const OdDbHeaderVarKind value = kHdrInt16; };
template <> struct KindOf<OdInt32> { static const OdDbHeaderVarKind value = kHdrInt32; };
template <> struct KindOf<double> { static const OdDbHeaderVarKind value = kHdrDouble; };
template <> struct KindOf<OdDbObjectId> { static const OdDbHeaderVarKind value = kHdrId; };
template <> struct KindOf<OdCmColor> { static const OdDbHeaderVarKind value = kHdrColor; };
template <> struct KindOf<OdString> { static const OdDbHeaderVarKind value = kHdrString; };

// The list states each kind itself here, because one C++ type does not settle it; annotation-scale
// rows come through their own macro and carry no flags.
const OdDbHeaderVarInfo kHeaderRows[] = {
#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) {order, #NAME, kind, flags},
#define HDRVAR_SCALE(order, NAME) {order, #NAME, kHdrAnnoScale, 0},
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR_SCALE
#undef HDRVAR
};

// The dimension list has no kind column, so the kind is derived from the C++ type: a double row
// becomes kHdrDouble. The flags are 0 throughout.
const OdDbHeaderVarInfo kDimRows[] = {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) {order, #NAME, KindOf<Type>::value, 0},
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
};
}  // namespace

// The count is optional: pass null to skip it. The rows are static, so the caller must not free
// them.
const OdDbHeaderVarInfo* odDbHeaderVarTable(int* count)
{
  if (count) *count = int(sizeof(kHeaderRows) / sizeof(kHeaderRows[0]));
  return kHeaderRows;
}

const OdDbHeaderVarInfo* odDbDimVarTable(int* count)
{
  if (count) *count = int(sizeof(kDimRows) / sizeof(kDimRows[0]));
  return kDimRows;
}
