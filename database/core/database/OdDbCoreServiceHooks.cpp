// The hooks of the services above the database core.
#include "database/core/database/OdDbCoreServiceHooks.h"

namespace {
// One slot for the whole process, shared by all databases: a later installation replaces the
// earlier hook instead of chaining to it. It is null before any dynamic initializer runs.
OdDbScaleListFiller s_scaleListFiller = nullptr;
OdDbLayoutActivation s_layoutActivation = nullptr;
OdDbLayoutsUpdate s_layoutsUpdate = nullptr;
}  // namespace

void odDbSetScaleListFiller(OdDbScaleListFiller filler) { s_scaleListFiller = filler; }
OdDbScaleListFiller odDbScaleListFiller() { return s_scaleListFiller; }
void odDbSetLayoutActivation(OdDbLayoutActivation activate) { s_layoutActivation = activate; }
OdDbLayoutActivation odDbLayoutActivation() { return s_layoutActivation; }
void odDbSetLayoutsUpdate(OdDbLayoutsUpdate update) { s_layoutsUpdate = update; }
OdDbLayoutsUpdate odDbLayoutsUpdate() { return s_layoutsUpdate; }

namespace {
OdDbFormatConversions s_conversions = {};
OdDbBlockTableUpdate s_blockTableUpdate = nullptr;
}  // namespace

void odDbSetFormatConversions(const OdDbFormatConversions* conversions)
{
  // Replaces the whole table without merging: a member left null in the new table drops the
  // conversion installed before. The caller's struct may be a temporary.
  s_conversions = conversions ? *conversions : OdDbFormatConversions{};
}
// Refers to the live table, so a reference kept across a later set shows the new members.
const OdDbFormatConversions& odDbFormatConversions() { return s_conversions; }
void odDbSetBlockTableUpdate(OdDbBlockTableUpdate update) { s_blockTableUpdate = update; }
OdDbBlockTableUpdate odDbBlockTableUpdate() { return s_blockTableUpdate; }
