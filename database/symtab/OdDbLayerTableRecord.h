// OdDbLayerTableRecord: a layer: its visibility flags, colour, linetype, lineweight, plot
// style, material, transparency and description.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdCmColor;
class OdGiDrawableTraits;
class OdGiWorldDraw;

class OdDbLayerTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbLayerTableRecord);

  // The drawing traits of the layer. Layer traits (told by their registered class,
  // "OdGiLayerTraits") receive the colour, the plot style (by id), linetype, lineweight,
  // material and transparency, and the result carries 0x200 for layer "0", 0x400 frozen,
  // 0x800 off, 0x1000 plottable and 0x2000 "Defpoints"; other traits receive nothing and
  // the result is 0.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;
  // A layer draws nothing: true, unless it has viewport overrides to draw per viewport.
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;

  bool isFrozen() const;
  void setIsFrozen(bool frozen);
  bool isOff() const;
  void setIsOff(bool off);
  bool isNewViewportFrozen() const;
  void setIsNewViewportFrozen(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);

  OdInt16 colorIndex() const;
  // OdError eInvalidInput outside 1 to 255.
  void setColorIndex(OdInt16 index);
  OdCmColor color() const;
  // OdError eInvalidInput for a by-layer or by-block colour or an index outside 1 to 255.
  void setColor(const OdCmColor& color);

  // The linetype; "Continuous" of the database when none was set.
  OdDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(const OdDbObjectId& id);
  // False for "Defpoints" whatever was set.
  bool isPlottable() const;
  void setIsPlottable(bool plottable);
  OdInt16 lineWeight() const;
  void setLineWeight(OdInt16 lineWeight);
  // The stored plot style, else the default of the plot-style-name dictionary.
  OdDbObjectId plotStyleNameId() const;
  void setPlotStyleNameId(const OdDbObjectId& id);
  // In colour-dependent mode "Color_n" of the colour index ("ByBlock" for 0, "ByLayer" for 256
  // or below 0); otherwise the key of the plot style in the plot-style-name dictionary.
  OdString plotStyleName() const;
  // The plot style by name: a name the dictionary lacks is added as a placeholder entry. 122
  // without a database, 286 in colour-dependent mode, 2 without a plot-style-name dictionary.
  OdResult setPlotStyleName(const OdString& name);
  OdDbObjectId materialId() const;
  void setMaterialId(const OdDbObjectId& id);
  bool isInUse() const;

  // A hidden layer's name starts with "*".
  bool isHidden() const;
  void setIsHidden(bool hidden);
  // OdError_NotThatKindOfClass when the id is no layer.
  static bool isHidden(const OdDbObjectId& layerId);

  // Kept in the "AcAecLayerStandard" extended data.
  OdString description() const;
  // OdError eNoDatabase for a record without that data outside a database.
  void setDescription(const OdString& description);
  // The transparency word (method 2, by alpha, in the top byte); kept in "AcCmTransparency".
  OdUInt32 transparency() const;
  // 5 for another method, 122 outside a database.
  virtual OdResult setTransparency(OdUInt32 transparency);

  // Per-viewport overrides (kept in xrecords of the extension dictionary). The getters answer
  // the layer's own value for a null viewport or one without an override; isOverride tells
  // which. The setters raise OdError eInvalidInput for a null viewport.
  OdCmColor color(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdDbObjectId linetypeObjectId(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdInt16 lineWeight(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdDbObjectId plotStyleNameId(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdString plotStyleName(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdUInt32 transparency(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  void setColor(const OdCmColor& color, const OdDbObjectId& viewportId);
  void setLinetype(const OdDbObjectId& linetypeId, const OdDbObjectId& viewportId);
  void setLineWeight(OdInt16 lineWeight, const OdDbObjectId& viewportId);
  void setPlotStyleName(const OdDbObjectId& plotStyleId, const OdDbObjectId& viewportId);
  // A null viewport sets the layer's own plot style; else a name that gives no id raises its code.
  void setPlotStyleName(const OdString& name, const OdDbObjectId& viewportId);
  // OdError eInvalidInput for a method other than by alpha.
  void setTransparency(OdUInt32 transparency, const OdDbObjectId& viewportId);
  void removeColorOverride(const OdDbObjectId& viewportId);
  void removeLinetypeOverride(const OdDbObjectId& viewportId);
  void removeLineWeightOverride(const OdDbObjectId& viewportId);
  void removePlotStyleOverride(const OdDbObjectId& viewportId);
  void removeTransparencyOverride(const OdDbObjectId& viewportId);
  // The five removers in turn.
  void removeViewportOverrides(const OdDbObjectId& viewportId);
  // Drops the five override xrecords.
  void removeAllOverrides();
  bool hasOverrides(const OdDbObjectId& viewportId) const;
  bool hasAnyOverrides() const;
  // OdError eInvalidResBuf while the layer has no reconciliation record.
  bool isReconciled() const;
  void setIsReconciled(bool reconciled);
  // OdError_NotThatKindOfClass when the id is no layer.
  static bool isReconciled(const OdDbObjectId& layerId);

  OdResult subErase(bool erasing) override;
  void audit(OdDbAuditInfo* info) override;
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLayerTableRecord(OdDbObjectImpl* impl);
  ~OdDbLayerTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;
