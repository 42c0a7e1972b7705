// OdDbHostAppServices: base behaviour of the host services.
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdPwdCache.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include "database/core/host/OdDbHostDatabase.h"
#include "database/core/io/OdDbLibraryInfo.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"
#include "database/module/OdDbUndoController.h"
#include "platform/ui/ui_prompt.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

OdDbHostAppProgressMeter::~OdDbHostAppProgressMeter() = default;

namespace
{
class NullProgressMeter : public OdDbHostAppProgressMeter
{
public:
  void start(const OdString&) override {}
  void stop() override {}
  void meterProgress() override {}
  void setLimit(int) override {}
};

// The last four characters of a name (the whole name when shorter), upper case.
OdString lastFourUpper(const OdString& name)
{
  OdString tail = name.getLength() > 4 ? name.right(4) : name;
  tail.makeUpper();
  return tail;
}

bool hasExtension(const OdString& name)
{
  int length = name.getLength();
  return length >= 4 && name.getAt(length - 4) == u'.';
}

// "\.\" becomes "\"; each "\..\" is removed with the folder name before it, from left
// to right, until one has no "\" before it.
OdString normalisePath(OdString path)
{
  while (path.find(u"\\.\\") >= 0) path.replace(u"\\.\\", u"\\");
  for (;;) {
    int up = path.find(u"\\..\\");
    if (up < 0) break;
    int before = -1;
    for (int i = up - 1; i >= 0; --i)
      if (path.getAt(i) == u'\\') {
        before = i;
        break;
      }
    if (before < 0) break;
    path = path.left(before) + path.mid(up + 3);
  }
  return path;
}
}  // namespace

OdDbHostAppProgressMeter* odDbNullProgressMeter()
{
  static NullProgressMeter meter;
  return &meter;
}

KIT_RX_DEFINE(OdDbBaseHostAppServices, OdRxObject);
OdDbBaseHostAppServices::OdDbBaseHostAppServices() = default;
OdDbBaseHostAppServices::~OdDbBaseHostAppServices() = default;

KIT_RX_DEFINE(OdDbHostAppServices, OdDbBaseHostAppServices);
OdDbHostAppServices::OdDbHostAppServices() = default;
OdDbHostAppServices::~OdDbHostAppServices() = default;
OdDbHostAppServices2::OdDbHostAppServices2() = default;
OdDbHostAppServices2::~OdDbHostAppServices2() = default;

bool OdDbHostAppServices::fileExists(const OdString& fileName)
{
  if (fileName.isEmpty() || !odRuntimeIsRunning()) return false;
  return odRuntimeSystemServices()->fileAccessible(fileName, static_cast<int>(0x80000000u));
}

OdString OdDbHostAppServices::findFile(OdString& out, const OdString& fileName, OdDbDatabase* database, int hint)
{
  out.empty();
  OdString name = fileName;
  name.replace(u'/', u'\\');
  if (!hasExtension(name)) {
    if (hint == kTrueTypeFontFile)
      name += u".ttf";
    else if (hint == kCompiledShapeFile)
      name += u".shx";
  }
  if (fileExists(name)) return out = name;

  const OdString fullName = name;
  OdString bareName = fullName.mid(fullName.reverseFind(u'\\') + 1);
  if (bareName != fullName && fileExists(bareName)) return out = bareName;

  const OdString folder = odDbDrawingFolder(database);
  if (hint == kEmbeddedImageFile || hint == kXRefDrawing || hint == kUnderlayFile || hint == kPhotometricWebFile) {
    if (!database) return out;
    const OdString candidates[4] = {normalisePath(folder + fullName),
                                    hint == kXRefDrawing ? normalisePath(folder + fullName) + u".dwg" : OdString(),
                                    folder + bareName,
                                    hint == kXRefDrawing ? folder + bareName + u".dwg" : OdString()};
    for (const OdString& candidate : candidates)
      if (!candidate.isEmpty() && fileExists(candidate)) return out = candidate;
    return out;
  }

  if (hint == kFontFile || hint == kCompiledShapeFile || hint == kTrueTypeFontFile || hint == kPatternFile) {
    OdString ending = lastFourUpper(bareName);
    if (ending == OdString(u".TTF") || ending == OdString(u".TTC") || ending == OdString(u".OTF"))
      hint = kTrueTypeFontFile;
    else if (ending != OdString(u".SHX") && ending != OdString(u".PAT"))
      bareName += u".shx";
    if (const char* acad = std::getenv("ACAD")) {
      OdString list(acad, 0);
      int start = 0;
      for (;;) {
        int end = list.findFrom(u";", start);
        OdString entry = list.mid(start, (end < 0 ? list.getLength() : end) - start);
        if (entry.isEmpty() || entry.getAt(entry.getLength() - 1) != u'\\') entry += u'\\';
        OdString candidate = entry + bareName;
        if (fileExists(candidate)) return out = candidate;
        if (end < 0) break;
        start = end + 1;
      }
    }
    if (hint != kTrueTypeFontFile && database) {
      OdString candidate = folder + bareName;
      if (fileExists(candidate)) return out = candidate;
    }
  }

  if ((hint == kFontFile || hint == kTrueTypeFontFile) && !m_systemFolder.isEmpty()) {
    OdString candidate = m_systemFolder + u"\\fonts\\" + bareName;
    OdString ending = lastFourUpper(bareName);
    if (ending != OdString(u".TTF") && ending != OdString(u".TTC") && ending != OdString(u".OTF"))
      candidate += u".ttf";
    if (fileExists(candidate)) return out = candidate;
  }
  return out;
}

OdDbHostAppProgressMeter* OdDbHostAppServices::newProgressMeter() { return odDbNullProgressMeter(); }
void OdDbHostAppServices::releaseProgressMeter(OdDbHostAppProgressMeter*) {}

OdString OdDbHostAppServices::productName()
{
  OdString text;
  odDbGetProductName(text);
  return text;
}

OdString OdDbHostAppServices::programName() { return productName(); }

OdString OdDbHostAppServices::companyName()
{
  OdString text;
  odDbGetCompanyName(text);
  return text;
}

OdInt32 OdDbHostAppServices::productNumber() { return 3; }
OdInt32 OdDbHostAppServices::majorRelease() { return 3; }
OdInt32 OdDbHostAppServices::minorRelease() { return 5; }

OdString OdDbHostAppServices::releaseText()
{
  if (m_releaseText.isEmpty()) m_releaseText.format(u"%d.%2.2d", 3, 5);
  return m_releaseText;
}

OdString OdDbHostAppServices::versionText() { return releaseText(); }

void OdDbHostAppServices::warningByCode(OdResult code) { warningText(formatMessage(code)); }
void OdDbHostAppServices::warningText(const OdString&) {}
OdString OdDbHostAppServices::formatMessage(OdResult code) { return formatMessageArgs(code, nullptr); }

OdString OdDbHostAppServices::formatMessageArgs(OdResult code, va_list* args)
{
  if (odRuntimeIsRunning()) return odRuntimeSystemServices()->messageText(code, args);
  // Without running services the message table gives the text as it stands.
  return odErrorMessageText(code);
}

OdStreamBufPtr OdDbHostAppServices::undoStream() { return OdStreamBufPtr(); }
OdDbUndoControllerPtr OdDbHostAppServices::newUndoController() { return OdDbUndoControllerPtr(); }
void OdDbHostAppServices::hostNotification(int, void*, void*) {}
bool OdDbHostAppServices::ttfFileNameByDescriptor(const OdString&, int, OdString&) { return false; }
OdString OdDbHostAppServices::alternateFontName() { return getFONTALT(); }
OdString OdDbHostAppServices::fontMapFileName() { return OdString(); }

OdString OdDbHostAppServices::mappedFontName(OdString& out, const OdString&, int)
{
  // No font mapper is loaded in this kit (the base map file name is empty), so no name
  // is ever mapped.
  out.empty();
  return out;
}

OdString OdDbHostAppServices::substituteFont(OdString& out, const OdString& fontName, int fontKind)
{
  out.empty();
  if (fontKind == 3 || fontKind == 4) return out;
  if (fontKind == 1 && (fontName.compareNoCase(u"gdt") == 0 || fontName.compareNoCase(u"gdt.shx") == 0))
    return out;
  return out = alternateFontName();
}

OdString OdDbHostAppServices::unsupportedRequest(int, int, void*, void*, void*) { return OdString(u"*unsupported*"); }
OdRxObjectPtr OdDbHostAppServices::gsBitmapDevice() { return OdRxObjectPtr(); }
void OdDbHostAppServices::warningForError(const OdError& error) { warningText(error.description()); }
bool OdDbHostAppServices::fullCrcCheck() { return true; }
OdDbPlotSettingsValidator* OdDbHostAppServices::plotSettingsValidator()
{
  if (m_plotSettingsValidator.isNull()) {
    OdRxClass* cls = OdDbPlotSettingsValidator::desc();
    if (!cls) return nullptr;
    OdDbPlotSettingsValidatorPtr validator = OdDbPlotSettingsValidator::castFrom(cls->createInstance().get());
    if (validator.isNull()) return nullptr;
    validator->refreshLists(nullptr);
    m_plotSettingsValidator = validator;
  }
  return static_cast<OdDbPlotSettingsValidator*>(m_plotSettingsValidator.get());
}

#define HOST_VAR(name, type, init)                                      \
  type OdDbHostAppServices::get##name() const { return m_##name; }       \
  void OdDbHostAppServices::set##name(type v) { m_##name = v; }
#include "database/core/host/OdDbHostAppVars.def"
#undef HOST_VAR

OdRxObjectPtr OdDbHostAppServices::hatchPatternManager() { return OdRxObjectPtr(); }

bool OdDbHostAppServices::getPassword(const OdString& fileName, bool, OdString& password)
{
  char answer[512];
  std::string request;
  OdCodePageMapper::encodeUtf8(fileName.c_str(), static_cast<size_t>(fileName.getLength()), request);
  if (!ui_prompt_text("Password", request.c_str(), answer, sizeof answer, 1)) return false;
  std::u16string text;
  OdCodePageMapper::decodeUtf8(answer, std::strlen(answer), text);
  password = OdString(text.c_str(), static_cast<int>(text.size()));
  return true;
}

OdRxObjectPtr OdDbHostAppServices::passwordCache()
{
  if (m_passwordCache.isNull())
    m_passwordCache = OdPwdCacheImpl::createObject();
  return m_passwordCache;
}
OdRxObject* OdDbHostAppServices::pageController() { return nullptr; }

OdRxObjectPtr OdDbHostAppServices::layoutManager()
{
  if (m_layoutManager.isNull()) {
    OdRxDictionaryPtr classes = odRuntimeIsRunning() ? odRuntimeClassDictionary() : OdRxDictionaryPtr();
    OdRxObjectPtr entry = classes.isNull() ? OdRxObjectPtr() : classes->valueByKey(OdString(u"OdDbLayoutManager"));
    OdRxClass* cls = entry.isNull() ? nullptr : static_cast<OdRxClass*>(entry.get());
    if (!cls) throw OdError(eNotInitializedYet);
    m_layoutManager = cls->createInstance();
  }
  return m_layoutManager;
}

OdInt32 OdDbHostAppServices::newDatabaseEMR() { return 0; }
OdInt32 OdDbHostAppServices::hostOptionA() { return 0; }
OdInt32 OdDbHostAppServices::hostOptionB() { return 0; }

OdRxSystemServices* odSystemServices() { return odRuntimeSystemServices(); }

void odDbStopKit() { odRuntimeStop(); }

OdRxModule* odDbStartKit(OdRxSystemServices* services)
{
  odRuntimeStart(services);
  return odDbCreateDatabaseModule();
}
