// OdDbSection: run-time class, vertices and directions, the settings made on demand, the
// registration with the section manager on the first close, transformation, drawing, and the
// DWG and DXF filing.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbSection.h"
#include <algorithm>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/header/OdDbHeaderLookups.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSectionManagerImpl.h"
#include "database/objects/OdDbSectionSettings.h"
#include "database/symtab/OdDbAbstractViewTableRecord.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdError_InvalidIndex.h"

namespace
{
// Both lines of the section share m_vertices: first the points of the section line, then those of
// the back line, with m_sectionLineCount as the border between them.
class OdDbSectionImpl : public OdDbEntityImpl
{
public:
  // Drawing goes by thresholds: above 1 the back line and the closing segment are added, from 4 on
  // also the outlines at the top and bottom heights.
  OdInt32 m_state = 1;
  OdString m_name;
  OdGeVector3d m_verticalDirection{0.0, 0.0, 0.0};
  OdCmColor m_fillColor;
  OdInt32 m_transparency = 70;
  // May exceed the number of vertices, as setVertices puts 2 here whatever it is given and DXF
  // reading takes the file's number. Code that indexes the vertices by it goes through
  // lineCount().
  OdInt32 m_sectionLineCount = 2;
  OdArray<OdGePoint3d> m_vertices;
  // Both heights are factors of m_verticalDirection, the bottom one counted against it, so the
  // length of that vector scales what is drawn.
  double m_topHeight = 0.0;
  double m_bottomHeight = 0.0;
  OdDbObjectId m_settingsId;  // hard owner
  bool m_liveSection = false;
  bool m_viewingSide = true;
  OdDbObjectId m_visualStyleId;  // found by the drawing, never filed
  bool m_registered = false;      // the first close has run

  OdDbSectionImpl() { m_fillColor.setColorIndex(9); }

  // The section-line count clamped to the vertices.
  OdUInt32 lineCount() const
  {
    // A stored 2 gives 2 with five vertices and 1 with a single one; -1 gives 0. The negative case
    // is caught before the conversion to unsigned, which would turn it into a huge count.
    return m_sectionLineCount < 0 ? 0u : std::min(OdUInt32(m_sectionLineCount), OdUInt32(m_vertices.size()));
  }
  OdGeVector3d firstSegment() const
  {
    return m_vertices.size() < 2 ? OdGeVector3d() : m_vertices[1] - m_vertices[0];
  }
  // Whether the vertical direction can stand beside the first segment.
  bool acceptsVertical(const OdGeVector3d& vertical) const
  {
    // Without a first segment there is nothing to compare with, so the direction is taken
    // unchecked. Vertices set later can still turn out parallel to it, which is why normal() asks
    // again.
    if (m_vertices.size() < 2) return true;
    const OdGeVector3d first = firstSegment();
    return !first.isZeroLength() && !first.isParallelTo(vertical);
  }
  // A zero vector means that the section has no plane yet. Otherwise the result is not a unit
  // vector: a first segment (4,0,0) with the vertical (0,0,1) gives (0,-4,0).
  OdGeVector3d normal() const
  {
    if (m_vertices.size() < 2 || m_verticalDirection.isZeroLength() || !acceptsVertical(m_verticalDirection))
      return OdGeVector3d();
    return firstSegment().crossProduct(m_verticalDirection);
  }
  OdDbObjectId visualStyleId(const OdDbSection* section, bool createDictionary);
};
const OdChar kSectionSubclass[] = u"AcDbSection";

// The indicator colour in its full form in every release: the 16-bit 0, the colour word, the
// name flags and the names they announce.
template <class Io, class Self>
void fileDwgFullColor(Io& io, Self& color)
{
  OdInt16 index = 0;
  io.int16(index);
  OdUInt32 word = io.written([&] { return color.color(); }, 0u);
  io.int32(word);
  OdUInt8 flags = io.written(
      [&] {
        // A name sets 1 and a book name 2, so both give 3. Names are filed only with a colour
        // given by its components; for other kinds the flags are 0 and no text follows.
        return OdUInt8(color.isByColor() ? (color.colorName().isEmpty() ? 0 : 1) | (color.bookName().isEmpty() ? 0 : 2)
                                         : 0);
      },
      OdUInt8(0));
  io.uint8(flags);
  OdString name = io.written([&] { return color.colorName(); }, OdString());
  OdString book = io.written([&] { return color.bookName(); }, OdString());
  // Tested in both directions: a text is present in the stream only when its flag is, and reading
  // one that was not announced would shift every field after it.
  if (flags & 1) io.text(name);
  if (flags & 2) io.text(book);
  io.onRead(color, [&](auto& c) {
    try {
      c.setColor(word);
    } catch (const OdError&) {
      c.setColorIndex(256);  // a colour method the kit does not know reads as by layer
    }
    c.setNames(name, book);
  });
}

// The flags of both filings: bit 0 live section, bit 2 viewing side.
OdInt32 flagsOf(const OdDbSectionImpl& d) { return (d.m_liveSection ? 1 : 0) | (d.m_viewingSide ? 4 : 0); }
// A live section seen from the side of its normal is filed as 5. Other bits are not kept: 7 sets
// the same two members and is written back as 5.
void sectionSetFlags(OdDbSectionImpl& d, OdInt32 flags)
{
  d.m_liveSection = (flags & 1) != 0;
  d.m_viewingSide = (flags & 4) != 0;
}

// One body serves reading and writing, so the order of the calls is the layout of the record.
// written() supplies the value to write, or the default that a read then replaces; onRead() holds
// the steps that change the object.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSectionImpl> fileDwg(Io& io, Self& d)
{
  io.int32(d.m_state);
  OdInt32 flags = io.written([&] { return flagsOf(d); }, OdInt32(0));
  io.int32(flags);
  // The lambda copies flags when it is made, so it has to stand after the call that reads them.
  io.onRead(d, [flags](auto& self) { sectionSetFlags(self, flags); });
  io.text(d.m_name);
  io.vector3d(d.m_verticalDirection);
  io.real(d.m_topHeight);
  io.real(d.m_bottomHeight);
  io.int16(d.m_transparency);
  fileDwgFullColor(io, d.m_fillColor);
  // The section line, then the back line, each counted; reading appends both in file order.
  // A point is three bit doubles of at least 2 bits each: a bound for the counts read.
  OdUInt32 lineCount = io.written([&] { return d.lineCount(); }, 0u);
  // A refused count ends the filing here, before the resize below could allocate room for points
  // that the data cannot hold.
  if (!io.count32(lineCount, 3 * 2)) return;
  io.onRead(d, [lineCount](auto& self) {
    self.m_sectionLineCount = OdInt32(lineCount);
    // The loop below reads into existing elements by index, so the array needs its size first.
    self.m_vertices.resize(lineCount);
  });
  for (OdUInt32 i = 0; i < lineCount; ++i) io.point3d(d.m_vertices[i]);
  // Cannot wrap below zero, as lineCount() is never more than the number of vertices.
  OdUInt32 backCount = io.written([&] { return OdUInt32(d.m_vertices.size()) - d.lineCount(); }, 0u);
  if (!io.count32(backCount, 3 * 2)) return;
  // Resizing to the sum keeps the section line already read. With two points in each line the
  // array grows from 2 to 4, and elements 2 and 3 are read next.
  io.onRead(d, [lineCount, backCount](auto& self) { self.m_vertices.resize(lineCount + backCount); });
  for (OdUInt32 i = lineCount; i < lineCount + backCount; ++i) io.point3d(d.m_vertices[i]);
  io.hardOwnership(d.m_settingsId);
}

// Up to count groups of the code, each appended as a vertex; another group ends the run.
void readDxfVertices(OdDbDxfFiler* filer, OdInt32 count, int code, OdArray<OdGePoint3d>& vertices)
{
  // A count of 0 or less reads nothing. If 5 points are announced and 3 are there, 3 are appended,
  // and the group that ended the run is pushed back for the caller's loop to handle.
  for (OdInt32 i = 0; i < count && !filer->atEndOfObjectData(); ++i) {
    if (filer->nextCode() != code) {
      filer->pushBack();
      return;
    }
    OdGePoint3d p;
    filer->readPoint3d(p);
    vertices.append(p);
  }
}
}  // namespace
ODDB_IMPL_OF(OdDbSection, OdDbSectionImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSection, OdDbSectionImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSection, OdDbSection_pseudoConstructor)

OdDbSection::OdDbSection(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbSection::~OdDbSection() = default;

OdDbSectionPtr OdDbSection::createObject(const OdArray<OdGePoint3d>& vertices, const OdGeVector3d& verticalDir)
{
  OdDbSectionPtr section = createObject();
  // The vertices go in first, because setVerticalDirection checks the direction against the first
  // segment.
  section->setVertices(vertices);
  section->setVerticalDirection(verticalDir);
  return section;
}
OdDbSectionPtr OdDbSection::createObject(const OdArray<OdGePoint3d>& vertices, const OdGeVector3d& verticalDir,
                                         const OdGeVector3d& viewingDir)
{
  OdDbSectionPtr section = createObject(vertices, verticalDir);
  // Comes last, since the side is told from the normal, which needs both the vertices and the
  // vertical direction.
  section->setViewingDirection(viewingDir);
  return section;
}

OdInt32 OdDbSection::state() const { return readImpl(this)->m_state; }
void OdDbSection::setState(OdInt32 state) { writeImpl(this)->m_state = state; }
OdString OdDbSection::getName() const { return readImpl(this)->m_name; }
void OdDbSection::setName(const OdString& name) { writeImpl(this)->m_name = name; }
OdGeVector3d OdDbSection::verticalDirection() const { return readImpl(this)->m_verticalDirection; }
OdResult OdDbSection::setVerticalDirection(const OdGeVector3d& direction)
{
  OdDbSectionImpl* d = writeImpl(this);
  if (!d->acceptsVertical(direction)) return eInvalidInput;
  d->m_verticalDirection = direction;
  return eOk;
}
OdGeVector3d OdDbSection::normal() const { return readImpl(this)->normal(); }
// Only a side is stored, so the direction is worked out from the present normal and follows later
// changes of the vertices. It has the normal's length and is zero when there is no normal.
OdGeVector3d OdDbSection::viewingDirection() const
{
  const OdDbSectionImpl* d = readImpl(this);
  return d->m_viewingSide ? d->normal() : -d->normal();
}
// Keeps the side and not the vector itself. With the normal (0,-4,0), the direction (1,-5,0) has
// the dot product 20 and selects the normal's side; viewingDirection() then returns (0,-4,0).
OdResult OdDbSection::setViewingDirection(const OdGeVector3d& direction)
{
  OdDbSectionImpl* d = writeImpl(this);
  const OdGeVector3d n = d->normal();
  if (n.isZeroLength()) return eDegenerateGeometry;
  const double dot = direction.dotProduct(n);
  // A direction lying in the section plane points to neither side. Neither vector is normalized,
  // so the tolerance applies to the product of their lengths too.
  if (dot >= -1e-10 && dot <= 1e-10) return eInvalidInput;
  d->m_viewingSide = dot > 0;
  return eOk;
}
// Gives unit vectors, but not always perpendicular ones, as the vertical direction may lean
// towards the first segment. Both arguments stay untouched when the result is not eOk.
OdResult OdDbSection::getPlane(OdGeVector3d& uAxis, OdGeVector3d& vAxis) const
{
  const OdDbSectionImpl* d = readImpl(this);
  if (d->m_vertices.size() < 2) return eDegenerateGeometry;
  const OdGeVector3d first = d->firstSegment();
  if (first.isZeroLength() || d->m_verticalDirection.isZeroLength()) return eDegenerateGeometry;
  uAxis = first.normal();
  vAxis = d->m_verticalDirection.normal();
  return eOk;
}

int OdDbSection::numVertices() const { return int(readImpl(this)->m_vertices.size()); }
void OdDbSection::getVertices(OdArray<OdGePoint3d>& vertices) const { vertices = readImpl(this)->m_vertices; }
void OdDbSection::setVertices(const OdArray<OdGePoint3d>& vertices)
{
  OdDbSectionImpl* d = writeImpl(this);
  d->m_vertices = vertices;
  // The first two vertices become the section line and the others the back line, whatever the
  // division was before.
  d->m_sectionLineCount = 2;
}
OdResult OdDbSection::getVertex(int index, OdGePoint3d& vertex) const
{
  const OdDbSectionImpl* d = readImpl(this);
  // The test for a negative index has to precede the conversion to unsigned.
  if (index < 0 || unsigned(index) >= d->m_vertices.size()) return eInvalidIndex;
  vertex = d->m_vertices[unsigned(index)];
  return eOk;
}
OdResult OdDbSection::setVertex(int index, const OdGePoint3d& vertex)
{
  OdDbSectionImpl* d = writeImpl(this);
  if (index < 0 || unsigned(index) >= d->m_vertices.size()) return eInvalidIndex;
  d->m_vertices[unsigned(index)] = vertex;
  return eOk;
}
// An index outside the array appends and is no error. With four vertices, -1, 4 and 9 append,
// while 0 to 3 insert before that vertex.
OdResult OdDbSection::addVertex(int index, const OdGePoint3d& vertex)
{
  OdDbSectionImpl* d = writeImpl(this);
  if (index < 0 || unsigned(index) >= d->m_vertices.size())
    d->m_vertices.append(vertex);
  else
    d->m_vertices.insertAt(unsigned(index), vertex);
  return eOk;
}
OdResult OdDbSection::removeVertex(int index)
{
  OdDbSectionImpl* d = writeImpl(this);
  if (index < 0 || unsigned(index) >= d->m_vertices.size()) return eInvalidIndex;
  d->m_vertices.removeAt(unsigned(index));
  // Losing a point of the section line shortens that line, so that no back line point slides into
  // it. With A, B in front and C, D behind, removing index 1 leaves A as the section line and C, D
  // as the back line.
  if (index < d->m_sectionLineCount) --d->m_sectionLineCount;
  return eOk;
}

double OdDbSection::height(OdInt32 kind) const
{
  const OdDbSectionImpl* d = readImpl(this);
  if (kind == kHeightAboveSectionLine) return d->m_topHeight;
  if (kind == kHeightBelowSectionLine) return d->m_bottomHeight;
  // The return value is the height itself and has no room for an error code, hence the exception.
  throw OdError(eInvalidInput);
}
void OdDbSection::setHeight(OdInt32 kind, double height)
{
  // Checked before writeImpl, so that an unknown kind leaves the section untouched.
  if (kind != kHeightAboveSectionLine && kind != kHeightBelowSectionLine) throw OdError(eInvalidInput);
  OdDbSectionImpl* d = writeImpl(this);
  (kind == kHeightAboveSectionLine ? d->m_topHeight : d->m_bottomHeight) = height;
}
OdInt32 OdDbSection::indicatorTransparency() const { return readImpl(this)->m_transparency; }
void OdDbSection::setIndicatorTransparency(OdInt32 transparency) { writeImpl(this)->m_transparency = transparency; }
OdCmColor OdDbSection::indicatorFillColor() const { return readImpl(this)->m_fillColor; }
void OdDbSection::setIndicatorFillColor(const OdCmColor& color) { writeImpl(this)->m_fillColor = color; }
bool OdDbSection::isLiveSectionEnabled() const { return readImpl(this)->m_liveSection; }
void OdDbSection::enableLiveSection(bool enable) { writeImpl(this)->m_liveSection = enable; }

// Asks only for read access although the first call may create the settings and store their id.
// They are owned by the section. Outside a database none can be added, and the id returned stays
// null.
OdDbObjectId OdDbSection::getSettingsId()
{
  assertReadEnabled();
  OdDbSectionImpl* d = implOf(this);
  if (d->m_settingsId.isNull() && database()) {
    OdDbSectionSettingsPtr settings = odDbCreateObject<OdDbSectionSettings>();
    d->m_settingsId = database()->addObject(settings.get(), objectId());
  }
  return d->m_settingsId;
}

// Returns null when there are no settings to open, as for a section outside a database, and throws
// when the id leads to an object of another class.
OdDbSectionSettingsPtr OdDbSection::getSettings(OdDbObject::OpenMode mode)
{
  OdDbObjectPtr object = getSettingsId().openObject(mode);
  if (object.isNull()) return OdDbSectionSettingsPtr();
  OdDbSectionSettingsPtr settings = OdDbSectionSettings::castFrom(object.get());
  if (settings.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbSectionSettings::desc());
  return settings;
}

void OdDbSection::subClose()
{
  OdDbEntity::subClose();
  OdDbSectionImpl* d = implOf(this);
  OdDbDatabase* db = database();
  // Registers a section once, on the first close that finds it new and with an id in its database.
  // While a drawing is loading nothing is done, so reading a file neither creates a manager nor
  // adds to its list.
  if (d->m_registered || !db || !isNewObject() || objectId().isNull() || odDbIsDatabaseLoading(db)) return;
  // Set before the steps below, so that a further close in their course finds the work done.
  d->m_registered = true;
  OdDbSectionManagerPtr manager;
  const OdDbObjectId managerId = odDbGetSectionManagerId(db);
  if (!managerId.isNull()) {
    manager = odDbOpenAs<OdDbSectionManager>(managerId, OdDbObject::kForWrite);
  } else {
    // The first section of a drawing brings the manager with it. It enters the named objects
    // dictionary before the section is registered, under a key that has to stay as it is for the
    // manager to be found.
    manager = odDbCreateObject<OdDbSectionManager>();
    OdDbDictionaryPtr named = odDbOpenAs<OdDbDictionary>(db->getNamedObjectsDictionaryId(), OdDbObject::kForWrite);
    named->setAt(OD_T("ACAD_SECTION_MANAGER"), manager.get());
  }
  OdDbSectionManagerImpl::getImpl(manager.get())->registerSection(objectId());
  // Called for its effect: the settings exist from the first close on.
  getSettingsId();
}

OdResult OdDbSection::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbSectionImpl* d = writeImpl(this);
  // A singular matrix would flatten the section, so it is passed over, with eOk as the result.
  if (xform.isSingular()) return eOk;
  // A vector takes no translation but does take scale. The heights stay as stored: with the
  // vertical (0,0,1) and a top height of 5 the offset is (0,0,5), and after scaling by 2 it is
  // (0,0,2) times 5, thus (0,0,10).
  d->m_verticalDirection.transformBy(xform);
  for (OdGePoint3d& p : d->m_vertices) p.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbSection::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // Stricter than subTransformBy, which accepts any matrix that is not singular: a copy is made
  // only for rotation, mirroring, translation and uniform scale.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  return OdDbEntity::subGetTransformedCopy(xform, copy);
}

OdResult OdDbSection::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbSectionImpl* d = implOf(this);
  d->m_vertices.clear();
  DwgReader io(filer, this);
  fileDwg(io, *d);
  // A read that broke off may have sized the array without filling it, so none of its points are
  // kept.
  if (io.status() != eOk) d->m_vertices.clear();
  return io.status();
}

ODDB_DEFINE_FILING_FORMS(OdDbSection, OdDbEntity, , OWN, DEF, OWN, OWN, NONE, NONE)

OdResult OdDbSection::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  // Without the section's own marker its members keep the values they had, and the read still
  // succeeds.
  if (!filer->atSubclass(OdString(kSectionSubclass))) return eOk;
  OdDbSectionImpl* d = implOf(this);
  // readDxfVertices appends, so points of an earlier state would otherwise stay in front of those
  // read.
  d->m_vertices.clear();
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 1: filer->readString(d->m_name); break;
      case 10: filer->readVector3d(d->m_verticalDirection); break;
      case 40: d->m_topHeight = filer->readDouble(); break;
      case 41: d->m_bottomHeight = filer->readDouble(); break;
      case 70: d->m_transparency = filer->readInt16(); break;
      case 90: d->m_state = filer->readInt32(); break;
      case 91: sectionSetFlags(*d, filer->readInt32()); break;
      case 360: d->m_settingsId = filer->readObjectId(); break;
      case 62:
        // The colour reads its own groups, beginning with the 62 that was just taken.
        filer->pushBack();
        d->m_fillColor.readDxf(filer, 0, this);
        break;
      case 92:
        d->m_sectionLineCount = filer->readInt32();
        // The 11 points must enter the array before the 12 points, since the front part is the
        // section line. This rests on group 92 coming before 93, as writeDxfFields puts them.
        readDxfVertices(filer, d->m_sectionLineCount, 11, d->m_vertices);
        break;
      case 93: readDxfVertices(filer, filer->readInt32(), 12, d->m_vertices); break;
      default: break;
    }
  }
  return eOk;
}

void OdDbSection::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbSectionImpl* d = readImpl(this);
  OdDbEntity::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kSectionSubclass));
  filer->writeInt32(90, d->m_state);
  filer->writeInt32(91, flagsOf(*d));
  filer->writeString(1, d->m_name);
  filer->writeVector3d(10, d->m_verticalDirection);
  filer->writeDouble(40, d->m_topHeight);
  filer->writeDouble(41, d->m_bottomHeight);
  filer->writeInt16(70, OdInt16(d->m_transparency));
  d->m_fillColor.writeDxf(filer, 0);
  // The clamped count is written, so the counts under 92 and 93 add up to the vertices: a stored 2
  // with a single vertex goes out as 1 and 0.
  const OdUInt32 lineCount = d->lineCount();
  filer->writeInt32(92, OdInt32(lineCount));
  for (OdUInt32 i = 0; i < lineCount; ++i) filer->writePoint3d(11, d->m_vertices[i]);
  filer->writeInt32(93, OdInt32(d->m_vertices.size() - lineCount));
  for (OdUInt32 i = lineCount; i < d->m_vertices.size(); ++i) filer->writePoint3d(12, d->m_vertices[i]);
  filer->writeObjectId(360, d->m_settingsId);
}

// ---- drawing ------------------------------------------------------------------------------

OdDbObjectId OdDbSectionImpl::visualStyleId(const OdDbSection* section, bool createDictionary)
{
  // Only a style found is remembered. While there is none, each call searches again and so notices
  // a style added later.
  if (!m_visualStyleId.isNull()) return m_visualStyleId;
  OdDbDatabase* db = section->database();
  if (!db) return m_visualStyleId;
  OdDbObjectPtr object = odDbGetVisualStyleDictionaryId(db, createDictionary).openObject();
  if (object.isNull()) return m_visualStyleId;
  OdDbDictionaryPtr styles = OdDbDictionary::castFrom(object.get());
  if (styles.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  // The style is tied to its section by handle: the section with handle 2A looks for
  // "AcSection2A".
  const OdDbObjectId found = styles->getAt(OdString(u"AcSection") + section->objectId().getHandle().ascii());
  if (!found.isNull() && found.database() == db) m_visualStyleId = found;
  return found;
}

namespace
{
// Faces are drawn unless the drawing's active viewport shows the 2D-optimised mode (or a
// bounding box); a regeneration for rendering (type 7 and above) draws them in any case.
bool facesShown(OdGiWorldDraw* worldDraw, OdDbDatabase* db)
{
  if (int(worldDraw->regenType()) >= 7 || !db) return true;
  OdDbObjectPtr viewport = db->activeViewportId().openObject();
  if (viewport.isNull()) return true;
  // The active viewport may be a viewport entity or a view table record, which have no common
  // accessor here, so each is tried. Mode 0 is the one that hides the faces.
  if (OdDbViewportPtr paper = OdDbViewport::castFrom(viewport.get())) return paper->renderMode() > 0;
  if (OdDbAbstractViewTableRecordPtr record = OdDbAbstractViewTableRecord::castFrom(viewport.get()))
    return record->renderMode() > 0;
  return true;
}
}  // namespace

bool OdDbSection::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  // Not const even though drawing is, because visualStyleId stores the id it finds.
  OdDbSectionImpl* d = implOf(this);
  const OdGeVector3d n = d->normal();
  const OdArray<OdGePoint3d>& v = d->m_vertices;
  const OdUInt32 count = v.size();
  const OdUInt32 c = d->lineCount();
  const OdGeVector3d top = d->m_verticalDirection * d->m_topHeight;
  // With the vertical (0,0,1) and heights 5 and 3, top is (0,0,5) and bottom (0,0,-3).
  const OdGeVector3d bottom = -(d->m_verticalDirection * d->m_bottomHeight);
  const int regen = int(worldDraw->regenType());
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  OdGiGeometry& geometry = worldDraw->geometry();
  OdDbDatabase* db = database();
  // Marker 1 belongs to the faces and the segments count on from 2. The numbers follow the order
  // of drawing, so moving or adding a segment renumbers those after it.
  OdGsMarker marker = 2;
  auto nextMarker = [&] { traits.setSelectionMarker(marker++); };
  auto segment = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    const OdGePoint3d points[2] = {a, b};
    geometry.polyline(2, points, &n, -1);
  };
  auto at = [&](OdUInt32 i) -> const OdGePoint3d& {
    // Also catches unsigned wrap-around: without vertices, count - 1 is 4294967295, which is not
    // below count, so the call throws instead of reading outside the array.
    if (i >= count) throw OdError_InvalidIndex();
    return v[i];
  };

  traits.setSelectionMarker(1);
  if (facesShown(worldDraw, db)) {
    traits.setVisualStyle(d->visualStyleId(this, regen < 5));
    // One face of four corners, then their indices; the quad below runs round the rectangle, along
    // the top and back along the bottom.
    static const OdInt32 kFace[] = {4, 0, 1, 2, 3};
    for (OdUInt32 i = 1; i < c; ++i) {
      const OdGePoint3d quad[4] = {v[i - 1] + top, v[i] + top, v[i] + bottom, v[i - 1] + bottom};
      geometry.shell(4, quad, 5, kFace);
    }
  }
  for (OdUInt32 i = 1; i < c; ++i) {
    nextMarker();
    segment(v[i - 1], v[i]);
  }
  if (d->m_state > 1) {
    if (db) {
      const OdDbObjectId defpoints = db->getLayerDefpointsId(false);
      // The layer stays set for the rest of the drawing, so the outlines of state 4 and above lie
      // on it too.
      if (!defpoints.isNull()) traits.setLayer(defpoints);
    }
    // Starting at c draws the link from the last section line point to the first back line point.
    // With c at 0 or 1 it starts at 1, as j - 1 must be a valid index.
    for (OdUInt32 j = c > 1 ? c : 1; j < count; ++j) {
      nextMarker();
      segment(v[j - 1], v[j]);
    }
    segment(at(count - 1), at(0));  // the closing segment shares the last marker
  }
  if (d->m_state >= 4) {
    for (const OdGeVector3d& offset : {top, bottom}) {
      for (OdUInt32 i = 1; i < count; ++i) {
        nextMarker();
        segment(v[i - 1] + offset, v[i] + offset);
      }
      nextMarker();
      segment(at(count - 1) + offset, at(0) + offset);
    }
    // The two upright edges take the next free markers. With four vertices, two of them in the
    // section line, the plan view uses 2 to 4, the top outline 5 to 8 and the bottom one 9 to 12,
    // so the edges at vertices 3 and 2 get 13 and 14.
    traits.setSelectionMarker(marker);
    segment(at(count - 1) + top, at(count - 1) + bottom);
    traits.setSelectionMarker(marker + 1);
    segment(at(count - 2) + top, at(count - 2) + bottom);
  }
  return true;
}
