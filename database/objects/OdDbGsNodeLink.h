// What the object base tells the graphics cache, which sits above the database and keeps one
// node per drawn object. The cache installs its link; the defaults do nothing (a node simply
// moves with its object, and nodes of two swapped objects are exchanged).
#pragma once

class OdDbObject;
class OdDbObjectId;
class OdGiPathNode;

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
  // A node for an object that has none yet, when the cache draws the object (default: null).
  virtual void* addToCache(const OdDbObject* object);
  // The node's model highlights (on) or unhighlights the drawable at the end of the path
  // (default: nothing).
  virtual void highlight(void* node, const OdGiPathNode& path, bool on);
  // The model that the node stands for draws the object again, which changed within its
  // owner (default: nothing).
  virtual void objectModified(void* node, OdDbObject* object, const OdDbObjectId& ownerId);
};

// Installs the link (no ownership; null restores the defaults).
void odDbSetGsNodeLink(OdDbGsNodeLink* link);
OdDbGsNodeLink& odDbGsNodeLink();
