// OdDbSectionSettings: run-time class, the records created on access, and the DWG and DXF
// filing with the nested begin and end markers of the DXF form.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbSectionSettings.h"
#include <map>
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbIdListIo.h"
#include "database/objects/OdDbObjectImpl.h"

namespace
{
// Stores for each section type a record of settings that itself holds one record per geometry
// kind, and files this two-level tree. The property methods reach a record through typeOf and
// geometryOf, which create it on first access, so even a getter can enlarge the tree that is later
// written. DWG uses one set of templates for reading and writing, while DXF has separate writers
// and readers whose markers must agree. In both forms a record that is read goes into its map
// under the key it carries itself.
struct SectionGeometryRecord
{
  // Also the record's key in the geometry map of its type. The two must stay equal, because the
  // writers file this field and the readers use it as the key.
  OdInt32 kind = 1;
  OdInt32 patternType = 1;
  OdString patternName;
  bool visible = false;
  OdCmColor color;
  double linetypeScale = 1.0;
  OdString plotStyleName;
  OdString layer;
  OdString linetype;
  OdInt32 lineWeight = -1;
  OdInt32 faceTransparency = 0;
  OdInt32 edgeTransparency = 0;
  bool hatchVisible = false;
  double hatchAngle = 0.0;
  double hatchScale = 1.0;
  double hatchSpacing = 1.0;
  bool hiddenLine = false;
  bool divisionLines = true;

  // Bit 0 visible, 1 hatch visible, 2 hidden line, 3 division lines.
  OdInt32 flags() const
  {
    // A default record gives 8, as only divisionLines starts true. Turning on visible and
    // hiddenLine adds 1 and 4 and gives 13.
    return (visible ? 1 : 0) | (hatchVisible ? 2 : 0) | (hiddenLine ? 4 : 0) | (divisionLines ? 8 : 0);
  }
  void setFlags(OdInt32 flags)
  {
    // All four are assigned, so a clear bit turns its setting off: 5 leaves visible and hiddenLine
    // on and the other two off. Higher bits are not kept.
    visible = (flags & 1) != 0;
    hatchVisible = (flags & 2) != 0;
    hiddenLine = (flags & 4) != 0;
    divisionLines = (flags & 8) != 0;
  }
};

// The record of the key, made with the defaults (its key copied into it) when missing.
template <class Map, class Record>
Record& findOrMake(Map& map, OdInt32 key, OdInt32 Record::*keyField)
{
  auto found = map.find(key);
  if (found != map.end()) return found->second;
  // The new record starts with its member defaults, whose key is fixed (kind 1, type 2). Writing
  // the requested key over it keeps record and map in step: asking for kind 8 gives a record whose
  // kind is 8.
  Record& made = map[key];
  made.*keyField = key;
  return made;
}

struct SectionTypeRecord
{
  OdInt32 type = 2;
  OdInt32 options = 0x11;
  OdArray<OdDbObjectId> sources;
  OdDbObjectId block;
  OdString file;
  std::map<OdInt32, SectionGeometryRecord> geometry;

  SectionGeometryRecord& geometryOf(OdInt32 kind) { return findOrMake(geometry, kind, &SectionGeometryRecord::kind); }
};

// The geometry kinds, lowest first.
const OdInt32 kGeometryKinds[] = {1, 2, 4, 8, 16};

class OdDbSectionSettingsImpl : public OdDbObjectImpl
{
public:
  // Independent of m_types: no record need exist for this type, and neither reset changes it.
  OdInt32 m_currentType = 2;
  std::map<OdInt32, SectionTypeRecord> m_types;

  SectionTypeRecord& typeOf(OdInt32 type) { return findOrMake(m_types, type, &SectionTypeRecord::type); }
  // Applies set to each listed kind whose bit is in the mask, making missing records. Mask 5
  // reaches kinds 1 and 4, and bits outside the five kinds are ignored. The type record is made
  // even when no bit matches.
  template <class Fn>
  void forKinds(OdInt32 type, OdInt32 mask, Fn set)
  {
    SectionTypeRecord& record = typeOf(type);
    for (OdInt32 kind : kGeometryKinds)
      if (mask & kind) set(record.geometryOf(kind));
  }
};
const OdChar kSectionSettingsSubclass[] = u"AcDbSectionSettings";

// The minimum bits of a type record and of a geometry record in a DWG data stream (each
// opens with at least three 32-bit values of 2 bits or more; texts and references may travel
// in streams of their own): a bound for the counts read from it.
constexpr unsigned kMinTypeRecordBits = 6;
constexpr unsigned kMinGeometryRecordBits = 6;

// One geometry record in DWG, for both directions. The stream carries no field codes, so the order
// of the calls is the format, and moving one would make existing files read into the wrong fields.
template <class Io, class Self>
void fileDwgGeometry(Io& io, Self& g, OdInt32 type)
{
  OdInt32 enclosing = type;
  io.int32(enclosing);  // the enclosing type record's type: read and ignored
  io.int32(g.kind);
  OdInt32 flags = io.written([&] { return g.flags(); }, OdInt32(0));
  io.int32(flags);
  // Must follow the int32 call: the lambda copies flags when it is built, so placed earlier it
  // would unpack the starting 0.
  io.onRead(g, [flags](auto& self) { self.setFlags(flags); });
  io.color(g.color);
  io.text(g.layer);
  io.text(g.linetype);
  io.real(g.linetypeScale);
  io.text(g.plotStyleName);
  io.int32(g.lineWeight);
  io.int16(g.faceTransparency);
  io.int16(g.edgeTransparency);
  io.int16(g.patternType);
  io.text(g.patternName);
  io.real(g.hatchAngle);
  io.real(g.hatchScale);
  io.real(g.hatchSpacing);
}

// n records of a map, each filed whole. Irregular by nature: the writer walks the map; the
// reader starts each record from its defaults and puts it under its own key.
template <class Io, class Map, class File, class Key>
void fileDwgRecords(Io& io, Map& map, OdUInt32 n, File file, Key keyOf)
{
  // The key comes from the record just read, so of two records with the same key the later one
  // stays and the map can end smaller than n. The status test stops the loop once the stream
  // fails, instead of running through the rest of the count.
  if constexpr (Io::kReading) {
    for (OdUInt32 i = 0; i < n && io.status() == eOk; ++i) {
      typename Map::mapped_type record;
      file(io, record);
      map[keyOf(record)] = record;
    }
  } else {
    for (const auto& each : map) file(io, each.second);
  }
}

template <class Io, class Self>
void fileDwgType(Io& io, Self& t)
{
  io.int32(t.type);
  io.int32(t.options);
  odDbFileDwgSoftIdList(io, t.sources);
  io.softPointer(t.block);
  io.text(t.file);
  OdUInt32 n = io.written([&] { return OdUInt32(t.geometry.size()); }, 0u);
  if (!io.count32(n, kMinGeometryRecordBits)) return;
  // Each geometry record goes under its own kind.
  const OdInt32 type = t.type;
  fileDwgRecords(
      io, t.geometry, n, [type](auto& inner, auto& g) { fileDwgGeometry(inner, g, type); },
      [](const SectionGeometryRecord& g) { return g.kind; });
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSectionSettingsImpl> fileDwg(Io& io, Self& d)
{
  io.int32(d.m_currentType);
  OdUInt32 n = io.written([&] { return OdUInt32(d.m_types.size()); }, 0u);
  // Returning before the clear leaves the type records already held in place when the count is
  // refused. m_currentType has been filed by then.
  if (!io.count32(n, kMinTypeRecordBits)) return;
  // Each type record goes under its own type.
  io.onRead(d, [](auto& read) { read.m_types.clear(); });
  fileDwgRecords(
      io, d.m_types, n, [](auto& inner, auto& t) { fileDwgType(inner, t); },
      [](const SectionTypeRecord& t) { return t.type; });
}

// Group 2 appears twice, as the begin marker and as the pattern name. Position tells them apart:
// readDxfRecords takes the first one before readDxfGeometry sees the rest.
void writeDxfGeometry(OdDbDxfFiler* filer, const SectionGeometryRecord& g, OdInt32 type)
{
  filer->writeString(2, OdString(u"SectionGeometrySettings"));
  filer->writeInt32(90, type);
  filer->writeInt32(91, g.kind);
  filer->writeInt32(92, g.flags());
  g.color.writeDxf(filer, 0);
  filer->writeString(8, g.layer);
  filer->writeString(6, g.linetype);
  filer->writeDouble(40, g.linetypeScale);
  filer->writeString(1, g.plotStyleName);
  filer->writeInt16(370, OdInt16(g.lineWeight));
  filer->writeInt16(70, OdInt16(g.faceTransparency));
  filer->writeInt16(71, OdInt16(g.edgeTransparency));
  filer->writeInt16(72, OdInt16(g.patternType));
  filer->writeString(2, g.patternName);
  filer->writeDouble(41, g.hatchAngle);
  filer->writeDouble(42, g.hatchScale);
  filer->writeDouble(43, g.hatchSpacing);
  filer->writeString(3, OdString(u"SectionGeometrySettingsEnd"));
}

// Group 1 is both the begin marker and the file name, again told apart by position. Of the two
// counts, the reader relies on 93 for the geometry records, while for the sources it follows the
// 330 groups and not the number in 92.
void writeDxfType(OdDbDxfFiler* filer, const SectionTypeRecord& t)
{
  filer->writeString(1, OdString(u"SectionTypeSettings"));
  filer->writeInt32(90, t.type);
  filer->writeInt32(91, t.options);
  filer->writeInt32(92, OdInt32(t.sources.size()));
  for (const OdDbObjectId& id : t.sources) filer->writeObjectId(330, id);
  filer->writeObjectId(331, t.block);
  filer->writeString(1, t.file);
  filer->writeInt32(93, OdInt32(t.geometry.size()));
  for (const auto& each : t.geometry) writeDxfGeometry(filer, each.second, t.type);
  filer->writeString(3, OdString(u"SectionTypeSettingsEnd"));
}

// A geometry record after its begin marker, up to any group 3.
void readDxfGeometry(OdDbDxfFiler* filer, const OdDbObject* owner, SectionGeometryRecord& g)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      // Taken and not pushed back, so that readDxfRecords meets the next begin marker as its next
      // group.
      case 3: return;
      case 91: g.kind = filer->readInt32(); break;
      case 92: g.setFlags(filer->readInt32()); break;
      case 62:
        // The colour reads its own groups, so the 62 just taken is handed back for it to start
        // from.
        filer->pushBack();
        g.color.readDxf(filer, 0, owner);
        break;
      case 8: filer->readString(g.layer); break;
      case 6: filer->readString(g.linetype); break;
      case 40: g.linetypeScale = filer->readDouble(); break;
      case 1: filer->readString(g.plotStyleName); break;
      case 370: g.lineWeight = filer->readInt16(); break;
      case 70: g.faceTransparency = filer->readInt16(); break;
      case 71: g.edgeTransparency = filer->readInt16(); break;
      case 72: g.patternType = filer->readInt16(); break;
      case 2: filer->readString(g.patternName); break;
      case 41: g.hatchAngle = filer->readDouble(); break;
      case 42: g.hatchScale = filer->readDouble(); break;
      case 43: g.hatchSpacing = filer->readDouble(); break;
      default: break;  // 90 (the enclosing type) and unknown groups
    }
  }
}

// A counted run of records: each must open with a group of beginCode (else eBadDxfSequence);
// one whose text is the begin marker is read by readOne, another is passed over.
template <class Fn>
OdResult readDxfRecords(OdDbDxfFiler* filer, OdInt32 count, int beginCode, const OdChar* marker, Fn readOne)
{
  // A count of zero or less reads nothing, and data that ends early gives eOk with the records
  // read so far. A group with another text uses up one of the count too: a count of 3 with one
  // such group reads two records.
  for (; count > 0 && !filer->atEndOfObjectData(); --count) {
    // readOne has to consume its record through the end marker, or a leftover group would be met
    // here and end the run with eBadDxfSequence.
    if (filer->nextCode() != beginCode) return eBadDxfSequence;
    OdString text;
    filer->readString(text);
    if (text.compareNoCase(marker) == 0) {
      const OdResult result = readOne();
      if (result != eOk) return result;
    }
  }
  return eOk;
}

// A type record after its begin marker, up to its end marker.
OdResult readDxfType(OdDbDxfFiler* filer, const OdDbObject* owner, SectionTypeRecord& t)
{
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 3: {
        OdString text;
        filer->readString(text);
        // Only this text ends the record; another group 3 is passed over, unlike in a geometry
        // record.
        if (text.compareNoCase(u"SectionTypeSettingsEnd") == 0) return eOk;
        break;
      }
      case 90: t.type = filer->readInt32(); break;
      case 91: t.options = filer->readInt32(); break;
      case 92:
        // The run of 330 groups decides how many sources there are. For 330, 330, 331 two ids are
        // appended and the 331 is handed back, so that the outer loop reads it as the block.
        while (!filer->atEndOfObjectData()) {
          if (filer->nextCode() != 330) {
            filer->pushBack();
            break;
          }
          t.sources.append(filer->readObjectId());
        }
        break;
      case 331: t.block = filer->readObjectId(); break;
      case 1: filer->readString(t.file); break;
      case 93: {
        const OdResult result =
            readDxfRecords(filer, filer->readInt32(), 2, u"SectionGeometrySettings", [&] {
              SectionGeometryRecord g;
              readDxfGeometry(filer, owner, g);
              // Stored after reading, when group 91 has set the kind; without one the record goes
              // under the default 1. A later record of the same kind replaces the earlier one.
              t.geometry[g.kind] = g;
              return eOk;
            });
        if (result != eOk) return result;
        break;
      }
      default: break;
    }
  }
  return eOk;
}
}  // namespace
ODDB_IMPL_OF(OdDbSectionSettings, OdDbSectionSettingsImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSectionSettings, OdDbSectionSettingsImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSectionSettings, OdDbSectionSettings_pseudoConstructor)

OdDbSectionSettings::OdDbSectionSettings(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSectionSettings::~OdDbSectionSettings() = default;

OdInt32 OdDbSectionSettings::currentSectionType() const { return readImpl(this)->m_currentType; }
void OdDbSectionSettings::setCurrentSectionType(OdInt32 type) { writeImpl(this)->m_currentType = type; }
// The geometry records go with their type records, and the next access to a type starts again from
// the defaults. The other reset does this for one type and returns 1 if it had a record, else 0.
void OdDbSectionSettings::reset() { writeImpl(this)->m_types.clear(); }
int OdDbSectionSettings::reset(OdInt32 sectionType) { return int(writeImpl(this)->m_types.erase(sectionType)); }

// Getters create missing records as setters do; the object is only asserted open for read.
#define SECTION_TYPE_PROPERTY(Type, Arg, get, set, field)                                        \
  Type OdDbSectionSettings::get(OdInt32 sectionType) const                                  \
  {                                                                                         \
    assertReadEnabled();                                                                    \
    return implOf(this)->typeOf(sectionType).field;                                         \
  }                                                                                         \
  void OdDbSectionSettings::set(OdInt32 sectionType, Arg value)                             \
  {                                                                                         \
    writeImpl(this)->typeOf(sectionType).field = value;                                     \
  }
// The getter uses geometry as the map key itself, the setter as a mask. Setting with 3 changes
// kinds 1 and 2, and reading them back takes one call for 1 and one for 2.
#define SECTION_GEOMETRY_PROPERTY(Type, Arg, get, set, field)                               \
  Type OdDbSectionSettings::get(OdInt32 sectionType, OdInt32 geometry) const                \
  {                                                                                         \
    assertReadEnabled();                                                                    \
    return implOf(this)->typeOf(sectionType).geometryOf(geometry).field;                    \
  }                                                                                         \
  void OdDbSectionSettings::set(OdInt32 sectionType, OdInt32 geometryMask, Arg value)       \
  {                                                                                         \
    writeImpl(this)->forKinds(sectionType, geometryMask,                                    \
                              [&](SectionGeometryRecord& g) { g.field = value; });          \
  }

// Each line makes one getter and one setter for the record member named last. Members of the same
// type, such as faceTransparency and edgeTransparency, can be swapped here without a compile
// error. The pattern type and name are absent because setHatchPattern sets them as a pair.
SECTION_TYPE_PROPERTY(OdInt32, OdInt32, generationOptions, setGenerationOptions, options)
SECTION_TYPE_PROPERTY(OdDbObjectId, const OdDbObjectId&, destinationBlock, setDestinationBlock, block)
SECTION_TYPE_PROPERTY(OdString, const OdString&, destinationFile, setDestinationFile, file)
SECTION_GEOMETRY_PROPERTY(bool, bool, visibility, setVisibility, visible)
SECTION_GEOMETRY_PROPERTY(OdCmColor, const OdCmColor&, color, setColor, color)
SECTION_GEOMETRY_PROPERTY(double, double, linetypeScale, setLinetypeScale, linetypeScale)
SECTION_GEOMETRY_PROPERTY(OdString, const OdString&, plotStyleName, setPlotStyleName, plotStyleName)
SECTION_GEOMETRY_PROPERTY(OdString, const OdString&, layer, setLayer, layer)
SECTION_GEOMETRY_PROPERTY(OdString, const OdString&, linetype, setLinetype, linetype)
SECTION_GEOMETRY_PROPERTY(OdInt32, OdInt32, lineWeight, setLineWeight, lineWeight)
SECTION_GEOMETRY_PROPERTY(OdInt32, OdInt32, faceTransparency, setFaceTransparency, faceTransparency)
SECTION_GEOMETRY_PROPERTY(OdInt32, OdInt32, edgeTransparency, setEdgeTransparency, edgeTransparency)
SECTION_GEOMETRY_PROPERTY(bool, bool, hatchVisibility, setHatchVisibility, hatchVisible)
SECTION_GEOMETRY_PROPERTY(double, double, hatchAngle, setHatchAngle, hatchAngle)
SECTION_GEOMETRY_PROPERTY(double, double, hatchScale, setHatchScale, hatchScale)
SECTION_GEOMETRY_PROPERTY(double, double, hatchSpacing, setHatchSpacing, hatchSpacing)
SECTION_GEOMETRY_PROPERTY(bool, bool, hiddenLine, setHiddenLine, hiddenLine)
SECTION_GEOMETRY_PROPERTY(bool, bool, divisionLines, setDivisionLines, divisionLines)
#undef SECTION_TYPE_PROPERTY
#undef SECTION_GEOMETRY_PROPERTY

void OdDbSectionSettings::getSourceObjects(OdInt32 sectionType, OdArray<OdDbObjectId>& ids) const
{
  assertReadEnabled();
  ids = implOf(this)->typeOf(sectionType).sources;
}
void OdDbSectionSettings::setSourceObjects(OdInt32 sectionType, const OdArray<OdDbObjectId>& ids)
{
  writeImpl(this)->typeOf(sectionType).sources = ids;
}

void OdDbSectionSettings::getHatchPattern(OdInt32 sectionType, OdInt32 geometryMask, OdInt32& patternType,
                                          OdString& patternName) const
{
  assertReadEnabled();
  SectionTypeRecord& record = implOf(this)->typeOf(sectionType);
  // The lowest matching kind answers for the whole mask: 12 gives the pattern of kind 4. Without a
  // match both outputs keep the caller's values.
  for (OdInt32 kind : kGeometryKinds) {
    if (!(geometryMask & kind)) continue;
    const SectionGeometryRecord& g = record.geometryOf(kind);
    patternType = g.patternType;
    patternName = g.patternName;
    return;
  }
}
void OdDbSectionSettings::setHatchPattern(OdInt32 sectionType, OdInt32 geometryMask, OdInt32 patternType,
                                          const OdString& patternName)
{
  writeImpl(this)->forKinds(sectionType, geometryMask, [&](SectionGeometryRecord& g) {
    g.patternType = patternType;
    g.patternName = patternName;
  });
}

// The DXF functions are written out below because a group code alone does not tell its field: 91
// is the number of type records at the top level, the options in a type record and the kind in a
// geometry record.
ODDB_DEFINE_FILING_FORMS(OdDbSectionSettings, OdDbObject, , DEF, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbSectionSettings::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kSectionSettingsSubclass))) return eOk;
  OdDbSectionSettingsImpl* d = implOf(this);
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    // Only top-level groups arrive here, since readDxfType and readDxfGeometry consume the 90 and
    // 91 groups inside their own records.
    if (code == 90) {
      d->m_currentType = filer->readInt32();
    } else if (code == 91) {
      const OdResult types = readDxfRecords(filer, filer->readInt32(), 1, u"SectionTypeSettings", [&] {
        SectionTypeRecord t;
        const OdResult read = readDxfType(filer, this, t);
        // Assigned before the result is passed on, so a type record that fails midway is kept with
        // what it had read, and the failure then ends the reading.
        d->m_types[t.type] = t;
        return read;
      });
      if (types != eOk) return types;
    }
  }
  return eOk;
}

void OdDbSectionSettings::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbSectionSettingsImpl* d = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kSectionSettingsSubclass));
  filer->writeInt32(90, d->m_currentType);
  // Must equal the number of records written next, as readDxfRecords reads no more than this many.
  filer->writeInt32(91, OdInt32(d->m_types.size()));
  for (const auto& each : d->m_types) writeDxfType(filer, each.second);
}
