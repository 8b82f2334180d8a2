// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Named start-up checkpoints ("TfrmMain.FormCreate.5"). They record nothing, except that when
// the environment variable QUILLO_CHECKPOINT_LOG names a file, each one is appended to it as a
// line, so that outside checks can see how far a start got.
namespace quillo {
void Checkpoint(const char* Name);
} // namespace quillo
