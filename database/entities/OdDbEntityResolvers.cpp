// Layer, linetype and colour names met while reading DXF entities. A layer or named colour
// the drawing does not hold yet may be defined later in the file: a DXF loader settles it
// once the whole file is read, and only a layer the file defines nowhere is made then.
#include "database/entities/OdDbEntityResolvers.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdDbFiler.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDictionaryImpl.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{
// The layer of the name in the drawing's table, made with default properties when missing.
OdDbObjectId layerNamed(OdDbDatabase* db, const OdString& name)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForRead).get());
  if (table.isNull()) return OdDbObjectId();
  OdDbObjectId id = table->getAt(name);
  if (id.isNull()) {
    table->upgradeOpen();
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    id = table->add(layer.get());
  }
  return id;
}

// An entity's layer that the table lacked while the entity was read.
class MissingLayerReferenceResolver : public DxfLoadResolver
{
public:
  MissingLayerReferenceResolver(const OdString& name, const OdDbObjectId& entityId) : m_name(name), m_entityId(entityId) {}
  void resolve() override
  {
    if (m_entityId.isNull() || m_entityId.isErased()) return;
    OdDbEntityPtr entity = OdDbEntity::castFrom(m_entityId.openObject(OdDbObject::kForWrite).get());
    if (entity.isNull() || !entity->database()) return;
    const OdDbObjectId layer = layerNamed(entity->database(), m_name);
    if (!layer.isNull()) entity->setLayer(layer, true, false);
  }

private:
  OdString m_name;
  OdDbObjectId m_entityId;
};

// An entity's named colour, bound once the colour objects of the file are read.
class ColorNameDxfLoadResolver : public DxfLoadResolver
{
public:
  ColorNameDxfLoadResolver(const OdDbObjectId& entityId, const OdString& key) : m_entityId(entityId), m_key(key) {}
  void resolve() override
  {
    if (m_entityId.isNull() || m_entityId.isErased()) return;
    OdDbEntityPtr entity = OdDbEntity::castFrom(m_entityId.openObject(OdDbObject::kForWrite).get());
    if (!entity.isNull()) odDbBindEntityColorName(entity.get(), m_key);
  }

private:
  OdDbObjectId m_entityId;
  OdString m_key;  // book name, "$", colour name
};

// A colour object that a save to R14 or older filed under the short form of its key (DXF keeps
// no record of the full one, and its colour objects keep neither colour nor names): found
// under that form when it has no names or the key's own, and given its full key back, so
// that the drawing keeps one colour object of the name. The null id otherwise.
OdDbObjectId shortKeyedColor(OdDbDictionary* colors, const OdString& key)
{
  OdArray<OdString> keys;
  keys.append(key);
  const OdString shortKey = odDbDictionaryShortKeys(keys)[0];
  if (shortKey.compare(key) == 0) return OdDbObjectId();
  const OdDbObjectId id = colors->getAt(shortKey);
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDbObject::kForRead);
  const OdDbColor* color = dynamic_cast<const OdDbColor*>(object.get());
  if (!color) return OdDbObjectId();
  OdCmColor named;
  named.setNamesFromBookAndColorName(key);
  const OdCmColor& own = color->colorRef();
  const bool nameless = own.bookName().isEmpty() && own.colorName().isEmpty();
  if (!nameless && (own.bookName().compare(named.bookName()) != 0 || own.colorName().compare(named.colorName()) != 0))
    return OdDbObjectId();
  colors->upgradeOpen();
  return colors->setName(shortKey, key) ? id : OdDbObjectId();
}
}  // namespace

void odDbBindEntityColorName(OdDbEntity* entity, const OdString& key)
{
  if (!entity || key.find(u'$') < 0) return;
  OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
  OdDbDatabase* db = impl->database();
  OdDbObjectId found;
  if (db) {
    OdDbObjectPtr object = db->getColorDictionaryId(true).openObject(OdDbObject::kForRead);
    if (OdDbDictionary* colors = dynamic_cast<OdDbDictionary*>(object.get())) {
      found = colors->getAt(key);
      if (found.isNull()) found = shortKeyedColor(colors, key);
      if (found.isNull() && OdCmColorValue::colorMethod(impl->m_color) == 0xC2) {
        OdCmColor value;
        value.setColor(impl->m_color);
        value.setNamesFromBookAndColorName(key);
        OdDbColorPtr made = OdDbColor::createObject();
        made->setColor(value);
        colors->upgradeOpen();
        found = colors->setAt(key, made.get());
      }
    }
  }
  // Only a colour object that shows the entity's own value is kept.
  OdDbObjectPtr object = found.isNull() ? OdDbObjectPtr() : found.openObject(OdDbObject::kForRead);
  const OdDbColor* color = dynamic_cast<const OdDbColor*>(object.get());
  impl->setColorId(color && color->entityColor() == impl->m_color ? found : OdDbObjectId());
}

void odDbSetEntityColorNameDxf(OdDbEntity* entity, const OdString& key, OdDbFiler* filer)
{
  if (!entity) return;
  OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer);
  if (loader && !entity->objectId().isNull()) {
    loader->addResolver(new ColorNameDxfLoadResolver(entity->objectId(), key));
    return;
  }
  odDbBindEntityColorName(entity, key);
}

void odDbSetEntityLayerByName(OdDbEntity* entity, const OdString& name, OdDbFiler* filer)
{
  if (!entity) return;
  OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
  OdDbDatabase* db = impl->database() ? impl->database() : filer->database();
  if (!db) throw OdError(eNoDatabase);
  if (name.isEmpty()) {
    impl->setLayerId(db->getLayerZeroId());
    return;
  }
  // The table may not be read yet.
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForRead).get());
  const OdDbObjectId found = table.isNull() ? OdDbObjectId() : table->getAt(name);
  table.release();
  if (!found.isNull()) {
    impl->setLayerId(found);
    return;
  }
  // A loader settles it after the file; any other filer now.
  OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer);
  if (loader && !entity->objectId().isNull()) {
    loader->addResolver(new MissingLayerReferenceResolver(name, entity->objectId()));
    return;
  }
  const OdDbObjectId made = layerNamed(db, name);
  if (!made.isNull()) impl->setLayerId(made);
}

void odDbSetEntityLinetypeByName(OdDbEntity* entity, const OdString& name, OdDbFiler* filer)
{
  if (!entity) return;
  OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
  OdDbDatabase* db = impl->database() ? impl->database() : filer->database();
  if (!db) throw OdError(eNoDatabase);
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getLinetypeTableId().openObject(OdDbObject::kForRead).get());
  OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(name);
  if (id.isNull()) {
    id = db->getLinetypeByLayerId();
    if (OdDbAuditInfo* info = filer->auditInfo()) {
      OdDbAccess::auditErrorsFound(info, 1);
      OdDbAccess::auditErrorsFixed(info, 1);
      OdDbAccess::auditPrintError(info, entity, odDbFormatMessage(eLineTypeName, name.c_str()), odDbFormatMessage(eInvalid),
                                  odDbFormatMessage(eSetToDefaultLineType, OD_T("ByLayer")));
    }
  }
  impl->setLinetypeId(id);
}
