// OdDbDatabaseFilerController: the base of every loader and writer of a whole database
// (DWG of every release, R12, DXF, and the audit and purge controllers). It builds on the
// object model's filer controller (stream, file version, audit object, references) and adds
// what the read and write drivers talk to: attaching to a database, finishing a load,
// starting a save, the progress meter, the loading options and the multi-threaded
// loading state.
#pragma once
#include "database/filing/OdDbFilerController.h"
#include "runtime/OdString.h"

class OdDbHostAppProgressMeter;
class OdRxClass;
class OdRxModule;

class OdDbDatabaseFilerController : public OdDbFilerController
{
public:
  KIT_RX_DECLARE(OdDbDatabaseFilerController);

  // 13 "Unsupported method" whatever the arguments.
  virtual OdResult unsupported(int a, void* b, void* c);
  // The loader's load or the writer's write; 13 here.
  virtual OdResult execute();
  // Stores the preview with the stream (the write path).
  void setStreamAndPreview(OdStreamBuf* stream, const void* preview);
  const void* preview() const { return m_preview; }
  // Both do nothing here; loaders read the drawing's preview image into out.
  virtual void readPreviewAt(void* out);
  virtual void readPreview(void* out);
  // Stores the database, becomes its file controller (in the database's implementation) and
  // keeps the meter.
  virtual void attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter);
  // Reads what is still unread; nothing here.
  virtual void finishLoading();
  // Takes the release being written and the database, clears the save marks of the
  // database's ids and starts the meter with message 807.
  virtual void beginWriting(OdDbDatabase* database);
  virtual void end();
  // Without a meter one is taken from the database's host services; then started with
  // the message and limited to the database's object count.
  virtual void startMeter(OdDbDatabase* database, const OdString& message);
  virtual void stopMeter();
  OdDbHostAppProgressMeter* progressMeter() const { return m_pMeter; }
  // One step of the meter, when there is one.
  void meterProgress() override;
  // True here; DXF loaders answer false.
  virtual bool isDwg() const;
  // Does nothing here; loaders of encrypted releases keep it.
  virtual void setPassword(const OdString& password);
  // Stores null in out.
  virtual void objectListRequest(int argument, void** out);

  bool isPartialLoad() const { return m_partialLoad != 0; }
  void setPartialLoad(bool partial) { m_partialLoad = partial ? 1 : 0; }
  bool secondaryFlag() const { return m_secondary != 0; }
  void setSecondaryFlag(bool flag) { m_secondary = flag ? 1 : 0; }
  bool isMTLoad() const { return m_mtFlag != 0; }
  void setMTLoad(bool flag) { m_mtFlag = flag ? 1 : 0; }
  int threadCount() const { return m_threadCount; }
  void setThreadCount(int count) { m_threadCount = count; }
  bool isMTLoading() const { return m_mtLoading != 0; }

  // Multi-threaded loading: the flag (empties the typed id list when set), which object
  // types may load on a worker thread, and per class number.
  void setMTLoading(bool flag);
  bool isMTLoadable(OdUInt16 typeNumber) const;
  void setMTLoadable(OdUInt16 classNumber, bool flag);
  // Sizes the per-class table (every entry 1) or empties it (count 0).
  void resetMTLoadable(OdUInt32 count);

  // The name of the class the read or write driver created this controller as.
  const OdString& controllerClassName() const { return m_className; }
  void setControllerClassName(const OdString& name) { m_className = name; }

  // Class numbers of the file: a class's index in the database's class dictionary + 500.
  // Number to class: null outside the dictionary. Class to number: OdError_InvalidKey for
  // a class that is not in it.
  OdRxClass* classByNumber(OdUInt32 number) const;
  OdUInt32 numberOfClass(const OdRxClass* cls) const;
  // Registers a class read from the file in the database's class dictionary: the kit's
  // class of that name when there is one (loading the module named by the description's
  // application name when needed), else the description itself; at its number, or
  // appended (moved to the end) for number -1.
  void resolveClass(OdRxClass* description, int number);
  // Loads the queued references until the object has an owner.
  void resolveOwner(const OdDbObjectId& id);

protected:
  OdDbDatabaseFilerController();
  ~OdDbDatabaseFilerController() override;

private:
  OdUInt8 m_partialLoad = 0;
  OdUInt8 m_secondary = 0;
  const void* m_preview = nullptr;
  OdDbHostAppProgressMeter* m_pMeter = nullptr;
  void* m_reserved = nullptr;
  OdUInt8 m_mtFlag = 0;
  OdUInt8 m_mtLoading = 0;
  int m_threadCount = 1;
  OdString m_className;
  OdArray<OdUInt8> m_mtLoadable;
};
typedef OdSmartPtr<OdDbDatabaseFilerController> OdDbDatabaseFilerControllerPtr;
