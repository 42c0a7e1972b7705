// OdDbRasterImageDef: run-time class, file paths, picture size and the DWG and DXF filing.
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/OdError.h"
#include <string>
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/raster/OdRxRasterServices.h"

namespace
{
// Keeps the state of one image file and turns its path into a picture on demand. A call to image()
// goes through loadImage to loadPicture, which asks the host for the file and the raster module
// for the picture, and attachPicture then stores the result and derives size, unit and pixel size
// from it. The held picture is only a cache beside the filed fields. Two flags steer it: m_loaded
// says a picture is wanted, and m_loadFailed keeps image() from trying a bad file again. Getters
// go through readImpl and setters through writeImpl.
class OdDbRasterImageDefImpl : public OdDbObjectImpl
{
public:
  OdGeVector2d m_size = OdGeVector2d(1.0, 1.0);       // DXF 10
  OdGeVector2d m_pixelSize = OdGeVector2d(1.0, 1.0);  // DXF 11
  OdUInt8 m_resolutionUnit = 0;                       // DXF 281
  // Says that a picture is wanted, not that one is held: it starts true with m_image null, and
  // stays true after a failed load.
  bool m_loaded = true;                               // DXF 280
  OdInt32 m_classVersion = 0;                         // DXF 90
  OdString m_sourcePath;                              // DXF 1
  OdString m_resolvedPath;                            // the path last found; filed for undo only
  OdGiRasterImagePtr m_image;                         // the picture once loaded; never filed
  bool m_loadFailed = false;                          // the last load gave no picture; never filed
};
}  // namespace
ODDB_IMPL_OF(OdDbRasterImageDef, OdDbRasterImageDefImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRasterImageDef, OdDbRasterImageDefImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRasterImageDef, OdDbRasterImageDef_pseudoConstructor)

OdDbRasterImageDef::OdDbRasterImageDef(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbRasterImageDef::~OdDbRasterImageDef() = default;

namespace
{

// Only an undo record keeps the resolved path; any other reading takes the source path for it.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbRasterImageDefImpl> fileDwg(Io& io, Self& d)
{
  // The order of these calls is the layout of the DWG record, so moving, adding or dropping one
  // changes how stored drawings are read.
  io.int32(d.m_classVersion);
  io.vector2d(d.m_size);
  io.text(d.m_sourcePath);
  if (io.kind() == OdDbFiler::kUndoFiler) io.text(d.m_resolvedPath);
  else io.onRead(d, [](auto& self) { self.m_resolvedPath = self.m_sourcePath; });
  io.boolean(d.m_loaded);
  io.uint8(d.m_resolutionUnit);
  io.vector2d(d.m_pixelSize);
}

using RasterImageDefRows = DxfRows<OdDbRasterImageDefImpl>;
const DxfTable<OdDbRasterImageDefImpl> kImageDefDxf(
    OD_T("AcDbRasterImageDef"),
    {
        RasterImageDefRows::field(90, &OdDbRasterImageDefImpl::m_classVersion),
        RasterImageDefRows::prop<OdString>(
            1, [](const OdDbRasterImageDefImpl& d) { return d.m_sourcePath; },
            [](OdDbRasterImageDefImpl& d, OdString v) {
              // Both paths are set because loadImage prefers the resolved path; a stale one would
              // win over the name just read.
              d.m_sourcePath = v;
              d.m_resolvedPath = v;
            }),
        RasterImageDefRows::field(10, &OdDbRasterImageDefImpl::m_size),
        RasterImageDefRows::field(11, &OdDbRasterImageDefImpl::m_pixelSize),
        RasterImageDefRows::prop<OdInt16>(
            280, [](const OdDbRasterImageDefImpl& d) { return OdInt16(d.m_loaded ? 1 : 0); },
            [](OdDbRasterImageDefImpl& d, OdInt16 v) { d.m_loaded = v != 0; }),
        RasterImageDefRows::field(281, &OdDbRasterImageDefImpl::m_resolutionUnit),
    });

// Without create this is a plain lookup under read access, giving a null id when the entry is
// missing. With create the named objects dictionary is opened for write, since setAt may change
// it; an existing entry is kept, so repeated calls return the same id.
OdDbObjectId imageDictionary(OdDbDatabase* database, bool create)
{
  if (!database) throw OdError(eNoDatabase);
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(
      database->getNamedObjectsDictionaryId().openObjectOrThrow(create ? OdDbObject::kForWrite : OdDbObject::kForRead).get());
  if (named.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbObjectId id = named->getAt(OD_T("ACAD_IMAGE_DICT"));
  if (id.isNull() && create) id = named->setAt(OD_T("ACAD_IMAGE_DICT"), OdDbDictionary::createObject().get());
  return id;
}
}  // namespace

OdString OdDbRasterImageDef::sourcePath() const { return readImpl(this)->m_sourcePath; }

void OdDbRasterImageDef::setSourcePath(const OdString& path)
{
  // An equal path returns before write access is asked for. It also leaves m_loadFailed as it was,
  // so setting the same name again does not bring on a new attempt.
  if (readImpl(this)->m_sourcePath == path) return;
  OdDbRasterImageDefImpl* impl = writeImpl(this);
  impl->m_sourcePath = path;
  impl->m_resolvedPath = path;
  // Without this, image() would refuse to try the new file after the old one had failed.
  impl->m_loadFailed = false;
}

// ---- the picture -------------------------------------------------------------------------------

namespace
{
// The picture of a file through the raster services module; null when the module is missing or
// of another class, the file is not found or the module reads no picture from it.
OdGiRasterImagePtr loadPicture(OdDbDatabase* database, const OdString& path)
{
  if (path.isEmpty() || !odRuntimeIsRunning()) return OdGiRasterImagePtr();
  try {
    OdString found = path;
    if (database && database->appServices()) {
      OdString out;
      // Only the returned path is used; when the host finds nothing, the path goes to the module
      // as given.
      const OdString located = database->appServices()->findFile(out, path, database, kEmbeddedImageFile);
      if (!located.isEmpty()) found = located;
    }
    OdRxRasterServicesPtr services =
        OdRxRasterServices::castFrom(odRuntimeLinker()->acquireModule(OD_T("RxRasterServices"), true).get());
    if (services.isNull()) return OdGiRasterImagePtr();
    return OdGiRasterImage::castFrom(services->loadRasterImage(found).get());
  } catch (const OdError&) {
    // An OdError from the search, the module or the reading becomes a null picture, which
    // loadImage reports as a result code. Exceptions of other types pass through.
    return OdGiRasterImagePtr();
  }
}

void attachPicture(OdDbRasterImageDefImpl* impl, const OdGiRasterImage* image)
{
  // A null image empties the cache and stops there: size, unit and pixel size keep their earlier
  // values, so a definition whose file is missing still has its filed dimensions.
  impl->m_image = OdGiRasterImagePtr(image);
  if (!image) return;
  impl->m_loaded = true;
  impl->m_size.set(double(image->pixelWidth()), double(image->pixelHeight()));
  double x = 0.0, y = 0.0;
  const int unit = int(image->defaultResolution(x, y));
  impl->m_resolutionUnit = OdUInt8(unit);
  // Millimetres per unit: none, centimetre, inch.
  const double millimetres = unit == 2 ? 10.0 : unit == 5 ? 25.4 : 0.0;
  // The resolution counts pixels per unit, so dividing gives millimetres per pixel: unit 5 with
  // 300 gives 25.4 / 300, about 0.085, and unit 2 with 100 gives 10 / 100 = 0.1.
  if (unit != 0 && x > 0.0 && y > 0.0 && millimetres > 0.0) {
    impl->m_pixelSize.set(millimetres / x, millimetres / y);
  } else {
    // Without a usable resolution the pixels are square and the full width measures 1: 800 pixels
    // across give 0.00125 each way. A width of zero gives 0 instead of a division by zero.
    const double size = image->pixelWidth() ? 1.0 / image->pixelWidth() : 0.0;
    impl->m_pixelSize.set(size, size);
  }
}
}  // namespace

OdResult OdDbRasterImageDef::loadImage(bool modifyDatabase)
{
  // With modifyDatabase false the const is cast away, so code holding only read access, such as
  // image(), can still fill the cache.
  OdDbRasterImageDefImpl* impl =
      modifyDatabase ? writeImpl(this) : const_cast<OdDbRasterImageDefImpl*>(readImpl(this));
  if (!impl->m_image.isNull()) return eOk;
  // Set before the attempt, so the mark stays even when no picture comes back.
  impl->m_loaded = true;
  const OdGiRasterImagePtr picture =
      loadPicture(database(), impl->m_resolvedPath.isEmpty() ? impl->m_sourcePath : impl->m_resolvedPath);
  attachPicture(impl, picture.get());
  impl->m_loadFailed = impl->m_image.isNull();
  return impl->m_loadFailed ? eUnknownFileType : eOk;
}

void OdDbRasterImageDef::unloadImage(bool modifyDatabase)
{
  const OdDbRasterImageDefImpl* current = readImpl(this);
  // With neither mark nor picture there is nothing to drop, and no write access is taken.
  if (!current->m_loaded && current->m_image.isNull()) return;
  OdDbRasterImageDefImpl* impl =
      modifyDatabase ? writeImpl(this) : const_cast<OdDbRasterImageDefImpl*>(current);
  impl->m_loaded = false;
  impl->m_loadFailed = false;
  impl->m_image.release();
}

bool OdDbRasterImageDef::imageLoadFailed() const { return readImpl(this)->m_loadFailed; }

OdGiRasterImagePtr OdDbRasterImageDef::image(bool loadIfNeeded) const
{
  const OdDbRasterImageDefImpl* impl = readImpl(this);
  // The failure flag limits this path to one attempt per bad file; calling loadImage directly
  // tries again regardless. The result can be ignored because m_image stays null on failure.
  if (loadIfNeeded && impl->m_loaded && !impl->m_loadFailed && impl->m_image.isNull())
    const_cast<OdDbRasterImageDef*>(this)->loadImage(false);
  return impl->m_image;
}

void OdDbRasterImageDef::setImage(const OdGiRasterImage* image, bool modifyDatabase)
{
  OdDbRasterImageDefImpl* impl =
      modifyDatabase ? writeImpl(this) : const_cast<OdDbRasterImageDefImpl*>(readImpl(this));
  attachPicture(impl, image);
}

OdString OdDbRasterImageDef::resolvedPath() const { return readImpl(this)->m_resolvedPath; }
// Gives the mark only, so it can be true while no picture is held.
bool OdDbRasterImageDef::imageLoaded() const { return readImpl(this)->m_loaded; }
OdGeVector2d OdDbRasterImageDef::sizeInPixels() const { return readImpl(this)->m_size; }
OdGeVector2d OdDbRasterImageDef::pixelSize() const { return readImpl(this)->m_pixelSize; }

OdResult OdDbRasterImageDef::setPixelSize(const OdGeVector2d& size)
{
  // Lasts until a picture is next attached, when attachPicture derives the pixel size afresh.
  writeImpl(this)->m_pixelSize = size;
  return eOk;
}

OdUInt8 OdDbRasterImageDef::resolutionUnit() const { return readImpl(this)->m_resolutionUnit; }
void OdDbRasterImageDef::setResolutionUnit(OdUInt8 unit) { writeImpl(this)->m_resolutionUnit = unit; }
OdDbObjectId OdDbRasterImageDef::imageDictionaryId(OdDbDatabase* database) { return imageDictionary(database, false); }
OdDbObjectId OdDbRasterImageDef::getOrCreateImageDictionaryId(OdDbDatabase* database) { return imageDictionary(database, true); }

void OdDbRasterImageDef::audit(OdDbAuditInfo* info)
{
  OdDbObject::audit(info);
  OdDbRasterImageDefImpl* impl = implOf(this);
  // The limit is inclusive: 127 passes, 128 is reported.
  if (!info || impl->m_classVersion <= 127) return;
  OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eClassVersion, int(impl->m_classVersion)),
                              odDbFormatMessage(eInvalid), odDbFormatMessage(eSetTo503, 0));
  OdDbAccess::auditErrorsFound(info, 1);
  if (!OdDbAccess::auditFixErrors(info)) return;
  // Asked for only once a fix is wanted; a run that just reports counts the error and leaves the
  // object unchanged.
  assertWriteEnabled();
  impl->m_classVersion = 0;
  OdDbAccess::auditErrorsFixed(info, 1);
}

ODDB_DEFINE_FILING(OdDbRasterImageDef, OdDbObject, kImageDefDxf)
