// A stamp of the changes made to the kit's dictionaries, for a caller that keeps what it worked
// out from a dictionary's entries.
#pragma once
#include "platform/PlatformTypes.h"

class OdRxDictionary;
class OdRxObject;
class OdString;

// The count of changes made so far to every dictionary of the kit (each insert, replace,
// rename and erase of an entry, each dictionary made or destroyed): while the dictionary and
// this stamp stay the same, its entries do. False (and no stamp) for a dictionary of another
// implementation.
bool odRxDictionaryChangeStamp(const OdRxDictionary* dictionary, OdUInt64& stamp);
// The same count without the dictionary: for a caller that found its dictionary stamped
// once and then only asks whether anything changed since (no type test per call).
OdUInt64 odRxDictionaryChangeCount();
// The count above at this dictionary's last change (its making included): it moves with the
// dictionary's own changes only, and no other dictionary, then or later, has the same one.
// False (and no stamp) for a dictionary of another implementation.
bool odRxDictionaryOwnChangeStamp(const OdRxDictionary* dictionary, OdUInt64& stamp);

// Whether the dictionary is of this implementation, whose entry of a key odRxEraseIfHolding
// erases when it holds a given object (asked once for a dictionary used many times).
bool odRxDictionaryErasesIfHolding(const OdRxDictionary* dictionary);
// Erases the entry of the key when it holds the object, in one look-up under the dictionary's
// lock; true when it did. Only for a dictionary that odRxDictionaryErasesIfHolding accepted.
bool odRxEraseIfHolding(OdRxDictionary* dictionary, const OdString& key, const OdRxObject* object);
