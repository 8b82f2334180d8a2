// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The libcurl functions the SMTP sender uses, from libcurl opened on first use
// (base/run_time_library.h) rather than linked. Names follow libcurl's without "curl_".
//
// Thread: Open may be called from any thread; the table is made once and never changes.
#include <QString>
#include <cstddef>
#include <curl/curl.h>

namespace quillo {

struct TCurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    curl_version_info_data* (*version_info)(CURLversion);
    curl_mime* (*mime_init)(CURL*);
    void (*mime_free)(curl_mime*);
    curl_mimepart* (*mime_addpart)(curl_mime*);
    CURLcode (*mime_data)(curl_mimepart*, const char*, std::size_t);
    CURLcode (*mime_filedata)(curl_mimepart*, const char*);
    CURLcode (*mime_filename)(curl_mimepart*, const char*);
    CURLcode (*mime_type)(curl_mimepart*, const char*);
    CURLcode (*mime_encoder)(curl_mimepart*, const char*);
    CURLcode (*mime_headers)(curl_mimepart*, curl_slist*, int);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);

    // The table, libcurl opened the first time. Raises quillo::Exception when libcurl cannot
    // be opened or lacks a function.
    static const TCurlLibrary& Open();
};

} // namespace quillo
