#include "jpegturn/jpegturn_log.h"

Q_LOGGING_CATEGORY(lcJpegTurn, "quillo.jpegturn", QtWarningMsg)
