// Small ACIS bodies the modeler tests share.
#pragma once

// A disc of radius 2 about the origin in the plane z = 0: one face bounded by one circular edge.
inline const char kModelerDisc[] =
    "700 11 1 0 \n@4 test @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 2026 \n1 9.9999999999999995e-007 1e-010 \n"
    "body $-1 -1 $-1 $1 $-1 $-1 #\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
    "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\n"
    "loop $-1 -1 $-1 $-1 $6 $3 #\n"
    "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
    "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $4 $-1 #\n"
    "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $10 forward @7 unknown #\n"
    "vertex $-1 -1 $-1 $7 $9 #\n"
    "point $-1 -1 $-1 2 0 0 #\n"
    "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I #\n"
    "End-of-ACIS-data\n";
