// The formats carried between the table's two descriptions: the content's cell formats and
// borders into the older grid's overrides (what older DWG and every DXF file hold), and the
// grid's overrides into the content made from a grid that a file held.
#include <cmath>
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "runtime/OdError.h"

namespace
{
const double kConvertTol = 1e-10;
const int kCellEdges[] = {1, 2, 4, 8};  // top, right, bottom, left

bool styleOpens(const OdDbObjectId& id) { return !OdDbTableStyle::castFrom(id.openObject().get()).isNull(); }

bool sameColor(const OdCmColor& a, const OdCmColor& b) { return a == b; }
}  // namespace

void OdDbTableImpl::carryContentFormatsToGrid()
{
  // The grid's values fall back on its style: without one nothing can be compared.
  if (!styleOpens(m_tableStyleId)) return;
  const OdDbTableContent& content = *m_pContent;
  const bool contentWasCurrent = m_contentCurrent;
  struct Restore
  {
    OdDbTableImpl* impl;
    bool current;
    ~Restore() { impl->m_contentCurrent = current; }
  } restore{this, contentWasCurrent};

  // Table level: flow, margins (the table's own accessors read the top and the left kind),
  // title and header rows by the rows' cell styles.
  setFlowDirectionOverride(content.isFlowReversed() ? 1 : 0);
  const double horizontal = content.margin(-1, -1, 1), vertical = content.margin(-1, -1, 2);
  if (horizontal >= 0.0) setHorzCellMarginOverride(horizontal);
  if (vertical >= 0.0) setVertCellMarginOverride(vertical);
  const OdUInt32 rows = m_cells.size();
  auto styleOfRow = [&](OdUInt32 row) { return row < rows ? content.cellStyle(int(row), -1) : OdString(); };
  const bool title = styleOfRow(0) == OD_T("_TITLE");
  setTitleSuppressedOverride(!title);
  const OdUInt32 headerRow = title ? 1 : 0;
  if (headerRow < rows) setHeaderSuppressedOverride(styleOfRow(headerRow) != OD_T("_HEADER"));
  m_tableValueFlags = (m_tableValueFlags & ~0x30u) | 6u | (effectiveTitleSuppressed() ? 0x20u : 0u) |
                      (effectiveFlowDirection() == 0 ? 0x10u : 0u);

  // Each cell: its content properties and the borders of its four edges, kept as overrides
  // where they depart from the row type's values.
  for (OdUInt32 r = 0; r < rows; ++r)
    for (OdUInt32 c = 0; c < m_cells[r].size(); ++c) {
      // A value the grid refuses (a damaged file's) ends that cell's carrying; the others go on.
      try {
        const int row = int(r), column = int(c);
        setGridAlignment(row, column, OdInt16(content.alignment(row, column)));
        setGridContentColor(row, column, content.contentColor(row, column));
        const OdCmColor background = content.backgroundColor(row, column);
        if (background.colorMethod() == 0xC8) {
          setGridBackgroundColorNone(row, column, true);
        } else {
          setGridBackgroundColorNone(row, column, false);
          setGridBackgroundColor(row, column, background);
        }
        if (m_cells[r][c].m_cellType == OdDbTableCellRecord::kTextCell) {
          const OdDbObjectId style = content.textStyle(row, column);
          if (!style.isNull() && !style.isErased()) setGridTextStyle(row, column, style);
          const double height = content.textHeight(row, column);
          if (height > kConvertTol) setGridTextHeight(row, column, height);
        }
        for (int edge : kCellEdges) {
          const OdCellGridFormat border = content.gridFormat(row, column, odTableCellEdgeToGridEdge(edge));
          if (!sameColor(border.m_color, gridEdgeColor(row, column, edge))) setGridEdgeColor(row, column, edge, border.m_color);
          if (border.m_lineWeight != gridEdgeLineweight(row, column, edge))
            setGridEdgeLineweight(row, column, edge, OdInt16(border.m_lineWeight));
          if (border.m_visibility != gridEdgeVisibility(row, column, edge))
            setGridEdgeVisibility(row, column, edge, border.m_visibility);
        }
      } catch (const OdError&) {
      }
    }
  rebuildGridFlags();
}

void OdDbTableImpl::carryGridFormatsToContent()
{
  if (!styleOpens(m_tableStyleId)) return;
  OdDbTableContent& content = *m_pContent;
  // What the grid holds as its own overrides becomes the content's; what it takes from the
  // style stays with the content's own cascade.
  if (tableOverride(3)) content.setFlowReversed(effectiveFlowDirection() != 0);
  auto margin = [&](int kinds, double value) {
    if (value >= 0.0 && std::fabs(content.margin(-1, -1, kinds) - value) > kConvertTol) content.setMargin(-1, -1, kinds, value);
  };
  if (tableOverride(4)) {
    margin(1, effectiveHorzCellMargin());
    margin(4, effectiveHorzCellMargin());
  }
  if (tableOverride(5)) {
    margin(2, effectiveVertCellMargin());
    margin(8, effectiveVertCellMargin());
  }
  const OdUInt32 rows = m_cells.size();
  for (OdUInt32 r = 0; r < rows; ++r)
    for (OdUInt32 c = 0; c < m_cells[r].size(); ++c) {
      // A value the content refuses (a locked cell, a damaged file's) ends that cell's carrying.
      try {
        const int row = int(r), column = int(c);
        const OdDbTableCellRecord& cell = m_cells[r][c];
        if (!cell.m_isMerged) {
          if (cell.hasCellOverride(130)) {
            const int alignment = gridAlignment(row, column);
            if (alignment >= 1 && alignment <= 9 && alignment != content.alignment(row, column))
              content.setAlignment(row, column, alignment);
          }
          const OdCmColor background = content.backgroundColor(row, column);
          if (cell.hasCellOverride(131) && gridBackgroundColorNone(row, column)) {
            if (background.colorMethod() != 0xC8) {
              OdCmColor off = background;
              off.setColorMethod(0xC8);
              content.setBackgroundColor(row, column, off);
            }
          } else if (cell.hasCellOverride(132) || (cell.hasCellOverride(131) && background.colorMethod() == 0xC8)) {
            const OdCmColor wanted = gridBackgroundColor(row, column);
            if (!sameColor(wanted, background)) content.setBackgroundColor(row, column, wanted);
          }
          if (cell.hasCellOverride(133)) {
            const OdCmColor color = gridContentColor(row, column);
            if (!sameColor(color, content.contentColor(row, column))) content.setContentColor(row, column, color);
          }
          if (cell.m_cellType == OdDbTableCellRecord::kTextCell) {
            const OdDbObjectId style = gridTextStyle(row, column);
            if (cell.hasCellOverride(134) && !style.isNull() && !style.isErased() && style != content.textStyle(row, column))
              content.setTextStyle(row, column, style);
            const double height = gridTextHeight(row, column);
            if (cell.hasCellOverride(135) && height > kConvertTol && std::fabs(height - content.textHeight(row, column)) > kConvertTol)
              content.setTextHeight(row, column, height);
          }
        }
        for (int edge : kCellEdges) {
          // An edge's value is kept by the cell or by its neighbour across the edge.
          const OdDbTableCellRecord* other = nullptr;
          const int opposite = odTableOppositeCellEdge(edge);
          if (edge == 1 && r > 0) other = &m_cells[r - 1][c];
          if (edge == 4 && r + 1 < rows) other = &m_cells[r + 1][c];
          if (edge == 8 && c > 0) other = &m_cells[r][c - 1];
          if (edge == 2 && c + 1 < m_cells[r].size()) other = &m_cells[r][c + 1];
          auto held = [&](int property) {
            return cell.hasCellOverride(odTableGridOverrideId(property, edge)) ||
                   (other && other->hasCellOverride(odTableGridOverrideId(property, opposite)));
          };
          const int gridEdge = odTableCellEdgeToGridEdge(edge);
          const OdCellGridFormat now = content.gridFormat(row, column, gridEdge);
          OdCellGridFormat wanted;
          OdInt32 properties = 0;
          if (held(0)) {
            wanted.m_color = gridEdgeColor(row, column, edge);
            if (!sameColor(wanted.m_color, now.m_color)) properties |= OdCellGridFormat::kColor;
          }
          if (held(1)) {
            wanted.m_lineWeight = gridEdgeLineweight(row, column, edge);
            if (wanted.m_lineWeight != now.m_lineWeight) properties |= OdCellGridFormat::kLineWeight;
          }
          if (held(2)) {
            wanted.m_visibility = gridEdgeVisibility(row, column, edge);
            if (wanted.m_visibility != now.m_visibility) properties |= OdCellGridFormat::kVisibility;
          }
          if (properties != 0) content.setGridFormat(row, column, gridEdge, wanted, properties);
        }
      } catch (const OdError&) {
      }
    }
}
