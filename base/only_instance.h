// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Only one window of this kind at a time": a window class derives from TOnlyInstance of
// itself, after its Qt base (moc wants the QObject base first):
//     class TfrmAbout : public QDialog, public TOnlyInstance<TfrmAbout> { ... };
// The constructor registers the object, the destructor forgets it, and TfrmAbout::Instance()
// is the window that is open now (null when none). Openers decide what a second request does:
//     if (TfrmAbout::Instance()) return;     // refuse while one is open
//     delete TfrmCaptureScreen::Instance();  // or replace the open one
// The latest object made is the registered one; an older one forgets nothing on its way out.
// The registration ends before the Qt base is destroyed, so a half-destroyed window is never
// handed out. Runs that have no window object of their own use TOneAtATime (one_at_a_time.h).
// Thread: UI thread (the registration is a plain pointer per class).
namespace quillo {

template <class T> class TOnlyInstance {
public:
    static T* Instance() { return static_cast<T*>(FInstance); }

    TOnlyInstance(const TOnlyInstance&) = delete;
    TOnlyInstance& operator=(const TOnlyInstance&) = delete;

protected:
    TOnlyInstance() { FInstance = this; }
    ~TOnlyInstance() {
        if (FInstance == this) FInstance = nullptr;
    }

private:
    // The base pointer, not T*: T is not yet made while this constructor runs.
    static inline TOnlyInstance* FInstance = nullptr;
};

} // namespace quillo
