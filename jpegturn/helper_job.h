// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A job the lossless transform offers to another thread beside its own work, without owning a
// thread: the transform's caller says how jobs are offered (an Offer function; imaging/ passes
// the picture workers'). Offer(Job) hands Job on and returns its join, which gives Job's result:
// it waits for Job when another thread began it, else runs Job on the calling thread. With no
// Offer, the job runs on the calling thread when joined.
//
// One thread: the one that made the object joins it, at the latest when it is destroyed.
#include <functional>
#include <utility>

namespace quillo::jpegblocks {

class THelperJob {
public:
    using Offer = std::function<std::function<bool()>(std::function<bool()>)>;

    THelperJob() = default;
    THelperJob(const Offer& By, std::function<bool()> Job)
        : FJoin(By ? By(std::move(Job)) : std::move(Job)) {}
    ~THelperJob() { Join(); }
    THelperJob(const THelperJob&) = delete;
    THelperJob& operator=(const THelperJob&) = delete;
    THelperJob& operator=(THelperJob&& Other) noexcept {
        Join();
        FJoin = std::exchange(Other.FJoin, nullptr);
        FResult = Other.FResult;
        return *this;
    }

    // Whether a job was offered and not yet joined.
    bool Joinable() const { return bool(FJoin); }
    // The job's result; later calls give it again.
    bool Join() {
        if (FJoin) FResult = std::exchange(FJoin, nullptr)();
        return FResult;
    }

private:
    std::function<bool()> FJoin;
    bool FResult = false;
};

} // namespace quillo::jpegblocks
