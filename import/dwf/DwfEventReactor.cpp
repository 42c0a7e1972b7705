// The DWF import's drawing events: images written beside a saved drawing.
#include "import/dwf/DwfEventReactor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "platform/fs/fs_side.h"
#include "platform/text/utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/raster/OdGiPixelBudget.h"
#include "runtime/raster/OdRxRasterServices.h"

namespace {
// A host text from UTF-8.
OdString from(const std::string& utf8)
{
  std::u16string wide;
  platform::utf8ToUtf16(utf8.data(), utf8.size(), wide);
  return OdString(wide.c_str());
}

// One reactor per drawing; imports run on one thread.
std::map<OdDbDatabase*, OdSmartPtr<DwfEventReactor>>& reactors()
{
  static std::map<OdDbDatabase*, OdSmartPtr<DwfEventReactor>> map;
  return map;
}
}  // namespace

DwfEventReactor::DwfEventReactor() = default;
DwfEventReactor::~DwfEventReactor() = default;

OdSmartPtr<DwfEventReactor> DwfEventReactor::forDatabase(OdDbDatabase* database)
{
  auto found = reactors().find(database);
  if (found != reactors().end()) return found->second;
  OdRxEventPtr service = odRxEvent();
  if (service.isNull() || !database) return OdSmartPtr<DwfEventReactor>();
  OdSmartPtr<DwfEventReactor> reactor = OdRxObjectImpl<DwfEventReactor>::createObject();
  reactor->m_db = database;
  service->addReactor(reactor.get());
  reactors()[database] = reactor;
  return reactor;
}

std::size_t DwfEventReactor::count() { return reactors().size(); }

void DwfEventReactor::addImage(const OdDbObjectId& definition, const OdString& extension, const OdString& name,
                               const std::string& bytes)
{
  m_images.push_back(Kept{definition, extension, name, bytes});
}

void DwfEventReactor::databaseToBeDestroyed(OdDbDatabase* database)
{
  if (database != m_db) return;
  OdSmartPtr<DwfEventReactor> self(this);  // the map's reference goes below
  OdRxEventPtr service = odRxEvent();
  if (!service.isNull()) service->removeReactor(this);
  reactors().erase(database);
  m_images.clear();
  m_db = nullptr;
}

void DwfEventReactor::beginSave(OdDbDatabase* database, const OdString& intendedName)
{
  if (database != m_db) return;
  int nextNumber = 0;
  // Images of equal bytes (and extension) share the file the first of them was written to; at
  // most kMaxSideFiles files are written, the images after them are said to be left out.
  // The file of each content written, and its staged temporary (in place until the drawing is).
  std::unordered_map<std::string, std::pair<OdString, std::string>> written;
  std::size_t files = 0, leftOut = 0;
  for (const Kept& image : m_images) {
    const std::string content = std::string(image.extension.c_str(), image.extension.c_str() + image.extension.getLength()) +
                                '\0' + image.bytes;
    auto same = written.find(content);
    if (same != written.end()) {
      pointAt(image, same->second.first, same->second.second);
      continue;
    }
    if (files == kMaxSideFiles) {
      ++leftOut;
      continue;
    }
    ++files;
    std::string staged;
    const OdString file = writeImageFile(image, intendedName, nextNumber, staged);
    if (!file.isEmpty()) written.emplace(content, std::make_pair(file, staged));
  }
  OdDbHostAppServices* host = m_db ? m_db->appServices() : nullptr;
  if (leftOut && host)
    host->warningText(from(std::to_string(leftOut) + " image(s) left out of the save: a save writes at most " +
                           std::to_string(kMaxSideFiles) + " image files beside its output"));
}

OdString DwfEventReactor::imageFileName(const OdString& savePath, const OdString& name, const OdString& extension,
                                        const std::function<bool(const OdString&)>& exists, int* next)
{
  if (savePath.isEmpty()) return OdString();
  const int cut = 1 + std::max(savePath.reverseFind(OdChar('\\')), savePath.reverseFind(OdChar('/')));
  const OdString folder = savePath.left(cut);
  OdString base = savePath.mid(cut);
  if (base.getLength() > 1 && base[0] == OdChar('.')) base = base.mid(1);
  const int dot = base.find(OdChar('.'));
  if (dot >= 0) base = base.left(dot);
  OdString file;
  if (!name.isEmpty()) {
    file.format(OD_T("%ls%ls_%ls%ls"), folder.c_str(), base.c_str(), name.c_str(), extension.c_str());
    return file;
  }
  for (int n = next ? *next : 0;; ++n) {
    file.format(OD_T("%lsimage%d%ls"), folder.c_str(), n, extension.c_str());
    if (exists(file)) continue;
    if (next) *next = n + 1;
    return file;
  }
}

OdString DwfEventReactor::writeImageFile(const Kept& image, const OdString& savePath, int& nextNumber,
                                         std::string& staged)
{
  OdRxDynamicLinker* linker = odRuntimeLinker();
  OdRxSystemServicesPtr services = linker ? linker->getSystemServices() : OdRxSystemServicesPtr();
  if (services.isNull()) return OdString();
  const OdString file = imageFileName(savePath, image.name, image.extension,
                                      [&](const OdString& f) { return services->fileAccessible(f, 0); }, &nextNumber);
  if (file.isEmpty()) return OdString();
  // A side file of the save: written into a temporary made exclusively (never through a link),
  // moved into place only when the drawing is, removed when its save fails; a link, a FIFO or a
  // device at its place is left as it is.
  std::string path;
  platform::utf16ToUtf8(reinterpret_cast<const char16_t*>(file.c_str()), std::size_t(file.getLength()), path);
  const char* refused = nullptr;
  char temp[4096];
  const int result = fs_side_stage(path.c_str(), image.bytes.data(), image.bytes.size(), 0666, &refused, temp, sizeof temp);
  if (result != 0) {
    OdDbHostAppServices* host = m_db ? m_db->appServices() : nullptr;
    if (host)
      host->warningText(from(result == -2 ? "the output " + path + " is " + refused + " and is not replaced"
                                          : "the image " + path + " cannot be written (" + std::strerror(errno) + ")"));
    return OdString();
  }
  staged = temp;
  pointAt(image, file, staged);
  return file;
}

void DwfEventReactor::pointAt(const Kept& image, const OdString& file, const std::string& written)
{
  OdRxDynamicLinker* linker = odRuntimeLinker();
  try {
    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::castFrom(image.definition.openObject(OdDbObject::kForWrite).get());
    if (definition.isNull()) return;
    definition->setSourcePath(file);
    OdGiRasterImagePtr picture = definition->image(false);
    // (A picture the budget of decoded pixels refused on reading is refused again: not tried.)
    if (picture.isNull() ||
        (picture->scanLineSize() == 0 && odGiPixelsFit(picture->pixelWidth(), picture->pixelHeight()))) {
      // Its picture from the bytes just written (the temporary: the file is not in place yet).
      OdRxRasterServicesPtr raster =
          linker && !written.empty()
              ? OdRxRasterServices::castFrom(linker->acquireModule(OD_T("RxRasterServices"), true).get())
              : OdRxRasterServicesPtr();
      OdGiRasterImagePtr loaded =
          raster.isNull() ? OdGiRasterImagePtr() : OdGiRasterImage::castFrom(raster->loadRasterImage(from(written)).get());
      if (!loaded.isNull()) definition->setImage(loaded.get());
    }
  } catch (const OdError&) {
    // A file that cannot be read back leaves the definition as it was.
  }
}
