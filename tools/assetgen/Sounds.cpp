// Sounds, synthesised: short effects for the buttons and the battle, voice-like cues made
// of formant-filtered syllables for the hero, the mercenaries and the card hall, and two
// looping music tracks. Everything is mono 22.05 kHz; the writer encodes it to MP3.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Registry.h"

namespace gen {

namespace {

// Builds sounds as float samples by mixing simple generators into one buffer and scaling the
// result. A recipe makes a Track long enough for its cue; tone, bell, noise and voice add their
// output to it at given times in seconds, and finish turns it into the Pcm handed back through the
// registry. Because generators add and do not overwrite, layers may overlap freely, and their
// amplitudes matter only relative to each other within one recipe. registerSounds binds the
// recipes to manifest patterns, and synthesis runs when a bound function is called. Noise and
// voices start from fixed seeds, so they repeat from run to run.
constexpr int kRate = 22050;
constexpr double kTau = 2 * M_PI;

// The mixing buffer of one sound. Its length is fixed at construction, with one spare sample for
// the fraction lost in rounding down: 0.12 s gives 2646 + 1 samples.
class Track {
public:
    explicit Track(double seconds) : s_(static_cast<size_t>(seconds * kRate) + 1, 0.0f) {}

    size_t size() const { return s_.size(); }
    float& at(size_t i) { return s_[i]; }
    void add(double t, double v) {
        long i = std::lround(t * kRate);
        if (i >= 0 && static_cast<size_t>(i) < s_.size())
            s_[static_cast<size_t>(i)] += static_cast<float>(v);
    }
    // Mixes into what is already there. A sample past the end is dropped, so a generator may ring
    // beyond the track without a check of its own; the music and the gacha cue rely on this.
    void addAt(size_t i, double v) {
        if (i < s_.size()) s_[i] += static_cast<float>(v);
    }

    // Ends the mixing: scales the loudest sample to the given peak, so layers may sum past 1
    // beforehand. It moves the buffer out, so call it once and last.
    Pcm finish(double peak = 0.9) {
        float m = 0;
        for (float v : s_)
            m = std::max(m, std::fabs(v));
        // A silent track has no peak to divide by and keeps a gain of 1.
        float k = m > 0 ? static_cast<float>(peak) / m : 1.0f;
        // 110 samples, about 5 ms. The ramp at both ends prevents a click where a cue starts, or
        // where addAt cut off a note that was still sounding.
        size_t fade = kRate / 200;
        for (size_t i = 0; i < s_.size(); ++i) {
            float g = k;
            if (i < fade) g *= static_cast<float>(i) / fade;
            if (s_.size() - i < fade) g *= static_cast<float>(s_.size() - i) / fade;
            s_[i] *= g;
        }
        return {std::move(s_), kRate};
    }

private:
    std::vector<float> s_;
};

enum Wave { Sine, Square, Saw, Tri, Pulse };

// Takes the phase in cycles, not radians, and uses just its fraction, so callers can let it grow
// without wrapping. Square and Pulse stay below full scale, while Sine, Saw and Tri reach 1. Tri
// is the default case: it starts at 1, falls to -1 at half a cycle and climbs back.
double wave(Wave w, double ph) {
    double p = ph - std::floor(ph);
    switch (w) {
        case Sine:
            return std::sin(kTau * p);
        case Square:
            return p < 0.5 ? 0.7 : -0.7;
        case Pulse:
            return p < 0.25 ? 0.7 : -0.3;
        case Saw:
            return 2 * p - 1;
        default:
            return 4 * std::fabs(p - 0.5) - 1;
    }
}

// A note with a pitch glide, an attack and an exponential decay.
void tone(Track& tr, double t0, double dur, double f0, double f1, Wave w, double amp,
          double attack = 0.005, double decay = 4.0) {
    // The phase is summed sample by sample because the frequency moves; computing it as f * t
    // would bend a glide to the wrong pitch.
    double ph = 0;
    size_t n = static_cast<size_t>(dur * kRate);
    size_t start = static_cast<size_t>(t0 * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate, u = t / dur;
        // Glides by equal ratios, as the ear hears pitch: from 200 to 1200 Hz the midpoint is
        // about 490, not 700. Both frequencies must be above zero, and a steady note passes the
        // same value twice.
        double f = f0 * std::pow(f1 / f0, u);
        ph += f / kRate;
        // Decay runs over the note's share u, not over seconds, so a decay of 4 ends near 0.018
        // whatever the length. Attack is in seconds and must not be zero, since the first sample
        // would divide 0 by 0.
        double env = std::min(1.0, t / attack) * std::exp(-decay * u);
        // The last 10 ms fall to zero in a straight line, because a low decay leaves the note loud
        // at its end.
        env *= std::min(1.0, (dur - t) / 0.01);
        tr.addAt(start + i, amp * env * wave(w, ph));
    }
}

// A bell: frequency modulation with a fading index.
void bell(Track& tr, double t0, double dur, double f, double amp) {
    size_t n = static_cast<size_t>(dur * kRate), start = static_cast<size_t>(t0 * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate, u = t / dur;
        // The index falls from 2.5 to about 0.05, so the strike is bright and the tail almost a
        // pure sine. The modulator at 1.41 times the pitch gives overtones that are not whole
        // multiples, which is what sounds metallic.
        double idx = 2.5 * std::exp(-4 * u);
        double v = std::sin(kTau * f * t + idx * std::sin(kTau * f * 1.41 * t));
        tr.addAt(start + i, amp * std::exp(-5 * u) * std::min(1.0, t / 0.002) * v);
    }
}

// Noise through a one-pole low-pass whose cutoff glides.
void noise(Track& tr, double t0, double dur, double amp, double cut0, double cut1, uint32_t seed,
           double decay = 5.0) {
    size_t n = static_cast<size_t>(dur * kRate), start = static_cast<size_t>(t0 * kRate);
    double y = 0;
    // Unsigned arithmetic wraps, which the generator depends on. The same seed gives the same
    // hiss, so layered or repeated hits should get different ones.
    uint32_t s = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        double u = static_cast<double>(i) / n;
        s = s * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, as the low bits of such a generator repeat quickly, and maps
        // them to -1 up to just below 1.
        double x = (s >> 8) / 8388608.0 - 1.0;
        double cut = cut0 * std::pow(cut1 / cut0, u);
        // The share of the gap to the new input that the filter closes per sample. At 5000 Hz it
        // is about 0.76 and lets most of the hiss through; at 250 Hz it is about 0.07 and leaves a
        // dull rumble.
        double a = 1 - std::exp(-kTau * cut / kRate);
        y += a * (x - y);
        double env = std::exp(-decay * u) * std::min(1.0, i / (0.002 * kRate));
        tr.addAt(start + i, amp * env * y * 2.0);
    }
}

// ---- voices -----------------------------------------------------------------------------

struct Formants {
    double f1, f2, f3;
};

// Resonance frequencies in Hz for each vowel letter. voice multiplies them by the speaker's scale,
// and an unlisted letter gets the hum.
Formants vowel(char v) {
    switch (v) {
        case 'a':
            return {730, 1090, 2440};
        case 'e':
            return {530, 1840, 2480};
        case 'i':
            return {300, 2250, 3000};
        case 'o':
            return {570, 840, 2410};
        case 'u':
            return {320, 870, 2240};
        default:
            return {250, 1000, 2200};  // 'm': a closed hum
    }
}

// A two-pole band-pass filter with its own history. bandpass replaces the coefficients and leaves
// x1 to y2 alone, so it can be retuned while sound runs through it without a jump. There is no b1
// because it is zero for this filter. A larger q gives a narrower band.
struct Biquad {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void bandpass(double f, double q) {
        double w = kTau * f / kRate, al = std::sin(w) / (2 * q), a0 = 1 + al;
        b0 = al / a0;
        b2 = -al / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - al) / a0;
    }
    double run(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// One syllable: an optional consonant burst, then a voiced glide between two vowels.
struct Syllable {
    double dur;
    char from, to;
    double p0, p1;       // pitch in Hz
    char consonant = 0;  // 'h' breath, 's' hiss, 't' or 'k' burst, 'm' hum onset
    double amp = 1.0;
};

// Speaks the syllables one after another from t0. The filters, the phase and the noise state live
// outside the loop, so neighbouring syllables join without a restart of the buzz.
void voice(Track& tr, double t0, const std::vector<Syllable>& syl, double formantScale,
           uint32_t seed) {
    double t = t0;
    Biquad f[3];
    uint32_t s = seed * 747796405u + 1;
    double ph = 0;
    for (const auto& sy : syl) {
        double cdur = 0;
        if (sy.consonant == 'h') cdur = 0.05;
        if (sy.consonant == 's') cdur = 0.08;
        if (sy.consonant == 't' || sy.consonant == 'k') cdur = 0.02;
        if (cdur > 0) {
            double cut = sy.consonant == 's' ? 6000 : sy.consonant == 'h' ? 2500 : 4000;
            noise(tr, t, cdur, 0.25 * sy.amp, cut, cut * 0.7, s++, 2.0);
            // Advances by less than the burst's length, so the vowel starts under its last fifth:
            // a breath of 0.05 s moves the start by 0.04 s.
            t += cdur * 0.8;
        }
        size_t n = static_cast<size_t>(sy.dur * kRate), start = static_cast<size_t>(t * kRate);
        Formants a = vowel(sy.from), b = vowel(sy.to);
        for (size_t i = 0; i < n; ++i) {
            double u = static_cast<double>(i) / n;
            // Retunes the filters every 32 samples, about 1.5 ms, which is fine enough for a
            // smooth glide and saves work. Index 0 passes the test, so the filters are set before
            // the first sample runs through them.
            if (i % 32 == 0) {
                // Eases the mouth shape in and out: it lingers near both vowels and moves fastest
                // between them. The pitch below glides in a straight line.
                double k = u * u * (3 - 2 * u);
                double F[3] = {a.f1 + (b.f1 - a.f1) * k, a.f2 + (b.f2 - a.f2) * k,
                               a.f3 + (b.f3 - a.f3) * k};
                for (int j = 0; j < 3; ++j)
                    f[j].bandpass(F[j] * formantScale, 6 + j * 3);
            }
            double pitch = sy.p0 + (sy.p1 - sy.p0) * u;
            // A vibrato of 1.2 percent at 5.5 Hz, timed from the track's clock so that it carries
            // on across syllables.
            pitch *= 1 + 0.012 * std::sin(kTau * 5.5 * (t + u * sy.dur));
            ph += pitch / kRate;
            double p = ph - std::floor(ph);
            double src = 0;  // a band-limited buzz
            // Sums harmonics at 1/h strength, a sawtooth without the overtones that would fold
            // back as false tones. At 420 Hz the 4000 Hz limit stops it after 9 harmonics; at 150
            // Hz the count limit stops it at 23.
            for (int h = 1; h * pitch < 4000 && h < 24; ++h)
                src += std::sin(kTau * h * p) / h;
            s = s * 1664525u + 1013904223u;
            src += 0.05 * ((s >> 8) / 8388608.0 - 1.0);
            // The three resonances run side by side on the same buzz, the higher ones quieter.
            double y = f[0].run(src) * 1.0 + f[1].run(src) * 0.6 + f[2].run(src) * 0.3;
            // A syllable that starts from the hum gets some of the raw buzz and less of the
            // resonances, which keeps it muffled.
            if (sy.from == 'm') y = src * 0.15 + y * 0.5;
            // Fades in over the first 8 percent and out over the last quarter of the syllable, so
            // long syllables also start more softly.
            double env = std::min(1.0, u / 0.08) * std::min(1.0, (1 - u) / 0.25);
            tr.addAt(start + i, sy.amp * env * y);
        }
        t += sy.dur;
    }
}

Pcm speak(const std::vector<Syllable>& syl, double formantScale, uint32_t seed) {
    double total = 0.1;
    for (const auto& s : syl)
        total += s.dur + 0.1;
    Track tr(total);
    voice(tr, 0.01, syl, formantScale, seed);
    return tr.finish(0.85);
}

// Formant scales: a larger one stands for a shorter throat. At 1.18 the first resonance of 'a'
// moves from 730 to about 861 Hz. Pitch is set separately in each syllable.
constexpr double kMan = 1.0, kGirl = 1.18;

// Picks a cry by number; a number without its own case gets the last one. The first entry reads as
// 0.30 s of 'a', falling from 190 to 140 Hz after a breath. The other voice tables work the same
// way, and each line has its own seed.
Pcm heroSkill(int n) {
    switch (n) {
        case 0:
            return speak({{0.30, 'a', 'a', 190, 140, 'h'}}, kMan, 1);
        case 1:
            return speak({{0.12, 'i', 'a', 170, 220, 0}, {0.22, 'a', 'a', 220, 150, 0}}, kMan, 2);
        case 2:
            return speak({{0.28, 'o', 'o', 200, 150, 't'}}, kMan, 3);
        case 3:
            return speak({{0.16, 'i', 'a', 180, 240, 'h'}, {0.30, 'a', 'a', 240, 170, 0}}, kMan, 4);
        default:
            return speak({{0.14, 'o', 'o', 170, 190, 0}, {0.24, 'a', 'a', 200, 150, 0}}, kMan, 5);
    }
}

Pcm heroRebirth(int n) {
    switch (n) {
        case 0:
            return speak({{0.7, 'a', 'a', 160, 120, 'h'}}, kMan, 11);
        case 1:
            return speak({{0.25, 'm', 'm', 140, 150, 0}, {0.35, 'm', 'm', 150, 120, 0}}, kMan, 12);
        case 2:
            return speak({{0.22, 'o', 'o', 170, 180, 0}, {0.18, 'i', 'i', 180, 160, 's'}}, kMan,
                         13);
        case 3:
            return speak({{0.14, 'i', 'e', 170, 180, 'h'},
                          {0.14, 'e', 'e', 180, 170, 0},
                          {0.3, 'o', 'u', 170, 130, 0}},
                         kMan, 14);
        default:
            return speak({{0.16, 'a', 'e', 170, 200, 0}, {0.34, 'e', 'i', 200, 150, 0}}, kMan, 15);
    }
}

Pcm hostWin(int n) {
    switch (n) {
        case 0:
            return speak({{0.12, 'i', 'a', 330, 420, 0}, {0.25, 'a', 'i', 420, 380, 0}}, kGirl, 21);
        case 1:
            return speak({{0.3, 'u', 'a', 300, 420, 0}, {0.2, 'a', 'u', 420, 350, 0}}, kGirl, 22);
        case 2:
            return speak({{0.3, 'a', 'i', 360, 420, 0}, {0.1, 'i', 'i', 420, 400, 's'}}, kGirl, 23);
        case 3:
            return speak({{0.28, 'i', 'a', 420, 480, 'k'}}, kGirl, 24);
        default:
            return speak({{0.18, 'e', 'e', 340, 380, 'k'}, {0.24, 'e', 'i', 380, 440, 't'}}, kGirl,
                         25);
    }
}

Pcm hostLose(int n) {
    switch (n) {
        case 0:
            return speak({{0.6, 'a', 'u', 340, 220, 0}}, kGirl, 31);
        case 1:
            return speak({{0.2, 'o', 'o', 320, 300, 0}, {0.35, 'o', 'u', 300, 230, 0}}, kGirl, 32);
        case 2:
            return speak({{0.7, 'u', 'u', 300, 200, 0}}, kGirl, 33);
        case 3:
            return speak({{0.3, 'e', 'e', 280, 460, 0}}, kGirl, 34);
        default:
            return speak({{0.25, 'm', 'm', 280, 300, 0}, {0.4, 'm', 'm', 300, 230, 0}}, kGirl, 35);
    }
}

// ---- effects ---------------------------------------------------------------------------

Pcm effect(const std::string& name) {
    if (name == "se/btn.mp3") {
        Track t(0.12);
        tone(t, 0, 0.04, 1200, 1200, Square, 0.5, 0.001, 6);
        tone(t, 0.035, 0.06, 1800, 1800, Square, 0.4, 0.001, 6);
        return t.finish(0.7);
    }
    if (name == "se/tap.mp3") {
        Track t(0.2);
        noise(t, 0, 0.08, 0.8, 5000, 800, 41, 6);
        tone(t, 0, 0.12, 160, 60, Sine, 1.0, 0.001, 5);
        return t.finish();
    }
    if (name == "se/tap2.mp3") {
        Track t(0.1);
        tone(t, 0, 0.06, 900, 1300, Tri, 0.8, 0.001, 5);
        return t.finish(0.7);
    }
    if (name == "se/maintab.mp3") {
        Track t(0.22);
        tone(t, 0, 0.07, 1319, 1319, Pulse, 0.5, 0.002, 4);
        tone(t, 0.06, 0.12, 1760, 1760, Pulse, 0.5, 0.002, 4);
        return t.finish(0.7);
    }
    if (name == "se/battle_start.mp3") {
        Track t(1.2);
        const double n[] = {392, 523, 659, 784};
        // The four pickup notes are 0.09 s apart, so the held chord and the crash at 0.36 s land
        // exactly where a fifth would.
        for (int i = 0; i < 4; ++i)
            tone(t, i * 0.09, 0.12, n[i], n[i], Saw, 0.4, 0.005, 2);
        tone(t, 0.36, 0.7, 1047, 1047, Saw, 0.45, 0.01, 2.5);
        tone(t, 0.36, 0.7, 523, 523, Square, 0.3, 0.01, 2.5);
        noise(t, 0.36, 0.3, 0.4, 8000, 3000, 51, 6);
        return t.finish();
    }
    if (name == "se/boss_warning.mp3") {
        Track t(1.5);
        for (int i = 0; i < 4; ++i) {
            tone(t, i * 0.34, 0.17, 880, 880, Square, 0.5, 0.005, 1);
            tone(t, i * 0.34 + 0.17, 0.17, 622, 622, Square, 0.5, 0.005, 1);
        }
        tone(t, 0, 1.4, 55, 50, Saw, 0.35, 0.05, 0.5);
        return t.finish();
    }
    if (name == "se/error.mp3") {
        Track t(0.35);
        tone(t, 0, 0.12, 165, 160, Square, 0.6, 0.002, 1);
        tone(t, 0.17, 0.14, 150, 140, Square, 0.6, 0.002, 1);
        return t.finish(0.7);
    }
    if (name == "se/crystal.mp3") {
        Track t(0.9);
        bell(t, 0, 0.7, 2093, 0.5);
        bell(t, 0.08, 0.7, 3136, 0.35);
        bell(t, 0.16, 0.6, 2637, 0.3);
        return t.finish(0.75);
    }
    if (name == "se/cat.mp3") {
        Track t(0.6);
        // Uses voice directly, not speak, to set its own length and peak. The scale of 1.5 and the
        // high pitch make the throat small.
        voice(t, 0.01,
              {{0.12, 'i', 'i', 620, 760, 'm'},
               {0.18, 'i', 'a', 760, 700, 0},
               {0.2, 'a', 'u', 700, 480, 0}},
              1.5, 61);
        return t.finish(0.8);
    }
    if (name == "se/coin.mp3") {
        Track t(0.35);
        tone(t, 0, 0.06, 988, 988, Square, 0.45, 0.001, 1);
        tone(t, 0.06, 0.26, 1319, 1319, Square, 0.45, 0.001, 4);
        return t.finish(0.7);
    }
    if (name == "se/diamond.mp3") {
        Track t(0.8);
        const double n[] = {1319, 1661, 1976, 2637};
        for (int i = 0; i < 4; ++i)
            bell(t, i * 0.07, 0.5, n[i], 0.4);
        return t.finish(0.75);
    }
    if (name == "se/enemy.mp3") {
        Track t(0.45);
        noise(t, 0, 0.38, 0.9, 4000, 250, 71, 3);
        tone(t, 0, 0.3, 420, 70, Sine, 0.6, 0.002, 3);
        return t.finish();
    }
    if (name == "se/gacha.mp3") {
        Track t(1.3);
        double at = 0;
        for (int i = 0; i < 14; ++i) {
            noise(t, at, 0.05, 0.5, 3000, 1500, 80 + i, 8);
            // The gap shrinks from 0.07 to 0.031 s, so the rattle speeds up. After 14 clicks the
            // time is 0.707 s, where the chime strikes; its 0.6 s run just past the 1.3 s track
            // and the end is dropped.
            at += 0.07 - i * 0.003;
        }
        bell(t, at, 0.6, 1047, 0.6);
        bell(t, at, 0.6, 1568, 0.4);
        tone(t, at, 0.5, 523, 523, Tri, 0.4, 0.005, 2);
        return t.finish();
    }
    if (name == "se/lvup.mp3") {
        Track t(0.7);
        const double n[] = {523, 659, 784, 1047, 1319};
        for (int i = 0; i < 5; ++i)
            tone(t, i * 0.06, 0.14, n[i], n[i], Pulse, 0.45, 0.002, 2);
        bell(t, 0.3, 0.35, 2093, 0.3);
        return t.finish(0.75);
    }
    if (name == "se/present.mp3") {
        Track t(0.9);
        tone(t, 0, 0.3, 500, 2000, Sine, 0.5, 0.01, 0.5);
        bell(t, 0.3, 0.55, 1568, 0.5);
        bell(t, 0.38, 0.5, 2093, 0.35);
        return t.finish(0.75);
    }
    // se/skill.mp3: a rising surge of power
    Track t(0.75);
    tone(t, 0, 0.6, 200, 1200, Saw, 0.35, 0.02, 1);
    tone(t, 0, 0.6, 300, 1800, Square, 0.15, 0.02, 1);
    noise(t, 0, 0.6, 0.5, 800, 6000, 91, 1.5);
    return t.finish();
}

// ---- music -----------------------------------------------------------------------------

double midi(int n) {
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

void kick(Track& t, double at) {
    tone(t, at, 0.16, 130, 45, Sine, 0.9, 0.001, 4);
}
void snare(Track& t, double at, uint32_t s) {
    noise(t, at, 0.14, 0.5, 6000, 2500, s, 6);
    tone(t, at, 0.06, 220, 180, Tri, 0.3, 0.001, 5);
}
void hat(Track& t, double at, uint32_t s) {
    noise(t, at, 0.03, 0.18, 9000, 8000, s, 8);
}

// An upbeat adventure loop: I-V-vi-IV in C, a pentatonic tune over bass and arpeggios.
Pcm mainTheme() {
    const double bpm = 140, beat = 60 / bpm;
    const int bars = 16;
    Track t(bars * 4 * beat);
    const int roots[4] = {48, 43, 45, 41};  // C G A F
    const int chords[4][3] = {{0, 4, 7}, {0, 4, 7}, {0, 3, 7}, {0, 4, 7}};
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    art::Rng rng(1234);
    // A running seed, raised after each drum hit so that no two have the same noise.
    uint32_t s = 1;
    int prev = 4;
    for (int bar = 0; bar < bars; ++bar) {
        int c = bar % 4;
        double b0 = bar * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            double at = b0 + q * beat;
            tone(t, at, beat * 0.9, midi(roots[c] - 12), midi(roots[c] - 12), Tri, 0.45, 0.005, 2);
            if (q % 2 == 0)
                kick(t, at);
            else
                snare(t, at, s++);
            hat(t, at + beat / 2, s++);
            hat(t, at, s++);
            for (int k = 0; k < 2; ++k) {
                // Steps through the triad in eighths and starts again each bar: degrees 0 1 2 0 1
                // 2 0 1, which over C are notes 60 64 67 60 and so on.
                int note = roots[c] + 12 + chords[c][(q * 2 + k) % 3];
                tone(t, at + k * beat / 2, beat / 2 * 0.8, midi(note), midi(note), Pulse, 0.12,
                     0.003, 3);
            }
        }
        // the tune: a phrase of eighth notes, with rests, ending each four bars on the root
        if (bar >= 2) {
            for (int e = 0; e < 8; ++e) {
                bool last = bar % 4 == 3 && e >= 6;
                if (!last && rng.chance(0.22)) continue;
                // A random walk on the scale, held inside its eight entries. A rest leaves prev as
                // it was, so the tune resumes near its last note, also across bars.
                int step = std::clamp(prev + rng.irange(-2, 2), 0, 7);
                // The closing pair is fixed at E then C, never a rest. Since prev takes the last
                // step, the next phrase starts from the bottom of the scale.
                if (last) step = e == 6 ? 2 : 0;
                prev = step;
                int note = 72 + scale[step];
                // The final note is longer than its eighth and rings into the next bar; in the
                // last bar of the loop the excess is cut by the track's end.
                double len = (last && e == 7) ? beat * 0.95 : beat / 2 * 0.85;
                tone(t, b0 + e * beat / 2, len, midi(note), midi(note), Square, 0.16, 0.004, 1.5);
                tone(t, b0 + e * beat / 2, len, midi(note + 12), midi(note + 12), Sine, 0.06, 0.004,
                     2);
            }
        }
    }
    return t.finish(0.85);
}

// A light swing for the card hall: ii-V-I-vi in F with a walking bass and soft chords.
Pcm casinoTheme() {
    const double bpm = 112, beat = 60 / bpm;
    const int bars = 16;
    Track t(bars * 4 * beat);
    const int roots[4] = {43, 36, 41, 38};  // Gm C F Dm
    const int chords[4][4] = {{0, 3, 7, 10}, {0, 4, 7, 10}, {0, 4, 7, 11}, {0, 3, 7, 10}};
    art::Rng rng(777);
    uint32_t s = 500;
    for (int bar = 0; bar < bars; ++bar) {
        int c = bar % 4;
        double b0 = bar * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            double at = b0 + q * beat;
            int walk = roots[c] + (q == 0 ? 0 : q == 1 ? 4 : q == 2 ? 7 : 5);
            tone(t, at, beat * 0.85, midi(walk - 12), midi(walk - 12), Tri, 0.45, 0.005, 2);
            hat(t, at, s++);
            // The off-beat hat falls at two thirds of the beat, not half, which gives the swing.
            hat(t, at + beat * 0.66, s++);
            if (q == 1 || q == 3)
                for (int k = 0; k < 4; ++k) {
                    int note = roots[c] + 12 + chords[c][k];
                    tone(t, at, beat * 0.5, midi(note), midi(note), Sine, 0.08, 0.01, 3);
                }
        }
        // The tune plays in every second bar of the first half, then in all bars of the second.
        if (bar % 2 == 1 || bar >= 8) {
            for (int e = 0; e < 4; ++e) {
                if (rng.chance(0.3)) continue;
                // Takes the root's pitch class above note 72, so the tune stays in one register
                // whichever octave the bass root is in: 43 gives 79, 36 gives 72. It uses chord
                // notes alone.
                int note = 72 + roots[c] % 12 + chords[c][rng.irange(0, 3)];
                double at = b0 + e * beat + (e % 2 ? beat * 0.33 : 0);
                tone(t, at, beat * 0.6, midi(note), midi(note), Tri, 0.2, 0.01, 2);
                bell(t, at, beat * 0.8, midi(note + 12), 0.05);
            }
        }
    }
    return t.finish(0.8);
}

}  // namespace

// Ties manifest patterns to recipes. A name listed in this loop needs its own branch in effect,
// apart from the skill sound, which is the default there.
void registerSounds(Registry& r) {
    for (const char* n :
         {"se/btn.mp3", "se/tap.mp3", "se/tap2.mp3", "se/maintab.mp3", "se/battle_start.mp3",
          "se/boss_warning.mp3", "se/error.mp3", "se/crystal.mp3", "se/cat.mp3", "se/coin.mp3",
          "se/diamond.mp3", "se/enemy.mp3", "se/gacha.mp3", "se/lvup.mp3", "se/present.mp3",
          "se/skill.mp3"}) {
        std::string name = n;
        // The lambda keeps its own copy of the name, since it runs long after this loop variable
        // is gone.
        r.sound(name, [name](const assetman::Item&) { return effect(name); });
    }
    r.sound("voice/s%d.mp3", [](const assetman::Item& it) { return heroSkill(it.arg(0)); });
    r.sound("voice/r%d.mp3", [](const assetman::Item& it) { return heroRebirth(it.arg(0)); });
    r.sound("voice/cw%d.mp3", [](const assetman::Item& it) { return hostWin(it.arg(0)); });
    r.sound("voice/cl%d.mp3", [](const assetman::Item& it) { return hostLose(it.arg(0)); });
    // Number 0 picks the first line and any other number the second. Scales below 1 lower the
    // resonances for a bigger, deeper voice.
    r.sound("voice/se_v_b_%d.mp3", [](const assetman::Item& it) {
        return it.arg(0) == 0 ? speak({{0.14, 'u', 'u', 160, 140, 'h'}}, 0.95, 41)
                              : speak({{0.16, 'a', 'a', 150, 120, 'h'}}, 0.9, 42);
    });
    r.sound("voice/se_v_n_%d.mp3", [](const assetman::Item& it) {
        return it.arg(0) == 0
                   ? speak({{0.3, 'e', 'i', 170, 230, 'h'}}, 1.0, 43)
                   : speak({{0.16, 'o', 'o', 190, 210, 0}, {0.26, 'o', 'o', 230, 200, 'h'}}, 1.05,
                           44);
    });
    r.sound("voice/se_v_ok.mp3", [](const assetman::Item&) {
        return speak({{0.14, 'o', 'o', 200, 210, 0}, {0.22, 'e', 'i', 230, 260, 'k'}}, 1.05, 45);
    });
    r.sound("voice/se_v_tap.mp3", [](const assetman::Item&) {
        return speak({{0.22, 'm', 'm', 170, 240, 'h'}}, 1.0, 46);
    });
    r.sound("bgm/main_bgm.mp3", [](const assetman::Item&) { return mainTheme(); });
    r.sound("bgm/casino_bgm.mp3", [](const assetman::Item&) { return casinoTheme(); });
}

}  // namespace gen
