// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one table of the program's settings: each key with its type and default. The keys are
// constants (OptionKey::ThumbSize), so a mistyped key does not compile; RegisterDefaults adds
// every row to the store.
// Thread: any (constants only).
#include <QLatin1String>

// X(Type, Name, Default): Type is Boolean, Integer or String (TOptions::Add<Type>).
#define QUILLO_OPTIONS(X)                                                                          \
    X(Boolean, DisplayQuickStart, true)                                                            \
    X(Boolean, UseExternalEditor, false)                                                           \
    X(String, ExternalEditor, QString())                                                           \
    X(Integer, ThumbSize, 2)                                                                       \
    X(Boolean, DefaultEmailClient, true)                                                           \
    X(String, SMTPServer, QString())                                                               \
    X(String, SenderEMail, QString())                                                              \
    X(Integer, SMTPPort, 25)                                                                       \
    X(Boolean, SMTPAuthentication, false)                                                          \
    X(String, SMTPUserName, QString())                                                             \
    X(String, SMTPPassword, QString())                                                             \
    X(Boolean, SecureAuthentication, true)                                                         \
    X(Boolean, ViewBrowser, true)                                                                  \
    X(Boolean, ViewStatusBar, true)                                                                \
    X(Boolean, ViewToolbar, true)                                                                  \
    X(Integer, ViewAlbumsHeight, 170)                                                              \
    X(Integer, ViewAlbumViewerHeight, 240)                                                         \
    X(Integer, ViewLeftPanelWidth, 205)                                                            \
    X(Integer, MainWindowWidth, 776)                                                               \
    X(Integer, MainWindowHeight, 560)                                                              \
    X(Integer, MainWindowState, 0)                                                                 \
    X(Integer, ImageViewerWindowWidth, 614)                                                        \
    X(Integer, ImageViewerWindowHeight, 413)                                                       \
    X(Integer, ImageViewerWindowState, 0)                                                          \
    X(Boolean, EjectCD, true)                                                                      \
    X(Boolean, ClearCD, false)                                                                     \
    X(Boolean, BestFit, true)                                                                      \
    X(Boolean, ShowAlbumDescription, false)                                                        \
    X(Boolean, UseThumbnailCache, true)                                                            \
    X(String, SMTPCAFile, QString())                                                               \
    X(Integer, SlideshowInterval, 4)                                                               \
    X(Boolean, ImageViewerInfoPanel, false)

namespace quillo::OptionKey {

#define QUILLO_OPTION_KEY(Type, Name, Default) inline constexpr QLatin1String Name{#Name};
QUILLO_OPTIONS(QUILLO_OPTION_KEY)
#undef QUILLO_OPTION_KEY

// The number of rows of the table (the store holds FirstLaunch besides).
#define QUILLO_OPTION_ROW(Type, Name, Default) +1
inline constexpr int Count = 0 QUILLO_OPTIONS(QUILLO_OPTION_ROW);
#undef QUILLO_OPTION_ROW

// Registered by the store itself (TOptions), not by the table: true until a first run ends.
inline constexpr QLatin1String FirstLaunch{"FirstLaunch"};

} // namespace quillo::OptionKey
