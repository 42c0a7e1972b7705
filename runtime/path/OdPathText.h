// Path text helpers on Windows-style paths held in OdString, with the backslash as the only separator.
#pragma once
#include "runtime/OdString.h"

// Removes "\.\" and "\..\" segments in place. False when a "\..\" has no folder before it to
// cancel; the changes made up to there are kept.
bool odNormalizePath(OdString& path);

// Expresses `target` relative to the folder `base` (which is expected to end with a backslash);
// segments compare case-sensitively. The result always ends with a backslash. False, with
// `relative` unchanged, when either path is empty or the first segments differ (another drive).
bool odRelativePath(const OdString& base, const OdString& target, OdString& relative);

// The file part of a path (after the last backslash, "/" or ":"), with its extension or without it
// (the extension starts at the file part's last ".").
OdString odPathFileName(const OdString& path);
OdString odPathFileBase(const OdString& path);
