// Text converters: attributes of block references to single-line texts, multiline texts to
// the single-line texts that draw them (with a text style per font switched to inline), and
// justified texts placed anew.
#include <cmath>
#include <vector>

#include "commands/presave/block_walk.h"
#include "commands/presave/converters/xdata_chain.h"
#include "commands/presave/presave_converters.h"
#include "commands/presave/presave_pass.h"
#include "database/blocks/MTextFragment.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArcAlignedText.h"
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "runtime/OdError.h"

namespace {
// One laid-out run of a multiline text, kept until the texts it became are matched to it.
struct FragmentRecord
{
  double x = 0, y = 0;
  OdString font;      // shape-font file, empty for a TrueType face
  OdString trueType;  // the face's file: from the settings, else the face name and ".TTF"
  OdString face;
  OdString text;  // trailing blanks removed
};

// The fragments of every multiline text handled in one run of the MText converter.
struct FragmentTable
{
  std::vector<FragmentRecord> records;
  OdString (*trueTypeFile)(const OdString& face) = nullptr;
};

OdString cut255(const OdString& text) { return text.getLength() > 255 ? text.left(255) : text; }

int collectMTextFragment(MTextFragment* fragment, void* user)
{
  FragmentTable& table = *static_cast<FragmentTable*>(user);
  FragmentRecord record;
  OdString text = fragment->text;
  int length = text.getLength();
  while (length > 0 && text[length - 1] == ' ') --length;
  record.text = text.left(length);
  record.x = fragment->location.x;
  record.y = fragment->location.y;
  record.font = cut255(fragment->font);
  if (record.font.isEmpty()) record.face = cut255(fragment->typeface);
  if (!record.face.isEmpty()) {
    OdString file = table.trueTypeFile ? table.trueTypeFile(record.face) : OdString();
    if (file.isEmpty()) {
      file = record.face;
      file.replace(OdChar(' '), OdChar('_'));
      file += u".TTF";
    }
    record.trueType = cut255(file);
  }
  table.records.push_back(record);
  return 1;
}

// A backslash, not itself escaped, followed by "f" or "F".
bool hasFontChangeCode(const OdString& contents)
{
  const int n = contents.getLength();
  for (int i = 0; i + 1 < n; ++i) {
    if (contents[i] != '\\') continue;
    if (contents[i + 1] == 'f' || contents[i + 1] == 'F') return true;
    ++i;  // "\\" is an escaped backslash
  }
  return false;
}

OdString baseName(const OdString& path)
{
  int start = 0;
  for (int i = 0; i < path.getLength(); ++i)
    if (path[i] == '/' || path[i] == '\\') start = i + 1;
  OdString name = path.mid(start);
  const int dot = name.reverseFind(OdChar('.'));
  return dot > 0 ? name.left(dot) : name;
}

// The first text style whose name equals the name ignoring case.
OdDbObjectId findTextStyle(OdDbDatabase* database, const OdString& name)
{
  OdDbObjectId found;
  walk_table_records(
      database->getTextStyleTableId(),
      [&](OdDbObject* object) {
        OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::castFrom(object);
        if (found.isNull() && !style.isNull() && style->getName().compareNoCase(name) == 0)
          found = object->objectId();
      },
      OdDbObject::kForRead);
  return found;
}

// Each text an MText with inline font changes became gets a style "<style>_embedded_<font>"
// of the font its fragment used, unless its own style draws with that font already.
void assignEmbeddedFontStyles(OdDbDatabase* database, const OdArray<OdDbObjectId>& ids,
                              const FragmentTable& table)
{
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObjectOrThrow(OdDbObject::kForWrite);
    OdDbTextPtr text = OdDbText::castFrom(object.get());
    if (text.isNull()) continue;
    OdDbTextStyleTableRecordPtr style =
        OdDbTextStyleTableRecord::castFrom(text->textStyle().openObjectOrThrow(OdDbObject::kForRead).get());
    if (style.isNull()) continue;
    const OdString string = text->textString();
    const OdGePoint3d position = text->position();
    const FragmentRecord* match = nullptr;
    for (const FragmentRecord& record : table.records)
      if (record.text == string && std::fabs(record.x - position.x) < 1e-6 &&
          std::fabs(record.y - position.y) < 1e-6) {
        match = &record;
        break;
      }
    // A run whose font has no name (none found for it) names no style.
    if (!match || (match->font.isEmpty() && match->face.isEmpty())) continue;
    const bool shapeFont = !match->font.isEmpty();
    const OdString fontFile = shapeFont ? match->font : match->trueType;
    if (style->fileName().compareNoCase(fontFile) == 0) continue;
    OdString name = style->getName();
    name += u"_embedded_";
    name += shapeFont ? baseName(match->font) : match->face;
    name = cut255(name);
    name.replace(OdChar(' '), OdChar('_'));
    OdDbObjectId styleId = findTextStyle(database, name);
    if (styleId.isNull()) {
      OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(
          database->getTextStyleTableId().openObjectOrThrow(OdDbObject::kForWrite).get());
      if (styles.isNull()) throw OdError(eNotThatKindOfClass);
      OdDbTextStyleTableRecordPtr made = OdDbTextStyleTableRecord::createObject();
      // An SHX text font makes an ordinary text style: the shape-file flag is for styles that
      // load shapes (SHAPE entities), and such a style files no name.
      made->setName(name);
      styleId = styles->add(made.get());
      made->setFileName(fontFile);
      if (!shapeFont) made->setFont(match->face, false, false, 1, 0);
    }
    text->setTextStyle(styleId);
  }
}

// Each of two or more texts of one MText numbered: 1071 count, 1071 position from 1.
void tagMTextParts(const OdArray<OdDbObjectId>& ids)
{
  if (ids.length() < 2) return;
  for (unsigned k = 0; k < ids.length(); ++k) {
    OdDbObjectPtr object = ids[k].openObjectOrThrow(OdDbObject::kForWrite);
    object->setXData(xdata_chain(u"TAG_MTEXT").int32(OdInt32(ids.length())).int32(OdInt32(k + 1)).head());
  }
}

void attributeToText(OdDbAttribute* attribute, const OdDbBlockReference* reference,
                     OdDbBlockTableRecord* owner, int explode)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setPropertiesFrom(attribute, true);
  // An attribute on layer "0" in the colour of its layer draws in its insert's layer.
  if (attribute->color().isByLayer() && attribute->layerId() == presave_pass_state().layerZero)
    text->setLayer(reference->layerId(), true);
  text->setTextStyle(attribute->textStyle());
  text->setTextString(attribute->textString());
  text->setPosition(attribute->position());
  text->setAlignmentPoint(attribute->alignmentPoint());
  text->setHeight(attribute->height());
  text->setHorizontalMode(attribute->horizontalMode());
  text->setVerticalMode(attribute->verticalMode());
  text->setNormal(attribute->normal());
  text->setOblique(attribute->oblique());
  text->setRotation(attribute->rotation());
  text->setThickness(attribute->thickness());
  text->setWidthFactor(attribute->widthFactor());
  text->setVisibility(attribute->visibility(), true);
  if (attribute->horizontalMode() == OdDb::kTextFit && attribute->verticalMode() == OdDb::kTextBase)
    text->setHorizontalMode(OdDb::kTextLeft);
  if (attribute->isInvisible() && !(explode & kExplodeAttributesVisible)) text->setVisibility(1, true);
  if (explode & kExplodeMarkMillcore) text->setXData(xdata_chain(u"Millcore").text(u"EX ATTRIB").head());
  owner->appendEntity(text.get());
  attribute->erase(true);
}
}  // namespace

long explode_attributes(OdDbDatabase* database, int explode)
{
  long written = 0;
  walk_blocks(database, [explode, &written](OdDbBlockTableRecord* block) {
    return walk_entities(block, [explode, &written](OdDbEntity* entity) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity);
      if (reference.isNull() || is_kind_named(entity, u"AcDbTable")) return 0;
      OdDbObjectPtr ownerObject = entity->ownerId().openObjectOrThrow(OdDbObject::kForWrite);
      OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(ownerObject.get());
      if (owner.isNull()) throw OdError(eNotThatKindOfClass);
      for (OdDbObjectIteratorPtr it = reference->attributeIterator(true, true); !it->done();
           it->step(true, true)) {
        OdDbObjectPtr object = it->objectId().openObjectOrThrow(OdDbObject::kForWrite);
        OdDbAttributePtr attribute = OdDbAttribute::castFrom(object.get());
        if (attribute.isNull()) throw OdError(eNotThatKindOfClass);
        attributeToText(attribute.get(), reference.get(), owner.get(), explode);
        ++written;
      }
      return 0;
    });
  });
  return written;
}

void convert_mtext_to_text(OdDbDatabase* database, bool tagMtext,
                           OdString (*trueTypeFile)(const OdString& face))
{
  FragmentTable table;
  table.trueTypeFile = trueTypeFile;
  walk_blocks(database, [&](OdDbBlockTableRecord* block) {
    return walk_entities(block, [&](OdDbEntity* entity) {
      OdDbMTextPtr mtext = OdDbMText::castFrom(entity);
      if (mtext.isNull() && !is_kind(entity, OdDbArcAlignedText::desc())) return 0;
      if (entity->visibility() != 0) {
        entity->erase(true);
        return 0;
      }
      bool fontChanges = false;
      if (!mtext.isNull()) {
        if (mtext->textHeight() <= 1e-5) {
          entity->erase(true);
          return 0;
        }
        mtext->setBackgroundFill(false);
        fontChanges = hasFontChangeCode(mtext->contents());
        if (fontChanges) mtext->explodeFragments(collectMTextFragment, &table);
      }
      OdDbBlockTableRecordPtr owner = owner_block_for_write(entity);
      if (owner.isNull()) return 0;
      if (explode_with_draw_order(entity, owner.get()) != 0) return 0;
      entity->erase(true);
      OdArray<OdDbObjectId>& ids = presave_pass_state().explodeIds;
      if (fontChanges) assignEmbeddedFontStyles(database, ids, table);
      if (tagMtext) tagMTextParts(ids);
      ids.clear();
      return 1;
    });
  });
}

void refresh_text_alignment(OdDbDatabase* database)
{
  walk_blocks(database, [](OdDbBlockTableRecord* block) {
    return walk_entities(block, [](OdDbEntity* entity) {
      OdDbTextPtr text = OdDbText::castFrom(entity);
      if (text.isNull() ||
          (text->horizontalMode() == OdDb::kTextLeft && text->verticalMode() == OdDb::kTextBase))
        return 0;
      text->setPosition(text->position());
      return 1;
    });
  });
}
