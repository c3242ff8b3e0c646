// The effects: short, with soft attacks and filtered noise, so a crowded fight stays pleasant.
#include "tools/sfx/sounds.h"

namespace sfx {

namespace {

// Band-passed noise whose centre runs from `from` to `to` Hz: swings, throws, whooshes.
Buffer whoosh(double length, double from, double to, uint64_t seed, double q = 1.6) {
    // Both `length` and `from` must be above zero, since the position is divided by one and sweep
    // divides by the other.
    Buffer b(framesOf(length));
    Noise n(seed);
    Filter f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double x = timeOf(i) / length;
        // The power moves the loudest point forward: 0.7 puts the sine's top at x = 0.37, so a
        // 0.22 s swing peaks after about 0.08 s. The level is zero at the start and close to zero
        // at the end.
        const double env = std::sin(std::numbers::pi * std::pow(x, 0.7));
        b[i] = f.process(n.next(), sweep(from, to, x), q).band * env;
    }
    return b;
}

// Low-passed noise with a fast decay: the body of impacts.
Buffer thud(double length, double cutoff, double decay, uint64_t seed) {
    Buffer b(framesOf(length));
    Noise n(seed);
    Filter f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // The cutoff sinks to 40% of its starting value as the sound fades (2500 Hz heads for
        // 1000), so an impact begins bright and ends dull.
        b[i] = f.process(n.next(), cutoff * (0.4 + 0.6 * std::exp(-t / decay))).low * hitEnvelope(t, 0.002, decay);
    }
    return b;
}

// A sine whose pitch falls from `from` to `to`: kicks, booms.
Buffer drop(double length, double from, double to, double decay) {
    Buffer b(framesOf(length));
    Phase p;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // The sweep is exponential and spans the whole buffer: from 140 to 45 Hz it passes about
        // 79 Hz halfway. Phase accumulates, so the changing pitch causes no jump in the wave.
        b[i] = sine(p.advance(sweep(from, to, t / length))) * hitEnvelope(t, 0.003, decay);
    }
    return b;
}

// A metallic ring: a few inharmonic partials, the higher ones dying faster.
Buffer ring(double length, double base, double decay) {
    // The top partial is 8.93 times the base and must stay below half of kRate, 11025 Hz, or it
    // folds back as a lower tone. That limits the base to about 1234 Hz; 1150 puts the partial
    // near 10270.
    static constexpr double ratios[] = {1.0, 2.76, 5.40, 8.93};
    Buffer b(framesOf(length));
    for (size_t k = 0; k < 4; ++k) {
        Phase p;
        const double d = decay / (1.0 + static_cast<double>(k));
        for (size_t i = 0; i < b.size(); ++i)
            b[i] += sine(p.advance(base * ratios[k])) * hitEnvelope(timeOf(i), 0.001, d) / (1.0 + static_cast<double>(k));
    }
    return b;
}

// A bell-like FM tone (carrier and modulator at a ratio), for chimes and pick-ups.
Buffer bell(double length, double hz, double ratio, double index, double decay) {
    Buffer b(framesOf(length));
    Phase carrier, modulator;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double env = hitEnvelope(t, 0.004, decay);
        // The envelope scales the modulation as well as the volume, so the tone starts rich and
        // decays towards a plain sine. `index` is the largest phase swing in radians, which is why
        // it is added after the multiplication by kTau.
        const double m = sine(modulator.advance(hz * ratio)) * index * env;
        b[i] = std::sin(kTau * carrier.advance(hz) + m) * env;
    }
    return b;
}

// A soft chiptune note: a rounded square with a short attack and a gentle fall.
Buffer note(double length, double hz, double decay) {
    Buffer b(framesOf(length));
    Phase p;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // hitEnvelope alone never reaches zero, so swellEnvelope brings the last 0.02 s down to
        // silence. Its attack of 0 is harmless, because t is never below 0 and the division is
        // skipped.
        b[i] = softSquare(p.advance(hz)) * hitEnvelope(t, 0.006, decay) * swellEnvelope(t, 0.0, 0.02, length);
    }
    return b;
}

// Twelve semitones double the frequency: 12 gives 880 Hz, 3 gives about 523 and -9 about 262.
double hz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Notes played one after another, each `step` seconds after the last.
Buffer melody(const std::vector<int>& semitones, double step, double noteLength, double decay) {
    Buffer b;
    // Notes longer than `step` overlap and add up, and addAt grows the buffer for each. Four 0.35
    // s notes at a step of 0.09 start at 0, 0.09, 0.18 and 0.27 and end at 0.62 s.
    for (size_t i = 0; i < semitones.size(); ++i) addAt(b, note(noteLength, hz(semitones[i]), decay), step * static_cast<double>(i));
    return b;
}

Sound swordSwing() {
    Buffer b = whoosh(0.22, 500, 2600, 11, 2.2);
    // finish rescales the whole mix to the given peak, so gains used before it set only the
    // balance between layers. It has to come last, since a layer added later would escape both the
    // scaling and the closing fade.
    finish(b, 0.55);
    return {"sword_swing", b};
}

Sound swordHit() {
    Buffer b = thud(0.12, 2500, 0.02, 12);
    // The ring outlasts the 0.12 s thud, so addAt extends the sound to 0.3 s.
    addAt(b, ring(0.3, 1150, 0.09), 0.0, 0.35);
    finish(b, 0.7);
    return {"sword_hit", b};
}

Sound swordHitHeavy() {
    Buffer b = drop(0.45, 140, 45, 0.16);
    addAt(b, thud(0.25, 1800, 0.05, 13), 0.0, 0.9);
    addAt(b, ring(0.45, 820, 0.15), 0.0, 0.3);
    finish(b, 0.85);
    return {"sword_hit_heavy", b};
}

Sound enemyHit() {
    Buffer b = drop(0.16, 190, 90, 0.05);
    addAt(b, thud(0.1, 900, 0.025, 14), 0.0, 0.8);
    finish(b, 0.6);
    return {"enemy_hit", b};
}

Sound enemyDeath() {
    // A falling, breathy groan and the body meeting the ground.
    Buffer b(framesOf(0.6));
    Phase carrier, modulator;
    Noise n(15);
    Filter f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i), x = t / 0.6;
        const double pitch = sweep(260, 90, x);
        // Modulating at half the carrier's pitch adds tones below and between its harmonics, which
        // roughens the voice. Both follow the same falling pitch, so the ratio holds.
        const double voice = std::sin(kTau * carrier.advance(pitch) + 1.5 * sine(modulator.advance(pitch * 0.5)));
        b[i] = f.process(voice + 0.3 * n.next(), 1400).low * swellEnvelope(t, 0.02, 0.3, 0.6);
    }
    // The drop ends at 0.58 s, inside the 0.6 s buffer, so it overlaps the groan's fading half
    // without lengthening it.
    addAt(b, drop(0.2, 110, 50, 0.06), 0.38, 0.9);
    finish(b, 0.6);
    return {"enemy_death", b};
}

Sound heroHurt() {
    Buffer b(framesOf(0.2));
    Phase p;
    Filter f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        b[i] = f.process(softSquare(p.advance(sweep(230, 150, t / 0.2))), 1100).low * hitEnvelope(t, 0.005, 0.07);
    }
    addAt(b, thud(0.08, 700, 0.02, 16), 0.0, 0.6);
    finish(b, 0.6);
    return {"hero_hurt", b};
}

Sound arrowShot() {
    // The string's twang (a plucked string by Karplus-Strong) and the arrow's hiss.
    Buffer b(framesOf(0.3));
    Noise n(17);
    // The line's length sets the pitch: 22050 / 196 is cut down to 112 samples, one period of a
    // tone near 196 Hz.
    std::vector<double> line(static_cast<size_t>(kRate / 196.0));
    for (double& s : line) s = n.next();
    for (size_t i = 0, k = 0; i < b.size(); ++i, k = (k + 1) % line.size()) {
        const size_t next = (k + 1) % line.size();
        const double out = line[k];
        // Averaging neighbours on every pass wears away the high frequencies first, turning noise
        // into a string tone, while 0.985 drains a little more energy each time round. `out` is
        // taken before the slot is overwritten.
        line[k] = 0.5 * (line[k] + line[next]) * 0.985;
        b[i] = out * hitEnvelope(timeOf(i), 0.001, 0.09);
    }
    addAt(b, whoosh(0.18, 3000, 1500, 18, 1.2), 0.02, 0.5);
    finish(b, 0.5);
    return {"arrow_shot", b};
}

Sound pickUp() {
    Buffer b = bell(0.18, hz(12), 2.0, 1.2, 0.08);
    // The second bell is a fifth higher (about 1319 Hz after 880) and enters while the first still
    // rings.
    addAt(b, bell(0.3, hz(19), 2.0, 1.0, 0.12), 0.07);
    finish(b, 0.5);
    return {"pick_up", b};
}

Sound spellThrow() {
    Buffer b = whoosh(0.3, 300, 1800, 19, 1.4);
    addAt(b, bell(0.25, hz(7), 3.0, 0.8, 0.1), 0.0, 0.25);
    finish(b, 0.55);
    return {"throw", b};
}

Sound explosion() {
    Buffer b = thud(0.9, 1600, 0.22, 20);
    addAt(b, drop(0.7, 90, 35, 0.25), 0.0, 1.2);
    finish(b, 0.9);
    return {"detonate_explosion", b};
}

Sound blackHole() {
    // A swell that sinks, as if pulled inwards, over a deep hum.
    Buffer b(framesOf(1.1));
    Phase carrier, modulator;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i), x = t / 1.1;
        const double pitch = sweep(320, 55, x);
        // The modulation depth shrinks from 2.5 to nothing as x nears 1, so the tone gets purer
        // while it sinks.
        b[i] = std::sin(kTau * carrier.advance(pitch) + 2.5 * (1 - x) * sine(modulator.advance(pitch * 1.5))) * swellEnvelope(t, 0.25, 0.35, 1.1);
    }
    addAt(b, drop(0.6, 70, 40, 0.3), 0.0, 0.6);
    finish(b, 0.75);
    return {"detonate_black_hole", b};
}

Sound tornado() {
    // Noise through a band that wobbles like gusts.
    Buffer b(framesOf(1.1));
    Noise n(21);
    Filter f;
    Phase lfo;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // The centre swings 350 Hz either way five times a second while its middle climbs from 500
        // to 1000, so it stays between 150 and 1350 Hz.
        const double centre = 500 + 350 * sine(lfo.advance(5.0)) + 500 * (t / 1.1);
        b[i] = f.process(n.next(), centre, 3.0).band * swellEnvelope(t, 0.2, 0.4, 1.1);
    }
    finish(b, 0.6);
    return {"detonate_tornado", b};
}

Sound lightning() {
    // Sparse cracks and a buzzing arc.
    Buffer b(framesOf(0.7));
    Noise n(22), crackles(23);
    Filter f;
    Phase buzz;
    double crack = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        // Values are uniform in [-1, 1), so about 3 samples in 1000 pass: some 66 cracks a second.
        // Each then halves in about 23 samples, roughly a millisecond.
        if (crackles.next() > 0.994) crack = 1.0;
        crack *= 0.97;
        const double arc = softSquare(buzz.advance(110 + 20 * crackles.next())) * 0.25;
        b[i] = (f.process(n.next(), 4200).high * crack + arc) * hitEnvelope(t, 0.002, 0.22);
    }
    finish(b, 0.6);
    return {"detonate_lightning", b};
}

Sound ice() {
    // Shards: high pings at scattered moments and pitches, over a cold hiss.
    Buffer b = whoosh(0.6, 6000, 3000, 24, 0.9);
    for (double& s : b) s *= 0.35;
    Noise pick(25);
    for (int k = 0; k < 9; ++k) {
        // Separate statements fix the order of the two draws: time first, then pitch. As arguments
        // of one call their order would be unspecified, and the output could differ between
        // compilers. Starts stay below 0.28 s, so the last ping ends within the hiss.
        const double at = 0.03 * k + 0.02 * (pick.next() + 1.0);
        const double pitch = 1800 + 1400 * (pick.next() + 1.0);
        addAt(b, bell(0.25, pitch, 1.41, 0.6, 0.05), at, 0.35);
    }
    finish(b, 0.6);
    return {"detonate_ice", b};
}

Sound nova() {
    // A rising shimmer that bursts.
    Buffer b(framesOf(0.45));
    Phase p1, p2;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i), x = t / 0.45;
        const double pitch = sweep(220, 880, x);
        // The squared x keeps the rise quiet at first and loudest at its end; the burst enters at
        // 0.42 s, just before the rise stops at 0.45.
        b[i] = (sine(p1.advance(pitch)) + 0.5 * sine(p2.advance(pitch * 1.5))) * x * x;
    }
    addAt(b, thud(0.7, 2400, 0.15, 26), 0.42, 1.4);
    addAt(b, bell(0.6, hz(16), 2.0, 1.5, 0.2), 0.42, 0.5);
    finish(b, 0.8);
    return {"detonate_nova", b};
}

Sound cardFlyIn() {
    Buffer b = whoosh(0.35, 700, 3200, 27, 1.8);
    finish(b, 0.4);
    return {"card_fly_in", b};
}

Sound cardPick() {
    Buffer b = bell(0.6, hz(15), 2.0, 1.6, 0.25);
    addAt(b, bell(0.6, hz(22), 2.0, 1.2, 0.25), 0.08, 0.8);
    finish(b, 0.55);
    return {"card_pick", b};
}

Sound abilityFire() {
    Buffer b(framesOf(0.25));
    Phase carrier, modulator;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = timeOf(i);
        const double pitch = sweep(1300, 380, t / 0.25);
        // A ratio slightly off 2 keeps the overtones from lining up exactly, which gives the tone
        // a faint shimmer.
        b[i] = std::sin(kTau * carrier.advance(pitch) + 1.2 * sine(modulator.advance(pitch * 2.01))) * hitEnvelope(t, 0.004, 0.07);
    }
    addAt(b, whoosh(0.2, 1500, 600, 28, 1.2), 0.0, 0.4);
    finish(b, 0.5);
    return {"ability_fire", b};
}

Sound waveStart() {
    Buffer b = melody({-14, -7}, 0.18, 0.55, 0.35);
    // Offset by one melody step, so the boom lands on the second note.
    addAt(b, drop(0.4, 120, 55, 0.15), 0.18, 0.8);
    finish(b, 0.55);
    return {"wave_start", b};
}

Sound waveCleared() {
    Buffer b = melody({3, 7, 10, 15}, 0.09, 0.35, 0.18);
    finish(b, 0.5);
    return {"wave_cleared", b};
}

Sound levelFinished() {
    Buffer b = melody({3, 7, 10, 15, 10, 15}, 0.12, 0.5, 0.25);
    // The bell doubles the last note in pitch and time: the sixth note starts at 5 * 0.12 = 0.6 s.
    // A change of step or note count must move it too.
    addAt(b, bell(0.9, hz(15), 2.0, 1.2, 0.4), 0.6, 0.6);
    finish(b, 0.6);
    return {"finish", b};
}

Sound gameOver() {
    Buffer b = melody({3, -2, -6, -9}, 0.26, 0.6, 0.3);
    // 0.78 is three steps of 0.26, the start of the final, lowest note.
    addAt(b, drop(0.8, 90, 40, 0.3), 0.78, 0.7);
    finish(b, 0.55);
    return {"game_over", b};
}

Sound button() {
    Buffer b = bell(0.07, hz(19), 1.0, 0.4, 0.018);
    finish(b, 0.4);
    return {"button", b};
}

}  // namespace

// Each sound builds its own generators, so order here does not alter samples. Names must differ,
// also from those of music(), because main.cpp turns each into a file name and a repeat would
// overwrite the earlier file.
std::vector<Sound> effects() {
    return {swordSwing(), swordHit(), swordHitHeavy(), enemyHit(), enemyDeath(), heroHurt(),
            arrowShot(), pickUp(), spellThrow(), explosion(), blackHole(), tornado(), lightning(),
            ice(), nova(), cardFlyIn(), cardPick(), abilityFire(), waveStart(), waveCleared(),
            levelFinished(), gameOver(), button()};
}

}  // namespace sfx
