// The effects synthesiser: a line of parameters becomes a sound, the same line always the same
// samples. A sound is one or more layers mixed; each layer is a waveform with an amplitude
// envelope, a pitch that slides and may wobble or step, filters and a level.
#pragma once

#include <complex>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ESynthWave { kPulse, kSaw, kSine, kTriangle, kNoise };

struct SSynthLayer {
    ESynthWave wave = ESynthWave::kPulse;
    double duty = 0.5;                     // pulse: the high part of a cycle
    double hertz = 440, toHertz = 0;       // pitch at the start and, when set, at the end
    double vibrato = 0, vibratoHertz = 6;  // wobble depth in semitones, and its rate
    std::vector<double> arpeggio;          // semitone steps, each held arpeggioStep seconds
    double arpeggioStep = 0.05;
    double attack = 0.005, sustain = 0.05, decay = 0.2;  // seconds
    double lowpass = 0, lowpassTo = 0, highpass = 0;     // cut-offs in hertz; 0 is off
    double resonance = 0.70710678;                       // the low-pass's peak at its cut-off
    double volume = 1;
    double at = 0;      // start within the sound, seconds
    int times = 1;      // plays this many times ...
    double gap = 0;     // ... this far apart (0: back to back)
    uint32_t seed = 1;  // the noise generator's start

    double Seconds() const { return attack + sustain + decay; }
};

struct SSynthSound {
    std::vector<SSynthLayer> layers;
};

// Reads "key=value ..." layers joined by " + "; false with a message naming the bad word.
bool Synth_Parse(std::string_view line, SSynthSound& sound, std::string& error);

// One layer, unscaled: its envelope peaks at its volume.
std::vector<double> Synth_RenderLayer(const SSynthLayer& layer, int rate);

// The layers mixed, unscaled.
std::vector<double> Synth_Mix(const SSynthSound& sound, int rate);

// The mixed sound as 16-bit samples, its peak at the loudest layer's volume of full scale (a
// little under it, so rounding never clips).
std::vector<int16_t> Synth_Render(const SSynthSound& sound, int rate);

// A 16-bit mono RIFF WAV of the samples.
std::vector<uint8_t> Synth_Wav(const std::vector<int16_t>& samples, int rate);
// The samples of a 16-bit mono RIFF WAV made by Synth_Wav; empty when it is not one.
std::vector<int16_t> Synth_WavSamples(const std::vector<uint8_t>& wav);

// An in-place discrete Fourier transform of a power-of-two count of values, for the pictures and
// measures of sounds.
void Synth_Fft(std::vector<std::complex<double>>& values);
