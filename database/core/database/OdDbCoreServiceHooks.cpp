// The hooks of the services above the database core.
#include "database/core/database/OdDbCoreServiceHooks.h"

namespace {
OdDbScaleListFiller s_scaleListFiller = nullptr;
OdDbMaterialRefresh s_materialRefresh = nullptr;
OdDbLayoutActivation s_layoutActivation = nullptr;
OdDbLayoutsUpdate s_layoutsUpdate = nullptr;
OdDbXrefStateQuery s_xrefStateQuery = nullptr;
}  // namespace

void odDbSetScaleListFiller(OdDbScaleListFiller filler) { s_scaleListFiller = filler; }
OdDbScaleListFiller odDbScaleListFiller() { return s_scaleListFiller; }
void odDbSetMaterialRefresh(OdDbMaterialRefresh refresh) { s_materialRefresh = refresh; }
OdDbMaterialRefresh odDbMaterialRefresh() { return s_materialRefresh; }
void odDbSetLayoutActivation(OdDbLayoutActivation activate) { s_layoutActivation = activate; }
OdDbLayoutActivation odDbLayoutActivation() { return s_layoutActivation; }
void odDbSetLayoutsUpdate(OdDbLayoutsUpdate update) { s_layoutsUpdate = update; }
OdDbLayoutsUpdate odDbLayoutsUpdate() { return s_layoutsUpdate; }
void odDbSetXrefStateQuery(OdDbXrefStateQuery query) { s_xrefStateQuery = query; }
OdDbXrefStateQuery odDbXrefStateQuery() { return s_xrefStateQuery; }

namespace {
OdDbFormatConversions s_conversions = {};
OdDbBlockTableUpdate s_blockTableUpdate = nullptr;
OdDbDatabaseReactor* s_layoutUpdater = nullptr;
OdDbPreviewRenderer s_previewRenderer = nullptr;
}  // namespace

void odDbSetFormatConversions(const OdDbFormatConversions* conversions)
{
  s_conversions = conversions ? *conversions : OdDbFormatConversions{};
}
const OdDbFormatConversions& odDbFormatConversions() { return s_conversions; }
void odDbSetBlockTableUpdate(OdDbBlockTableUpdate update) { s_blockTableUpdate = update; }
OdDbBlockTableUpdate odDbBlockTableUpdate() { return s_blockTableUpdate; }
void odDbSetLayoutUpdater(OdDbDatabaseReactor* updater) { s_layoutUpdater = updater; }
OdDbDatabaseReactor* odDbLayoutUpdater() { return s_layoutUpdater; }
void odDbSetPreviewRenderer(OdDbPreviewRenderer renderer) { s_previewRenderer = renderer; }
OdDbPreviewRenderer odDbPreviewRenderer() { return s_previewRenderer; }
