// The layout manager: the public service through which layouts are created, copied, renamed,
// deleted, counted, found and made current, and which tells its reactors about each change.
// The host services make one on first request; the database's own layout operations send
// their notifications through it, whoever calls them.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbLayout;

// Every notification does nothing unless overridden.
class OdDbLayoutManagerReactor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbLayoutManagerReactor);
  virtual void layoutCreated(const OdString& name, const OdDbObjectId& layoutId);
  virtual void layoutToBeRemoved(const OdString& name, const OdDbObjectId& layoutId);
  virtual void layoutRemoved(const OdString& name, const OdDbObjectId& layoutId);
  virtual void abortLayoutRemoved(const OdString& name, const OdDbObjectId& layoutId);
  virtual void layoutToBeCopied(const OdString& name, const OdDbObjectId& layoutId);
  virtual void layoutCopied(const OdString& name, const OdDbObjectId& layoutId, const OdString& newName,
                            const OdDbObjectId& newId);
  virtual void abortLayoutCopied(const OdString& name, const OdDbObjectId& layoutId);
  virtual void layoutToBeRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId);
  virtual void layoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId);
  virtual void abortLayoutRename(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId);
  virtual void layoutSwitched(const OdString& name, const OdDbObjectId& layoutId);
};
typedef OdSmartPtr<OdDbLayoutManagerReactor> OdDbLayoutManagerReactorPtr;

class OdDbLayoutManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbLayoutManager);

  // These forward to the database operations of the same names.
  virtual void setCurrentLayout(OdDbDatabase* database, const OdString& name);
  virtual OdString findActiveLayout(OdDbDatabase* database, bool allowModel);
  virtual OdDbObjectId getActiveLayoutBTRId(OdDbDatabase* database);
  virtual OdDbObjectId findLayoutNamed(OdDbDatabase* database, const OdString& name);
  virtual void deleteLayout(OdDbDatabase* database, const OdString& name);
  virtual OdDbObjectId createLayout(OdDbDatabase* database, const OdString& name, OdDbObjectId* blockId = nullptr);
  virtual void renameLayout(OdDbDatabase* database, const OdString& oldName, const OdString& newName);
  // A copy of the layout and its block in the database (the layout's own or another), named
  // newName and, unless newTabOrder is 0, at that tab (else the last). The null id, and
  // abortLayoutCopied, when the copy fails or the layout is null (then nothing is sent).
  virtual OdDbObjectId cloneLayout(OdDbDatabase* database, const OdDbLayout* layout, const OdString& newName,
                                   int newTabOrder = 0);
  // Not available: OdError eNotImplementedYet.
  virtual OdDbObjectId getNonRectVPIdFromClipId(const OdDbObjectId& clipId);
  virtual bool isVpnumClipped(OdDbDatabase* database, int viewportNumber);
  virtual int countLayouts(OdDbDatabase* database);
  // A reactor is listed once (with a reference); removing an unlisted one does nothing.
  virtual void addReactor(OdDbLayoutManagerReactor* reactor);
  virtual void removeReactor(OdDbLayoutManagerReactor* reactor);

  // Sends a notification to the reactors listed when it starts that are still listed when
  // their turn comes.
  template <class Call>
  void notify(Call call)
  {
    const OdArray<OdDbLayoutManagerReactorPtr> snapshot = m_reactors;
    for (const OdDbLayoutManagerReactorPtr& reactor : snapshot)
      if (m_reactors.contains(reactor)) call(reactor.get());
  }

protected:
  OdDbLayoutManager();
  ~OdDbLayoutManager() override;

private:
  OdArray<OdDbLayoutManagerReactorPtr> m_reactors;
};
typedef OdSmartPtr<OdDbLayoutManager> OdDbLayoutManagerPtr;

// The layout manager of the database's host services; null when the host has none or the
// manager class is not registered.
OdDbLayoutManager* odDbLayoutManagerOf(OdDbDatabase* database);
