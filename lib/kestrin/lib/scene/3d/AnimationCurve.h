#pragma once
// Key-framed curve of N floats per key (3 for translation and scale, 4 for a rotation).

#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "base/Ref.h"
#include "math/Quaternion.h"

namespace sg {

template <int N>
class AnimationCurve : public Ref {
public:
    enum EvalMode : int { Linear = 0, Nearest = 1, QuatSlerp = 2, Callback = 3 };

    // Copies count key times and N * count values; null for no keys.
    static AnimationCurve* create(const float* keyTimes, const float* values, int count) {
        if (count < 1) return nullptr;
        auto* curve = new (std::nothrow) AnimationCurve();
        if (!curve) return nullptr;
        curve->count_ = count;
        curve->keyTimes_.reset(new float[static_cast<std::size_t>(count)]);
        curve->values_.reset(new float[static_cast<std::size_t>(count) * N]);
        std::memcpy(curve->keyTimes_.get(), keyTimes, sizeof(float) * static_cast<std::size_t>(count));
        std::memcpy(curve->values_.get(), values, sizeof(float) * static_cast<std::size_t>(count) * N);
        curve->autorelease();
        return curve;
    }

    // Writes N floats at output (four for QuatSlerp).
    void evaluate(float time, float* output, int mode) const {
        if (count_ == 1 || time <= keyTimes_[0]) {
            std::memcpy(output, values_.get(), componentSize);
            return;
        }
        if (time >= keyTimes_[count_ - 1]) {
            std::memcpy(output, values_.get() + static_cast<std::size_t>(count_ - 1) * N, componentSize);
            return;
        }
        const int i = findKeyIndex(time);
        if (i < 0 || mode > Callback || mode < Linear) return;
        const float t = (time - keyTimes_[i]) / (keyTimes_[i + 1] - keyTimes_[i]);
        const float* from = values_.get() + static_cast<std::size_t>(i) * N;
        const float* to = from + N;
        switch (mode) {
            case Linear:
                for (int c = 0; c < N; ++c) output[c] = from[c] + t * (to[c] - from[c]);
                break;
            case Nearest: std::memcpy(output, t > 0.5f ? to : from, componentSize); break;
            case QuatSlerp:
                if constexpr (N == 4) {
                    Quaternion q;
                    Quaternion::slerp(Quaternion(from[0], from[1], from[2], from[3]),
                                      Quaternion(to[0], to[1], to[2], to[3]), t, &q);
                    output[0] = q.x;
                    output[1] = q.y;
                    output[2] = q.z;
                    output[3] = q.w;
                }
                break;
            case Callback:
                if (evaluateCallback) evaluateCallback(time, output);
                break;
            default: break;
        }
    }

    // The key interval holding the time, -1 when none.
    int findKeyIndex(float time) const {
        int lo = 0, hi = count_ - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (mid + 1 < count_ && keyTimes_[mid] <= time && keyTimes_[mid + 1] >= time) return mid;
            if (keyTimes_[mid] > time) hi = mid - 1;
            else lo = mid + 1;
        }
        return -1;
    }

    int getCount() const { return count_; }
    float getStartTime() const { return keyTimes_[0]; }
    float getEndTime() const { return keyTimes_[count_ - 1]; }
    const float* getKeyTimes() const { return keyTimes_.get(); }
    const float* getValues() const { return values_.get(); }

    static constexpr int componentSize = static_cast<int>(sizeof(float)) * N;
    std::function<void(float, float*)> evaluateCallback;

private:
    AnimationCurve() = default;

    std::unique_ptr<float[]> values_;
    std::unique_ptr<float[]> keyTimes_;
    int count_ = 0;
};

}  // namespace sg
