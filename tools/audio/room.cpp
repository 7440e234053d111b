/*
 * Adds reverberation to a dry signal. Each sample feeds all the combs side by side, their sum runs
 * through the all-passes one after another, and the result is mixed over the dry sound. Both
 * filter types keep a ring buffer whose length in samples is their delay, and they start silent on
 * each call.
 */
#include "room.h"

#include <array>
#include <cstddef>
#include <vector>

namespace synth {

using std::size_t;

namespace {

class Comb {
  public:
    Comb(size_t length, double feedback, double damping) : buffer_(length, 0.0f), feedback_(feedback), damping_(damping)
    {}
    float process(float x)
    {
        float y = buffer_[pos_];
        // A low-pass inside the loop: the higher the damping, the faster the treble dies with each
        // trip round the buffer.
        store_ = static_cast<float>(y * (1.0 - damping_) + store_ * damping_);
        buffer_[pos_] = static_cast<float>(x + store_ * feedback_);
        pos_ = (pos_ + 1) % buffer_.size();
        return y;
    }

  private:
    std::vector<float> buffer_;
    double feedback_, damping_;
    float store_ = 0.0f;
    size_t pos_ = 0;
};

class AllPass {
  public:
    explicit AllPass(size_t length) : buffer_(length, 0.0f) {}
    float process(float x)
    {
        float delayed = buffer_[pos_];
        // The fed-forward input and the fed-back delay spread each echo into many, making the tail
        // denser.
        float y = delayed - x;
        buffer_[pos_] = x + delayed * 0.5f;
        pos_ = (pos_ + 1) % buffer_.size();
        return y;
    }

  private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
};

} // namespace

Signal withRoom(const Signal& dry, double size, double damping, float wet, double tailSeconds)
{
    // 1116 samples is about 25 ms. The unequal lengths keep the echoes from falling together into
    // one audible pitch.
    constexpr std::array<size_t, 8> combLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<size_t, 4> allPassLengths{556, 441, 341, 225};
    std::vector<Comb> combs;
    for (size_t length : combLengths)
        combs.emplace_back(length, 0.7 + 0.28 * size, damping);
    std::vector<AllPass> allPasses;
    for (size_t length : allPassLengths)
        allPasses.emplace_back(length);

    Signal out = dry;
    out.resize(dry.size() + static_cast<size_t>(samplesFor(tailSeconds)), 0.0f);
    for (size_t n = 0; n < out.size(); ++n) {
        // Past the end of dry the filters are fed silence, so what they still hold rings out into
        // the tail.
        float x = n < dry.size() ? dry[n] * 0.015f : 0.0f;
        float sum = 0.0f;
        for (Comb& comb : combs)
            sum += comb.process(x);
        for (AllPass& pass : allPasses)
            sum = pass.process(sum);
        out[n] += wet * sum;
    }
    return out;
}

} // namespace synth
