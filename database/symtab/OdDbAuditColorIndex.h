// The audit of an indexed colour: the check that layers, dimension variables and multiline
// styles make of their colours.
#pragma once

class OdCmColor;
class OdDbAuditInfo;
class OdDbHostAppServices;

// A colour that is not indexed passes. An indexed colour outside 0 to 256 is reported ("Color
// index %d", "Not 1..255, ByBlock, or ByLayer", "Set to ByLayer", under an empty name) and
// counted as one error found; when the audit fixes errors it becomes ByLayer and one error
// fixed is counted. The texts come from the host's messages (the kit's own without a host).
// True when the colour passed.
bool odDbAuditColorIndex(OdCmColor& color, OdDbAuditInfo* info, OdDbHostAppServices* services);
