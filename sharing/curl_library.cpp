// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/curl_library.h"

#include "base/exception.h"
#include "base/run_time_library.h"

namespace quillo {

namespace {

TCurlLibrary resolve(TRunTimeLibrary& Library) {
    TCurlLibrary f{};
    Library.Resolve("curl_easy_init", f.easy_init);
    Library.Resolve("curl_easy_setopt", f.easy_setopt);
    Library.Resolve("curl_easy_perform", f.easy_perform);
    Library.Resolve("curl_easy_cleanup", f.easy_cleanup);
    Library.Resolve("curl_easy_strerror", f.easy_strerror);
    Library.Resolve("curl_easy_getinfo", f.easy_getinfo);
    Library.Resolve("curl_version_info", f.version_info);
    Library.Resolve("curl_mime_init", f.mime_init);
    Library.Resolve("curl_mime_free", f.mime_free);
    Library.Resolve("curl_mime_addpart", f.mime_addpart);
    Library.Resolve("curl_mime_data", f.mime_data);
    Library.Resolve("curl_mime_filedata", f.mime_filedata);
    Library.Resolve("curl_mime_filename", f.mime_filename);
    Library.Resolve("curl_mime_type", f.mime_type);
    Library.Resolve("curl_mime_encoder", f.mime_encoder);
    Library.Resolve("curl_mime_headers", f.mime_headers);
    Library.Resolve("curl_slist_append", f.slist_append);
    Library.Resolve("curl_slist_free_all", f.slist_free_all);
    return f;
}

} // namespace

const TCurlLibrary& TCurlLibrary::Open() {
    // Debian ships libcurl built on OpenSSL and on GnuTLS; both speak the same interface.
    static TRunTimeLibrary library({{"curl", 4}, {"curl-gnutls", 4}});
    static const TCurlLibrary functions = resolve(library);
    if (!library.IsComplete())
        throw Exception(QStringLiteral("The mail library (libcurl) could not be loaded: %1")
                            .arg(library.Error()));
    return functions;
}

} // namespace quillo
