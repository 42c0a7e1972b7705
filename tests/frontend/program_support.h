// What the front end's tests share: running a program with its printed output, and the
// kit's entity counts of a drawing file read as a conversion reads it.
#pragma once
#include "database/classes/OdDbFilingPending.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "tests/frontend/entity_values.h"

// Runs the command and gives its exit status, with what it printed in out.
inline int runProgram(const std::string& command, std::string& out)
{
  out.clear();
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The entity counts by DXF record name of every block of the drawing (model and paper space
// included), or of model space alone; code is the load's error (0 when it loaded).
// With keptAsClass a record kept as a proxy of a kit class without its own filing counts as
// that class. With dxfRelease (-1 for the drawing's own) every record kept as a proxy counts
// as what a DXF of that release writes for it: its original class or ACAD_PROXY_ENTITY. With
// currentLayoutsOnly the blocks of layouts other than model space and the
// current paper space are left out (an R13 or R14 DXF holds no others). With values, the
// values of every entity counted go there by handle.
// With prepare, the function changes the drawing after the read, before anything is counted.
inline std::map<std::string, int> kitEntityCounts(const std::string& path, int& code,
                                                  bool modelSpaceOnly = false, bool keptAsClass = false,
                                                  bool currentLayoutsOnly = false, int dxfRelease = 0,
                                                  ValuesByHandle* values = nullptr,
                                                  void (*prepare)(OdDbDatabase* db) = nullptr)
{
  std::map<std::string, int> counts;
  code = 0;
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    if (prepare) prepare(db.get());
    const OdInt32 release = dxfRelease < 0 ? db->originalFileVersion() : dxfRelease;
    auto countBlock = [&](const OdDbObjectId& id) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(id.openObject().get());
      if (block.isNull()) return;
      if (currentLayoutsOnly && !block->getLayoutId().isNull() && id != db->getModelSpaceId() &&
          id != db->getPaperSpaceId())
        return;
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
        OdDbObjectPtr entity = e->objectId().openObject();
        if (entity.isNull()) continue;
        const OdProxyStuff* kept =
            keptAsClass || dxfRelease ? OdDbObjectImpl::getImpl(entity.get())->proxyStuff() : nullptr;
        const OdRxClass* original = kept ? kept->m_pOriginalClass.get() : nullptr;
        const bool asOriginal = dxfRelease ? kept && kept->savesAsOriginal(release, true, db.get())
                                           : odDbClassFilingPending(original);
        const OdRxClass* cls = original && asOriginal ? original : entity->isA();
        ++counts[to_utf8(cls->getDxfClassName())];
        if (values)
          if (OdDbEntityPtr asEntity = OdDbEntity::castFrom(entity.get()))
            (*values)[to_utf8(e->objectId().getHandle().ascii())] = kitValuesOf(asEntity.get());
      }
    };
    if (modelSpaceOnly) {
      countBlock(db->getModelSpaceId());
    } else {
      OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
      for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
        countBlock(it->getRecordId());
    }
  } catch (const OdError& e) {
    code = int(e.code());
  }
  return counts;
}
