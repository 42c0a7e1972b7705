// Constants of the DWG file forms shared by the readers and the writers: the CRC-16, the
// section sentinels of R13 to R2000 and the region sentinels and record masks of R12.
#pragma once
#include <cstddef>
#include <cstdint>

uint16_t dwg_crc16(uint16_t seed, const uint8_t* bytes, size_t n);
// CRC of the first n - 2 bytes, XORed with `xor_value`, stored little-endian in the last two.
uint16_t dwg_crc16_store(uint8_t* buffer, size_t n, uint16_t xor_value);

// Sentinels of the R13-R2000 sections (16 bytes each).
extern const uint8_t g_dwg_file_header_end[16];
extern const uint8_t g_dwg_header_start[16], g_dwg_header_end[16];
extern const uint8_t g_dwg_classes_start[16], g_dwg_classes_end[16];
extern const uint8_t g_dwg_second_start[16], g_dwg_second_end[16];
extern const uint8_t g_dwg_preview_start[16], g_dwg_preview_end[16];

// Start sentinels of the R12 regions ("AC1009"); end sentinels are their complements.
enum { R12S_ENTITIES, R12S_BLOCK, R12S_LAYER, R12S_STYLE, R12S_LTYPE, R12S_VIEW, R12S_UCS, R12S_VPORT,
       R12S_APPID, R12S_DIMSTYLE, R12S_VX, R12S_BLOCKS, R12S_EXTRA, R12S_SECOND, R12S_COUNT };
extern const uint8_t g_r12_sentinels[R12S_COUNT][16];
// CRC masks of the R12 table records, by table (BLOCK ... VX), the file header and the second header.
extern const uint16_t g_r12_table_masks[10];
enum { R12_HEADER_MASK = 0x6718, R12_SECOND_MASK = 0xA904 };
