// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an encoder of the turned picture (jpeg_chunk_encoder.h) takes from the source decoder's
// header, to tell whether it still reads the same after decoding: a broken file may define its
// tables again after its scan, and jpeg_copy_critical_parameters refuses a component whose
// tables changed since it was decoded.
#include <algorithm>
#include <array>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace quillo::jpegblocks {

struct THeaderState {
    JDIMENSION Width = 0, Height = 0;
    int Components = 0, Precision = 0;
    J_COLOR_SPACE Space = JCS_UNKNOWN;
    bool Progressive = false, Arithmetic = false;
    struct Component {
        int Id, H, V, Table;
        bool operator==(const Component&) const = default;
    };
    std::array<Component, MAX_COMPONENTS> Comps{};
    std::array<bool, NUM_QUANT_TBLS> HasTable{};
    std::array<std::array<UINT16, DCTSIZE2>, NUM_QUANT_TBLS> Tables{};
    bool StaleTable = false; // a component was decoded with other steps than its table has now
    bool JFIF = false;
    int JFIFMajor = 0, JFIFMinor = 0, DensityUnit = 0, XDensity = 0, YDensity = 0;

    static THeaderState Of(const jpeg_decompress_struct& S) {
        THeaderState h;
        h.Width = S.image_width;
        h.Height = S.image_height;
        h.Components = std::clamp(S.num_components, 0, MAX_COMPONENTS);
        h.Precision = S.data_precision;
        h.Space = S.jpeg_color_space;
        h.Progressive = S.progressive_mode;
        h.Arithmetic = S.arith_code;
        for (int t = 0; t < NUM_QUANT_TBLS; ++t)
            if ((h.HasTable[t] = S.quant_tbl_ptrs[t] != nullptr))
                std::copy_n(S.quant_tbl_ptrs[t]->quantval, DCTSIZE2, h.Tables[t].begin());
        for (int c = 0; S.comp_info && c < h.Components; ++c) {
            const jpeg_component_info& i = S.comp_info[c];
            h.Comps[c] = {i.component_id, i.h_samp_factor, i.v_samp_factor, i.quant_tbl_no};
            const int t = i.quant_tbl_no;
            if (i.quant_table && t >= 0 && t < NUM_QUANT_TBLS && S.quant_tbl_ptrs[t] &&
                !std::equal(i.quant_table->quantval, i.quant_table->quantval + DCTSIZE2,
                            S.quant_tbl_ptrs[t]->quantval))
                h.StaleTable = true;
        }
        h.JFIF = S.saw_JFIF_marker;
        h.JFIFMajor = S.JFIF_major_version;
        h.JFIFMinor = S.JFIF_minor_version;
        h.DensityUnit = S.density_unit;
        h.XDensity = S.X_density;
        h.YDensity = S.Y_density;
        return h;
    }
    bool operator==(const THeaderState&) const = default;
};

} // namespace quillo::jpegblocks
