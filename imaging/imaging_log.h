#pragma once
// The logging category of the imaging folder: failures that are not shown to the user.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcImaging)
