#include "sharing/curl_library.h"

#include "base/exception.h"
#include "base/run_time_library.h"

namespace quillo {

namespace {

struct Loaded {
    TCurlLibrary Functions{};
    QString Error;
};

Loaded load() {
    // Debian ships libcurl built on OpenSSL and on GnuTLS; both speak the same interface.
    static TRunTimeLibrary library({{"curl", 4}, {"curl-gnutls", 4}});
    Loaded l;
    TCurlLibrary& f = l.Functions;
    library.Resolve("curl_easy_init", f.easy_init);
    library.Resolve("curl_easy_setopt", f.easy_setopt);
    library.Resolve("curl_easy_perform", f.easy_perform);
    library.Resolve("curl_easy_cleanup", f.easy_cleanup);
    library.Resolve("curl_easy_strerror", f.easy_strerror);
    library.Resolve("curl_mime_init", f.mime_init);
    library.Resolve("curl_mime_free", f.mime_free);
    library.Resolve("curl_mime_addpart", f.mime_addpart);
    library.Resolve("curl_mime_data", f.mime_data);
    library.Resolve("curl_mime_filedata", f.mime_filedata);
    library.Resolve("curl_mime_filename", f.mime_filename);
    library.Resolve("curl_mime_type", f.mime_type);
    library.Resolve("curl_mime_encoder", f.mime_encoder);
    library.Resolve("curl_slist_append", f.slist_append);
    library.Resolve("curl_slist_free_all", f.slist_free_all);
    if (!library.IsComplete()) l.Error = library.Error();
    return l;
}

} // namespace

const TCurlLibrary& TCurlLibrary::Open() {
    static const Loaded loaded = load();
    if (!loaded.Error.isEmpty())
        throw Exception(QStringLiteral("The mail library (libcurl) could not be loaded: %1")
                            .arg(loaded.Error));
    return loaded.Functions;
}

} // namespace quillo
