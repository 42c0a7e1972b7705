// OdDbImage: run-time class of the picture entities' base.
#include "database/entities/raster/OdDbImage.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/raster/OdDbRasterImageImpl.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbImage)

OdDbImage::OdDbImage(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbImage::~OdDbImage() = default;

// R12 and older hold no pictures: the entity goes before such a save.
void OdDbImageImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  if (version <= 16) {
    if (!object->isWriteEnabled()) object->upgradeOpen();
    object->erase();
    return;
  }
  OdDbEntityImpl::prepareForSave(object, saveType, version);
}
