// The "Standard" table and multileader styles, made on demand.
#include "database/core/convert/OdDbStandardStyles.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/tables/OdDbTableStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Resolves a table or multileader style name to an object id through the style dictionary of its
// kind, and makes the "Standard" style when that dictionary has no live one. Both kinds share one
// template and differ in the dictionary and the posting call. A lookup by name secures "Standard"
// before it looks at the name, so even one that ends in an error can leave a new style in the
// drawing.
const OdString kStandard(u"Standard");

// Throws rather than return null, so callers use the result unchecked.
OdDbDictionaryPtr styleDictionary(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
  if (object.isNull()) throw OdError(eNullObjectId);
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(object.get());
  if (!dictionary) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return OdDbDictionaryPtr(dictionary);
}

// The live "Standard" entry of the dictionary; null when missing or erased.
OdDbObjectId standardIn(const OdDbObjectId& dictionaryId)
{
  const OdDbObjectId id = styleDictionary(dictionaryId)->getAt(kStandard);
  return id.isErased() ? OdDbObjectId() : id;
}

OdDbObjectId idByName(const OdString& name, const OdDbObjectId& dictionaryId, const OdDbObjectId& standard)
{
  // An empty name means the standard style. A name that is missing or erased throws eInvalidInput,
  // which restoreVariables catches to report the entry.
  if (name.isEmpty()) return standard;
  const OdDbObjectId id = styleDictionary(dictionaryId)->getAt(name);
  if (id.isNull() || id.isErased()) throw OdError(eInvalidInput);
  return id;
}

// The "Standard" entry of the style dictionary, or a new style of the database defaults
// posted under that name.
template <class Style, class Post>
OdDbObjectId standardStyle(OdDbDatabase* database, const OdDbObjectId& dictionaryId, Post post)
{
  const OdDbObjectId found = standardIn(dictionaryId);
  if (!found.isNull()) return found;
  OdSmartPtr<Style> style = Style::createObject();
  style->setDescription(kStandard);
  style->setDatabaseDefaults(database);
  // Posting comes last, so the style enters the database with its description and defaults already
  // set.
  return post(style.get());
}
}  // namespace

OdDbObjectId odDbStandardTableStyleId(OdDbDatabase* database)
{
  // Must precede the next statement, whose arguments already dereference the database.
  if (!database) throw OdError(eNoDatabase);
  return standardStyle<OdDbTableStyle>(database, database->getTableStyleDictionaryId(true), [&](OdDbTableStyle* style) {
    return style->postTableStyleToDb(database, kStandard);
  });
}

OdDbObjectId odDbStandardMLeaderStyleId(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  return standardStyle<OdDbMLeaderStyle>(database, database->getMLeaderStyleDictionaryId(true),
                                         [&](OdDbMLeaderStyle* style) { return style->postMLeaderStyleToDb(database, kStandard); });
}

OdDbObjectId odDbTableStyleIdByName(const OdString& name, OdDbDatabase* database)
{
  // Also rejects a null database before the next line uses it.
  const OdDbObjectId standard = odDbStandardTableStyleId(database);
  return idByName(name, database->getTableStyleDictionaryId(true), standard);
}

OdDbObjectId odDbMLeaderStyleIdByName(const OdString& name, OdDbDatabase* database)
{
  const OdDbObjectId standard = odDbStandardMLeaderStyleId(database);
  return idByName(name, database->getMLeaderStyleDictionaryId(true), standard);
}
