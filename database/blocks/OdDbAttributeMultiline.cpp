// Multiline attributes and attribute definitions: the multiline form built from the text and
// turned back into it, and its round trip through files. Before a save the entity is split
// into one single-line entity per text line and an "ACAD_MLATT" record of its extension
// dictionary names the extra lines; after a load the lines are joined again. The position
// lock travels the same way, as "AcDbAttr" extended data, to files of 2004 and older.
#include <cmath>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbAttributeDefinitionImpl.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/text/OdDbMText.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbObjectContextManager.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/fields/OdDbField.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
const OdChar kRecordKey[] = u"ACAD_MLATT";
const OdChar kLockApp[] = u"AcDbAttr";
const OdChar kTextField[] = u"TEXT";
const OdChar kSplitFields[] = u"MATT_ATTR_FIELDS";
const OdChar kFieldDictionary[] = u"ACAD_FIELD";
const OdChar kChildReference[] = u"%%<\\_FldIdx %d>%%";
// Lines of a split multiline text lie this many text heights apart (the multiline text's
// default line spacing).
const double kLineSpacing = 5.0 / 3.0;

bool isOneOf(OdChar c, const char* set)
{
  for (; *set; ++set)
    if (c == OdChar(*set)) return true;
  return false;
}

// The position of the first of ";" and "}" from the index on (-1 for none), and which came.
int nextEnd(const OdString& s, int from, OdChar& found)
{
  for (int i = from; i < s.getLength(); ++i)
    if (s[i] == u';' || s[i] == u'}') {
      found = s[i];
      return i;
    }
  return -1;
}
}  // namespace

OdString odDbMTextFormToText(const OdString& s)
{
  OdString out;
  int count = 0;  // plain characters since the last reset
  bool underline = false, overline = false, underlineHere = false;
  const int n = s.getLength();
  int i = 0;
  while (i < n) {
    const OdChar c = s[i];
    if (c == u'{') {
      count = 0;
      ++i;
      continue;
    }
    if (c == u'}') {
      underline = overline = underlineHere = false;
      ++i;
      continue;
    }
    if (c != u'\\' || i + 1 >= n) {
      out += c;
      ++count;
      ++i;
      continue;
    }
    const OdChar d = s[i + 1];
    if (d == u'L') {
      underlineHere = true;
      if (count != 0 && (underline || overline)) {
        out += u"%%U%%O";
      } else {
        out += u"%%U";
        count = 0;
      }
      underline = !underline;
      i += 2;
    } else if (d == u'l') {
      if (!underlineHere) {
        out += u"%%O";
        underline = !underline;
      }
      i += 2;
    } else if (d == u'O') {
      if (count != 0 && (underline || overline)) {
        out += u"%%U%%O";
      } else {
        out += u"%%O";
        count = 0;
      }
      overline = !overline;
      i += 2;
    } else if (d == u'o') {
      out += u"%%U";
      overline = !overline;
      i += 2;
    } else if (d == u'P') {
      out += u"\\P";
      i += 2;
      if (i + 1 < n && s[i] == u'\\' && (s[i + 1] == u'l' || s[i + 1] == u'u')) {
        underline = overline = false;
        count = 0;
      } else if (count != 0 && (underline || overline)) {
        out += u"%%U%%O";
      }
    } else if (d == u'S') {
      out += u"\\P";
      // The stacked parts, each on a line of its own, up to ";}" or a lone "}".
      OdString stacked;
      int j = i + 2, end = -1;
      for (; j < n; ++j) {
        if (s[j] == u';' && j + 1 < n && s[j + 1] == u'}') {
          end = j + 1;
          break;
        }
        if (s[j] == u'}') {
          end = j;
          break;
        }
        if (isOneOf(s[j], "#/^~")) stacked += u"\\P";
        else stacked += s[j];
      }
      if (end < 0) {
        i += 1;
      } else {
        out += stacked;
        i = end;
      }
    } else if (isOneOf(d, "ACHQTWachqtw")) {
      if (count != 0 && overline) out += u"%%O";
      OdChar found = 0;
      const int end = nextEnd(s, i + 2, found);
      if (end < 0) i += 1;
      else i = found == u';' ? end + 1 : end;
    } else {
      out += c;
      i += 1;
    }
  }
  return out;
}

OdString odDbMTextFormToPlainText(const OdString& contents)
{
  OdString s;
  // Paragraph breaks and the underline and overline switches go.
  for (int i = 0; i < contents.getLength(); ++i) {
    if (contents[i] == u'\\' && i + 1 < contents.getLength()) {
      const OdChar d = contents[i + 1];
      if (d == u'P' || d == u'L' || d == u'O') {
        ++i;
        continue;
      }
      s += contents[i];
      s += d;
      ++i;
      continue;
    }
    s += contents[i];
  }
  // Group braces go; escaped characters lose their backslash.
  OdString out;
  for (int i = 0; i < s.getLength(); ++i) {
    const OdChar c = s[i];
    if (c == u'\\' && i + 1 < s.getLength() && isOneOf(s[i + 1], "\\{}")) {
      out += s[i + 1];
      ++i;
    } else if (c != u'{' && c != u'}') {
      out += c;
    }
  }
  return out;
}

namespace
{
// The form's own groups after "Embedded Object": location, sizes, attachment, flow,
// contents and line spacing.
void writeEmbedded(OdDbDxfFiler* filer, const OdDbMText* form)
{
  filer->writePoint3d(10, form->location());
  filer->writeDouble(40, form->textHeight());
  filer->writeDouble(41, form->width());
  filer->writeDouble(46, form->definedHeight());
  filer->writeInt16(71, OdInt16(form->attachment()));
  filer->writeInt16(72, OdInt16(form->flowDirection()));
  filer->writeString(1, form->contents());
  filer->writeInt16(73, OdInt16(form->lineSpacingStyle()));
  filer->writeDouble(44, form->lineSpacingFactor());
}

// Reads the groups back into the form; an unknown group ends the reading. Values the form's
// setters refuse raise their errors.
void readEmbedded(OdDbDxfFiler* filer, OdDbXrecDxfFiler* xrecord, OdDbMText* form)
{
  OdString contents;
  while (!xrecord->atEndOfData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 10: {
        OdGePoint3d location;
        filer->readPoint3d(location);
        form->setLocation(location);
        break;
      }
      case 40: {
        const double height = filer->readDouble();
        if (height > 0.0) form->setTextHeight(height);
        break;
      }
      case 41: form->setWidth(filer->readDouble()); break;
      case 46: form->setDefinedHeight(filer->readDouble()); break;
      case 71: form->setAttachment(OdDbMText::AttachmentPoint(filer->readInt16())); break;
      case 72: form->setFlowDirection(OdDbMText::FlowDirection(filer->readInt16())); break;
      case 1:
      case 3: {
        OdString part;
        filer->readString(part);
        contents += part;
        break;
      }
      case 73: form->setLineSpacingStyle(filer->readInt16()); break;
      case 44: form->setLineSpacingFactor(filer->readDouble()); break;
      default: form->setContents(contents); return;
    }
  }
  form->setContents(contents);
}
}  // namespace

// ---- the form ---------------------------------------------------------------------------------

namespace
{
// The context as attribute data (null stays null); another class raises
// OdError_NotThatKindOfClass.
const OdDbMTextAttributeObjectContextData* attributeData(const OdDbObjectContextData* context)
{
  if (!context) return nullptr;
  const OdDbMTextAttributeObjectContextData* data = dynamic_cast<const OdDbMTextAttributeObjectContextData*>(context);
  if (!data) throw OdError_NotThatKindOfClass(context->isA(), OdDbMTextAttributeObjectContextData::desc());
  return data;
}

// The offset from the text's position to the form's top left corner: one text height along the
// text's up direction, in the world.
OdGeVector3d formOffset(double rotation, double height, const OdGeVector3d& normal)
{
  OdGeVector3d up(-std::sin(rotation), std::cos(rotation), 0.0);
  up.transformBy(OdGeMatrix3d::planeToWorld(normal));
  return up * height;
}
}  // namespace

void OdDbAttributeImpl::buildMTextForm(OdDbObject* object, const OdDbObjectContextData* context)
{
  if (m_pMText.isNull()) m_pMText = OdDbMText::createObject();
  OdDbMTextImpl* form = implOf(m_pMText.get());
  form->copyPropertiesFrom(*this);
  m_pMText->setContents(m_textString);
  const OdDbTextObjectContextData* textData = dynamic_cast<const OdDbTextObjectContextData*>(context);
  const OdGePoint2d position = textData ? textData->position() : m_position;
  m_pMText->setLocation(worldPoint(position) + formOffset(m_rotation, m_height, m_normal));
  m_pMText->setAttachment(OdDbMText::kTopLeft);
  m_pMText->setNormal(m_normal);
  m_pMText->setRotation(m_rotation);
  if (m_height > 0.0) m_pMText->setTextHeight(m_height);
  OdDbObjectId style = m_textStyleId;
  if (style.isNull() && database()) style = database()->getFirstTextStyleId();
  if (!style.isNull()) m_pMText->setTextStyle(style);
  // The form shows the same field as the attribute.
  if (object && object->hasFields() && m_pMText->database()) {
    OdDbObjectPtr field = object->getField(OD_T("TEXT"));
    if (!field.isNull()) m_pMText->OdDbObject::setField(OD_T("TEXT"), field.get());
  }
  const OdDbMTextAttributeObjectContextData* data = attributeData(context);
  if (data) {
    OdDbMTextObjectContextDataPtr mtextData = data->mtextContextData();
    if (!mtextData.isNull()) form->applyContextData(mtextData.get(), nullptr);
  }
}

void OdDbAttributeImpl::convertToMTextForm(OdDbObject* object, bool toMultiline, const OdDbObjectContextData* context)
{
  if (toMultiline) {
    if (m_pMText.isNull()) buildMTextForm(object, context);
    return;
  }
  if (m_pMText.isNull()) return;
  m_textString = odDbMTextFormToPlainText(m_pMText->contents());
  m_pMText = nullptr;
}

void OdDbAttribute::convertToMTextForm(bool toMultiline)
{
  OdDbAttributeImpl* impl = writeImpl(this);
  impl->convertToMTextForm(this, toMultiline, odDbCurrentAnnotationContextData(this).get());
}

void OdDbAttribute::refreshMTextForm()
{
  OdDbAttributeImpl* impl = writeImpl(this);
  impl->buildMTextForm(this, odDbCurrentAnnotationContextData(this).get());
}

void OdDbAttributeDefinition::convertToMultiline(bool toMultiline)
{
  OdDbAttributeImpl* impl = writeImpl(this);
  impl->convertToMTextForm(this, toMultiline, odDbCurrentAnnotationContextData(this).get());
}

void OdDbAttributeDefinition::refreshMultiline()
{
  OdDbAttributeImpl* impl = writeImpl(this);
  impl->buildMTextForm(this, odDbCurrentAnnotationContextData(this).get());
}

void OdDbAttributeImpl::refreshFormOnClose()
{
  if (!flag(kOdDbImplGraphicsModified) || m_pMText.isNull()) return;
  OdDbMTextImpl* form = implOf(m_pMText.get());
  form->m_fragmentCache.clear();
  if (!m_pMText->hasFields()) return;
  OdDbFieldPtr field = OdDbField::castFrom(m_pMText->getField(OD_T("TEXT")).get());
  // The contents string itself: setting the contents would drop the field.
  if (!field.isNull()) form->m_contents = field->fieldCode(OdDbField::kEvaluatedText);
}

// ---- save ----------------------------------------------------------------------------------

namespace
{
// The lines of the form's text in single-line form.
std::vector<OdString> formLines(const OdString& contents)
{
  std::vector<OdString> lines;
  const OdString text = odDbMTextFormToText(contents);
  OdString line;
  for (int i = 0; i < text.getLength(); ++i) {
    if (text[i] == u'\\' && i + 1 < text.getLength() && text[i + 1] == u'P') {
      lines.push_back(line);
      line.empty();
      ++i;
      continue;
    }
    line += text[i];
  }
  lines.push_back(line);
  return lines;
}

OdString lineName(const OdString& tag, int line)
{
  OdString name;
  name.format(u"%ls_%03d", tag.c_str(), line);
  return name;
}
}  // namespace

void OdDbAttributeImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbTextImpl::prepareForSave(object, saveType, version);
  if ((m_attributeFlags & kOdDbAttributeLocked) != 0 && version <= kDbRelease2004 && database()) {
    database()->newRegApp(kLockApp);
    OdResBufPtr chain = OdResBuf::newRb(1001);
    chain->setString(kLockApp);
    OdResBufPtr zero = OdResBuf::newRb(1070), one = OdResBuf::newRb(1070);
    zero->setInt16(0);
    one->setInt16(1);
    chain->setNext(zero.get());
    zero->setNext(one.get());
    setXData(chain.get(), false, 16384);
  }
  if (!m_pMText.isNull() && !m_id.isNull() && dynamic_cast<OdDbEntity*>(object)) splitForSave(object);
  setFlag(kOdDbImplGraphicsModified, false);
}

void OdDbAttributeImpl::splitForSave(OdDbObject* object)
{
  OdDbEntity* entity = dynamic_cast<OdDbEntity*>(object);
  const bool definition = OdDbAttributeDefinition::castFrom(object).get() != nullptr;
  OdDbMTextPtr form = m_pMText;
  const OdString tag = m_tag;
  const std::vector<OdString> lines = formLines(form->contents());
  // The whole state is recorded first, so that taking a save's conversion back restores it.
  object->assertWriteEnabled();
  // The attribute's field waits under "MATT_ATTR_FIELDS" while each line gets its own.
  OdDbDictionaryPtr fields = OdDbDictionary::castFrom(object->openFieldDictionary(OdDbObject::kForWrite).get());
  if (!fields.isNull() && fields->has(kTextField)) {
    OdDbObjectPtr field = fields->getAt(kTextField).openObject(OdDbObject::kForWrite);
    fields->remove(kTextField);
    if (!field.isNull()) fields->setAt(kSplitFields, field.get());
  }
  const bool splitFields = !fields.isNull() && fields->has(kSplitFields);
  fields.release();
  m_tag = lineName(tag, 1);
  m_pMText = nullptr;
  m_textString = lines.front();

  // The further lines: copies of the first, locked, one line spacing apart.
  OdDbObjectIdArray extra;
  OdDbObjectPtr owner = object->ownerId().openObject(OdDbObject::kForWrite);
  OdDbBlockReference* reference = dynamic_cast<OdDbBlockReference*>(owner.get());
  OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(owner.get());
  const OdGePoint2d down(std::sin(m_rotation) * m_height * kLineSpacing, -std::cos(m_rotation) * m_height * kLineSpacing);
  for (size_t k = 1; k < lines.size() && (reference || block); ++k) {
    OdDbEntityPtr line = OdDbEntity::castFrom(entity->clone().get());
    if (line.isNull()) break;
    OdDbAttributeImpl* lineImpl = static_cast<OdDbAttributeImpl*>(OdDbObjectImpl::getImpl(line.get()));
    lineImpl->m_tag = lineName(tag, int(k) + 1);
    lineImpl->m_textString = lines[k];
    lineImpl->m_attributeFlags |= kOdDbAttributeLocked;
    lineImpl->m_position = OdGePoint2d(m_position.x + down.x * double(k), m_position.y + down.y * double(k));
    lineImpl->m_alignmentPoint =
        OdGePoint2d(m_alignmentPoint.x + down.x * double(k), m_alignmentPoint.y + down.y * double(k));
    if (reference && !definition) extra.append(reference->appendAttribute(static_cast<OdDbAttribute*>(line.get())));
    else if (block) extra.append(block->appendEntity(line.get()));
  }

  OdDbXrecordPtr record = object->getOrCreateXrecord(kRecordKey);
  OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
  filer->writeInt16(70, definition ? 4 : 2);
  filer->writeInt16(70, 0);
  filer->writeInt16(70, OdInt16(extra.size()));
  for (const OdDbObjectId& id : extra) filer->writeObjectId(340, id);
  filer->writeDouble(40, 1.0);
  filer->writeString(2, tag);
  filer->writeString(1, OD_T("Embedded Object"));
  writeEmbedded(filer.get(), form.get());
  filer.release();
  record.release();
  if (splitFields) {
    OdDbObjectIdArray lineIds;
    lineIds.append(object->objectId());
    lineIds.append(extra);
    splitFieldForLines(object, lineIds);
  }
}

namespace
{
// Where each line's part of a field code ends: the "\P" breaks that lie outside the field
// references ("%<" up to the first ">%" after it).
std::vector<int> lineBreaks(const OdString& code)
{
  std::vector<int> breaks;
  int openAt = -1;
  for (int i = 0; i + 1 < code.getLength(); ++i) {
    if (code[i] == u'%' && code[i + 1] == u'<') {
      if (openAt < 0) openAt = i;
      ++i;
    } else if (openAt >= 0 && code[i] == u'>' && code[i + 1] == u'%') {
      openAt = -1;
      ++i;
    } else if (openAt < 0 && code[i] == u'\\' && code[i + 1] == u'P') {
      breaks.push_back(i);
      ++i;
    }
  }
  return breaks;
}

// A new field with the settings, code, references and value text of the field (its own
// children stay with it).
OdDbFieldPtr copyOfField(const OdDbField* field)
{
  const OdDbFieldImpl* from = implOf(field);
  OdDbFieldPtr copy = OdDbField::createObject();
  OdDbFieldImpl* to = implOf(copy.get());
  to->m_evaluatorId = from->m_evaluatorId;
  to->m_fieldCode = from->m_fieldCode;
  to->m_objectIds = from->m_objectIds;
  to->m_format = from->m_format;
  to->m_evaluationOption = from->m_evaluationOption;
  to->m_filingOption = from->m_filingOption;
  to->m_state = from->m_state;
  to->m_evaluationStatus = from->m_evaluationStatus;
  to->m_evaluationErrorCode = from->m_evaluationErrorCode;
  to->m_evaluationErrorMessage = from->m_evaluationErrorMessage;
  to->m_valueText = from->m_valueText;
  return copy;
}

OdString childReference(int index)
{
  OdString text;
  text.format(kChildReference, index);
  return text;
}
}  // namespace

void OdDbAttributeImpl::splitFieldForLines(OdDbObject* object, const OdDbObjectIdArray& lineIds)
{
  OdDbFieldPtr whole = OdDbField::castFrom(object->getField(kSplitFields).get());
  if (whole.isNull()) return;
  // The code as stored: a text field's own code keeps its child references.
  const OdString code = implOf(whole.get())->m_fieldCode;
  const std::vector<int> breaks = lineBreaks(code);
  if (breaks.size() + 1 > lineIds.size()) throw OdError(eInvalidIndex);
  int start = 0;
  OdUInt32 running = 0;  // the children of the whole code, in order
  for (size_t k = 0; k <= breaks.size(); ++k) {
    const int end = k < breaks.size() ? breaks[k] : code.getLength();
    OdString part = code.mid(start, end - start);
    start = end + 2;
    // Each field reference of the part takes the next child, renumbered from 0 in the line.
    OdDbObjectIdArray children;
    for (int at = part.findFrom(u"%<", 0); at >= 0; at = part.findFrom(u"%<", at + 2)) {
      const OdUInt32 r = running++;
      const OdUInt32 c = children.size();
      if (r != c) part.replace(childReference(int(r)).c_str(), childReference(int(c)).c_str());
      OdDbFieldPtr child = whole->getChild(r, OdDbObject::kForRead);
      if (child.isNull()) continue;
      OdDbFieldPtr copy = copyOfField(child.get());
      if (copy->postInDatabase(database()) != eOk) continue;
      children.append(copy->objectId());
    }
    OdDbObjectPtr line = lineIds[OdUInt32(k)] == object->objectId() ? OdDbObjectPtr(object)
                                                                     : lineIds[OdUInt32(k)].openObject(OdDbObject::kForWrite);
    if (line.isNull()) continue;
    OdDbFieldPtr field = OdDbField::createObject();
    line->OdDbObject::setField(kTextField, field.get());
    field->setFieldCode(part, OdDbField::kTextField, &children);
  }
}

// ---- load ----------------------------------------------------------------------------------

void OdDbAttributeImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbTextImpl::completeLoad(object, loadType, version);
  OdResBufPtr lock = xData(kLockApp, false);
  if (!lock.isNull()) {
    OdResBufPtr third = lock->next().isNull() ? OdResBufPtr() : lock->next()->next();
    if (!third.isNull()) {
      try {
        const bool locked = third->getInt16() != 0;
        m_attributeFlags = OdUInt8(locked ? (m_attributeFlags | kOdDbAttributeLocked) : (m_attributeFlags & ~kOdDbAttributeLocked));
      } catch (const OdError&) {
        // An item of another kind leaves the lock as the file gave it.
      }
    }
    OdResBufPtr name = OdResBuf::newRb(1001);
    name->setString(kLockApp);
    setXData(name.get(), false, 16384);
  }
  // A DWG loader completes each object as it reads it, before the lines and the record that
  // the join opens are read: the join waits for a completion after the load.
  const bool readingDwg = loadType == 0 && odDbIsDatabaseLoading(database());
  if (!m_extensionDictionary.isNull() && !readingDwg) joinAfterLoad(object);
  giveFormTheScales(object);
  setFlag(kOdDbImplGraphicsModified, false);
}

void OdDbAttributeImpl::giveFormTheScales(OdDbObject*)
{
  const OdString collection(kOdDbAnnotationScalesCollection);
  OdDbContextDataManager* map = contextDataManagerIfMade();
  OdDbContextDataSubManager* scales = map ? map->getSubManager(collection) : nullptr;
  if (!scales || scales->getDataCount() == 0 || m_pMText.isNull()) return;
  OdDbMTextImpl* form = implOf(m_pMText.get());
  if (!form->contextDataManager()) form->createContextDataMap();
  OdDbContextDataSubManager* formScales = form->contextDataManager()->getSubManager(collection);
  if (!formScales) {
    formScales = new OdDbContextDataSubManager(collection);
    form->contextDataManager()->addSubManager(formScales);
  }
  for (unsigned i = 0; i < scales->getDataCount(); ++i) {
    OdDbObject* entry = scales->entryAt(i).m_pData.get();
    OdDbMTextAttributeObjectContextData* data = dynamic_cast<OdDbMTextAttributeObjectContextData*>(entry);
    if (!data)
      throw OdError_NotThatKindOfClass(entry ? entry->isA() : nullptr, OdDbMTextAttributeObjectContextData::desc());
    OdDbMTextObjectContextDataPtr mtextData = data->mtextContextData();
    if (!mtextData.isNull() && formScales->findContext(mtextData->context() ? mtextData->context()->uniqueIdentifier() : 0) < 0)
      formScales->addContextData(mtextData.get());
  }
}

void OdDbAttributeImpl::joinAfterLoad(OdDbObject* object)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(m_extensionDictionary.openObject(OdDbObject::kForWrite).get());
  if (dictionary.isNull() || !dictionary->has(kRecordKey)) return;
  OdDbObjectPtr entry = dictionary->getAt(kRecordKey).openObject(OdDbObject::kForWrite);
  OdDbXrecordPtr record = OdDbXrecord::castFrom(entry.get());
  if (record.isNull()) throw OdError(eNotThatKindOfClass);
  if (m_pMText.isNull()) m_pMText = OdDbMText::createObject();
  try {
    OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
    // The kind (2 or 4), a zero, the number of further lines.
    int lines = 0;
    for (int i = 0; i < 3; ++i) {
      filer->nextCode();
      lines = filer->readInt16();
    }
    while (lines-- > 0 && !filer->atEndOfData()) {
      if (filer->nextCode() != 340) {
        filer->pushBack();
        break;
      }
      OdDbObjectPtr line = filer->readObjectId().openObject(OdDbObject::kForWrite);
      OdDbText* text = dynamic_cast<OdDbText*>(line.get());
      if (!text) throw OdError(eNotThatKindOfClass);
      m_textString += OD_T("\\P");
      m_textString += text->textString();
      line->erase();
    }
    if (filer->nextCode() == 40) m_height *= filer->readDouble();
    else filer->pushBack();
    if (filer->nextCode() == 2) filer->readString(m_tag);
    else filer->pushBack();
    if (filer->nextCode() == 1) filer->readString();
    else filer->pushBack();
    // The form takes the entity's properties, then its own groups; its contents stay only when
    // they still say what the joined lines say.
    implOf(m_pMText.get())->copyPropertiesFrom(*this);
    readEmbedded(filer.get(), filer.get(), m_pMText.get());
    const OdString kept = m_pMText->contents();
    if (kept.isEmpty() || m_textString.isEmpty() || odDbMTextFormToText(kept) != m_textString)
      m_pMText->setContents(m_textString);
  } catch (const OdError&) {
    // A damaged record leaves what was restored before it.
  }
  dictionary->remove(kRecordKey);
  record->erase();
  record.release();
  joinFieldAfterLoad(object, dictionary.get());
  dictionary.release();
  object->releaseExtensionDictionary();
}

void OdDbAttributeImpl::joinFieldAfterLoad(OdDbObject* object, OdDbDictionary* extension)
{
  OdDbDictionaryPtr fields = OdDbDictionary::castFrom(extension->getAt(kFieldDictionary).openObject(OdDbObject::kForWrite).get());
  if (fields.isNull() || !fields->has(kSplitFields)) return;
  OdDbFieldPtr whole = OdDbField::castFrom(fields->getAt(kSplitFields).openObject(OdDbObject::kForWrite).get());
  // The evaluation of the first line's field goes on for the joined one.
  OdInt32 option = 63;
  const OdDbObjectId lineField = fields->getAt(kTextField);
  fields.release();
  if (!lineField.isNull()) {
    OdDbFieldPtr first = OdDbField::castFrom(lineField.openObject(OdDbObject::kForRead).get());
    if (!first.isNull()) option = first->evaluationOption();
    first.release();
    object->OdDbObject::removeField(lineField);
    OdDbObjectPtr gone = lineField.openObject(OdDbObject::kForWrite);
    if (!gone.isNull()) gone->erase();
  }
  fields = OdDbDictionary::castFrom(object->openFieldDictionary(OdDbObject::kForWrite).get());
  if (!fields.isNull()) fields->remove(kSplitFields);
  if (whole.isNull()) return;
  whole->setEvaluationOption(option);
  for (OdUInt32 i = 0; i < whole->childCount(); ++i) {
    OdDbFieldPtr child = whole->getChild(i, OdDbObject::kForWrite);
    if (!child.isNull()) child->setEvaluationOption(option);
  }
  if (!fields.isNull()) fields->setAt(kTextField, whole.get());
  else object->OdDbObject::setField(kTextField, whole.get());
  if (!m_pMText.isNull() && m_pMText->database()) m_pMText->OdDbObject::setField(kTextField, whole.get());
}

namespace {
// Joins the lines of the attribute or definition when it holds a split multiline text.
void joinEntity(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
  if (OdDbAttribute::castFrom(object.get()).isNull() && OdDbAttributeDefinition::castFrom(object.get()).isNull()) return;
  OdDbAttributeImpl* impl = static_cast<OdDbAttributeImpl*>(OdDbObjectImpl::getImpl(object.get()));
  if (!impl->m_extensionDictionary.isNull()) impl->joinLinesAfterLoad(object.get());
}
}  // namespace

void OdDbAttributeImpl::joinLinesAfterLoad(OdDbObject* object) { joinAfterLoad(object); }

bool odDbMayBeSplitMultilineAttribute(OdDbStub* stub)
{
  if (stub->isErased()) return false;
  if (!stub->object() || stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) return true;
  // Both kinds are texts: one test sets every other object aside.
  const OdDbText* text = odDbResidentObjectAs<const OdDbText>(stub);
  if (!text || OdDbObjectImpl::getImpl(text)->m_extensionDictionary.isNull()) return false;
  return odDbKindOf<const OdDbAttribute>(text) || odDbKindOf<const OdDbAttributeDefinition>(text);
}

void odDbJoinMultilineAttributesAfterLoad(OdDbDatabase* database)
{
  if (!database) return;
  OdDbObjectPtr table = database ? database->getBlockTableId().openObject(OdDbObject::kForRead) : OdDbObjectPtr();
  OdDbBlockTable* blocks = OdDbBlockTable::castFrom(table.get()).get();
  if (!blocks) return;
  std::vector<OdDbObjectId> records;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) records.push_back(it->getRecordId());
  for (const OdDbObjectId& recordId : records) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::castFrom(recordId.openObject(OdDbObject::kForRead).get());
    if (record.isNull() || record->isFromXrefAttach() || record->isFromXrefOverlay()) continue;
    // The ids first: a join erases the lines after the first.
    std::vector<OdDbObjectId> entities, attributes;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) entities.push_back(it->objectId());
    record.release();
    for (const OdDbObjectId& id : entities) {
      OdDbObjectPtr entity = id.openObject(OdDbObject::kForRead);
      if (OdDbBlockReference* reference = OdDbBlockReference::castFrom(entity.get()).get()) {
        for (OdDbObjectIteratorPtr a = reference->attributeIterator(); !a->done(); a->step())
          attributes.push_back(a->objectId());
      } else if (OdDbAttributeDefinition::castFrom(entity.get()).get()) {
        attributes.push_back(id);
      }
    }
    for (const OdDbObjectId& id : attributes)
      if (!id.isErased()) joinEntity(id);
  }
}
