// The two music loops: a light one for the levels and a driving one for the bosses. Each is
// exactly four bars long, and whatever rings past the end is folded onto the start, so the loop
// joins without a gap or a click.
#include "tools/sfx/sounds.h"

namespace sfx {

namespace {

double hz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

struct Track {
    double step;   // seconds per sixteenth
    Buffer out;

    explicit Track(double bpm, int bars) : step(60.0 / bpm / 4.0), out(framesOf(step * 16 * bars)) {}

    void add(const Buffer& sound, double at, double gain) {
        const size_t start = framesOf(at);
        for (size_t i = 0; i < sound.size(); ++i) out[(start + i) % out.size()] += sound[i] * gain;
    }
};

Buffer voice(double length, double freq, double decay, double (*wave)(double)) {
    Buffer b(framesOf(length));
    Phase p;
    Filter f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double env = hitEnvelope(t, 0.008, decay) * swellEnvelope(t, 0.0, 0.03, length);
        b[i] = f.process(wave(p.advance(freq)), 2600).low * env;
    }
    return b;
}

Buffer kick() {
    Buffer b(framesOf(0.22));
    Phase p;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        b[i] = sine(p.advance(sweep(120, 45, t / 0.12))) * hitEnvelope(t, 0.002, 0.07);
    }
    return b;
}

Buffer noiseHit(double length, double cutoff, double decay, uint64_t seed, bool high) {
    Buffer b(framesOf(length));
    Noise n(seed);
    Filter f;
    for (size_t i = 0; i < b.size(); ++i) {
        const Filter::Out o = f.process(n.next(), cutoff, 0.9);
        b[i] = (high ? o.high : o.band) * hitEnvelope(timeOf(i), 0.001, decay);
    }
    return b;
}

// Chords as the semitones of their roots from A4, one per bar; a bar is 16 sixteenths.
void drums(Track& t, int bars, bool driving) {
    const Buffer k = kick(), snare = noiseHit(0.18, 1800, 0.05, 31, false), hat = noiseHit(0.05, 7000, 0.012, 32, true);
    for (int s = 0; s < 16 * bars; ++s) {
        const double at = t.step * s;
        const int inBar = s % 16;
        if (inBar % 4 == 0 && (driving || inBar % 8 == 0)) t.add(k, at, 0.55);
        if (inBar == 4 || inBar == 12) t.add(snare, at, 0.35);
        if (inBar % 2 == 0) t.add(hat, at, inBar % 4 == 2 ? 0.16 : 0.1);
    }
}

Sound levelLoop() {
    Track t(112, 4);
    const int roots[] = {0, -4, 3, -2};  // A minor, F, C, G
    const int arp[] = {0, 7, 12, 7, 3, 7, 12, 15};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = t.step * 16 * bar;
        const int root = roots[bar] - 24;
        const bool minor = bar == 0;
        for (int i = 0; i < 4; ++i) t.add(voice(t.step * 3.5, hz(root + (i % 2 ? 7 : 0)), 0.3, triangle), barStart + t.step * 4 * i, 0.5);
        for (int i = 0; i < 8; ++i) {
            int n = arp[i];
            if (!minor && (n == 3 || n == 15)) n += 1;  // major chords lift the third
            t.add(voice(t.step * 1.8, hz(roots[bar] + n), 0.12, softSquare), barStart + t.step * 2 * i, 0.13);
        }
    }
    drums(t, 4, false);
    finish(t.out, 0.55);
    return {"music_level", t.out};
}

Sound bossLoop() {
    Track t(140, 4);
    const int roots[] = {-7, -7, -4, -6};  // D minor, pressed by B flat and C sharp
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = t.step * 16 * bar;
        for (int i = 0; i < 8; ++i) {
            const int n = roots[bar] - 24 + (i % 4 == 3 ? 12 : 0);
            t.add(voice(t.step * 1.7, hz(n), 0.14, softSquare), barStart + t.step * 2 * i, 0.32);
        }
        const int lead[] = {0, 3, 7, 6};
        for (int i = 0; i < 4; ++i)
            t.add(voice(t.step * 3.6, hz(roots[bar] + lead[(i + bar) % 4]), 0.35, triangle), barStart + t.step * 4 * i, 0.28);
    }
    drums(t, 4, true);
    finish(t.out, 0.6);
    return {"music_boss", t.out};
}

}  // namespace

std::vector<Sound> music() { return {levelLoop(), bossLoop()}; }

}  // namespace sfx
