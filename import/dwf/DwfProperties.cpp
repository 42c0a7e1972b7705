// The importer's twelve properties served as a dictionary.
#include "import/dwf/DwfProperties.h"

#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"
#include "runtime/variant/OdError_InvalidVariantType.h"
#include "runtime/variant/OdRxVariant.h"

namespace {
const char16_t* const kNames[DwfProperties::kCount] = {
    u"DwfPath",    u"Password",  u"PaperWidth", u"PaperHeight", u"Database",            u"Background",
    u"PreserveColorIndices", u"LayoutNumber", u"ImportW3d", u"Stream", u"UseStableImageNames", u"ProcessGradients"};

OdRxObjectPtr variantOf(const OdVariant& value)
{
  OdRxVariantPtr v = OdRxObjectImpl<OdRxVariant>::createObject();
  *v = value;
  return OdRxObjectPtr(v.get());
}

// The variant a put hands over; anything else is the wrong type.
const OdVariant& variantIn(const OdRxObject* object)
{
  const OdRxVariant* v = dynamic_cast<const OdRxVariant*>(object);
  if (!v) throw OdError_InvalidVariantType();
  return *v;
}
}  // namespace

DwfProperties::DwfProperties() = default;
DwfProperties::~DwfProperties() = default;

DwfPropertiesPtr DwfProperties::createObject() { return OdRxObjectImpl<DwfProperties>::createObject(); }

OdDbDatabase* DwfProperties::database() const { return static_cast<OdDbDatabase*>(m_database.get()); }
OdStreamBuf* DwfProperties::stream() const { return static_cast<OdStreamBuf*>(m_stream.get()); }

void DwfProperties::reserveEntries(OdUInt32) {}

OdRxObjectPtr DwfProperties::valueById(OdUInt32 id) const
{
  switch (id) {
    case kDwfPath: return variantOf(OdVariant(m_dwfPath));
    case kPassword: return variantOf(OdVariant(m_password));
    case kPaperWidth: return variantOf(OdVariant(m_paperWidth));
    case kPaperHeight: return variantOf(OdVariant(m_paperHeight));
    case kDatabase: return m_database;
    case kBackground: return variantOf(OdVariant(m_background));
    case kPreserveColorIndices: return variantOf(OdVariant(m_preserveColorIndices));
    case kLayoutNumber: return variantOf(OdVariant(m_layoutNumber));
    case kImportW3d: return variantOf(OdVariant(m_importW3d));
    case kStream: return m_stream;
    case kUseStableImageNames: return variantOf(OdVariant(m_useStableImageNames));
    case kProcessGradients: return variantOf(OdVariant(m_processGradients));
    default: return OdRxObjectPtr();
  }
}

OdRxObjectPtr DwfProperties::valueByKey(const OdString& key) const { return valueById(idOfKey(key)); }

OdRxObjectPtr DwfProperties::replaceById(OdUInt32 id, OdRxObject* object)
{
  if (id >= kCount) throw OdError(eInvalidInput);
  OdRxObjectPtr previous = valueById(id);
  if (id == kDatabase || id == kStream) {
    const bool fits = !object || (id == kDatabase ? dynamic_cast<OdDbDatabase*>(object) != nullptr
                                                  : dynamic_cast<OdStreamBuf*>(object) != nullptr);
    if (!fits) throw OdError(eNotThatKindOfClass);
    (id == kDatabase ? m_database : m_stream) = object;
    return previous;
  }
  const OdVariant& v = variantIn(object);
  switch (id) {
    case kDwfPath: m_dwfPath = v.getString(); break;
    case kPassword: m_password = v.getString(); break;
    case kPaperWidth: m_paperWidth = v.getDouble(); break;
    case kPaperHeight: m_paperHeight = v.getDouble(); break;
    case kBackground: m_background = v.getInt32(); break;
    case kPreserveColorIndices: m_preserveColorIndices = v.getBool(); break;
    case kLayoutNumber: m_layoutNumber = v.getInt32(); break;
    case kImportW3d: m_importW3d = v.getBool(); break;
    case kUseStableImageNames: m_useStableImageNames = v.getBool(); break;
    case kProcessGradients: m_processGradients = v.getBool(); break;
    default: break;
  }
  return previous;
}

OdRxObjectPtr DwfProperties::insertOrReplace(const OdString& key, OdRxObject* object, OdUInt32* id)
{
  const OdUInt32 at = idOfKey(key);
  if (at == kOdRxDictNoId) throw OdError(eInvalidInput);
  if (id) *id = at;
  return replaceById(at, object);
}

bool DwfProperties::renameEntry(OdUInt32, const OdString&) { throw OdError(eNotApplicable); }
OdRxObjectPtr DwfProperties::eraseById(OdUInt32) { throw OdError(eNotApplicable); }
OdRxObjectPtr DwfProperties::eraseByKey(const OdString&) { throw OdError(eNotApplicable); }
bool DwfProperties::containsId(OdUInt32 id) const { return id < kCount; }
bool DwfProperties::containsKey(const OdString& key) const { return idOfKey(key) != kOdRxDictNoId; }

OdUInt32 DwfProperties::idOfKey(const OdString& key) const
{
  for (OdUInt32 i = 0; i < kCount; ++i)
    if (key.compareNoCase(OdString(kNames[i])) == 0) return i;
  return kOdRxDictNoId;
}

OdString DwfProperties::keyOfId(OdUInt32 id) const
{
  if (id >= kCount) throw OdError(eInvalidIndex);
  return OdString(kNames[id]);
}

OdUInt32 DwfProperties::entryCount() const { return kCount; }

OdRxDictionaryIteratorPtr DwfProperties::createIterator(int kind) const
{
  // A snapshot of the entries in a dictionary of the kit, which walks them in every order.
  OdRxDictionaryPtr copy = odCreateRxDictionary(false, false);
  for (OdUInt32 i = 0; i < kCount; ++i) {
    // An object not set shows as an empty value.
    OdRxObjectPtr v = valueById(i);
    if (v.isNull()) v = OdRxObjectImpl<OdRxVariant>::createObject();
    copy->insertOrReplace(keyOfId(i), v.get());
  }
  return copy->createIterator(kind);
}

bool DwfProperties::comparesCase() const { return false; }
