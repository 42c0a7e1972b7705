// The solids of "AcAdPart" proxy entities (parts of an older mechanical application): the
// proxy's data begins with an ACIS data set in the form of a 3D solid's DWG record.
#pragma once
#include <string>
#include "database/modeler/OdModelerGeometry.h"

class OdDbProxyEntity;
struct OdDbAcisBlock;

// The ACIS data set at the start of the proxy's data; false when the proxy's original class is
// not exactly "AcAdPart", the data holds no data set, or no DWG bit stream can read it.
bool odDbReadAcAdPartData(const OdDbProxyEntity* proxy, OdDbAcisBlock& data);
// The solid modeler's body of that data set; false as above or when it does not read.
bool odDbReadAcAdPartModeler(const OdDbProxyEntity* proxy, OdModelerGeometryPtr& body);
// The part's solid as SAT text of ACIS version 400. Without a solid modeler the SAT text as
// stored, with the tokens that version 400 has no place for taken out (the one after the
// first blank behind the first "$" of each "-surface " and "-curve " record, the one after the
// fourth blank of each "point " record). False as above, or for SAB data without a modeler.
bool odDbAcAdPartSatText(const OdDbProxyEntity* proxy, std::string& text);
// That edit of SAT text alone.
void odDbTrimSatForVersion400(std::string& text);
