// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Values passed between the scanner chooser, the scanning worker and the command line.
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <optional>

namespace quillo {

// A device SANE knows.
struct TScanDevice {
    QString Name; // "test:0", "epson2:libusb:001:004"
    QString Vendor;
    QString Model;
    QString Type; // "flatbed scanner", "virtual device", ...

    // "Vendor Model (Name)", for lists.
    QString DisplayName() const;
    // "Vendor Model", how the user knows the device; the name when SANE gives neither.
    QString ModelName() const;
};

// What a device offers of the common options; an empty list or no area means the device does
// not have that option (or does not let it be set).
struct TScanCapabilities {
    QList<int> Resolutions; // dots per inch, ascending; a range is offered in sensible steps
    int DefaultResolution = 0;
    QStringList Modes; // the device's own names: "Color", "Gray", "Lineart", ...
    QString DefaultMode;
    std::optional<QRectF> MaxArea; // millimetres
    std::optional<QRectF> DefaultArea;
};

// One scan. Unset fields keep the device's defaults.
struct TScanRequest {
    QString Device; // empty: the first device found
    // dpi; 0: default. A value the device lacks becomes the nearest one; a value outside the
    // device's range is refused.
    int Resolution = 0;
    QString Mode;               // empty: default; a mode the device lacks is an error
    std::optional<QRectF> Area; // millimetres
    QString DeviceLabel;        // how windows name the device (its model); empty: Device
};

enum class TScanStatus { ssDone, ssCancelled, ssFailed };

struct TScanResult {
    TScanStatus Status = TScanStatus::ssFailed;
    QString FileName; // ssDone: a temporary 24-bit BMP the caller owns and removes
    QSize Size;       // pixels of the picture
    int Resolution = 0;
    QString Error; // ssFailed: why, for the log or the command line
};

// Shared between the UI thread and the worker of one scan: the UI sets Cancel, the worker
// publishes its progress (percent, or -1 while unknown) and then its result.
//
// The result is handed over as soon as it is known, before the device is let go: telling a
// device to stop can take long, and some backends never come back from it, so a window waits
// for the result, never for the worker. A picture that comes after Cancel is removed here and
// handed over as cancelled, whichever side sees the cancel first.
struct TScanControl {
    std::atomic<bool> Cancel{false};
    std::atomic<int> Percent{-1};

    // Worker: hands Result over; returns what was handed over.
    TScanResult Publish(TScanResult Result);
    // The result handed over so far, if any (the cancel rule applied).
    std::optional<TScanResult> Published();

private:
    void ApplyCancel(); // FMutex held

    std::mutex FMutex;
    std::optional<TScanResult> FResult;
};

} // namespace quillo
