// OdDbBackground: the abstract base of what a view shows behind the drawing (a solid colour,
// a gradient, an image, a ground plane with sky, or a sky lit by a sun). Views refer to
// backgrounds by id; they live in the dictionary "ACAD_BACKGROUND" of the named objects.
#pragma once
#include "database/objects/OdDbObject.h"

class OdDbDictionary;
typedef OdSmartPtr<OdDbDictionary> OdDbDictionaryPtr;

class OdDbBackground : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbBackground);

protected:
  explicit OdDbBackground(OdDbObjectImpl* impl);
  ~OdDbBackground() override;
};
typedef OdSmartPtr<OdDbBackground> OdDbBackgroundPtr;

// The id of "ACAD_BACKGROUND" in the named objects dictionary, made when missing and asked
// for; null without a database or dictionary. OdError_NotThatKindOfClass when the named
// objects are not a dictionary.
OdDbObjectId odDbGetBackgroundDictionaryId(OdDbDatabase* database, bool createIfNotFound = false);
// The same dictionary opened in the mode; null when there is none.
OdDbDictionaryPtr odDbGetBackgroundDictionary(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                              bool createIfNotFound = false);
