// OdDbWipeoutVariables: run-time class, the frame setting, the lookup in the drawing and the
// filing.
#include "database/entities/raster/OdDbWipeoutVariables.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"

namespace
{
class OdDbWipeoutVariablesImpl : public OdDbObjectImpl
{
public:
  OdInt16 m_displayFrame = 0;  // DXF 70: 1 frames drawn
};
}  // namespace
ODDB_IMPL_OF(OdDbWipeoutVariables, OdDbWipeoutVariablesImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbWipeoutVariables, OdDbWipeoutVariablesImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbWipeoutVariables, OdDbWipeoutVariables_pseudoConstructor)

OdDbWipeoutVariables::OdDbWipeoutVariables(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbWipeoutVariables::~OdDbWipeoutVariables() = default;

namespace
{
using Impl = OdDbWipeoutVariablesImpl;
using R = DxfRows<Impl>;
const DxfTable<Impl> kWipeoutVariablesDxf(OD_T("AcDbWipeoutVariables"), {R::field(70, &Impl::m_displayFrame)});
}  // namespace

bool OdDbWipeoutVariables::showFrame() const { return readImpl(this)->m_displayFrame == 1; }
void OdDbWipeoutVariables::setShowFrame(bool on) { writeImpl(this)->m_displayFrame = on ? 1 : 0; }

OdDbWipeoutVariablesPtr OdDbWipeoutVariables::openWipeoutVariables(OdDbDatabase* database, int mode)
{
  if (!database) return OdDbWipeoutVariablesPtr();
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull()) return OdDbWipeoutVariablesPtr();
  return OdDbWipeoutVariables::castFrom(named->getAt(OD_T("ACAD_WIPEOUT_VARS")).openObject(mode).get());
}

namespace
{
template <class Io, class Self>
void fileDwg(Io& io, Self& d)
{
  io.int16(d.m_displayFrame);
}
}  // namespace

ODDB_DEFINE_FILING(OdDbWipeoutVariables, OdDbObject, kWipeoutVariablesDxf)
