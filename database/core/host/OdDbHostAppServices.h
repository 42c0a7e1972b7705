// OdDbHostAppServices: everything the drawing kit asks of the application that hosts it:
// file search, font substitution, messages and warnings, the product texts, new and read
// databases, passwords, progress meters, the application-level system variables and a
// few shared service objects. A host derives from OdDbHostAppServices2 and overrides what
// it can do better.
#pragma once
#include <cstdarg>
#include "runtime/OdRxObject.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbAuditInfo;
class OdDbPlotSettingsValidator;
class OdError;
class OdRxClass;
class OdRxModule;
class OdRxSystemServices;
class OdStreamBuf;
class OdDbUndoController;
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;
typedef OdSmartPtr<OdDbUndoController> OdDbUndoControllerPtr;
typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;

// Progress of a long task; every operation is the host's.
class OdDbHostAppProgressMeter
{
public:
  virtual ~OdDbHostAppProgressMeter();
  virtual void start(const OdString& displayString = OdString()) = 0;
  virtual void stop() = 0;
  virtual void meterProgress() = 0;  // one step
  virtual void setLimit(int max) = 0;
};

// The shared meter of the base services: its operations do nothing.
OdDbHostAppProgressMeter* odDbNullProgressMeter();

// The base of every host services class.
class OdDbBaseHostAppServices : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbBaseHostAppServices);

protected:
  OdDbBaseHostAppServices();
  ~OdDbBaseHostAppServices() override;
};

// Search hints of findFile.
enum OdDbFindFileHint
{
  kDefault = 0,
  kFontFile = 1,
  kCompiledShapeFile = 2,
  kTrueTypeFontFile = 3,
  kEmbeddedImageFile = 4,
  kXRefDrawing = 5,
  kPatternFile = 6,
  kUnderlayFile = 9,
  kPhotometricWebFile = 10
};

class OdDbHostAppServices : public OdDbBaseHostAppServices
{
public:
  KIT_RX_DECLARE(OdDbHostAppServices);

  // The found path, or an empty string; out receives the same text.
  virtual OdString findFile(OdString& out, const OdString& fileName, OdDbDatabase* database = nullptr,
                            int hint = kDefault);
  virtual OdDbHostAppProgressMeter* newProgressMeter();
  virtual void releaseProgressMeter(OdDbHostAppProgressMeter* meter);
  virtual OdString productName();
  virtual OdString programName();
  virtual OdString companyName();
  virtual OdInt32 productNumber();
  virtual OdString releaseText();
  virtual OdInt32 majorRelease();
  virtual OdInt32 minorRelease();
  virtual OdString versionText();
  virtual void warningByCode(OdResult code);
  virtual void warningText(const OdString& message);
  virtual OdString formatMessage(OdResult code);
  // args null: the message as it stands.
  virtual OdString formatMessageArgs(OdResult code, va_list* args);
  virtual OdStreamBufPtr undoStream();
  // A new keeper of closed undo steps for an undo filer; null here (only the current step
  // can then be undone).
  virtual OdDbUndoControllerPtr newUndoController();
  virtual void hostNotification(int a, void* b, void* c);
  // Host: the file of a TrueType face; false here.
  virtual bool ttfFileNameByDescriptor(const OdString& faceName, int style, OdString& fileName);
  virtual OdString alternateFontName();
  virtual OdString fontMapFileName();
  virtual OdString mappedFontName(OdString& out, const OdString& fontName, int fontKind);
  virtual OdString substituteFont(OdString& out, const OdString& fontName, int fontKind);
  virtual OdString unsupportedRequest(int a, int b, void* c, void* d, void* e);
  // Host: an off-screen bitmap device for previews; null here.
  virtual OdRxObjectPtr gsBitmapDevice();
  virtual OdRxClass* databaseClass();
  virtual OdDbDatabasePtr createDatabase(bool createDefaults = true, OdInt32 measurement = 0);
  // Host: opens the file through the system services and reads the stream.
  virtual OdDbDatabasePtr readFile(const OdString& fileName, bool further = false, bool allowPartial = false,
                                   OdUInt32 shareMode = 0x40, const OdString& password = OdString());
  virtual OdDbDatabasePtr readStream(OdStreamBuf* stream, bool further = false, bool allowPartial = false,
                                     const OdString& password = OdString());
  virtual OdDbDatabasePtr recoverStream(OdStreamBuf* stream, OdDbAuditInfo* audit = nullptr,
                                        const OdString& password = OdString());
  virtual void warningForError(const OdError& error);
  virtual void warningForObject(OdResult code, const OdDbObjectId& id);
  virtual bool fullCrcCheck();
  // The services' one plot settings validator, made (its lists refreshed) on the first
  // request; null when the database module has not registered its class.
  virtual OdDbPlotSettingsValidator* plotSettingsValidator();

#define HOST_VAR(name, type, init) \
  virtual type get##name() const;   \
  virtual void set##name(type newValue);
#include "database/core/host/OdDbHostAppVars.def"
#undef HOST_VAR

  // Host: the hatch pattern manager; null here.
  virtual OdRxObjectPtr hatchPatternManager();
  // Asks the user through the prompt seam (platform/ui/ui_prompt.h); with the default,
  // non-interactive seam there is no answer and the result is false.
  virtual bool getPassword(const OdString& fileName, bool isXref, OdString& password);
  // The drawing-password cache (an OdPwdCache), made on first request and kept.
  virtual OdRxObjectPtr passwordCache();
  virtual OdRxObject* pageController();
  // The layout manager, created on first request through its registered run-time class;
  // code 254 while that class is not registered.
  virtual OdRxObjectPtr layoutManager();
  virtual OdInt32 newDatabaseEMR();
  virtual OdInt32 hostOptionA();
  virtual OdInt32 hostOptionB();

  // The folder in which the font search looks for "fonts" (the system folder of the
  // original platform). Empty: that step is skipped.
  void setSystemFolder(const OdString& folder) { m_systemFolder = folder; }
  const OdString& systemFolder() const { return m_systemFolder; }

protected:
  OdDbHostAppServices();
  ~OdDbHostAppServices() override;

  // True when the file can be read (the system services' access check); false while the
  // kit is not running.
  virtual bool fileExists(const OdString& fileName);

private:
#define HOST_VAR(name, type, init) type m_##name = init;
#include "database/core/host/OdDbHostAppVars.def"
#undef HOST_VAR
  OdRxObjectPtr m_layoutManager;
  OdRxObjectPtr m_plotSettingsValidator;  // made on first request
  OdRxObjectPtr m_passwordCache;  // made on first request
  OdString m_releaseText;
  OdString m_systemFolder = OdString(u"/usr/share");
};
typedef OdSmartPtr<OdDbHostAppServices> OdDbHostAppServicesPtr;

// The class a host derives from.
class OdDbHostAppServices2 : public OdDbHostAppServices
{
protected:
  OdDbHostAppServices2();
  ~OdDbHostAppServices2() override;
};

// The system services given at kit start; code 254 before.
OdRxSystemServices* odSystemServices();
// Starts the run-time with the services and creates the database module.
OdRxModule* odDbStartKit(OdRxSystemServices* services);
void odDbStopKit();

