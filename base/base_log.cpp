/*
 * Defines the category that lcBase messages are logged under.
 */
#include "base/base_log.h"

Q_LOGGING_CATEGORY(lcBase, "quillo.base")
