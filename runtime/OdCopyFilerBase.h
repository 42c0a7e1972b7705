// OdCopyFilerBase: a filer of the given interface that embeds one paged memory stream of the
// given type, freed with it. The database's copy filer over the DWG filer interface is a
// specialization of its own (database/core/host/OdCopyFiler.h); this general form serves the
// filers used without the database, such as the graphics recorder.
#pragma once
#include "platform/PlatformTypes.h"

// An empty interface, for copy filers that are not database filers.
class OdCopyFilerDummyInterface
{
};

template <class TInterface, class TStream>
class OdCopyFilerBase : public TInterface
{
public:
  // Pages of the given size (1024 bytes unless the filer asks for another).
  explicit OdCopyFilerBase(OdUInt32 pageSize = 1024) { m_stream.setPageSize(pageSize); }
  OdCopyFilerBase(const OdCopyFilerBase&) = delete;
  OdCopyFilerBase& operator=(const OdCopyFilerBase&) = delete;

  TStream& stream() const { return m_stream; }

private:
  mutable TStream m_stream;
};
