// Linetype definition files: a header line "*name,description" and a pattern line per
// linetype, with embedded shapes and texts in square brackets. The reader turns the text of
// a file into definitions; storing them as linetype records is the caller's.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"
#include "runtime/OdString.h"

struct OdDbLinetypeDash
{
  double length = 0.0;
  bool hasElement = false;
  bool isText = false;
  OdString text;       // a text element's text
  OdString shapeName;  // a shape element's shape
  OdString styleName;  // text style name, or the shape file name
  bool absoluteRotation = false;
  double rotation = 0.0;  // radians
  double scale = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};

struct OdDbLinetypeDefinition
{
  OdString name;
  OdString description;  // at most 47 characters
  bool scaledToFit = false;
  OdArray<OdDbLinetypeDash> dashes;
  double patternLength = 0.0;  // sum of the absolute dash lengths
  OdString origin;             // "N: text" of its pattern line in the file (N from 1)
};

// One definition from its header parts and its complete pattern line; false when the line
// does not parse (bad alignment, an element before the first dash, an unknown parameter).
bool odDbParseLinetypeDefinition(const OdString& name, const OdString& description, const OdString& pattern,
                                 OdDbLinetypeDefinition& out);

// Every definition of the file's text whose name matches the pattern (comma-separated
// alternatives, "~" negates). eUndefinedLineType when a pattern line does not parse (the
// definitions before it are kept in out and the line, with its number, is in badLine) or
// when none matched.
OdResult odDbReadLinetypeDefinitions(const OdString& fileText, const OdString& namePattern,
                                     OdArray<OdDbLinetypeDefinition>& out, OdString* badLine = nullptr);
