// Subdivision mesh filing: one DWG sequence for every release, and the DXF groups, whose counts
// only announce the values that follow.
#include "database/entities/OdDbSubDMesh.h"
#include "database/entities/OdDbSubDMeshImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "runtime/OdError.h"

namespace
{
using Property = OdDbSubDMeshProperty;
const OdInt16 kDataVersion = 2;
const OdChar kSubDMeshFilingSubclass[] = u"AcDbSubDMesh";
// Least bits of one filed item: a 32-bit or double value takes at least 2, a point 6.
const unsigned kValueBits = 2, kPointBits = 6;

// A property's type and value; types other than 0 to 3 carry nothing.
template <class Io, class P>
void fileProperty(Io& io, P& p)
{
  io.int32(p.m_type);
  switch (p.m_type) {
    case Property::kColor: io.color(p.m_color); break;
    case Property::kMaterial: io.softPointer(p.m_material); break;
    case Property::kTransparency: io.int32(p.m_value); break;
    default: break;
  }
}

template <class Io, class Self>
void fileMeshDwg(Io& io, Self& d)
{
  io.constInt16(kDataVersion);  // ignored on reading
  io.boolean(d.m_blendCrease);
  io.converted(d.m_level, [](OdUInt8 level) { return OdInt32(level); }, [](OdInt32 level) { return OdUInt8(level); },
               [](auto& inner, auto& v) { inner.int32(v); });
  // A count the data cannot hold ends the reading: nothing after it is read.
  io.array32(d.m_vertices, kPointBits, [](Io& in, auto& p) { in.point3d(p); });
  if (io.status() != eOk) return;
  io.array32(d.m_faces, kValueBits, [](Io& in, auto& v) { in.int32(v); });
  if (io.status() != eOk) return;
  OdUInt32 edgeCount = d.m_edges.size() / 2;
  if (!io.count32(edgeCount, 2 * kValueBits)) return;
  io.onRead(d, [edgeCount](auto& read) { read.m_edges.resize(2 * edgeCount); });
  for (OdUInt32 i = 0; i < 2 * edgeCount; ++i) io.int32(d.m_edges[i]);
  io.array32(d.m_creases, kValueBits, [](Io& in, auto& v) { in.real(v); });
  if (io.status() != eOk) return;
  io.array32(d.m_overrides, 2 * kValueBits, [](Io& in, auto& over) {
    in.int32(over.m_marker);
    if (in.status() == eOk)
      in.array32(over.m_properties, kValueBits, [](Io& inner, auto& p) { fileProperty(inner, p); });
  });
  // Properties of unknown types carry no value and are dropped.
  io.onRead(d, [](auto& read) {
    for (OdDbSubDMeshOverride& over : read.m_overrides)
      for (OdUInt32 i = over.m_properties.size(); i > 0; --i)
        if (over.m_properties[i - 1].m_type < Property::kColor || over.m_properties[i - 1].m_type > Property::kMapper)
          over.m_properties.removeAt(i - 1);
  });
}

// Reading starts from an empty mesh and repairs the edges read, also after a failure.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSubDMeshImpl> fileDwg(Io& io, Self& d)
{
  io.onRead(d, [](auto& read) { read.clearMesh(); });
  fileMeshDwg(io, d);
  io.onRead(d, [](auto& read) { read.repairEdges(); });
}

// Reads every directly following group of the code through read; the first other group is
// pushed back.
template <class Fn>
void readRun(OdDbDxfFiler* filer, int code, Fn read)
{
  while (!filer->atEndOfObjectData()) {
    if (filer->nextCode() != code) {
      filer->pushBack();
      return;
    }
    read();
  }
}

// True, with the group's value unread, when the next group has the code; else it stays.
bool nextIs(OdDbDxfFiler* filer, int code)
{
  if (filer->atEndOfObjectData()) return false;
  if (filer->nextCode() == code) return true;
  filer->pushBack();
  return false;
}

OdResult readMeshDxf(OdDbDxfFiler* filer, OdDbSubDMeshImpl& d, const OdDbObject* mesh)
{
  d.clearMesh();
  bool inOverrides = false;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (inOverrides) {
      if (code == 91) {
        OdDbSubDMeshOverride over;
        over.m_marker = filer->readInt32();
        if (!nextIs(filer, 92)) return eBadDxfSequence;
        filer->readInt32();  // the property count: the 90 groups that follow say it
        d.m_overrides.push_back(over);
        continue;
      }
      if (code == 90 && !d.m_overrides.isEmpty()) {
        Property p;
        p.m_type = filer->readInt32();
        switch (p.m_type) {
          case Property::kColor: p.m_color.readDxf(filer, 1, mesh); break;
          case Property::kMaterial:
            if (!nextIs(filer, 330)) return eBadDxfSequence;
            p.m_material = filer->readObjectId();
            break;
          case Property::kTransparency:
            if (!nextIs(filer, 90)) return eBadDxfSequence;
            p.m_value = filer->readInt32();
            break;
          case Property::kMapper: break;
          default: continue;  // carries nothing and is dropped
        }
        d.m_overrides.last().m_properties.push_back(p);
        continue;
      }
      return eBadDxfSequence;
    }
    switch (code) {
      case 71: filer->readInt16(); break;
      case 72: d.m_blendCrease = filer->readInt16() != 0 ? 1 : 0; break;
      case 91: d.m_level = OdUInt8(filer->readInt32()); break;  // not checked: a file may carry any level
      case 92:
        filer->readInt32();
        readRun(filer, 10, [&] {
          OdGePoint3d point;
          filer->readPoint3d(point);
          d.m_vertices.push_back(point);
        });
        break;
      case 93:
        filer->readInt32();
        readRun(filer, 90, [&] { d.m_faces.push_back(filer->readInt32()); });
        break;
      case 94:
        filer->readInt32();
        readRun(filer, 90, [&] { d.m_edges.push_back(filer->readInt32()); });
        break;
      case 95:
        filer->readInt32();
        readRun(filer, 140, [&] { d.m_creases.push_back(filer->readDouble()); });
        break;
      case 90:
        filer->readInt32();  // the override count: each override starts with its 91
        inOverrides = true;
        break;
      default: return eBadDxfSequence;
    }
  }
  d.m_vertices.setPhysicalLength(d.m_vertices.size());
  d.m_faces.setPhysicalLength(d.m_faces.size());
  d.m_edges.setPhysicalLength(d.m_edges.size());
  d.m_creases.setPhysicalLength(d.m_creases.size());
  d.m_overrides.setPhysicalLength(d.m_overrides.size());
  d.repairEdges();
  return eOk;
}

void writeMeshDxf(OdDbDxfFiler* filer, const OdDbSubDMeshImpl& d)
{
  filer->writeInt16(71, kDataVersion);
  filer->writeInt16(72, OdInt16(d.m_blendCrease != 0 ? 1 : 0));
  filer->writeInt32(91, d.m_level);
  filer->writeInt32(92, OdInt32(d.m_vertices.size()));
  for (const OdGePoint3d& point : d.m_vertices) filer->writePoint3d(10, point);
  filer->writeInt32(93, OdInt32(d.m_faces.size()));
  for (OdInt32 v : d.m_faces) filer->writeInt32(90, v);
  filer->writeInt32(94, OdInt32(d.m_edges.size() / 2));
  for (OdUInt32 i = 0; i < d.m_edges.size() / 2 * 2; ++i) filer->writeInt32(90, d.m_edges[i]);
  filer->writeInt32(95, OdInt32(d.m_creases.size()));
  for (double crease : d.m_creases) filer->writeDouble(140, crease);
  filer->writeInt32(90, OdInt32(d.m_overrides.size()));
  for (const OdDbSubDMeshOverride& over : d.m_overrides) {
    filer->writeInt32(91, over.m_marker);
    filer->writeInt32(92, OdInt32(over.m_properties.size()));
    for (const Property& p : over.m_properties) {
      filer->writeInt32(90, p.m_type);
      switch (p.m_type) {
        case Property::kColor: p.m_color.writeDxf(filer, 1); break;
        case Property::kMaterial: filer->writeObjectId(330, p.m_material); break;
        case Property::kTransparency: filer->writeInt32(90, p.m_value); break;
        default: break;
      }
    }
  }
}
}  // namespace

// DXF: a missing marker is an error, and the mesh files its groups in counted lists.
ODDB_DEFINE_FILING_FORMS(OdDbSubDMesh, OdDbEntity, , DEF, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbSubDMesh::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kSubDMeshFilingSubclass))) return eBadDxfSequence;
  return readMeshDxf(filer, *implOf(this), this);
}

void OdDbSubDMesh::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbSubDMeshImpl* impl = readImpl(this);
  OdDbEntity::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kSubDMeshFilingSubclass));
  writeMeshDxf(filer, *impl);
}
