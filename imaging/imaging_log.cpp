/*
 * Defines the single category object that the imaging sources log through.
 */
#include "imaging/imaging_log.h"

Q_LOGGING_CATEGORY(lcImaging, "quillo.imaging", QtWarningMsg)
