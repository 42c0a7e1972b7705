// OdDbMLeader in older releases: R14 and older get a block reference of its drawn geometry;
// 2000 to 2007 keep what their record lacks in the round-trip xrecord, in sections headed by a
// 102 name, and draw a vertical text attachment as a horizontal one; the load takes it back.
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/dimensions/multileader/OdDbMLeaderImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbSaveLosses.h"
#include "runtime/OdRxClass.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "runtime/OdError.h"

namespace
{
const OdChar k2012Section[] = u"ACAD_ROUNDTRIP_2012_MLEADER";
const OdChar k2010Section[] = u"ACAD_ROUNDTRIP_2010_MLEADER";
const OdChar kContextSection[] = u"ROUNDTRIP_MLCONTEXT";

// The text's corners (top left, top right, bottom left, bottom right), its unit x and y
// edges and its width: false without a text or its corners.
struct TextBox
{
  OdGePoint3d p0, p2;
  OdGeVector3d x, y;
  double length = 0.0;
  double height = 0.0;
  double gap = 0.0;
};

bool textBoxOf(const OdDbMLeaderImpl& d, const OdDbMLeaderAnnotContextImpl& c, const OdDbEntity* owner, TextBox& box)
{
  OdDbMTextPtr text = d.buildMText(c, owner);
  if (text.isNull()) return false;
  OdGePoint3dArray p;
  text->getBoundingPoints(p);
  if (p.size() < 4) return false;
  box.p0 = p[0];
  box.p2 = p[2];
  box.x = p[1] - p[0];
  box.y = p[2] - p[0];
  box.length = box.x.length();
  box.x = odMLeaderUnit(box.x);
  box.y = odMLeaderUnit(box.y);
  box.height = c.textHeight;
  box.gap = 0.1 * c.textHeight;
  return true;
}

// True when a root's connection point lies strictly nearer the bottom edge's middle than the
// top edge's.
bool rootNearerBottom(const OdDbMLeaderAnnotContextImpl& c, const TextBox& box)
{
  const OdGePoint3d top = box.p0 + box.x * (box.length / 2.0);
  const OdGePoint3d bottom = box.p2 + box.x * (box.length / 2.0);
  for (const MLLeaderRoot& root : c.roots)
    if (root.connectionPoint.distanceTo(bottom) < root.connectionPoint.distanceTo(top)) return true;
  return false;
}

// The line at the position, counting every line of every root in order; null beyond.
MLLeaderLine* lineAt(OdDbMLeaderAnnotContextImpl& c, int position)
{
  for (MLLeaderRoot& root : c.roots) {
    if (position >= 0 && size_t(position) < root.lines.size()) return &root.lines[size_t(position)];
    position -= int(root.lines.size());
  }
  return nullptr;
}

bool isSection(const OdResBufPtr& item) { return !item.isNull() && item->restype() == 102; }
}  // namespace

void OdDbMLeaderImpl::convertToHorizontal(OdDbMLeaderAnnotContextImpl& c, const OdDbEntity* owner)
{
  for (MLLeaderRoot& root : c.roots) {
    root.connectionPoint += root.direction * root.landingDistance;
    root.landingDistance = 0.0;
  }
  TextBox box;
  const bool hasBox = textBoxOf(*this, c, owner, box);
  c.textLeftAttachment = c.textBottomAttachment == 10 ? 5 : 4;
  if (c.textTopAttachment == 10) c.textRightAttachment = hasBox && rootNearerBottom(c, box) ? 0 : 6;
  else c.textRightAttachment = 0;
  overrideFlags |= kOvTextLeft | kOvTextRight;
  doglegLength = 0.0;
  if (hasBox && (c.textTopAttachment == 10 || c.textBottomAttachment == 10)) {
    c.contentBasePoint -= box.x * (box.length / 2.0 + c.landingGap);
    if (c.textRightAttachment == 6) c.contentBasePoint -= box.y * (2.0 * box.gap + box.height);
  }
}

void OdDbMLeaderImpl::convertFromHorizontal(OdDbMLeaderAnnotContextImpl& c, const OdDbEntity* owner)
{
  TextBox box;
  if ((c.textTopAttachment == 10 || c.textBottomAttachment == 10) && textBoxOf(*this, c, owner, box)) {
    c.contentBasePoint += box.x * (box.length / 2.0 + c.landingGap);
    if (c.textTopAttachment == 10 && !rootNearerBottom(c, box)) c.contentBasePoint += box.y * (2.0 * box.gap + box.height);
  }
  for (MLLeaderRoot& root : c.roots) root.connectionPoint -= root.direction * root.landingDistance;
}

void OdDbMLeaderImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  auto* entity = static_cast<OdDbEntity*>(object);
  // One block reference stands for each multileader, whatever it draws; its text as the
  // single-line texts it lays out, so that a drawing whose multiline texts were made texts
  // before the save gets none back from its multileaders.
  // The multileader itself is not in the file: the save says so, per class with its count.
  if (version <= kDbRelease14) {
    if (!object->isErased()) {
      odDbNoteSaveLoss(object->database(), object->isA()->getDxfClassName(),
                       OdString(u"the release has no multileader; a block reference of its graphics stands for each"));
      odDbExplodeToAnonymousBlock(entity, version, true, kOdDbStandInAlwaysBlock | kOdDbStandInSingleLineTexts);
    }
    return;
  }
  if (version > kDbRelease2010 || !OdDbAccess::saveRoundTrip(object->database())) {
    setFlag(kOdDbImplGraphicsModified, false);
    return;
  }
  OdDbRoundTripChain runs;
  if (extendToText) {
    runs.text(102, k2012Section);
    runs.add(295)->setBool(true);
  }
  if (version <= kDbRelease2007) {
    OdDbMLeaderAnnotContextImpl& c = context;
    // The 2010 section keeps the values from before the conversion below: read after the
    // context section, it must give the load the multileader's own values back.
    const OdInt16 left = c.textLeftAttachment, right = c.textRightAttachment;
    const double ownDogleg = doglegLength;
    if (!c.roots.empty() && c.roots[0].attachmentDirection != 0) {
      runs.text(102, kContextSection);
      runs.int16(272, c.roots[0].attachmentDirection);
      runs.int16(174, c.textLeftAttachment);
      runs.int16(175, c.textRightAttachment);
      if (c.textTopAttachment != 9) runs.int16(273, c.textTopAttachment);
      if (c.textBottomAttachment != 9) runs.int16(274, c.textBottomAttachment);
      for (size_t r = 0; r < c.roots.size(); ++r) {
        runs.add(91)->setInt32(OdInt32(r));
        runs.real(40, c.roots[r].landingDistance);
      }
      if (!object->isWriteEnabled()) object->upgradeOpen();
      convertToHorizontal(c, entity);
    }
    int section = 0, position = 0;
    for (const MLLeaderRoot& root : c.roots)
      for (const MLLeaderLine& line : root.lines) {
        const int at = position++;
        if (line.overrideFlags == 0) continue;
        runs.text(102, OdString(OD_T("Leaderline")) + OdString(std::to_string(section++).c_str()));
        runs.add(91)->setInt32(at);
        if (line.overrideFlags & kMLLineType) runs.int16(170, line.leaderLineType);
        if (line.overrideFlags & kMLLineColor) runs.add(92)->setInt32(OdInt32(line.lineColor.color()));
        if (line.overrideFlags & kMLLinetype) runs.id(340, line.linetypeId);
        if (line.overrideFlags & kMLLineWeight) runs.int16(171, line.lineWeight);
        if (line.overrideFlags & kMLLineArrowSize) runs.real(40, line.arrowSize);
        if (line.overrideFlags & kMLLineArrowhead) runs.id(341, line.arrowheadId);
        runs.add(93)->setInt32(line.overrideFlags);
      }
    // The 2010 section, only when something follows its name.
    const bool vertical = attachmentDirection != 0;
    if (vertical || c.textBottomAttachment != 9 || c.textTopAttachment != 9) {
      runs.text(102, k2010Section);
      if (vertical) {
        runs.int16(272, attachmentDirection);
        runs.int16(173, left);
        runs.int16(174, right);
        runs.real(41, ownDogleg);
      }
      if (c.textBottomAttachment != 9) runs.int16(273, c.textBottomAttachment);
      if (c.textTopAttachment != 9) runs.int16(274, c.textTopAttachment);
    }
  }
  if (!runs.head().isNull()) {
    if (!object->isWriteEnabled()) object->upgradeOpen();
    odDbAppendRoundTrip(object, runs);
  }
  setFlag(kOdDbImplGraphicsModified, false);
}

void OdDbMLeaderImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  if (!object->isWriteEnabled()) object->upgradeOpen();
  stampMLeaderVersion(object);
  setFlag(kOdDbImplGraphicsModified, false);
  if (!object->extensionDictionary().isNull() &&
      OdDbDictionary::castFrom(object->extensionDictionary().openObject().get()).isNull())
    throw OdError(eNotThatKindOfClass);
  OdDbDictionaryPtr dictionary;
  OdSmartPtr<OdDbXrecord> xrecord;
  if (!odDbOpenRoundTrip(object, dictionary, xrecord)) return;
  OdDbDatabase* db = object->database();
  OdDbMLeaderAnnotContextImpl& c = context;
  OdResBufPtr item = xrecord->rbChain();
  while (isSection(item)) {
    const OdString name = item->getString();
    item = item->next();
    const OdChar first = name.isEmpty() ? OdChar(0) : name[0];
    if (first == u'A' && name == OdString(k2010Section)) {
      for (; !item.isNull() && !isSection(item); item = item->next()) switch (item->restype()) {
          case 41: doglegLength = item->getDouble(); break;
          case 173: c.textLeftAttachment = item->getInt16(); break;
          case 174: c.textRightAttachment = item->getInt16(); break;
          case 272: attachmentDirection = item->getInt16(); break;
          case 273: c.textBottomAttachment = item->getInt16(); break;
          case 274: c.textTopAttachment = item->getInt16(); break;
          default: break;
        }
    } else if (first == u'A' && name == OdString(k2012Section)) {
      for (; !item.isNull() && !isSection(item); item = item->next())
        if (item->restype() == 295) extendToText = item->getBool();
    } else if (first == u'A') {
      // A section of a later release: left for it, with the whole record.
      return;
    } else if (first == u'L' && name.left(10) == OdString(OD_T("Leaderline"))) {
      MLLeaderLine* line = !item.isNull() && item->restype() == 91 ? lineAt(c, item->getInt32()) : nullptr;
      if (!line) {
        item = OdResBufPtr();
        break;
      }
      for (item = item->next(); !item.isNull() && !isSection(item); item = item->next()) switch (item->restype()) {
          case 40: line->arrowSize = item->getDouble(); break;
          case 92: line->lineColor.setColor(OdUInt32(item->getInt32())); break;
          case 93: line->overrideFlags = item->getInt32(); break;
          case 170: line->leaderLineType = item->getInt16(); break;
          case 171: line->lineWeight = item->getInt16(); break;
          case 340: line->linetypeId = item->getObjectId(db); break;
          case 341: line->arrowheadId = item->getObjectId(db); break;
          default: break;
        }
    } else if (first == u'R' && name == OdString(kContextSection)) {
      OdInt32 at = 0;
      for (; !item.isNull() && !isSection(item); item = item->next()) switch (item->restype()) {
          case 91: at = item->getInt32(); break;
          case 40:
            if (at >= 0 && size_t(at) < c.roots.size()) c.roots[size_t(at)].landingDistance = item->getDouble();
            break;
          case 174: c.textLeftAttachment = item->getInt16(); break;
          case 175: c.textRightAttachment = item->getInt16(); break;
          case 272:
            for (MLLeaderRoot& root : c.roots) root.attachmentDirection = item->getInt16();
            break;
          case 273: c.textTopAttachment = item->getInt16(); break;
          case 274: c.textBottomAttachment = item->getInt16(); break;
          default: break;
        }
      convertFromHorizontal(c, static_cast<OdDbEntity*>(object));
    } else {
      // Another section: skipped with its items.
      while (!item.isNull() && !isSection(item)) item = item->next();
    }
  }
  odDbStoreRoundTripRest(object, dictionary, xrecord, OdResBufPtr());
}
