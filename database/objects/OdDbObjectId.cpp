// OdDbObjectId: queries and comparison through the stub.
#include "database/objects/OdDbObjectId.h"
#include "database/objects/OdDbStub.h"

// Queries answer from the stub the id points to, and a null id gets a fixed answer: invalid,
// erased, no database, zero handle. Some queries follow the stub's redirection first, others read
// the stub as it stands.
const OdDbObjectId OdDbObjectId::kNull;
// Both handle getters return a reference, so their null answer must outlive the call.
static const OdDbHandle s_zeroHandle;

bool OdDbObjectId::isValid() const { return m_pStub && m_pStub->object(); }
bool OdDbObjectId::isErased() const { return !m_pStub || m_pStub->isErased(); }

OdDbDatabase* OdDbObjectId::database() const
{
  OdDbStub* target = m_pStub ? m_pStub->redirected() : nullptr;
  return target ? target->database() : nullptr;
}

OdDbDatabase* OdDbObjectId::originalDatabase() const { return m_pStub ? m_pStub->database() : nullptr; }

const OdDbHandle& OdDbObjectId::getHandle() const
{
  OdDbStub* target = m_pStub ? m_pStub->redirected() : nullptr;
  return target ? target->handle() : s_zeroHandle;
}

const OdDbHandle& OdDbObjectId::nonForwardedHandle() const { return m_pStub ? m_pStub->handle() : s_zeroHandle; }

void OdDbObjectId::convertToRedirectedId()
{
  if (m_pStub) m_pStub = m_pStub->redirected();
}

int OdDbObjectId::compareKey(const OdDbObjectId& other) const
{
  OdDbStub* a = m_pStub;
  OdDbStub* b = other.m_pStub;
  // Equal numbers name one database: only stubs of two numbers look their databases up.
  if (a && b && a->databaseNumber() != b->databaseNumber() && a->database() != b->database()) {
    // Either side can turn null here; two stubs without a target then compare equal.
    a = a->redirected();
    b = b->redirected();
  }
  // Sorting follows stub addresses, not handles, so the order can differ between runs.
  std::uintptr_t x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}
