// The layout of multiline text: the runs of the contents grouped into words, lines and
// paragraphs, lines broken at the defined width and spread over columns (horizontal flow), or
// characters stacked in columns (vertical flow), each placed word becoming one item of the
// fragment cache in world coordinates. Internal to database/.
#pragma once
#include "database/text/OdDbMTextImpl.h"

class OdDbDatabase;
class OdGiCommonDraw;

struct MTextLayoutRequest
{
  OdDbDatabase* database = nullptr;
  OdGiTextStyle style;                    // the start format: the text style at the text height
  bool plain = false;                     // format codes are ordinary characters
  bool cutLongWords = false;              // a word wider than a line is cut by characters
  bool fields = false;                    // each "%<" ... ">%" is a field value: items of its own
};

// Each lays the renderer record's contents out into the cache (emptied first), in the record's
// plane at its location, and sets the record's actual width and height, last-column value and
// first-line height and last-line descent.
// Top to bottom: characters down columns that follow each other to the right.
void layoutVertical(const MTextLayoutRequest& request, OdMTextRendererData& data, OdArray<MTextItem>& cache);
// Lines broken at the defined width, in one box.
void layoutTextBox(const MTextLayoutRequest& request, OdMTextRendererData& data, OdArray<MTextItem>& cache);
// Lines broken at the column width and spread over the columns; the height used in the last
// column goes to lastColumnHeight when given.
void layoutColumns(const MTextLayoutRequest& request, const MTextColumns& columns, OdMTextRendererData& data,
                   OdArray<MTextItem>& cache, double* lastColumnHeight = nullptr);

// Lays a text described only by its renderer record out into the cache when the cache is
// empty (the style given, at the record's text height; plain: format codes are ordinary
// characters) and, with drawIt, draws the cached items. Used by texts other than MText.
void drawFormattedText(OdGiCommonDraw* draw, OdMTextRendererData& data, const OdDbObjectId& styleId,
                       OdDbDatabase* database, bool plain, OdArray<MTextItem>& cache, bool drawIt);

// Whether the flow direction lays the text out top to bottom: 0, 3 and 4 do, 1 and 2 do not,
// 5 and above as the style says.
bool odMTextUsesVerticalLayout(int flowDirection, bool styleIsVertical);

// The pitch between two baselines, the first line from the top: spacing style 1 (at least)
// adds a third of the text height, times the factor, and the previous line's share to the
// tallest item of the line; style 2 (exactly) is 5/3 of the height times the factor.
double odMTextLinePitch(const MTextLineMetrics& line, const MTextLineMetrics* previous, int spacingStyle,
                        double factor, double textHeight);
