// The fixed slots of a drawing database's table ids, dictionary ids and further cached ids.
#pragma once

// Table ids, in their fixed order.
enum OdDbTableIndex
{
  kBlockTable, kDimStyleTable, kLayerTable, kLinetypeTable, kTextStyleTable,
  kUCSTable, kViewTable, kViewportTable, kRegAppTable, kVXTable, kTableCount
};

// Dictionaries created on demand, in their fixed order.
enum OdDbDictionaryIndex
{
  kGroupDict, kMLineStyleDict, kLayoutDict, kPlotSettingsDict, kColorDict, kMaterialDict,
  kVisualStyleDict, kTableStyleDict, kMLeaderStyleDict, kPlotStyleNameDict, kScaleListDict,
  kDictionaryCount
};

// Further cached ids.
enum OdDbCachedIndex
{
  kModelSpaceId, kRegAppAcadId, kCachedSlot2, kCachedSlot3, kLayerZeroId, kLinetypeByLayerId,
  kLinetypeByBlockId, kLinetypeContinuousId, kTextStyleStandardId, kDimStyleStandardId,
  kAnonymousWorkBlockId, kCachedSlot11, kCachedSlot12, kCachedCount
};
