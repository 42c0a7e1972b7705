// OdDbMLeader: run-time class, construction, the context record's content, the version mark,
// and the DWG and DXF records.
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/multileader/OdDbMLeaderDxfColor.h"
#include "database/dimensions/multileader/OdDbMLeaderImpl.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/entities/OdDbAnnotativeDraw.h"
#include "database/entities/OdDbExplode.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdError.h"

// Holds the multileader's filing and the choice of which context record applies. The entity owns
// one context (leader roots, lines, and text or block content), and when annotation scaling is on
// further records may hang on its scales. Lookup, drawing and transforms go through helpers that
// pick among these records or walk them. DWG filing uses one set of templates for both directions,
// while DXF has a writer and a state-machine reader for the context section and a row table for
// the entity's remaining groups. The content plane is derived data, so it is rebuilt whenever a
// context has been read.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbMLeader, OdDbMLeaderImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbMLeader, OdDbMLeader_pseudoConstructor)

OdDbMLeader::OdDbMLeader(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbMLeader::~OdDbMLeader() = default;

OdDbMLeaderImpl::OdDbMLeaderImpl()
{
  // The axes must be set before rebuildPlane, which derives the plane from them. X cross Y has
  // length 1 here, so the plane takes the two axes and not the fallback normal.
  context.arrowSize = 4.0;
  context.baseDirection = OdGeVector3d(1.0, 0.0, 0.0);
  context.baseVertical = OdGeVector3d(0.0, 1.0, 0.0);
  context.rebuildPlane();
  createContextDataMap();
}

// ---- the record of the current scale ------------------------------------------------------------

namespace
{
OdDbContextDataSubManager* annotationScales(const OdDbMLeaderImpl& d)
{
  return odDbAnnotationScalesOf(d.contextDataManager());
}
}  // namespace

// Picks the record to work on in falling order of preference: the one for the current scale, then
// the one marked as default, then the entity's own. It never fails, so callers need no null check.
OdDbMLeaderAnnotContextImpl& OdDbMLeaderImpl::currentContext(OdGiCommonDraw* draw) const
{
  // The method is const but hands out a record that can be edited, so the constness is dropped
  // here. A change made through the result changes this multileader.
  auto& own = const_cast<OdDbMLeaderAnnotContextImpl&>(context);
  OdDbContextDataSubManager* scales = enableAnnotationScale ? annotationScales(*this) : nullptr;
  if (!scales || scales->getDataCount() == 0) return own;
  OdDbObjectContextPtr scale;
  // The viewport's scale is asked first when drawing, and the database's current annotation scale
  // fills in when there is no draw context or the viewport gives none.
  if (draw) scale = odDbViewportAnnotationScale(draw, false);
  if (scale.isNull() && database()) scale = OdDbObjectContext::castFrom(database()->getCANNOSCALE().get());
  // With no scale at all the index is -1, which skips the direct lookup and leads to the search
  // for the default record.
  const int at = scale.isNull() ? -1 : scales->findContext(scale->uniqueIdentifier());
  if (at >= 0)
    if (OdDbMLeaderAnnotContextImpl* record = odDbMLeaderRecordOf(scales->entryAt(unsigned(at)).m_pData.get()))
      return *record;
  // Reached when the scale has no entry or its entry holds no multileader record. An entry marked
  // as default but of another type is passed over, and the search goes on.
  for (unsigned i = 0; i < scales->getDataCount(); ++i) {
    OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(scales->entryAt(i).m_pData.get());
    if (data.isNull() || !data->isDefaultContext()) continue;
    if (OdDbMLeaderAnnotContextImpl* record = odDbMLeaderRecordOf(data.get())) return *record;
  }
  return own;
}

// Unlike currentContext this may return null, which tells the caller that the multileader has
// nothing to show at the scale being drawn.
const OdDbMLeaderAnnotContextImpl* OdDbMLeaderImpl::drawContext(const OdDbObject* entity, OdGiCommonDraw* draw) const
{
  if (!enableAnnotationScale) return &context;
  OdDbContextDataSubManager* scales = annotationScales(*this);
  // Without data the multileader shows its own record.
  if (!scales || scales->getDataCount() == 0) return &context;
  OdDbObjectContextDataPtr found;
  if (!odDbContextDataForDraw(draw, entity, false, found)) return nullptr;
  const OdDbMLeaderAnnotContextImpl* record = odDbMLeaderRecordOf(found.get());
  // Data was found for the scale, but it may not be a multileader record. The entity's own context
  // then stands in, so null keeps its single meaning.
  return record ? record : &context;
}

// Maps a context data object to the record inside it. Without annotation scaling the argument is
// ignored and the entity's own context is returned, so callers can use one path for both cases.
OdDbMLeaderAnnotContextImpl* OdDbMLeaderImpl::contextOfObject(const OdDbObject* data)
{
  if (!enableAnnotationScale) return &context;
  return odDbMLeaderRecordOf(data);
}

// Calls step on the entity's own context first and then on each scale's record. A step that
// returns false ends the walk, and when that happens on the own context the scale records are not
// touched.
void OdDbMLeaderImpl::eachContext(const std::function<bool(OdDbMLeaderAnnotContextImpl&)>& step)
{
  if (!step(context)) return;
  OdDbContextDataSubManager* scales = enableAnnotationScale ? annotationScales(*this) : nullptr;
  if (!scales) return;
  // editEach has no way here to be stopped from inside the callback, so this flag turns the
  // remaining calls into no-ops once a step has returned false.
  bool going = true;
  scales->editEach(nullptr, [&](OdDbObject* data) {
    OdDbMLeaderAnnotContextImpl* record = odDbMLeaderRecordOf(data);
    if (record && going) going = step(*record);
  });
}

OdResult OdDbMLeaderImpl::transformContexts(const OdGeMatrix3d& xform)
{
  // The callback stores its result outside the walk because eachContext returns nothing. The first
  // failure stops the walk and is what the caller gets.
  OdResult result = eOk;
  eachContext([&](OdDbMLeaderAnnotContextImpl& c) {
    result = transformContext(c, xform);
    return result == eOk;
  });
  return result;
}

// ---- the context record ----------------------------------------------------------------------

CMLContent* OdDbMLeaderAnnotContextImpl::ensureContent(int kind)
{
  // Content of the requested kind is kept with its values; only a change of kind makes a new,
  // default object. Callers that need a fresh object of the same kind must call clearContent
  // first.
  if (kind == contentKind && content) return content.get();
  clearContent();
  if (kind == kMLBlockContent) {
    content = std::make_unique<MLContent_Block>();
    hasBlockContent = true;
  } else if (kind == kMLTextContent) {
    content = std::make_unique<MLContent_Text>();
    hasTextContent = true;
  } else {
    // An unknown kind, or the kind for no content, leaves the context empty because the old
    // content has already been cleared.
    return nullptr;
  }
  // Set only after the object exists, so contentKind does not name content that was never made.
  contentKind = OdInt16(kind);
  return content.get();
}

// Takes a deep copy through clone, so the two contexts never share a content object. A null
// source, or one that is neither text nor block, simply leaves this context empty.
void OdDbMLeaderAnnotContextImpl::assignContent(const CMLContent* source)
{
  clearContent();
  if (!source || (source->contentKind != kMLBlockContent && source->contentKind != kMLTextContent)) return;
  content = source->clone();
  contentKind = source->contentKind;
  // Both flags are derived from the one kind, so at most one of them is true. The filing code
  // relies on that when it chooses between text and block.
  hasBlockContent = contentKind == kMLBlockContent;
  hasTextContent = contentKind == kMLTextContent;
}

void OdDbMLeaderAnnotContextImpl::clearContent()
{
  content.reset();
  contentKind = kMLNoContent;
  hasTextContent = hasBlockContent = false;
}

// The stored kind and the object's own kind must both match before the pointer is given out. The
// filing code casts the result statically, so a mismatch has to come back as null.
CMLContent* OdDbMLeaderAnnotContextImpl::contentOfKind(int kind) const
{
  return content && kind == contentKind && content->contentKind == kind ? content.get() : nullptr;
}

void OdDbMLeaderAnnotContextImpl::copyFrom(const OdDbMLeaderAnnotContextImpl& other)
{
  // A self copy has to stop here: assignContent clears the target's content first and would
  // destroy the very object it is about to clone.
  if (&other == this) return;
  roots = other.roots;
  overallScale = other.overallScale;
  contentBasePoint = other.contentBasePoint;
  textHeight = other.textHeight;
  arrowSize = other.arrowSize;
  landingGap = other.landingGap;
  textLeftAttachment = other.textLeftAttachment;
  textRightAttachment = other.textRightAttachment;
  textAlignmentType = other.textAlignmentType;
  blockConnectionType = other.blockConnectionType;
  contentPlane = other.contentPlane;
  basePoint = other.basePoint;
  baseDirection = other.baseDirection;
  baseVertical = other.baseVertical;
  normalReversed = other.normalReversed;
  textTopAttachment = other.textTopAttachment;
  textBottomAttachment = other.textBottomAttachment;
  // The content goes through assignContent because it is held by a unique pointer and cannot be
  // copied like the plain members above.
  assignContent(other.content.get());
}

void OdDbMLeaderAnnotContextImpl::rebuildPlane()
{
  // Parallel or zero axes span no plane. For example (1,0,0) and (2,0,0) have a cross product of
  // length 0, so the plane falls back to the base point with the Z axis as normal.
  if (baseDirection.crossProduct(baseVertical).length() > 1e-12) contentPlane.set(basePoint, baseDirection, baseVertical);
  else contentPlane.set(basePoint, OdGeVector3d(0.0, 0.0, 1.0));
}

// ---- the version mark ------------------------------------------------------------------------

namespace
{
const OdChar kVersionApp[] = u"ACAD_MLEADERVER";
}

// Leaves the entity with version 2 in its extended data. Existing data is raised only when its
// first value is a 1070 holding 1; any other value is left as found, so a higher version is not
// lowered.
void stampMLeaderVersion(OdDbObject* object)
{
  OdResBufPtr data = object->xData(OdString(kVersionApp));
  if (!data.isNull()) {
    // The head of the chain is the application name, so the version is expected in the node right
    // after it. A chain with no second node gives null and is left alone.
    OdResBuf* item = data->next().get();
    if (item && item->restype() == 1070 && item->getInt16() == 1) {
      item->setInt16(2);
      object->setXData(data.get());
    }
    return;
  }
  // Extended data must name a registered application, so the name is added to the database before
  // the data is attached. An object outside a database skips this step.
  if (OdDbDatabase* db = object->database()) OdDbAccess::newRegApp(db, OdString(kVersionApp));
  // Builds a chain of two nodes, the application name (1001) followed by the version (1070). The
  // name must come first, as it opens the application's section.
  OdResBufPtr app = OdResBuf::newRb(1001);
  app->setString(OdString(kVersionApp));
  OdResBufPtr version = OdResBuf::newRb(1070);
  version->setInt16(2);
  app->setNext(version.get());
  object->setXData(app.get());
}

OdCmColor odMLeaderColorOfDxf(OdInt32 value)
{
  // The colour method sits in the top byte: 0xC2102030 shifted right by 24 gives 0xC2. The cast to
  // unsigned comes first because such values are negative as 32-bit signed integers.
  const OdUInt8 method = OdUInt8(OdUInt32(value) >> 24);
  OdCmColor color;
  // Only these method bytes are taken over with the whole value. Anything else, such as a plain 7
  // whose top byte is 0, becomes a colour built with method 0xC0.
  if (method == 0xC0 || method == 0xC1 || method == 0xC2 || method == 0xC3 || method == 0xC5 || method == 0xC8)
    color.setColor(OdUInt32(value));
  else
    color = OdCmColor::constructWithMethod(0xC0);
  return color;
}

// ---- DWG -------------------------------------------------------------------------------------

namespace
{
using Context = OdDbMLeaderAnnotContextImpl;

// One template reads and writes, and the stream has no tags, so the order of these calls is the
// format. Moving, adding or dropping a line shifts every value after it.
template <class Io, class Text>
void fileText(Io& io, Text& t)
{
  io.text(t.contents);
  io.vector3d(t.normal);
  io.hardPointer(t.textStyleId);
  io.point3d(t.location);
  io.vector3d(t.direction);
  io.real(t.rotation);
  io.real(t.boundaryWidth);
  io.real(t.boundaryHeight);
  io.real(t.lineSpacingFactor);
  io.int16(t.lineSpacingStyle);
  io.color(t.textColor);
  io.int16(t.alignment);
  io.int16(t.flowDirection);
  io.color(t.backgroundColor);
  io.real(t.backgroundScaleFactor);
  io.int32(t.backgroundTransparency);
  io.boolean(t.backgroundFillOn);
  io.boolean(t.backgroundMaskFillOn);
  io.int16(t.columnType);
  io.boolean(t.textHeightAutomatic);
  io.real(t.columnWidth);
  io.real(t.columnGutter);
  io.boolean(t.columnFlowReversed);
  // No column sizes follow the count.
  io.int32(t.columnSizeCount);
  io.boolean(t.wordBreak);
  io.boolean(t.wordBreak);
}

template <class Io, class Block>
void fileBlock(Io& io, Block& b)
{
  io.softPointer(b.blockId);
  io.vector3d(b.normal);
  io.point3d(b.location);
  io.real(b.blockScale.sx);
  io.real(b.blockScale.sy);
  io.real(b.blockScale.sz);
  io.real(b.rotation);
  io.color(b.blockColor);
  // No count is filed for the transform, so both sides rely on the array's fixed length to stay in
  // step.
  for (auto& value : b.blockTransform) io.real(value);
}

// Break records of a leader line are read past and dropped: a segment index, a pair count and
// the pairs' start and end points.
void skipBreaks(DwgReader& io, OdInt32 count)
{
  // The count comes from the stream, so it is checked against a minimum item size before anything
  // loops over it. The status test in the loop also ends the work as soon as a read fails.
  if (!io.acceptItems(OdUInt32(count), 64)) return;
  for (OdInt32 i = 0; i < count && io.status() == eOk; ++i) {
    OdInt32 segment = 0, pairs = 0;
    io.int32(segment);
    io.int32(pairs);
    // Two points take at least twelve bits.
    if (!io.acceptItems(OdUInt32(pairs), 12)) return;
    OdGePoint3d point;
    // Each pair is a start and an end point, so 3 pairs mean 6 points. They all land in the same
    // variable, since only moving past them matters.
    for (OdInt32 j = 0; j < 2 * pairs; ++j) io.point3d(point);
  }
}

template <class Io, class Line>
void fileLine(Io& io, Line& line)
{
  // A point takes at least six bits of the stream.
  io.array32(line.vertices, 6, [](auto& inner, auto& point) { inner.point3d(point); });
  io.int32(line.breakInfoCount);
  // The breaks are read past and dropped.
  io.onRead(line, [&io](auto& read) {
    skipBreaks(io, read.breakInfoCount);
    // The count must go back to zero once the records are dropped. The writer files this count
    // with no records after it, so a leftover 2 would make the next reader take the following
    // fields for breaks.
    read.breakInfoCount = 0;
  });
  io.int32(line.lineIndex);
  // These per-line overrides exist only in records later than the 2007 release. When an older
  // record is read they keep the values the line already had.
  if (io.version() > kDbRelease2007) {
    io.int16(line.leaderLineType);
    io.color(line.lineColor);
    io.hardPointer(line.linetypeId);
    io.int32(line.lineWeight);
    io.real(line.arrowSize);
    io.hardPointer(line.arrowheadId);
    io.int32(line.overrideFlags);
  }
}

template <class Io, class Root>
void fileRoot(Io& io, Root& root)
{
  // The two flags say whether the point and the direction below were set, but both values are
  // filed either way, so the layout does not depend on the flags.
  io.boolean(root.connectionSet);
  io.boolean(root.directionSet);
  io.point3d(root.connectionPoint);
  io.vector3d(root.direction);
  io.int32(root.branchValue);
  io.int32(root.leaderIndex);
  io.real(root.landingDistance);
  // A line takes at least its three counts.
  io.array32(root.lines, 6, [](auto& inner, auto& line) { fileLine(inner, line); });
  if (io.version() > kDbRelease2007) io.int16(root.attachmentDirection);
}

// The context record: also the record of a stand-alone context object after its own data.
template <class Io, class Ctx>
void fileContext(Io& io, Ctx& c)
{
  // Both flags are dropped before reading, because they are known only once the content is reached
  // further down; if the stream fails before that, no stale flag claims a content.
  io.onRead(c, [](auto& read) { read.hasTextContent = read.hasBlockContent = false; });
  // A root takes at least its flags, point, vector, counts and distance.
  io.array32(c.roots, 20, [](auto& inner, auto& root) { fileRoot(inner, root); });
  io.real(c.overallScale);
  io.point3d(c.contentBasePoint);
  io.real(c.textHeight);
  io.real(c.arrowSize);
  io.real(c.landingGap);
  io.int16(c.textLeftAttachment);
  io.int16(c.textRightAttachment);
  io.int16(c.textAlignmentType);
  io.int16(c.blockConnectionType);
  // Irregular by nature: the reader makes the content of the kind read, the writer finds it.
  if constexpr (Io::kReading) {
    // The text flag comes first and the block flag is filed only when it is false, so a stream
    // carries text, a block or nothing, but never both.
    bool text = false;
    io.boolean(text);
    if (text) {
      // Cleared first because ensureContent would otherwise hand back an existing text object, and
      // the read should start from a fresh one. The same holds for the block below.
      c.clearContent();
      fileText(io, *static_cast<MLContent_Text*>(c.ensureContent(kMLTextContent)));
    } else {
      bool block = false;
      io.boolean(block);
      c.clearContent();
      if (block) fileBlock(io, *static_cast<MLContent_Block*>(c.ensureContent(kMLBlockContent)));
    }
  } else {
    io.boolean(c.hasTextContent);
    if (c.hasTextContent) {
      const CMLContent* text = c.contentOfKind(kMLTextContent);
      // A raised flag with no matching content cannot be filed, since the reader would expect
      // fields that are not there. Throwing stops the write at that point.
      if (!text) throw OdError(eIllegalEntityType);
      fileText(io, *static_cast<const MLContent_Text*>(text));
    } else {
      io.boolean(c.hasBlockContent);
      if (c.hasBlockContent) {
        const CMLContent* block = c.contentOfKind(kMLBlockContent);
        if (!block) throw OdError(eIllegalEntityType);
        fileBlock(io, *static_cast<const MLContent_Block*>(block));
      }
    }
  }
  io.point3d(c.basePoint);
  io.vector3d(c.baseDirection);
  io.vector3d(c.baseVertical);
  // The plane is not in the stream. It is rebuilt right here because the base point and both
  // directions it needs have only just been read.
  io.onRead(c, [](auto& self) { self.rebuildPlane(); });
  io.boolean(c.normalReversed);
  if (io.version() > kDbRelease2007) {
    io.int16(c.textTopAttachment);
    io.int16(c.textBottomAttachment);
  }
}

// The DWG record after the entity's common part. The context's attachments and block
// connection are filed a second time among the entity's values; the later value wins.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbMLeaderImpl> fileDwg(Io& io, Self& d)
{
  // The version leads the record only after the 2007 release; in older records the context comes
  // first.
  if (io.version() > kDbRelease2007) io.int16(d.version);
  fileContext(io, d.context);
  io.hardPointer(d.styleId);
  io.int32(d.overrideFlags);
  io.int16(d.leaderLineType);
  io.color(d.leaderLineColor);
  io.hardPointer(d.leaderLinetypeId);
  io.int32(d.leaderLineWeight);
  io.boolean(d.enableLanding);
  io.boolean(d.enableDogleg);
  io.real(d.doglegLength);
  io.hardPointer(d.arrowheadId);
  io.real(d.arrowSize);
  io.int16(d.contentType);
  io.hardPointer(d.textStyleId);
  io.int16(d.context.textLeftAttachment);
  io.int16(d.context.textRightAttachment);
  io.int16(d.textAngleType);
  io.int16(d.context.blockConnectionType);
  io.color(d.textColor);
  io.boolean(d.enableFrameText);
  io.hardPointer(d.blockContentId);
  io.color(d.blockColor);
  io.real(d.blockScale.sx);
  io.real(d.blockScale.sy);
  io.real(d.blockScale.sz);
  io.real(d.blockRotation);
  io.int16(d.blockConnectionValue);
  io.boolean(d.enableAnnotationScale);
  // Arrowhead entries are filed only up to the 2007 release. For later records the reader empties
  // the list, so an object that is read again does not keep entries from before.
  if (io.version() <= kDbRelease2007) {
    io.array32(d.arrowheadEntries, 2, [](auto& inner, auto& entry) {
      inner.boolean(entry.isDefault);
      inner.hardPointer(entry.arrowheadId);
    });
  } else {
    io.onRead(d, [](auto& read) { read.arrowheadEntries.clear(); });
  }
  // A label takes at least a bit of each of its four values.
  io.array32(d.blockLabels, 4, [](auto& inner, auto& label) {
    // The attribute definition is a soft pointer: the label refers to it without owning it or
    // keeping it alive.
    inner.softPointer(label.attributeDefinitionId);
    inner.text(label.labelText);
    inner.int16(label.uiIndex);
    inner.real(label.labelWidth);
  });
  io.boolean(d.textDirectionNegative);
  io.int16(d.ipeAlign);
  io.int16(d.justification);
  io.real(d.scaleFactor);
  if (io.version() > kDbRelease2007) {
    io.int16(d.attachmentDirection);
    io.int16(d.context.textTopAttachment);
    io.int16(d.context.textBottomAttachment);
  }
}

// ---- DXF -------------------------------------------------------------------------------------

void writeColor(OdDbDxfFiler* filer, int code, const OdCmColor& color) { filer->writeInt32(code, OdInt32(color.color())); }

// Goes through the same check as other DXF colours here, so a value with an unknown method byte
// turns into one built with method 0xC0.
OdCmColor readColor(OdDbDxfFiler* filer) { return odMLeaderColorOfDxf(filer->readInt32()); }

// Writes the context section, leaving out the opening and closing markers when nested is true.
// Codes such as 10, 40 and 290 recur with other meanings inside leaders and lines, so the braces
// around those must stay for the reader to tell them apart.
void writeContextDxf(OdDbDxfFiler* filer, const Context& c, bool nested)
{
  const bool newer = filer->fileVersion() > kDbRelease2007;
  if (!nested) filer->writeString(300, OD_T("CONTEXT_DATA{"));
  filer->writeDouble(40, c.overallScale);
  filer->writePoint3d(10, c.contentBasePoint);
  filer->writeDouble(41, c.textHeight);
  filer->writeDouble(140, c.arrowSize);
  filer->writeDouble(145, c.landingGap);
  filer->writeInt16(174, c.textLeftAttachment);
  filer->writeInt16(175, c.textRightAttachment);
  filer->writeInt16(176, c.textAlignmentType);
  filer->writeInt16(177, c.blockConnectionType);
  filer->writeBool(290, c.hasTextContent);
  if (const auto* t = static_cast<const MLContent_Text*>(c.hasTextContent ? c.contentOfKind(kMLTextContent) : nullptr)) {
    filer->writeString(304, t->contents);
    filer->writeVector3d(11, t->normal);
    filer->writeObjectId(340, t->textStyleId);
    filer->writePoint3d(12, t->location);
    filer->writeVector3d(13, t->direction);
    filer->writeDouble(42, t->rotation);
    filer->writeDouble(43, t->boundaryWidth);
    filer->writeDouble(44, t->boundaryHeight);
    filer->writeDouble(45, t->lineSpacingFactor);
    filer->writeInt16(170, t->lineSpacingStyle);
    writeColor(filer, 90, t->textColor);
    filer->writeInt16(171, t->alignment);
    filer->writeInt16(172, t->flowDirection);
    writeColor(filer, 91, t->backgroundColor);
    filer->writeDouble(141, t->backgroundScaleFactor);
    filer->writeInt32(92, t->backgroundTransparency);
    filer->writeBool(291, t->backgroundFillOn);
    filer->writeBool(292, t->backgroundMaskFillOn);
    filer->writeInt16(173, t->columnType);
    filer->writeBool(293, t->textHeightAutomatic);
    filer->writeDouble(142, t->columnWidth);
    filer->writeDouble(143, t->columnGutter);
    filer->writeBool(294, t->columnFlowReversed);
    filer->writeBool(295, t->wordBreak);
  }
  // Here the block flag is written whether or not there is text, unlike in DWG, where it appears
  // only when the text flag is false.
  filer->writeBool(296, c.hasBlockContent);
  if (const auto* b = static_cast<const MLContent_Block*>(c.hasBlockContent ? c.contentOfKind(kMLBlockContent) : nullptr)) {
    filer->writeObjectId(341, b->blockId);
    filer->writeVector3d(14, b->normal);
    filer->writePoint3d(15, b->location);
    filer->writeScale3d(16, b->blockScale);
    filer->writeDouble(46, b->rotation);
    writeColor(filer, 93, b->blockColor);
    // The values share one group code, so only their order tells the reader which element each one
    // is.
    for (double value : b->blockTransform) filer->writeDouble(47, value);
  }
  filer->writePoint3d(110, c.basePoint);
  filer->writeVector3d(111, c.baseDirection);
  filer->writeVector3d(112, c.baseVertical);
  filer->writeBool(297, c.normalReversed);
  for (const MLLeaderRoot& root : c.roots) {
    filer->writeString(302, OD_T("LEADER{"));
    filer->writeBool(290, root.connectionSet);
    filer->writeBool(291, root.directionSet);
    filer->writePoint3d(10, root.connectionPoint);
    filer->writeVector3d(11, root.direction);
    filer->writeInt32(90, root.branchValue);
    filer->writeDouble(40, root.landingDistance);
    for (const MLLeaderLine& line : root.lines) {
      filer->writeString(304, OD_T("LEADER_LINE{"));
      for (const OdGePoint3d& vertex : line.vertices) filer->writePoint3d(10, vertex);
      filer->writeInt32(91, line.lineIndex);
      if (newer) {
        filer->writeInt16(170, line.leaderLineType);
        writeColor(filer, 92, line.lineColor);
        filer->writeObjectId(340, line.linetypeId);
        // Group 171 holds a 16-bit integer, so the wider member is narrowed; the reader widens it
        // again.
        filer->writeInt16(171, OdInt16(line.lineWeight));
        filer->writeDouble(40, line.arrowSize);
        filer->writeObjectId(341, line.arrowheadId);
        filer->writeInt32(93, line.overrideFlags);
      }
      filer->writeString(305, OD_T("}"));
    }
    if (newer) filer->writeInt16(271, root.attachmentDirection);
    filer->writeString(303, OD_T("}"));
    // Both attachments belong to the context but are repeated after each leader. The copies are
    // equal, so it does not matter that the reader ends up with the last one.
    if (newer) {
      filer->writeInt16(272, c.textBottomAttachment);
      filer->writeInt16(273, c.textTopAttachment);
    }
  }
  if (!nested) filer->writeString(301, OD_T("}"));
}

// Consumes the group's string whether or not it matches. After a false result the value is gone,
// so callers move on to the next group instead of trying to read it again.
bool isMarker(OdDbDxfFiler* filer, const OdChar* text)
{
  OdString value;
  filer->readString(value);
  return value == OdString(text);
}

// One group of a text content; false for a code that is none of the text's.
bool readTextGroup(OdDbDxfFiler* filer, int code, MLContent_Text& t)
{
  // Returning false leaves the value unread, and the caller then asks for the next code. The
  // result is also what the caller counts, so a new case here changes how many groups belong to a
  // text.
  switch (code) {
  case 304: filer->readString(t.contents); break;
  case 11: filer->readVector3d(t.normal); break;
  case 340: t.textStyleId = filer->readObjectId(); break;
  case 12: filer->readPoint3d(t.location); break;
  case 13: filer->readVector3d(t.direction); break;
  case 42: t.rotation = filer->readDouble(); break;
  case 43: t.boundaryWidth = filer->readDouble(); break;
  case 44: t.boundaryHeight = filer->readDouble(); break;
  case 45: t.lineSpacingFactor = filer->readDouble(); break;
  case 170: t.lineSpacingStyle = filer->readInt16(); break;
  case 90: t.textColor = readColor(filer); break;
  case 171: t.alignment = filer->readInt16(); break;
  case 172: t.flowDirection = filer->readInt16(); break;
  case 91: t.backgroundColor = readColor(filer); break;
  case 141: t.backgroundScaleFactor = filer->readDouble(); break;
  case 92: t.backgroundTransparency = filer->readInt32(); break;
  case 291: t.backgroundFillOn = filer->readBool(); break;
  case 292: t.backgroundMaskFillOn = filer->readBool(); break;
  case 173: t.columnType = filer->readInt16(); break;
  case 293: t.textHeightAutomatic = filer->readBool(); break;
  case 142: t.columnWidth = filer->readDouble(); break;
  case 143: t.columnGutter = filer->readDouble(); break;
  case 294: t.columnFlowReversed = filer->readBool(); break;
  case 295: t.wordBreak = filer->readBool(); break;
  default: return false;
  }
  return true;
}

// One group of a block content; false for a code that is none of the block's. The 47 groups
// fill the transform in order; those past sixteen are dropped.
bool readBlockGroup(OdDbDxfFiler* filer, int code, MLContent_Block& b, int& transformValues)
{
  switch (code) {
  case 341: b.blockId = filer->readObjectId(); break;
  case 14: filer->readVector3d(b.normal); break;
  case 15: filer->readPoint3d(b.location); break;
  case 16: filer->readScale3d(b.blockScale); break;
  case 46: b.rotation = filer->readDouble(); break;
  case 93: b.blockColor = readColor(filer); break;
  case 47: {
    const double value = filer->readDouble();
    // The counter lives with the caller, as this function sees one group at a time. The value is
    // read before the test, so surplus ones are still consumed.
    if (transformValues < 16) b.blockTransform[transformValues++] = value;
    break;
  }
  default: return false;
  }
  return true;
}

// Reads up to count recognised groups of a content section; other groups between them are
// skipped and not counted.
template <class Group>
void readContentGroups(OdDbDxfFiler* filer, int count, Group group)
{
  // Counting only recognised groups lets a foreign group sit between them: with count 2 and the
  // codes known, foreign, known, three groups are passed and two are taken. The end of the
  // object's data stops the loop even if the count is not reached.
  for (int taken = 0; taken < count && !filer->atEndOfObjectData();)
    if (group(filer->nextCode())) ++taken;
}

// The state says how a repeated code is to be understood: 10 is the content base point in
// kContext, the connection point in kRoot and a vertex in kLine. The closing braces move the
// reader on, 305 from kLine to kAfterLine and 303 from there to kAfterRoot.
enum class DxfState { kContext, kRoot, kLine, kAfterLine, kAfterRoot };

// The context section, read as a state machine over its groups.
OdResult readContextDxf(OdDbDxfFiler* filer, Context& c, bool nested)
{
  // Leaders are appended while reading, so the list must start empty or a second read would add to
  // the first.
  c.roots.clear();
  c.hasTextContent = c.hasBlockContent = false;
  if (!nested) {
    if (filer->atEndOfObjectData()) return eOk;
    const int first = filer->nextCode();
    // A section may lack its opening marker and begin straight with the overall scale. That group
    // is pushed back so the loop below reads it as usual.
    if (first == 40) {
      filer->pushBack();
    } else if (first == 300) {
      OdString text;
      // The string is read only to get past it; its text is not compared. A first code other than
      // 40 or 300 is refused.
      filer->readString(text);
    } else {
      return eInvalidInput;
    }
  }
  DxfState state = DxfState::kContext;
  // Both pointers reach into growing lists, where an append can move the elements. They are
  // therefore taken anew after each append and not kept across one.
  MLLeaderRoot* root = nullptr;
  MLLeaderLine* line = nullptr;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    // Outside the context state 304 opens a leader line. It is tested ahead of the switch so that
    // a line can start from any of the leader states, and a 304 with other text is consumed and
    // ignored.
    if (state != DxfState::kContext && code == 304) {
      if (isMarker(filer, OD_T("LEADER_LINE{")) && root) {
        root->lines.emplace_back();
        line = &root->lines.back();
        state = DxfState::kLine;
      }
      continue;
    }
    if (code == 302 && state != DxfState::kLine) {
      if (isMarker(filer, OD_T("LEADER{"))) {
        c.roots.emplace_back();
        root = &c.roots.back();
        // The old line belongs to the previous leader, so it is dropped until this leader opens a
        // line of its own.
        line = nullptr;
        state = DxfState::kRoot;
      }
      continue;
    }
    switch (state) {
    case DxfState::kContext:
      switch (code) {
      case 10: filer->readPoint3d(c.contentBasePoint); break;
      case 40: c.overallScale = filer->readDouble(); break;
      case 41: c.textHeight = filer->readDouble(); break;
      case 110: filer->readPoint3d(c.basePoint); break;
      case 111: filer->readVector3d(c.baseDirection); break;
      case 112: filer->readVector3d(c.baseVertical); break;
      case 140: c.arrowSize = filer->readDouble(); break;
      case 145: c.landingGap = filer->readDouble(); break;
      case 174: c.textLeftAttachment = filer->readInt16(); break;
      case 175: c.textRightAttachment = filer->readInt16(); break;
      case 176: c.textAlignmentType = filer->readInt16(); break;
      case 177: c.blockConnectionType = filer->readInt16(); break;
      case 297: c.normalReversed = filer->readBool(); break;
      case 290:
        if (filer->readBool()) {
          auto* text = static_cast<MLContent_Text*>(c.ensureContent(kMLTextContent));
          // A text has 24 groups, from the contents (304) to the word break (295), exactly as the
          // writer puts them out. The count is what ends the text, since no marker closes it and
          // later codes such as 40 or 110 belong to the context again.
          readContentGroups(filer, 24, [&](int group) { return readTextGroup(filer, group, *text); });
        }
        break;
      case 296:
        if (filer->readBool()) {
          auto* block = static_cast<MLContent_Block*>(c.ensureContent(kMLBlockContent));
          int transformValues = 0;
          // A block has 6 single groups and 16 transform values, which makes 22. The count and the
          // writer must change together, or the reader stops early or takes groups from the rest
          // of the section.
          readContentGroups(filer, 22, [&](int group) { return readBlockGroup(filer, group, *block, transformValues); });
        }
        break;
      case 301:
        // Ends a section in which no leader has been opened. After a leader has closed, the same
        // marker is handled in kAfterRoot.
        if (isMarker(filer, OD_T("}"))) return eOk;
        break;
      default: break;
      }
      break;
    case DxfState::kRoot:
      switch (code) {
      case 10: filer->readPoint3d(root->connectionPoint); break;
      case 11: filer->readVector3d(root->direction); break;
      case 40: root->landingDistance = filer->readDouble(); break;
      case 90: root->branchValue = filer->readInt32(); break;
      case 290: root->connectionSet = filer->readBool(); break;
      case 291: root->directionSet = filer->readBool(); break;
      default: break;
      }
      break;
    case DxfState::kLine:
      switch (code) {
      case 10: {
        OdGePoint3d vertex;
        filer->readPoint3d(vertex);
        // Vertices share code 10 and have no index, so their order in the file is their order
        // along the line.
        line->vertices.append(vertex);
        break;
      }
      case 40: line->arrowSize = filer->readDouble(); break;
      case 91: line->lineIndex = filer->readInt32(); break;
      case 92: line->lineColor = readColor(filer); break;
      case 93: line->overrideFlags = filer->readInt32(); break;
      case 170: line->leaderLineType = filer->readInt16(); break;
      case 171: line->lineWeight = filer->readInt16(); break;
      case 340: line->linetypeId = filer->readObjectId(); break;
      case 341: line->arrowheadId = filer->readObjectId(); break;
      case 305:
        // Codes after this brace no longer belong to the line. A further 304 opens the next line
        // of the same leader.
        if (isMarker(filer, OD_T("}"))) state = DxfState::kAfterLine;
        break;
      default: break;
      }
      break;
    case DxfState::kAfterLine:
      if (code == 271) root->attachmentDirection = filer->readInt16();
      else if (code == 303 && isMarker(filer, OD_T("}"))) state = DxfState::kAfterRoot;
      break;
    case DxfState::kAfterRoot:
      // These codes follow the leader's closing brace but set values of the context, so root is
      // not used here.
      if (code == 272) c.textBottomAttachment = filer->readInt16();
      else if (code == 273) c.textTopAttachment = filer->readInt16();
      else if (code == 301 && isMarker(filer, OD_T("}"))) return eOk;
      break;
    }
  }
  // Running out of data is accepted as an end, which a nested section needs because it is written
  // without a closing marker.
  return eOk;
}

// The entity's groups after its context section. A stray context marker is read and dropped.
using MLeaderRows = DxfRows<OdDbMLeaderImpl>;
// The rows stand in the order in which the groups are written, with the context section as one of
// them. Where a row repeats a context value, as 173, 95 and 175 do, it is read after the section
// and so has the last word.
const DxfTable<OdDbMLeaderImpl> kMLeaderDxf(
    OD_T("AcDbMLeader"),
    {
        MLeaderRows::field(270, &OdDbMLeaderImpl::version).since(29),
        MLeaderRows::custom(
            300, [](OdDbDxfFiler* filer, OdDbMLeaderImpl&, OdDbObject*) { isMarker(filer, OD_T("")); },
            [](OdDbDxfFiler* filer, const OdDbMLeaderImpl& d, const OdDbObject*) {
              // Passing false asks for the surrounding markers, which the entity's record needs
              // because its own groups follow and reuse many of the same codes.
              writeContextDxf(filer, d.context, false);
            }),
        MLeaderRows::field(340, &OdDbMLeaderImpl::styleId),
        MLeaderRows::prop<OdInt32>(
            90, [](const OdDbMLeaderImpl& d) { return OdInt32(d.overrideFlags); },
            [](OdDbMLeaderImpl& d, OdInt32 v) { d.overrideFlags = OdUInt32(v); }),
        MLeaderRows::field(170, &OdDbMLeaderImpl::leaderLineType),
        odMLeaderColorRow<OdDbMLeaderImpl, &OdDbMLeaderImpl::leaderLineColor>(91),
        MLeaderRows::field(341, &OdDbMLeaderImpl::leaderLinetypeId),
        MLeaderRows::field(171, &OdDbMLeaderImpl::leaderLineWeight),
        MLeaderRows::field(290, &OdDbMLeaderImpl::enableLanding),
        MLeaderRows::field(291, &OdDbMLeaderImpl::enableDogleg),
        MLeaderRows::field(41, &OdDbMLeaderImpl::doglegLength),
        MLeaderRows::field(342, &OdDbMLeaderImpl::arrowheadId).opt(),
        MLeaderRows::field(42, &OdDbMLeaderImpl::arrowSize).opt(0.0),
        MLeaderRows::field(172, &OdDbMLeaderImpl::contentType),
        MLeaderRows::field(343, &OdDbMLeaderImpl::textStyleId),
        MLeaderRows::prop<OdInt16>(
            173, [](const OdDbMLeaderImpl& d) { return d.context.textLeftAttachment; },
            [](OdDbMLeaderImpl& d, OdInt16 v) { d.context.textLeftAttachment = v; }),
        MLeaderRows::prop<OdInt32>(
            95, [](const OdDbMLeaderImpl& d) { return OdInt32(d.context.textRightAttachment); },
            [](OdDbMLeaderImpl& d, OdInt32 v) { d.context.textRightAttachment = OdInt16(v); }),
        MLeaderRows::field(174, &OdDbMLeaderImpl::textAngleType),
        MLeaderRows::prop<OdInt16>(
            175, [](const OdDbMLeaderImpl& d) { return d.context.blockConnectionType; },
            [](OdDbMLeaderImpl& d, OdInt16 v) { d.context.blockConnectionType = v; }),
        odMLeaderColorRow<OdDbMLeaderImpl, &OdDbMLeaderImpl::textColor>(92),
        MLeaderRows::field(292, &OdDbMLeaderImpl::enableFrameText),
        MLeaderRows::field(344, &OdDbMLeaderImpl::blockContentId).opt(),
        odMLeaderColorRow<OdDbMLeaderImpl, &OdDbMLeaderImpl::blockColor>(93),
        MLeaderRows::custom(
            10,
            [](OdDbDxfFiler* filer, OdDbMLeaderImpl& d, OdDbObject*) { filer->readScale3d(d.blockScale); },
            [](OdDbDxfFiler* filer, const OdDbMLeaderImpl& d, const OdDbObject*) {
              filer->writeScale3d(10, d.blockScale);
            }),
        MLeaderRows::field(43, &OdDbMLeaderImpl::blockRotation),
        MLeaderRows::field(176, &OdDbMLeaderImpl::blockConnectionValue),
        MLeaderRows::field(293, &OdDbMLeaderImpl::enableAnnotationScale),
        MLeaderRows::custom(
            94,
            [](OdDbDxfFiler* filer, OdDbMLeaderImpl& d, OdDbObject*) {
              // Group 94 opens a new entry and the 345 after it completes that entry, so the two
              // must stay in this order.
              d.arrowheadEntries.emplace_back();
              d.arrowheadEntries.back().isDefault = filer->readBool();
            },
            [](OdDbDxfFiler* filer, const OdDbMLeaderImpl& d, const OdDbObject*) {
              for (const MLArrowheadEntry& entry : d.arrowheadEntries) {
                // One row writes both groups of each entry to keep the pairs together. That is why
                // the 345 row below has a reader but no writer.
                filer->writeBool(94, entry.isDefault);
                filer->writeObjectId(345, entry.arrowheadId);
              }
            }),
        MLeaderRows::custom(
            345,
            [](OdDbDxfFiler* filer, OdDbMLeaderImpl& d, OdDbObject*) {
              const OdDbObjectId id = filer->readObjectId();
              // The id is read in any case, and dropped when no 94 has opened an entry to receive
              // it.
              if (!d.arrowheadEntries.empty()) d.arrowheadEntries.back().arrowheadId = id;
            },
            nullptr),
        MLeaderRows::custom(
            330,
            [](OdDbDxfFiler* filer, OdDbMLeaderImpl& d, OdDbObject*) {
              d.blockLabels.emplace_back();
              MLBlockLabel& label = d.blockLabels.back();
              label.attributeDefinitionId = filer->readObjectId();
              // A label's other three values are taken here, in whatever order they come. The
              // codes 177, 44, 302 bring taken to 3 and end the label, while an unknown code
              // between them is skipped without being counted.
              for (int taken = 0; taken < 3 && !filer->atEndOfObjectData();) {
                const int code = filer->nextCode();
                if (code == 44)
                  label.labelWidth = filer->readDouble();
                else if (code == 177)
                  label.uiIndex = filer->readInt16();
                else if (code == 302)
                  filer->readString(label.labelText);
                else
                  continue;
                ++taken;
              }
            },
            [](OdDbDxfFiler* filer, const OdDbMLeaderImpl& d, const OdDbObject*) {
              for (const MLBlockLabel& label : d.blockLabels) {
                filer->writeObjectId(330, label.attributeDefinitionId);
                filer->writeInt16(177, label.uiIndex);
                filer->writeDouble(44, label.labelWidth);
                filer->writeString(302, label.labelText);
              }
            }),
        MLeaderRows::field(294, &OdDbMLeaderImpl::textDirectionNegative),
        MLeaderRows::field(178, &OdDbMLeaderImpl::ipeAlign),
        MLeaderRows::field(179, &OdDbMLeaderImpl::justification),
        MLeaderRows::field(45, &OdDbMLeaderImpl::scaleFactor),
        MLeaderRows::field(271, &OdDbMLeaderImpl::attachmentDirection).since(29),
        MLeaderRows::prop<OdInt16>(
            272, [](const OdDbMLeaderImpl& d) { return d.context.textBottomAttachment; },
            [](OdDbMLeaderImpl& d, OdInt16 v) { d.context.textBottomAttachment = v; })
            .since(29),
        MLeaderRows::prop<OdInt16>(
            273, [](const OdDbMLeaderImpl& d) { return d.context.textTopAttachment; },
            [](OdDbMLeaderImpl& d, OdInt16 v) { d.context.textTopAttachment = v; })
            .since(29),
    });
}  // namespace

// The record of a stand-alone context object has the same layout as the one inside the entity, so
// both use fileContext, which also rebuilds the plane. The returned status tells whether the
// stream held out to the end.
OdResult odDbMLeaderReadContextDwg(OdDbDwgFiler* filer, const OdDbObject* object, OdDbMLeaderAnnotContextImpl& c)
{
  DwgReader io(filer, object);
  fileContext(io, c);
  return io.status();
}

// Returns no status, but fileContext throws when a content flag is set and the matching content is
// absent.
void odDbMLeaderWriteContextDwg(OdDbDwgFiler* filer, const OdDbObject* object, const OdDbMLeaderAnnotContextImpl& c)
{
  DwgWriter io(filer, object);
  fileContext(io, c);
}

OdResult odDbMLeaderReadContextDxf(OdDbDxfFiler* filer, OdDbMLeaderAnnotContextImpl& c, bool wrapped)
{
  // The argument is turned round: wrapped means that the markers are present, while the reader
  // asks whether the section is nested without them.
  const OdResult result = readContextDxf(filer, c, !wrapped);
  // DXF carries only the base point and directions, so the plane has to be worked out after the
  // read. A failed read leaves it alone.
  if (result == eOk) c.rebuildPlane();
  return result;
}

void odDbMLeaderWriteContextDxf(OdDbDxfFiler* filer, const OdDbMLeaderAnnotContextImpl& c, bool wrapped)
{
  writeContextDxf(filer, c, !wrapped);
}

ODDB_DEFINE_FILING_FORMS(OdDbMLeader, OdDbEntity, kMLeaderDxf, DEF, DEF, OWN, DEF, NONE, NONE)

OdResult OdDbMLeader::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  // Data that does not stand at this subclass is not an error; the entity then keeps its present
  // values.
  if (!filer->atSubclass(kMLeaderDxf.subclassName())) return eOk;
  OdDbMLeaderImpl* impl = implOf(this);
  // The version group comes first from 2010 on; a file of an earlier release may carry it too
  // (as other programs write it): before the context section it can be nothing else.
  bool versionGroup = false;
  if (!filer->atEndOfObjectData()) {
    versionGroup = filer->nextCode() == 270;
    // Any other first group is pushed back, because the context reader must see it to recognise
    // how its section starts.
    if (versionGroup) impl->version = filer->readInt16();
    else filer->pushBack();
  }
  // For files later than the 2007 release the version group is mandatory, and its absence ends the
  // read before the context is touched.
  if (filer->fileVersion() > kDbRelease2007 && !versionGroup) return eInvalidInput;
  const OdResult context = readContextDxf(filer, impl->context, false);
  if (context != eOk) return context;
  // The DXF record holds the base point and directions only: the plane is worked out here.
  impl->context.rebuildPlane();
  // The row for group 94 appends, so old entries must go first or reading into a used object would
  // pile them up.
  impl->arrowheadEntries.clear();
  // The rows run after the context section because they follow it in the file, and because their
  // repeated attachment values are meant to replace those just read.
  return kMLeaderDxf.readRows(filer, *impl, this);
}
