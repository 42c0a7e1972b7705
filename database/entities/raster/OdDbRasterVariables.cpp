// OdDbRasterVariables: run-time class, settings, the lookup in the drawing and the filing.
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"

namespace
{
// Keeps four image settings of a drawing in one object that is filed in DWG and DXF and found
// through the named objects dictionary. openImageVariables is the way in: it looks the entry up
// and, when allowed, makes it with units taken from the drawing. The getters and setters then work
// on the implementation's fields, and the filing templates read and write those same fields.
class OdDbRasterVariablesImpl : public OdDbObjectImpl
{
public:
  OdInt32 m_classVersion = 0;  // DXF 90
  OdInt16 m_imageFrame = 1;    // DXF 70
  OdInt16 m_imageQuality = 1;  // DXF 71
  OdInt16 m_units = 0;         // DXF 72
};
}  // namespace
ODDB_IMPL_OF(OdDbRasterVariables, OdDbRasterVariablesImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRasterVariables, OdDbRasterVariablesImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRasterVariables, OdDbRasterVariables_pseudoConstructor)

OdDbRasterVariables::OdDbRasterVariables(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbRasterVariables::~OdDbRasterVariables() = default;

namespace
{

// DWG values carry no codes, so this order is the file layout: one 32-bit and then three 16-bit
// integers. Reordering or inserting a line would misread existing drawings.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRasterVariablesImpl> fileDwg(Io& io, Self& d)
{
  io.int32(d.m_classVersion);
  io.int16(d.m_imageFrame);
  io.int16(d.m_imageQuality);
  io.int16(d.m_units);
}

using RasterVariablesRows = DxfRows<OdDbRasterVariablesImpl>;
const DxfTable<OdDbRasterVariablesImpl> kRasterVariablesDxf(
    OD_T("AcDbRasterVariables"), {RasterVariablesRows::field(90, &OdDbRasterVariablesImpl::m_classVersion),
                                  RasterVariablesRows::field(70, &OdDbRasterVariablesImpl::m_imageFrame),
                                  RasterVariablesRows::field(71, &OdDbRasterVariablesImpl::m_imageQuality),
                                  RasterVariablesRows::field(72, &OdDbRasterVariablesImpl::m_units)});

// The image units of the drawing's insertion units (codes 11 to 20 are the same in both).
OdInt16 unitsOf(int insunits)
{
  // Indexed by the insertion units 0 to 10; for example 4 gives 1 and 10 gives 7.
  static const OdInt16 kUnits[] = {0, 5, 6, 8, 1, 2, 3, 4, 9, 10, 7};
  if (insunits >= 0 && insunits <= 10) return kUnits[insunits];
  // 11 to 20 pass unchanged; anything else, such as -1 or 21, becomes 0.
  return insunits >= 11 && insunits <= 20 ? OdInt16(insunits) : 0;
}
}  // namespace

OdInt16 OdDbRasterVariables::imageFrame() const { return readImpl(this)->m_imageFrame; }

void OdDbRasterVariables::setImageFrame(OdInt16 frame)
{
  // Thrown before writeImpl, so a refused value leaves the object untouched.
  if (frame == -1) throw OdError(eInvalidInput);
  writeImpl(this)->m_imageFrame = frame;
}

OdInt16 OdDbRasterVariables::imageQuality() const { return readImpl(this)->m_imageQuality; }
void OdDbRasterVariables::setImageQuality(OdInt16 quality) { writeImpl(this)->m_imageQuality = quality; }
OdInt16 OdDbRasterVariables::insertionUnits() const { return readImpl(this)->m_units; }
void OdDbRasterVariables::setInsertionUnits(OdInt16 units) { writeImpl(this)->m_units = units; }

OdDbRasterVariablesPtr OdDbRasterVariables::openImageVariables(OdDbDatabase* database, int mode, bool create)
{
  if (!database) return OdDbRasterVariablesPtr();
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull()) return OdDbRasterVariablesPtr();
  const OdDbObjectId id = named->getAt(OD_T("ACAD_IMAGE_VARS"));
  // An existing entry of another class comes back as null and is not replaced, even with create
  // set.
  if (!id.isNull()) return OdDbRasterVariables::castFrom(id.openObject(mode).get());
  if (!create) return OdDbRasterVariablesPtr();
  // The dictionary is raised to write only here, so a plain lookup leaves it unmodified.
  named->upgradeOpen();
  OdDbRasterVariablesPtr made = OdDbRasterVariables::createObject();
  // The units are set once, at creation; a later change of the drawing's insertion units does not
  // reach an existing entry.
  made->setInsertionUnits(unitsOf(int(database->getINSUNITS())));
  named->setAt(OD_T("ACAD_IMAGE_VARS"), made.get());
  // The new object had to be writable to be filled in; a caller who asked for read gets it lowered
  // to that mode.
  if (mode == OdDbObject::kForRead) made->downgradeOpen();
  return made;
}

ODDB_DEFINE_FILING(OdDbRasterVariables, OdDbObject, kRasterVariablesDxf)
