// The not-implemented report of base implementation methods.
#pragma once

// Calls odGeErrorFunc with 3. When the handler throws OdError eNotImplementedYet, throws OdError_GeNotImplemted
// whose description reads "<message of 3> method <method> for Ge type <kind name>"; any other
// error passes unchanged. Returns normally when the handler returns, and the caller then gives its
// stated default.
void odGeReportNotImplemented(const char* method, int kind);
