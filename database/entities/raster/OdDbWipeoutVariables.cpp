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
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

namespace
{
// Keeps one drawing-wide switch, whether wipeout frames are drawn, in an object filed in DWG and
// DXF. openWipeoutVariables finds it through the named objects dictionary and makes it only when
// asked for write, so merely drawing a wipeout adds nothing to the drawing. showFrame and
// setShowFrame translate between the stored integer and a bool.
class OdDbWipeoutVariablesImpl : public OdDbObjectImpl
{
public:
  OdInt16 m_displayFrame = 1;  // DXF 70: 1 frames drawn
};
}  // namespace
ODDB_IMPL_OF(OdDbWipeoutVariables, OdDbWipeoutVariablesImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbWipeoutVariables, OdDbWipeoutVariablesImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbWipeoutVariables, OdDbWipeoutVariables_pseudoConstructor)

OdDbWipeoutVariables::OdDbWipeoutVariables(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbWipeoutVariables::~OdDbWipeoutVariables() = default;

namespace
{
using WipeoutVariablesRows = DxfRows<OdDbWipeoutVariablesImpl>;
const DxfTable<OdDbWipeoutVariablesImpl> kWipeoutVariablesDxf(
    OD_T("AcDbWipeoutVariables"),
    {WipeoutVariablesRows::field(70, &OdDbWipeoutVariablesImpl::m_displayFrame)});
}  // namespace

// Only exactly 1 counts as on: a value of 2 read from a file hides the frames, yet stays stored as
// 2 until setShowFrame replaces it with 1 or 0.
bool OdDbWipeoutVariables::showFrame() const { return readImpl(this)->m_displayFrame == 1; }
void OdDbWipeoutVariables::setShowFrame(bool on) { writeImpl(this)->m_displayFrame = on ? 1 : 0; }

OdDbWipeoutVariablesPtr OdDbWipeoutVariables::openWipeoutVariables(OdDbDatabase* database, int mode)
{
  if (!database) return OdDbWipeoutVariablesPtr();
  OdDbObjectPtr root = database->getNamedObjectsDictionaryId().openObject();
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(root.get());
  // The root may be missing altogether, so its class is asked for only when there is an object.
  if (named.isNull()) throw OdError_NotThatKindOfClass(root.isNull() ? nullptr : root->isA(), OdDbDictionary::desc());
  const OdString key(OD_T("ACAD_WIPEOUT_VARS"));
  const OdDbObjectId id = named->getAt(key);
  if (id.isNull()) {
    // A reader must be ready for null, which means that the default applies:
    // OdDbWipeout::subWorldDraw then draws the frame.
    if (mode != OdDbObject::kForWrite) return OdDbWipeoutVariablesPtr();
    // Made on the first write request, with frames shown.
    OdRxClass* cls = desc();
    // The instance is made through the run-time class, so a missing class description is reported
    // as not initialized.
    if (!cls) throw OdError(eNotInitializedYet);
    OdDbWipeoutVariablesPtr made = OdDbWipeoutVariables::castFrom(cls->createInstance().get());
    if (made.isNull()) throw OdError(eNotInitializedYet);
    // Reached only once the new object exists, so a failed creation leaves the dictionary
    // unchanged.
    named->upgradeOpen();
    named->setAt(key, made.get());
    return made;
  }
  OdDbObjectPtr entry = id.openObject(mode);
  // An entry that does not open is treated like a missing one for read, while an entry of the
  // wrong class raises an error below.
  if (entry.isNull()) return OdDbWipeoutVariablesPtr();
  OdDbWipeoutVariablesPtr variables = OdDbWipeoutVariables::castFrom(entry.get());
  if (variables.isNull()) throw OdError_NotThatKindOfClass(entry->isA(), desc());
  return variables;
}

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbWipeoutVariablesImpl> fileDwg(Io& io, Self& d)
{
  io.int16(d.m_displayFrame);
}
}  // namespace

ODDB_DEFINE_FILING(OdDbWipeoutVariables, OdDbObject, kWipeoutVariablesDxf)
