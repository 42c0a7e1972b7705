#include "export/pdf/PdfOptionalContent.h"

#include <initializer_list>

namespace RI_ZAZ {

void PDFOCGroupDictionary::init()
{
  setItem("Type", PDFName::createObject(document(), false, "OCG").get());
  setItem("Name", PDFTextString::createObject(document(), false, OdAnsiString("Noname")).get());
}

void PDFOCPropertiesDictionary::init()
{
  setItem("OCGs", PDFArray::createObject(document(), false).get());
  setItem("D", PDFOCConfigurationDictionary::createObject(document(), false).get());
}

namespace {

PDFArray* arrayEntry(PDFDictionary& dict, const char* key)
{
  if (PDFObject* found = dict.itemOfKind(key, kPDFArray)) return static_cast<PDFArray*>(found);
  PDFArrayPtr created = PDFArray::createObject(dict.document(), false);
  dict.setItem(key, created.get());
  return created.get();
}

// Code unit by code unit as unsigned 16-bit values; a prefix is smaller.
bool nameGreater(const OdString& a, const OdString& b)
{
  const int n = a.getLength() < b.getLength() ? a.getLength() : b.getLength();
  for (int i = 0; i < n; ++i) {
    const OdUInt16 ca = OdUInt16(a.c_str()[i]), cb = OdUInt16(b.c_str()[i]);
    if (ca != cb) return ca > cb;
  }
  return a.getLength() > b.getLength();
}

}  // namespace

void PDFOCConfigurationDictionary::addGroup(PDFOCGroupDictionary* group, bool visible)
{
  arrayEntry(*this, visible ? "ON" : "OFF")->append(PDFObjectPtr(group));
  PDFArray* order = arrayEntry(*this, "Order");
  const OdString name = group->name()->text();
  OdUInt32 index = 0;
  for (; index < order->length(); ++index) {
    PDFObject* other = (*order)[index].get();
    if (other && other->isKindOf(kPDFOCGroupDictionary) &&
        nameGreater(static_cast<PDFOCGroupDictionary*>(other)->name()->text(), name))
      break;
  }
  order->insertAt(index, PDFObjectPtr(group));
}

OdAnsiString findOptionalContentGroup(const OdString& layerName, PDFDocument& document)
{
  try {
    PDFObject* properties = document.root()->itemOfKind("OCProperties", kPDFOCPropertiesDictionary);
    if (!properties) return OdAnsiString();
    PDFArray* groups = static_cast<PDFArray*>(static_cast<PDFDictionary*>(properties)->itemOfKind("OCGs", kPDFArray));
    if (!groups) return OdAnsiString();
    for (OdUInt32 i = 0; i < groups->length(); ++i) {
      PDFObject* group = (*groups)[i].get();
      if (!group || !group->isKindOf(kPDFOCGroupDictionary)) continue;
      PDFObject* name = static_cast<PDFDictionary*>(group)->itemOfKind("Name", kPDFTextString);
      if (!name || static_cast<PDFTextString*>(name)->text() != layerName) continue;
      PDFPageNodeDictionary* pages = static_cast<PDFPageNodeDictionary*>(document.root()->itemOfKind("Pages", kPDFPageNodeDictionary));
      PDFObject* resources = pages ? pages->itemOfKind("Resources", kPDFResourceDictionary) : nullptr;
      PDFObject* sub = resources ? static_cast<PDFDictionary*>(resources)->itemOfKind("Properties", kPDFSubDictionary) : nullptr;
      PDFName* key = sub ? static_cast<PDFSubDictionary*>(sub)->findName(group) : nullptr;
      return key ? key->text() : OdAnsiString();
    }
  } catch (const PdfException&) {
  }
  return OdAnsiString();
}

OdAnsiString addOptionalContentGroup(const OdString& layerName, PDFOCConfigurationDictionary* configuration,
                                     bool visible)
{
  PDFDocument* document = configuration->document();
  if (!document) throw PdfException(5);
  PDFSmartPtr<PDFOCGroupDictionary> group = PDFOCGroupDictionary::createObject(document, true);
  PDFTextString* name = group->name();
  name->setHex(true);
  name->setWide(layerName);
  configuration->addGroup(group.get(), visible);
  // Printing follows the same state as viewing: a reader that prints by the groups' print usage
  // leaves a hidden layer off the paper too.
  const auto state = [document, visible](const char* key) {
    PDFDictionaryPtr usage = PDFDictionary::createObject(document, false);
    usage->setItem(key, PDFName::createObject(document, false, visible ? "ON" : "OFF").get());
    return usage;
  };
  PDFDictionaryPtr usage = PDFDictionary::createObject(document, false);
  usage->setItem("View", state("ViewState").get());
  usage->setItem("Print", state("PrintState").get());
  group->setItem("Usage", usage.get());
  PDFArray* applications = arrayEntry(*configuration, "AS");
  for (const char* event : {"View", "Print"}) {
    PDFDictionary* application = nullptr;
    for (OdUInt32 i = 0; i < applications->length() && !application; ++i) {
      PDFDictionary* candidate = dynamic_cast<PDFDictionary*>((*applications)[i].get());
      PDFName* name = candidate ? dynamic_cast<PDFName*>(candidate->itemOfKind("Event", kPDFName)) : nullptr;
      if (name && name->text() == event) application = candidate;
    }
    if (!application) {
      PDFDictionaryPtr created = PDFDictionary::createObject(document, false);
      created->setItem("Event", PDFName::createObject(document, false, event).get());
      PDFArrayPtr category = PDFArray::createObject(document, false);
      category->append(PDFObjectPtr(PDFName::createObject(document, false, event).get()));
      created->setItem("Category", category.get());
      applications->append(PDFObjectPtr(created.get()));
      application = created.get();
    }
    arrayEntry(*application, "OCGs")->append(PDFObjectPtr(group.get()));
  }
  PDFOCPropertiesDictionary* properties =
      static_cast<PDFOCPropertiesDictionary*>(document->root()->requireItem("OCProperties", kPDFOCPropertiesDictionary));
  properties->groups()->append(PDFObjectPtr(group.get()));
  return document->sharedResources()->properties()->addResource("OC", group.get())->text();
}

OdAnsiString createOptionalContentGroup(const OdString& layerName, PDFDocument& document, bool visible)
{
  PDFCatalogDictionary* catalog = document.root();
  PDFObject* found = catalog->itemOfKind("OCProperties", kPDFOCPropertiesDictionary);
  if (!found) {
    PDFSmartPtr<PDFOCPropertiesDictionary> created = PDFOCPropertiesDictionary::createObject(&document, false);
    catalog->setItem("OCProperties", created.get());
    found = created.get();
  }
  return addOptionalContentGroup(layerName, static_cast<PDFOCPropertiesDictionary*>(found)->defaultConfiguration(),
                                 visible);
}

}  // namespace RI_ZAZ
