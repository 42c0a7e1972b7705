// OdGsXrefUnloadReactorImpl: the graphics model's watch over the external drawings its nodes
// show. Through the drawing's accessor it hears when a watched drawing goes and lets the model
// drop what it keeps of that drawing; going itself, it stops watching every drawing.
#pragma once
#include <vector>
#include "graphics/gi/OdGiIndirectEntityAccessor.h"

class OdGsBaseModel;

class OdGsXrefUnloadReactorImpl : public OdGiIndirectEntityAccessor::DatabaseUnloadReactor
{
public:
  // The accessor may be null: then nothing is watched.
  OdGsXrefUnloadReactorImpl(OdGsBaseModel* model, OdGiIndirectEntityAccessor* accessor);
  ~OdGsXrefUnloadReactorImpl() override;
  OdGsXrefUnloadReactorImpl(const OdGsXrefUnloadReactorImpl&) = delete;
  OdGsXrefUnloadReactorImpl& operator=(const OdGsXrefUnloadReactorImpl&) = delete;

  bool hasAccessor() const { return m_pAccessor != nullptr; }
  // Watches the drawing unless it is watched already (nothing without an accessor).
  void watch(OdRxObject* database);
  bool isWatched(const OdRxObject* database) const;
  size_t numWatched() const { return m_watched.size(); }
  // A watched drawing goes: it leaves the list and the model drops what it keeps of it.
  void databaseUnloaded(OdRxObject* database) override;

private:
  struct Watched
  {
    OdRxObject* database;   // not held: the watch ends when it goes
    OdRxObjectPtr reactor;  // what the accessor attached to it
  };
  OdGsBaseModel* m_pModel;
  OdGiIndirectEntityAccessor* m_pAccessor;
  std::vector<Watched> m_watched;
};
