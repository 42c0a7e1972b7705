// OdDbLayout: one layout tab of a drawing (the model layout or a paper layout): a plot
// settings object with the layout's name and tab order, its block record, the header values
// that belong to it (limits, extents, insertion base, LIMCHECK, PSLTSCALE), its UCS and the
// lists of the viewports its block holds.
#pragma once
#include "database/layouts/OdDbPlotSettings.h"
#include "geometry/OdGePoint3d.h"

class OdGiWorldDraw;
class OdGiViewportDraw;

class OdDbLayoutImpl;

class OdDbLayout : public OdDbPlotSettings
{
public:
  KIT_RX_DECLARE(OdDbLayout);

  // Getters need read access, setters write access unless noted.
  OdString getLayoutName() const;
  // Renames the layout and its entry in the layout dictionary. OdError eModelSpaceLayoutCantBeRenamed for the model
  // layout; for a layout in a database OdError eInvalidLayoutName for an invalid name and eLayoutAlreadyExists when the
  // dictionary holds the name already. A layout outside a database takes any name.
  virtual void setLayoutName(const OdString& name);
  int getTabOrder() const;
  // Keeps the low 16 bits, sign-extended.
  virtual void setTabOrder(int order);
  OdDbObjectId getBlockTableRecordId() const;
  // Stores the id and makes the viewport lists stale; neither the block nor the dictionary is told.
  virtual void setBlockTableRecordId(const OdDbObjectId& id);
  // Stores a new layout in the database's layout dictionary under a unique name and links it
  // with the block record both ways.
  virtual void addToLayoutDict(OdDbDatabase* database, const OdDbObjectId& blockTableRecordId);
  // A run-time mark, never filed.
  virtual void setMarked(bool marked);
  bool isMarked() const;

  // The layout's header values. For the model layout and the layout of the current paper
  // space a setter sets the header variable instead (read access is enough; the layout's
  // copy follows the header); any other layout stores the value itself.
  OdGePoint2d getLimMin() const;
  void setLimMin(const OdGePoint2d& point);
  OdGePoint2d getLimMax() const;
  void setLimMax(const OdGePoint2d& point);
  OdGePoint3d getInsBase() const;
  void setInsBase(const OdGePoint3d& point);
  OdGePoint3d getExtMin() const;
  void setExtMin(const OdGePoint3d& point);
  OdGePoint3d getExtMax() const;
  void setExtMax(const OdGePoint3d& point);
  bool getLimCheck() const;
  void setLimCheck(bool on);
  bool getPsLtScale() const;
  // Nothing changes for the model layout.
  void setPsLtScale(bool on);

  // Extended data of "AcadAnnoAV" with a second item 1.
  bool annoAllVisible() const;
  void setAnnoAllVisible(bool on);

  // The model layout's: the viewport table's active record. Any other: the first viewport of
  // the activation list that is not erased, or the null id.
  OdDbObjectId activeViewportId() const;
  // The first viewport of the list that is not erased (the sheet's own), or the null id.
  OdDbObjectId overallViewportId() const;
  // Puts a viewport of the layout at the front of the activation list. OdError eInvalidInput
  // for a viewport the layout does not list (the list unchanged), the open error or
  // OdError_NotThatKindOfClass for an id that does not open as a viewport.
  void setActiveViewportId(const OdDbObjectId& viewportId);
  // The ids of the live viewports of the layout's block, the overall viewport first.
  void getViewportArray(OdArray<OdDbObjectId>& ids) const;

  ODDB_DECLARE_FILING;
  void audit(OdDbAuditInfo* info) override;
  // A clone handed to a dictionary: it keeps its block only when the block was cloned too,
  // and joins under a unique name at the last tab. Any other owner: the object base's way.
  void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping) override;

protected:
  explicit OdDbLayout(OdDbObjectImpl* impl);
  ~OdDbLayout() override;
  template <class, class>
  friend class OdObjectWithImpl;

public:
  // Draws the sheet: the paper filled in the drawing context's palette background, its border
  // and the printable area in colour 7. Nothing for an extents draw, a context that is not a
  // database's or that plots, or a plot type above 5. Always true.
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;
  // Draws nothing.
  void viewportDraw(OdGiViewportDraw* viewportDraw) const override;
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;

// A layout name holds none of < > / \ " : ; ? * | , = `. The database plays no part.
// OdError eInvalidInput for a name longer than 65534 characters.
bool odDbIsValidLayoutName(const OdString& name, const OdDbDatabase* database = nullptr);

// Default page set-up of a paper layout without a paper size: an A4 sheet (metric) or a
// Letter sheet, a quarter turn, and the paper-space limits that match. False, and nothing
// changed, when the layout has a paper size.
bool odDbInitLayoutPageSetup(OdDbLayout* layout, OdDbDatabase* database);

class OdDbViewport;
// The viewport's 1-based position in its layout's viewport list: with skipErased among the
// viewports that are not erased, else among all (an erased viewport then gives -1). -1 for a
// viewport the list does not hold or whose block has no layout.
OdInt16 odDbLayoutViewportNumber(const OdDbViewport* viewport, bool skipErased);
// The viewport's stacking status: 0 when it is off or its layout lists no live viewport; else
// its position among the viewports that are on in the activation list (most recent first),
// or -1 when it is not among the first MAXACTVP of them.
OdInt16 odDbLayoutViewportStatus(const OdDbViewport* viewport);
// The number and stacking status a file gets for the viewport (DXF 69 and 68): the layout's;
// for a viewport whose block has no layout (a drawing read from R14 or older keeps none) the
// position among the block's live viewports, and that position as its status when it is on.
void odDbViewportFileNumbers(const OdDbViewport* viewport, OdInt16& number, OdInt16& status);
