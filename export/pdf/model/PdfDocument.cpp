/*
 * Holds the objects of a PDF, builds the structure around its pages and writes the file.
 * createPages hangs the pages on one tree node and makes the catalog the trailer's Root, while
 * createDocumentInformation fills the Info dictionary. Lookups such as sharedResources start at
 * the trailer and go down through catalog and page tree, so they need that structure in place.
 * exportTo walks the object list once, notes the position of each indirect object, and ends with
 * the cross-reference table and trailer made from those notes.
 */
#include "export/pdf/model/PdfDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/OdError.h"

namespace RI_ZAZ {

// PDFDocument

PDFDocument::PDFDocument()
{
  m_trailer = PDFTrailerDictionary::createObject(this, false);
  registerFilter(new PDFASCIIHexDecodeFilter());
  registerFilter(new PDFFlateDecodeFilter());
}

PDFDocument::~PDFDocument()
{
  // The trailer and the cross table hold references to objects in the list, so they are dropped
  // before the list itself.
  m_filters.clear();
  m_trailer.release();
  m_crossTable.clear();
  // Objects may hold references to each other; the list is released front to back.
  m_objects.clear();
}

void PDFDocument::addObject(PDFObject* object)
{
  m_objects.append(PDFObjectPtr(object));
  object->setDocument(this);
}

// The PDF format wants Root to be an indirect reference, so a direct catalog is refused and the
// trailer stays as it was.
bool PDFDocument::setRoot(PDFCatalogDictionary* catalog)
{
  if (!catalog || !catalog->isIndirect()) return false;
  m_trailer->setItem("Root", catalog);
  return true;
}

PDFCatalogDictionary* PDFDocument::root() const
{
  return static_cast<PDFCatalogDictionary*>(m_trailer->requireItem("Root", kPDFCatalogDictionary));
}

bool PDFDocument::setInfo(PDFDictionary* info)
{
  if (!info || !info->isIndirect()) return false;
  m_trailer->setItem("Info", info);
  return true;
}

// Info is optional, so this lookup can come back null, whereas root() insists on a value.
PDFDictionary* PDFDocument::info() const
{
  return static_cast<PDFDictionary*>(m_trailer->itemOfKind("Info", kPDFDictionary));
}

// The document keeps its reference to the filter; callers get a plain pointer that must not
// outlive it.
PDFStreamFilter* PDFDocument::findFilter(const char* name) const
{
  for (OdUInt32 i = 0; i < m_filters.length(); ++i)
    if (m_filters[i]->filterName() == name) return m_filters[i].get();
  return nullptr;
}

// Null, an empty name and a name already taken are refused, so findFilter() has one answer per
// name.
bool PDFDocument::registerFilter(PDFStreamFilter* filter)
{
  PDFStreamFilterPtr held(filter);  // a refused filter is released here
  if (!filter || filter->filterName().isEmpty() || hasFilter(filter->filterName().c_str())) return false;
  m_filters.append(held);
  return true;
}

void PDFDocument::setScratchStream(OdStreamBuf* stream)
{
  // The cast relies on this name belonging to a PDFFlateDecodeFilter. The constructor registers
  // one before any caller can, and a second filter of the same name is refused.
  PDFStreamFilter* filter = findFilter("FlateDecode");
  if (filter) static_cast<PDFFlateDecodeFilter*>(filter)->setScratchStream(stream);
}

// Works only after the root page node was given its dictionary with setResources(), which
// createPages() does not do.
PDFResourceDictionary* PDFDocument::sharedResources() const { return root()->pages()->resources(); }

bool PDFDocument::exportTo(PDFIStream* out, OdUInt32 version)
{
  if (!out || version == 0) return false;
  static const char* const kVersions[] = {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6"};
  out->putString("%PDF-");
  // Version 14 picks index 4, which is "1.4".
  out->putString(version >= 10 && version <= 16 ? kVersions[version - 10] : "Unknown");
  out->putNewLine();

  m_crossTable.clear();
  // The length is read again on each round, so objects appended while others are being written
  // still reach the body.
  for (OdUInt32 i = 0; i < m_objects.length(); ++i) {
    PDFObject* object = m_objects[i].get();
    if (object->isIndirect()) {
      // The offset is taken before the object is written, because the table must point at its
      // first byte. It is the stream's own position, so the file has to begin at position 0 of the
      // stream.
      CrossEntry entry{m_objects[i], OdUInt32(out->tell())};
      m_crossTable.append(entry);
      object->exportIndirect(out);
    } else {
      object->exportDirect(out);
    }
    out->putNewLine();
  }
  // Objects sit in order of addition, but a row of the table is matched to its object number by
  // position alone. The rows must therefore be sorted, and the numbers must run from 1 without
  // gaps.
  std::vector<CrossEntry> sorted(m_crossTable.begin(), m_crossTable.end());
  std::sort(sorted.begin(), sorted.end(), [](const CrossEntry& a, const CrossEntry& b) {
    return a.object->objectNumber() < b.object->objectNumber();
  });

  m_trailer->startxref = OdUInt32(out->tell());
  char line[64];
  out->putString("xref");
  out->putNewLine();
  // The additional row is the free object 0: three indirect objects give "0 4".
  snprintf(line, sizeof(line), "%d %d", 0, int(sorted.size() + 1));
  out->putString(line);
  out->putNewLine();
  out->putString("0000000000 65535 f");
  out->putNewLine();
  for (const CrossEntry& entry : sorted) {
    // Offset 1234 becomes "0000001234 00000 n". The fixed width lets a reader find a row by
    // calculation.
    snprintf(line, sizeof(line), "%010u %05d n", entry.offset, 0);
    out->putString(line);
    out->putNewLine();
  }
  // Size comes from the counter, not from the table, so the two agree only if each number handed
  // out belongs to an object that was written.
  m_trailer->setInteger("Size", int(m_objectCounter + 1));
  out->putString("trailer");
  out->putNewLine();
  m_trailer->exportDirect(out);
  out->putNewLine();
  out->putString("startxref");
  out->putNewLine();
  out->putInteger(int(m_trailer->startxref));
  out->putNewLine();
  out->putString("%%EOF");
  out->putNewLine();
  return true;
}

// Skeleton

void PDFCatalogDictionary::init() { setItem("Type", PDFName::createObject(document(), false, "Catalog").get()); }
void PDFCatalogDictionary::setPages(PDFPageNodeDictionary* pages) { setItem("Pages", pages); }
PDFPageNodeDictionary* PDFCatalogDictionary::pages() const
{
  return static_cast<PDFPageNodeDictionary*>(requireItem("Pages", kPDFPageNodeDictionary));
}

namespace {
// The new dictionary outlives the local smart pointer because the resources hold it under the key.
// Later calls find it there, so a key gets one sub-dictionary.
template <class Sub>
PDFSubDictionary* subDictionary(PDFDictionary& resources, const char* key)
{
  PDFObject* found = resources.itemOfKind(key, kPDFSubDictionary);
  if (found) return static_cast<PDFSubDictionary*>(found);
  PDFSmartPtr<Sub> created = Sub::createObject(resources.document(), false);
  resources.addItem(key, created.get());
  return created.get();
}
}  // namespace

PDFSubDictionary* PDFResourceDictionary::colorSpaces() { return subDictionary<PDFColorSpaceSubDictionary>(*this, "ColorSpace"); }
PDFFontSubDictionary* PDFResourceDictionary::fonts()
{
  // The lookup checks only for the general sub-dictionary kind, so this cast counts on "Font"
  // holding a PDFFontSubDictionary, as it does when created here.
  return static_cast<PDFFontSubDictionary*>(subDictionary<PDFFontSubDictionary>(*this, "Font"));
}
PDFSubDictionary* PDFResourceDictionary::xObjects() { return subDictionary<PDFXObjectSubDictionary>(*this, "XObject"); }
PDFSubDictionary* PDFResourceDictionary::shadings() { return subDictionary<PDFShadingSubDictionary>(*this, "Shading"); }
PDFSubDictionary* PDFResourceDictionary::patterns() { return subDictionary<PDFPatternSubDictionary>(*this, "Pattern"); }
PDFSubDictionary* PDFResourceDictionary::properties() { return subDictionary<PDFPropertiesSubDictionary>(*this, "Properties"); }

// Kids and Count exist from the start because kids() and count() require them.
void PDFPageNodeDictionary::init()
{
  setItem("Type", PDFName::createObject(document(), false, "Pages").get());
  setItem("Kids", PDFArray::createObject(document(), false).get());
  setInteger("Count", 0);
}

PDFArray* PDFPageNodeDictionary::kids() const { return static_cast<PDFArray*>(requireItem("Kids", kPDFArray)); }
int PDFPageNodeDictionary::count() const
{
  return static_cast<PDFInteger*>(requireItem("Count", kPDFInteger))->value();
}
// Count covers all pages below a node, so the new page is added to this node and each ancestor: a
// parent at 3 goes to 4. A node must be linked to its parent before it receives pages, or the
// ancestors miss them.
void PDFPageNodeDictionary::addKid(PDFPageDictionary* page)
{
  kids()->append(PDFObjectPtr(page));
  page->setParent(this);
  for (PDFPageNodeDictionary* node = this; node; node = node->parent()) node->setInteger("Count", node->count() + 1);
}
PDFResourceDictionary* PDFPageNodeDictionary::resources() const
{
  return static_cast<PDFResourceDictionary*>(requireItem("Resources", kPDFResourceDictionary));
}

void PDFPageDictionary::init() { setItem("Type", PDFName::createObject(document(), false, "Page").get()); }
void PDFPageDictionary::setContents(PDFContentStream* contents) { setItem("Contents", contents); }
PDFContentStream* PDFPageDictionary::contents() const
{
  return static_cast<PDFContentStream*>(requireItem("Contents", kPDFContentStream));
}
bool PDFPageDictionary::exportDirect(PDFIStream* out)
{
  // The parent already refers to the page through Kids. A lasting Parent item would close a
  // reference cycle, so it exists only while the page is being written.
  if (m_parent) setItem("Parent", m_parent);
  const bool written = PDFDictionary::exportDirect(out);
  removeItem("Parent");
  return written;
}

// PDFDate

bool PDFDate::setDate(const platform::SystemTime& time, int zoneHours, int zoneMinutes)
{
  m_time = time;
  // Hours and minutes must not have opposite signs: 5, 30 and -3, -30 are kept, while 5, -30 is
  // stored as unknown. The time is kept either way and the result is true.
  const bool valid = zoneHours >= -23 && zoneHours <= 23 && zoneMinutes >= -59 && zoneMinutes <= 59 &&
                     !(zoneHours > 0 && zoneMinutes < 0) && !(zoneHours < 0 && zoneMinutes > 0);
  m_zoneHours = OdInt8(valid ? zoneHours : 100);
  m_zoneMinutes = OdInt8(valid ? zoneMinutes : 100);
  return true;
}

void PDFDate::getDate(platform::SystemTime& time, int& zoneHours, int& zoneMinutes) const
{
  time = m_time;
  zoneHours = m_zoneHours;
  zoneMinutes = m_zoneMinutes;
}

OdAnsiString PDFDate::toText(bool withZone) const
{
  char text[64];
  // 7 March 2024, 09:05:02 gives "D:20240307090502"; the zero padding keeps each field at its
  // fixed place.
  snprintf(text, sizeof(text), "D:%04.0f%02.0f%02.0f%02.0f%02.0f%02.0f", double(m_time.year), double(m_time.month),
           double(m_time.day), double(m_time.hour), double(m_time.minute), double(m_time.second));
  OdAnsiString result(text);
  if (withZone && hasTimeZone()) {
    if (m_zoneHours == 0 && m_zoneMinutes == 0) {
      result += 'Z';
    } else {
      // One sign covers both parts, which are then printed without their own. 5, 30 gives
      // "+05'30'", and with 0 hours the minutes decide, so 0, -30 gives "-00'30'".
      result += (m_zoneHours > 0 || m_zoneMinutes > 0) ? '+' : '-';
      snprintf(text, sizeof(text), "%02.0f'%02.0f'", double(m_zoneHours < 0 ? -m_zoneHours : m_zoneHours),
               double(m_zoneMinutes < 0 ? -m_zoneMinutes : m_zoneMinutes));
      result += text;
    }
  }
  return result;
}

bool PDFDate::exportDirect(PDFIStream* out)
{
  // The date text contains no parentheses or backslashes, so it needs no escaping inside a literal
  // string.
  out->putByte('(');
  out->putString(toText(true).c_str());
  out->putByte(')');
  return true;
}

// Builders

void createPages(PDFDocument& document, const PdfPageSize* sizes, OdUInt32 count)
{
  // Nodes, pages and catalog are created as indirect objects; setRoot() would refuse a direct
  // catalog. A count of 0 still yields a valid root with no kids.
  PDFSmartPtr<PDFPageNodeDictionary> rootNode = PDFPageNodeDictionary::createObject(&document, true);
  for (OdUInt32 i = 0; i < count; ++i) {
    PDFSmartPtr<PDFPageDictionary> page = PDFPageDictionary::createObject(&document, true);
    PDFSmartPtr<PDFRectangle> box = PDFRectangle::createObject(&document, false);
    // The box takes whole points, so a width of 595.28 is stored as 595.
    box->set(0, 0, int(sizes[i].width), int(sizes[i].height));
    page->setMediaBox(box.get());
    PDFContentStreamPtr contents = PDFContentStream::createObject(&document, true);
    page->setContents(contents.get());
    rootNode->addKid(page.get());
  }
  PDFSmartPtr<PDFCatalogDictionary> catalog = PDFCatalogDictionary::createObject(&document, true);
  document.setRoot(catalog.get());
  catalog->setPages(rootNode.get());
}

void createDocumentInformation(PDFDocument& document, const PdfDocumentTexts& texts)
{
  PDFSmartPtr<PDFDocumentInformation> info = PDFDocumentInformation::createObject(&document, true);
  auto textString = [&document](const OdString& text) {
    PDFTextStringPtr value = PDFTextString::createObject(&document, false, text);
    value->setEscape(true);
    value->setHex(true);
    return value;
  };
  // The table points into texts instead of copying the strings, which is fine because it does not
  // outlive this call.
  const struct { const OdString* text; const char* key; } fields[] = {
      {&texts.title, "Title"}, {&texts.author, "Author"}, {&texts.subject, "Subject"},
      {&texts.keywords, "Keywords"}, {&texts.creator, "Creator"}};
  for (const auto& field : fields)
    if (!field.text->isEmpty()) info->setItem(field.key, textString(*field.text).get());
  if (!texts.producer.isEmpty()) {
    info->setProducer(textString(texts.producer).get());
  } else {
    char producer[128];
    snprintf(producer, sizeof(producer), "VUZ PDF Export v%d.%d.%d.%d (v%d.%d.%d.%d)", 3, 5, 1, 0, 3, 5, 1, 0);
    info->setProducer(PDFTextString::createObject(&document, false, OdAnsiString(producer)).get());
  }
  // The current time in UTC with an unknown zone.
  platform::SystemTime now = platform::currentLocalTime();
  // The conversion goes through file times, as the shift from local to universal time is done on
  // that form. If either of the first two steps fails, now keeps the local time.
  OdUInt64 local = 0, universal = 0;
  if (platform::systemTimeToFileTime(now, local) && platform::localFileTimeToFileTime(local, universal))
    platform::fileTimeToSystemTime(universal, now);
  PDFSmartPtr<PDFDate> date = PDFDate::createObject(&document, false);
  // 100 is outside the range setDate() accepts, which marks the zone as unknown, so toText() adds
  // no suffix.
  date->setDate(now, 100, 100);
  info->setCreationDate(date.get());
  document.setInfo(info.get());
}

}  // namespace RI_ZAZ
