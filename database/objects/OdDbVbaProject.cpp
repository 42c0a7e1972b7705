// OdDbVbaProject: run-time class, construction, the project bytes and their DWG and DXF
// filing.
#include "database/objects/OdDbVbaProject.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbVbaProjectImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbVbaProject, OdDbVbaProjectImpl)

OdDbVbaProject::OdDbVbaProject(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbVbaProject::~OdDbVbaProject() = default;

void OdDbVbaProject::vbaProjectData(OdBinaryData& out) const { out = readImpl(this)->m_projectData; }
void OdDbVbaProject::setVbaProjectData(const OdBinaryData& data) { writeImpl(this)->m_projectData = data; }

namespace
{
const OdChar kVbaProjectSubclass[] = OD_T("AcDbVbaProject");
const OdInt32 kFirstPagedRelease = 25;  // 2004

// A DWG file of 2004 or later keeps the bytes in its VBA project section.
bool inSection(const OdDbDwgFiler* filer)
{
  return filer->filerKind() == OdDbFiler::kFileFiler && filer->fileVersion() >= kFirstPagedRelease;
}
}  // namespace

// The bytes go to a file section or inline by the filer, and DXF writes nothing before R2000:
// written by hand.
ODDB_DEFINE_FILING_FORMS(OdDbVbaProject, OdDbObject, , OWN, OWN, OWN, OWN, NONE, NONE)

OdResult OdDbVbaProject::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  OdBinaryData& data = implOf(this)->m_projectData;
  data.clear();
  const OdInt32 count = filer->readInt32();
  if (count < 0) return eObjectImproperlyRead;
  if (inSection(filer)) {
    // The loader supplies the bytes from its section; one that has none gives no bytes.
    OdDbFilerController* controller = filer->controller();
    OdBinaryData bytes;
    bytes.resize(OdUInt32(count));
    if (controller && controller->loadVbaProjectData(OdUInt32(count), bytes.mutableData())) data = bytes;
    return eOk;
  }
  // Inline bytes: the count must fit what the record holds before anything is allocated.
  const OdUInt64 left = filer->bytesLeft();
  if (left != ~OdUInt64(0) && OdUInt64(count) > left + 1) return eObjectImproperlyRead;
  data.resize(OdUInt32(count));
  if (count > 0) filer->readBytes(data.mutableData(), OdUInt32(count));
  return eOk;
}

void OdDbVbaProject::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  const OdBinaryData& data = readImpl(this)->m_projectData;
  filer->writeInt32(OdInt32(data.size()));
  if (!inSection(filer) && !data.isEmpty()) filer->writeBytes(data.getPtr(), OdUInt32(data.size()));
}

void OdDbVbaProject::writeDxfFields(OdDbDxfFiler* filer) const
{
  if (filer->fileVersion() <= kDbRelease14) return;
  OdDbObject::writeDxfFields(filer);
  const OdBinaryData& data = readImpl(this)->m_projectData;
  filer->writeSubclassMarker(OdString(kVbaProjectSubclass));
  filer->writeInt32(90, OdInt32(data.size()));
  if (!data.isEmpty()) filer->writeBinaryChunk(310, data);
}

OdResult OdDbVbaProject::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  if (!filer->atSubclass(OdString(kVbaProjectSubclass))) return eOk;
  OdBinaryData& data = implOf(this)->m_projectData;
  data.clear();
  while (!filer->atEndOfObjectData()) {
    if (filer->nextCode() != 310) continue;  // 90 and the rest: read and not kept
    OdBinaryData chunk;
    filer->readBinaryChunk(chunk);
    data.append(chunk);
  }
  return eOk;
}
