/*
 * Defines lcCapture once, so logging rules can address it as quillo.capture.
 */
#include "capture/capture_log.h"

Q_LOGGING_CATEGORY(lcCapture, "quillo.capture")
