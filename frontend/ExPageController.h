// ExPageController: pages of a database kept in a temporary file. A page is a 4-byte
// length and the data, appended at the end; its key is its position.
#pragma once
#include <cstdio>

#include "database/core/paging/OdDbPageController.h"

class ExPageController : public OdDbPageController
{
public:
  ExPageController();
  ~ExPageController() override;

  OdInt32 pagingType() const override { return kPage; }
  // A memory stream with the page's data; null for a key that holds no page.
  OdStreamBufPtr read(OdUInt32 key) override;
  bool write(OdUInt32& key, OdStreamBuf* stream) override;
  void setDatabase(OdDbDatabase* database) override { m_database = database; }
  OdDbDatabase* database() override { return m_database; }

private:
  std::FILE* m_file = nullptr;  // removed by the system when closed
  OdDbDatabase* m_database = nullptr;
};
