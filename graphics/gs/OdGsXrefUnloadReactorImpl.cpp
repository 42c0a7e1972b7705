// OdGsXrefUnloadReactorImpl: the graphics model's watch over external drawings.
#include "graphics/gs/OdGsXrefUnloadReactorImpl.h"
#include "graphics/gs/OdGsBaseModel.h"

OdGsXrefUnloadReactorImpl::OdGsXrefUnloadReactorImpl(OdGsBaseModel* model, OdGiIndirectEntityAccessor* accessor)
    : m_pModel(model), m_pAccessor(accessor)
{
}

OdGsXrefUnloadReactorImpl::~OdGsXrefUnloadReactorImpl()
{
  for (Watched& w : m_watched) {
    try {
      m_pAccessor->detachUnloadReactor(w.database, w.reactor.get());
    } catch (...) {
      // Going from a destructor: a drawing that refuses is left as it is.
    }
  }
}

bool OdGsXrefUnloadReactorImpl::isWatched(const OdRxObject* database) const
{
  for (const Watched& w : m_watched)
    if (w.database == database) return true;
  return false;
}

void OdGsXrefUnloadReactorImpl::watch(OdRxObject* database)
{
  if (!database || !m_pAccessor || isWatched(database)) return;
  OdRxObjectPtr reactor = m_pAccessor->attachUnloadReactor(database, nullptr, this);
  m_watched.push_back(Watched{database, reactor});
}

void OdGsXrefUnloadReactorImpl::databaseUnloaded(OdRxObject* database)
{
  for (size_t i = 0; i < m_watched.size(); ++i) {
    if (m_watched[i].database != database) continue;
    const OdRxObjectPtr reactor = m_watched[i].reactor;
    m_watched.erase(m_watched.begin() + std::ptrdiff_t(i));
    // The drawing lists its reactors by plain pointer: this one leaves before it is let go.
    m_pAccessor->detachUnloadReactor(database, reactor.get());
    m_pModel->onXrefUnloaded(database);
    return;
  }
}
