// The module "OdOleItemHandler": OLE frames made while it runs get a handler that understands
// their documents. No OLE server runs here: the handler opens the document as a compound file
// (the platform's reader), answers its type and user type from the document's own streams, and
// draws the object's cached presentation, the picture an application shows while the server is
// not running. Starting the module replaces the constructor of the OdOleItemHandler class;
// stopping it puts back the constructor it replaced.
#pragma once
#include <memory>
#include <vector>
#include "database/entities/ole/OdOleItemHandler.h"
#include "runtime/OdError.h"
#include "runtime/OdRxModule.h"

class ole_compound_file;

class OdOleItemHandlerModuleImpl : public OdRxModule
{
public:
  void initApplication() override;
  void uninitApplication() override;

private:
  OdRxModulePtr m_classOwner;  // the module that registered the handler class, held while running
  OdPseudoConstructorType m_replaced = nullptr;
};

// The running module, or null.
OdOleItemHandlerModuleImpl* odOleItemHandlerModule();

// The handler of the module. A document that is no compound file raises an OLE error (code
// eExtendedError, the system's text for the result) from type, userType, linkName and
// linkPath; without a document, and for a document that does not tell, type and userType answer
// as the plain handler does (0 and empty: the frame then keeps what its file said), and
// linkName raises OdError eNotInitializedYet. draw swallows every error and draws nothing.
class OdOleItemHandlerImpl : public OdOleItemSimplestHandler
{
public:
  OdOleItemHandlerImpl();
  ~OdOleItemHandlerImpl() override;

  // Paints the window colour over the rectangle of the context's selected bitmap, then the
  // presentation stretched over it (at most 2048 pixels a side, scaled to the rectangle).
  void draw(const OdGiCommonDraw& drawContext, void* deviceContext, const OdGiDcRect& rect) const override;
  // Drops the opened document.
  void setCompoundDocument(OdUInt32 size, OdStreamBuf* stream) override;
  // Link or embedded as the document's "\1Ole" stream says; 0 without that stream.
  Type type() const override;
  // The link's file path (an absolute file moniker in the "\1Ole" stream); an object that is
  // no link raises the OLE error E_NOINTERFACE.
  OdString linkName() const override;
  OdString linkPath() const override { return linkName(); }
  // The user type the "\1CompObj" stream names; empty without that stream.
  OdString userType() const override;

private:
  // The document opened, on first use; raises as the class comment says.
  const ole_compound_file& storage() const;

  OdRxModulePtr m_module;  // the module stays loaded while a handler exists
  mutable std::unique_ptr<ole_compound_file> m_storage;
};

// The entry function of the static module table (name "OdOleItemHandler").
OdRxModule* odOleItemHandlerModuleEntry(const OdString& moduleName);

// The OdError of a failed OLE call: code eExtendedError, described by the system's text for the
// result, or "OLE error: 0x%08X" when the system has none.
OdError odOleError(OdUInt32 result);
