// OdDbVertex: run-time class and the DXF frame of every vertex class.
#include "database/entities/OdDbVertex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbVertexImpl.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbVertex)

OdDbVertex::OdDbVertex(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbVertex::~OdDbVertex() = default;

OdResult OdDbVertexImpl::readDxfData(OdDbDxfFiler*, OdDbObject*) { return eOk; }
void OdDbVertexImpl::writeDxfData(OdDbDxfFiler*, const OdDbObject*) const {}

namespace
{
OdDbVertexImpl* vertexImpl(const OdDbVertex* vertex)
{
  return static_cast<OdDbVertexImpl*>(OdDbEntityImpl::getImpl(vertex));
}
}  // namespace

OdResult OdDbVertex::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  filer->atSubclass(OD_T("AcDbVertex"));
  while (!filer->atEndOfObjectData()) filer->nextCode();
  static const OdChar* const kMarkers[] = {OD_T("AcDb3dPolylineVertex"), OD_T("AcDbPolyFaceMeshVertex"),
                                           OD_T("AcDbPolygonMeshVertex"), OD_T("AcDb2dVertex")};
  for (const OdChar* marker : kMarkers)
    if (filer->atSubclass(marker)) return vertexImpl(this)->readDxfData(filer, this);
  return eOk;
}

void OdDbVertex::writeDxfFields(OdDbDxfFiler* filer) const
{
  assertReadEnabled();
  OdDbEntity::writeDxfFields(filer);
  if (filer->fileVersion() > kDbRelease12) {
    filer->writeSubclassMarker(OD_T("AcDbVertex"));
    filer->writeSubclassMarker(isA()->getClassName());
  }
  vertexImpl(this)->writeDxfData(filer, this);
}

// The vertex class's own part follows the marker the file names and is filed by its Impl;
// files after R14 carry both markers: both DXF bodies are written by hand.
ODDB_DEFINE_FILING_FORMS(OdDbVertex, OdDbEntity, , NONE, NONE, OWN, OWN, NONE, NONE)

OdResult OdDbVertex::subGetGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }
