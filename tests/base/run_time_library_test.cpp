// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries opened on first use: a present one gives its functions; a missing library or
// function gives a message to show, never a crash; a library the tests hide is absent; and
// the libraries the program opens this way are found with everything it calls.
#include "base/run_time_library.h"
#include "capture/sane_library.h"
#include "imaging/heif_library.h"
#include "imaging/jxl_library.h"
#include "imaging/raw_library.h"
#include "sharing/curl_library.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

using namespace quillo;

// Resolves functions from shared libraries at run time, with zlib as the sample, and then opens
// the function tables built for scanning, mail and picture formats. A TRunTimeLibrary takes name
// and version pairs and tries the next when one is missing; here the second pair is the one that
// opens. Resolve fills a function pointer or sets it to null, and one failure makes the whole
// library incomplete, with Error naming what was missing.
TEST(RunTimeLibrary, OpensWhatIsThereAndSaysWhatIsNot) {
    using Version = const char* (*)();
    TRunTimeLibrary zlib({{"quillo-no-such-library", "1"}, {"z", "1"}});
    Version version = nullptr;
    zlib.Resolve("zlibVersion", version);
    ASSERT_TRUE(zlib.IsComplete()) << zlib.Error().toStdString();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');

    Version missing = version;
    zlib.Resolve("quillo_no_such_function", missing);
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(zlib.IsComplete());
    EXPECT_TRUE(zlib.Error().contains("quillo_no_such_function"));

    TRunTimeLibrary none({{"quillo-no-such-library", "1"}});
    none.Resolve("zlibVersion", missing);
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(none.IsComplete());
    EXPECT_TRUE(none.Error().contains("quillo-no-such-library")) << none.Error().toStdString();
}

TEST(RunTimeLibrary, HiddenByTestsIsAbsent) {
    // Lives until the end of the test, so it covers both the opening and the lookup. The list
    // holds bare names separated by commas, while the error gives the file name made from the name
    // and version, libz.so.1.
    const test::ScopedEnvironment hide("QUILLO_TEST_ABSENT_LIBRARIES", "quillo-other,z");
    TRunTimeLibrary zlib({{"z", "1"}});
    const char* (*version)() = nullptr;
    zlib.Resolve("zlibVersion", version);
    EXPECT_EQ(version, nullptr);
    EXPECT_FALSE(zlib.IsComplete());
    EXPECT_TRUE(zlib.Error().contains("libz.so.1")) << zlib.Error().toStdString();
}

TEST(RunTimeLibrary, EveryTableOpensWhole) {
    QString error;
    const TSaneLibrary* sane = TSaneLibrary::Open(&error);
    ASSERT_NE(sane, nullptr) << error.toStdString();
    EXPECT_STREQ(sane->strstatus(SANE_STATUS_GOOD), "Success");
    // This Open returns a reference and takes no error text, so unlike the others there is no null
    // to check.
    const TCurlLibrary& curl = TCurlLibrary::Open();
    EXPECT_STREQ(curl.easy_strerror(CURLE_OK), "No error");
    const THeifLibrary* heif = THeifLibrary::Open(&error);
    ASSERT_NE(heif, nullptr) << error.toStdString();
    // Calling through a table shows that its entry leads to a working function and is not merely
    // filled in.
    EXPECT_TRUE(heif->have_decoder_for_format(heif_compression_HEVC));
    const TJxlLibrary* jxl = TJxlLibrary::Open(&error);
    ASSERT_NE(jxl, nullptr) << error.toStdString();
    const TRawLibrary* raw = TRawLibrary::Open(&error);
    ASSERT_NE(raw, nullptr) << error.toStdString();
    EXPECT_STREQ(raw->strerror(LIBRAW_SUCCESS), "No error");
}
