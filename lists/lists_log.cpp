/*
 * Defines the logging category behind lcLists, which logging rules address as quillo.lists.
 */
#include "lists/lists_log.h"

Q_LOGGING_CATEGORY(lcLists, "quillo.lists")
