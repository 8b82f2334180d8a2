// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/history.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace quillo;

namespace {
// Two rows with every byte set to Fill, so a test can tell which step came back from Pixels()[0]
// alone, and from Width() where the widths differ.
TRGBImage picture(int Width, std::uint8_t Fill) {
    TRGBImage image;
    image.CreateBlank(Width, 2);
    std::memset(image.Pixels(), Fill, image.ByteCount());
    return image;
}
} // namespace

TEST(History, UndoRedoCarriesCaptionsAndExactPictures) {
    THistory h;
    // The limit starts at 1, so two undo steps can only be held together once it is raised.
    h.SetMaxCount(64);
    EXPECT_EQ(h.UndoCaption(), QString());
    EXPECT_EQ(h.RedoCaption(), QString());

    TRGBImage current = picture(3, 10);
    h.PushUndo(current, "Lighten");
    current = picture(3, 20);
    h.PushUndo(current, "Blur");
    current = picture(5, 30);
    EXPECT_EQ(h.UndoCaption(), "Blur");

    // Undo as the viewer does it.
    const QString c = h.UndoCaption();
    // The current picture has to go onto the redo stack first, because PopUndo overwrites it with
    // the stored one.
    h.PushRedo(current, c);
    h.PopUndo(current);
    EXPECT_EQ(current.Width(), 3);
    EXPECT_EQ(current.Pixels()[0], 20);
    EXPECT_EQ(h.UndoCaption(), "Lighten");
    EXPECT_EQ(h.RedoCaption(), "Blur");

    // Redo.
    h.PushUndo(current, h.RedoCaption());
    // The push above must come first: it reads the redo caption and saves the picture that this
    // pop replaces.
    h.PopRedo(current);
    EXPECT_EQ(current.Width(), 5);
    EXPECT_EQ(current.Pixels()[0], 30);
    EXPECT_EQ(h.UndoCaption(), "Blur");
    EXPECT_EQ(h.RedoCaption(), QString());

    // Popping an empty stack leaves the target alone.
    h.PopRedo(current);
    EXPECT_EQ(current.Pixels()[0], 30);
    h.Clear();
    EXPECT_EQ(h.UndoCount() + h.RedoCount(), 0);
}

TEST(History, IgnoresEmptyPicturesAndCaptionsAndCopiesThePicture) {
    THistory h;
    h.SetMaxCount(64);
    TRGBImage image = picture(2, 7);
    // Here only the caption is missing; the next two calls have a caption but no pixels.
    h.PushUndo(image, QString());
    h.PushUndo(TRGBImage(), "Rotate");
    h.PushRedo(TRGBImage(), "Rotate");
    EXPECT_EQ(h.UndoCount(), 0);
    EXPECT_EQ(h.RedoCount(), 0);

    h.PushUndo(image, "Rotate");
    std::memset(image.Pixels(), 99, image.ByteCount()); // later edits do not reach the step
    TRGBImage back;
    h.PopUndo(back);
    EXPECT_EQ(back.Pixels()[0], 7);
}

TEST(History, LimitsKeepTheNewestSteps) {
    THistory h;
    EXPECT_EQ(h.MaxCount(), 1);
    h.SetMaxCount(64);
    // 65 pushes against a limit of 64: step 0 drops out and 1 to 64 remain.
    for (int i = 0; i < 65; ++i)
        h.PushUndo(picture(1, std::uint8_t(i)), QString::number(i));
    EXPECT_EQ(h.UndoCount(), 64);
    EXPECT_EQ(h.UndoCaption(), "64");

    h.PushRedo(picture(1, 1), "r");
    h.SetMaxCount(0);
    h.SetMaxCount(-5);
    h.SetMaxCount(64);
    EXPECT_EQ(h.MaxCount(), 64);
    EXPECT_EQ(h.RedoCount(), 1); // ignored values change nothing

    // Lowering the limit drops the redo step, though one is fewer than ten, and cuts undo to steps
    // 55 to 64.
    h.SetMaxCount(10);
    EXPECT_EQ(h.MaxCount(), 10);
    EXPECT_EQ(h.RedoCount(), 0);
    EXPECT_EQ(h.UndoCount(), 10);
    EXPECT_EQ(h.UndoCaption(), "64"); // the oldest went first
    TRGBImage bottom;
    // Each pop overwrites bottom, from 64 down, so the tenth leaves the oldest kept step, 64 - 9 =
    // 55.
    for (int i = 0; i < 10; ++i)
        h.PopUndo(bottom);
    EXPECT_EQ(bottom.Pixels()[0], 55);
}
