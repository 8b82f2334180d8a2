// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/lists_log.h"

// Defines the category object that the header declares for its users.
Q_LOGGING_CATEGORY(lcLists, "quillo.lists")
