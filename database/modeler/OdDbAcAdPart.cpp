// The ACIS data of "AcAdPart" proxy entities: read through a proxy filer from the proxy's
// data, made into a modeler body, or given as SAT text.
#include "database/modeler/OdDbAcAdPart.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "runtime/OdError.h"

// Both conversions start from the block reader, which accepts a proxy only if its recorded
// original class is AcAdPart and its data is not DXF. The modeler path turns the block into a body
// or fails. The SAT path lets a body write the text and uses the stored text, trimmed, only when
// no body can be made. Each of the three clears its output first, so nothing from an earlier call
// survives a failure.
bool odDbReadAcAdPartData(const OdDbProxyEntity* proxy, OdDbAcisBlock& data)
{
  data = OdDbAcisBlock();
  if (!proxy) return false;
  OdProxyStuff* record = proxy->proxyStuff();
  const OdRxClass* original = record ? record->m_pOriginalClass.get() : nullptr;
  if (!original || original->getClassName() != OdString(u"AcAdPart")) return false;
  const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
  if (!services || !services->createProxyFiler || record->m_bDataIsDxf) return false;
  OdSmartPtr<OdDbDwgFiler> filer(services->createProxyFiler(OdDbObjectImpl::getImpl(proxy)->database(), record),
                                 kOdRxObjAttach);
  if (filer.isNull()) return false;
  services->openProxyFilerForRead(filer.get(), record->m_data, record->m_dataBits,
                                  record->m_strings.isEmpty() ? nullptr : &record->m_strings);
  OdResult result = eOk;
  try {
    result = odDbReadAcisBlock(filer.get(), data);
  } catch (const OdError&) {
    result = eObjectImproperlyRead;
  }
  // Reached after a caught OdError as well, so the opened filer is ended on both paths.
  services->endProxyFiler(filer.get(), nullptr, nullptr);
  // A read that fails midway may have filled part of the block.
  if (result != eOk) data = OdDbAcisBlock();
  return result == eOk && data.present;
}

bool odDbReadAcAdPartModeler(const OdDbProxyEntity* proxy, OdModelerGeometryPtr& body)
{
  body.release();
  OdDbAcisBlock data;
  if (!odDbReadAcAdPartData(proxy, data)) return false;
  std::string reason;
  body = odDbModelerFromAcis(data.data, reason);
  return !body.isNull();
}

void odDbTrimSatForVersion400(std::string& text)
{
  const struct
  {
    const char* keyword;
    int blanks;
  } edits[] = {{"-surface ", 1}, {"-curve ", 1}, {"point ", 4}};
  for (const auto& edit : edits) {
    for (size_t from = 0;;) {
      const size_t at = text.find(edit.keyword, from);
      if (at == std::string::npos) break;
      const size_t dollar = text.find('$', at);
      if (dollar == std::string::npos) break;
      size_t blank = dollar;
      // Counts blanks from the dollar sign; the value after the last one counted goes, with its
      // leading blank. With a count of 1, "-surface $5 6 7 " becomes "-surface $5 7 ".
      for (int i = 0; i < edit.blanks && blank != std::string::npos; ++i) blank = text.find(' ', blank + 1);
      if (blank != std::string::npos) {
        const size_t next = text.find(' ', blank + 1);
        if (next != std::string::npos) text.erase(blank, next - blank);
      }
      // The dollar sign lies past the keyword, so the same match is not found twice.
      from = dollar;
    }
  }
}

bool odDbAcAdPartSatText(const OdDbProxyEntity* proxy, std::string& text)
{
  text.clear();
  OdDbAcisBlock data;
  if (!odDbReadAcAdPartData(proxy, data)) return false;
  std::string reason;
  OdModelerGeometryPtr body = odDbModelerFromAcis(data.data, reason);
  if (!body.isNull()) {
    // If writing as version 400 fails, the body is written with no version given.
    return body->writeAcis(400 | OdModelerGeometry::kSat, text, reason) ||
           body->writeAcis(OdModelerGeometry::kSat, text, reason);
  }
  // Binary data cannot be passed on as text without a body.
  if (data.binary) return false;
  text = data.data;
  odDbTrimSatForVersion400(text);
  return true;
}
