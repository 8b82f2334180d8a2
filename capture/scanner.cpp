// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/scanner.h"

#include "capture/capture_file.h"
#include "capture/sane_library.h"
#include "imaging/rgb_image.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace quillo {

namespace {

// Talks to SANE: lists devices, reads their options and scans a picture into a temporary bitmap.
// Devices, Capabilities and Scan each begin with a SaneSession, which takes the process-wide lock
// and starts the library; the last two then open a SaneDevice, and the option helpers work on its
// handle. Scan sets mode, resolution and area, collects raw frames, lets toRgb pack them and
// publishes the result before its locals unwind. These go in reverse order: cancel, close, exit,
// unlock. The library pointer is read anew at each SANE call, so it must stay the same throughout
// a session.
std::timed_mutex& saneMutex() {
    static std::timed_mutex mutex;
    return mutex;
}

// How long a session waits for the one before it. Calls end in seconds, so a session still held
// after this is one whose backend never came back (a cancel that hangs): later calls fail
// instead of waiting for it forever.
constexpr std::chrono::seconds SessionWait{30};

// Holds the library given to UseLibrary, or null for libsane. It is atomic because the setter and
// a scanning worker can be on different threads.
std::atomic<const TSaneLibrary*>& standIn() {
    static std::atomic<const TSaneLibrary*> library{nullptr};
    return library;
}

// The SANE functions: only called inside a session, which has opened the library.
const TSaneLibrary& sane() {
    const TSaneLibrary* library = standIn();
    return library ? *library : *TSaneLibrary::Open();
}

// Needs a started library, since the text comes from it. SaneSession::error therefore calls this
// only when FSane is set.
QString statusText(SANE_Status status) {
    return QString::fromUtf8(sane().strstatus(status));
}

// One SANE session: the library opened, sane_init .. sane_exit, holding the process-wide lock
// throughout.
class SaneSession {
public:
    // Waits up to SessionWait for the lock. When that fails, FSane stays null, so ok() is false,
    // the destructor skips exit and error() returns the text set here.
    SaneSession() : FLock(saneMutex(), SessionWait) {
        if (!FLock.owns_lock()) {
            FLoadError = QCoreApplication::translate("Capture",
                                                     "the previous scan has not let its device go");
            return;
        }
        FSane = standIn() ? standIn().load() : TSaneLibrary::Open(&FLoadError);
        if (!FSane) return;
        SANE_Int version = 0;
        FStatus = FSane->init(&version, nullptr); // no authorisation callback: never prompts
    }
    ~SaneSession() {
        // Only an init that succeeded is paired with an exit. This body runs before the members
        // are destroyed, so the lock is still held while the library shuts down.
        if (ok()) FSane->exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool ok() const { return FSane && FStatus == SANE_STATUS_GOOD; }
    // Why the session did not start.
    QString error() const { return FSane ? statusText(FStatus) : FLoadError; }

private:
    std::unique_lock<std::timed_mutex> FLock;
    QString FLoadError;
    const TSaneLibrary* FSane = nullptr;
    // Starts as a failure, so ok() cannot be true before init has answered.
    SANE_Status FStatus = SANE_STATUS_INVAL;
};

// An open device, closed on every way out.
class SaneDevice {
public:
    // Must live inside a SaneSession and end before it, or close would come after exit. Callers
    // test handle() first; when it is null, status() holds the reason.
    explicit SaneDevice(const QString& name) {
        FStatus = sane().open(name.toUtf8().constData(), &FHandle);
        // Cleared whatever open wrote into it, because the destructor takes a non-null handle to
        // mean an open device.
        if (FStatus != SANE_STATUS_GOOD) FHandle = nullptr;
    }
    ~SaneDevice() {
        if (FHandle) sane().close(FHandle);
    }
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;
    SANE_Handle handle() const { return FHandle; }
    SANE_Status status() const { return FStatus; }

private:
    SANE_Handle FHandle = nullptr;
    SANE_Status FStatus;
};

// Pairs an option's number with its descriptor. The descriptor belongs to the backend, so an
// Option must not outlive the open device it came from.
struct Option {
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = nullptr;
    // True for a single number only. The size check rules out arrays of words, which would overrun
    // the one SANE_Word that numberValue and setNumber pass.
    bool isNumber() const {
        return (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) &&
               d->size == sizeof(SANE_Word);
    }
    // Fixed-point words carry 16 fractional bits: 150.5 is stored as 9863168 and comes back as
    // 150.5.
    double fromWord(SANE_Word w) const { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : w; }
    SANE_Word toWord(double v) const {
        return d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : SANE_Word(std::lround(v));
    }
};

// An active option by name; settable ones only when Settable.
std::optional<Option> findOption(SANE_Handle h, const char* name, bool settable = true) {
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included, so the search runs from 1 to count -
    // 1.
    if (sane().control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane().get_option_descriptor(h, i);
        if (!d || !d->name || std::strcmp(d->name, name) != 0) continue;
        // The first option with the name decides: if it is inactive, the search ends instead of
        // looking for another.
        if (!SANE_OPTION_IS_ACTIVE(d->cap)) return std::nullopt;
        if (settable && !SANE_OPTION_IS_SETTABLE(d->cap)) return std::nullopt;
        return Option{i, d};
    }
    return std::nullopt;
}

std::optional<double> numberValue(SANE_Handle h, const Option& o) {
    if (!o.isNumber()) return std::nullopt;
    SANE_Word w = 0;
    if (sane().control_option(h, o.index, SANE_ACTION_GET_VALUE, &w, nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return o.fromWord(w);
}

// The allowed value nearest to v.
double nearestAllowed(const Option& o, double v) {
    // Element 0 is the number of values that follow. On a tie the earlier value wins: with 100 and
    // 200 in the list, 150 gives 100. An empty list returns v unchanged.
    if (o.d->constraint_type == SANE_CONSTRAINT_WORD_LIST && o.d->constraint.word_list) {
        const SANE_Word* list = o.d->constraint.word_list;
        double best = v;
        double distance = HUGE_VAL;
        for (SANE_Int i = 1; i <= list[0]; ++i) {
            const double candidate = o.fromWord(list[i]);
            if (std::abs(candidate - v) < distance) {
                distance = std::abs(candidate - v);
                best = candidate;
            }
        }
        return best;
    }
    if (o.d->constraint_type == SANE_CONSTRAINT_RANGE && o.d->constraint.range) {
        const SANE_Range* r = o.d->constraint.range;
        const double lo = o.fromWord(r->min), hi = o.fromWord(r->max), q = o.fromWord(r->quant);
        v = std::clamp(v, lo, hi);
        // Steps are counted from the minimum, not from zero. With min 50, max 1200 and quant 100,
        // a v of 1200 is 11.5 steps, rounds to 12 and so to 1250, and is cut back to 1200. A quant
        // of 0 means no steps.
        if (q > 0) v = std::min(hi, lo + std::round((v - lo) / q) * q);
    }
    return v;
}

// True when v lies between the smallest and the largest value the option allows.
bool withinRange(const Option& o, double v) {
    // Without a constraint both ends stay at v, so the value is accepted.
    double lo = v, hi = v;
    if (o.d->constraint_type == SANE_CONSTRAINT_WORD_LIST && o.d->constraint.word_list) {
        const SANE_Word* list = o.d->constraint.word_list;
        if (list[0] < 1) return false;
        // The list need not be sorted, so both ends are searched for. Values between entries pass
        // as well: with 100 and 300 listed, 180 is within range and setNumber later picks 100.
        lo = hi = o.fromWord(list[1]);
        for (SANE_Int i = 2; i <= list[0]; ++i) {
            lo = std::min(lo, o.fromWord(list[i]));
            hi = std::max(hi, o.fromWord(list[i]));
        }
    } else if (o.d->constraint_type == SANE_CONSTRAINT_RANGE && o.d->constraint.range) {
        lo = o.fromWord(o.d->constraint.range->min);
        hi = o.fromWord(o.d->constraint.range->max);
    }
    // The small tolerance absorbs floating-point rounding, for example when QRectF works out
    // right() from its left edge and width.
    return v >= lo - 1e-9 && v <= hi + 1e-9;
}

// Sets the nearest allowed value, not v itself, and does not refuse one out of range: with a
// maximum of 1200, 5000 would become 1200. That is why Scan asks withinRange first.
bool setNumber(SANE_Handle h, const Option& o, double v) {
    if (!o.isNumber()) return false;
    SANE_Word w = o.toWord(nearestAllowed(o, v));
    SANE_Int info = 0;
    return sane().control_option(h, o.index, SANE_ACTION_SET_VALUE, &w, &info) == SANE_STATUS_GOOD;
}

// Builds the resolutions to offer, ascending and without duplicates. An option with neither a word
// list nor a range offers just the current value, or nothing when that is 0.
QList<int> resolutionChoices(const Option& o, int current) {
    QList<int> values;
    if (o.d->constraint_type == SANE_CONSTRAINT_WORD_LIST && o.d->constraint.word_list) {
        const SANE_Word* list = o.d->constraint.word_list;
        for (SANE_Int i = 1; i <= list[0]; ++i)
            values.append(int(std::lround(o.fromWord(list[i]))));
    } else if (o.d->constraint_type == SANE_CONSTRAINT_RANGE && o.d->constraint.range) {
        static const int Common[] = {75, 100, 150, 200, 300, 400, 600, 1200, 2400, 4800};
        const SANE_Range* r = o.d->constraint.range;
        // Rounded inwards so that both whole numbers lie in the range: 50.5 to 1200.7 gives 51 and
        // 1200.
        const int lo = int(std::ceil(o.fromWord(r->min))), hi = int(std::floor(o.fromWord(r->max)));
        values.append(lo);
        values.append(hi);
        // A common value is offered only if the device's steps hit it. With min 50 and quant 50,
        // 75 snaps to 100 and is left out, while 150 stays.
        for (int v : Common)
            if (v > lo && v < hi && std::lround(nearestAllowed(o, v)) == v) values.append(v);
    }
    // The current value is added even when it is not a common one, so the list contains the
    // default.
    if (current > 0) values.append(current);
    std::sort(values.begin(), values.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    values.removeIf([](int v) { return v <= 0; });
    return values;
}

QStringList stringChoices(const Option& o) {
    QStringList values;
    // The string list ends with a null pointer and has no count, unlike a word list.
    if (o.d->type == SANE_TYPE_STRING && o.d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const* s = o.d->constraint.string_list; s && *s; ++s)
            values.append(QString::fromUtf8(*s));
    return values;
}

QString stringValue(SANE_Handle h, const Option& o) {
    if (o.d->type != SANE_TYPE_STRING || o.d->size <= 0) return {};
    // One byte longer than the option's value, so the text is terminated even if the device fills
    // all of d->size.
    QByteArray buffer(o.d->size + 1, '\0');
    if (sane().control_option(h, o.index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return {};
    return QString::fromUtf8(buffer.constData());
}

bool setString(SANE_Handle h, const Option& o, const QString& value) {
    QByteArray buffer = value.toUtf8();
    // d->size counts the terminating null, so the text must be shorter than it: "Color" needs a
    // size of at least 6. The buffer is then padded to the full size, the length the backend
    // expects behind the pointer.
    if (o.d->type != SANE_TYPE_STRING || buffer.size() >= o.d->size) return false;
    buffer.resize(o.d->size, '\0');
    SANE_Int info = 0;
    return sane().control_option(h, o.index, SANE_ACTION_SET_VALUE, buffer.data(), &info) ==
           SANE_STATUS_GOOD;
}

double rangeEnd(const Option& o, bool maximum, double fallback) {
    // An option without a range, such as one with a word list, yields the fallback. Capabilities
    // passes the current value there.
    if (o.d->constraint_type != SANE_CONSTRAINT_RANGE || !o.d->constraint.range) return fallback;
    return o.fromWord(maximum ? o.d->constraint.range->max : o.d->constraint.range->min);
}

struct AreaOptions {
    std::optional<Option> tlx, tly, brx, bry;
    explicit AreaOptions(SANE_Handle h)
        : tlx(findOption(h, SANE_NAME_SCAN_TL_X)), tly(findOption(h, SANE_NAME_SCAN_TL_Y)),
          brx(findOption(h, SANE_NAME_SCAN_BR_X)), bry(findOption(h, SANE_NAME_SCAN_BR_Y)) {}
    // One missing or non-numeric edge makes the whole area unavailable. So does a left edge
    // measured in pixels, because requests are given in millimetres.
    bool present() const {
        return tlx && tly && brx && bry && tlx->isNumber() && tly->isNumber() && brx->isNumber() &&
               bry->isNumber() && tlx->d->unit == SANE_UNIT_MM;
    }
};

// The first device when Name is empty.
QString resolveDevice(const QString& name, QString* error) {
    // A given name is passed on unchecked; whether the device exists shows when it is opened. The
    // error pointer must not be null, as it is written without a test.
    if (!name.isEmpty()) return name;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network devices as well as local ones, which can make this call slow.
    const SANE_Status status = sane().get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        *error = QCoreApplication::translate("Capture", "Scanners could not be listed: %1.")
                     .arg(statusText(status));
        return {};
    }
    if (!list || !list[0]) {
        *error = QCoreApplication::translate("Capture", "No scanner found.");
        return {};
    }
    return QString::fromUtf8(list[0]->name);
}

// One pass as the device sent it: its parameters and the raw rows, each bytes_per_line long.
struct Frame {
    SANE_Parameters p{};
    QByteArray data;
};

// Packs the frames read into 24-bit RGB: grey and line art spread over three channels, 16-bit
// samples keep their upper byte, a three-pass scan fills one channel per frame.
bool toRgb(const std::vector<Frame>& frames, TRGBImage& image, QString* error) {
    // Needs at least one frame; Scan calls this only after storing one.
    const SANE_Parameters& first = frames.front().p;
    const int width = first.pixels_per_line;
    const int bpl = first.bytes_per_line;
    if (width <= 0 || bpl <= 0) {
        *error =
            QCoreApplication::translate("Capture", "The device sent a picture without pixels.");
        return false;
    }
    // Only whole rows count: 1000 bytes at 300 per line make 3 rows. The loop below takes the
    // smallest count, so that each pixel has data in all frames.
    int height = int(frames.front().data.size() / bpl);
    for (const Frame& f : frames) {
        if (f.p.pixels_per_line != width || f.p.bytes_per_line != bpl) {
            *error = QCoreApplication::translate("Capture",
                                                 "The device sent frames of different sizes.");
            return false;
        }
        height = std::min(height, int(f.data.size() / bpl));
    }
    // The announced height is an upper limit only. A device that does not know it reports no
    // positive number, and then the rows received decide.
    if (first.lines > 0) height = std::min(height, first.lines);
    if (height <= 0 || !image.CreateBlank(width, height)) {
        *error = QCoreApplication::translate("Capture", "The device sent an empty picture.");
        return false;
    }
    auto sample = [](const uchar* row, int index, int depth) -> uchar {
        switch (depth) {
        case 1:
            // Bits are packed from the highest down: sample 10 sits in byte 1 under the mask 0x20.
            return (row[index / 8] & (0x80 >> (index % 8))) ? 0 : 255; // 1 = black
        case 8:
            return row[index];
        case 16: {
            quint16 v;
            // Copied rather than read through a pointer cast, since the row has no guaranteed
            // alignment for 16-bit access. The shift then turns 0xABCD into 0xAB.
            std::memcpy(&v, row + 2 * index, 2); // native byte order
            return uchar(v >> 8);
        }
        default:
            return 0;
        }
    };
    for (const Frame& f : frames) {
        const int depth = f.p.depth;
        if (depth != 1 && depth != 8 && depth != 16) {
            *error = QCoreApplication::translate(
                         "Capture", "Pictures of %1 bits per sample are not supported.")
                         .arg(depth);
            return false;
        }
        if (f.p.format == SANE_FRAME_RGB && depth == 1) {
            *error = QCoreApplication::translate(
                "Capture", "Colour pictures of 1 bit per sample are not supported.");
            return false;
        }
        for (int y = 0; y < height; ++y) {
            const uchar* row =
                reinterpret_cast<const uchar*>(f.data.constData()) + qsizetype(y) * bpl;
            uchar* out = image.Pixels() + qsizetype(y) * width * 3;
            for (int x = 0; x < width; ++x, out += 3) {
                switch (f.p.format) {
                case SANE_FRAME_GRAY:
                    out[0] = out[1] = out[2] = sample(row, x, depth);
                    break;
                case SANE_FRAME_RGB:
                    for (int c = 0; c < 3; ++c)
                        out[c] = sample(row, 3 * x + c, depth);
                    break;
                // Each pass writes its own channel and leaves the other two alone, so the three
                // frames may arrive in any order.
                case SANE_FRAME_RED:
                    out[0] = sample(row, x, depth);
                    break;
                case SANE_FRAME_GREEN:
                    out[1] = sample(row, x, depth);
                    break;
                case SANE_FRAME_BLUE:
                    out[2] = sample(row, x, depth);
                    break;
                }
            }
        }
    }
    return true;
}

// Failures are handed back, not logged: the caller shows or logs them.
TScanResult failed(const QString& text) {
    TScanResult result;
    result.Status = TScanStatus::ssFailed;
    result.Error = text;
    return result;
}

TScanResult cancelled() {
    TScanResult result;
    result.Status = TScanStatus::ssCancelled;
    return result;
}

} // namespace

QList<TScanDevice> TScanner::Devices(QString* Error) {
    QList<TScanDevice> devices;
    SaneSession session;
    if (!session.ok()) {
        if (Error)
            *Error =
                QCoreApplication::translate("Capture", "The scanner library could not start: %1.")
                    .arg(session.error());
        return devices;
    }
    const SANE_Device** list = nullptr;
    const SANE_Status status = sane().get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        // Error is written only on failure, so an empty list with Error untouched means that no
        // device was found.
        if (Error)
            *Error = QCoreApplication::translate("Capture", "Scanners could not be listed: %1.")
                         .arg(statusText(status));
        return devices;
    }
    // The list and its strings belong to SANE, so they are copied into QStrings while the session
    // is still open.
    for (; list && *list; ++list)
        devices.append({QString::fromUtf8((*list)->name), QString::fromUtf8((*list)->vendor),
                        QString::fromUtf8((*list)->model), QString::fromUtf8((*list)->type)});
    return devices;
}

// Opens the device and only reads from it, so its current values serve as the defaults. An option
// the device lacks leaves its fields empty and is no failure.
std::optional<TScanCapabilities> TScanner::Capabilities(const QString& Device, QString* Error) {
    SaneSession session;
    QString error;
    const auto fail = [&](const QString& text) {
        if (Error) *Error = text;
        return std::nullopt;
    };
    if (!session.ok())
        return fail(
            QCoreApplication::translate("Capture", "The scanner library could not start: %1.")
                .arg(session.error()));
    const QString name = resolveDevice(Device, &error);
    if (name.isEmpty()) return fail(error);
    SaneDevice device(name);
    if (!device.handle())
        return fail(
            QCoreApplication::translate("Capture", "The scanner \"%1\" could not be opened: %2.")
                .arg(name, statusText(device.status())));
    SANE_Handle h = device.handle();

    TScanCapabilities caps;
    if (auto o = findOption(h, SANE_NAME_SCAN_RESOLUTION); o && o->isNumber()) {
        // A value that cannot be read becomes 0, which resolutionChoices does not add.
        caps.DefaultResolution = int(std::lround(numberValue(h, *o).value_or(0)));
        caps.Resolutions = resolutionChoices(*o, caps.DefaultResolution);
    }
    if (auto o = findOption(h, SANE_NAME_SCAN_MODE)) {
        caps.Modes = stringChoices(*o);
        caps.DefaultMode = stringValue(h, *o);
    }
    const AreaOptions area(h);
    if (area.present()) {
        const double l = numberValue(h, *area.tlx).value_or(0),
                     t = numberValue(h, *area.tly).value_or(0);
        const double r = numberValue(h, *area.brx).value_or(0),
                     b = numberValue(h, *area.bry).value_or(0);
        caps.DefaultArea = QRectF(QPointF(l, t), QPointF(r, b));
        // The largest area runs from the lowest left and top to the highest right and bottom. An
        // edge without a range keeps its current value.
        caps.MaxArea = QRectF(QPointF(rangeEnd(*area.tlx, false, l), rangeEnd(*area.tly, false, t)),
                              QPointF(rangeEnd(*area.brx, true, r), rangeEnd(*area.bry, true, b)));
    }
    return caps;
}

TScanResult TScanner::Scan(const TScanRequest& Request, TScanControl* Control) {
    // Used when the caller passes no Control, so that the code below needs no null tests. Nobody
    // can set its Cancel.
    TScanControl ownControl;
    TScanControl& control = Control ? *Control : ownControl;
    control.Percent = -1;
    // Every result is handed over before the device, the session and the lock are let go (the
    // locals below, in reverse order), so that no one waits for those.
    const auto handOver = [&control](TScanResult result) {
        return control.Publish(std::move(result));
    };

    SaneSession session;
    if (!session.ok())
        return handOver(failed(
            QCoreApplication::translate("Capture", "The scanner library could not start: %1.")
                .arg(session.error())));
    QString error;
    const QString name = resolveDevice(Request.Device, &error);
    if (name.isEmpty()) return handOver(failed(error));
    SaneDevice device(name);
    if (!device.handle())
        return handOver(failed(
            QCoreApplication::translate("Capture", "The scanner \"%1\" could not be opened: %2.")
                .arg(name, statusText(device.status()))));
    SANE_Handle h = device.handle();

    // Mode first: it can change which resolutions and areas are offered.
    if (!Request.Mode.isEmpty()) {
        const auto o = findOption(h, SANE_NAME_SCAN_MODE);
        // The name must match an entry of the device's list exactly, case included. The tests stop
        // at the first failure, so an unknown mode never reaches the device.
        if (!o || !stringChoices(*o).contains(Request.Mode) || !setString(h, *o, Request.Mode))
            return handOver(failed(
                QCoreApplication::translate("Capture", "The scanner \"%1\" has no mode \"%2\".")
                    .arg(name, Request.Mode)));
    }
    if (Request.Resolution > 0) {
        // Looked up only now, so that the option and its limits are those that hold under the mode
        // just set.
        const auto o = findOption(h, SANE_NAME_SCAN_RESOLUTION);
        // Within the device's range the nearest value it offers is taken; beyond it the request
        // is refused rather than quietly scanned at another resolution.
        if (!o || !withinRange(*o, Request.Resolution) || !setNumber(h, *o, Request.Resolution))
            return handOver(failed(
                QCoreApplication::translate("Capture", "The scanner \"%1\" cannot scan at %2 dpi.")
                    .arg(name)
                    .arg(Request.Resolution)));
    }
    if (Request.Area) {
        const AreaOptions area(h);
        // normalized() swaps the edges of a rectangle with negative width or height, so left is
        // not beyond right. All four edges are checked before the first one is set, so an edge out
        // of range leaves the device's area as it was.
        const QRectF r = Request.Area->normalized();
        if (!area.present() || !withinRange(*area.tlx, r.left()) ||
            !withinRange(*area.tly, r.top()) || !withinRange(*area.brx, r.right()) ||
            !withinRange(*area.bry, r.bottom()) || !setNumber(h, *area.tlx, r.left()) ||
            !setNumber(h, *area.tly, r.top()) || !setNumber(h, *area.brx, r.right()) ||
            !setNumber(h, *area.bry, r.bottom()))
            return handOver(failed(
                QCoreApplication::translate("Capture", "The scanner \"%1\" cannot scan that area.")
                    .arg(name)));
    }
    int resolution = 0;
    // Read back instead of copied from the request: 310 dpi may have become 300, and a request of
    // 0 keeps the device's own value. Passing false also finds a resolution that can be read but
    // not set.
    if (const auto o = findOption(h, SANE_NAME_SCAN_RESOLUTION, false))
        resolution = int(std::lround(numberValue(h, *o).value_or(0)));

    // Tells the device to stop on every way out; SANE wants it after the last frame too.
    struct Stop {
        // Declared after the device, so the cancel runs before the close. Returns above this point
        // have started nothing and send no cancel.
        SANE_Handle h;
        ~Stop() { sane().cancel(h); }
    } stop{h};

    std::vector<Frame> frames;
    std::vector<SANE_Byte> chunk(64 * 1024);
    // One turn per frame: a grey or RGB picture normally takes one, a three-pass scan three.
    for (;;) {
        if (control.Cancel) return handOver(cancelled());
        const SANE_Status started = sane().start(h);
        if (started == SANE_STATUS_CANCELLED) return handOver(cancelled());
        if (started != SANE_STATUS_GOOD)
            return handOver(
                failed(QCoreApplication::translate("Capture", "The scan could not start: %1.")
                           .arg(statusText(started))));
        Frame frame;
        // Asked after start, because before it SANE gives only an estimate of the parameters.
        if (sane().get_parameters(h, &frame.p) != SANE_STATUS_GOOD)
            return handOver(failed(QCoreApplication::translate(
                "Capture", "The scanner did not describe its picture.")));
        const bool threePass = frame.p.format == SANE_FRAME_RED ||
                               frame.p.format == SANE_FRAME_GREEN ||
                               frame.p.format == SANE_FRAME_BLUE;
        // Stays -1 when the height is unknown; the reads of such a frame then leave Percent alone.
        const qint64 expected =
            frame.p.lines > 0 ? qint64(frame.p.bytes_per_line) * frame.p.lines : -1;
        // The announced size is only a hint, so at most 256 MiB is reserved ahead; a larger frame
        // still grows as data is appended.
        if (expected > 0) frame.data.reserve(qsizetype(std::min<qint64>(expected, 256 << 20)));
        for (;;) {
            if (control.Cancel) return handOver(cancelled());
            SANE_Int length = 0;
            const SANE_Status status =
                sane().read(h, chunk.data(), SANE_Int(chunk.size()), &length);
            // The end of data closes this frame, not the scan; the last-frame test below decides
            // whether another one follows.
            if (status == SANE_STATUS_EOF) break;
            if (status == SANE_STATUS_CANCELLED) return handOver(cancelled());
            if (status != SANE_STATUS_GOOD)
                return handOver(
                    failed(QCoreApplication::translate("Capture", "The scan failed: %1.")
                               .arg(statusText(status))));
            frame.data.append(reinterpret_cast<const char*>(chunk.data()), length);
            if (expected > 0) {
                const int passes = threePass ? 3 : 1;
                // Earlier frames count as complete. In the second of three passes of 1000 bytes
                // each, 500 bytes read give 1500 * 100 / 3000 = 50. The cap at 100 covers a device
                // that sends more than it announced.
                const qint64 done = qint64(frames.size()) * expected + frame.data.size();
                control.Percent = int(std::min<qint64>(100, done * 100 / (expected * passes)));
            }
        }
        // This frame is not stored yet, so a size of 2 means it is the third. The limit ends the
        // loop even if the device never marks a last frame.
        const bool last = frame.p.last_frame || frames.size() >= 2;
        frames.push_back(std::move(frame));
        if (last) break;
    }
    // Catches a cancel set during the last read, before time goes into converting and writing. A
    // later one is handled by Publish, which removes the file.
    if (control.Cancel) return handOver(cancelled());

    TRGBImage image;
    if (!toRgb(frames, image, &error)) return handOver(failed(error));
    // Frees the raw data before the file is written, as the image now holds the whole picture.
    frames.clear();
    TScanResult result;
    result.FileName = SaveTempBitmap(image, resolution);
    if (result.FileName.isEmpty())
        return handOver(failed(QCoreApplication::translate(
            "Capture", "The scanned picture could not be written to the temporary folder.")));
    result.Status = TScanStatus::ssDone;
    result.Size = QSize(image.Width(), image.Height());
    result.Resolution = resolution;
    // Set here as well because a scan of unknown height has reported no progress so far.
    control.Percent = 100;
    // Publish may turn this into a cancelled result, so its return value is passed on, not the
    // local one.
    return handOver(std::move(result));
}

// Only the pointer is stored, so Library must stay alive until another one, or nullptr, is set.
void TScanner::UseLibrary(const TSaneLibrary* Library) {
    standIn() = Library;
}

} // namespace quillo
