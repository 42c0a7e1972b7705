// Wildcard matching of names (layers, blocks, styles, application names...): comma-separated
// alternatives, "~" before an alternative negating it, and within one alternative "*" any run,
// "?" any character, "#" a digit, "@" a letter, "." a character that is neither, "[...]" a set
// or range ("[~...]" negated) and "`" taking the next character literally.
#pragma once
#include "runtime/OdString.h"

// Letters are compared in lower case on both sides.
bool matchWildcardIgnoreCase(const OdString& text, const OdString& pattern);
// Exact comparison.
bool matchWildcard(const OdString& text, const OdString& pattern);
// The matcher used for names in a database: letter case ignored.
bool odDbMatchWildcard(const OdString& name, const OdString& pattern);
