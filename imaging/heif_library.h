// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The libheif functions the HEIF codec uses, from libheif opened the first time a HEIF or AVIF
// file is met (base/run_time_library.h) rather than linked: loading libheif starts its HEVC
// decoder's tables, about a third of quillo-cli's start-up, and brings the AV1 and HEVC codec
// libraries. Names follow libheif's without "heif_".
//
// Thread: Open may be called from any thread; the table is made once and never changes.
#include "base/run_time_library.h"

#include <QString>
#include <libheif/heif.h>

namespace quillo {

// One line per function: X(member, the library's function).
#define QUILLO_HEIF_FUNCTIONS(X)                                                                   \
    X(have_decoder_for_format, heif_have_decoder_for_format)                                       \
    X(have_encoder_for_format, heif_have_encoder_for_format)                                       \
    X(context_alloc, heif_context_alloc)                                                           \
    X(context_free, heif_context_free)                                                             \
    X(context_read_from_memory_without_copy, heif_context_read_from_memory_without_copy)           \
    X(context_get_primary_image_handle, heif_context_get_primary_image_handle)                     \
    X(context_get_encoder_for_format, heif_context_get_encoder_for_format)                         \
    X(context_encode_image, heif_context_encode_image)                                             \
    X(context_add_exif_metadata, heif_context_add_exif_metadata)                                   \
    X(context_add_XMP_metadata, heif_context_add_XMP_metadata)                                     \
    X(context_write, heif_context_write)                                                           \
    X(image_handle_release, heif_image_handle_release)                                             \
    X(image_handle_get_width, heif_image_handle_get_width)                                         \
    X(image_handle_get_height, heif_image_handle_get_height)                                       \
    X(image_handle_has_alpha_channel, heif_image_handle_has_alpha_channel)                         \
    X(image_handle_get_number_of_thumbnails, heif_image_handle_get_number_of_thumbnails)           \
    X(image_handle_get_list_of_thumbnail_IDs, heif_image_handle_get_list_of_thumbnail_IDs)         \
    X(image_handle_get_thumbnail, heif_image_handle_get_thumbnail)                                 \
    X(image_handle_get_number_of_metadata_blocks, heif_image_handle_get_number_of_metadata_blocks) \
    X(image_handle_get_list_of_metadata_block_IDs,                                                 \
      heif_image_handle_get_list_of_metadata_block_IDs)                                            \
    X(image_handle_get_metadata_content_type, heif_image_handle_get_metadata_content_type)         \
    X(image_handle_get_metadata_size, heif_image_handle_get_metadata_size)                         \
    X(image_handle_get_metadata, heif_image_handle_get_metadata)                                   \
    X(image_handle_get_color_profile_type, heif_image_handle_get_color_profile_type)               \
    X(image_handle_get_raw_color_profile_size, heif_image_handle_get_raw_color_profile_size)       \
    X(image_handle_get_raw_color_profile, heif_image_handle_get_raw_color_profile)                 \
    X(decode_image, heif_decode_image)                                                             \
    X(image_create, heif_image_create)                                                             \
    X(image_release, heif_image_release)                                                           \
    X(image_add_plane, heif_image_add_plane)                                                       \
    X(image_get_plane, heif_image_get_plane)                                                       \
    X(image_get_plane_readonly, heif_image_get_plane_readonly)                                     \
    X(image_get_width, heif_image_get_width)                                                       \
    X(image_get_height, heif_image_get_height)                                                     \
    X(image_set_raw_color_profile, heif_image_set_raw_color_profile)                               \
    X(encoder_release, heif_encoder_release)                                                       \
    X(encoder_set_lossy_quality, heif_encoder_set_lossy_quality)

struct THeifLibrary {
    QUILLO_HEIF_FUNCTIONS(QUILLO_RUN_TIME_MEMBER)

    // The table, libheif opened the first time; nullptr when it cannot be opened or lacks a
    // function (Error then says why).
    static const THeifLibrary* Open(QString* Error = nullptr);
};

} // namespace quillo
