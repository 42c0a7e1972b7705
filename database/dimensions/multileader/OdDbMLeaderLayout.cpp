// OdDbMLeader: its properties with the override bits, its content, the leader roots, lines and
// vertices, the per-line overrides, the style it takes over, and the upkeep of the connection
// points whenever the content moves or the entity closes after a change.
#include <cmath>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbObjectContextCollection.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/dimensions/multileader/OdDbMLeaderImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
using Context = OdDbMLeaderAnnotContextImpl;

// An entity outside any database counts as not loading, so callers need no null check of their
// own.
bool databaseLoading(const OdDbEntity* entity)
{
  OdDbDatabase* db = entity->database();
  return db && OdDbDatabaseImpl::getImpl(db)->isLoading();
}

// Drops the point perpendicularly onto the plane by taking away its offset along the unit normal.
// For a plane through the origin with normal (0,0,2) and the point (3,4,5), the normal becomes
// (0,0,1), the offset is 5 and the result is (3,4,0).
OdGePoint3d onPlane(const OdGePlane& plane, const OdGePoint3d& point)
{
  OdGeVector3d n = plane.normal();
  // A plane with a zero normal gives no direction to project along, so the point passes through
  // unchanged.
  if (n.isZeroLength()) return point;
  n.normalize();
  return point - n * n.dotProduct(point - plane.pointOnPlane());
}

// Takes a position counted through the lines of all roots, not the lineIndex stored in a line.
// Throws instead of returning null, so the per-line setters and getters can use the reference
// straight away.
MLLeaderLine& linePositioned(OdDbMLeaderImpl* d, int position)
{
  MLLeaderLine* line = d->lineAtPosition(position);
  if (!line) throw OdError(eInvalidIndex);
  return *line;
}

// Borrows the non-const lookup, which changes nothing, and hands the line back as const.
const MLLeaderLine& linePositioned(const OdDbMLeaderImpl* d, int position)
{
  return linePositioned(const_cast<OdDbMLeaderImpl*>(d), position);
}

// The reference points into the roots of this context, so adding or removing a root can leave it
// dangling. Fetch it again after such a change.
MLLeaderRoot& rootAt(Context& c, int index)
{
  if (index < 0 || unsigned(index) >= c.roots.size()) throw OdError(eInvalidIndex);
  return c.roots[unsigned(index)];
}

// Read the product from right to left: rotation about Z, then into the plane of the normal, then
// the scaling, and the translation last, so that the location itself is neither turned nor scaled.
// A zero normal is replaced by the Z axis.
OdGeMatrix3d blockTransformOf(const MLContent_Block& b)
{
  OdGeMatrix3d scale;
  scale.setToScaling(b.blockScale.sx, b.blockScale.sy, b.blockScale.sz);
  OdGeVector3d normal = b.normal.isZeroLength() ? OdGeVector3d::kZAxis : odMLeaderUnit(b.normal);
  return OdGeMatrix3d::translation(b.location.asVector()) * scale * OdGeMatrix3d::planeToWorld(normal) *
         OdGeMatrix3d::rotation(b.rotation, OdGeVector3d::kZAxis);
}
}  // namespace

// ---- landing, lines ------------------------------------------------------------------------

MLLanding odMLeaderLanding(const OdDbMLeaderImpl& d, const MLLeaderRoot& root)
{
  // The landing runs from the connection point along the root's direction. With a connection point
  // of (10,0,0), direction (1,0,0) and distance 2, the end is (12,0,0). The attachment is then
  // (10,0,0) with a dogleg and (12,0,0) without one.
  MLLanding landing;
  landing.end = root.connectionPoint + root.direction * root.landingDistance;
  // One failed condition is enough to drop the dogleg: the flag off, attachment direction 1 on the
  // root, a landing shorter than 1e-8, or leader line type 2.
  landing.dogleg = d.enableDogleg && root.attachmentDirection != 1 && !(root.landingDistance < 1e-8) &&
                   d.leaderLineType != 2;
  landing.attachment = landing.dogleg ? root.connectionPoint : landing.end;
  return landing;
}

// Finds the smallest index that no line of the current context uses, over all roots together. Gaps
// left by removed lines are filled again: 0, 1 and 3 in use give 2, and a multileader without
// lines gives 0.
OdInt32 OdDbMLeaderImpl::nextLineIndex() const
{
  std::vector<bool> used;
  for (const MLLeaderRoot& root : currentContext().roots)
    for (const MLLeaderLine& line : root.lines)
      if (line.lineIndex >= 0 && size_t(line.lineIndex) < 1000000) {
        // The table grows just to the largest index met. The limit in the condition above keeps
        // one huge stored index from claiming a huge table; such an index, like a negative one, is
        // passed over.
        if (used.size() <= size_t(line.lineIndex)) used.resize(size_t(line.lineIndex) + 1, false);
        used[size_t(line.lineIndex)] = true;
      }
  OdInt32 i = 0;
  while (size_t(i) < used.size() && used[size_t(i)]) ++i;
  return i;
}

// Searches by the index stored in the line, which stays the same when other lines go. If two lines
// share an index, the first in root order wins. The pointer leads into the root's own list, so
// adding or erasing lines there can invalidate it.
MLLeaderLine* OdDbMLeaderImpl::lineByIndex(int lineIndex, int* rootPosition)
{
  Context& c = currentContext();
  for (size_t r = 0; r < c.roots.size(); ++r)
    for (MLLeaderLine& line : c.roots[r].lines)
      if (line.lineIndex == lineIndex) {
        // Written on a hit only, and it is the place of the root in the list, not the leaderIndex
        // stored in the root. Callers preset their variable for the case of no hit.
        if (rootPosition) *rootPosition = int(r);
        return &line;
      }
  return nullptr;
}

// Treats the lines of all roots as one sequence. With roots of 2 and 3 lines, position 3 is not
// below 2, becomes 1, and yields the second line of the second root. Roots without lines are
// simply stepped over.
MLLeaderLine* OdDbMLeaderImpl::lineAtPosition(int position)
{
  if (position < 0) return nullptr;
  for (MLLeaderRoot& root : currentContext().roots) {
    if (size_t(position) < root.lines.size()) return &root.lines[size_t(position)];
    position -= int(root.lines.size());
  }
  return nullptr;
}

// ---- the multiline text of a text content ---------------------------------------------------

OdDbMTextPtr OdDbMLeaderImpl::buildMText(const Context& c, const OdDbEntity* owner) const
{
  // Builds a new text object on each call from the stored record. It serves both as the result of
  // mtext() and as the thing that updateConnectionPoints() measures, so what is left out here is
  // also missing from the measured width and height.
  const auto* t = static_cast<const MLContent_Text*>(c.contentOfKind(kMLTextContent));
  if (c.contentKind != kMLTextContent || !t) return OdDbMTextPtr();
  OdDbMTextPtr text = OdDbMText::createObject();
  // The database defaults come first, since the stored values below have to win over them. A
  // stored value that is unset or out of range is skipped further down and leaves the default
  // standing.
  if (owner && owner->database()) text->setDatabaseDefaults(owner->database());
  if (!t->normal.isZeroLength()) text->setNormal(t->normal);
  if (!t->direction.isZeroLength()) text->setDirection(t->direction);
  text->setLocation(t->location);
  if (!t->textStyleId.isNull()) text->setTextStyle(t->textStyleId);
  text->setColor(t->textColor);
  // The alignment picks the column of the attachment and keeps its row.
  if (t->alignment >= 1 && t->alignment <= 3) {
    // Attachment points are numbered 1 to 9, row by row. From 6 (middle right) the row is (6 - 1)
    // / 3 = 1, and alignment 1 then gives 1 * 3 + 1 = 4, the middle left.
    const int row = (int(text->attachment()) - 1) / 3;
    text->setAttachment(OdDbMText::AttachmentPoint(row * 3 + t->alignment));
  }
  if (c.textHeight > 1e-10) text->setTextHeight(c.textHeight);
  // Just the values 1, 3 and 5 are turned into the enumeration; with another number the text keeps
  // its default flow.
  if (t->flowDirection == 1 || t->flowDirection == 3 || t->flowDirection == 5)
    text->setFlowDirection(OdDbMText::FlowDirection(t->flowDirection));
  if (t->lineSpacingFactor >= 0.25 && t->lineSpacingFactor <= 4.0) text->setLineSpacingFactor(t->lineSpacingFactor);
  if (t->lineSpacingStyle == 1 || t->lineSpacingStyle == 2) text->setLineSpacingStyle(t->lineSpacingStyle);
  if (std::fabs(t->boundaryWidth) > 1e-10) text->setWidth(t->boundaryWidth);
  // The attachment direction decides which pair of codes counts: left and right with code 8, or
  // top and bottom with code 10. One side with that code is enough to underline the text.
  const bool underline = attachmentDirection == 0
                             ? (c.textLeftAttachment == 8 || c.textRightAttachment == 8)
                             : (attachmentDirection == 1 && (c.textBottomAttachment == 10 || c.textTopAttachment == 10));
  // The prefix is the multiline text code that switches underlining on, and as nothing switches it
  // off here, it covers the contents that follow. The stored contents stay as they are; the prefix
  // exists just in the text built here.
  text->setContents(underline ? OdString(OD_T("\\L")) + t->contents : t->contents);
  text->setBackgroundFillColor(t->backgroundColor);
  if (t->backgroundScaleFactor > 0.0) text->setBackgroundScaleFactor(t->backgroundScaleFactor);
  text->setBackgroundTransparency(t->backgroundTransparency);
  text->setBackgroundFill(t->backgroundFillOn);
  text->setUseBackgroundColor(t->backgroundMaskFillOn);
  if (owner) text->setLayer(owner->layerId());
  return text;
}

// ---- connection points ----------------------------------------------------------------------

namespace
{
// How far the attachment code asks a connection point to move down from the text's top.
double attachmentOffset(const OdDbMText* text, int code)
{
  // With a first line height of 1.0 and a total height of 5.0, e is 1.2. Code 1 then gives 0.6,
  // code 2 gives 2.5, code 3 gives 4.4, codes 4 and 5 give 5.2, and codes 6 to 8 give 1.2. Other
  // codes give 0, which leaves the point level with the top.
  const double b = text->firstLineHeight();
  const double c = 0.2 * b;
  const double e = b + c;
  const double h = text->actualHeight();
  switch (code) {
    case 1: return e * 0.5;
    case 2: return h * 0.5;
    case 3: return h - (b + c) * 0.5;
    case 4:
    case 5: return h + 0.2 * b;
    case 6:
    case 7:
    case 8: return e;
    default: return 0.0;
  }
}
}  // namespace

// Works out the connection point of each root again from the location and size of the content. It
// has to run after a change to the content's place, its size, the dogleg length or the gap, as the
// stored points do not follow by themselves.
void OdDbMLeaderImpl::updateConnectionPoints(Context& c, const OdDbEntity* owner)
{
  // The content is cast below on the strength of contentType alone, so the entity, the context and
  // the content object must all name the same kind. If they disagree, the stored points are left
  // as they were.
  if (c.contentKind != contentType || !c.content || c.content->contentKind != contentType) return;
  if (contentType == kMLTextContent) {
    const auto* t = static_cast<const MLContent_Text*>(c.content.get());
    OdDbMTextPtr text = buildMText(c, owner);
    if (text.isNull()) return;
    // Normal cross direction is the upward direction of the text: (0,0,1) with (1,0,0) gives
    // (0,1,0). Subtracting a multiple of it below therefore moves a point down.
    const OdGeVector3d up = odMLeaderUnit(text->normal().crossProduct(text->direction()));
    const double width = text->actualWidth();
    for (MLLeaderRoot& root : c.roots) {
      // A root that points the same way as the text meets its left edge, the others meet the right
      // edge and need the full width as well. With location x = 10, width 4, dogleg 2 and gap 1,
      // direction (1,0,0) gives d = 3 and x = 7, and direction (-1,0,0) gives d = 7 and x = 17.
      const bool along = t->direction.dotProduct(root.direction) >= 0.0;
      const double d = (along ? 0.0 : width) + doglegLength + c.landingGap;
      root.connectionPoint = t->location - root.direction * d;
      if (attachmentDirection == 0)
        root.connectionPoint -= up * attachmentOffset(text.get(), along ? c.textLeftAttachment : c.textRightAttachment);
    }
    return;
  }
  if (contentType != kMLBlockContent) return;
  auto* b = static_cast<MLContent_Block*>(c.content.get());
  const OdGeMatrix3d xform = blockTransformOf(*b);
  // The matrix is kept as 16 numbers, row by row: element 7 is row 1, column 3. transformContext()
  // and getBlockAttributeValue() unpack it with the same i / 4 and i % 4, so the three places must
  // keep one layout.
  for (int i = 0; i < 16; ++i) b->blockTransform[i] = xform(i / 4, i % 4);
  // Stays 0 when there is no block or its extents cannot be had; the points are then set off from
  // the location by the dogleg and the gap alone.
  double halfWidth = 0.0;
  if (!b->blockId.isNull()) {
    // A temporary reference, not added to the database here, is made just to measure the block as
    // placed by the transform. Half of its extent in world X serves for roots on both sides, so a
    // block 6 wide counts as 3 to each side of the location.
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    if (owner && owner->database()) reference->setDatabaseDefaults(owner->database());
    reference->setBlockTableRecord(b->blockId);
    reference->setBlockTransform(xform);
    OdGeExtents3d box;
    if (reference->getGeomExtents(box) == eOk && box.isValidExtents())
      halfWidth = (box.maxPoint().x - box.minPoint().x) / 2.0;
  }
  // With the location at the origin, a half width of 3, dogleg 2 and gap 1, a root with direction
  // (1,0,0) gets its connection point at (-6,0,0).
  for (MLLeaderRoot& root : c.roots)
    root.connectionPoint = b->location - root.direction * (halfWidth + doglegLength + c.landingGap);
}

// ---- content placement ----------------------------------------------------------------------

void OdDbMLeaderImpl::setTextLocation(Context& c, const OdGePoint3d& point, const OdDbEntity* owner)
{
  // Without text content there is nothing to place, so the call throws before it changes the
  // context.
  auto* t = static_cast<MLContent_Text*>(c.contentOfKind(kMLTextContent));
  if (!t) throw OdError(eNotApplicable);
  // The text location and the content base point take the same projected point and so stay equal.
  // The connection points come afterwards because they are measured from this location.
  t->location = c.contentBasePoint = onPlane(c.contentPlane, point);
  updateConnectionPoints(c, owner);
}

void OdDbMLeaderImpl::setBlockPosition(Context& c, const OdGePoint3d& point, const OdDbEntity* owner)
{
  // Works like the text counterpart, but the point is shared with basePoint instead of
  // contentBasePoint.
  auto* b = static_cast<MLContent_Block*>(c.contentOfKind(kMLBlockContent));
  if (!b) throw OdError(eNotApplicable);
  b->location = c.basePoint = onPlane(c.contentPlane, point);
  updateConnectionPoints(c, owner);
}

void OdDbMLeaderImpl::setMTextContent(Context& c, const OdDbMText* mtext, const OdDbEntity* owner)
{
  // Takes the formatting, contents and place of a multiline text into the context record. The text
  // object itself is not kept, and buildMText() later makes a new one from these values.
  auto* t = static_cast<MLContent_Text*>(c.contentOfKind(kMLTextContent));
  if (!t) throw OdError(eNotApplicable);
  t->normal = mtext->normal();
  t->direction = mtext->direction();
  // The style and the colour are also kept on the entity itself, which is where
  // copyPropertiesToStyle() reads them.
  t->textStyleId = textStyleId = mtext->textStyle();
  t->textColor = textColor = mtext->color();
  // Keeps just the column of the attachment point, as 1 to 3: attachment 6 gives (6 - 1) % 3 + 1 =
  // 3. The row is not stored, and buildMText() takes it from the text's default.
  t->alignment = OdInt16((int(mtext->attachment()) - 1) % 3 + 1);
  t->flowDirection = OdInt16(mtext->flowDirection());
  t->lineSpacingFactor = mtext->lineSpacingFactor();
  t->lineSpacingStyle = OdInt16(mtext->lineSpacingStyle());
  t->boundaryWidth = mtext->width();
  t->contents = mtext->contents();
  t->backgroundFillOn = mtext->backgroundFillOn();
  t->backgroundMaskFillOn = mtext->useBackgroundColorOn();
  t->backgroundColor = mtext->backgroundFillColor();
  t->backgroundScaleFactor = mtext->backgroundScaleFactor();
  t->backgroundTransparency = mtext->backgroundTransparency();
  c.textHeight = mtext->textHeight();
  // The location has to come last: placing the text also recalculates the connection points, which
  // depend on the contents, width and height stored above.
  setTextLocation(c, mtext->location(), owner);
}

// ---- roots and lines ------------------------------------------------------------------------

MLLeaderRoot& OdDbMLeaderImpl::addLeader(Context& c, int& leaderIndex)
{
  // Adds a root without lines, pointing along +X. Its connection counts as not set until the
  // caller says so, and the point-based addLeaderLine() gives a line only to a root where it is
  // set. The returned reference holds until the root list changes again.
  MLLeaderRoot root;
  root.connectionSet = false;
  root.directionSet = true;
  root.direction = OdGeVector3d(1.0, 0.0, 0.0);
  root.leaderIndex = OdInt32(c.roots.size());
  root.landingDistance = doglegLength;
  leaderIndex = int(c.roots.size());
  c.roots.push_back(root);
  return c.roots.back();
}

OdInt32 OdDbMLeaderImpl::addLeaderLine(Context& c, const OdGePoint3d& point, const OdDbEntity* owner)
{
  // Finds or makes the root for a line that starts at the given point. The first line creates a
  // root; later ones go to the root with the nearest connection point, or to a new root on the
  // opposite side when the only root faces the wrong way.
  const OdInt32 lineIndex = nextLineIndex();
  const OdGePoint3d p = onPlane(c.contentPlane, point);
  int chosen = -1;
  if (c.roots.empty()) {
    context.contentPlane.set(p, context.baseDirection, context.baseVertical);
    int at = 0;
    MLLeaderRoot& root = addLeader(c, at);
    root.connectionSet = true;
    // The direction has to lead from the new point towards the content. With the content at the
    // origin and the point at (5,0,0), the product is 5, so the default +X is turned to -X.
    if (c.content && (p - c.content->location).dotProduct(root.direction) > 0.0) root.direction = -root.direction;
    // Runs after the direction is settled, since each connection point is set off from the content
    // against its root's direction.
    updateConnectionPoints(c, owner);
    chosen = at;
  } else {
    // The comparison accepts equality, so of two roots at the same distance the later one is
    // taken.
    auto nearest = [&]() {
      int best = 0;
      for (size_t r = 1; r < c.roots.size(); ++r)
        if (p.distanceTo(c.roots[r].connectionPoint) <= p.distanceTo(c.roots[size_t(best)].connectionPoint))
          best = int(r);
      return best;
    };
    chosen = nearest();
    const MLLeaderRoot& root = c.roots[size_t(chosen)];
    // A positive product means that the point lies beyond the connection point, on the content's
    // side of it. With a single root a second one facing the other way is then added; with two or
    // more roots the nearest is used as it is.
    if ((p - root.connectionPoint).dotProduct(root.direction) > 0.0 && c.roots.size() == 1) {
      // Copied before addLeader() is called, because growing the list may move the roots in memory
      // and leave the reference above dangling.
      const OdGeVector3d opposite = -root.direction;
      int at = 0;
      MLLeaderRoot& added = addLeader(c, at);
      added.connectionSet = true;
      added.direction = opposite;
      // The new root has no proper connection point until this call, and the search for the
      // nearest root that follows compares exactly these points.
      updateConnectionPoints(c, owner);
      chosen = nearest();
    }
  }
  // Looked up again by position, because references taken before a root was added may no longer be
  // valid.
  MLLeaderRoot& root = c.roots[size_t(chosen)];
  if (root.connectionSet) {
    MLLeaderLine line;
    line.lineIndex = lineIndex;
    line.vertices.append(p);
    line.rootIndex = chosen;
    // Freezes the landing distance of this moment. getVertex() uses it for the end point of the
    // line, so a later change of the root's distance does not alter that part of the sum.
    line.landingAtCreation = root.landingDistance;
    root.lines.push_back(line);
  }
  return lineIndex;
}

void OdDbMLeaderImpl::removeLeaderRoot(Context& c, int rootIndex)
{
  // The lines of the root go with it. Roots behind it move up by one place, so leader indexes
  // obtained before the call may name another root afterwards.
  if (rootIndex < 0 || unsigned(rootIndex) >= c.roots.size()) throw OdError(eInvalidIndex);
  c.roots.erase(c.roots.begin() + rootIndex);
}

// ---- style ----------------------------------------------------------------------------------

void OdDbMLeaderImpl::rebuildBlockLabels(const OdDbObjectId& blockId)
{
  // Emptied before the block is opened, so a missing block or one without attribute definitions
  // leaves no labels of the previous block behind. Values set with setBlockAttributeValue() are
  // lost, and the labels start again from the definitions' own text.
  blockLabels.clear();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  if (block.isNull() || !block->hasAttributeDefinitions()) return;
  OdInt16 ui = 1;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(it->objectId().openObject().get());
    if (definition.isNull()) continue;
    MLBlockLabel label;
    label.attributeDefinitionId = definition->objectId();
    label.labelText = definition->textString();
    // Counts attribute definitions only, from 1, because other entities are skipped before this
    // line. A line, a definition, a circle and a definition give the indexes 1 and 2.
    label.uiIndex = ui++;
    blockLabels.push_back(label);
  }
}

void OdDbMLeaderImpl::applyStyle(OdDbEntity* owner)
{
  // Copies the values of the style into the entity without asking the override bits, so values set
  // by hand are replaced too. An id that opens nothing leaves the properties as they are, and an
  // object of another class throws before a value is touched.
  OdDbObjectPtr object = styleId.openObject();
  if (object.isNull()) return;
  OdDbMLeaderStylePtr s = OdDbMLeaderStyle::castFrom(object.get());
  if (s.isNull()) throw OdError(eNotThatKindOfClass);
  leaderLinetypeId = s->leaderLineTypeId();
  leaderLineWeight = s->leaderLineWeight();
  leaderLineColor = s->leaderLineColor();
  leaderLineType = s->leaderLineType();
  // The arrow size is kept twice: the entity's copy is the fallback for single lines in
  // arrowSize(position), the one in the context is what arrowSize() reports.
  arrowSize = context.arrowSize = s->arrowheadSize();
  arrowheadId = s->arrowheadId();
  context.landingGap = s->landingGap();
  doglegLength = s->doglegLength();
  enableDogleg = s->enableDogleg();
  enableLanding = s->enableLanding();
  enableFrameText = s->enableFrameText();
  enableAnnotationScale = s->annotative();
  context.ensureContent(s->contentType());
  if (s->contentType() != kMLBlockContent && s->contentType() != kMLTextContent) context.clearContent();
  // Read back from the context instead of from the style, so that the entity's type follows what
  // the context really holds after the step above.
  contentType = context.contentKind;
  // The attachments and the block go to the record of the current scale, the rest to the
  // embedded one.
  Context& current = currentContext();
  current.textLeftAttachment = s->textAttachmentType(OdDbMLeaderStyle::kLeft);
  current.textRightAttachment = s->textAttachmentType(OdDbMLeaderStyle::kRight);
  current.textTopAttachment = s->textAttachmentType(OdDbMLeaderStyle::kTop);
  current.textBottomAttachment = s->textAttachmentType(OdDbMLeaderStyle::kBottom);
  overrideFlags |= kOvTextLeft | kOvTextRight | kOvTextTop | kOvTextBottom;
  context.textAlignmentType = s->textAlignmentType();
  context.blockConnectionType = s->blockConnectionType();
  attachmentDirection = s->textAttachmentDirection();
  const OdInt16 kind = s->contentType();
  if (kind < 0 || kind > 3) throw OdError(eNotApplicable);
  if (kind == kMLBlockContent) {
    auto* b = static_cast<MLContent_Block*>(current.contentOfKind(kMLBlockContent));
    if (!b) throw OdError(eNotApplicable);
    b->blockId = blockContentId = s->blockId();
    b->blockScale = blockScale = s->blockScale();
    b->blockColor = blockColor = s->blockColor();
    b->rotation = blockRotation = s->blockRotation();
    b->normal = OdGeVector3d::kZAxis;
    // Labels belong to the attribute definitions of one particular block, so they are made anew as
    // soon as the block id changes.
    rebuildBlockLabels(b->blockId);
  } else if (kind == kMLTextContent) {
    textStyleId = s->textStyleId();
    textColor = s->textColor();
    textAngleType = s->textAngleType();
    context.textHeight = s->textHeight();
    auto* t = static_cast<MLContent_Text*>(context.contentOfKind(kMLTextContent));
    // The style's default contents take the place of the text in the embedded record, so text
    // meant to survive a change of style has to be set again afterwards.
    t->contents = s->defaultMTextContents();
    t->textStyleId = textStyleId;
    t->textColor = textColor;
    t->normal = OdGeVector3d::kZAxis;
    t->direction = OdGeVector3d::kXAxis;
    t->alignment = 1;
    t->lineSpacingFactor = 1.0;
    t->lineSpacingStyle = 1;
    t->flowDirection = 1;
  }
  context.overallScale = s->scale();
  extendToText = s->roundTrip2012Flag();
  (void)owner;
}

// ---- transform ------------------------------------------------------------------------------

OdResult OdDbMLeaderImpl::transformContext(Context& c, const OdGeMatrix3d& xform)
{
  // Root directions are not brought back to unit length, so they carry the scale for the landing,
  // whose distance is left alone. Scaling by 2 turns connection x = 10, direction x = 1 and
  // distance 2 into 20, 2 and 2, and the end moves from 12 to 24 as it should.
  for (MLLeaderRoot& root : c.roots) {
    root.connectionPoint.transformBy(xform);
    root.direction.transformBy(xform);
    for (MLLeaderLine& line : root.lines)
      for (OdGePoint3d& vertex : line.vertices) vertex.transformBy(xform);
  }
  c.contentPlane.transformBy(xform);
  c.basePoint.transformBy(xform);
  c.baseDirection.transformBy(xform);
  c.baseVertical.transformBy(xform);
  // The roots, lines, plane and base point are already done here, so a context without content is
  // complete.
  if (c.contentKind == kMLNoContent) return eOk;
  if (c.contentKind == kMLBlockContent) {
    auto* b = static_cast<MLContent_Block*>(c.contentOfKind(kMLBlockContent));
    if (!b) return eNotApplicable;
    b->location.transformBy(xform);
    // The stored matrix is moved first, and the scale, normal and rotation are then read back from
    // it. This keeps the separate values in step with the matrix from which blockTransformOf()
    // would otherwise depart.
    OdGeMatrix3d block;
    for (int i = 0; i < 16; ++i) block(i / 4, i % 4) = b->blockTransform[i];
    block.preMultBy(xform);
    for (int i = 0; i < 16; ++i) b->blockTransform[i] = block(i / 4, i % 4);
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    block.getCoordSystem(origin, x, y, z);
    const OdGeVector3d normal = odMLeaderUnit(z);
    // The lengths of the transformed axes are the scale. A block scaled by 2 and turned by 90
    // degrees has the X axis (0,2,0), which gives a scale of 2 here and a rotation of a quarter
    // turn below.
    b->blockScale = OdGeScale3d(x.length(), y.length(), z.length());
    if (!normal.isZeroLength()) {
      b->normal = normal;
      OdGeVector3d reference = OdGeVector3d::kXAxis;
      // Rotation is counted from the X axis that planeToWorld() assigns to this normal, the same
      // zero direction that blockTransformOf() starts from. Another reference would turn the block
      // when the matrix is next rebuilt.
      reference.transformBy(OdGeMatrix3d::planeToWorld(normal));
      b->rotation = reference.angleTo(x, normal);
    }
    return eOk;
  }
  auto* t = static_cast<MLContent_Text*>(c.contentOfKind(kMLTextContent));
  if (!t) return eNotApplicable;
  t->location.transformBy(xform);
  // Text directions are brought back to unit length, unlike the directions of the roots, as no
  // distance is multiplied into them unscaled.
  t->normal = odMLeaderUnit(t->normal.transformBy(xform));
  t->direction = odMLeaderUnit(t->direction.transformBy(xform));
  return eOk;
}

// ---- the public operations ------------------------------------------------------------------

void OdDbMLeader::setOverride(int property, bool isOverride)
{
  // The property is a bit number, not a mask: property 4 stands for 0x10. A number outside 0 to 31
  // cannot be shifted properly and throws here, while isOverride() answers false for it. Clearing
  // a bit does not bring the style's value back.
  if (property < 0 || property > 31) throw OdError(eInvalidInput);
  OdDbMLeaderImpl* d = writeImpl(this);
  if (isOverride) d->overrideFlags |= OdUInt32(1) << property;
  else d->overrideFlags &= ~(OdUInt32(1) << property);
}

bool OdDbMLeader::isOverride(int property) const
{
  if (property < 0 || property > 31) return false;
  return (readImpl(this)->overrideFlags & (OdUInt32(1) << property)) != 0;
}

void OdDbMLeader::setLeaderLineType(int type)
{
  // The value takes effect by being stored; the bit beside it records that it departs from the
  // style, and applyOverridesToStyle() later hands on just the properties so marked. The setters
  // that follow work in the same way.
  OdDbMLeaderImpl* d = writeImpl(this);
  d->leaderLineType = OdInt16(type);
  d->overrideFlags |= kOvLineType;
}
int OdDbMLeader::leaderLineType() const { return readImpl(this)->leaderLineType; }

void OdDbMLeader::setLeaderLineColor(const OdCmColor& color)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  d->leaderLineColor = color;
  d->overrideFlags |= kOvLineColor;
}
OdCmColor OdDbMLeader::leaderLineColor() const { return readImpl(this)->leaderLineColor; }

void OdDbMLeader::setLeaderLineTypeId(const OdDbObjectId& linetypeId)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  d->leaderLinetypeId = linetypeId;
  d->overrideFlags |= kOvLinetype;
}
OdDbObjectId OdDbMLeader::leaderLineTypeId() const { return readImpl(this)->leaderLinetypeId; }

void OdDbMLeader::setLeaderLineWeight(OdInt32 weight)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  d->leaderLineWeight = weight;
  d->overrideFlags |= kOvLineWeight;
}
OdInt32 OdDbMLeader::leaderLineWeight() const { return readImpl(this)->leaderLineWeight; }

void OdDbMLeader::setArrowSymbolId(const OdDbObjectId& arrowheadId)
{
  assertWriteEnabled();
  // The id has to open an object, so a null or dead id throws before the multileader is altered.
  if (arrowheadId.isNull() || arrowheadId.openObject().isNull()) throw OdError(eInvalidInput);
  OdDbMLeaderImpl* d = writeImpl(this);
  d->arrowheadId = arrowheadId;
  d->overrideFlags |= kOvArrowhead;
}
OdDbObjectId OdDbMLeader::arrowSymbolId() const { return readImpl(this)->arrowheadId; }

void OdDbMLeader::setArrowSize(double size)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  // Both copies are set so that arrowSize() and the fallback of arrowSize(position) give the same
  // answer.
  d->currentContext().arrowSize = size;
  d->arrowSize = size;
  d->overrideFlags |= kOvArrowSize;
}
double OdDbMLeader::arrowSize() const { return readImpl(this)->currentContext().arrowSize; }

void OdDbMLeader::setLandingGap(double gap)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  // Nothing is moved here. The new gap reaches the connection points the next time
  // updateConnectionPoints() runs, which subClose() sees to after a change.
  d->currentContext().landingGap = gap;
  d->overrideFlags |= kOvLandingGap;
}
double OdDbMLeader::landingGap() const { return readImpl(this)->currentContext().landingGap; }

OdResult OdDbMLeader::setDoglegLength(double length)
{
  writeImpl(this)->doglegLength = length;
  return eOk;
}
double OdDbMLeader::doglegLength() const { return readImpl(this)->doglegLength; }

void OdDbMLeader::setEnableDogleg(bool enable)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  // Switching off also clears the length, so the former length is gone and switching on again has
  // to fetch one from the style. A length that is already positive is kept.
  if (!enable) d->doglegLength = 0.0;
  else if (!(d->doglegLength > 0.0)) {
    // Enabling takes the dogleg length of the multileader's own style.
    OdDbMLeaderStylePtr style = OdDbMLeaderStyle::castFrom(d->styleId.openObject().get());
    // Without a usable style the length stays as it is, not above zero, and enableDogleg() goes on
    // reporting false in spite of the flag.
    if (!style.isNull()) d->doglegLength = style->doglegLength();
  }
  // The flag itself follows too: a multileader switched off draws no dogleg.
  d->enableDogleg = enable;
  d->overrideFlags |= kOvDogleg;
}
bool OdDbMLeader::enableDogleg() const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  // Both the flag and a positive length are needed, since setDoglegLength() can set the length to
  // zero without touching the flag.
  return d->doglegLength > 0.0 && d->enableDogleg;
}

void OdDbMLeader::setEnableFrameText(bool enable)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  d->enableFrameText = enable;
  d->overrideFlags |= kOvFrameText;
}
bool OdDbMLeader::enableFrameText() const { return readImpl(this)->enableFrameText; }

void OdDbMLeader::setTextHeight(double height)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  // The text height goes through eachContext(), whereas the arrow size and the landing gap are set
  // in the current context alone.
  d->eachContext([&](Context& c) {
    c.textHeight = height;
    return true;
  });
  d->overrideFlags |= kOvTextHeight;
}
double OdDbMLeader::textHeight() const { return readImpl(this)->currentContext().textHeight; }

namespace
{
// Maps sides 1 to 4 to left, right, top and bottom. The throw for other values also guards the
// table lookup in setTextAttachmentType().
OdInt16* attachmentField(Context& c, int side)
{
  switch (side) {
    case 1: return &c.textLeftAttachment;
    case 2: return &c.textRightAttachment;
    case 3: return &c.textTopAttachment;
    case 4: return &c.textBottomAttachment;
    default: throw OdError(eInvalidInput);
  }
}
// Has to keep the order of the cases above: side 3 is entry 2, the bit of the top attachment.
const OdUInt32 kAttachmentBits[] = {kOvTextLeft, kOvTextRight, kOvTextTop, kOvTextBottom};
}  // namespace

void OdDbMLeader::setTextAttachmentType(OdInt16 type, int side)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  *attachmentField(d->currentContext(), side) = type;
  // The field lookup has already thrown for a side outside 1 to 4, so the subscript lies between 0
  // and 3 here.
  d->overrideFlags |= kAttachmentBits[side - 1];
}
OdInt16 OdDbMLeader::textAttachmentType(int side) const
{
  return *attachmentField(const_cast<Context&>(readImpl(this)->currentContext()), side);
}

void OdDbMLeader::setTextAttachmentDirection(OdInt16 direction) { writeImpl(this)->attachmentDirection = direction; }
OdInt16 OdDbMLeader::textAttachmentDirection() const { return readImpl(this)->attachmentDirection; }

void OdDbMLeader::setMLeaderStyle(const OdDbObjectId& styleId)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  // Stored before the call because applyStyle() opens the style through this member.
  d->styleId = styleId;
  d->applyStyle(this);
}
OdDbObjectId OdDbMLeader::MLeaderStyle() const { return readImpl(this)->styleId; }

void OdDbMLeader::subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents)
{
  // Gives a new multileader the database's current style. If that is missing, the first entry of
  // the style dictionary is used, and if the dictionary is empty a \"Standard\" style is created
  // in it.
  OdDbEntity::subSetDatabaseDefaults(database, doSubents);
  if (!database) return;
  OdDbObjectId id = database->mleaderstyle();
  if (id.isNull() || id.openObject().isNull()) {
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::castFrom(database->getMLeaderStyleDictionaryId(true).openObject(OdDbObject::kForWrite).get());
    if (dictionary.isNull()) return;
    if (dictionary->numEntries() == 0) {
      OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
      style->setDatabaseDefaults(database);
      id = dictionary->setAt(OD_T("Standard"), style.get());
    } else {
      id = dictionary->newIterator()->objectId();
    }
    // The style found or made becomes the current one, so the next multileader gets it without the
    // search.
    database->setMLeaderstyle(id);
  }
  OdDbMLeaderImpl* d = writeImpl(this);
  d->styleId = id;
  d->applyStyle(this);
}

void OdDbMLeader::setContentType(int kind)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  if (kind == kMLNoContent) d->currentContext().clearContent();
  else d->currentContext().ensureContent(kind);
  d->contentType = d->context.contentKind;
  d->overrideFlags |= kOvContentType;
}
int OdDbMLeader::contentType() const { return readImpl(this)->currentContext().contentKind; }
bool OdDbMLeader::hasContent() const { return contentType() != kMLNoContent; }

void OdDbMLeader::setMText(const OdDbMText* mtext)
{
  if (!mtext) throw OdError(eNullObjectPointer);
  OdDbMLeaderImpl* d = writeImpl(this);
  // Each context visited receives the whole text, including its location, and has its connection
  // points worked out again in the same step.
  d->eachContext([&](Context& c) {
    d->setMTextContent(c, mtext, this);
    return true;
  });
  d->overrideFlags |= kOvDefaultText;
}

OdDbMTextPtr OdDbMLeader::mtext() const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  // The caller gets a separate text object. Changing it does not change the multileader until it
  // is handed to setMText(), and it is null when the content is not text.
  return d->buildMText(d->currentContext(), this);
}

OdResult OdDbMLeader::setTextLocation(const OdGePoint3d& point)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  // Moves the text in the current context only; the records of other scales keep their own
  // locations.
  d->setTextLocation(d->currentContext(), point, this);
  return eOk;
}

OdResult OdDbMLeader::textLocation(OdGePoint3d& point) const
{
  const CMLContent* t = readImpl(this)->currentContext().contentOfKind(kMLTextContent);
  if (!t) throw OdError(eNotApplicable);
  point = t->location;
  return eOk;
}

void OdDbMLeader::setBlockContentId(const OdDbObjectId& blockId)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  // The content has to be of the block kind already, otherwise the call returns without a change.
  // Use setContentType() first.
  if (blockId.isNull() || d->context.contentKind != kMLBlockContent) return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockId.openObject().get());
  if (block.isNull()) throw OdError(eInvalidInput);
  auto* b = static_cast<MLContent_Block*>(d->currentContext().ensureContent(kMLBlockContent));
  d->contentType = d->context.contentKind;
  if (!b) throw OdError(eNotApplicable);
  b->blockId = d->blockContentId = blockId;
  // A zero X scale is taken as a scale not set yet and would flatten the block to nothing, so the
  // whole scale becomes 1.
  if (b->blockScale.sx == 0.0) b->blockScale = OdGeScale3d(1.0, 1.0, 1.0);
  if (b->normal.isZeroLength()) b->normal = OdGeVector3d::kZAxis;
  d->overrideFlags |= kOvBlockContent;
  d->rebuildBlockLabels(blockId);
  // The connection points depend on the width of the block, so they have to be measured again for
  // the new one.
  d->updateConnectionPoints(d->currentContext(), this);
}
OdDbObjectId OdDbMLeader::blockContentId() const { return readImpl(this)->blockContentId; }

OdResult OdDbMLeader::setBlockPosition(const OdGePoint3d& point)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  d->setBlockPosition(d->currentContext(), point, this);
  return eOk;
}

OdResult OdDbMLeader::blockPosition(OdGePoint3d& point) const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  const CMLContent* b = d->currentContext().contentOfKind(kMLBlockContent);
  if (!b || !d->context.hasBlockContent) throw OdError(eNotApplicable);
  point = b->location;
  return eOk;
}

OdGeVector3d OdDbMLeader::normal() const { return readImpl(this)->currentContext().contentPlane.normal(); }

void OdDbMLeader::setPlane(const OdGePlane& plane)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  Context& c = d->currentContext();
  OdGeVector3d n = odMLeaderUnit(c.contentPlane.normal());
  // Keeps the old frame usable when the plane has no normal; the axes built below need a direction
  // to stand on.
  if (n.isZeroLength()) n = OdGeVector3d::kZAxis;
  const OdGeVector3d x = odMLeaderUnit(n.perpVector());
  const OdGeVector3d y = n.crossProduct(x);
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.get(origin, u, v);
  // Maps the old plane's frame, with origin and three axes, onto the new one. It has to be worked
  // out before contentPlane is overwritten at the end, as the old origin and normal go into it.
  const OdGeMatrix3d align =
      OdGeMatrix3d::alignCoordSys(c.contentPlane.pointOnPlane(), x, y, n, origin, odMLeaderUnit(u), odMLeaderUnit(v),
                                  odMLeaderUnit(plane.normal()));
  for (MLLeaderRoot& root : c.roots) {
    root.direction.transformBy(align);
    for (MLLeaderLine& line : root.lines)
      for (OdGePoint3d& vertex : line.vertices) vertex.transformBy(align);
  }
  c.contentPlane = plane;
}

OdResult OdDbMLeader::moveMLeader(const OdGeVector3d& vector, int moveType)
{
  // Type 0 moves the connection points, the content and all vertices. Type 1 leaves the first
  // vertex of each line in place, so of three vertices the second and third move. Type 2 leaves
  // the vertices alone altogether. Other types change nothing and still return eOk.
  OdDbMLeaderImpl* d = writeImpl(this);
  if (moveType < 0 || moveType > 2) return eOk;
  Context& c = d->currentContext();
  for (MLLeaderRoot& root : c.roots) {
    root.connectionPoint += vector;
    if (moveType == 2) continue;
    for (MLLeaderLine& line : root.lines)
      for (unsigned i = moveType == 1 ? 1u : 0u; i < line.vertices.size(); ++i) line.vertices[i] += vector;
  }
  c.basePoint += vector;
  if (c.content && c.content->contentKind == c.contentKind) c.content->location += vector;
  return eOk;
}

namespace
{
// Gives null for a definition that has no label, which the two attribute functions turn into
// eInvalidInput.
const MLBlockLabel* labelOf(const OdDbMLeaderImpl* d, const OdDbObjectId& id)
{
  for (const MLBlockLabel& label : d->blockLabels)
    if (label.attributeDefinitionId == id) return &label;
  return nullptr;
}
}  // namespace

void OdDbMLeaderImpl::copyPropertiesToStyle(OdDbMLeaderStyle* style, OdUInt32 bits) const
{
  // Writes the properties whose bits are set and leaves the others in the style untouched. The two
  // callers pass opposite masks: styleFromEntity() the properties without an override,
  // applyOverridesToStyle() those with one. Values held per context come from the embedded record,
  // not from that of the current scale.
  const OdDbMLeaderAnnotContextImpl& c = context;
  const auto on = [bits](OdUInt32 bit) { return (bits & bit) != 0; };
  if (on(0x1)) style->setLeaderLineType(leaderLineType);
  if (on(0x2)) style->setLeaderLineColor(leaderLineColor);
  if (on(0x4)) style->setLeaderLineTypeId(leaderLinetypeId);
  if (on(0x8)) style->setLeaderLineWeight(leaderLineWeight);
  if (on(0x10)) style->setEnableLanding(enableLanding);
  if (on(0x20)) style->setLandingGap(c.landingGap);
  // Hands on the effective state, by the same rule as OdDbMLeader::enableDogleg(): with a length
  // of 0 the style gets false even if the flag is on.
  if (on(0x40)) style->setEnableDogleg(doglegLength > 0.0 && enableDogleg);
  if (on(0x80)) style->setDoglegLength(doglegLength);
  if (on(0x100)) style->setArrowheadId(arrowheadId);
  if (on(0x200)) style->setArrowheadSize(c.arrowSize);
  if (on(0x400)) style->setContentType(c.contentKind);
  if (on(0x800)) style->setTextStyleId(textStyleId);
  if (on(0x1000)) style->setTextAttachmentType(c.textLeftAttachment, OdDbMLeaderStyle::kLeft);
  if (on(0x2000)) style->setTextAngleType(textAngleType);
  if (on(0x4000)) style->setTextAlignmentType(c.textAlignmentType);
  if (on(0x8000)) style->setTextColor(textColor);
  if (on(0x10000)) style->setTextHeight(c.textHeight);
  if (on(0x20000)) style->setEnableFrameText(enableFrameText);
  // Without text content the cast gives null, and the style keeps its default contents.
  if (on(0x40000))
    if (const MLContent_Text* text = dynamic_cast<const MLContent_Text*>(c.contentOfKind(kMLTextContent)))
      style->setDefaultMTextContents(text->contents);
  if (on(0x80000)) style->setBlockId(blockContentId);
  if (on(0x100000)) style->setBlockColor(blockColor);
  if (on(0x200000)) style->setBlockScale(blockScale);
  if (on(0x400000)) style->setBlockRotation(blockRotation);
  if (on(0x800000)) style->setBlockConnectionType(blockConnectionValue);
  if (on(kOvScale)) style->setScale(scaleFactor);
  if (on(0x2000000)) style->setTextAttachmentType(c.textRightAttachment, OdDbMLeaderStyle::kRight);
  if (on(0x8000000)) style->setTextAttachmentDirection(attachmentDirection);
  if (on(0x10000000)) style->setTextAttachmentType(c.textTopAttachment, OdDbMLeaderStyle::kTop);
  if (on(0x20000000)) style->setTextAttachmentType(c.textBottomAttachment, OdDbMLeaderStyle::kBottom);
  // 0x40000000 (extending to the text) has no style property here.
}

OdDbMLeaderStylePtr OdDbMLeaderImpl::styleFromEntity() const
{
  // The style is created here and not entered in a dictionary. Properties that are overridden on
  // the multileader keep the values the new style was born with.
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
  copyPropertiesToStyle(style.get(), ~overrideFlags);
  return style;
}

OdResult OdDbMLeader::applyOverridesToStyle(OdDbMLeaderStyle* style) const
{
  if (!style) return eNullObjectPointer;
  style->assertWriteEnabled();
  readImpl(this)->copyPropertiesToStyle(style, readImpl(this)->overrideFlags);
  return eOk;
}

OdResult OdDbMLeader::setBasePoint(const OdGePoint3d& point)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  d->context.basePoint = onPlane(d->context.contentPlane, point);
  return eNotImplementedYet;
}

OdResult OdDbMLeader::basePoint(OdGePoint3d& point) const
{
  point = readImpl(this)->currentContext().basePoint;
  return eNotImplementedYet;
}

OdResult OdDbMLeader::copyContextFrom(const OdDbObject* object)
{
  // The cast gives null for a null pointer as well as for another class, and both are ignored with
  // eOk. Just the embedded context is copied.
  const OdDbMLeader* other = dynamic_cast<const OdDbMLeader*>(object);
  if (!other) return eOk;
  writeImpl(this)->context.copyFrom(readImpl(other)->context);
  return eOk;
}

OdResult OdDbMLeader::addToCurrentSpace(OdDbDatabase* database)
{
  if (this->database()) return eNotOpenedForWrite;
  if (!database) throw OdError(eNoDatabase);
  OdDbObjectPtr space = database->getActiveLayoutBTRId().openObject(OdDbObject::kForWrite);
  OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(space.get());
  // The exception names the class that was found, or none if the space did not open at all.
  if (!block) throw OdError_NotThatKindOfClass(space.isNull() ? nullptr : space->isA(), OdDbBlockTableRecord::desc());
  block->appendEntity(this);
  return eOk;
}

OdResult OdDbMLeader::setEnableAnnotationScale(bool enable)
{
  // Keeps the per-scale data in step with the flag: switching off removes the stored data,
  // switching on creates a record for the current scale if there is none yet.
  assertWriteEnabled();
  OdDbContextDataManager* manager = OdDbObjectImpl::getImpl(this)->contextDataManager();
  const OdString scales(kOdDbAnnotationScalesCollection);
  OdDbContextDataSubManager* subManager = odDbAnnotationScalesOf(manager);
  if (manager && !subManager) {
    subManager = new OdDbContextDataSubManager(scales);
    manager->addSubManager(subManager);
  }
  if (subManager && !enable) subManager->removeAll(true);
  // Data that already exists is left as it is, so switching on twice does not add a second record.
  if (subManager && enable && subManager->getDataCount() == 0) {
    OdDbDatabase* db = database();
    if (!db) throw OdError(eNoDatabase);
    OdSmartPtr<OdDbObjectContextManager> contexts = db->objectContextManager();
    OdDbObjectContextCollection* collection = contexts.isNull() ? nullptr : contexts->contextCollection(scales);
    OdDbObjectContextPtr current = collection ? collection->currentContext(this) : OdDbObjectContextPtr();
    if (!current.isNull()) {
      OdDbObjectContextPEPtr pe = odDbObjectContextPE(this);
      OdDbObjectContextDataPtr data = pe->createContextData(this, *current);
      if (!data.isNull()) {
        // The first record is made the default, as there is no other one that could be. If no
        // current scale is found, the flag is still set and no record exists.
        data->setIsDefaultContext(true);
        subManager->addContextData(data.get());
      }
    }
  }
  writeImpl(this)->enableAnnotationScale = enable;
  return eOk;
}

bool OdDbMLeader::enableAnnotationScale() const { return readImpl(this)->enableAnnotationScale; }

double OdDbMLeader::scale() const { return readImpl(this)->currentContext().overallScale; }

void OdDbMLeader::setScale(double scale)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  // One copy answers scale(), the other is what copyPropertiesToStyle() hands to a style. Setting
  // them resizes nothing here.
  d->currentContext().overallScale = scale;
  d->scaleFactor = scale;
  d->overrideFlags |= kOvScale;
}

OdResult OdDbMLeader::getBlockAttributeValue(const OdDbObjectId& attributeDefinitionId, OdDbAttributePtr& attribute) const
{
  // Makes a new attribute from its definition, places it with the stored block transform and gives
  // it the text of the label. The caller's pointer is not assigned until the checks have passed.
  const OdDbMLeaderImpl* d = readImpl(this);
  if (attributeDefinitionId.isNull()) return eInvalidInput;
  const auto* b = static_cast<const MLContent_Block*>(d->context.contentOfKind(kMLBlockContent));
  if (!b) return eNotApplicable;
  const MLBlockLabel* label = labelOf(d, attributeDefinitionId);
  if (!label) return eInvalidInput;
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(attributeDefinitionId.openObject().get());
  if (definition.isNull()) return eInvalidInput;
  OdGeMatrix3d xform;
  for (int i = 0; i < 16; ++i) xform(i / 4, i % 4) = b->blockTransform[i];
  attribute = OdDbAttribute::createObject();
  attribute->setFromDefinition(definition.get(), xform);
  attribute->setTextString(label->labelText);
  return eOk;
}

OdResult OdDbMLeader::setBlockAttributeValue(const OdDbObjectId& attributeDefinitionId, const OdDbAttribute* attribute)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  if (attributeDefinitionId.isNull() || !attribute) return eInvalidInput;
  if (!d->context.contentOfKind(kMLBlockContent)) return eNotApplicable;
  auto* label = const_cast<MLBlockLabel*>(labelOf(d, attributeDefinitionId));
  if (!label) return eInvalidInput;
  // Just the text is taken over. Place and format are derived from the definition again whenever
  // the attribute is asked for.
  label->labelText = attribute->textString();
  return eOk;
}

OdResult OdDbMLeader::connectionPoint(const OdGeVector3d& direction, OdGePoint3d& point) const
{
  // Looks for the first root with the given direction and returns its connection point moved on by
  // the entity's dogleg length, not by the root's own landing distance. Without a match the point
  // keeps the origin it is preset to.
  const OdDbMLeaderImpl* d = readImpl(this);
  const Context& c = d->currentContext();
  if (c.roots.empty()) return eNotApplicable;
  point = OdGePoint3d::kOrigin;
  for (const MLLeaderRoot& root : c.roots)
    if (root.direction.isEqualTo(direction)) {
      point = root.connectionPoint + root.direction * d->doglegLength;
      break;
    }
  return eOk;
}

OdResult OdDbMLeader::addLeader(int& leaderIndex)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  d->addLeader(d->currentContext(), leaderIndex);
  return eOk;
}

OdResult OdDbMLeader::addLeaderLine(const OdGePoint3d& point, int& lineIndex)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  lineIndex = d->addLeaderLine(d->currentContext(), point, this);
  return eOk;
}

OdResult OdDbMLeader::addLeaderLine(int leaderIndex, int& lineIndex)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  Context& c = d->currentContext();
  if (leaderIndex < 0 || unsigned(leaderIndex) > c.roots.size()) return eInvalidInput;
  MLLeaderRoot& root = rootAt(c, leaderIndex);
  // The line begins without vertices; addFirstVertex() or addLastVertex() supply them. Its index
  // is unique over all roots, not just within this leader.
  MLLeaderLine line;
  line.lineIndex = d->nextLineIndex();
  line.rootIndex = leaderIndex;
  line.landingAtCreation = root.landingDistance;
  root.lines.push_back(line);
  lineIndex = line.lineIndex;
  return eOk;
}

void OdDbMLeader::removeLeader(int leaderIndex)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  d->removeLeaderRoot(d->currentContext(), leaderIndex);
}

void OdDbMLeader::removeLeaderLine(int lineIndex)
{
  // The argument is tried as a stored line index first and as a position after that. With the
  // stored indexes 0 and 2, the argument 1 matches no index and so removes the line at position 1,
  // the one with index 2.
  OdDbMLeaderImpl* d = writeImpl(this);
  Context& c = d->currentContext();
  int rootPosition = -1;
  MLLeaderLine* line = d->lineByIndex(lineIndex, &rootPosition);
  if (!line) {
    // Throws when the position does not exist either, so from here on there is a line, and
    // comparing addresses finds the root that holds it.
    line = &linePositioned(d, lineIndex);
    for (size_t r = 0; r < c.roots.size() && rootPosition < 0; ++r)
      for (const MLLeaderLine& l : c.roots[r].lines)
        if (&l == line) rootPosition = int(r);
  }
  MLLeaderRoot& root = c.roots[size_t(rootPosition)];
  // The distance from the start of the list gives the element to erase; the pointer must not be
  // used after this.
  root.lines.erase(root.lines.begin() + (line - root.lines.data()));
  // A root does not outlive its last line here. The roots behind it then move up by one place.
  if (root.lines.empty()) d->removeLeaderRoot(c, rootPosition);
}

int OdDbMLeader::numLeaders() const { return int(readImpl(this)->currentContext().roots.size()); }

void OdDbMLeader::getLeaderIndexes(OdIntArray& indexes) const
{
  indexes.clear();
  // Leader indexes are simply the places in the root list, 0 up to the count less one, so they
  // shift when a root is removed.
  for (size_t r = 0; r < readImpl(this)->currentContext().roots.size(); ++r) indexes.append(int(r));
}

int OdDbMLeader::leaderIndexOfLine(int lineIndex) const
{
  int position = -1;
  if (!const_cast<OdDbMLeaderImpl*>(readImpl(this))->lineByIndex(lineIndex, &position))
    throw OdError_InvalidIndex();
  return position;
}

void OdDbMLeader::getLeaderLineIndexes(OdIntArray& indexes) const
{
  // Lists the stored indexes in root order, which may have gaps or be unsorted. They suit the
  // vertex functions, whereas the per-line overrides further down expect positions.
  indexes.clear();
  for (const MLLeaderRoot& root : readImpl(this)->currentContext().roots)
    for (const MLLeaderLine& line : root.lines) indexes.append(line.lineIndex);
}

namespace
{
// Finds a line by its stored index and runs the function on it, or returns eInvalidIndex. Readers
// and writers share it by casting const away, and it does not ask for write access, so each writer
// has to call assertWriteEnabled() beforehand.
template <class Fn>
OdResult onLine(const OdDbMLeader* leader, int lineIndex, Fn fn)
{
  MLLeaderLine* line = const_cast<OdDbMLeaderImpl*>(readImpl(leader))->lineByIndex(lineIndex);
  if (!line) return eInvalidIndex;
  return fn(*line);
}
}  // namespace

OdResult OdDbMLeader::addFirstVertex(int lineIndex, const OdGePoint3d& point)
{
  assertWriteEnabled();
  // The new vertex is dropped onto the content plane first, so that the leader stays flat with its
  // content.
  const OdGePoint3d p = onPlane(implOf(this)->currentContext().contentPlane, point);
  return onLine(this, lineIndex, [&](MLLeaderLine& line) {
    line.vertices.insertAt(0, p);
    return eOk;
  });
}

OdResult OdDbMLeader::addLastVertex(int lineIndex, const OdGePoint3d& point)
{
  assertWriteEnabled();
  const OdGePoint3d p = onPlane(implOf(this)->currentContext().contentPlane, point);
  return onLine(this, lineIndex, [&](MLLeaderLine& line) {
    line.vertices.append(p);
    return eOk;
  });
}

OdResult OdDbMLeader::removeFirstVertex(int lineIndex)
{
  assertWriteEnabled();
  // Looks the line up directly instead of using onLine(), since the line itself may be removed
  // below and must not be touched after that.
  MLLeaderLine* line = implOf(this)->lineByIndex(lineIndex);
  if (!line) return eInvalidIndex;
  if (line->vertices.isEmpty()) return eOk;
  line->vertices.removeAt(0);
  // A line that loses its last vertex is removed, and its root too if this was the root's only
  // line. Indexes of leaders may therefore change through this call.
  if (line->vertices.isEmpty()) removeLeaderLine(lineIndex);
  return eOk;
}

OdResult OdDbMLeader::getFirstVertex(int lineIndex, OdGePoint3d& point) const
{
  return onLine(this, lineIndex, [&](MLLeaderLine& line) {
    if (line.vertices.isEmpty()) return eInvalidVertexIndex;
    point = line.vertices.first();
    return eOk;
  });
}

OdResult OdDbMLeader::setFirstVertex(int lineIndex, const OdGePoint3d& point)
{
  assertWriteEnabled();
  return onLine(this, lineIndex, [&](MLLeaderLine& line) {
    if (line.vertices.isEmpty()) return eInvalidVertexIndex;
    line.vertices.first() = point;
    return eOk;
  });
}

OdResult OdDbMLeader::getLastVertex(int lineIndex, OdGePoint3d& point) const
{
  return onLine(this, lineIndex, [&](MLLeaderLine& line) {
    if (line.vertices.isEmpty()) return eInvalidVertexIndex;
    point = line.vertices.last();
    return eOk;
  });
}

OdResult OdDbMLeader::setLastVertex(int lineIndex, const OdGePoint3d& point)
{
  assertWriteEnabled();
  return onLine(this, lineIndex, [&](MLLeaderLine& line) {
    if (line.vertices.isEmpty()) return eInvalidVertexIndex;
    line.vertices.last() = point;
    return eOk;
  });
}

OdResult OdDbMLeader::numVertices(int lineIndex, int& count) const
{
  return onLine(this, lineIndex, [&](MLLeaderLine& line) {
    // Counts the end of the landing as one more vertex after the stored ones. Three stored
    // vertices give 4, and getVertex() accepts index 3 for that end.
    count = int(line.vertices.size()) + 1;
    return eOk;
  });
}

OdResult OdDbMLeader::setVertex(int lineIndex, int vertexIndex, const OdGePoint3d& point)
{
  assertWriteEnabled();
  return onLine(this, lineIndex, [&](MLLeaderLine& line) {
    // Only stored vertices can be set; the last one that numVertices() counts is calculated and
    // has no place to write to.
    if (vertexIndex < 0 || unsigned(vertexIndex) >= line.vertices.size()) return eInvalidVertexIndex;
    line.vertices[unsigned(vertexIndex)] = point;
    return eOk;
  });
}

void OdDbMLeader::getVertex(int lineIndex, int vertexIndex, OdGePoint3d& point) const
{
  int rootPosition = 0;
  OdDbMLeaderImpl* d = const_cast<OdDbMLeaderImpl*>(readImpl(this));
  const MLLeaderLine* line = d->lineByIndex(lineIndex, &rootPosition);
  if (!line) throw OdError(eInvalidIndex);
  // An index equal to the number of stored vertices is valid here and stands for the calculated
  // end of the landing.
  if (vertexIndex < 0 || unsigned(vertexIndex) > line->vertices.size()) throw OdError(eInvalidVertexIndex);
  if (unsigned(vertexIndex) < line->vertices.size()) {
    point = line->vertices[unsigned(vertexIndex)];
    return;
  }
  const MLLeaderRoot& root = d->currentContext().roots[size_t(rootPosition)];
  // With a connection point of (7,0,0), direction (1,0,0) and a landing of 2 when the line was
  // made, the end is (9,0,0).
  point = root.connectionPoint + root.direction * line->landingAtCreation;
}

void OdDbMLeader::setDoglegDirection(int leaderIndex, const OdGeVector3d& direction)
{
  // The vector is stored as given. Its length is multiplied into the landing distance wherever the
  // end is worked out, so a unit vector is needed for true lengths.
  rootAt(writeImpl(this)->currentContext(), leaderIndex).direction = direction;
}

OdGeVector3d OdDbMLeader::doglegDirection(int leaderIndex) const
{
  return rootAt(const_cast<Context&>(readImpl(this)->currentContext()), leaderIndex).direction;
}

void OdDbMLeader::setDoglegLength(int leaderIndex, double length)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  MLLeaderRoot& root = rootAt(d->currentContext(), leaderIndex);
  // The far end of the landing stays where it is and the connection point gives way. With
  // connection x = 7, direction (1,0,0) and distance 2 the end is at 9; a new length of 3 moves
  // the connection point to 6. A root without a direction keeps its values.
  if (root.direction.length() > 0.0) {
    const OdGePoint3d end = root.connectionPoint + root.direction * root.landingDistance;
    root.landingDistance = length;
    root.connectionPoint = end - odMLeaderUnit(root.direction) * length;
  }
  d->overrideFlags |= kOvDoglegLength;
}

double OdDbMLeader::doglegLength(int leaderIndex) const
{
  const Context& c = readImpl(this)->currentContext();
  if (leaderIndex < 0 || unsigned(leaderIndex) > c.roots.size()) throw OdError(eInvalidInput);
  return rootAt(const_cast<Context&>(c), leaderIndex).landingDistance;
}

// ---- per-line overrides ---------------------------------------------------------------------

namespace
{
// A cleared bit makes the getters fall back to the value of the whole multileader. The value
// stored in the line stays there but is no longer looked at.
void setLineBit(MLLeaderLine& line, OdInt32 bit, bool set)
{
  if (set) line.overrideFlags |= bit;
  else line.overrideFlags &= ~bit;
}
}  // namespace

void OdDbMLeader::setLeaderLineType(int position, int type)
{
  MLLeaderLine& line = linePositioned(writeImpl(this), position);
  line.leaderLineType = OdInt16(type);
  setLineBit(line, kMLLineType, type != 1);
}
int OdDbMLeader::leaderLineType(int position) const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  const MLLeaderLine& line = linePositioned(d, position);
  return (line.overrideFlags & kMLLineType) ? line.leaderLineType : d->leaderLineType;
}

void OdDbMLeader::setLeaderLineColor(int position, const OdCmColor& color)
{
  MLLeaderLine& line = linePositioned(writeImpl(this), position);
  line.lineColor = color;
  // A ByBlock colour clears the override, so passing one is the way to give the line back to the
  // multileader's colour.
  setLineBit(line, kMLLineColor, !odMLeaderIsByBlock(color));
}
OdCmColor OdDbMLeader::leaderLineColor(int position) const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  const MLLeaderLine& line = linePositioned(d, position);
  return (line.overrideFlags & kMLLineColor) ? line.lineColor : d->leaderLineColor;
}

void OdDbMLeader::setLeaderLineTypeId(int position, const OdDbObjectId& linetypeId)
{
  MLLeaderLine& line = linePositioned(writeImpl(this), position);
  line.linetypeId = linetypeId;
  // A null id ends the override and the line follows the multileader's linetype again.
  setLineBit(line, kMLLinetype, !linetypeId.isNull());
}
OdDbObjectId OdDbMLeader::leaderLineTypeId(int position) const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  const MLLeaderLine& line = linePositioned(d, position);
  return (line.overrideFlags & kMLLinetype) ? line.linetypeId : d->leaderLinetypeId;
}

void OdDbMLeader::setLeaderLineWeight(int position, OdInt32 weight)
{
  MLLeaderLine& line = linePositioned(writeImpl(this), position);
  line.lineWeight = weight;
  // The weight -2 ends the override; other weights, 0 included, set it.
  setLineBit(line, kMLLineWeight, weight != -2);
}
OdInt32 OdDbMLeader::leaderLineWeight(int position) const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  const MLLeaderLine& line = linePositioned(d, position);
  return (line.overrideFlags & kMLLineWeight) ? line.lineWeight : d->leaderLineWeight;
}

void OdDbMLeader::setArrowSize(int position, double size)
{
  MLLeaderLine& line = linePositioned(writeImpl(this), position);
  line.arrowSize = size;
  // A size of 0 ends the override. The getter then answers with the size kept on the entity, not
  // with the one in the current context.
  setLineBit(line, kMLLineArrowSize, size != 0.0);
}
double OdDbMLeader::arrowSize(int position) const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  const MLLeaderLine& line = linePositioned(d, position);
  return (line.overrideFlags & kMLLineArrowSize) ? line.arrowSize : d->arrowSize;
}

void OdDbMLeader::setArrowSymbolId(int position, const OdDbObjectId& arrowheadId)
{
  assertWriteEnabled();
  // A null id is refused, unlike in the linetype setter, so this override can be set here but not
  // taken back.
  if (arrowheadId.isNull() || arrowheadId.openObject().isNull()) throw OdError(eInvalidInput);
  MLLeaderLine& line = linePositioned(writeImpl(this), position);
  line.arrowheadId = arrowheadId;
  line.overrideFlags |= kMLLineArrowhead;
}
OdDbObjectId OdDbMLeader::arrowSymbolId(int position) const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  const MLLeaderLine& line = linePositioned(d, position);
  return (line.overrideFlags & kMLLineArrowhead) ? line.arrowheadId : d->arrowheadId;
}

// ---- audit ---------------------------------------------------------------------------------

namespace
{
// Writes the handle in upper case hexadecimal within brackets, so handle 47 becomes (2F).
OdString handleText(const OdDbObjectId& id)
{
  OdString text;
  text.format(OD_T("(%llX)"), static_cast<unsigned long long>(OdUInt64(id.getHandle())));
  return text;
}
}  // namespace

void OdDbMLeader::audit(OdDbAuditInfo* info)
{
  // Checks the linetype, the style and the block in turn. Each fault is reported whether or not
  // fixing is on, and the report comes before the repair so that it still shows the old id.
  OdDbEntity::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbMLeaderImpl* d = implOf(this);
  OdDbDatabase* db = database();
  auto report = [&](const OdString& what, const OdString& value, const OdString& action) {
    OdDbAccess::auditPrintError(info, this, what, value, action);
    OdDbAccess::auditErrorsFound(info, 1);
  };
  if (OdDbLinetypeTableRecord::castFrom(d->leaderLinetypeId.openObject().get()).isNull()) {
    report(odDbFormatMessage(eLineTypeId, handleText(d->leaderLinetypeId).c_str()), odDbFormatMessage(eInvalid),
           odDbFormatMessage(eSetToDefaultLineType, OD_T("ByLayer")));
    // The replacement ids come from the database, so without one the fault is only reported. The
    // repair of the block further down sets a null id and needs no database.
    if (fix && db) {
      assertWriteEnabled();
      d->leaderLinetypeId = db->getLinetypeByLayerId();
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  }
  if (OdDbMLeaderStyle::castFrom(d->styleId.openObject().get()).isNull()) {
    OdString what;
    what.format(OD_T("MLeaderStyle Id %ls"), handleText(d->styleId).c_str());
    report(what, odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToDefault));
    if (fix && db) {
      assertWriteEnabled();
      // The drawing's current style ("Standard" made when it has none); the multileader keeps
      // its own values, marked as overrides, so that it looks as before.
      const OdUInt32 flags = d->overrideFlags;
      // Kept so that the old id can be put back if neither a current style nor a new one can be
      // had.
      const OdDbObjectId kept = d->styleId;
      d->styleId = OdDbObjectId();
      OdDbObjectId id = db->mleaderstyle();
      if (OdDbMLeaderStyle::castFrom(id.openObject().get()).isNull()) {
        OdDbDictionaryPtr dictionary =
            OdDbDictionary::castFrom(db->getMLeaderStyleDictionaryId(true).openObject(OdDbObject::kForWrite).get());
        OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
        style->setDatabaseDefaults(db);
        id = dictionary.isNull() ? OdDbObjectId() : dictionary->setAt(OD_T("Standard"), style.get());
      }
      d->styleId = id.isNull() ? kept : id;
      // Turns on bits 0 to 30 and leaves bit 31 as it was. With these bits on,
      // applyOverridesToStyle() treats the present values as the multileader's own.
      d->overrideFlags = flags | 0x7FFFFFFF;
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  }
  auto* block = static_cast<MLContent_Block*>(d->context.contentOfKind(kMLBlockContent));
  // A null block id is no fault. The repair sets exactly that, so a second audit finds nothing
  // more to report here.
  if (block && !block->blockId.isNull() && OdDbBlockTableRecord::castFrom(block->blockId.openObject().get()).isNull()) {
    OdString what;
    what.format(OD_T("Block Id %ls"), handleText(block->blockId).c_str());
    report(what, odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToNull));
    if (fix) {
      assertWriteEnabled();
      block->blockId = OdDbObjectId();
      d->blockContentId = OdDbObjectId();
      OdDbAccess::auditErrorsFixed(info, 1);
    }
  }
}

// ---- close and transform --------------------------------------------------------------------

void OdDbMLeader::subClose()
{
  // Both conditions are read before the base class closes the entity, as closing may reset the
  // state they ask for.
  const bool first = isNewObject() && isWriteEnabled() && !objectId().isNull();
  // Undoing, erased entities and entities filled by a copy are left out, so their stored
  // connection points stay as they are.
  const bool changed = isWriteEnabled() && !objectId().isNull() && isModifiedGraphics() && !isUndoing() &&
                       !isErased() && !implOf(this)->flag(kOdDbImplFilledByCopy);
  OdDbEntity::subClose();
  // While the drawing is being read, the stored points are kept: the text style or block needed
  // for measuring may not be there yet.
  if (databaseLoading(this)) return;
  if (first) stampMLeaderVersion(this);
  if (first || changed) {
    OdDbMLeaderImpl* d = implOf(this);
    // Setters such as those for the gap and the dogleg length leave the connection points behind;
    // this call brings those of the current context up to date.
    d->updateConnectionPoints(d->currentContext(), this);
  }
}

OdResult OdDbMLeader::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  assertReadEnabled();
  // A single text height and landing distance cannot follow unequal scaling or shear, so such a
  // matrix is refused before a copy is made.
  if (!xform.isUniformlyScaledOrthogonal()) return eExplodeBeforeTransform;
  OdDbMLeaderPtr made = OdDbMLeader::castFrom(clone().get());
  if (made.isNull()) throw OdError(eNotThatKindOfClass);
  // The transform is applied to the clone, and this object stays unchanged. The copy is handed out
  // together with the result, so the caller has to look at the result before relying on it.
  const OdResult result = implOf(made.get())->transformContexts(xform);
  copy = made;
  return result;
}

OdResult OdDbMLeader::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbMLeaderImpl* d = writeImpl(this);
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  const OdResult result = d->transformContexts(xform);
  // The extended data can hold points and distances of its own, which have to move along with the
  // entity.
  xDataTransformBy(xform);
  return result;
}
