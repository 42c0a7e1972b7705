// OdDbgEditorReactor: the debug tracer of the application events (file open and save, DXF in
// and out, insert, wblock, deep clone, partial open) and of the editor's external-reference
// attach events, one line each, handed to traceMessage. Databases and id mappings are shown
// by their addresses; matrices, block ids and points by placeholders.
#pragma once
#include "database/core/database/OdRxEvent.h"

class OdDbgEditorReactor : public OdEditorReactor
{
public:
  void dwgFileOpened(OdDbDatabase* database, const OdString& fileName) override;
  void initialDwgFileOpenComplete(OdDbDatabase* database) override;
  void databaseConstructed(OdDbDatabase* database) override;
  void databaseToBeDestroyed(OdDbDatabase* database) override;
  void beginSave(OdDbDatabase* database, const OdString& fileName) override;
  void saveComplete(OdDbDatabase* database, const OdString& fileName) override;
  void abortSave(OdDbDatabase* database) override;
  void beginDxfIn(OdDbDatabase* database) override;
  void abortDxfIn(OdDbDatabase* database) override;
  void dxfInComplete(OdDbDatabase* database) override;
  void beginDxfOut(OdDbDatabase* database) override;
  void abortDxfOut(OdDbDatabase* database) override;
  void dxfOutComplete(OdDbDatabase* database) override;
  void beginInsert(OdDbDatabase* to, const OdGeMatrix3d&, OdDbDatabase* from) override;
  void beginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from) override;
  void otherInsert(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from) override;
  void abortInsert(OdDbDatabase* database) override;
  void endInsert(OdDbDatabase* database) override;
  void wblockNotice(OdDbDatabase* database) override;
  void beginWblock(OdDbDatabase* to, OdDbDatabase* from) override;
  void beginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdDbObjectId&) override;
  void beginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdGePoint3d&) override;
  void otherWblock(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from) override;
  void abortWblock(OdDbDatabase* database) override;
  void endWblock(OdDbDatabase* database) override;
  void beginWblockObjects(OdDbDatabase* from, OdDbIdMapping& map) override;
  void beginDeepClone(OdDbDatabase* to, OdDbIdMapping& map) override;
  void beginDeepCloneXlation(OdDbIdMapping& map) override;
  void abortDeepClone(OdDbIdMapping& map) override;
  void endDeepClone(OdDbIdMapping& map) override;
  void partialOpenNotice(OdDbDatabase* database) override;
  void beginAttach(OdDbDatabase* host, const OdString& pathName, OdDbDatabase* xrefDatabase) override;
  void abortAttach(OdDbDatabase* xrefDatabase) override;
  void endAttach(OdDbDatabase* host) override;

  virtual void traceMessage(const OdString& line) = 0;
};
