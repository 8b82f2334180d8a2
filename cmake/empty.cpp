// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a library target valid before any of its folders adds sources.
