// Measures of how a sound is heard: its peak, its A-weighted level over its loudest tenth of a
// second, the integrated loudness of a longer piece (gated, K-weighted) and the shape of its
// spectrum, by which two sounds are told apart. Samples are in [-1, 1].
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// 20 log10 of the largest magnitude; -200 for silence.
double Measure_PeakDb(const std::vector<double>& samples);

// The A-weighted mean square of the loudest window of `seconds` (stepped a quarter window at a
// time), in dB against a full-scale square wave; -200 for silence. A sound shorter than the
// window is measured over the window, as a short burst is heard.
double Measure_LoudestLevel(const std::vector<double>& samples, int rate, double seconds = 0.1);

// The A-weighted level of the window [from, from + count) in dB, as above.
double Measure_LevelAt(const std::vector<double>& samples, int rate, size_t from, size_t count);

// Integrated loudness in LUFS of one or more channels of equal length: K-weighted 400 ms blocks
// a quarter apart, gated at -70 LUFS and 10 LU under the ungated mean.
double Measure_Loudness(const std::vector<std::vector<double>>& channels, int rate);

// The power in 32 bands spaced evenly in pitch from 50 Hz to 11 kHz over the whole sound, on a
// log scale (a floor 60 dB under the whole) less its mean: loudness drops out, only the shape
// of the spectrum is left.
std::vector<double> Measure_BandSpectrum(const std::vector<double>& samples, int rate);
// 1 less the cosine of two band spectra: 0 for the same shape.
double Measure_SpectrumDistance(const std::vector<double>& a, const std::vector<double>& b);

// The share of a sound's energy below a frequency.
double Measure_EnergyBelow(const std::vector<double>& samples, int rate, double hertz);

// 16-bit samples as [-1, 1].
std::vector<double> Measure_FromInt16(const std::vector<int16_t>& samples);
