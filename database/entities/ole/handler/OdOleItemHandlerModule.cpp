// The OLE item handler module and its handler.
#include "database/entities/ole/handler/OdOleItemHandlerModule.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include "graphics/gi/OdGiCommonDraw.h"
#include "platform/gdi/gdi.h"
#include "platform/ole/compound_file.h"
#include "platform/ole/ole_errors.h"
#include "platform/ole/ole_presentation.h"
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxStaticModule.h"

namespace
{
OdOleItemHandlerModuleImpl* g_module = nullptr;

// The presentation is drawn at most this many pixels a side (a frame zoomed far into is
// stretched from it), so that a draw never takes more than some 12 MB.
const OdInt64 kLargestPicture = 2048;

OdRxObjectPtr newHandler()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdOleItemHandlerImpl>::createObject().detach(), kOdRxObjAttach);
}

class OleErrorContext : public OdErrorContext
{
public:
  explicit OleErrorContext(OdUInt32 result) : m_result(result) {}
  OdResult code() const override { return eExtendedError; }
  OdString description() const override
  {
    std::string text = ole_system_message(m_result);
    if (text.empty()) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "OLE error: 0x%08X", unsigned(m_result));
      text = buffer;
    }
    return OdString(std::u16string(text.begin(), text.end()).c_str());
  }

private:
  OdUInt32 m_result;
};

OdUInt32 le32(const std::vector<OdUInt8>& b, size_t at)
{
  return OdUInt32(b[at]) | (OdUInt32(b[at + 1]) << 8) | (OdUInt32(b[at + 2]) << 16) | (OdUInt32(b[at + 3]) << 24);
}

// A text of single-byte characters (the document's code page is not known: Latin-1), up to its
// terminating zero.
OdString fromAnsi(const OdUInt8* bytes, size_t size)
{
  std::u16string text;
  for (size_t i = 0; i < size && bytes[i]; ++i) text.push_back(char16_t(bytes[i]));
  return OdString(text.c_str(), int(text.size()));
}

// The class identifier of a file moniker, {00000303-0000-0000-C000-000000000046}, as stored.
const OdUInt8 kFileMoniker[16] = {0x03, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
}  // namespace

void OdOleItemHandlerModuleImpl::initApplication()
{
  g_module = this;
  OdRxClass* cls = OdOleItemHandler::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  m_classOwner = cls->getModule();
  m_replaced = cls->getConstructor();
  cls->replaceConstructor(newHandler);
}

void OdOleItemHandlerModuleImpl::uninitApplication()
{
  OdRxClass* cls = OdOleItemHandler::desc();
  if (cls && cls->getConstructor() == newHandler) cls->replaceConstructor(m_replaced);
  m_replaced = nullptr;
  m_classOwner.release();
  g_module = nullptr;
}

OdOleItemHandlerModuleImpl* odOleItemHandlerModule() { return g_module; }

OdRxModule* odOleItemHandlerModuleEntry(const OdString& moduleName)
{
  return OdRxStaticModule<OdOleItemHandlerModuleImpl>::createModule(moduleName);
}

OdError odOleError(OdUInt32 result)
{
  OdErrorContextPtr context = OdRxObjectImpl<OleErrorContext, OdErrorContext>::createObject(result);
  return OdError(context.get());
}

OdOleItemHandlerImpl::OdOleItemHandlerImpl() : m_module(g_module) {}

OdOleItemHandlerImpl::~OdOleItemHandlerImpl() = default;

void OdOleItemHandlerImpl::setCompoundDocument(OdUInt32 size, OdStreamBuf* stream)
{
  m_storage.reset();
  OdOleItemSimplestHandler::setCompoundDocument(size, stream);
}

const ole_compound_file& OdOleItemHandlerImpl::storage() const
{
  if (!m_storage) {
    if (document().isEmpty()) throw OdError(eNotInitializedYet);
    std::unique_ptr<ole_compound_file> opened(new ole_compound_file);
    // The reader borrows the bytes: they stay unchanged until the next setCompoundDocument,
    // which drops it first.
    if (!opened->open(document().getPtr(), document().size())) throw odOleError(kOleErrorInvalidHeader);
    m_storage = std::move(opened);
  }
  return *m_storage;
}

OdOleItemHandler::Type OdOleItemHandlerImpl::type() const
{
  if (document().isEmpty()) return kUnknown;
  std::vector<OdUInt8> ole;
  if (!storage().readStream(u"\x0001Ole", ole)) return kUnknown;
  return ole.size() >= 8 && (le32(ole, 4) & 1) ? kLink : kEmbedded;
}

OdString OdOleItemHandlerImpl::userType() const
{
  if (document().isEmpty()) return OdString();
  // Reserved (4), version (4), reserved (20), then the user type: its length with the zero and
  // its characters.
  std::vector<OdUInt8> compObj;
  if (!storage().readStream(u"\x0001" u"CompObj", compObj)) return OdString();
  if (compObj.size() < 32) throw odOleError(kOleErrorFail);
  const OdUInt32 length = le32(compObj, 28);
  if (length > compObj.size() - 32) throw odOleError(kOleErrorFail);
  return fromAnsi(compObj.data() + 32, length);
}

OdString OdOleItemHandlerImpl::linkName() const
{
  if (document().isEmpty()) throw OdError(eNotInitializedYet);
  std::vector<OdUInt8> ole;
  if (!storage().readStream(u"\x0001Ole", ole) || ole.size() < 20 || !(le32(ole, 4) & 1))
    throw odOleError(kOleErrorNoInterface);
  // Version, flags, update option, reserved (4 each), then three monikers each after its size:
  // the reserved one, the relative and the absolute source.
  size_t at = 16;
  const auto skipMoniker = [&ole, &at]() {
    if (at + 4 > ole.size()) return false;
    const OdUInt32 size = le32(ole, at);
    if (size > ole.size() - at - 4) return false;
    at += 4 + size;
    return true;
  };
  if (!skipMoniker() || !skipMoniker() || at + 4 > ole.size()) throw odOleError(kOleErrorFail);
  const OdUInt32 size = le32(ole, at);
  at += 4;
  // A file moniker: class (16), anti count (2), path length with its zero (4), the path.
  if (size < 22 || size > ole.size() - at || std::memcmp(&ole[at], kFileMoniker, 16) != 0)
    throw odOleError(kOleErrorFail);
  const OdUInt32 length = le32(ole, at + 18);
  if (length > size - 22) throw odOleError(kOleErrorFail);
  return fromAnsi(&ole[at + 22], length);
}

void OdOleItemHandlerImpl::draw(const OdGiCommonDraw& drawContext, void* deviceContext, const OdGiDcRect& rect) const
{
  OdGdi::HDC dc = static_cast<OdGdi::HDC>(deviceContext);
  if (!dc || drawContext.regenAbort()) return;
  // The rectangle's maximum y is the device's lower edge: rows run downwards in the context.
  OdGdi::RECT bounds;
  bounds.left = std::min(rect.minX, rect.maxX), bounds.right = std::max(rect.minX, rect.maxX);
  bounds.top = std::min(rect.minY, rect.maxY), bounds.bottom = std::max(rect.minY, rect.maxY);
  const OdInt64 rectWidth = OdInt64(bounds.right) - bounds.left, rectHeight = OdInt64(bounds.bottom) - bounds.top;
  if (rectWidth <= 0 || rectHeight <= 0) return;
  try {
    const ole_compound_file& file = storage();
    OdGdi::FillRect(dc, &bounds, OdGdi::GetSysColorBrush(OdGdi::COLOR_WINDOW));
    const OdUInt32 width = OdUInt32(std::min<OdInt64>(rectWidth, kLargestPicture));
    const OdUInt32 height = OdUInt32(std::min<OdInt64>(rectHeight, kLargestPicture));
    ole_picture picture;
    std::string why;
    if (ole_draw_presentation(file, width, height, picture, why) != kOlePresentationDrawn) return;
    int surfaceWidth = 0, surfaceHeight = 0, scanLine = 0;
    OdUInt8* bits = odGdiSelectedBits(dc, surfaceWidth, surfaceHeight, scanLine);
    OdGdi::POINT origin;
    OdGdi::GetWindowOrgEx(dc, &origin);
    if (!bits) return;
    // Each pixel of the surface inside the rectangle takes the picture's pixel under it.
    const OdInt64 x0 = std::max<OdInt64>(bounds.left, origin.x);
    const OdInt64 x1 = std::min<OdInt64>(bounds.right, OdInt64(origin.x) + surfaceWidth);
    const OdInt64 y0 = std::max<OdInt64>(bounds.top, origin.y);
    const OdInt64 y1 = std::min<OdInt64>(bounds.bottom, OdInt64(origin.y) + surfaceHeight);
    for (OdInt64 y = y0; y < y1; ++y) {
      const OdInt64 fromTop = (y - bounds.top) * height / rectHeight;
      const OdUInt8* source = &picture.bgr[size_t(height - 1 - fromTop) * width * 3];
      OdUInt8* row = bits + size_t(surfaceHeight - 1 - (y - origin.y)) * scanLine;
      for (OdInt64 x = x0; x < x1; ++x)
        std::memcpy(row + 3 * (x - origin.x), source + 3 * ((x - bounds.left) * width / rectWidth), 3);
    }
  } catch (const OdError&) {
    // Drawing must not fail: an unreadable document draws nothing more.
  }
}
