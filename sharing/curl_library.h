// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The libcurl functions the SMTP sender uses, from libcurl opened on first use
// (base/run_time_library.h) rather than linked. Names follow libcurl's without "curl_".
//
// Thread: Open may be called from any thread; the table is made once and never changes.
#include "base/run_time_library.h"

#include <QString>
#include <cstddef>
#include <curl/curl.h>

namespace quillo {

// One line per function: X(member, the library's function).
#define QUILLO_CURL_FUNCTIONS(X)                                                                   \
    X(easy_init, curl_easy_init)                                                                   \
    X(easy_setopt, curl_easy_setopt)                                                               \
    X(easy_perform, curl_easy_perform)                                                             \
    X(easy_cleanup, curl_easy_cleanup)                                                             \
    X(easy_strerror, curl_easy_strerror)                                                           \
    X(easy_getinfo, curl_easy_getinfo)                                                             \
    X(version_info, curl_version_info)                                                             \
    X(mime_init, curl_mime_init)                                                                   \
    X(mime_free, curl_mime_free)                                                                   \
    X(mime_addpart, curl_mime_addpart)                                                             \
    X(mime_data, curl_mime_data)                                                                   \
    X(mime_filedata, curl_mime_filedata)                                                           \
    X(mime_filename, curl_mime_filename)                                                           \
    X(mime_type, curl_mime_type)                                                                   \
    X(mime_encoder, curl_mime_encoder)                                                             \
    X(mime_headers, curl_mime_headers)                                                             \
    X(slist_append, curl_slist_append)                                                             \
    X(slist_free_all, curl_slist_free_all)

struct TCurlLibrary {
    QUILLO_CURL_FUNCTIONS(QUILLO_RUN_TIME_MEMBER)

    // The table, libcurl opened the first time. Raises quillo::Exception when libcurl cannot
    // be opened or lacks a function.
    static const TCurlLibrary& Open();
};

} // namespace quillo
