// What the object base asks of two services that live above it: the graphics cache, which
// keeps one node per drawn object, and the annotation context data of annotative objects.
// Each service installs its link; the defaults do nothing (a node simply moves with its
// object, and nodes of two swapped objects are exchanged).
#pragma once

class OdDbContextDataManager;
class OdDbDwgFiler;
class OdDbObject;

class OdDbGsNodeLink
{
public:
  virtual ~OdDbGsNodeLink();
  // The node's model learns that newObject took the place of oldObject.
  virtual void objectReplaced(void* node, OdDbObject* oldObject, OdDbObject* newObject);
  // Whether two nodes belong to one model (default: true).
  virtual bool sameModel(void* node, void* otherNode);
  // The node's model learns that the object left it, or that the object joined it.
  virtual void objectErased(void* node, OdDbObject* object);
  virtual void objectAdded(void* node, OdDbObject* object);
};

class OdDbContextDataLink
{
public:
  virtual ~OdDbContextDataLink();
  // An object whose graphics changed is closed: its manager gets the object.
  virtual void objectClosed(OdDbContextDataManager* manager, OdDbObject* object);
  // The manager's data after the object in a hand-over undo record, and read back on replay.
  virtual void writeToFiler(OdDbContextDataManager* manager, OdDbDwgFiler* filer);
  virtual void readFromFiler(OdDbContextDataManager* manager, OdDbDwgFiler* filer, OdDbObject* object);
  // After a hand-over: the new object's data learns of the change; with the extension
  // dictionary taken over, its manager learns of the new object.
  virtual void objectHandedOver(OdDbContextDataManager* manager, OdDbObject* newObject);
  virtual void extensionDictionaryTaken(OdDbContextDataManager* manager, OdDbObject* newObject);
};

// Install the links (no ownership; null restores the defaults).
void odDbSetGsNodeLink(OdDbGsNodeLink* link);
OdDbGsNodeLink& odDbGsNodeLink();
void odDbSetContextDataLink(OdDbContextDataLink* link);
OdDbContextDataLink& odDbContextDataLink();
